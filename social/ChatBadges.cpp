#include "social/ChatBadges.h"

#include "social/CGameNotification.h"
#include "social/NotifyManager.h"

USING_NS_CC;

namespace ChatBadges {

const char* const kPrivate = "notify_chat_private";
const char* const kEmail = "notify_chat_email";
const char* const kTeam = "notify_chat_team";

int count(const char* key) {
    return NotifyManager::getInstance()->getBadgeCount(key);
}

void set(const char* key, int value) {
    NotifyManager::getInstance()->setBadgeCount(key, value);
    CCNotificationCenter::sharedNotificationCenter()->postNotification(key, CGameNotification::create(value));
}

void noticePush(CCDictionary*) {
    // The badge store does not read notice pushes yet.
}

}  // namespace ChatBadges
