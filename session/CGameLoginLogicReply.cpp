// The successful login reply: what it fills, in the order the neighbours rely on (the dungeon
// records exist before the map progress arrives, the user id before the push alias and the
// records, the player values before the chat connects with the nickname).
#include "CGameCredentialStore.h"
#include "CGameLoginLogic.h"
#include "economy/tasks/TaskDataManager.h"
#include "gamedata/ServerReply.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "player/NotifyManager.h"
#include "player/PushHelper.h"
#include "device/MVSDKHelper.h"
#include "economy/AuctionDataManager.h"
#include "gamedata/CGameJsonHelper.h"
#include "home/HomeData.h"
#include "map/model/MapDungeonLoader.h"
#include "net/CGamePomeloManager.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameTrackManager.h"
#include "pvp/BattleRecordManager.h"
#include "social/BroadcastManager.h"
#include "social/CGameChatDataManager.h"

// Turns one login reply into client state. fillFromLogin first resets and rebuilds local data
// through loadAfterLogin, then hands the session ids, the player's values, the ftue steps and the
// belongings to their managers, and last starts the network services. Many plain integers go
// through tables of key and setter that apply walks in row order. The request for the map index
// starts the reply chain that later marks the player logged in. vipRecordFrom and
// scheduleMapBadgeFrom also serve the silent re-login, so both paths read these fields alike.
USING_NS_CC;

namespace {

// The map the first scene shows.
constexpr int kFirstMap = 1;

int number(CCDictionary* data, const char* key) {
    return ServerReply::intOf(data, key);
}

// Gives null both when the key is missing and when the value has another type, so callers must
// test the result or pass it to something that takes null.
template <typename T>
T* container(CCDictionary* data, const char* key) {
    return dynamic_cast<T*>(data->objectForKey(key));
}

// The player's values, each through its setter so the setter's rules and notifications apply. A
// holding that is negative or out of range reads as -1, which its setter refuses.
struct IntValue {
    const char* key;
    void (CGamePlayerInfoManager::*setter)(int);
    // True sends the row through amountOf with -1 as fallback; rows that leave it out, such as
    // exp, use the plain integer reader.
    bool held = false;
};
// Row order is call order: headId is applied before the nickname is set, and in the next table
// energy is set before energyCountDown starts its timer.
const IntValue kFirstValues[] =
    {
        {"headId", &CGamePlayerInfoManager::setHeadId},
},
               kCurrencyValues[] =
                   {
                       {"coin", &CGamePlayerInfoManager::setCoins, true},
                       {"dust", &CGamePlayerInfoManager::setDust, true},
                       {"exp", &CGamePlayerInfoManager::setExp},
                       {"energy", &CGamePlayerInfoManager::setEnergy, true},
                       {"diamond", &CGamePlayerInfoManager::setCash, true},
                       {"show_first_pay", &CGamePlayerInfoManager::setShowFirstPay},
                       {"cardNum", &CGamePlayerInfoManager::setCardBagSize},
                       {"itemNum", &CGamePlayerInfoManager::setItemBagSize},
                       {"energyCountDown", &CGamePlayerInfoManager::startEnergyTimer},
                       {"dayFirstLogin", &CGamePlayerInfoManager::setDayFirstLogin},
},
               kCorpsValues[] = {
                   {"teamId", &CGamePlayerInfoManager::setCorpsId},
                   {"corps_level_id", &CGamePlayerInfoManager::setCorpsLevelId},
                   {"corps_coins", &CGamePlayerInfoManager::setCorpsCoins, true},
                   {"corps_times", &CGamePlayerInfoManager::setCorpsTickets},
};

template <size_t N>
void apply(CGamePlayerInfoManager* player, CCDictionary* data, const IntValue (&table)[N]) {
    for (const auto& row : table)
        (player->*row.setter)(row.held ? ServerReply::amountOf(data, row.key, -1) : number(data, row.key));
}

}  // namespace

