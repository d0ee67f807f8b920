/*
 * Binds the battle rules' view interface to one BattleScene, so the rules can drive the screen
 * without knowing its layers. Most calls only tell the view something, while isCastFreezeHolding
 * and offerLastStandTalk bring an answer back to the rules. Sounds and tracked sprites are started
 * by a call that returns an int handle, which the later stop, move or remove call takes.
 */
#pragma once
#include <map>

#include "battle/BattleViewDelegate.h"

namespace cocos2d {
class CCNode;
}

class BattleScene;

// What the battle rules tell the scene, carried to the scene's own operations, its HUD, command
// panels, commander panels, tutorial and result screen.
class BattleSceneView : public BattleViewDelegate {
public:
    // Keeps a plain pointer and does not retain the scene, so the scene must outlive its use here.
    explicit BattleSceneView(BattleScene* scene) : m_scene(scene) {}
    ~BattleSceneView() override;

    // Also serves as a point where the story actions join the scene, even if there is no HUD to
    // update.
    void updateTimeBoard(int seconds, float duration, bool flash) override;
    void showFightBanner() override;
    // Side 0 is the player's and side 1 the opponent's, here and in the calls below.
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
    // Shows at most BattleUILayer::kLineCount lines; a count below 1 leaves the present lines
    // alone.
    void showBossLines(const char* const* lines, int count) override;
    void pauseForCast() override;
    void showCommanderMana(int side, float mana) override;
    void playCommanderHurt(int side, int lives) override;
    void playCommanderDeath(int side) override;
    void onCommanderHp(int side, int hp) override;
    void showNotEnoughMana(int side) override;

    // Combat effects (BattleSceneEffects.cpp, BattleSkillEffects.cpp).
    // The particles of the file (a stand-in picture where the art is missing), not yet placed; the
    // log names them as shown at the cell.
    static cocos2d::CCNode* particlesFor(const char* plist, int side, int slot);
    void playParticles(const char* plist, int side, int slot, float dx, float dy, float rotation,
                       float seconds) override;
    void playArmature(const char* name, int animation, int side, int slot, float dx, float dy, float scale,
                      float rotation, float seconds) override;
    int playSound(int number, bool loop) override;
    void stopSound(int handle) override;
    // Has to come before playArmature for the same armature, which is built from the data loaded
    // here.
    void registerArmature(const char* image, const char* plist, const char* config) override;
    void playFrameAnimation(const char* name, int frames, float delay, int side, int slot, float dx, float dy,
                            float rotation) override;
    void playFlyingSprite(const char* image, int frames, int fromSide, int fromSlot, int toSide, int toSlot,
                          float seconds) override;
    void playFlyingParticles(const char* plist, int fromSide, int fromSlot, int toSide, int toSlot, float seconds,
                             bool alongFlight) override;
    void showSkillName(int side, int slot) override;
    void playQuake() override;
    // The meaning of the two places depends on the skill: the caster may be the first or the other
    // one.
    void playSkillEffect(int skillId, int step, int side, int slot, int otherSide, int otherSlot) override;
    int addTrackedSprite(const char* image, float opacity) override;
    void moveTrackedSprite(int handle, int path, int side, int slot, float seconds) override;
    void removeTrackedSprite(int handle, float fadeSeconds) override;

private:
    BattleScene* m_scene;
    // The map holds raw pointers, so an entry alone does not keep its node alive.
    std::map<int, cocos2d::CCNode*> m_tracked;
    // Counting starts at 1, which leaves 0 out of the handles.
    int m_nextTracked = 1;
};
