/*
 * Turns numbered game events into tracking calls. trackEvent is the centre: it looks the number up
 * in a table, reports the counter to MVSDKHelper and then calls the tracking client; start, the
 * currency helpers, the active-day check, the app state handlers and the crash scan all send
 * through it. start has to run first, since it starts the client and registers the observer that
 * brings in background, foreground and push notifications. User defaults remember what was already
 * counted between runs.
 */
#include "net/CGameTrackManager.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>
#include <ctime>

#include "device/DeviceInfo.h"
#include "device/MVSDKHelper.h"
#include "gamedata/ServerReply.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameTrackClient.h"
#include "services/GameClock.h"

USING_NS_CC;

namespace {

// One row per event: the counter and the metadata keys its three arguments fill. A key is left
// out when its argument is not given.
struct TrackEvent {
    const char* counter;
    // Rows that give fewer than three keys leave the rest null, which trackEvent takes as "no such
    // argument".
    const char* keys[3];
};

// An event's number is its row position plus one: "activate" is 1, "session" 7, "return_from_push"
// 35 and "crash" 36. Callers and the switch in trackEvent use bare numbers, so a row inserted or
// moved would silently renumber the ones after it; new rows belong at the end.
const TrackEvent kEvents[] = {
    {"activate", {}},
    {"register", {}},
    {"newplayer", {"nickname"}},
    {"login", {}},
    {"binding", {"email"}},  // the password argument is never sent
    {"active", {}},
    {"session", {}},
    {"heartbeat", {}},
    {"ftuestep", {"step"}},
    {"levelresult", {"level", "result"}},
    {"levelpass", {"level"}},
    {"levelup", {"level"}},
    {"inflow_coin", {"source", "amount"}},
    {"outflow_coin", {"source", "amount"}},
    {"inflow_dust", {"source", "amount"}},
    {"outflow_dust", {"source", "amount"}},
    {"inflow_diamond", {"source", "amount"}},
    {"outflow_diamond", {"source", "amount"}},
    {"free_draw", {"card"}},
    {"free_diamon_draw", {"card"}},
    {"coin_draw", {"card"}},
    {"ten_draw", {"card"}},
    {"diamond_draw", {"card"}},
    {"pvpresult", {"card", "result"}},
    {"product_sell", {"productid"}},
    {"product_refresh", {"diamond"}},
    {"task_reward", {"taskid"}},
    {"shortcut_pressed", {"type", "id"}},
    {"_ftue_test", {"step"}},
    {"_hero_road", {"cardid", "task"}},
    {"_equip", {"cardid", "equip"}},
    {"_savefail", {"reason"}},
    {"_free_ten_draw", {"card"}},
    {"dynamic_cv", {"levelid", "dynamic", "pass"}},
    {"return_from_push", {}},
    {"crash", {"device", "os"}},
    {"auto_battle", {}},
};
constexpr int kEventCount = int(sizeof kEvents / sizeof kEvents[0]);

// Indexed by source number, so the order matters here too: 1 is "pay" and 17 is "buy_from_mall".
// Slot 0 only fills the place of an unused number.
const char* const kInflow[] = {
    nullptr,        "pay",         "levelup_reward", "levelpass_reward",   "camp_login",
    "camp_acc",     "camp_finish", "camp_levelup",   "dungeon_fight",      "dungeon_victory",
    "dungeon_kill", "dungeon_get", "dungeon_boss",   "dungeon_world_boss", "sell_system",
    "sell_auction", "resolve",     "buy_from_mall"};
const char* const kOutflow[] = {
    "undefine!",    "upgrade_card", "resolve_card",   "potion_produce", "gem_produce",   "rune_produce",
    "auction_tax",  "buy_coin",     "buy_dust",       "buy_energy",     "buy_friend",    "buy_hero_cap",
    "buy_item_cap", "acclerate",    "unlock_machine", "draw_card",      "buy_gem",       "buy_rune",
    "buy_posion",   "buy_material", "buy_refresh",    "buy_mopup",      "buy_hero_road", "buy_protrait",
    "get_pvp_card", "buy_pvp_vip",  "buy_vip_gift"};

// The notification centre calls methods of a CCObject, which the manager is not; this object
// receives the notifications and passes them on.
class TrackObserver : public CCObject {
public:
    void background(CCObject*) { CGameTrackManager::getInstance()->onEnterBackground(); }
    void foreground(CCObject*) { CGameTrackManager::getInstance()->onEnterForeground(); }
    void returnFromPush(CCObject*) { CGameTrackManager::getInstance()->onReturnFromPush(); }
};

std::string decimal(int value) {
    return std::to_string(value);
}

}  // namespace

