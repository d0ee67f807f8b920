// After the login reply: the map progress, the cards, the groups and the card components, each
// asked only once the one before succeeded, so the collection is complete before the map hub
// opens; then the daily refresh of a silent re-login.
#include <string>

#include "CGameLoginLogic.h"
#include "player/CGamePlayerInfoManager.h"
#include "device/MVSDKHelper.h"
#include "gamedata/ServerReply.h"
#include "home/HomeData.h"
#include "map/journey/CGameHeroJourneyManager.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameTrackManager.h"

// Takes four server replies one after another and fills the player's progress, cards, groups and
// hero from them. Each handler passes its reply through chainStepReply, which returns null after
// telling the requester of a failure; otherwise the handler stores the data and sends the next
// request with the next handler as callback. The map step relies on dungeon records already built
// by loadAfterLogin. Only the last handler sets the logged-in state, sends a held push payload and
// reports success. The silent re-login stands apart: it neither starts the chain nor tells the
// requester anything.
USING_NS_CC;

namespace {

// Progress entry kinds of map/index.
constexpr int kChapterDungeon = 1;
constexpr int kWildDungeon = 2;
// A boss fight's level id is its dungeon's id plus this.
constexpr int kBossLevelOffset = 10000;
// Ranks: 0 never fought, 8 lost, anything else a win.
constexpr int kNeverFought = 0;
constexpr int kLost = 8;

CCDictionary* asReply(CCObject* object) {
    CCDictionary* reply = dynamic_cast<CCDictionary*>(object);
    return reply ? reply : CCDictionary::create();
}

using ServerReply::arrayOf;
using ServerReply::intOf;
using ServerReply::succeeded;

// Levels are appended, not matched against existing ones, so merging the same entry twice would
// list its levels twice. For dungeonId 205, an element with id 205 sets wildValue and one with id
// 10205 (205 + 10000) sets bossValue; other ids only join the list.
void mergeWildProgress(DungeonProgress& record, CCDictionary* entry) {
    CCArray* ended = arrayOf(entry, "end_list");
    CCObject* item = nullptr;
    CCARRAY_FOREACH(ended, item) {
        CCDictionary* element = dynamic_cast<CCDictionary*>(item);
        if (!element) continue;
        LevelProgress level;
        level.levelId = intOf(element, "id");
        level.rank = intOf(element, "pk_level");
        record.levels.push_back(level);
        if (level.levelId == record.dungeonId)
            record.wildValue = level.rank;
        else if (level.levelId == record.dungeonId + kBossLevelOffset)
            record.bossValue = level.rank;
    }
}

void mergeChapterProgress(DungeonProgress& record, CCDictionary* entry, CGamePlayerInfoManager* player) {
    // Levels open up to the one being played; all of them when it is none of them.
    const int playing = intOf(entry, "ing_id");
    for (LevelProgress& level : record.levels) {
        level.opened = true;
        // The break comes after the assignment, so the level being played is opened too: with
        // levels 101, 102, 103 and ing_id 102, the first two open.
        if (level.levelId == playing) break;
    }
    CCArray* ended = arrayOf(entry, "end_list");
    CCObject* item = nullptr;
    CCARRAY_FOREACH(ended, item) {
        CCDictionary* element = dynamic_cast<CCDictionary*>(item);
        if (!element) continue;
        const int id = intOf(element, "id");
        for (LevelProgress& level : record.levels) {
            // Only levels the record already holds are updated; a finished id it does not list is
            // dropped, and does not count towards the highest cleared level.
            if (level.levelId != id) continue;
            level.rank = intOf(element, "pk_level");
            level.score = intOf(element, "score");
            const bool won = level.rank != kNeverFought && level.rank != kLost;
            // The maximum only goes up, so the order of end_list does not matter. Ranks 0 and 8 do
            // not count: id 104 with rank 8 leaves a maximum of 103 as it is.
            if (won && id > player->getMaxClearedLevelId()) player->setMaxClearedLevelId(id);
            break;
        }
    }
}

}  // namespace

CCDictionary* CGameLoginLogic::chainStepReply(CCObject* object, bool lastStep) {
    CCDictionary* reply = asReply(object);
    if (succeeded(reply)) return reply;
    // A failed step ends the chain; the requester hears it, and may try again unless it was the last.
    tellRequester(reply, lastStep);
    return nullptr;
}

