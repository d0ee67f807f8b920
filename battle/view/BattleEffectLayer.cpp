/*
 * Provides the effect layers for the cards and pauses or resumes what runs on them. Pausing a
 * cocos2d node leaves its children running, so both layers use a helper that covers a node and its
 * direct children. The front layer applies it to its anchors too, which reaches the effects hung
 * on them. Until createAnchors has run, the anchor getters return null, which the helper accepts.
 */
#include "battle/view/BattleEffectLayer.h"

#include "battle/view/HeroCardGeometry.h"

using namespace cocos2d;

void setNodeAndChildrenPaused(CCNode* node, bool paused) {
    if (!node) return;
    if (paused)
        node->pauseSchedulerAndActions();
    else
        node->resumeSchedulerAndActions();
    CCObject* o = nullptr;
    CCARRAY_FOREACH(node->getChildren(), o) {
        auto* child = static_cast<CCNode*>(o);
        if (paused)
            child->pauseSchedulerAndActions();
        else
            child->resumeSchedulerAndActions();
    }
}

bool BattleEffectLayer::init() {
    return CCLayerColor::initWithColor(ccc4(0, 0, 0, 0));
}

void BattleEffectLayer::createAnchors() {
    CCSize visible = CCDirector::sharedDirector()->getVisibleSize();
    for (int slot = 0; slot < 5; ++slot) {
        for (int side = 0; side < 2; ++side) {
            CCPoint home = HeroCardGeometry::battleHome(visible, side, slot);
            CCNode* back = CCNode::create();
            back->setPosition(home);
            // The tag is a base plus the slot, so the enemy's back anchor in slot 3 is 40003. Back
            // anchors draw at 100, below the front ones at 200.
            addChild(back, 100, (side == 0 ? kBackOwn : kBackEnemy) + slot);
            CCNode* front = CCNode::create();
            front->setPosition(home);
            addChild(front, 200, (side == 0 ? kFrontOwn : kFrontEnemy) + slot);
        }
    }
}

CCNode* BattleEffectLayer::getFrontAnchor(int side, int slot) {
    return getChildByTag(slot + (side == 0 ? kFrontOwn : kFrontEnemy));
}

CCNode* BattleEffectLayer::getBackAnchor(int side, int slot) {
    return getChildByTag(slot + (side == 0 ? kBackOwn : kBackEnemy));
}

// The first call already covers the anchors as direct children; the loop is there for the nodes
// attached to them.
void BattleEffectLayer::setEffectsPaused(bool paused) {
    setNodeAndChildrenPaused(this, paused);
    static const int kAnchors[] = {kFrontOwn, kFrontEnemy, kBackOwn, kBackEnemy};
    for (int slot = 0; slot < 5; ++slot)
        for (int base : kAnchors) setNodeAndChildrenPaused(getChildByTag(base + slot), paused);
}

void BattleEffectLayer::pauseEffects() {
    setEffectsPaused(true);
}

void BattleEffectLayer::resumeEffects() {
    setEffectsPaused(false);
}

bool BattleBackEffectLayer::init() {
    return CCLayerColor::initWithColor(ccc4(0, 0, 0, 0));
}

void BattleBackEffectLayer::pauseEffects() {
    setNodeAndChildrenPaused(this, true);
}

void BattleBackEffectLayer::resumeEffects() {
    setNodeAndChildrenPaused(this, false);
}