CGameTrackManager* CGameTrackManager::getInstance() {
    static CGameTrackManager instance;
    return &instance;
}

CGameTrackManager::CGameTrackManager() : m_observer(new TrackObserver()) {}

CGameTrackManager::~CGameTrackManager() {
    // Registrations go before the reference does, so the centre keeps none for an observer that
    // may be freed on the next line.
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(m_observer);
    m_observer->release();
}

void CGameTrackManager::start() {
    // Reset first, so that a missing file or key leaves an empty id and zeros instead of values
    // from an earlier start.
    m_appId.clear();
    m_publisherId = m_channelId = 0;
    if (CCDictionary* config = CCDictionary::createWithContentsOfFile("zorozud.plist")) {
        if (CCString* s = dynamic_cast<CCString*>(config->objectForKey("appid"))) m_appId = s->getCString();
        if (CCString* s = dynamic_cast<CCString*>(config->objectForKey("publisherid")))
            m_publisherId = s->intValue();
        if (CCString* s = dynamic_cast<CCString*>(config->objectForKey("channelid")))
            m_channelId = s->intValue();
    }
    CGameTrackClient::shared().start(m_appId, decimal(m_publisherId), decimal(m_channelId),
                                     CCFileUtils::sharedFileUtils()->getWritablePath(), 1, 0, 1);
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    // Only emptiness is tested, so the activation goes out once for as long as the user defaults
    // last. It must come after the client's start above, and the flush keeps a sudden exit from
    // causing a second one.
    if (defaults->getStringForKey("DeviceActivate").empty()) {
        trackEvent(1);
        defaults->setStringForKey("DeviceActivate", "activate");
        defaults->flush();
    }
    addObservers();
}

void CGameTrackManager::addObservers() {
    CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
    centre->addObserver(m_observer, callfuncO_selector(TrackObserver::background), "MSG_DID_ENTER_BACKGROUND",
                        nullptr);
    centre->addObserver(m_observer, callfuncO_selector(TrackObserver::foreground),
                        "MSG_WILL_ENTER_FOREGROUND", nullptr);
    centre->addObserver(m_observer, callfuncO_selector(TrackObserver::returnFromPush), "MSG_RETURN_FROM_PUSH",
                        nullptr);
}

void CGameTrackManager::trackEvent(int id, CCString* a1, CCString* a2, CCString* a3) {
    if (id < 1 || id > kEventCount) return;
    const TrackEvent& event = kEvents[id - 1];
    CGameTrackClient::Metadata metadata;
    metadata["serverid"] = CGameSceneHttpManager::getInstance()->domainId;
    CCString* args[3] = {a1, a2, a3};
    // A value needs both a key in the row and an argument. Event 10 with "5" and "win" sends
    // level=5 and result=win; with the second argument null, result is left out.
    for (int i = 0; i < 3; ++i)
        if (event.keys[i] && args[i]) metadata[event.keys[i]] = args[i]->getCString();
    MVSDKHelper::reportEvent(event.counter);
    CGameTrackClient& client = CGameTrackClient::shared();
    CGameSceneHttpManager* http = CGameSceneHttpManager::getInstance();
    // Four numbers have calls of their own, and the metadata built above is not passed to them.
    // Note that newPlayer belongs to event 2, "register", while event 3, "newplayer", goes out as
    // an ordinary counter.
    switch (id) {
        case 1: {
            const char* device = DeviceInfo::getInstance()->getDeviceId();
            client.activate(device ? device : "");
            break;
        }
        case 2:
            client.newPlayer(decimal(http->userId));
            break;
        case 4:
            client.login(decimal(http->tgId));
            break;
        case 7:
            client.session();
            break;
        default:
            client.sendCounter(event.counter, metadata);
            break;
    }
}

const char* CGameTrackManager::getInflowSourceName(int source) {
    int n = int(sizeof kInflow / sizeof kInflow[0]);
    // Source 0, negatives and 18 upwards give null, unlike the outflow lookup, which answers
    // "undefine!" for whatever is out of range and so never gives null.
    return source >= 1 && source < n ? kInflow[source] : nullptr;
}

const char* CGameTrackManager::getOutflowSourceName(int source) {
    int n = int(sizeof kOutflow / sizeof kOutflow[0]);
    return source >= 0 && source < n ? kOutflow[source] : kOutflow[0];
}

void CGameTrackManager::trackInflow(int event, int source, int amount) {
    const char* name = getInflowSourceName(source);
    // An unknown source is passed as null, so its key is dropped while the amount keeps its place
    // as second argument. Event 13 with source 1 and amount 50 sends source=pay and amount=50.
    trackEvent(event, name ? CCString::create(name) : nullptr, CCString::createWithFormat("%d", amount));
}

