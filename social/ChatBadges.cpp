#include "social/ChatBadges.h"

#include <string>

#include "social/NotifyManager.h"

USING_NS_CC;

namespace ChatBadges {

const char* const kPrivate = "notify_chat_private";
const char* const kEmail = "notify_chat_email";
const char* const kTeam = "notify_chat_team";

int count(const char* key) {
    return NotifyManager::getInstance()->getBadgeCount(key);
}

// The badge store's own setter of each chat badge posts every badge.
void set(const char* key, int value) {
    NotifyManager* store = NotifyManager::getInstance();
    const std::string name = key ? key : "";
    if (name == kPrivate) store->setPrivateChatBadge(value);
    else if (name == kEmail) store->setEmailBadge(value);
    else if (name == kTeam) store->setTeamChatBadge(value);
}

void noticePush(CCDictionary* notice) {
    NotifyManager::getInstance()->onNoticePush(notice);
}

}  // namespace ChatBadges
