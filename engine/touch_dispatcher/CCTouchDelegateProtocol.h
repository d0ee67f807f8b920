#pragma once
#include "cocoa/CCObject.h"

NS_CC_BEGIN

class CCTouch;
class CCEvent;
class CCSet;

// Receives touches from the dispatcher. Targeted delegates get one touch at a time and claim
// it by answering true from ccTouchBegan; standard delegates get every touch as a set.
class CCTouchDelegate {
public:
    virtual ~CCTouchDelegate() = default;

    virtual bool ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent) {
        CC_UNUSED_PARAM(pTouch);
        CC_UNUSED_PARAM(pEvent);
        return false;
    }
    virtual void ccTouchMoved(CCTouch* pTouch, CCEvent* pEvent) {
        CC_UNUSED_PARAM(pTouch);
        CC_UNUSED_PARAM(pEvent);
    }
    virtual void ccTouchEnded(CCTouch* pTouch, CCEvent* pEvent) {
        CC_UNUSED_PARAM(pTouch);
        CC_UNUSED_PARAM(pEvent);
    }
    virtual void ccTouchCancelled(CCTouch* pTouch, CCEvent* pEvent) {
        CC_UNUSED_PARAM(pTouch);
        CC_UNUSED_PARAM(pEvent);
    }

    virtual void ccTouchesBegan(CCSet* pTouches, CCEvent* pEvent) {
        CC_UNUSED_PARAM(pTouches);
        CC_UNUSED_PARAM(pEvent);
    }
    virtual void ccTouchesMoved(CCSet* pTouches, CCEvent* pEvent) {
        CC_UNUSED_PARAM(pTouches);
        CC_UNUSED_PARAM(pEvent);
    }
    virtual void ccTouchesEnded(CCSet* pTouches, CCEvent* pEvent) {
        CC_UNUSED_PARAM(pTouches);
        CC_UNUSED_PARAM(pEvent);
    }
    virtual void ccTouchesCancelled(CCSet* pTouches, CCEvent* pEvent) {
        CC_UNUSED_PARAM(pTouches);
        CC_UNUSED_PARAM(pEvent);
    }
};

class CCTargetedTouchDelegate : public CCTouchDelegate {};

class CCStandardTouchDelegate : public CCTouchDelegate {};

NS_CC_END
