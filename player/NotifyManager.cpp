/*
 * Keeps the badge counts by key, adds them up over a tree of groups and posts the results through
 * the notification centre. Setters change a count and then post, so observers of a group hear of
 * changes in its children. The map badge is an object of its own, m_map, changed by dungeon values
 * and by two timers that open and close a time window. The store is created on first use, and the
 * counts are requested once per store when a session is open.
 */
#include "player/NotifyManager.h"

#include "net/CGameSceneHttpManager.h"
#include "player/CGameNotification.h"
#include "services/GameClock.h"
#include "services/Services.h"
#include "ui/CGameNotificationNode.h"

USING_NS_CC;

namespace {

NotifyManager* s_instance = nullptr;
// Lives outside the store, so one created before startSession waits with its request and one
// created later asks at once.
bool s_sessionOpen = false;

// The badge node's count while no store exists yet reads 0 without building one.
int badgeCountOfStore(const char* key) {
    return s_instance ? s_instance->getBadgeCount(key) : 0;
}

// The group tree, children in their order; a key may sit under two groups, and groups nest.
const struct {
    const char* group;
    std::vector<const char*> children;
} kGroups[] = {
    {MSG_NOTIFICATION_SETTING, {NOTIFY_SERVICE}},
    {MSG_NOTIFICATION_SOCIAL, {NOTIFY_FRIEND, NOTIFY_CORPS_INVITE}},
    {NOTIFY_FRIEND, {NOTIFY_ACCEPT, NOTIFY_REQUEST, NOTIFY_ENERGY}},
    {MSG_NOTIFICATION_GACHA, {NOTIFY_NIUDAN, NOTIFY_TEN_NIUDAN, NOTIFY_FREE_NIUDAN}},
    {MSG_NOTIFICATION_TRADE,
     {MSG_NOTIFICATION_SHOP, NOTIFY_AUCTION, NOTIFY_NIUDAN, NOTIFY_TEN_NIUDAN, NOTIFY_CASINO,
      NOTIFY_FREE_NIUDAN}},
    {NOTIFY_MAP, {NOTIFY_SUPPLY, NOTIFY_WILD, NOTIFY_BOSS}},
    {NOTIFY_TASK_ALL, {NOTIFY_TASK, NOTIFY_REGISTER, NOTIFY_DAY}},
    {NOTIFY_CHAT, {NOTIFY_CHAT_PRIVATE, NOTIFY_CHAT_EMAIL, NOTIFY_CHAT_TEAM}},
};

// Badges of the client alone: cleared without telling the server.
const char* const kLocalKeys[] = {NOTIFY_CHAT_TEAM, NOTIFY_CHAT_PRIVATE, NOTIFY_CHAT_EMAIL};

}  // namespace

NotifyManager* NotifyManager::getInstance() {
    if (!s_instance) {
        s_instance = new NotifyManager();
        CGameNotificationNode::setBadgeCountSource(&badgeCountOfStore);
        if (s_sessionOpen) s_instance->askCounts();
    }
    return s_instance;
}

bool NotifyManager::hasInstance() {
    return s_instance != nullptr;
}

void NotifyManager::purgeInstance() {
    // Cleared first, so a store created again during the teardown sends no request.
    s_sessionOpen = false;
    if (!s_instance) return;
    // The timer service holds the store as its target; the windows must not outlive the login.
    Services::timers().removeTimer(kPvpOpenTimer);
    Services::timers().removeTimer(kPvpCloseTimer);
    NotifyManager* store = s_instance;
    s_instance = nullptr;
    store->release();
}

void NotifyManager::startSession() {
    s_sessionOpen = true;
    // getInstance may have asked already when it built the store; m_askedCounts stops the second
    // request.
    getInstance()->askCounts();
}

NotifyManager::NotifyManager() {
    for (const auto& g : kGroups) m_groups[g.group].assign(g.children.begin(), g.children.end());
    // Entered as zeros so that postAllBadges reports these keys even before any reply.
    m_counts[NOTIFY_NOTICE] = 0;
    m_counts[NOTIFY_EVENT] = 0;
    m_counts[NOTIFY_FIRST_PAY] = 0;
    m_map = CGameMapNotifcation::create();
    m_map->retain();
}

NotifyManager::~NotifyManager() {
    CC_SAFE_RELEASE(m_map);
}

void NotifyManager::askCounts() {
    if (m_askedCounts) return;
    m_askedCounts = true;
    CGameSceneHttpManager::getInstance()->requestNoticeNotice(
        this, callfuncO_selector(NotifyManager::onNoticeCountsResponse));
}

// A count of its own wins over the group sum, even when it is 0. With accept 1, request 2 and
// energy 0, NOTIFY_FRIEND gives 3, and a corps invite of 1 makes the social group 4. The recursion
// has no guard, so kGroups must not contain a cycle.
int NotifyManager::getBadgeCount(const char* key) const {
    if (!key) return 0;
    auto count = m_counts.find(key);
    if (count != m_counts.end()) return count->second;
    auto group = m_groups.find(key);
    if (group == m_groups.end()) return 0;
    int sum = 0;
    for (const std::string& child : group->second) sum += getBadgeCount(child.c_str());
    return sum;
}

