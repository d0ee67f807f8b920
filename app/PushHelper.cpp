/*
 * Broadcasts a tapped notification's payload synchronously: the observers have run when the call
 * returns.
 */
#include "app/PushHelper.h"

USING_NS_CC;

PushHelper* PushHelper::getInstance() {
    static PushHelper instance;
    return &instance;
}

void PushHelper::postUserClickPush(CCDictionary* payload) {
    if (!payload) return;
    CCNotificationCenter::sharedNotificationCenter()->postNotification("MSG_USER_CLICK_PUSH", payload);
}
