// The report of a battle's result to the server and the effect of its reply.
#include <string>

#include "app/CGamePlayerInfoManager.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameTrackManager.h"

USING_NS_CC;

namespace {
// The only rank treated as a loss; any other counts as won, both in the report and when energy is
// charged.
constexpr int kDefeat = 8;
constexpr int kReplay = 12;
}  // namespace

// Must be called before reportBattleResult, since the kind chooses the request. The energy is not
// taken here but only after the server has accepted a battle that was not lost.
void CGamePlayerInfoManager::setBattleKind(int kind, int energyCost) {
    m_battleKind = kind;
    m_energyCost = energyCost;
}

void CGamePlayerInfoManager::reportBattleResult(CCDictionary* result, CCObject* target,
                                                SEL_CallFuncO selector) {
    // Cleared even when nobody waits for the result. Without a target and selector nothing is
    // sent.
    m_inBattle = false;
    if (!target || !selector) return;
    // Retained before the old target is released, so reporting twice for the same screen cannot
    // free it. The reference lasts until the reply has been passed on.
    CC_SAFE_RETAIN(target);
    CC_SAFE_RELEASE(m_replyTarget);
    m_replyTarget = target;
    m_replySelector = selector;
    // A missing result or key counts as 0, since cocos2d gives an empty string for an absent key.
    int rank = result ? result->valueForKey("BattleRank")->intValue() : 0;
    int items = result ? result->valueForKey("GachaNum")->intValue() : 0;
    int score = 0;
    // Without a score the request sends 0, while m_battleScore keeps its earlier value.
    if (result && result->objectForKey("battle_score")) {
        score = result->valueForKey("battle_score")->intValue();
        m_battleScore = score;
    }
    // Kept for the reply handler, which takes the rank from here and not from the reply.
    m_battleRank = rank;
    bool won = rank != kDefeat;
    CGameSceneHttpManager* http = CGameSceneHttpManager::getInstance();
    SEL_CallFuncO reply = callfuncO_selector(CGamePlayerInfoManager::onBattleResultResponse);
    switch (m_battleKind) {
        case 1:
        case 8:
            // Tracked before the request goes out, so the event is recorded even if the server
            // then refuses the result.
            CGameTrackManager::getInstance()->trackEvent(
                10, CCString::createWithFormat("%d", m_battleLevelId),
                CCString::createWithFormat(
                    "%d", CGameTrackManager::getInstance()->getBattleResultCode(result, false)));
            http->requestDungeonPkAfter(m_battleDungeonId, m_battleLevelId, won, rank, items, 0, score, "",
                                        this, reply);
            break;
        case kReplay:
            break;  // nothing is sent and the screen is never called back
        default: {
            // A kind without a result request is answered at once, as a failed request would be.
            CCDictionary* local = CCDictionary::create();
            local->setObject(CCString::create("false"), "optcode");
            local->setObject(CCString::create("1000"), "errcode");
            local->setObject(CCString::create("unknown error"), "errormsg");
            // Goes through the normal handler, so the screen's selector runs before
            // reportBattleResult returns.
            onBattleResultResponse(local);
            break;
        }
    }
}

void CGamePlayerInfoManager::onBattleResultResponse(CCObject* replyObject) {
    // With no one waiting, the whole reply is dropped, rewards included. This also stops a
    // repeated reply from paying out twice, as the target is cleared after the first.
    if (!m_replyTarget || !m_replySelector) return;
    auto* reply = dynamic_cast<CCDictionary*>(replyObject);
    bool ok = reply && std::string(reply->valueForKey("optcode")->getCString()) == "true";
    if (ok && (m_battleKind == 1 || m_battleKind == 8)) {
        // With 30 energy and a cost of 6, a win leaves 24 and a defeat leaves 30. Level progress
        // is updated in both cases.
        if (m_battleRank != kDefeat) setEnergy(m_energy - m_energyCost);
        updateLevelProgress(m_battleRank);
    }
    if (ok) {
        if (auto* data = dynamic_cast<CCDictionary*>(reply->objectForKey("data"))) {
            // Experience arrives as a new total, while the currencies arrive as gains. With 100
            // held and a user_exp of 130, addExp receives 30; without the key it receives 0.
            int exp = data->objectForKey("user_exp") ? data->valueForKey("user_exp")->intValue() : m_exp;
            setCash(m_cash + data->valueForKey("cash")->intValue());
            setCoins(m_coins + data->valueForKey("coins")->intValue());
            setDust(m_dust + data->valueForKey("dust")->intValue());
            addExp(exp - m_exp);
            setCorpsCoins(m_corpsCoins + data->valueForKey("team_coins")->intValue());
        }
    }
    // The members are cleared before the call, so the screen may report another battle from its
    // selector. It gets the reply even after a failure, and its reference is released only once
    // the selector has returned.
    CCObject* target = m_replyTarget;
    SEL_CallFuncO selector = m_replySelector;
    m_replyTarget = nullptr;
    m_replySelector = nullptr;
    (target->*selector)(replyObject);
    target->release();
}
