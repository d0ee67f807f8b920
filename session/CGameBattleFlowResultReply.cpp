// The effect of a battle result's reply: energy, progress, currencies and the free rewards.
#include <string>

#include "gamedata/ServerReply.h"
#include "session/CGameBattleFlow.h"
#include "player/CGamePlayerInfoManager.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/HomeData.h"
#include "net/CGamePomeloManager.h"
#include "net/CGameTrackManager.h"

// Applies the server's answer to a finished battle to the local player. onBattleResultResponse is
// the entry: on success it first settles costs and progress through applyBattleProgress, then adds
// the currencies and hands free rewards to applyFreeItems. What was fought is read from the player
// state recorded at the battle's start, so no new battle may overwrite that state before the reply
// is handled. The waiting target is called last, after success and failure alike, and finds the
// player already updated.
USING_NS_CC;

namespace {
// The rank that stands for a lost battle; a smaller rank is a better result.
constexpr int kDefeat = 8;
// Corps dungeon levels are numbered from 40000; their names from 0.
constexpr int kCorpsLevelBase = 40000;

// A best rank is kept: a new rank replaces none (0) or a worse (larger) one.
void keepBest(int& value, int rank) {
    // With 3 stored, a rank of 2 replaces it and a rank of 5 doesn't.
    if (value == 0 || value > rank) value = rank;
}

int intOr(CCDictionary* data, const char* key, int fallback) {
    return ServerReply::intOf(data, key, fallback);
}
}  // namespace

// Kinds without a case, such as the player-versus-player ones, change nothing here.
void CGameBattleFlow::applyBattleProgress() {
    bool lost = p().m_battleRank == kDefeat;
    switch (p().m_battleKind) {
        case 1:
        case 8:
            // A defeat costs no energy, yet it is still passed to updateLevelProgress.
            if (!lost) p().setEnergy(p().m_energy - p().m_energyCost);
            p().updateLevelProgress(p().m_battleRank);
            break;
        case 2:
            if (!lost) {
                p().setEnergy(p().m_energy - p().m_energyCost);
                if (DungeonProgress* d = p().findDungeonProgress(p().m_battleDungeonId))
                    keepBest(d->wildValue, p().m_battleRank);
            }
            break;
        case 5:
            // Defeats count here, unlike for wild battles: a first loss stores 8, and any better
            // rank replaces it later.
            if (DungeonProgress* d = p().findDungeonProgress(p().m_battleDungeonId))
                keepBest(d->bossValue, p().m_battleRank);
            break;
        case 9:
        case 10:
            if (!lost) {
                if (p().m_battleKind == 9) p().setEnergy(p().m_energy - p().m_energyCost);
                // Only a win on the current corps level opens the next one; winning an earlier
                // level again moves nothing.
                if (p().m_battleLevelId == p().m_corpsLevelId) p().setCorpsLevelId(p().m_corpsLevelId + 1);
            }
            // A team battle costs a ticket whether won or lost, and no energy; the team message
            // goes out only after a win.
            if (p().m_battleKind == 10) {
                p().setCorpsTickets(p().m_corpsTickets - 1);
                if (!lost) {
                    char nameKey[48];
                    // Level 40003 gives the key "MapScene.Levels.Name3". The longest possible
                    // number still fits the buffer.
                    snprintf(nameKey, sizeof nameKey, "MapScene.Levels.Name%d",
                             p().m_battleLevelId - kCorpsLevelBase);
                    std::string text =
                        formatLocalized("Corps.levle.finish", TranslationDirector::getText(nameKey));
                    CGamePomeloManager::getInstance()->sendTeamMessage(text.c_str());
                }
            }
            break;
        default:
            break;
    }
}

// A missing list casts to null and its loop is skipped, so the reply may carry any mix of the
// three. The key spellings differ between the lists (commanderId, cardid, typeid) and must match
// the reply.
void CGameBattleFlow::applyFreeItems(CCDictionary* freeItems) {
    HomeData* home = HomeData::getInstance();
    CCObject* o = nullptr;
    CCARRAY_FOREACH(dynamic_cast<CCArray*>(freeItems->objectForKey("commander")), o) {
        auto* e = dynamic_cast<CCDictionary*>(o);
        if (!e) continue;
        auto* commander =
            new HomeCommander(ServerReply::intOf(e, "id"), ServerReply::intOf(e, "commanderId"), 0);
        commander->setNew(true);
        home->getCommanders()->addObject(commander);
        // Drops the reference from new; the array's own reference keeps the commander alive.
        commander->release();
    }
    CCARRAY_FOREACH(dynamic_cast<CCArray*>(freeItems->objectForKey("cards")), o) {
        auto* e = dynamic_cast<CCDictionary*>(o);
        if (!e) continue;
        auto* card = new HomeCard(ServerReply::intOf(e, "id"), ServerReply::intOf(e, "cardid"),
                                  ServerReply::intOf(e, "level"), 1, 0, 0);
        card->setNew(true);
        home->addItem(card);
        card->release();
    }
    CCARRAY_FOREACH(dynamic_cast<CCArray*>(freeItems->objectForKey("items")), o) {
        auto* e = dynamic_cast<CCDictionary*>(o);
        if (!e) continue;
        home->gainItem(ServerReply::intOf(e, "id"), ServerReply::intOf(e, "typeid"),
                       ServerReply::intOf(e, "itemid"), 1, 1, 1, 0, 2);
    }
}

void CGameBattleFlow::onBattleResultResponse(CCObject* replyObject) {
    // Without a waiting target the whole reply is ignored, costs and rewards included.
    if (!p().m_replyTarget || !p().m_replySelector) return;
    auto* reply = dynamic_cast<CCDictionary*>(replyObject);
    bool ok = ServerReply::succeeded(reply);
    if (ok) {
        applyBattleProgress();
        if (auto* data = dynamic_cast<CCDictionary*>(reply->objectForKey("data"))) {
            int coins = ServerReply::intOf(data, "coins");
            int cash = ServerReply::intOf(data, "cash");
            // Experience and score arrive as new totals, whereas the currencies are gains. With
            // 1200 held and 1250 sent, 50 is added; a missing key falls back to the current value
            // and adds 0.
            int exp = intOr(data, "user_exp", p().m_exp);
            int score = intOr(data, "myScore", p().m_rankScore);
            p().setCash(ServerReply::clampedSum(p().m_cash, cash));
            p().setCoins(ServerReply::clampedSum(p().m_coins, coins));
            p().setDust(ServerReply::clampedSum(p().m_dust, ServerReply::intOf(data, "dust")));
            p().addExp(exp - p().m_exp);
            p().setCorpsCoins(
                ServerReply::clampedSum(p().m_corpsCoins, ServerReply::intOf(data, "team_coins")));
            if (p().m_battleKind == 1) {
                CGameTrackManager* track = CGameTrackManager::getInstance();
                if (cash > 0) track->trackInflow(17, 3, cash);
                if (coins > 0) track->trackInflow(13, 3, coins);
            }
            if (p().m_battleKind == 11) p().setRankScore(score);
            if (auto* freeItems = dynamic_cast<CCDictionary*>(data->objectForKey("FreeItems")))
                applyFreeItems(freeItems);
        }
    }
    // The fields are cleared before the call, so the target may report another battle from its
    // callback without having its registration wiped. The release comes afterwards to keep the
    // target alive during the call.
    CCObject* target = p().m_replyTarget;
    SEL_CallFuncO selector = p().m_replySelector;
    p().m_replyTarget = nullptr;
    p().m_replySelector = nullptr;
    (target->*selector)(replyObject);
    target->release();
}
