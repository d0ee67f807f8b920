#pragma once
#include "battle/BattleViewDelegate.h"

class BattleScene;

// What the battle rules tell the scene, carried to the scene's own operations. The HUD, story
// and result parts are not on the scene yet; their calls are dropped here.
class BattleSceneView : public BattleViewDelegate {
public:
    explicit BattleSceneView(BattleScene* scene) : m_scene(scene) {}

    void updateTimeBoard(int, float, bool) override {}
    void showFightBanner() override {}
    void setHeroTouchEnabled(int, int, bool) override {}
    void setCastingGlow(int, int, bool) override {}
    void showTalkBubble(int, int, int, int) override {}
    bool isCastFreezeHolding() override;
    void onBattleSecond(int) override {}
    void onHeroDefeated(int side, int slot) override;
    void handOverAfterBattle() override;
    void showResult(cocos2d::CCDictionary*) override {}
    void setSpeedFactor(float factor) override;
    void showPauseDialog(bool) override {}
    void takeTutorialCast() override {}
    bool offerLastStandTalk() override { return false; }
    void showItemDrop(int) override {}
    void showFinalChest() override {}
    void showBossDamage(int) override {}
    void pauseForCast() override;

private:
    BattleScene* m_scene;
};
