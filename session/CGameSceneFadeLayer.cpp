/*
 * Starts as fully transparent black and claims each touch it is offered, ignoring what follows.
 */
#include "CGameSceneFadeLayer.h"

USING_NS_CC;

bool CGameSceneFadeLayer::init() {
    return initWithColor(ccc4(0, 0, 0, 0));
}

bool CGameSceneFadeLayer::ccTouchBegan(CCTouch*, CCEvent*) {
    return true;
}

void CGameSceneFadeLayer::ccTouchMoved(CCTouch*, CCEvent*) {}

void CGameSceneFadeLayer::ccTouchEnded(CCTouch*, CCEvent*) {}
