#pragma once
// The glue between the game and the push-notification service. For now: a tapped remote
// notification reaches the login logic as "MSG_USER_CLICK_PUSH".
#include "cocos2d.h"

class PushHelper : public cocos2d::CCObject {
public:
    static PushHelper* getInstance();

    // Posts "MSG_USER_CLICK_PUSH" with the payload; nothing for a null payload.
    void postUserClickPush(cocos2d::CCDictionary* payload);

private:
    PushHelper() = default;
};
