/*
 * Keeps two sets of battle records: the user's local ones, stored as JSON text in CCUserDefault
 * under keys holding the user id, and those received from the server, which are not saved here.
 * loadLocalRecords fills the local records and the liked ids, and saveLocalRecords writes both
 * back. setServerRecords marks entries by the liked ids, so these must be loaded before it runs.
 * The three pick lists point into serverRecords, so that vector must not change without the lists
 * being rebuilt.
 */
#include "pvp/BattleRecordManager.h"

#include <json/json.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>

#include "gamedata/CGameJsonHelper.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/LocalizedFormat.h"
#include "net/CGameSceneHttpManager.h"
#include "services/GameClock.h"

USING_NS_CC;

namespace {

int userId() {
    return CGameSceneHttpManager::getInstance()->userId;
}

// The user id in the key keeps accounts on one device apart: user 42 gets "user42BattleRecord".
std::string userKey(const char* format) {
    return checkedFormat(format, "", {userId()});
}

// The stored text of a key, "[]" written in its place when it is missing or empty.
std::string storedList(const char* format) {
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    const std::string key = userKey(format);
    std::string text = defaults->getStringForKey(key.c_str(), "");
    if (text.empty()) {
        defaults->setStringForKey(key.c_str(), "[]");
        defaults->flush();
        return "[]";
    }
    return text;
}

// With an empty indentation jsoncpp writes the value without line breaks or padding, which keeps
// the stored text short.
std::string compact(const Json::Value& value) {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, value);
}

int number(CCDictionary* d, const char* key) {
    return ServerReply::intOf(d, key);
}

}  // namespace

// The store is created on the first call and lives until the program ends; purgeInstance empties
// it without destroying it, so a pointer to the store stays valid.
BattleRecordManager* BattleRecordManager::getInstance() {
    static BattleRecordManager store;
    return &store;
}

// The pick lists go first because they point into serverRecords. The stored text is left alone, so
// loadLocalRecords can bring the local records and liked ids back.
void BattleRecordManager::purgeInstance() {
    BattleRecordManager* store = getInstance();
    store->pickList1.clear();
    store->pickList2.clear();
    store->pickList3.clear();
    store->serverRecords.clear();
    store->localRecords.clear();
    store->likedIds.clear();
}

void BattleRecordManager::loadLocalRecords() {
    // Without a user id there is no key to read, and the lists stay as they are.
    if (userId() <= 0) return;
    localRecords.clear();
    const long now = long(GameClock::now().seconds());
    CCObject* item = nullptr;
    CCARRAY_FOREACH(CGameJsonHelper::parseArray(storedList("user%dBattleRecord")), item) {
        auto* d = dynamic_cast<CCDictionary*>(item);
        // An element that is not an object is skipped, and the rest of the list still loads.
        if (!d) continue;
        BattleRecordEntry e;
        e.id = number(d, "recordID");
        e.firstUserId = number(d, "firstUserID");
        e.secondUserId = number(d, "secondUserID");
        e.firstName = d->valueForKey("firstPlayerName")->m_sString;
        e.secondName = d->valueForKey("secondPlayerName")->m_sString;
        e.timestamp = number(d, "timeStamp");
        e.result = number(d, "eResult");
        e.recordData = d->valueForKey("recordData")->m_sString;
        e.locked = ServerReply::boolOf(d, "bLocked");
        e.uploaded = ServerReply::boolOf(d, "bUploaded");
        // Age is the only test here, so the lock does not keep an old record. A record left out is
        // still in the stored text until the next save overwrites it.
        if (now - long(e.timestamp) <= kMaxAge) localRecords.push_back(std::move(e));
    }
    // Oldest first; the stable sort keeps records of the same second in their stored order.
    std::stable_sort(localRecords.begin(), localRecords.end(),
                     [](const BattleRecordEntry& a, const BattleRecordEntry& b) { return a.timestamp < b.timestamp; });
    likedIds.clear();
    CCARRAY_FOREACH(CGameJsonHelper::parseArray(storedList("user%dLikeBattleRecord")), item) {
        if (auto* id = dynamic_cast<CCString*>(item)) likedIds.push_back(ServerReply::toInt(id));
    }
}

// Numbers are written as strings and the two flags as JSON booleans. The liked ids need the string
// form, because the loader takes list elements only as CCString.
void BattleRecordManager::saveLocalRecords() {
    if (userId() <= 0) return;
    Json::Value records(Json::arrayValue);
    for (const BattleRecordEntry& e : localRecords) {
        Json::Value r(Json::objectValue);
        r["recordID"] = std::to_string(e.id);
        r["firstUserID"] = std::to_string(e.firstUserId);
        r["secondUserID"] = std::to_string(e.secondUserId);
        r["timeStamp"] = std::to_string(e.timestamp);
        r["eResult"] = std::to_string(e.result);
        r["bLocked"] = e.locked;
        r["bUploaded"] = e.uploaded;
        r["firstPlayerName"] = e.firstName;
        r["secondPlayerName"] = e.secondName;
        r["recordData"] = e.recordData;
        records.append(r);
    }
    Json::Value liked(Json::arrayValue);
    for (int id : likedIds) liked.append(std::to_string(id));
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    defaults->setStringForKey(userKey("user%dBattleRecord").c_str(), compact(records));
    defaults->setStringForKey(userKey("user%dLikeBattleRecord").c_str(), compact(liked));
    defaults->flush();
}

