#pragma once
// The shop: the item shop (tab 1), the recharge list (tab 2) and the VIP page (tab 3).
#include "cocos2d.h"

class ShopScene : public cocos2d::CCScene {
public:
    CREATE_FUNC(ShopScene);
    bool init() override;

    // Nothing for tab 0 or the tab already shown.
    void showTab(int tab, int vipLevel);
    int getShownTab() const { return m_tab; }

private:
    int m_tab = 0;
};
