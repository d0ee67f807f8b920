#pragma once
// The badge store: a count per badge key; a group key counts the sum of its members.
#include <map>
#include <string>

#include "cocos2d.h"

class MapBadge;

class NotifyManager : public cocos2d::CCObject {
public:
    static NotifyManager* getInstance();
    static void purgeInstance();

    // 0 for a key the store does not know.
    int getBadgeCount(const char* key) const;
    void setBadgeCount(const char* key, int count);

    // The player's news entries not yet seen in the cached notice list.
    int countUnreadNotices() const;
    // The player state's active news, above the social library, which installs the source.
    static void setNewsSource(cocos2d::CCArray* (*source)());
    void setNoticeBadge(int count) { setBadgeCount("notify_notice", count); }
    // Posts, for every badge key held, a notification named by the key with its count.
    void postAllBadges(int unused = 0);
    // Sets a badge to 0; the event badge is also cleared on the server (notice/clear).
    void clearBadge(const char* key);
    void onClearBadgeReply(cocos2d::CCObject*) {}
    // Two daily windows, in seconds of the day, in which the map's PvP badge shows.
    void scheduleMapBadge(int begin1, int end1, int begin2, int end2);
    // Whether a second of the day falls in one of the windows.
    bool isMapBadgeOn(int secondOfDay) const;
    // A dungeon's map badge count and the PvP window flag; each change posts "notify_map" with
    // the whole badge.
    void setMapBadge(int dungeonId, int value);
    void setMapBadgeWindow(int window);
    MapBadge* getMapBadge();
    ~NotifyManager() override;

private:
    std::map<std::string, int> m_counts;
    int m_windows[4] = {};
    MapBadge* m_mapBadge = nullptr;  // retained
};
