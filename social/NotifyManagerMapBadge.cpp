// The map's badge counts, posted whole under "notify_map" on every change.
#include "social/MapBadge.h"
#include "social/NotifyManager.h"

USING_NS_CC;

MapBadge* MapBadge::create() {
    MapBadge* badge = new MapBadge();
    badge->autorelease();
    return badge;
}

NotifyManager::~NotifyManager() {
    // Balances the retain in getMapBadge; the macro skips a badge that was never created.
    CC_SAFE_RELEASE(m_mapBadge);
}

MapBadge* NotifyManager::getMapBadge() {
    if (!m_mapBadge) {
        m_mapBadge = MapBadge::create();
        // create() returns an autoreleased object, so without this retain the pointer would dangle
        // once the pool drains.
        m_mapBadge->retain();
    }
    return m_mapBadge;
}

void NotifyManager::setMapBadge(int dungeonId, int value) {
    getMapBadge()->values[dungeonId] = value;
    // Observers receive the live badge, not a copy, and are told even when the value is unchanged.
    CCNotificationCenter::sharedNotificationCenter()->postNotification("notify_map", getMapBadge());
}

void NotifyManager::setMapBadgeWindow(int window) {
    getMapBadge()->window = window;
    CCNotificationCenter::sharedNotificationCenter()->postNotification("notify_map", getMapBadge());
}
