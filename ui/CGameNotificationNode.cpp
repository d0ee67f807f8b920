/*
 * Drives a badge marker from two sources: a count asked for once while the node is built, and the
 * notifications posted under its key while it is on stage. The key serves both as the argument to
 * the count function and as the notification name. Both paths end in showMarker, which changes
 * visibility and logs only real changes. The count function is shared by all nodes, so it has to
 * be installed before a node is created for that node to start with the right state.
 */
#include "ui/CGameNotificationNode.h"

#include "ui/CGameNotification.h"

USING_NS_CC;

namespace {
// Shared by every node and null until setBadgeCountSource is called, which is why initWithKey
// tests it before the call.
int (*s_badgeCount)(const char* key) = nullptr;
}  // namespace

// A const at namespace scope is private to its source file unless declared extern first; the
// included header does that, so other files can link to these keys. A poster must use the same
// text, because the notification centre matches names by content.
const char* const MSG_NOTIFICATION_PRODUCE = "MSG_NOTIFICATION_PRODUCE";
const char* const NOTIFY_JOURNEY = "notify_journey";
const char* const MSG_NOTIFICATION_SETTING = "MSG_NOTIFICATION_SETTING";
const char* const NOTIFY_SERVICE = "notify_service";
const char* const MSG_NOTIFICATION_SOCIAL = "MSG_NOTIFICATION_SOCIAL";
const char* const NOTIFY_FRIEND = "notify_friend";
const char* const NOTIFY_REQUEST = "notify_request";
const char* const NOTIFY_ACCEPT = "notify_accept";
const char* const NOTIFY_ENERGY = "notify_energy";
const char* const NOTIFY_CORPS_INVITE = "notify_corps_invite";
const char* const MSG_NOTIFICATION_TRADE = "MSG_NOTIFICATION_TRADE";
const char* const MSG_NOTIFICATION_SHOP = "MSG_NOTIFICATION_SHOP";
const char* const NOTIFY_AUCTION = "notify_auction";
const char* const MSG_NOTIFICATION_GACHA = "MSG_NOTIFICATION_GACHA";
const char* const NOTIFY_TEN_NIUDAN = "notify_ten_niudan";
const char* const NOTIFY_NIUDAN = "notify_niudan";
const char* const NOTIFY_FREE_NIUDAN = "notify_free_niudan";
const char* const NOTIFY_MAP = "notify_map";
const char* const NOTIFY_SUPPLY = "notify_supply";
const char* const NOTIFY_WILD = "notify_wild";
const char* const NOTIFY_BOSS = "notify_boss";
const char* const NOTIFY_RANK = "notify_rank";
const char* const NOTIFY_CHAT = "notify_chat";
const char* const NOTIFY_CHAT_PRIVATE = "notify_chat_private";
const char* const NOTIFY_CHAT_EMAIL = "notify_chat_email";
const char* const NOTIFY_CHAT_TEAM = "notify_chat_team";
const char* const NOTIFY_TASK_ALL = "notify_task_all";
const char* const NOTIFY_DAY = "notify_day";
const char* const NOTIFY_REGISTER = "notify_register";
const char* const NOTIFY_TASK = "notify_task";
const char* const NOTIFY_NOTICE = "notify_notice";
const char* const NOTIFY_EVENT = "notify_event";
const char* const NOTIFY_FIRST_PAY = "notify_first_pay";
const char* const NOTIFY_CASINO = "notify_casino";

// A failed node is deleted directly because it has not yet been handed to the autorelease pool;
// the caller gets null.
CGameNotificationNode* CGameNotificationNode::create(const char* key) {
    CGameNotificationNode* n = new CGameNotificationNode();
    if (n->initWithKey(key)) {
        n->autorelease();
        return n;
    }
    delete n;
    return nullptr;
}

namespace {

// Shows or hides a badge's marker; the log says when a badge comes or goes.
void showMarker(CCSprite* marker, const std::string& key, bool shown) {
    // Repeated counts such as 2, then 3, then 4 leave the marker alone and add no log lines.
    if (marker->isVisible() == shown) return;
    marker->setVisible(shown);
    CCLogLevel(LogLevel::Info, "badge %s %s", key.c_str(), shown ? "shown" : "hidden");
}

}  // namespace

bool CGameNotificationNode::initWithKey(const char* key) {
    if (!CCNode::init()) return false;
    // A std::string cannot be built from a null pointer, so a null key becomes an empty one.
    m_key = key ? key : "";
    m_marker = CCSprite::create("Map/m_number.png");
    if (!m_marker) return false;
    addChild(m_marker);
    // Hidden first, so that the count check at the end is what reveals it, and showMarker sees a
    // real change to log.
    m_marker->setVisible(false);
    CCSize s = m_marker->getContentSize();
    // A sprite is anchored at its centre, so half the size makes it fill the node's box from the
    // origin: a 40 by 30 image sits at (20, 15).
    m_marker->setPosition(ccp(s.width * 0.5f, s.height * 0.5f));
    // Two quick beats, then a rest: one cycle a second.
    m_marker->runAction(CCRepeatForever::create(CCSequence::create(
        CCScaleTo::create(0.1f, 1.5f), CCScaleTo::create(0.05f, 1.0f), CCScaleTo::create(0.1f, 1.5f),
        CCScaleTo::create(0.05f, 1.0f), CCScaleTo::create(0.7f, 1.0f), nullptr)));
    // The box is the image at scale 1; at the peak of a beat, at 1.5, the marker reaches beyond
    // it.
    setContentSize(s);
    if (s_badgeCount && s_badgeCount(m_key.c_str()) >= 1) showMarker(m_marker, m_key, true);
    return true;
}

void CGameNotificationNode::setBadgeCountSource(int (*source)(const char* key)) {
    // Nodes that already exist are not refreshed; the new source is used by nodes created from now
    // on.
    s_badgeCount = source;
}

void CGameNotificationNode::onEnter() {
    CCNode::onEnter();
    // The centre does not retain its observers, so each registration here is paired with the
    // removal in onExit under the same key. Without that removal a freed node could still be
    // called.
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(CGameNotificationNode::onBadgeChanged), m_key.c_str(), nullptr);
}

void CGameNotificationNode::onExit() {
    CCNode::onExit();
    CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, m_key.c_str());
}

void CGameNotificationNode::onBadgeChanged(CCObject* payload) {
    CGameNotification* n = dynamic_cast<CGameNotification*>(payload);
    // A null payload or one of another type leaves the marker as it was.
    if (!n) return;
    // A count of 3 shows the marker; 0 or a negative count hides it.
    showMarker(m_marker, m_key, n->count >= 1);
}
