#pragma once
// The level-up popup: one page per level gained; the OK button steps to the next level and, at the
// last one, closes and tells its listener.
#include "cocos2d.h"

class CGameLevelUpLayer : public cocos2d::CCLayer {
public:
    CREATE_FUNC(CGameLevelUpLayer);
    ~CGameLevelUpLayer() override;

    void setCloseCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc callback);
    void showLevelUp(int level, int lastLevel);
    void onOk();
    // Told as the last page closes, so the scene manager shows the next level-up; it installs this.
    static void setClosedHook(void (*hook)());

    int getLevel() const { return m_level; }
    int getLastLevel() const { return m_lastLevel; }

    // Until the popup has its pages and OK button drawn, a tap anywhere is the OK: the popup holds
    // every touch, so without it a level-up left the game unable to go on.
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

private:
    cocos2d::CCObject* m_closeTarget = nullptr;  // retained while set
    cocos2d::SEL_CallFunc m_closeCallback = nullptr;
    int m_level = 0;
    int m_lastLevel = 0;
};
