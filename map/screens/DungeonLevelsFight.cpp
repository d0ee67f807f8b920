// The fight button and the two mop-up buttons of the dungeon levels panel.
#include "player/CGamePlayerInfoManager.h"
#include "gamedata/text/LocalizedFormat.h"
#include "player/FTUEManager.h"
#include "session/CGameBattleFlow.h"
#include "session/CGameSceneManager.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/TranslationDirector.h"
#include "economy/VIPNavigate.h"
#include "CGameMopUpLayer.h"
#include "map/model/DungeonLevelInfo.h"
#include "DungeonLevelsLayer.h"
#include "DungeonPanelChecks.h"
#include "MapScene.h"
#include "net/CGamePomeloManager.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameTrackManager.h"
#include "session/statusbar/CGamePlayerInfoLayer.h"

using namespace cocos2d;

namespace {
constexpr int kErrLevelPassed = 160218;

CGamePlayerInfoManager* player() { return CGamePlayerInfoManager::getInstance(); }
CGameSceneManager* scenes() {
    return CGameSceneManager::getInstance();
}
// Returns void so that a handler can show the tip and leave in one statement, as in return
// tip(...).
void tip(VipTip kind) {
    VIPNavigate::getInstance()->showTip(kind, 0);
}

CCDictionary* succeeded(CCObject* reply) { return dungeonReplySucceeded(reply); }

using ServerReply::floatOf;

// The energy cost and commander of a level; zeros without a row.
struct LevelCost {
    int energy = 0;
    int commanderId = 0;
};
// A level without a row costs 0 energy, so the energy comparison does not stop it, and its
// commander 0 fails the > 1000 tests further down.
LevelCost costOf(int levelId) {
    LevelCost cost;
    if (DungeonLevelInfo* info = loadLevelInfo(levelId)) {
        cost.energy = info->energy;
        cost.commanderId = info->commanderId;
    }
    return cost;
}

}  // namespace

// True means the fight must not go on. The two handlers below are passed along as the choices
// offered to a player with full bags.
bool DungeonLevelsLayer::bagsRefuse() {
    return refuseFullBags(false, this, menu_selector(DungeonLevelsLayer::onBagExtend),
                          menu_selector(DungeonLevelsLayer::onBagSell));
}

void DungeonLevelsLayer::onBagExtend(CCObject*) { openBagExtendPage(); }
void DungeonLevelsLayer::onBagSell(CCObject*) { openBagSellPage(); }

// A level without a progress record counts as not won. Both mop-up buttons depend on this check.
bool DungeonLevelsLayer::isOpenLevelWon() {
    LevelProgress* progress = player()->findLevelProgress(getDungeon()->dungeonId, getOpenLevelId());
    return progress && isLevelWon(progress->rank);
}

// Checks the selection, the bags and then the cost, and sends one request. Nothing is deducted
// here; a supply ticket, for instance, comes off only when onFightResponse sees a success.
void DungeonLevelsLayer::onFight(CCObject*) {
    if (getOpenLevelId() <= 0 || !isFightEnabled()) return;
    if (bagsRefuse()) return;
    const int levelId = getOpenLevelId();
    // Tab 1 means a corps fight only outside supply dungeons, so supply is tested first
    // throughout.
    const bool corps = !isSupply() && m_currentTab == 1;
    const int energy = player()->getEnergy();
    if (isSupply()) {
        if (player()->getVipData().getSupplyTickets() < 1) return tip(VipTip::SupplyLimit);
        if (energy < costOf(levelId).energy) return tip(VipTip::BuyEnergy);
    } else if (!corps) {
        if (energy < costOf(levelId).energy) return tip(VipTip::BuyEnergy);
    } else {
        // Corps levels take their cost from the dungeon's team record, not from the level row.
        // Only type 2 is checked for energy; other types go straight to the request.
        TeamLevelRecord record = getDungeon()->findTeamLevel(levelId);
        if (record.levelType == 2 && energy < record.energy) return tip(VipTip::BuyEnergy);
    }
    scenes()->showLoading();
    auto* http = CGameSceneHttpManager::getInstance();
    if (corps)
        http->requestCorpsDungeonPk(getDungeon()->dungeonId, levelId, this,
                                    callfuncO_selector(DungeonLevelsLayer::onFightResponse));
    else
        http->requestDungeonPk(getDungeon()->dungeonId, levelId, this,
                               callfuncO_selector(DungeonLevelsLayer::onFightResponse));
    // The reply handler takes the level from here rather than from the selection, so the battle
    // started is the one that was asked for.
    m_pendingFightLevel = levelId;
}

