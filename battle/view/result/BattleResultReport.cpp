// The result screen's report of the battle, the reply's routing and the panel it chooses.
#include <string>

#include "battle/BattleSetup.h"
#include "gamedata/ServerReply.h"
#include "session/CGameBattleFlow.h"
#include "battle/Commander.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/view/result/BattleResultLayer.h"
#include "gamedata/text/TranslationDirector.h"
#include "map/journey/CGameHeroJourneyManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "session/CGameSceneManager.h"

USING_NS_CC;

namespace {
// The server refused the result's check: the battle cannot be reported again.
constexpr int kCheckFailed = 120031;
constexpr int kMessageTextSize = 45;
// Enemy heroes carry battle object identifiers from 1000 on; a corps team has ten.
constexpr int kFirstEnemyObjectId = 1000;

// Numbers are stored as decimal strings, so a value of 250 becomes the CCString "250"; code that
// reads the report must expect strings, not integers.
void setNumber(CCDictionary* d, const char* key, int value) {
    d->setObject(CCString::createWithFormat("%d", value), key);
}

// Keeps the order of the values and turns an empty vector into an empty array, so a list key set
// from it is present even when there is nothing to list.
CCArray* numberList(const std::vector<int>& values) {
    CCArray* list = CCArray::create();
    for (int v : values) list->addObject(CCString::createWithFormat("%d", v));
    return list;
}
}  // namespace

// Fills the caller's dictionary from the layer's fields and the DataManager. Without a DataManager
// the numbers taken from it become 0 and the lists empty, so nearly every key is still sent. For
// battle kind 10 it also writes teamDamage, so calling it changes the layer as well as the report.
void BattleResultLayer::buildReport(CCDictionary* report) {
    const BattleParams& params = battleParams();
    DataManager* dm = DataManager::getInstance();
    setNumber(report, "BattleRank", battleRank);
    // A special boss reports itemDrop whatever its enemy_type. For an ordinary battle with
    // enemy_type 2, itemDrop is ignored and the outcome alone decides.
    if (params.special_boss || params.enemy_type != 2) {
        setNumber(report, "GachaNum", itemDrop);
    } else {
        // A boss battle's chests: three for a win, none otherwise.
        setNumber(report, "GachaNum", isLost() ? 0 : 3);
    }
    setNumber(report, "BossDamage", bossDamage);
    setNumber(report, "TimeUsed", timeUse);
    setNumber(report, "TimeLeft", timeLeft);
    const struct {
        int side;
        const char* damage;
        const char* left;
    } commanders[] = {{0, "LocalDamage", "LocalLeft"}, {1, "RemoteDamage", "RemoteLeft"}};
    for (const auto& c : commanders) {
        Commander* commander = dm ? dm->getCommander(c.side) : nullptr;
        // Damage is the net loss at the time of the report: a commander with 5000 maximum and 3200
        // current HP gives 1800 here and 3200 under the other key. A missing commander gives 0 for
        // both.
        setNumber(report, c.damage, commander ? commander->getMaxHp() - commander->getHp() : 0);
        setNumber(report, c.left, commander ? commander->getHp() : 0);
    }
    report->setObject(numberList(dm ? dm->getFallenHeroes(0) : std::vector<int>()), "LocalDeadList");
    report->setObject(numberList(dm ? dm->getFallenHeroes(1) : std::vector<int>()), "RemoteDeadList");
    setNumber(report, "battle_score", battleScore);
    const struct {
        const char* key;
        int rarity;
    } kills[] = {{"blue_kill", 3}, {"puple_kill", 4}, {"orange_kill", 5}};
    for (const auto& k : kills) setNumber(report, k.key, dm ? dm->countKillsOfRarity(k.rarity, 0) : 0);
    if (battleKind() == 10) {
        setNumber(report, "remoteCommanderHurt", dm ? dm->countSieges(0) : 0);
        std::vector<int> baseHps, hurts;
        // Reset before the sum because a retry builds the report again. If ten heroes took 300 in
        // all, a second pass without the reset would leave 600.
        teamDamage = 0;
        // Covers identifiers 1000 to 1009, and each pass adds one entry to both lists. Entry i
        // therefore belongs to identifier 1000 + i in both, and an absent hero must still add its
        // 0 or later entries would shift.
        for (int id = kFirstEnemyObjectId; id < kFirstEnemyObjectId + 10; ++id) {
            Hero* hero = dm ? dm->findHeroByObjectId(id) : nullptr;
            baseHps.push_back(hero ? hero->getBaseMaxHp() : 0);
            int dealt = 0, taken = 0;
            // The totals are asked for by identifier, not through the hero pointer, so damage can
            // be counted even when the hero lookup returns null. Both variables start at 0, which
            // is what remains without a DataManager; the dealt total is not used.
            if (dm) dm->getDamageTotals(id, dealt, taken);
            hurts.push_back(taken);
            teamDamage += taken;
        }
        report->setObject(numberList(baseHps), "remoteHeroBaseHPs");
        // Unlike the other commander values, this key is left out of the report when there is no
        // remote commander.
        if (Commander* remote = dm ? dm->getCommander(1) : nullptr)
            setNumber(report, "remoteCommanderBaseHP", remote->getMaxHp());
        report->setObject(numberList(hurts), "remoteHeroHurts");
    }
    report->setObject(CCString::create(""), "RawBattleData");
}

