// The effect of a battle result's reply: energy, progress, currencies and the free rewards.
#include <string>

#include "CGamePlayerInfoManager.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/HomeData.h"
#include "net/CGamePomeloManager.h"
#include "net/CGameTrackManager.h"

USING_NS_CC;

namespace {
constexpr int kDefeat = 8;
// Corps dungeon levels are numbered from 40000; their names from 0.
constexpr int kCorpsLevelBase = 40000;

// A best rank is kept: a new rank replaces none (0) or a worse (larger) one.
void keepBest(int& value, int rank) {
    if (value == 0 || value > rank) value = rank;
}

int intOr(CCDictionary* data, const char* key, int fallback) {
    return data->objectForKey(key) ? data->valueForKey(key)->intValue() : fallback;
}
}  // namespace

void CGamePlayerInfoManager::applyBattleProgress() {
    bool lost = m_battleRank == kDefeat;
    switch (m_battleKind) {
        case 1:
        case 8:
            if (!lost) setEnergy(m_energy - m_energyCost);
            updateLevelProgress(m_battleRank);
            break;
        case 2:
            if (!lost) {
                setEnergy(m_energy - m_energyCost);
                if (DungeonProgress* d = findDungeonProgress(m_battleDungeonId))
                    keepBest(d->wildValue, m_battleRank);
            }
            break;
        case 5:
            if (DungeonProgress* d = findDungeonProgress(m_battleDungeonId))
                keepBest(d->bossValue, m_battleRank);
            break;
        case 9:
        case 10:
            if (!lost) {
                if (m_battleKind == 9) setEnergy(m_energy - m_energyCost);
                if (m_battleLevelId == m_corpsLevelId) setCorpsLevelId(m_corpsLevelId + 1);
            }
            if (m_battleKind == 10) {
                setCorpsTickets(m_corpsTickets - 1);
                if (!lost) {
                    char nameKey[48];
                    snprintf(nameKey, sizeof nameKey, "MapScene.Levels.Name%d",
                             m_battleLevelId - kCorpsLevelBase);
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

void CGamePlayerInfoManager::applyFreeItems(CCDictionary* freeItems) {
    HomeData* home = HomeData::getInstance();
    CCObject* o = nullptr;
    CCARRAY_FOREACH(dynamic_cast<CCArray*>(freeItems->objectForKey("commander")), o) {
        auto* e = dynamic_cast<CCDictionary*>(o);
        if (!e) continue;
        auto* commander =
            new HomeCommander(e->valueForKey("id")->intValue(), e->valueForKey("commanderId")->intValue(), 0);
        commander->setNew(true);
        home->getCommanders()->addObject(commander);
        commander->release();
    }
    CCARRAY_FOREACH(dynamic_cast<CCArray*>(freeItems->objectForKey("cards")), o) {
        auto* e = dynamic_cast<CCDictionary*>(o);
        if (!e) continue;
        auto* card = new HomeCard(e->valueForKey("id")->intValue(), e->valueForKey("cardid")->intValue(),
                                  e->valueForKey("level")->intValue(), 1, 0, 0);
        card->setNew(true);
        home->addItem(card);
        card->release();
    }
    CCARRAY_FOREACH(dynamic_cast<CCArray*>(freeItems->objectForKey("items")), o) {
        auto* e = dynamic_cast<CCDictionary*>(o);
        if (!e) continue;
        home->gainItem(e->valueForKey("id")->intValue(), e->valueForKey("typeid")->intValue(),
                       e->valueForKey("itemid")->intValue(), 1, 1, 1, 0, 2);
    }
}

void CGamePlayerInfoManager::onBattleResultResponse(CCObject* replyObject) {
    if (!m_replyTarget || !m_replySelector) return;
    auto* reply = dynamic_cast<CCDictionary*>(replyObject);
    bool ok = reply && std::string(reply->valueForKey("optcode")->getCString()) == "true";
    if (ok) {
        applyBattleProgress();
        if (auto* data = dynamic_cast<CCDictionary*>(reply->objectForKey("data"))) {
            int coins = data->valueForKey("coins")->intValue();
            int cash = data->valueForKey("cash")->intValue();
            int exp = intOr(data, "user_exp", m_exp);
            int score = intOr(data, "myScore", m_rankScore);
            setCash(m_cash + cash);
            setCoins(m_coins + coins);
            setDust(m_dust + data->valueForKey("dust")->intValue());
            addExp(exp - m_exp);
            setCorpsCoins(m_corpsCoins + data->valueForKey("team_coins")->intValue());
            if (m_battleKind == 1) {
                CGameTrackManager* track = CGameTrackManager::getInstance();
                if (cash > 0) track->trackInflow(17, 3, cash);
                if (coins > 0) track->trackInflow(13, 3, coins);
            }
            if (m_battleKind == 11) setRankScore(score);
            if (auto* freeItems = dynamic_cast<CCDictionary*>(data->objectForKey("FreeItems")))
                applyFreeItems(freeItems);
        }
    }
    CCObject* target = m_replyTarget;
    SEL_CallFuncO selector = m_replySelector;
    m_replyTarget = nullptr;
    m_replySelector = nullptr;
    (target->*selector)(replyObject);
    target->release();
}
