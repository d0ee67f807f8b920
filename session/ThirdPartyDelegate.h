#pragma once
// What a screen taking part in binding a partner account (a social or platform login) hears of it.
#include "cocos2d.h"

class ThirdPartyDelegate {
public:
    virtual ~ThirdPartyDelegate() = default;
    virtual bool onThirdPartyLoginStart() { return true; }
    // The two middle values are the platform's own and go unused.
    virtual bool onThirdPartyLoginResult(int status, const char* partner, const char* value1,
                                         const char* value2, const char* name) {
        (void)status, (void)partner, (void)value1, (void)value2, (void)name;
        return true;
    }
    // Replies of "CheckThirdParty", "BindThirdParty" and "UnbindThirdParty".
    virtual void onCheckThirdPartyCompleted(cocos2d::CCDictionary* reply) { (void)reply; }
    virtual void onBindThirdPartyCompleted(cocos2d::CCDictionary* reply) { (void)reply; }
    virtual void onUnbindThirdPartyCompleted(cocos2d::CCDictionary* reply) { (void)reply; }
    virtual void onThirdPartyFriends(cocos2d::CCArray* friends) { (void)friends; }

    // Whether the delegate takes part at all; the login screen's answers need it set.
    bool active = false;
};