// Serves both the first attempt and every retry. A fresh dictionary is built each time from the
// current state, and the answer comes back through onResultReply.
void BattleResultLayer::sendReport() {
    CCDictionary* report = CCDictionary::create();
    buildReport(report);
    CGameBattleFlow::getInstance()->reportBattleResult(
        report, this, callfuncO_selector(BattleResultLayer::onResultReply));
}

// A reply that is not a dictionary leaves errcode at 0. It therefore cannot match kCheckFailed and
// is handled as an ordinary send failure.
void BattleResultLayer::onResultReply(CCObject* replyObject) {
    auto* reply = dynamic_cast<CCDictionary*>(replyObject);
    bool optcode = ServerReply::succeeded(reply);
    int errcode = reply ? ServerReply::errorCode(reply) : 0;
    // Both conditions must hold: a reply marked as succeeded that carries a positive error code
    // still goes to the message boxes. On success a missing "data" entry reaches showPanel as
    // null, just as a give-up does.
    if (optcode && errcode < 1) {
        CGameHeroJourneyManager::getInstance()->processPendingMessages();
        showPanel(dynamic_cast<CCDictionary*>(reply->objectForKey("data")));
        return;
    }
    CGameSceneManager* scenes = CGameSceneManager::getInstance();
    SEL_MenuHandler retry = menu_selector(BattleResultLayer::onRetry);
    SEL_MenuHandler giveUp = menu_selector(BattleResultLayer::onGiveUp);
    // The refused check gets a single button that gives up, since sending again cannot help. This
    // applies only with the exit option on; with it off, the same error code falls through to the
    // last box, which offers a retry.
    if (battleParams().enable_exit_when_send_failed && errcode == kCheckFailed) {
        scenes->showMessageBoxTwoButtons(TranslationDirector::getText("result.checkfail.msg"),
                                         TranslationDirector::getText("result.checkfail.title"),
                                         TranslationDirector::getText("result.checkfail.confirm"), giveUp,
                                         this, nullptr, nullptr, nullptr, kMessageTextSize);
    } else if (battleParams().enable_exit_when_send_failed) {
        scenes->showMessageBoxTwoButtons(TranslationDirector::getText("result.fail.msg"),
                                         TranslationDirector::getText("result.fail.title"),
                                         TranslationDirector::getText("result.fail.retry"), retry, this,
                                         TranslationDirector::getText("result.fail.giveup"), giveUp, this,
                                         kMessageTextSize);
    } else {
        // Without the exit option the result must reach the server: retrying is the only way on.
        scenes->showMessageBoxTwoButtons(TranslationDirector::getText("result.fail.msgnoretry"),
                                         TranslationDirector::getText("result.fail.title"),
                                         TranslationDirector::getText("result.fail.retry"), retry, this,
                                         nullptr, nullptr, nullptr, kMessageTextSize);
    }
}

void BattleResultLayer::onRetry(CCObject* sender) {
    (void)sender;
    sendReport();
}

// The panel is still chosen from the local outcome, so a won battle gets its reward panel with
// null data. This also sets replyDone, after which a late reply can no longer open a second panel.
void BattleResultLayer::onGiveUp(CCObject* sender) {
    (void)sender;
    showPanel(nullptr);
}

// The order of the tests matters. A replay shows nothing even for a special boss, and a special
// boss is decided before its kind: one of kind 10 that was lost gets the hint panel, not the coin
// panel. Kinds 3, 5, 7, 10 and 11 get the same panel for a win and a loss.
BattleResultLayer::PanelKind BattleResultLayer::panelKind() const {
    int kind = battleKind();
    if (kind == kReplayKind) return kNoPanel;
    if (battleParams().special_boss) return isLost() ? kHintPanel : kRewardPanel;
    switch (kind) {
        case 3:
        case 11:
            return kScorePanel;
        case 5:
        case 10:
            return kCoinPanel;
        case 7:
            return kRankPanel;
        default:
            return isLost() ? kHintPanel : kRewardPanel;
    }
}

// The data may be null, after a give-up or a reply without "data", and is passed on as it is to
// the chosen show method.
void BattleResultLayer::showPanel(CCDictionary* data) {
    if (replyDone) return;  // one panel per battle, whether it came from a reply or a give-up
    int kind = battleKind();
    switch (panelKind()) {
        case kHintPanel:
            showHints();
            break;
        case kRewardPanel:
            // special_boss is tested again because panelKind sends a won special boss here
            // whatever its kind. Without the test, one of kind 2 would get the wild rewards
            // instead of the general ones.
            if (!battleParams().special_boss && kind == 2) {
                showWildRewards(data);
            } else if (!battleParams().special_boss && kind == 9) {
                showCorpsRewards(data);
            } else {
                showRewards(data);
            }
            break;
        case kScorePanel:
            showScore(data);
            break;
        case kCoinPanel:
            // panelKind leads here for kinds 5 and 10 only, so the other branch is kind 5.
            if (kind == 10) {
                showTeamCoins(data);
            } else {
                showBossCoins(data);
            }
            break;
        case kRankPanel:
            showRankChange(data);
            break;
        case kNoPanel:
            break;
    }
    // Set for kNoPanel too, so a replay also counts as answered and later calls return at once.
    replyDone = true;
}
