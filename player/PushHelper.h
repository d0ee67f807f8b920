#pragma once
// The glue between the game and the push-notification service: the logged-in player's tags,
// kept per user in "userTags", the alias, local notifications by key, and a tapped remote
// notification handed to the login logic as "MSG_USER_CLICK_PUSH".
#include <set>
#include <string>
#include <vector>

#include "cocos2d.h"

class PushHelper : public cocos2d::CCObject {
public:
    static PushHelper* getInstance();

    void loadUserTags(int userId);
    void setAlias(const char* alias);
    void addTag(const char* tag);
    void removeTag(const char* tag);
    void saveUserTags();
    void scheduleLocalNotification(const char* text, const char* key, int seconds);
    void cancelLocalNotification(const char* key);
    // Posts "MSG_USER_CLICK_PUSH" with the payload; nothing for a null payload.
    void postUserClickPush(cocos2d::CCDictionary* payload);

    int getCurrentUser() const { return m_currentUser; }
    const std::vector<std::string>& getTags() const { return m_tags; }
    // Forgets the user and the tags (tests).
    void reset();

private:
    PushHelper() = default;
    int m_currentUser = 0;
    std::vector<std::string> m_tags;
};

// The bridge to the push client.
void pushSetTags(const std::vector<std::string>& tags);
void pushSetAlias(const char* alias);
void pushScheduleLocalNotification(const char* text, const char* key, int seconds);
void pushCancelLocalNotification(const char* key);
