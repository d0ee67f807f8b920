#pragma once
#include "cocos2d.h"

// The battle map and the screen shakes; the field layer follows its position every frame.
class BattleBackGroundLayer : public cocos2d::CCLayer {
public:
    // A fading shake runs under this tag so the next one can cancel it.
    static const int kShakeDecreaseTag = 111;

    CREATE_FUNC(BattleBackGroundLayer);
    bool init() override;

    void playQuake();
    void playShake(float duration, float strength, float delay);
    void playShakeDecrease(float duration, float strength, float delay);
    // A card dropping into place.
    void shakeOnHit(float delay);
    void showFireField();
    void onFightStart() {}
    void onHeavyHit(int side, int slot, int unused, float a, float b) {
        (void)side, (void)slot, (void)unused, (void)a, (void)b;
    }
    void onBossRoar(float a, float b, float c) { (void)a, (void)b, (void)c; }
};
