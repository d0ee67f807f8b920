#include "economy/ShopScene.h"

USING_NS_CC;

bool ShopScene::init() {
    return CCScene::init();
}

void ShopScene::showTab(int tab, int vipLevel) {
    (void)vipLevel;
    if (tab == 0 || tab == m_tab) return;
    m_tab = tab;
}
