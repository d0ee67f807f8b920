#pragma once
// A one-shot callback left by a PvP screen for the moment the real-time battle start succeeds.
#include "cocos2d.h"

typedef void (cocos2d::CCObject::*SEL_CallFuncInt)(int value);
#define callfuncInt_selector(_SELECTOR) (SEL_CallFuncInt)(&_SELECTOR)

class CGamePVPPomeloManager : public cocos2d::CCObject {
public:
    static CGamePVPPomeloManager* getInstance();
    static void purgeInstance();
    // Replaces any earlier callback; a null target clears it.
    void setCallback(cocos2d::CCObject* target, SEL_CallFuncInt callback);
    // Calls the stored callback once, then forgets it.
    void invokeCallback(int value);

private:
    CGamePVPPomeloManager() = default;
    cocos2d::CCObject* m_target = nullptr;
    SEL_CallFuncInt m_callback = nullptr;
};
