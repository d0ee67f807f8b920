#pragma once
// Ends the very first tutorial battle: full-screen story texts on black, one after another, each
// fading in, growing slowly and fading out; a finger held down runs them eight times faster.
// After the last one the tutorial battle closes.
#include "cocos2d.h"

class BattleFTUETextLayer : public cocos2d::CCLayer {
public:
    static const int kTouchPriority = -3000;
    static constexpr float kFastSpeed = 8;

    CREATE_FUNC(BattleFTUETextLayer);
    bool init() override;

    void startText();
    // A layer torn down with its scene mid-sequence stops taking touches.
    void onExit() override;
    // Called after the last text in place of the battle scene's close of the tutorial battle.
    void setFinishCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc selector) {
        m_finishTarget = target;
        m_finishSelector = selector;
    }

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    int getTextCount() const { return m_count; }
    int getTextIndex() const { return m_index; }
    cocos2d::CCSprite* getBlackScreen() { return static_cast<cocos2d::CCSprite*>(getChildByTag(0)); }

private:
    void showNextText();
    void showLastText();
    void onTextsDone();
    cocos2d::CCLabelTTF* addText(int index);
    void setGameSpeed(float speed);

    cocos2d::CCSize m_winSize;
    int m_count = 0;
    int m_index = 0;
    cocos2d::CCObject* m_finishTarget = nullptr;
    cocos2d::SEL_CallFunc m_finishSelector = nullptr;
};
