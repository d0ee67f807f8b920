#pragma once
// The talk overlay: plays a script of lines, telling its owner after each line and at the end.
#include <string>

#include "cocos2d.h"

class CGameTalkingLayer : public cocos2d::CCLayer {
public:
    CREATE_FUNC(CGameTalkingLayer);

    void startTalk(const char* scriptKey, int slideFrame, cocos2d::CCObject* lineTarget,
                   cocos2d::SEL_CallFunc lineSelector, cocos2d::CCObject* endTarget,
                   cocos2d::SEL_CallFunc endSelector);
    // Ends the talk: leaves the touch dispatcher, clears the manager's flag, then calls the end
    // callback, which is cleared before the call.
    void finishTalk();
    bool isShowing() const { return m_showing; }
    const std::string& getScriptKey() const { return m_scriptKey; }

    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

private:
    std::string m_scriptKey;
    int m_slideFrame = 0;
    bool m_showing = false;
    cocos2d::CCObject* m_lineTarget = nullptr;
    cocos2d::SEL_CallFunc m_lineSelector = nullptr;
    cocos2d::CCObject* m_endTarget = nullptr;
    cocos2d::SEL_CallFunc m_endSelector = nullptr;
};
