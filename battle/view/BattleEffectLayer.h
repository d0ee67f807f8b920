#pragma once
#include "cocos2d.h"

// Where skills, bullets, buffs and bosses put their effect nodes; one pair of anchors per front
// card: effects in front of a card go to its front anchor, those behind it to its back anchor.
class BattleEffectLayer : public cocos2d::CCLayerColor {
public:
    static const int kFrontOwn = 10000, kFrontEnemy = 20000, kBackOwn = 30000, kBackEnemy = 40000;

    CREATE_FUNC(BattleEffectLayer);
    bool init() override;

    // Once, when the fight begins with a view: anchors at the front-row homes.
    void createAnchors();
    cocos2d::CCNode* getFrontAnchor(int side, int slot);
    cocos2d::CCNode* getBackAnchor(int side, int slot);
    // The layer, its children, the anchors and the anchors' children.
    void pauseEffects();
    void resumeEffects();
    void onCardNotice(int side, int slot, int value) { (void)side, (void)slot, (void)value; }
    void onCardAction(int side, int slot) { (void)side, (void)slot; }

private:
    void setEffectsPaused(bool paused);
};

// Effects of skills and bosses behind the cards.
class BattleBackEffectLayer : public cocos2d::CCLayerColor {
public:
    CREATE_FUNC(BattleBackEffectLayer);
    bool init() override;
    void pauseEffects();
    void resumeEffects();
};

// Pauses or resumes a node and each of its direct children.
void setNodeAndChildrenPaused(cocos2d::CCNode* node, bool paused);