// Picks the battle to start from the dungeon kind and the tab. A failed reply starts none and
// leaves the tickets alone. Corps battles take the drop rate from the team record, supply and
// ordinary ones from the reply's data.
void DungeonLevelsLayer::onFightResponse(CCObject* reply) {
    const int levelId = m_pendingFightLevel;
    CCDictionary* dict = succeeded(reply);
    if (!dict) {
        if (ServerReply::errorCode(reply) == kErrLevelPassed) {
            // The server counts the level as passed already.
            if (levelId >= player()->getMaxClearedLevelId()) player()->setMaxClearedLevelId(levelId + 1);
            setFightButton(false, nullptr);
        }
        return;
    }
    auto* data = dynamic_cast<CCDictionary*>(dict->objectForKey("data"));
    if (CGamePlayerInfoLayer* bar = scenes()->getPlayerInfoLayer()) bar->slideItemsOut();
    const int dungeonId = getDungeon()->dungeonId;
    if (!isSupply() && m_currentTab == 1) {
        TeamLevelRecord record = getDungeon()->findTeamLevel(levelId);
        if (record.levelType != 2) {
            CGameBattleFlow::getInstance()->startCorpsSingleBattle(dungeonId, levelId, record.dropRate);
            return;
        }
        // Only a fresh corps is announced to the team. Name keys count from 40000, so level 40003
        // uses MapScene.Levels.Name3.
        if (m_corps.fresh) {
            CCString* name = CCString::createWithFormat("MapScene.Levels.Name%d", levelId - 40000);
            const std::string message =
                formatLocalized("Corps.levle.begin", TranslationDirector::getText(name->getCString()));
            CGamePomeloManager::getInstance()->sendTeamMessage(message.c_str());
        }
        CGameBattleFlow::getInstance()->startCorpsTeamBattle(dungeonId, levelId, corpsBattleDictionary(m_corps, record.commanderId),
                                       record.dropRate);
        return;
    }
    if (isSupply()) {
        // onFight made sure of at least one ticket, and the local count drops only now that the
        // server has accepted the fight.
        PlayerVIPData& vip = player()->getVipData();
        vip.setSupplyTickets(vip.getSupplyTickets() - 1);
        CGameBattleFlow::getInstance()->startSupplyBattle(dungeonId, levelId, floatOf(data, "drop_rate"));
        return;
    }
    // The guided fight a tutorial step led to ends that step here, so that it does not run on
    // across the battle.
    FTUEManager* ftue = FTUEManager::getInstance();
    for (const char* step :
         {"kFTUE_Chapter_1_Battle_3_Enter_Click", "kFTUE_Chapter_1_Battle_2_Enter_Click", "kFTUE_FTUE_2_1_3"}) {
        if (!ftue->isCurrentStep(step)) continue;
        ftue->finishStep(step, false);
        // Stops at the first match, so one fight ends at most one step, even if finishing it makes
        // another step of this list current.
        break;
    }
    CGameBattleFlow::getInstance()->startDungeonBattle(dungeonId, levelId, floatOf(data, "drop_rate"));
}

// With a free mop-up left the request goes out through requestMopUp; otherwise the gem prompt
// comes first, and energy is checked only after the player confirms.
void DungeonLevelsLayer::onMopUpOnce(CCObject*) {
    if (getOpenLevelId() <= 0) return;
    if (!isOpenLevelWon())
        return scenes()->showFloatNotice(TranslationDirector::getText("MapScene.MopUp.error"),
                                         FloatNotice::MopUpNotWon);
    // Set before any prompt, because onMopUpGemsConfirmed and onMopUpClosed both read it to know
    // which button to repeat.
    m_tenTimes = false;
    PlayerVIPData& vip = player()->getVipData();
    if (!vip.isMopUpEnabled()) return tip(VipTip::MopUp);
    if (vip.getFreeMopUpsLeft() > 0) return requestMopUp(1, 1);
    // Free mop-ups are used up at this point, so a count of 0 gives a price of 1 gem.
    m_gemsToPay = 1 - vip.getFreeMopUpsLeft();
    showGemPrompt();
}

// Unlike the single mop-up, this leaves the comparison with the free count to requestMopUp, which
// shows the gem prompt if askMopUp finds gems to pay.
void DungeonLevelsLayer::onMopUpTen(CCObject*) {
    if (getOpenLevelId() <= 0) return;
    if (!isOpenLevelWon())
        return scenes()->showFloatNotice(TranslationDirector::getText("MapScene.MopUp.error"),
                                         FloatNotice::MopUpNotWon);
    if (!player()->getVipData().isMopUpTenEnabled()) return tip(VipTip::MopUpTen);
    m_tenTimes = true;
    requestMopUp(10, 1);
}

