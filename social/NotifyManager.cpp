/*
 * Keeps the badge counts in one lazily created store and tells observers about them through the
 * notification centre. Setting a count is silent; postAllBadges does the telling. Creating the
 * store also gives the notification nodes a function through which they can read a count directly.
 */
#include "social/NotifyManager.h"

#include "net/CGameSceneHttpManager.h"
#include "social/CGameNotification.h"
#include "ui/CGameNotificationNode.h"

namespace {
NotifyManager* s_instance = nullptr;
cocos2d::CCArray* (*s_newsSource)() = nullptr;

// Looks at s_instance and not getInstance(), so a node that asks after purgeInstance reads 0 and
// does not bring the store back.
int badgeCountOfStore(const char* key) {
    return s_instance ? s_instance->getBadgeCount(key) : 0;
}
}

NotifyManager* NotifyManager::getInstance() {
    if (!s_instance) {
        s_instance = new NotifyManager();
        CGameNotificationNode::setBadgeCountSource(&badgeCountOfStore);
    }
    return s_instance;
}

void NotifyManager::purgeInstance() {
    if (!s_instance) return;
    // Gives up the reference that new created; the next getInstance() starts with no counts.
    s_instance->release();
    s_instance = nullptr;
}

int NotifyManager::getBadgeCount(const char* key) const {
    auto it = m_counts.find(key ? key : "");
    return it == m_counts.end() ? 0 : it->second;
}

void NotifyManager::setBadgeCount(const char* key, int count) {
    if (key) m_counts[key] = count;
}

void NotifyManager::setNewsSource(cocos2d::CCArray* (*source)()) {
    s_newsSource = source;
}

int NotifyManager::countUnreadNotices() const {
    // No notice list is cached yet, so every active news entry is unread.
    cocos2d::CCArray* news = s_newsSource ? s_newsSource() : nullptr;
    return news ? int(news->count()) : 0;
}

void NotifyManager::scheduleMapBadge(int begin1, int end1, int begin2, int end2) {
    m_windows[0] = begin1;
    m_windows[1] = end1;
    m_windows[2] = begin2;
    m_windows[3] = end2;
}

bool NotifyManager::isMapBadgeOn(int secondOfDay) const {
    // Each pair is begin, end, with the end excluded, so four zeros match no second. A window over
    // midnight, such as 79200 to 3600, matches nothing either and has to be given as two.
    for (int i = 0; i < 4; i += 2)
        if (secondOfDay >= m_windows[i] && secondOfDay < m_windows[i + 1]) return true;
    return false;
}

void NotifyManager::clearBadge(const char* key) {
    if (!key) return;
    // The local count drops to 0 at once, without waiting for the server's answer.
    if (std::string(key) == "notify_event")
        CGameSceneHttpManager::getInstance()->requestNoticeClear(
            this, callfuncO_selector(NotifyManager::onClearBadgeReply), key);
    setBadgeCount(key, 0);
}

void NotifyManager::postAllBadges(int) {
    // A copy: an observer may change a count while it is told.
    const std::map<std::string, int> counts = m_counts;
    for (const auto& [key, count] : counts)
        cocos2d::CCNotificationCenter::sharedNotificationCenter()->postNotification(
            key.c_str(), CGameNotification::create(count));
}
