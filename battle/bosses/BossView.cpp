/*
 * Makes boss views through one shared maker, giving null when the layer is missing.
 */
#include "BossView.h"

namespace {
BossView::Maker* g_maker = nullptr;
}

void BossView::installMaker(Maker* maker) {
    g_maker = maker;
}

BossView* BossView::create(Boss* boss, cocos2d::CCNode* layer) {
    return layer && g_maker ? g_maker->make(boss, layer) : nullptr;
}