// Three kinds of key differ here: the client's own are just zeroed, the notice badge also saves
// its cache, and the rest are reported to the server. The first two post only if there was
// something to clear.
void NotifyManager::clearBadge(const char* key) {
    if (!key) return;
    const std::string name = key;
    for (const char* local : kLocalKeys) {
        if (name != local) continue;
        if (getBadgeCount(key) > 0) {
            setCount(key, 0);
            postAllBadges();
        }
        return;
    }
    if (name == NOTIFY_NOTICE) {
        if (getBadgeCount(key) >= 1) {
            setCount(key, 0);
            saveNoticeCache();
            postAllBadges();
        }
        return;
    }
    if (!hasCount(key)) return;
    // The server's own badges are cleared there too, whatever the local count; the reply is
    // not awaited.
    CGameSceneHttpManager::getInstance()->requestNoticeClear(
        this, callfuncO_selector(NotifyManager::onNoticeClearResponse), key);
    setCount(key, 0);
    postAllBadges();
}

void NotifyManager::postAllBadges() {
    CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
    // The centre may call observers that change the counts: post from a copy.
    const std::map<std::string, int> counts = m_counts;
    for (const auto& [key, count] : counts) centre->postNotification(key.c_str(), CGameNotification::create(count));
    // Group sums are taken from the live counts, so they include changes made by observers in the
    // loop above.
    for (const auto& [group, children] : m_groups) {
        if (group == NOTIFY_MAP) {
            // Observers of this key are sent the map object here and in postMap, never a plain
            // count.
            centre->postNotification(group.c_str(), m_map);
        } else {
            centre->postNotification(group.c_str(), CGameNotification::create(getBadgeCount(group.c_str())));
        }
    }
}

void NotifyManager::postMap() {
    CCNotificationCenter::sharedNotificationCenter()->postNotification(NOTIFY_MAP, m_map);
}

void NotifyManager::setPrivateChatBadge(int value) {
    setCount(NOTIFY_CHAT_PRIVATE, value);
    postAllBadges();
}

void NotifyManager::setEmailBadge(int value) {
    setCount(NOTIFY_CHAT_EMAIL, value);
    postAllBadges();
}

void NotifyManager::setTeamChatBadge(int value) {
    // The first nonzero value stays until the badge is cleared; later ones are dropped.
    if (getBadgeCount(NOTIFY_CHAT_TEAM) != 0) return;
    setCount(NOTIFY_CHAT_TEAM, value);
    postAllBadges();
}

void NotifyManager::setNoticeBadge(int value) {
    setCount(NOTIFY_NOTICE, value);
    // Zero is stored without a post and reaches observers with the next full one.
    if (value != 0) postAllBadges();
}

void NotifyManager::setCasinoBadge(int value) {
    setCount(NOTIFY_CASINO, value);
    postAllBadges();
}

void NotifyManager::setMapBadge(int dungeonId, int value) {
    m_map->wildBadges[dungeonId] = value;
    postMap();
}

// Takes two windows in seconds on the game clock and arms timers for one of them at most, so the
// second window needs another call once the first has ended. Arming an id again restarts its
// timer.
void NotifyManager::scheduleMapBadge(int begin1, int end1, int begin2, int end2) {
    const long long now = GameClock::now().seconds();
    auto arm = [this](int id, long long at, long long from, SEL_CallFunc step) {
        // The difference is taken in whole seconds before the conversion, because a float cannot
        // hold present-day epoch seconds exactly. The period of -1 turns ticks off.
        Services::timers().addTimer(id, float(at - from), this, step, -1);
    };
    const SEL_CallFunc open = callfunc_selector(NotifyManager::onPvpWindowOpen);
    const SEL_CallFunc close = callfunc_selector(NotifyManager::onPvpWindowClose);
    if (now < begin1) {
        arm(kPvpOpenTimer, begin1, now, open);
        arm(kPvpCloseTimer, end1, now, close);
    } else if (begin1 < now && now < end1) {
        // Inside a window the opening is applied at once and only the close is timed: with begin1
        // 1000, end1 1600 and now 1200, it closes in 400 seconds.
        onPvpWindowOpen();
        arm(kPvpCloseTimer, end1, now, close);
    } else if (end1 < now && now < begin2) {
        arm(kPvpOpenTimer, begin2, now, open);
        arm(kPvpCloseTimer, end2, now, close);
    } else if (begin2 < now && now < end2) {
        onPvpWindowOpen();
        arm(kPvpCloseTimer, end2, now, close);
    }
}

void NotifyManager::onPvpWindowOpen() {
    // The flag is set before the post because observers receive m_map itself and read its state
    // from there.
    m_map->pvpOpen = 1;
    postMap();
}

void NotifyManager::onPvpWindowClose() {
    m_map->pvpOpen = 0;
    postMap();
}
