#include "pvp/BattleRecordManager.h"

#include <json/json.h>

#include <ctime>
#include <string>

#include "app/data/CGameJsonHelper.h"
#include "net/CGameSceneHttpManager.h"

USING_NS_CC;

namespace {

BattleRecordManager* s_instance = nullptr;

// A record lives one week: 7 * 86400 seconds, the last second excluded.
constexpr long kMaxAge = 604799;

std::string userKey(const char* format) {
    return CCString::createWithFormat(format, CGameSceneHttpManager::getInstance()->userId)->getCString();
}

// The records' own dictionaries, with their stored keys.
void loadList(const char* format, CCArray* into) {
    into->removeAllObjects();
    CCArray* list = CGameJsonHelper::parseArray(
        CCUserDefault::sharedUserDefault()->getStringForKey(userKey(format).c_str(), "[]"));
    const long now = long(std::time(nullptr));
    CCObject* item = nullptr;
    CCARRAY_FOREACH(list, item) {
        CCDictionary* record = dynamic_cast<CCDictionary*>(item);
        if (!record) continue;
        if (now - long(record->valueForKey("timeStamp")->intValue()) > kMaxAge) continue;
        into->addObject(record);
    }
}

// The liked identifiers, kept as their decimal texts.
void loadIds(const char* format, CCArray* into) {
    into->removeAllObjects();
    CCArray* list = CGameJsonHelper::parseArray(
        CCUserDefault::sharedUserDefault()->getStringForKey(userKey(format).c_str(), "[]"));
    CCObject* item = nullptr;
    CCARRAY_FOREACH(list, item) {
        if (auto* id = dynamic_cast<CCString*>(item))
            into->addObject(CCString::createWithFormat("%d", id->intValue()));
    }
}

std::string compact(const Json::Value& value) {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, value);
}

bool truth(CCDictionary* d, const char* key) {
    return d->valueForKey(key)->boolValue();
}

}  // namespace

BattleRecordManager* BattleRecordManager::getInstance() {
    if (!s_instance) s_instance = new BattleRecordManager();
    return s_instance;
}

void BattleRecordManager::purgeInstance() {
    CC_SAFE_RELEASE_NULL(s_instance);
}

BattleRecordManager::BattleRecordManager()
    : m_records(new CCArray()), m_liked(new CCArray()), m_server(new CCArray()) {}

BattleRecordManager::~BattleRecordManager() {
    m_records->release();
    m_liked->release();
    m_server->release();
}

void BattleRecordManager::loadLocalRecords() {
    loadList("user%dBattleRecord", m_records);
    loadIds("user%dLikeBattleRecord", m_liked);
}

void BattleRecordManager::saveLocalRecords() {
    if (CGameSceneHttpManager::getInstance()->userId <= 0) return;
    Json::Value records(Json::arrayValue);
    CCObject* o = nullptr;
    CCARRAY_FOREACH(m_records, o) {
        auto* d = static_cast<CCDictionary*>(o);
        Json::Value r(Json::objectValue);
        for (const char* key : {"recordID", "firstUserID", "secondUserID", "timeStamp", "eResult",
                                "firstPlayerName", "secondPlayerName", "recordData"})
            r[key] = d->valueForKey(key)->getCString();
        r["bLocked"] = truth(d, "bLocked");
        r["bUploaded"] = truth(d, "bUploaded");
        records.append(r);
    }
    Json::Value liked(Json::arrayValue);
    CCARRAY_FOREACH(m_liked, o) liked.append(static_cast<CCString*>(o)->getCString());
    CCUserDefault* defaults = CCUserDefault::sharedUserDefault();
    defaults->setStringForKey(userKey("user%dBattleRecord").c_str(), compact(records));
    defaults->setStringForKey(userKey("user%dLikeBattleRecord").c_str(), compact(liked));
    defaults->flush();
}

bool BattleRecordManager::canAddLocalRecord() const {
    if (m_records->count() < kMaxLocalRecords) return true;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(m_records, o) {
        if (!truth(static_cast<CCDictionary*>(o), "bLocked")) return true;
    }
    return false;
}

void BattleRecordManager::addLocalRecord(int firstUserId, const char* firstName, int secondUserId,
                                         const char* secondName, int result, const char* recordText) {
    const long now = long(std::time(nullptr));
    CCDictionary* record = CCDictionary::create();
    auto number = [record](const char* key, long v) {
        record->setObject(CCString::createWithFormat("%ld", v), key);
    };
    number("recordID", now);
    number("firstUserID", firstUserId);
    number("secondUserID", secondUserId);
    number("timeStamp", now);
    number("eResult", result);
    record->setObject(CCString::create("false"), "bLocked");
    record->setObject(CCString::create("false"), "bUploaded");
    record->setObject(CCString::create(firstName ? firstName : ""), "firstPlayerName");
    record->setObject(CCString::create(secondName ? secondName : ""), "secondPlayerName");
    record->setObject(CCString::create(recordText ? recordText : ""), "recordData");
    if (m_records->count() < kMaxLocalRecords) {
        m_records->addObject(record);
    } else {
        for (unsigned i = 0; i < m_records->count(); ++i) {
            if (!truth(static_cast<CCDictionary*>(m_records->objectAtIndex(i)), "bLocked")) {
                m_records->replaceObjectAtIndex(i, record);
                break;
            }
        }
    }
    saveLocalRecords();
}

void BattleRecordManager::setServerRecords(CCArray* records) {
    m_server->removeAllObjects();
    CCObject* o = nullptr;
    CCARRAY_FOREACH(records, o) {
        auto* record = dynamic_cast<CCDictionary*>(o);
        if (!record) continue;
        CCObject* id = nullptr;
        CCARRAY_FOREACH(m_liked, id) {
            if (static_cast<CCString*>(id)->intValue() == record->valueForKey("id")->intValue())
                setLiked(record);
        }
        m_server->addObject(record);
    }
}

CCDictionary* BattleRecordManager::findServerRecord(int id) const {
    CCObject* o = nullptr;
    CCARRAY_FOREACH(m_server, o) {
        auto* record = static_cast<CCDictionary*>(o);
        if (record->valueForKey("id")->intValue() == id) return record;
    }
    return nullptr;
}

bool BattleRecordManager::isLiked(CCDictionary* record) {
    return record && truth(record, "liked");
}

void BattleRecordManager::setLiked(CCDictionary* record) {
    if (record) record->setObject(CCString::create("true"), "liked");
}

void BattleRecordManager::addLikedId(int id) {
    m_liked->addObject(CCString::createWithFormat("%d", id));
}
