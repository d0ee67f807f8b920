#pragma once
// The payload the badge store posts with each badge key's notification; the badge node reads it.
#include "cocos2d.h"

class CGameNotification : public cocos2d::CCObject {
public:
    static CGameNotification* create(int count) {
        CGameNotification* n = new CGameNotification();
        n->count = count;
        n->autorelease();
        return n;
    }
    int count = 0;
};
