/*
 * Draws the backdrop that the cards are played on and animates it. Its covers and row fields are
 * created hidden in init and looked up by tag from then on, so an effect only has to fade what is
 * already there. The formation view and the skill dim share one dim cover, which is why a new
 * effect stops the running actions before it starts its own. Each frame the layer also copies the
 * position of the scene's background.
 */
#include "battle/view/BattleFieldLayer.h"

#include "battle/BattleSetup.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/view/HeroCardGeometry.h"
#include "battle/view/HeroSprite.h"
#include "ui/CGameHelpers.h"

using namespace cocos2d;

namespace {
const int kBackGroundTag = 0;  // the scene's background layer

// The blank sprite stretched over the whole field, black and hidden.
CCSprite* fieldCover(const CCSize& visible) {
    CCSprite* s = spriteOrEmpty("PublicUI/b_battle_blank.png");
    // These are scale factors, not pixels: a picture 2 wide would cover the view plus 300 on
    // either side, a margin that helps when update moves the layer.
    s->setScaleX(visible.width / 2 + 300);
    s->setScaleY(visible.height / 2 + 300);
    s->setPosition(ccp(visible.width / 2, visible.height / 2));
    s->setColor(ccc3(0, 0, 0));
    s->setVisible(false);
    return s;
}

void fadeInShown(CCNode* n, GLubyte opacity) {
    auto* s = dynamic_cast<CCSprite*>(n);
    if (!s) return;
    // A fade-out still running would end in its CCHide and hide the sprite just shown.
    s->stopAllActions();
    s->setVisible(true);
    s->setOpacity(0);
    s->runAction(CCFadeTo::create(0.1f, opacity));
}

// The step of the value handed to playDrop: slot 0 gets 0.1 and slot 4 gets 0.5.
const float kDropStagger = 0.1f;

// The card of the own front-row hero of a slot, or null.
HeroSprite* ownFrontCard(int slot) {
    DataManager* dm = DataManager::getInstance();
    Hero* hero = dm ? dm->getHeroAt(0, 0, slot) : nullptr;
    return hero ? dynamic_cast<HeroSprite*>(hero->getSprite()) : nullptr;
}

// Ends in CCHide so that a fully faded sprite is not left visible at opacity 0. A null node is
// accepted, as the second row's field may not exist.
void fadeOutHidden(CCNode* n, float seconds) {
    if (!n) return;
    n->stopAllActions();
    n->runAction(CCSequence::createWithTwoActions(CCFadeTo::create(seconds, 0), CCHide::create()));
}
}  // namespace

bool BattleFieldLayer::init() {
    if (!CCLayer::init()) return false;
    CCSize visible = CCDirector::sharedDirector()->getVisibleSize();
    addChild(fieldCover(visible), 0, kDimTag);
    int rows = BattleSetup::shared().sides[0].hasBackRow ? 2 : 1;
    for (int i = 0; i < rows; ++i) {
        CCSprite* field = spriteOrEmpty("BattleUI/b_card_select_field.png");
        field->setBlendFunc({GL_ONE, GL_DST_ALPHA});
        field->setPosition(ccp(visible.width / 2, visible.height / 2 - 130 - 300 * i));
        field->setVisible(false);
        field->setOpacity(0);
        // Tags run upwards from 2, so row 1 gets 3 and neither meets the dim (0) or flash (1) tag.
        addChild(field, 1, kRowFieldTag + i);
    }
    addChild(fieldCover(visible), 1000, kFlashTag);
    return true;
}

void BattleFieldLayer::onEnter() {
    CCLayer::onEnter();
    scheduleUpdate();
}

void BattleFieldLayer::onExit() {
    CCLayer::onExit();
    unscheduleUpdate();
}

void BattleFieldLayer::update(float) {
    CCNode* parent = getParent();
    if (CCNode* bg = parent ? parent->getChildByTag(kBackGroundTag) : nullptr) setPosition(bg->getPosition());
}

void BattleFieldLayer::startFormationView() {
    fadeInShown(getChildByTag(kDimTag), 180);
    fadeInShown(getChildByTag(kRowFieldTag), 255);
    for (int slot = 0; slot < 5; ++slot)
        if (HeroSprite* card = ownFrontCard(slot)) card->showAura();
}

void BattleFieldLayer::endFormationView() {
    fadeOutHidden(getChildByTag(kDimTag), 0.1f);
    fadeOutHidden(getChildByTag(kRowFieldTag), 0.1f);
    // The cards drop into their places one after the other, left to right.
    for (int slot = 0; slot < 5; ++slot)
        if (HeroSprite* card = ownFrontCard(slot)) {
            card->hideAura();
            card->playDrop(kDropStagger * static_cast<float>(slot + 1));
        }
}

// Keeps the current opacity, so a field called back halfway through its fade-out brightens from
// there instead of starting again from 0.
void BattleFieldLayer::showRowField(int row) {
    CCNode* field = getChildByTag(kRowFieldTag + row);
    if (!field) return;
    field->setVisible(true);
    field->stopAllActions();
    field->runAction(CCFadeTo::create(0.1f, 255));
}

void BattleFieldLayer::hideRowField(int row) {
    fadeOutHidden(getChildByTag(kRowFieldTag + row), 0.1f);
}

void BattleFieldLayer::showSkillLight(int side, int slot) {
    CCSprite* light = CCSprite::create("BattleEffect/b_battlefield_hero_skill_light.png");
    if (!light) return;
    CCSize visible = CCDirector::sharedDirector()->getVisibleSize();
    light->setAnchorPoint(ccp(0.5f, 0));
    light->setPosition(
        ccp(HeroCardGeometry::battleHome(visible, side, slot % 5).x, side == 1 ? visible.height : 0));
    // Turned about its bottom anchor at the top edge, the light of side 1 grows down into the
    // view.
    if (side == 1) light->setRotation(180);
    light->setScaleX(1.0f);
    light->setScaleY(0);
    addChild(light);
    light->runAction(CCSequence::create(CCScaleTo::create(0.2f, 1.0f, 1.2f), CCFadeTo::create(0.1f, 0),
                                        CCRemoveSelf::create(), nullptr));
}

void BattleFieldLayer::startSkillDim() {
    auto* dim = static_cast<CCSprite*>(getChildByTag(kDimTag));
    auto* flash = static_cast<CCSprite*>(getChildByTag(kFlashTag));
    for (CCSprite* s : {dim, flash}) {
        if (!s) continue;
        s->setVisible(true);
        s->stopAllActions();
        s->setOpacity(180);
    }
    // The flash holds for 0.1 s, fades in 0.2 s and hides itself; the dim stays until a fade-out
    // such as endSkillDim.
    if (flash)
        flash->runAction(CCSequence::create(CCDelayTime::create(0.1f), CCFadeTo::create(0.2f, 0),
                                            CCHide::create(), nullptr));
}

void BattleFieldLayer::endSkillDim() {
    fadeOutHidden(getChildByTag(kDimTag), 0.6f);
}
