/*
 * Stateless checks on a node's ancestors, its visibility and a touch's place, which a widget can
 * combine before it takes a touch.
 */
#include "ui/CGameTouchGate.h"

USING_NS_CC;

// The node's own flag is not looked at, and a null or parentless node passes.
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

// The location is in world coordinates, so area has to be as well.
bool touchInArea(const CCRect& area, CCTouch* touch) {
    return touch && area.size.width > 0 && area.size.height > 0 && area.containsPoint(touch->getLocation());
}
