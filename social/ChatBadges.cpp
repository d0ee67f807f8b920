#include "social/ChatBadges.h"

#include <string>

#include "player/NotifyManager.h"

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
    // A chosen tab clears its badge; the chat badges are the client's own, so the server is not told.
    if (value == 0) store->clearBadge(key);
    else if (name == kPrivate) store->setPrivateChatBadge(value);
    else if (name == kEmail) store->setEmailBadge(value);
    else if (name == kTeam) store->setTeamChatBadge(value);
}

void noticePush(CCDictionary* notice) {
    NotifyManager::getInstance()->onNoticePush(notice);
}

}  // namespace ChatBadges