// Shows the price held in m_gemsToPay, so that must be set first. Cancel has no handler and sends
// nothing.
void DungeonLevelsLayer::showGemPrompt() {
    const std::string message = formatLocalized("dungeon.levels.mopup.diamond", m_gemsToPay);
    scenes()->showMessageBoxTwoButtons(message.c_str(), TranslationDirector::getText("home.msg.cue"),
                                       TranslationDirector::getText("home.msg.ok"),
                                       menu_selector(DungeonLevelsLayer::onMopUpGemsConfirmed), this,
                                       TranslationDirector::getText("home.msg.cancel"), nullptr, nullptr, 35);
}

// askForGems is 1 when a button starts the mop-up and 0 once the player has agreed to pay. Energy
// is tested before gems, so a player short of both is told about energy first.
void DungeonLevelsLayer::requestMopUp(int times, int askForGems) {
    const int levelId = getOpenLevelId();
    LevelCost cost = costOf(levelId);
    MopUpAsk ask = askMopUp(times, player()->getVipData().getFreeMopUpsLeft(), player()->getEnergy(),
                            cost.energy, askForGems == 1);
    if (ask.needsEnergy) return tip(VipTip::BuyEnergy);
    if (ask.gemsToPay > 0) {
        m_gemsToPay = ask.gemsToPay;
        return showGemPrompt();
    }
    scenes()->showLoading();
    // The flag after the count tells whether the level's commander id is above 1000; 1000 itself
    // and the 0 of a missing row give false.
    CGameSceneHttpManager::getInstance()->requestDungeonPkRush(
        getDungeon()->dungeonId, levelId, times, cost.commanderId > 1000, this,
        callfuncO_selector(DungeonLevelsLayer::onMopUpResponse));
}

// The second half of the gem prompt. It only checks that the cash covers the price; the cash is
// deducted in onMopUpResponse, after the server has answered.
void DungeonLevelsLayer::onMopUpGemsConfirmed(CCObject*) {
    if (m_gemsToPay <= 0) return;
    if (player()->getCash() < m_gemsToPay) return tip(VipTip::Gems);
    requestMopUp(m_tenTimes ? 10 : 1, 0);
}

// Charges by the number of sweeps in the reply, not by the number requested, so a ten-times
// request answered with 4 sweeps is charged for 4. A failed reply changes nothing.
void DungeonLevelsLayer::onMopUpResponse(CCObject* reply) {
    CCDictionary* dict = succeeded(reply);
    if (!dict) return;
    auto* sweepList = dynamic_cast<CCArray*>(dict->objectForKey("data"));
    if (!sweepList) sweepList = CCArray::create();  // a reply without sweeps charges nothing
    const int sweeps = static_cast<int>(sweepList->count());
    const int levelId = getOpenLevelId();
    LevelCost cost = costOf(levelId);
    PlayerVIPData& vip = player()->getVipData();
    MopUpCharge charge = chargeMopUp(sweeps, vip.getFreeMopUpsLeft(), player()->getEnergy(), cost.energy,
                                     player()->getCash());
    player()->setEnergy(charge.energy);

    // Creating the box is what credits the rewards, so this call matters even when there is no
    // MapScene to show it in. The charge below is booked whether or not a box came back.
    if (CGameMopUpLayer* box = CGameMopUpLayer::createWithResult(sweepList, 1, true, -140)) {
        box->setCloseCallback(this, callfuncO_selector(DungeonLevelsLayer::onMopUpClosed));
        if (MapScene* hub = MapScene::getInstance()) hub->addChild(box, 1);
    }
    vip.setFreeMopUpsLeft(charge.freeLeft);
    // Cash is written and the outflow tracked only if some sweeps were paid; a mop-up covered by
    // free ones leaves the cash alone.
    if (charge.paidSweeps > 0) {
        player()->setCash(charge.cash);
        CGameTrackManager::getInstance()->trackOutflow(18, 21, charge.paidSweeps);
    }
    showMopUpTimes();

    // A commander id is passed on only above 1000: 1203 goes through as it is, while 1000 or 0
    // becomes -1.
    postBattleBatches(cost.commanderId > 1000 ? cost.commanderId : -1, getDungeon()->dungeonId, levelId, sweeps);
}

// Refreshes the free count in place. It does nothing without an info panel or without a text label
// under tag 11, so it may be called at any time.
void DungeonLevelsLayer::showMopUpTimes() {
    if (!m_infoPanel) return;
    auto* label = dynamic_cast<CCLabelTTF*>(m_infoPanel->getChildByTag(11));
    if (!label) return;
    PlayerVIPData& vip = player()->getVipData();
    label->setString(formatLocalized("dungeon.levels.mopuptimes", vip.getFreeMopUpsLeft(),
                                     vip.getLevelRow().getFreeMopUpTimes())
                         .c_str());
}

// Continue repeats the last mop-up through its button handler, so the won level, VIP, free count
// and energy are all checked afresh against the balances the previous run left.
void DungeonLevelsLayer::onMopUpClosed(CCObject*) {
    if (m_tenTimes) onMopUpTen();
    else onMopUpOnce();
}
