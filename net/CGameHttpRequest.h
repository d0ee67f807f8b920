#pragma once
#include "cocos-ext.h"
#include "cocos2d.h"

// A request of the HTTP manager. It holds the caller's target until the reply handler takes the
// hold over, so a request the client drops unanswered (the client purged with it queued or in
// flight) lets go of the screen that asked, instead of keeping it alive for good.
class CGameHttpRequest : public cocos2d::extension::CCHttpRequest {
public:
    ~CGameHttpRequest() override;

    // Sets the caller's pair and retains the target.
    void holdCaller(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    // Hands the hold to whoever handles the reply: the target returned (or null when none is
    // held) carries one reference the taker must release.
    cocos2d::CCObject* takeCallerHold();

private:
    cocos2d::CCObject* m_heldCaller = nullptr;
};
