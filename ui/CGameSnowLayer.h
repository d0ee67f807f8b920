#pragma once
// Falling snow: a flake every 0.3 s up to 20 small, 4 middle and 2 large ones, each falling from
// above the screen to below it for ever.
#include "cocos2d.h"

class CGameSnowLayer : public cocos2d::CCLayer {
public:
    static const int kMaxFlakes[3];
    CREATE_FUNC(CGameSnowLayer);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    int flakeCount(int kind) const { return m_counts[kind - 1]; }

private:
    void addFlake();
    void fall(cocos2d::CCNode* flake, float spread);
    void fallAgain(cocos2d::CCNode* flake);

    int m_counts[3] = {0, 0, 0};
    float m_accumulator = 0;
};