// The level row is picked from rmb_yuanbao, separately from the counters in the vip dictionary;
// when that dictionary is missing, readCounters receives null.
PlayerVIPData CGameLoginLogic::vipRecordFrom(CCDictionary* data) {
    PlayerVIPData vip;
    vip.readCounters(container<CCDictionary>(data, "vip"));
    vip.setLevelRowForExp(number(data, "rmb_yuanbao"));
    return vip;
}

void CGameLoginLogic::scheduleMapBadgeFrom(CCDictionary* data) {
    NotifyManager::getInstance()->scheduleMapBadge(
        number(data, "pvp_begin_time1"), number(data, "pvp_end_time1"), number(data, "pvp_begin_time2"),
        number(data, "pvp_end_time2"));
}

// The tasks and auction data of an earlier login are cleared first. The map's dungeons load before
// their progress records are built, and onMapIndexResponse later skips each dungeon that has no
// such record.
void CGameLoginLogic::loadAfterLogin() {
    TaskDataManager::getInstance()->clearTasks();
    AuctionDataManager::getInstance()->clearAll();
    loadMapDungeons(kFirstMap);
    CGamePlayerInfoManager::getInstance()->buildDungeonProgress(kFirstMap);
}

void CGameLoginLogic::fillFromLogin(CCDictionary* data) {
    loadAfterLogin();

    const int userId = number(data, "userId");
    PushHelper::getInstance()->setAlias(CCString::createWithFormat("%d", userId)->getCString());
    PushHelper::getInstance()->loadUserTags(userId);

    CCDictionary* config = container<CCDictionary>(data, "Config");
    // A missing or empty Config leaves the constants, ITEM_PACK included, untouched.
    if (config && config->count()) {
        CGameJsonHelper* constants = CGameJsonHelper::getInstance();
        CCDICT_FOREACH(config, element) constants->setStaticValue(element->getObject(), element->getStrKey());
        // The item pack size is the client's own, whatever the server configures.
        constants->setStaticValue(CCString::create("10"), "ITEM_PACK");
    }

    CGameSceneHttpManager* http = CGameSceneHttpManager::getInstance();
    http->db_number = number(data, "db_number");
    http->userId = userId;
    http->tgId = number(data, "tgId");
    http->setToken(CCString::create(data->valueForKey("token")->getCString()));

    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    apply(player, data, kFirstValues);
    player->setNickname(CCString::create(data->valueForKey("nickname")->getCString()));
    apply(player, data, kCurrencyValues);
    // The news pages show once a login, and only news the login itself announces is pending.
    player->setNewsOnce(true);
    player->setNewsPending(false);
    player->setActivePotion(number(data, "potion_id"), number(data, "potion_t"));
    player->setPvpGroup(container<CCArray>(data, "pvp_group"));
    player->setNews(container<CCArray>(data, "news"), 1);
    player->setAddFriendInterval(number(data, "add_friend_interval"));
    NotifyManager::startSession();
    NotifyManager::getInstance()->setNoticeBadge(NotifyManager::getInstance()->countUnreadNotices());
    scheduleMapBadgeFrom(data);
    player->setCorpsLeader(ServerReply::boolOf(data, "isTeamLeader"));
    apply(player, data, kCorpsValues);
    player->setRankScore(ServerReply::intOf(data, "rank_score"));
    player->setFestival(number(data, "fest"));
    currentActivity = number(data, "activity");
    player->setVipData(vipRecordFrom(data));

    // Only the step identifiers (the values) say what is done.
    if (CCDictionary* ftue = container<CCDictionary>(data, "ftue")) {
        CCDICT_FOREACH(ftue, element) {
            if (CCString* step = dynamic_cast<CCString*>(element->getObject()))
                FTUEManager::getInstance()->restoreProgress(step->getCString(), 0);
        }
    }

    HomeData* home = HomeData::getInstance();
    home->setEquipment(container<CCArray>(data, "equip"));
    home->setWeapons(container<CCArray>(data, "weapon"));
    home->setCommanders(container<CCArray>(data, "commander"));
    home->setGems(container<CCDictionary>(data, "gems"));
    home->setPotions(container<CCDictionary>(data, "potion"));
    home->setMaterials(container<CCDictionary>(data, "material"));
    home->setProfession(number(data, "profession_type"), number(data, "profession_exp"));

    CGameTrackManager* track = CGameTrackManager::getInstance();
    for (int event : {4, 7, 8}) track->trackEvent(event);
    track->reportCrashLogs();
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    // One-shot flag: it is cleared and flushed at once, so the event counts a single time per
    // return and not again at the next login.
    if (defaults->getBoolForKey("ReturnFromPush")) {
        track->trackEvent(35);
        defaults->setBoolForKey("ReturnFromPush", false);
        defaults->flush();
    }

    BattleRecordManager::getInstance()->loadLocalRecords();

    // The handler merges into the dungeon records built at the top, so this cannot move above
    // loadAfterLogin. The login counts as complete at the end of the chain, not when this method
    // returns.
    http->requestMapIndex(kFirstMap, this, callfuncO_selector(CGameLoginLogic::onMapIndexResponse));

    // Reads the tgId and token back from the http manager, so it must come after both are set
    // above.
    storeCredentials();

    BroadcastManager::getInstance()->start();
    CGameChatDataManager::getInstance()->requestMailCounts();
    CGamePomeloManager::getInstance()->connect();

    // The publisher's client takes the role level and the role that logged in.
    MVSDKHelper::reportRoleLevel(player->getLevel());
    // Ids and level are formatted as strings. zoneId takes the publisher id and zoneName the
    // server name; a missing nickname becomes an empty name.
    CCDictionary* role = CCDictionary::create();
    CCString* nickname = player->getNickname();
    role->setObject(CCString::createWithFormat("%d", http->userId), "roleId");
    role->setObject(CCString::create(nickname ? nickname->getCString() : ""), "roleName");
    role->setObject(CCString::createWithFormat("%d", player->getLevel()), "roleLevel");
    role->setObject(CCString::createWithFormat("%d", MVSDKHelper::getPublisherId()), "zoneId");
    role->setObject(CCString::create(http->serverName), "zoneName");
    MVSDKHelper::reportEvent("LoginSuccessEvent", role);
}

