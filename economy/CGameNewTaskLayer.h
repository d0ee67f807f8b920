#pragma once
// The tasks and sign-in layer: daily tasks, tasks and the sign-in page as tabs. For now: its
// making at a tab with the reply's data, and the close that tells its caller.
#include "cocos2d.h"

class CGameNewTaskLayer : public cocos2d::CCLayer {
public:
    enum Tab { kSignInTab = 0, kDayTaskTab = 1, kTaskTab = 2 };

    static CGameNewTaskLayer* create(int tabCount, int tab, cocos2d::CCDictionary* data, int touchPriority);
    ~CGameNewTaskLayer() override;
    bool initWith(int tabCount, int tab, cocos2d::CCDictionary* data, int touchPriority);

    void setCloseCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc callback);
    void close(cocos2d::CCObject* sender = nullptr);

    int getTabCount() const { return m_tabCount; }
    int getTab() const { return m_tab; }
    cocos2d::CCDictionary* getData() const { return m_data; }

private:
    cocos2d::CCDictionary* m_data = nullptr;
    int m_tabCount = 0;
    int m_tab = 0;
    int m_touchPriority = 0;
    cocos2d::CCObject* m_closeTarget = nullptr;
    cocos2d::SEL_CallFunc m_closeCallback = nullptr;
};
