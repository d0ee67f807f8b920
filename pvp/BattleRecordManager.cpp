#include "pvp/BattleRecordManager.h"

#include <ctime>

#include "app/data/CGameJsonHelper.h"
#include "net/CGameSceneHttpManager.h"

USING_NS_CC;

namespace {

BattleRecordManager* s_instance = nullptr;

// A record lives one week: 7 * 86400 seconds, the last second excluded.
constexpr long kMaxAge = 604799;

void loadList(const char* format, CCArray* into) {
    into->removeAllObjects();
    CCString* key = CCString::createWithFormat(format, CGameSceneHttpManager::getInstance()->userId);
    CCArray* list = CGameJsonHelper::parseArray(
        CCUserDefault::sharedUserDefault()->getStringForKey(key->getCString(), "[]"));
    const long now = long(std::time(nullptr));
    CCObject* item = nullptr;
    CCARRAY_FOREACH(list, item) {
        CCDictionary* record = dynamic_cast<CCDictionary*>(item);
        if (!record) continue;
        if (now - long(record->valueForKey("time")->intValue()) > kMaxAge) continue;
        into->addObject(record);
    }
}

}  // namespace

BattleRecordManager* BattleRecordManager::getInstance() {
    if (!s_instance) s_instance = new BattleRecordManager();
    return s_instance;
}

void BattleRecordManager::purgeInstance() {
    CC_SAFE_RELEASE_NULL(s_instance);
}

BattleRecordManager::BattleRecordManager() : m_records(new CCArray()), m_liked(new CCArray()) {}

BattleRecordManager::~BattleRecordManager() {
    m_records->release();
    m_liked->release();
}

void BattleRecordManager::loadLocalRecords() {
    loadList("user%dBattleRecord", m_records);
    loadList("user%dLikeBattleRecord", m_liked);
}
