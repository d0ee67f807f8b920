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
    // The boss's status lines for the overlay, every step.
    virtual void showBossLines(const char* const* lines, int count) { (void)lines, (void)count; }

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
    // The image, plist and description of an armature, registered before it is built by name.
    virtual void registerArmature(const char* image, const char* plist, const char* config) {
        (void)image, (void)plist, (void)config;
    }
    // A frame animation ("BattleEffect/<name>_<n>.png") played once at a cell's card, then removed.
    virtual void playFrameAnimation(const char* name, int frames, float delay, int side, int slot, float dx,
                                    float dy, float rotation) {
        (void)name, (void)frames, (void)delay, (void)side, (void)slot, (void)dx, (void)dy, (void)rotation;
    }
    // A sprite (an image, or a frame animation when frames is above 0, repeated while it flies)
    // from one card to another in the given seconds, turned to face where it goes.
    virtual void playFlyingSprite(const char* image, int frames, int fromSide, int fromSlot, int toSide,
                                  int toSlot, float seconds) {
        (void)image, (void)frames, (void)fromSide, (void)fromSlot, (void)toSide, (void)toSlot, (void)seconds;
    }
    // Particles that fly likewise; with alongFlight their angle follows the flight's direction.
    virtual void playFlyingParticles(const char* plist, int fromSide, int fromSlot, int toSide, int toSlot,
                                     float seconds, bool alongFlight) {
        (void)plist, (void)fromSide, (void)fromSlot, (void)toSide, (void)toSlot, (void)seconds,
            (void)alongFlight;
    }
    // The skill-name banner over a hero's card.
    virtual void showSkillName(int side, int slot) { (void)side, (void)slot; }
    // The background's short quake.
    virtual void playQuake() {}
    // The effects of a skill too particular for the pieces above, by skill number and step.
    virtual void playSkillEffect(int skillId, int step, int side, int slot, int otherSide, int otherSlot) {
        (void)skillId, (void)step, (void)side, (void)slot, (void)otherSide, (void)otherSlot;
    }
    // A sprite that lives across several flights (a wandering bolt): a handle (0 for none), its
    // moves by path kind (see BoltPath) to a cell's card, and its end.
    enum BoltPath { kBoltPlace = 0, kBoltStraight = 1, kBoltCurve = 2, kBoltWobble = 3, kBoltCircle = 4 };
    virtual int addTrackedSprite(const char* image, float opacity) { return (void)image, (void)opacity, 0; }
    virtual void moveTrackedSprite(int handle, int path, int side, int slot, float seconds) {
        (void)handle, (void)path, (void)side, (void)slot, (void)seconds;
    }
    virtual void removeTrackedSprite(int handle, float fadeSeconds) { (void)handle, (void)fadeSeconds; }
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
