#pragma once
// The small pulsing red marker on a button that says something new waits behind it: shown while
// the badge store counts at least 1 for its key, following the key's notifications while on stage.
#include <string>

#include "cocos2d.h"

// The badge keys screens bind their markers to.
extern const char* const MSG_NOTIFICATION_PRODUCE;
extern const char* const NOTIFY_JOURNEY;
extern const char* const MSG_NOTIFICATION_SETTING;
extern const char* const NOTIFY_SERVICE;
extern const char* const MSG_NOTIFICATION_SOCIAL;
extern const char* const NOTIFY_FRIEND;
extern const char* const NOTIFY_REQUEST;
extern const char* const NOTIFY_ACCEPT;
extern const char* const NOTIFY_ENERGY;
extern const char* const NOTIFY_CORPS_INVITE;
extern const char* const MSG_NOTIFICATION_TRADE;
extern const char* const MSG_NOTIFICATION_SHOP;
extern const char* const NOTIFY_AUCTION;
extern const char* const MSG_NOTIFICATION_GACHA;
extern const char* const NOTIFY_TEN_NIUDAN;
extern const char* const NOTIFY_NIUDAN;
extern const char* const NOTIFY_FREE_NIUDAN;
extern const char* const NOTIFY_MAP;
extern const char* const NOTIFY_SUPPLY;
extern const char* const NOTIFY_WILD;
extern const char* const NOTIFY_BOSS;
extern const char* const NOTIFY_RANK;
extern const char* const NOTIFY_CHAT;
extern const char* const NOTIFY_CHAT_PRIVATE;
extern const char* const NOTIFY_CHAT_EMAIL;
extern const char* const NOTIFY_CHAT_TEAM;
extern const char* const NOTIFY_TASK_ALL;
extern const char* const NOTIFY_DAY;
extern const char* const NOTIFY_REGISTER;
extern const char* const NOTIFY_TASK;
extern const char* const NOTIFY_NOTICE;
extern const char* const NOTIFY_EVENT;
extern const char* const NOTIFY_FIRST_PAY;
extern const char* const NOTIFY_CASINO;

class CGameNotificationNode : public cocos2d::CCNode {
public:
    static CGameNotificationNode* create(const char* key);
    // The badge store, above the toolkit, tells a new node its key's count: it installs this when
    // it comes into being. Without it a node starts unmarked until a payload arrives.
    static void setBadgeCountSource(int (*source)(const char* key));
    void onEnter() override;
    void onExit() override;
    void onBadgeChanged(cocos2d::CCObject* payload);

    cocos2d::CCSprite* getMarker() const { return m_marker; }
    const std::string& getKey() const { return m_key; }

private:
    bool initWithKey(const char* key);

    cocos2d::CCSprite* m_marker = nullptr;
    std::string m_key;
};
