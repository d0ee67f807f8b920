#pragma once
// The chat tabs' badges in the badge store: setting one also tells the markers bound to its key.
#include "cocos2d.h"

namespace ChatBadges {

extern const char* const kPrivate;  // "notify_chat_private"
extern const char* const kEmail;    // "notify_chat_email"
extern const char* const kTeam;     // "notify_chat_team"

int count(const char* key);
void set(const char* key, int count);
// A notice pushed over the chat connection, for the badge store.
void noticePush(cocos2d::CCDictionary* notice);

}  // namespace ChatBadges
