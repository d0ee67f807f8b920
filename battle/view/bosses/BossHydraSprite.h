#pragma once
#include "BossSprite.h"

// The hydra: five head armatures over their water, their spits and the dive.
class BossHydraSprite : public BossSprite {
public:
    static constexpr int kWaterTag = 10;

    bool init(cocos2d::CCNode* layer, Boss* boss) override;
    void pause() override;
    void resumeNodes() override;
    float playEnter() override;
    void playDeath() override;
    void onActionStart(int actionId) override;
    void onActionPoint(int actionId, int frame) override;
    void onPartEvent(int part, int event) override;
    void onPartsSwapped(int a, int b) override;
    void onHealed(float ratio) override;
    void playLaunch(const Bullet& bullet) override;
    void playHit(const Bullet& bullet) override;

private:
    void playHead(int tag, const char* movement, int loop);
    // Heads sway at speeds of their own: a look, from the platform's random.
    static float swaySpeed();
};
