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

    // Combat effects, placed at a cell's card (offset in points, rotation in degrees) and removed
    // after the given seconds. Sounds by number; a looping one answers a handle to stop it by.
    virtual void playParticles(const char* plist, int side, int slot, float dx, float dy, float rotation,
                               float seconds) {
        (void)plist, (void)side, (void)slot, (void)dx, (void)dy, (void)rotation, (void)seconds;
    }
    virtual void playArmature(const char* name, int animation, int side, int slot, float dx, float dy,
                              float scale, float rotation, float seconds) {
        (void)name, (void)animation, (void)side, (void)slot, (void)dx, (void)dy, (void)scale, (void)rotation,
            (void)seconds;
    }
    virtual int playSound(int number, bool loop) { return (void)number, (void)loop, 0; }
    virtual void stopSound(int handle) { (void)handle; }
    // The scene's short pause while a cast starts.
    virtual void pauseForCast() {}
    // Commander panels.
    virtual void showCommanderMana(int side, float mana) { (void)side, (void)mana; }
    virtual void playCommanderHurt(int side, int lives) { (void)side, (void)lives; }
    virtual void playCommanderDeath(int side) { (void)side; }
    virtual void onCommanderHp(int side, int hp) { (void)side, (void)hp; }
    virtual void showNotEnoughMana(int side) { (void)side; }
    // The replacement tutorial: true when the step started (the scene pauses until it ends).
    virtual bool startReplacementTutorial(int side, int slot) { return (void)side, (void)slot, false; }
};
