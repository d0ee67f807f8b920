#pragma once
// The badge store: one count per badge key, a fixed tree of groups that count the sum of their
// leaves, one notification posted per key and per group on every change, the world map's markers
// under "notify_map", and the unread server notices against the cached copy in "notice.txt".
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "cocos2d.h"

class CGameMapNotifcation;

class NotifyManager : public cocos2d::CCObject {
public:
    static constexpr int kPvpOpenTimer = 40000;
    static constexpr int kPvpCloseTimer = 40001;

    // Built on first use; a store built while a session is open asks the server for its counts.
    static NotifyManager* getInstance();
    static bool hasInstance();
    // Logout and teardown: the window timers go with the store, and the session ends, so a store
    // built before the next login (a badge read on the login screen) asks the server nothing.
    static void purgeInstance();
    // The login reply opens the session: the store (built now or already there) asks for its
    // counts, once per store.
    static void startSession();

    int getBadgeCount(const char* key) const;
    void clearBadge(const char* key);
    void postAllBadges();

    void setPrivateChatBadge(int value);
    void setEmailBadge(int value);
    void setTeamChatBadge(int value);
    void setNoticeBadge(int value);
    void setCasinoBadge(int value);
    void setMapBadge(int dungeonId, int value);

    // The two PvP windows, as absolute device-clock seconds.
    void scheduleMapBadge(int begin1, int end1, int begin2, int end2);
    void onPvpWindowOpen();
    void onPvpWindowClose();

    int countUnreadNotices() const;
    void saveNoticeCache();

    void onNoticePush(cocos2d::CCDictionary* message);
    void onNoticeCountsResponse(cocos2d::CCObject* reply);
    void onNoticeClearResponse(cocos2d::CCObject* reply);
    void onNewsResponse(cocos2d::CCObject* reply);

    CGameMapNotifcation* getMapPayload() const { return m_map; }
    bool hasCount(const char* key) const { return key && m_counts.count(key) != 0; }
    bool hasAskedCounts() const { return m_askedCounts; }
    static std::string noticeCachePath();

    ~NotifyManager() override;

private:
    NotifyManager();
    void askCounts();
    void setCount(const char* key, int value) { m_counts[key] = value; }
    void postMap();

    std::map<std::string, int> m_counts;
    std::map<std::string, std::vector<std::string>> m_groups;
    CGameMapNotifcation* m_map = nullptr;  // retained for the store's life
    bool m_askedCounts = false;
};
