/*
 * Tells observers of the notification centre that the login view closed.
 */
#include "MVPayBackDelegate.h"

USING_NS_CC;

void MVPayBackDelegate::closeLoginView() {
    CCNotificationCenter::sharedNotificationCenter()->postNotification("MSG_CLOSE_LOGIN_VIEW");
}
