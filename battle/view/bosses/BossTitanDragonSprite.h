#pragma once
#include "BossSprite.h"

// The titan dragon: one large armature that comes down onto the field, its breath and roar
// particles and the silence on the heroes.
class BossTitanDragonSprite : public BossSprite {
public:
    static constexpr int kArmatureTag = 0;

    bool init(cocos2d::CCNode* layer, Boss* boss) override;
    void pause() override;
    void resumeNodes() override;
    float playEnter() override;
    void playDeath() override;
    void onActionStart(int state) override;
    void onActionPoint(int state, int stepsLeft) override;
    void onHeroAffected(int slot) override;

private:
    void play(const char* movement, int loop);
    // Particles at the armature's mouth, turning or not, stopped after the seconds.
    void breath(const char* plist, float turn, float seconds);
    void stopEmitting(cocos2d::CCNode* particles);
};
