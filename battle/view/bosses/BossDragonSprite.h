#pragma once
#include "BossSprite.h"

// The dragon: one skeletal armature, the shadow that sweeps over the field while it flies, and
// its fireballs.
class BossDragonSprite : public BossSprite {
public:
    static constexpr int kArmatureTag = 0;
    static constexpr int kShadowTag = 100;

    bool init(cocos2d::CCNode* layer, Boss* boss) override;
    void pause() override;
    void resumeNodes() override;
    float playEnter() override;
    void playDeath() override;
    void onActionStart(int actionId) override;
    void onActionEnd(int actionId) override;
    void onActionPoint(int actionId, int frame) override;
    void playLaunch(const Bullet& bullet) override;
    void playHit(const Bullet& bullet) override;

private:
    void play(const char* movement, int loop = 0);
    void setBodyVisible(bool on);
    void pass(bool downward);
};
