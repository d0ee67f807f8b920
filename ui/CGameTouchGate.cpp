#include "ui/CGameTouchGate.h"

USING_NS_CC;

bool ancestorsAllowTouch(CCNode* node) {
    for (CCNode* p = node ? node->getParent() : nullptr; p; p = p->getParent())
        if (!p->isChildrenTouchEnabled()) return false;
    return true;
}

bool visibleWithParent(CCNode* node) {
    if (!node || !node->isVisible()) return false;
    CCNode* parent = node->getParent();
    return !parent || parent->isVisible();
}
