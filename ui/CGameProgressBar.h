#pragma once
// The static-data update screen's loading bar: a background with a stretchable fill whose width
// follows a percentage.
#include "cocos-ext.h"
#include "cocos2d.h"

class CGameProgressBar : public cocos2d::CCNode {
public:
    CGameProgressBar() = default;
    bool init() override;

    void setPercent(float value);
    float getPercent() const { return m_percent; }
    cocos2d::extension::CCScale9Sprite* getFill() const { return m_fill; }
    cocos2d::CCSprite* getBackground() const { return m_background; }

private:
    float m_percent = 0;
    cocos2d::CCSize m_fullSize;
    cocos2d::CCSize m_minimumSize;
    cocos2d::CCSprite* m_background = nullptr;
    cocos2d::extension::CCScale9Sprite* m_fill = nullptr;
};
