#pragma once
// The corps (guild) scene on one of its tabs.
#include "cocos2d.h"

class CGameCorpsScene : public cocos2d::CCScene {
public:
    // Null when the scene cannot be built.
    static CGameCorpsScene* create(int tab);
    int getTab() const { return m_tab; }

private:
    bool initWithTab(int tab);
    int m_tab = 0;
};
