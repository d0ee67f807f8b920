#include "BossView.h"

namespace {
BossView::Creator g_creator = nullptr;
}

void BossView::setCreator(Creator creator) {
    g_creator = creator;
}

BossView* BossView::create(Boss* boss, cocos2d::CCNode* layer) {
    return layer && g_creator ? g_creator(boss, layer) : nullptr;
}