void CGameTrackManager::trackOutflow(int event, int source, int amount) {
    trackEvent(event, CCString::create(getOutflowSourceName(source)),
               CCString::createWithFormat("%d", amount));
}

bool CGameTrackManager::checkActiveDay() {
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    const time_t now = time_t(GameClock::now().seconds());
    const std::string stored = defaults->getStringForKey("ActiveDay");
    bool counted = stored.empty();
    if (!counted) {
        time_t then = time_t(std::strtoll(stored.c_str(), nullptr, 10));
        // Both times are broken down in the device's local zone, so the day changes at local
        // midnight. From 31 January to 1 February the day number falls, but the greater month
        // counts the new day.
        tm was{}, is{};
        localtime_r(&then, &was);
        localtime_r(&now, &is);
        // Each field on its own, so a clock set back by days still counts a new day.
        counted = was.tm_year < is.tm_year || was.tm_mon < is.tm_mon || was.tm_mday < is.tm_mday;
    }
    if (!counted) return false;
    trackEvent(6);
    // The time is stored only when a day was counted, so later calls on the same day compare with
    // that first one and answer false.
    defaults->setStringForKey("ActiveDay", std::to_string(static_cast<long long>(now)));
    defaults->flush();
    return true;
}

void CGameTrackManager::onEnterBackground(CCObject*) {
    MVSDKHelper::onGamePause();
    CGameTrackClient::shared().disconnect();
}

void CGameTrackManager::onEnterForeground(CCObject*) {
    MVSDKHelper::onGameResume();
    // Each return to the foreground sends a session event, however short the time in the
    // background.
    trackEvent(7);
    CGameTrackClient::shared().reconnect();
}

void CGameTrackManager::onReturnFromPush(CCObject*) {
    // With tgId below 1 event 35 is not sent; a flag is written to the user defaults instead, and
    // flushed so that it outlives the process.
    if (CGameSceneHttpManager::getInstance()->tgId < 1) {
        CCUserDefault::sharedUserDefault()->setBoolForKey("ReturnFromPush", true);
        CCUserDefault::sharedUserDefault()->flush();
    } else {
        trackEvent(35);
    }
}

void CGameTrackManager::reportCrashLogs() {
    const std::string folder = CCFileUtils::sharedFileUtils()->getWritablePath();
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    // Names are gathered first and the files removed after closedir, so the folder does not change
    // while it is being read.
    std::vector<std::string> markers;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        struct stat info {};
        if (stat((folder + name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        // The length test asks for at least one character between prefix and suffix: "flag1.log"
        // has nine and passes, "flag.log" has eight and does not.
        if (name.size() > 8 && name.compare(0, 4, "flag") == 0 &&
            name.compare(name.size() - 4, 4, ".log") == 0)
            markers.push_back(name);
    }
    closedir(dir);
    for (const std::string& name : markers) {
        // One crash event goes out per marker, carrying the present device model and system
        // version; the file's content is not read. Removing the marker afterwards keeps the next
        // scan from reporting it again.
        trackEvent(36, CCString::create(getDeviceModelName()), CCString::create(getSystemVersionString()));
        CCFileUtils::sharedFileUtils()->removeFile(folder + name);
    }
}

// The code depends on three things: a BattleRank of at most 7, exactly five entries in
// RemoteDeadList, and LocalLeft. Rank 3 with five dead gives 1, or 3 for the opponent's side; rank
// 3 with four dead gives 2 for both. Rank 9 with five dead swaps the first pair to 3 and 1. Rank 9
// with four dead gives 5 while LocalLeft is not zero, otherwise 4, or 2 for the opponent. Without
// a battle the answer is 0.
int CGameTrackManager::getBattleResultCode(CCDictionary* battle, bool opponentSide) {
    if (!battle) return 0;
    CCString* rank = dynamic_cast<CCString*>(battle->objectForKey("BattleRank"));
    CCArray* dead = dynamic_cast<CCArray*>(battle->objectForKey("RemoteDeadList"));
    CCString* left = dynamic_cast<CCString*>(battle->objectForKey("LocalLeft"));
    const bool won = ServerReply::toInt(rank) <= 7;
    const bool wiped = dead && dead->count() == 5;
    if (won) return wiped ? (opponentSide ? 3 : 1) : 2;
    if (wiped) return opponentSide ? 1 : 3;
    if (ServerReply::toInt(left) != 0) return 5;
    return opponentSide ? 2 : 4;
}
