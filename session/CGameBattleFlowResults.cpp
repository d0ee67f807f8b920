// The report of a battle's result to the server: the request of each battle kind.
#include <json/json.h>

#include <algorithm>
#include <string>

#include "battle/BattleSetup.h"
#include "gamedata/ServerReply.h"
#include "home/Group.h"
#include "home/HomeData.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameTrackManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "pvp/BattleRecord.h"
#include "pvp/PVPManager.h"
#include "session/CGameBattleFlow.h"
#include "social/CGameFriendDataManger.h"

// A report runs in two steps: reportBattleResult stores the receiver and works out rank, score and
// outcome, then sendBattleResult picks the request by battle kind.
USING_NS_CC;

namespace {
// The only BattleRank read as a loss: a rank of 3, say, goes out as a win, unless a lost
// connection overrules it in reportBattleResult.
constexpr int kDefeat = 8;
constexpr int kReplay = 12;
// From this boss on a corps-team battle is fought against a boss, not a commander's team.
constexpr int kFirstCorpsBoss = 1201;

int intOf(CCObject* o) {
    return ServerReply::toInt(o);
}

// A null list or an index past its end gives 0, so callers may ask for more entries than the
// battle produced.
int intAt(CCArray* list, unsigned i) {
    return list && i < list->count() ? intOf(list->objectAtIndex(i)) : 0;
}

// {"CommanderHP": commander, "Monster": [ten {"MHP": n}]} written compactly, keys ascending.
std::string corpsJson(int commander, CCArray* perHero) {
    // A Json object keeps its keys sorted, so CommanderHP comes before Monster whatever the order
    // of assignment. With commander 50 and the list [3, 4], Monster starts with MHP 3 and MHP 4,
    // followed by eight entries of MHP 0.
    Json::Value root(Json::objectValue);
    root["CommanderHP"] = commander;
    Json::Value monsters(Json::arrayValue);
    // The count is fixed at ten: a shorter list is filled up with zeros by intAt, and entries
    // after the tenth are left out.
    for (unsigned i = 0; i < 10; ++i) {
        Json::Value m(Json::objectValue);
        m["MHP"] = intAt(perHero, i);
        monsters.append(m);
    }
    root["Monster"] = monsters;
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    std::string text = Json::writeString(writer, root);
    // The text holds only numbers and keys without blanks, so removing whitespace cannot change a
    // value.
    text.erase(
        std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n' || c == '\r'; }),
        text.end());
    return text;
}

// Average level and skill level of the first group's cards: over 5 while the second group's
// first slot is still locked, else over 10.
void teamAverages(int maxClearedLevelId, int& level, int& skill) {
    // Both outputs first serve as running sums, and they stay 0 when there is no first group.
    level = skill = 0;
    CCArray* groups = HomeData::getInstance()->getGroups();
    auto* group = groups && groups->count() ? dynamic_cast<Group*>(groups->objectAtIndex(0)) : nullptr;
    if (group) {
        CCObject* o = nullptr;
        CCARRAY_FOREACH(group->getCards(), o) {
            auto* card = dynamic_cast<HomeCard*>(o);
            // An empty slot adds nothing to the sums, yet it still counts in the fixed divisor
            // below.
            if (!card || card->getCardId() < 1) continue;
            level += card->getLevel();
            skill += card->getSkillLevel();
        }
    }
    // The divisor depends on map progress, not on how many cards were found. Three cards of level
    // 20 give 60 / 5 = 12 before the second group's slot opens and 60 / 10 = 6 after; integer
    // division drops the remainder.
    int divisor = maxClearedLevelId < getSecondGroupIndex(1) ? 5 : 10;
    level /= divisor;
    skill /= divisor;
}

// Tests battle_type from the battle parameters, which is a separate value from m_battleKind. For
// types such as 0, 2 or 8 no record is encoded and the request carries an empty one.
bool recordsBattleType(int type) {
    return type == 1 || (type >= 3 && type <= 7);
}
}  // namespace



void CGameBattleFlow::reportBattleResult(CCDictionary* result, CCObject* target,
                                                SEL_CallFuncO selector) {
    // Cleared ahead of the check below, so the battle counts as over even when there is nobody to
    // answer and nothing is sent.
    p().m_inBattle = false;
    if (!target || !selector) return;
    // The new target is retained before the old one is released, because both may be the same
    // object and releasing first could destroy it.
    CC_SAFE_RETAIN(target);
    CC_SAFE_RELEASE(p().m_replyTarget);
    p().m_replyTarget = target;
    p().m_replySelector = selector;
    int rank = result ? ServerReply::intOf(result, "BattleRank") : 0;
    int items = result ? ServerReply::intOf(result, "GachaNum") : 0;
    int score = 0;
    // The stored score changes only when the result carries one. Otherwise m_battleScore keeps its
    // earlier value while the request sends 0.
    if (result && result->objectForKey("battle_score")) {
        score = ServerReply::intOf(result, "battle_score");
        p().m_battleScore = score;
    }
    p().m_battleRank = rank;
    bool won = rank != kDefeat;
    // In kind 3 a lost connection overrules the rank: a rank of 1 is then sent with won false, and
    // the rank itself stays 1.
    if (p().m_battleKind == 3) {
        PVPManager* match = PVPManager::getInstance();
        if (match && match->lostConnection) won = false;
    }
    std::string record;
    if (recordsBattleType(battleParams().battle_type)) encodeBattleRecord(record);
    CCLog("battle record: %s", record.c_str());
    sendBattleResult(result, rank, items, score, won, record.c_str());
}