namespace {
// The row index is the environment number, so reordering rows would look up saved sessions under
// another environment's keys; a new environment goes at the end. Environment 2, for example, uses
// staging.TGID and staging.Token.
const char* const kSessionKeys[][2] = {
    {"info.TGID", "info.Token"}, {"cn.TGID", "cn.Token"},         {"staging.TGID", "staging.Token"},
    {"temp.TGID", "temp.Token"}, {"online.TGID", "online.Token"},
};
// Whole table over one row of two pointers: five rows, so valid environments are 0 to 4.
constexpr int kSessionEnvironments = int(sizeof kSessionKeys / sizeof kSessionKeys[0]);
}  // namespace

// Both bounds are checked before indexing: -1 and 5 give null, 4 gives online.TGID.
const char* CGameLoginLogic::tgIdKeyFor(int environment) {
    return environment >= 0 && environment < kSessionEnvironments ? kSessionKeys[environment][0] : nullptr;
}

const char* CGameLoginLogic::tokenKeyFor(int environment) {
    return environment >= 0 && environment < kSessionEnvironments ? kSessionKeys[environment][1] : nullptr;
}

void CGameLoginLogic::storeCredentials() {
    CGameSceneHttpManager* http = CGameSceneHttpManager::getInstance();
    const int environment = http->getEnvironment();
    // An unknown environment stores nothing. Testing one key is enough, as both lookups share
    // their bounds.
    if (!tgIdKeyFor(environment)) return;
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    defaults->setIntegerForKey(tgIdKeyFor(environment), http->tgId);
    // The session token is a secret: the private store, never the user defaults.
    CCString* token = http->getToken();
    // A null token still overwrites the stored value with an empty one, so an old token does not
    // stay beside a new tgId.
    CGameCredentialStore::setValue(tokenKeyFor(environment), token ? token->getCString() : "");
    defaults->flush();
}