// True while there is room or at least one unlocked record could give way, the same two cases in
// which addLocalRecord keeps the new record.
bool BattleRecordManager::canAddLocalRecord() const {
    return localRecords.size() < kMaxLocalRecords ||
           std::any_of(localRecords.begin(), localRecords.end(), [](const BattleRecordEntry& e) { return !e.locked; });
}

void BattleRecordManager::addLocalRecord(int firstUserId, const char* firstName, int secondUserId,
                                         const char* secondName, int result, const char* recordText) {
    const int now = int(long(GameClock::now().seconds()));
    BattleRecordEntry e;
    // The time in seconds serves as the local record's id as well; server records bring their own.
    e.id = now;
    e.timestamp = now;
    e.firstUserId = firstUserId;
    e.secondUserId = secondUserId;
    // A std::string must not be built from a null pointer, so null names and a null text become
    // empty.
    e.firstName = firstName ? firstName : "";
    e.secondName = secondName ? secondName : "";
    e.result = result;
    e.recordData = recordText ? recordText : "";
    if (localRecords.size() < kMaxLocalRecords) {
        localRecords.push_back(std::move(e));
    } else {
        // When the list is full, the new record takes the place of the first unlocked one in list
        // order. If all are locked it is dropped, which canAddLocalRecord tells beforehand.
        auto open = std::find_if(localRecords.begin(), localRecords.end(),
                                 [](const BattleRecordEntry& r) { return !r.locked; });
        if (open != localRecords.end()) *open = std::move(e);
    }
    saveLocalRecords();
}

// The pointer leads into the vector, so it must not be kept across a load, an added record or a
// purge.
BattleRecordEntry* BattleRecordManager::findLocalRecord(int id) {
    for (BattleRecordEntry& e : localRecords)
        if (e.id == id) return &e;
    return nullptr;
}

// The text belongs to the entry and is valid only as long as the entry stays unchanged; an unknown
// id gives null.
const char* BattleRecordManager::getLocalRecordData(int id) {
    BattleRecordEntry* e = findLocalRecord(id);
    return e ? e->recordData.c_str() : nullptr;
}

// Changes the entry in memory only; the flag reaches storage with the next saveLocalRecords. An
// unknown id is ignored.
void BattleRecordManager::setLocalRecordUploaded(int id, bool uploaded) {
    if (BattleRecordEntry* e = findLocalRecord(id)) e->uploaded = uploaded;
}

void BattleRecordManager::setServerRecords(CCArray* records) {
    pickList1.clear();
    pickList2.clear();
    pickList3.clear();
    serverRecords.clear();
    CCObject* o = nullptr;
    CCARRAY_FOREACH(records, o) {
        auto* d = dynamic_cast<CCDictionary*>(o);
        if (!d) continue;
        BattleRecordEntry e;
        e.id = number(d, "id");
        e.likeCount = number(d, "like_num");
        e.firstName = d->valueForKey("first_player")->m_sString;
        e.firstRank = number(d, "first_rank");
        e.secondName = d->valueForKey("second_player")->m_sString;
        e.secondRank = number(d, "second_rank");
        e.timestamp = number(d, "timestamp");
        e.result = number(d, "result");
        // The mark reflects the liked ids at this moment; addLikedId does not touch entries
        // already built.
        e.liked = std::find(likedIds.begin(), likedIds.end(), e.id) != likedIds.end();
        serverRecords.push_back(std::move(e));
    }
    // Most liked first, so pickList1 gets the top of the ranking. Pointers are taken only after
    // this sort, as adding or sorting entries would leave them on the wrong ones.
    std::stable_sort(serverRecords.begin(), serverRecords.end(),
                     [](const BattleRecordEntry& a, const BattleRecordEntry& b) { return a.likeCount > b.likeCount; });
    // Splits the ranking into thirds, a remainder enlarging the first. Ten records give q 3 and
    // extra 1, so the bounds are 4 and 7 and the lists hold 4, 3 and 3; with eleven the bounds are
    // the same and the last list holds 4.
    const size_t n = serverRecords.size(), q = n / 3, extra = n % 3 != 0 ? 1 : 0;
    const size_t first = q + extra, second = 2 * q + extra;
    for (size_t i = 0; i < n; ++i)
        (i < first ? pickList1 : i < second ? pickList2 : pickList3).push_back(&serverRecords[i]);
}

BattleRecordEntry* BattleRecordManager::findServerRecord(int id) {
    for (BattleRecordEntry& e : serverRecords)
        if (e.id == id) return &e;
    return nullptr;
}

// Appends without looking for duplicates; the id is stored with the next saveLocalRecords.
void BattleRecordManager::addLikedId(int id) {
    likedIds.push_back(id);
}

// Returns the first entry not yet shown, which for the pick lists means the most liked one left,
// and a random one once all were shown. The shown flag is only read here, so setting it is up to
// the caller.
BattleRecordEntry* BattleRecordManager::pick(const std::vector<BattleRecordEntry*>& list) {
    if (list.empty()) return nullptr;
    for (BattleRecordEntry* e : list)
        if (!e->shown) return e;
    return list[size_t(std::rand()) % list.size()];
}