void CGameLoginLogic::onMapIndexResponse(CCObject* object) {
    CCDictionary* reply = chainStepReply(object, false);
    if (!reply) return;
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    // mergeChapterProgress only raises this value, so without the reset a higher one from an
    // earlier login would survive.
    player->setMaxClearedLevelId(0);
    CCArray* entries = arrayOf(reply, "data");
    CCObject* item = nullptr;
    CCARRAY_FOREACH(entries, item) {
        CCDictionary* entry = dynamic_cast<CCDictionary*>(item);
        if (!entry) continue;
        DungeonProgress* record = player->findDungeonProgress(intOf(entry, "DungeonId"));
        if (!record) continue;
        const int kind = intOf(entry, "type");
        if (kind == kWildDungeon)
            mergeWildProgress(*record, entry);
        else if (kind == kChapterDungeon)
            mergeChapterProgress(*record, entry, player);
    }
    CGameSceneHttpManager::getInstance()->requestUserCards(
        this, callfuncO_selector(CGameLoginLogic::onCardsResponse));
}

void CGameLoginLogic::onCardsResponse(CCObject* object) {
    CCDictionary* reply = chainStepReply(object, false);
    if (!reply) return;
    HomeData::getInstance()->setCards(arrayOf(reply, "cards"));
    CGameSceneHttpManager::getInstance()->requestGroupGet(
        this, callfuncO_selector(CGameLoginLogic::onGroupsResponse));
}

void CGameLoginLogic::onGroupsResponse(CCObject* object) {
    CCDictionary* reply = chainStepReply(object, false);
    if (!reply) return;
    HomeData::getInstance()->setGroups(arrayOf(reply, "groups"));
    CGameSceneHttpManager::getInstance()->requestCardGetCardComponents(
        this, callfuncO_selector(CGameLoginLogic::onCardComponentsResponse));
}

void CGameLoginLogic::onCardComponentsResponse(CCObject* object) {
    CCDictionary* reply = chainStepReply(object, true);
    if (!reply) return;
    CGameHeroJourneyManager* journey = CGameHeroJourneyManager::getInstance();
    journey->restoreCurrentHero(dynamic_cast<CCDictionary*>(reply->objectForKey("data")));
    static const struct {
        const char* name;
        SEL_CallFuncO handler;
    } kJourneyNotifications[] = {
        {"MSG_HERO_LEVEL_UP", callfuncO_selector(CGameHeroJourneyManager::onHeroLevelUp)},
        {"MSG_HERO_SKILL_UP", callfuncO_selector(CGameHeroJourneyManager::onHeroSkillUp)},
        {"MSG_HERO_ATTEND_BATTLE", callfuncO_selector(CGameHeroJourneyManager::queueBattleMessage)},
        {"MSG_HERO_BATTLE_BATCH", callfuncO_selector(CGameHeroJourneyManager::onBattleBatch)},
    };
    // cocos2d-x ignores a repeated target and name, so logging in again does not make the journey
    // manager hear a message twice.
    for (const auto& n : kJourneyNotifications)
        CCNotificationCenter::sharedNotificationCenter()->addObserver(journey, n.handler, n.name, nullptr);
    MVSDKHelper::showFloatView();
    setLoggedIn(true);
    if (m_pendingPush) {
        CCDictionary* payload = m_pendingPush;
        // The member is cleared first, so the payload cannot be sent a second time; the local
        // pointer keeps it for the call, and the release gives up the reference the member held.
        m_pendingPush = nullptr;
        sendPushAward(payload);
        payload->release();
    }
    // The requester gets a small success reply built here instead of the server's last one, with
    // each value stored as a string.
    CCDictionary* outcome = CCDictionary::create();
    outcome->setObject(CCString::create("true"), "optcode");
    outcome->setObject(CCString::create("0"), "errcode");
    outcome->setObject(CCString::createWithFormat("%d", m_newUser), "IsNewUser");
    tellRequester(outcome, true);
}

void CGameLoginLogic::onAutoLoginResponse(CCObject* object) {
    CCDictionary* reply = asReply(object);
    // A failure is dropped silently: the player's values stay as they were and no one is told.
    if (!succeeded(reply)) return;
    CCDictionary* data = dynamic_cast<CCDictionary*>(reply->objectForKey("data"));
    if (!data) data = CCDictionary::create();
    CGameTrackManager::getInstance()->trackEvent(6);
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    player->setEnergy(ServerReply::amountOf(data, "energy", -1));
    player->startEnergyTimer(intOf(data, "energyCountDown"));
    scheduleMapBadgeFrom(data);
    player->setCorpsTickets(intOf(data, "corps_times"));
    player->setVipData(vipRecordFrom(data));
}
