// The HUD's part in the hero cards: which rows take touches and show their combat power, and
// where the cards go when the row view scrolls.
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/HeroView.h"
#include "battle/view/BattleGameUILayer.h"
#include "battle/view/HeroCardGeometry.h"

using namespace cocos2d;

namespace {
// A card is "with a hero" when its current setup names one.
Hero* heroAt(int side, int row, int column) {
    DataManager* dm = DataManager::getInstance();
    Hero* h = dm ? dm->getHeroAt(side, row, column) : nullptr;
    return h && h->getBattleInfo().heroId > 0 ? h : nullptr;
}
}  // namespace

void BattleGameUILayer::setFirstRowCardsActive(bool active) {
    for (int side = 0; side < 2; ++side)
        for (int column = 0; column < 5; ++column) {
            Hero* h = heroAt(side, 0, column);
            HeroView* card = h ? h->getSprite() : nullptr;
            if (card && active) card->enableTouch();
        }
}

void BattleGameUILayer::moveRowCards(const BattleHudLayout::RowViewStep& step) {
    CCSize v = CCDirector::sharedDirector()->getVisibleSize();
    for (int side = 0; side < 2; ++side)
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 5; ++column) {
                Hero* h = heroAt(side, row, column);
                auto* card = h ? dynamic_cast<CCNode*>(h->getSprite()) : nullptr;
                if (!card) continue;
                CCPoint home = HeroCardGeometry::battleHome(v, side, row * 5 + column);
                float y = BattleHudLayout::rowCardY(v.height, step, side, row, home.y, card->getPositionY());
                card->runAction(CCMoveTo::create(0.2f, ccp(home.x, y)));
            }
}

void BattleGameUILayer::updateRowCards(bool up) {
    (void)up;
}
