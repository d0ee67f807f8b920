/*
 * Draws the dark strips and frames behind the commander panels, slides them in and out, and shows
 * drops and the final chest. The init method fixes the panel height that the later moves are
 * computed from, and gives the pieces the tags by which those moves find them; a piece that was
 * not created is skipped. The top frame and strip are separate children, while the bottom pair
 * shares one node and moves as a unit.
 */
#include "battle/view/BattleCommandUILayer.h"

#include "battle/BattleSetup.h"
#include "battle/DataManager.h"
#include "battle/view/BattleHudLayout.h"
#include "ui/CGameHelpers.h"

using namespace cocos2d;

namespace {
const char* const kFrame = "UserUI/b_commander_frame.png";
const char* const kBlank = "PublicUI/b_battle_blank.png";

// Anchored at its top centre, the strip extends downwards from the point where it is placed.
// Returns null if the image is missing.
CCSprite* blackStrip(float scaleX, float scaleY) {
    CCSprite* s = CCSprite::create(kBlank);
    if (!s) return nullptr;
    s->setColor(ccBLACK);
    s->setScaleX(scaleX);
    s->setScaleY(scaleY);
    s->setAnchorPoint(ccp(0.5f, 1));
    return s;
}

// Ignores a null child, so the result of blackStrip can be passed in unchecked.
void addPlaced(CCNode* parent, CCNode* child, const CCPoint& at, int z, int tag) {
    if (!child) return;
    child->setPosition(at);
    parent->addChild(child, z, tag);
}
}  // namespace

bool BattleCommandUILayer::init() {
    if (!CCLayer::init()) return false;
    CCSize v = CCDirector::sharedDirector()->getVisibleSize();
    m_panelHeight = BattleHudLayout::isNarrow(v) ? 72 : 80;
    float h = m_panelHeight;
    // Boss battles draw the boss where the enemy commander's strip would be.
    if (battleParams().enemy_type != 2) {
        if (CCSprite* frame = CCSprite::create(kFrame)) {
            frame->setFlipY(true);
            frame->setAnchorPoint(ccp(0.5f, 1));
            addPlaced(this, frame, ccp(v.width / 2, v.height - h), 100, kTopFrameTag);
        }
        addPlaced(this, blackStrip(v.width / 2 + 50, h / 2), ccp(v.width / 2, v.height), 100, kTopStripTag);
    }
    // This node rests at the origin and its children use screen coordinates, which is why
    // restoreBottomPanel moves it back to zero.
    CCNodeRGBA* bottom = CCNodeRGBA::create();
    bottom->setAnchorPoint(ccp(0.5f, 1));
    if (CCSprite* frame = CCSprite::create(kFrame)) {
        frame->setAnchorPoint(ccp(0.5f, 0));
        addPlaced(bottom, frame, ccp(v.width / 2, h), 0, kBottomFrameTag);
    }
    addPlaced(bottom, blackStrip(v.width / 2 + 50, 200), ccp(v.width / 2, h), 0, kBottomStripTag);
    addPlaced(this, bottom, CCPointZero, 100, kBottomPanelTag);
    return true;
}

void BattleCommandUILayer::createCommanderPanels(CCObject* manaTarget, SEL_CommanderMana manaSelector) {
    DataManager* dm = DataManager::getInstance();
    for (int side = 0; side < 2 && dm; ++side) {
        // A side that already has a panel is skipped, so a repeated call adds no second one.
        if (!dm->getCommander(side) || CommanderSprite::find(this, side)) continue;
        CommanderSprite* panel =
            CommanderSprite::create(side, this, BattleSetup::shared().sides[side].commander);
        if (panel) panel->setManaListener(manaTarget, manaSelector);
    }
}

