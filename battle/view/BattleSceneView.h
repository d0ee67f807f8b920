#pragma once
#include "battle/BattleViewDelegate.h"

class BattleScene;

// What the battle rules tell the scene, carried to the scene's own operations, its HUD, command
// panels, commander panels, tutorial and result screen.
class BattleSceneView : public BattleViewDelegate {
public:
    explicit BattleSceneView(BattleScene* scene) : m_scene(scene) {}

    void updateTimeBoard(int seconds, float duration, bool flash) override;
    void showFightBanner() override;
    void setHeroTouchEnabled(int side, int slot, bool enabled) override;
    void setCastingGlow(int side, int slot, bool shown) override;
    void showTalkBubble(int side, int slot, int textureId, int textNumber) override;
    bool isCastFreezeHolding() override;
    void onBattleSecond(int seconds) override;
    void onHeroDefeated(int side, int slot) override;
    void handOverAfterBattle() override;
    void showResult(cocos2d::CCDictionary* result) override;
    void setSpeedFactor(float factor) override;
    void showPauseDialog(bool replay) override;
    void takeTutorialCast() override;
    bool offerLastStandTalk() override;
    void showItemDrop(int slot) override;
    void showFinalChest() override;
    void showBossDamage(int total) override;
    void showBossLines(const char* const* lines, int count) override;
    void pauseForCast() override;
    void showCommanderMana(int side, float mana) override;
    void playCommanderHurt(int side, int lives) override;
    void playCommanderDeath(int side) override;
    void onCommanderHp(int side, int hp) override;
    void showNotEnoughMana(int side) override;

private:
    BattleScene* m_scene;
};
