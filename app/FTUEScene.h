#pragma once
// The tutorial's guide overlay, shown above every screen for the running step.
#include "app/FTUEData.h"
#include "cocos2d.h"

class FTUEScene : public cocos2d::CCLayer {
public:
    CREATE_FUNC(FTUEScene);
    ~FTUEScene() override;

    void showStep(FTUEData* step, const cocos2d::CCPoint& point);
    FTUEData* getCurrentStep() const { return m_step; }
    const cocos2d::CCPoint& getStepPoint() const { return m_point; }

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

private:
    FTUEData* m_step = nullptr;  // retained
    cocos2d::CCPoint m_point;
};