void BattleCommandUILayer::showDrop(int slot) {
    // Counted before the sprite is made, so the first drop rests at place 1, and a missing image
    // still uses up a place.
    ++m_dropCount;
    CCSize v = CCDirector::sharedDirector()->getVisibleSize();
    bool chest = battleParams().drop_chest;
    CCSprite* drop =
        CCSprite::create(chest ? "PublicUI/b_ui_chest_bk_small.png" : "PublicUI/b_ui_cardpack_bk_small.png");
    if (!drop) return;
    if (!chest) drop->setRotation(-15);
    drop->setPosition(BattleHudLayout::dropStart(v, slot, getScreenWidthScale()));
    addChild(drop);
    drop->runAction(CCSequence::create(CCJumpBy::create(0.4f, ccp(0, -10), 20, 2), CCDelayTime::create(0.5f),
                                       CCMoveTo::create(0.5f, BattleHudLayout::dropRest(v, m_dropCount)),
                                       nullptr));
}

void BattleCommandUILayer::showFinalChest() {
    CCSize v = CCDirector::sharedDirector()->getVisibleSize();
    CCNodeRGBA* node = CCNodeRGBA::create();
    node->setPosition(ccp(v.width / 2, v.height / 2 + 250));
    addChild(node);
    // Each light turns 120 degrees in its time, a full circle in 3 and 3.6 seconds, so the two
    // keep shifting against each other.
    const float kTurnSeconds[] = {1.0f, 1.2f};
    for (float turn : kTurnSeconds) {
        CCSprite* light = CCSprite::create("GameOverUI/b_final_light.png");
        if (!light) continue;
        light->setBlendFunc({GL_ONE, GL_ONE});
        light->setOpacity(150);
        light->setScale(0);
        node->addChild(light);
        light->runAction(
            CCSequence::createWithTwoActions(CCScaleTo::create(0.5f, 0.7f), CCScaleTo::create(0.5f, 0.5f)));
        // Runs beside the scaling as an action of its own, because an endless action cannot be
        // part of a sequence.
        light->runAction(CCRepeatForever::create(CCRotateBy::create(turn, 120)));
    }
    if (CCSprite* chest = CCSprite::create("PublicUI/b_ui_chest.png")) {
        chest->setScale(0.5f);
        node->addChild(chest);
        chest->runAction(CCScaleTo::create(1.0f, 1.0f));
    }
    node->runAction(CCJumpBy::create(1.0f, ccp(0, -100), 100, 2));
}

// Moves both pieces up by twice the panel height, 160 points for a panel of 80. The move is
// relative, so a second call pushes them further. In boss battles the tags do not exist and
// nothing happens.
void BattleCommandUILayer::hideTopPanels() {
    for (int tag : {kTopFrameTag, kTopStripTag})
        if (CCNode* n = getChildByTag(tag)) n->runAction(CCMoveBy::create(0.5f, ccp(0, 2 * m_panelHeight)));
}

void BattleCommandUILayer::hideBottomPanel() {
    if (CCNode* n = getChildByTag(kBottomPanelTag))
        n->runAction(CCMoveBy::create(0.5f, ccp(0, -2 * m_panelHeight)));
}

void BattleCommandUILayer::raiseBottomPanel() {
    if (CCNode* n = getChildByTag(kBottomPanelTag)) {
        n->stopAllActions();
        // The frame sits at the panel height inside this node, so the difference lifts it to 120:
        // by 40 points for a height of 80, by 48 for 72.
        n->runAction(CCMoveTo::create(0.1f, ccp(0, 120 - m_panelHeight)));
    }
}

// Moves to an absolute place after stopping other moves, so it undoes raiseBottomPanel and
// hideBottomPanel alike, even halfway.
void BattleCommandUILayer::restoreBottomPanel() {
    if (CCNode* n = getChildByTag(kBottomPanelTag)) {
        n->stopAllActions();
        n->runAction(CCMoveTo::create(0.1f, CCPointZero));
    }
}

// Pausing a node does not reach its children, so they are paused one by one; the loop goes one
// level down.
void BattleCommandUILayer::pauseAll() {
    pauseSchedulerAndActions();
    CCObject* o = nullptr;
    CCARRAY_FOREACH(getChildren(), o) static_cast<CCNode*>(o)->pauseSchedulerAndActions();
}

void BattleCommandUILayer::resumeAll() {
    resumeSchedulerAndActions();
    CCObject* o = nullptr;
    CCARRAY_FOREACH(getChildren(), o) static_cast<CCNode*>(o)->resumeSchedulerAndActions();
}
