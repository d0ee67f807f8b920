#pragma once
// The stepped slider a seller sets a listing's unit price with: a fixed number of steps either
// side of the middle, each moving the price by a fixed fraction of the suggested base. Its
// value is the whole number its label shows.
#include "cocos-ext.h"

class PriceSlider : public cocos2d::extension::CCControl {
public:
    static PriceSlider* create(const char* background, const char* thumb, float leftMargin, float rightMargin,
                               int steps, int touchPriority, bool swallow);
    bool initWithImages(const char* background, const char* thumb, float leftMargin, float rightMargin, int steps);

    void setCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void setBasePrice(int base, float fraction, const char* fontName, float fontSize, float labelOffset);
    // The label's number while enabled; 0 when disabled or when the label is empty.
    int getValue();
    // Thumb back to the middle, label emptied; the step is kept.
    void reset();

    int getStep() const { return m_step; }
    float getStepWidth() const { return m_stepWidth; }
    cocos2d::CCSprite* getThumb() const { return m_thumb; }
    cocos2d::CCLabelTTF* getLabel() const { return m_label; }
    float thumbXForStep(int step) const;

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

private:
    bool inside(cocos2d::CCTouch* touch);
    // The step under the touch, truncated toward the middle.
    int stepUnder(cocos2d::CCTouch* touch);
    void applyStep(int step);
    void updateLabel();

    cocos2d::CCSprite* m_background = nullptr;
    cocos2d::CCSprite* m_thumb = nullptr;
    cocos2d::CCLabelTTF* m_label = nullptr;
    cocos2d::CCSize m_backgroundSize;
    float m_leftMargin = 0, m_rightMargin = 0, m_neutralX = 0, m_stepWidth = 1;
    int m_steps = 0;
    int m_base = 0;
    float m_fraction = 0.1f;
    int m_step = 0;
    int m_touchPriority = 0;
    bool m_swallow = true;
    bool m_moved = false;
    cocos2d::CCObject* m_target = nullptr;
    cocos2d::SEL_CallFuncO m_selector = nullptr;
};
