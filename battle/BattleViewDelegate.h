#pragma once

namespace cocos2d {
class CCDictionary;
}

// What the battle state tells its view. The battle scene implements it; the rules call it
// only when the battle has a view, so they link and run without any drawing code.
class BattleViewDelegate {
public:
    virtual ~BattleViewDelegate() = default;

    // HUD.
    virtual void updateTimeBoard(int seconds, float effectSeconds, bool flash) = 0;
    virtual void showFightBanner() = 0;
    // Hero cards.
    virtual void setHeroTouchEnabled(int side, int slot, bool enabled) = 0;
    virtual void setCastingGlow(int side, int slot, bool shown) = 0;
    virtual void showTalkBubble(int side, int slot, int textureId, int textNumber) = 0;
    // Scene.
    virtual bool isCastFreezeHolding() = 0;
    virtual void onBattleSecond(int seconds) = 0;
    virtual void onHeroDefeated(int side, int slot) = 0;
    // Halts the story and begins the after-battle story (or the result screen).
    virtual void handOverAfterBattle() = 0;
    virtual void showResult(cocos2d::CCDictionary* result) = 0;
    virtual void setSpeedFactor(float factor) = 0;
    // The pause dialog; its resume and quit buttons call back into the battle state.
    virtual void showPauseDialog(bool replay) = 0;
    // The first tutorial battle takes over a cast of slot 2.
    virtual void takeTutorialCast() = 0;
    // Offers the tutorial talk of the own last stand; true when it started (the scene halts).
    virtual bool offerLastStandTalk() = 0;
    // Command panel.
    virtual void showItemDrop(int slot) = 0;
    virtual void showFinalChest() = 0;
    virtual void showBossDamage(int total) = 0;
};
