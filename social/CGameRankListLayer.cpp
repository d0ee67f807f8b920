#include "social/CGameRankListLayer.h"

USING_NS_CC;

bool CGameRankListLayer::init() {
    if (!CCLayer::init()) return false;
    setContentSize(CCDirector::sharedDirector()->getWinSize());
    return true;
}
