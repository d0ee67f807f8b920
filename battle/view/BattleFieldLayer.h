#pragma once
#include "cocos2d.h"

// The battlefield under the cards: the dimming and flash sprites, the formation row fields and
// the skill lights. It follows the background layer's position so shakes move the cards too.
class BattleFieldLayer : public cocos2d::CCLayer {
public:
    enum Tags { kDimTag = 0, kFlashTag = 1, kRowFieldTag = 2 };

    CREATE_FUNC(BattleFieldLayer);
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void startFormationView();
    void endFormationView();
    void showRowField(int row);
    void hideRowField(int row);
    void showSkillLight(int side, int slot);
    void startSkillDim();
    void endSkillDim();
    void pauseEffects() {}
    void resumeEffects() {}
};

// Status sprites of the cards, tags side x 10 + slot + 1000.
class BattleFieldStaticLayer : public cocos2d::CCLayer {
public:
    CREATE_FUNC(BattleFieldStaticLayer);
    void pauseEffects() {}
    void resumeEffects() {}
};
