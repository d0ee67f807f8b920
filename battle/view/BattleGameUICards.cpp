// The HUD's part in the hero cards: which rows take touches and show their combat power, and
// where the cards go when the row view scrolls.
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/view/BattleGameUILayer.h"
#include "battle/view/HeroSprite.h"

using namespace cocos2d;

namespace {
// The card of a cell whose current setup names a hero, or null.
HeroSprite* cardAt(int side, int row, int column) {
    DataManager* dm = DataManager::getInstance();
    Hero* h = dm ? dm->getHeroAt(side, row, column) : nullptr;
    if (!h || h->getBattleInfo().heroId <= 0) return nullptr;
    return dynamic_cast<HeroSprite*>(h->getSprite());
}

enum CardOp { kNone = 0, kActivate = 1, kDeactivate = 2, kPair = 4 };

// What each row's cards do once the view has reached an offset, by the arrow that moved it.
struct RowCards {
    bool up;
    int offset, side, row, ops;
    int pair[2];
};
const RowCards kRowCards[] = {
    {true, 0, 0, 1, kDeactivate | kPair, {0, 0}},
    {true, 0, 1, 0, kActivate, {0, 0}},
    {true, -1, 0, 0, kDeactivate | kPair, {0, 0}},
    {true, -1, 1, 1, kActivate, {0, 0}},
    {false, 0, 1, 1, kDeactivate, {0, 0}},
    {false, 0, 0, 0, kActivate | kPair, {0, 0}},
    {false, 1, 1, 0, kDeactivate, {0, 0}},
    {false, 1, 0, 1, kActivate | kPair, {-1, 0}},
    {false, 1, 0, 0, kPair, {0, 1}},
};

}  // namespace

void BattleGameUILayer::setFirstRowCardsActive(bool active) {
    for (int side = 0; side < 2; ++side)
        for (int column = 0; column < 5; ++column) {
            HeroSprite* card = cardAt(side, 0, column);
            if (!card) continue;
            if (active) {
                card->enableTouch();
                card->showCombatPower();
            } else {
                card->disableTouch();
            }
        }
}

void BattleGameUILayer::moveRowCards(const BattleHudLayout::RowViewStep& step) {
    float h = CCDirector::sharedDirector()->getVisibleSize().height;
    for (int side = 0; side < 2; ++side)
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 5; ++column) {
                HeroSprite* card = cardAt(side, row, column);
                if (!card) continue;
                CCPoint home = card->getHomePosition();
                float y = BattleHudLayout::rowCardY(h, step, side, row, home.y, card->getPositionY());
                card->runAction(CCMoveTo::create(0.2f, ccp(home.x, y)));
                if (side != 0) continue;
                // The own rows in view glow; the second row loses its glow back in the normal view.
                if (step.steps == 0)
                    row == 0 ? card->showAura() : card->hideAura();
                else if (step.direction == 0)
                    card->showAura();
            }
}

void BattleGameUILayer::updateRowCards(bool up) {
    for (const RowCards& r : kRowCards) {
        if (r.up != up || r.offset != m_rowViewOffset) continue;
        for (int column = 0; column < 5; ++column) {
            HeroSprite* card = cardAt(r.side, r.row, column);
            if (!card) continue;
            if (r.ops & kActivate) {
                card->enableTouch();
                card->showCombatPower();
            }
            if (r.ops & kDeactivate) {
                card->disableTouch();
                card->hideCombatPower();
            }
            if (r.ops & kPair) card->setViewPair(r.pair[0], r.pair[1]);
        }
    }
}