void CGameBattleFlow::sendBattleResult(CCDictionary* result, int rank, int items, int score, bool won,
                                              const char* record) {
    CGameSceneHttpManager* http = CGameSceneHttpManager::getInstance();
    CGameTrackManager* track = CGameTrackManager::getInstance();
    SEL_CallFuncO reply = callfuncO_selector(CGameBattleFlow::onBattleResultResponse);
    // Lets the cases below read counters without testing for a missing result, which gives 0.
    auto resultInt = [result](const char* key) { return result ? ServerReply::intOf(result, key) : 0; };
    switch (p().m_battleKind) {
        case 1:
        case 8:
            track->trackEvent(10, CCString::createWithFormat("%d", p().m_battleLevelId),
                              CCString::createWithFormat("%d", track->getBattleResultCode(result, false)));
            http->requestDungeonPkAfter(p().m_battleDungeonId, p().m_battleLevelId, won, rank, items, 0, score,
                                        record, this, reply);
            break;
        // This kind also reports the team's average strength and its kill counts. A RemoteDeadList
        // that is absent or not an array counts as 0 dead.
        case 2: {
            int level = 0, skill = 0;
            teamAverages(p().m_maxClearedLevelId, level, skill);
            auto* dead = result ? dynamic_cast<CCArray*>(result->objectForKey("RemoteDeadList")) : nullptr;
            http->requestMonsterPkAfter(p().m_battleDungeonId, p().m_battleLevelId, won, rank, items, level, skill,
                                        dead ? static_cast<int>(dead->count()) : 0, resultInt("blue_kill"),
                                        resultInt("puple_kill"), resultInt("orange_kill"), record, this,
                                        reply);
            break;
        }
        // One request is sent, followed by one tracking event for each hero of both teams: five
        // heroes a side make ten events. The opponent flag travels with the team, so the result
        // code is asked for from that side's view.
        case 3:
        case 11: {
            http->requestPvpOrRankPkAfter(p().m_battleDungeonId, won, rank, record, this, reply);
            const struct {
                const std::vector<int>& ids;
                bool opponent;
            } teams[] = {{p().m_ownHeroIds, false}, {p().m_opponentHeroIds, true}};
            for (const auto& team : teams) {
                for (int id : team.ids) {
                    track->trackEvent(
                        24, CCString::createWithFormat("%d", id),
                        CCString::createWithFormat("%d", track->getBattleResultCode(result, team.opponent)));
                }
            }
            break;
        }
        case 5:
            http->requestBossHitBossAfter(p().m_battleDungeonId, p().m_battleBossId, resultInt("BossDamage"), won,
                                          record, this, reply);
            break;
        case 6: {
            CCDictionary* info = CGameFriendDataManger::getInstance()->getFriendInfo();
            CCString* roleId =
                info ? CCString::create(info->valueForKey("role_id")->getCString()) : CCString::create("");
            http->requestFriendPvpAfter(this, reply, roleId, won, items, record);
            break;
        }
        case 9:
            http->requestCorpsDungeonSinglePkAfter(p().m_battleDungeonId, p().m_battleLevelId, won, rank, items,
                                                   score, record, this, reply);
            break;
        // The two JSON texts have the same shape and the same hero order: the first holds the
        // damage taken, the second the base HP it is measured against. Against a boss, the
        // CommanderHP entry carries the boss's figures instead of the commander's.
        case 10: {
            bool boss = p().m_battleBossId >= kFirstCorpsBoss;
            auto* hurts = result ? dynamic_cast<CCArray*>(result->objectForKey("remoteHeroHurts")) : nullptr;
            auto* baseHps =
                result ? dynamic_cast<CCArray*>(result->objectForKey("remoteHeroBaseHPs")) : nullptr;
            // The total starts from the boss damage and adds every hero's hurt. BossDamage 500
            // with hurts [30, 20] gives 550; against a commander's team the same hurts give 50, as
            // the commander's own hurt is not added.
            int hitTotal = boss ? resultInt("BossDamage") : 0;
            for (unsigned i = 0; hurts && i < hurts->count(); ++i) hitTotal += intAt(hurts, i);
            std::string battle =
                corpsJson(boss ? resultInt("BossDamage") : resultInt("remoteCommanderHurt"), hurts);
            std::string total = corpsJson(
                boss ? battleParams().reset_boss_max_hp : resultInt("remoteCommanderBaseHP"), baseHps);
            http->requestCorpsDungeonCorpsPkAfter(p().m_battleDungeonId, p().m_battleLevelId, won, hitTotal,
                                                  battle.c_str(), total.c_str(), this, reply);
            break;
        }
        case kReplay:
            break;  // nothing is sent and the screen is never called back
        // The handler runs before reportBattleResult returns, so the reply target and selector
        // must already be stored by then.
        default: {
            // A kind without a result request is answered at once, as a failed request would be.
            CCDictionary* local = CCDictionary::create();
            local->setObject(CCString::create("false"), "optcode");
            local->setObject(CCString::create("1000"), "errcode");
            local->setObject(CCString::create("unknown error"), "errormsg");
            onBattleResultResponse(local);
            break;
        }
    }
}
