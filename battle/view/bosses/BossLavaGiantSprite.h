/*
 * Declares a boss view built round one child armature: action callbacks choose its movement,
 * action points add and remove a charge ball, and bullet callbacks draw on the effect layer.
 */
#pragma once
#include "BossSprite.h"

namespace cocos2d::extension {
class CCArmature;
}

// The lava giant: one skeletal armature, its charge effect and its fireballs.
class BossLavaGiantSprite : public BossSprite {
public:
    // Tags of this node's own children; they must differ, since getChildByTag returns the first
    // match.
    static constexpr int kArmatureTag = 0;
    static constexpr int kChargeTag = 1;
    static constexpr int kChargeParticlesTag = 2;

    bool init(cocos2d::CCNode* layer, Boss* boss) override;
    void pause() override;
    void resumeNodes() override;
    float playEnter() override;
    void playDeath() override;
    void onActionStart(int actionId) override;
    void onActionPoint(int actionId, int frame) override;
    void onStep() override;
    void onSkillHit(int part) override;
    void playLaunch(const Bullet& bullet) override;
    void playHit(const Bullet& bullet) override;

private:
    cocos2d::extension::CCArmature* armature();
    void playAnimation(const char* name, int loop);
    void showCharge();
};
