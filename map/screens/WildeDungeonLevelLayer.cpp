/*
 * Runs the panel of a wild dungeon: tab 0 holds a roulette knob that draws an opponent and leads
 * to a battle, tab 1 the boss with its tasks. A spin first passes the bag and energy checks, then
 * asks the server for monsters; the reply stops the knob, and the end of the spin starts the
 * battle after a short delay. A dungeon already won also offers sweeps, paid with energy and with
 * a free try or a gem. Touches stay blocked from the accepted spin until the battle starts or the
 * request fails, and m_remote links the reply to the battle.
 */
#include "WildeDungeonLevelLayer.h"
#include "gamedata/ServerReply.h"
#include "gamedata/StaticConstants.h"
#include "gamedata/text/LocalizedFormat.h"
#include "session/CGameBattleFlow.h"

#include <algorithm>

#include "BossDungeonUI.h"
#include "CGameMopUpLayer.h"
#include "DungeonPanelChecks.h"
#include "MapScene.h"
#include "economy/VIPNavigate.h"
#include "economy/tasks/TaskDataManager.h"
#include "gamedata/text/TranslationDirector.h"
#include "map/model/MapDungeonArea.h"
#include "map/WildExploreRules.h"
#include "net/CGameSceneHttpManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "session/CGameSceneManager.h"
#include "player/FTUEManager.h"
#include "session/statusbar/CGamePlayerInfoLayer.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameSwitchTab.h"
#include "ui/ChooseItemKnob.h"

USING_NS_CC;

namespace {
constexpr int kErrCardBagFull = 140006, kErrItemBagFull = 140007;
constexpr int kInfoFrameWild = 7;
constexpr float kBattleDelaySeconds = 2;
constexpr float kMopUpRowHeight = 360;
// Added to or taken from y to park the knob and the boss card out of sight while the other tab is
// up.
constexpr float kOffScreen = 1000;
constexpr float kKnobSlideIn = 400;

CGamePlayerInfoManager* player() { return CGamePlayerInfoManager::getInstance(); }
CGameSceneManager* scenes() {
    return CGameSceneManager::getInstance();
}
void tip(VipTip kind) {
    VIPNavigate::getInstance()->showTip(kind, 0);
}

int energyCostOf(BossTaskPanel* panel) {
    MapWildDungeon* wild = panel->getWildDungeon();
    // A panel without a wild dungeon costs 0, so the energy checks let it through.
    return wild ? wild->getEnergyCost() : 0;
}

// The monster draw of slot's second-group threshold ("second_group_index_%d" of slot + 1).
MonsterAsk askFor(int slot, bool onlyPlaced, bool atLeastOne) {
    // groupSums fills both totals from the first-group cards. Slots count from 0 and the constants
    // from 1: exploration's slot 2 reads second_group_index_3, the sweep's slot 0 reads
    // second_group_index_1.
    int levels = 0, skills = 0;
    groupSums(firstGroupCards(), onlyPlaced, levels, skills);
    const std::string key = "second_group_index_" + std::to_string(slot + 1);
    return wildMonsterAsk(levels, skills, player()->getMaxClearedLevelId(), StaticConstants::intOf(key),
                          atLeastOne);
}
}  // namespace

// Gives null for any map object that is not a wild dungeon and when either init step fails. The
// panel joins the autorelease pool only after both have succeeded, so a failed one is deleted
// directly.
WildeDungeonLevelLayer* WildeDungeonLevelLayer::create(MapObject* dungeon, int tab) {
    auto* wild = dynamic_cast<MapWildDungeon*>(dungeon);
    if (!wild) return nullptr;
    auto* panel = new WildeDungeonLevelLayer();
    if (!panel->initWithDungeon(wild, tab) || !panel->initWild(wild, tab)) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

WildeDungeonLevelLayer::~WildeDungeonLevelLayer() { CC_SAFE_RELEASE(m_remote); }

bool WildeDungeonLevelLayer::initWild(MapWildDungeon* dungeon, int tab) {
    // Comes first because the knob is later hung on the tab switch, which getTabSwitch must be
    // able to return.
    if (!initPanel(2, tab)) return false;
    m_knob = ChooseItemKnob::create(nullptr);
    if (!m_knob) return false;
    m_knob->setEnabled(true);
    m_knob->setCost(dungeon->getEnergyCost());
    m_knob->setCallbacks(this, knobstart_selector(WildeDungeonLevelLayer::onExploreStart),
                         callfunc_selector(WildeDungeonLevelLayer::onExploreFinished));
    for (int i = 1; i <= kExploreItems; ++i) {
        CCString* key = CCString::createWithFormat("MapScene.WildDungeon.Explore.tip%d", i);
        CCLabelTTF* item = CCLabelTTF::create(TranslationDirector::getText(key->getCString()),
                                              TranslationDirector::getText("text.font"), 30);
        // Kept because the knob is stopped at index 0, this same item, and onExploreResponse
        // writes the opponent's name on it.
        if (i == 1) m_firstItem = item;
        m_knob->setItems(item);
    }
    // Under the tab switch, its roulette just below the switch.
    const float switchHeight = getTabSwitch()->getContentSize().height;
    const CCSize knob = m_knob->getContentSize();
    // Measured from the tab switch, the knob's parent. A switch 80 high and a knob 300 high give
    // -40 - 110 - 150 = -300; opened on the boss tab, the knob waits at -1300 until tabWillChange
    // brings it back.
    m_knob->setPosition(ccp(0, -switchHeight / 2 - 110 - knob.height / 2));
    if (m_currentTab == 1) m_knob->setPositionY(m_knob->getPositionY() - kOffScreen);
    getTabSwitch()->addChild(m_knob, 300, kKnobTag);
    // Needs the finished knob, since the strip, label and button become its children and move
    // along with it.
    if (isWon()) addMopUpArea();
    return true;
}

void WildeDungeonLevelLayer::addMopUpArea() {
    // Makes the first row of the exploration tab tall enough for the strip; firstRowHeight hands
    // the value to the table.
    m_exploreRowHeight = kMopUpRowHeight;
    // A strip behind the ring's lower edge: the free sweeps on its left, the button on its right.
    const CCSize knob = m_knob->getContentSize();
    // The ring is as wide as the knob and centred on it, so its radius is half the width. For a
    // knob 300 wide and 360 high its edge lies at 180 - 150 = 30 and the strip's centre at (150,
    // 2).
    const float ringBottom = knob.height / 2 - knob.width / 2;
    const CCPoint below(knob.width / 2, ringBottom - 28);
    if (CCSprite* background = CCSprite::create("Map/LayerItemUI/m_wildInfo_bg.png")) {
        background->setPosition(below);
        m_knob->addChild(background, -2);
    }
    CCLabelTTF* times = CCLabelTTF::create("", TranslationDirector::getText("text.font"), 25);
    times->setPosition(ccp(below.x - 110, below.y));
    // Created empty and tagged; showMopUpTimes finds it by that tag and writes the text.
    m_knob->addChild(times, 0, kMopUpLabelTag);
    showMopUpTimes("MapScene.wild.mopup");
    // In cocos2d-x a lower priority number receives touches earlier, so the button is asked before
    // the panel around it.
    if (CGameNormalButton* button = CGameNormalButton::create("SocialUI/s_search_button_bg.png", nullptr,
                                                               menu_selector(WildeDungeonLevelLayer::onMopUp), this,
                                                               kTouchPriority - 1, true)) {
        button->setLabel(TranslationDirector::getText("dungeon.levels.mopuponce"),
                         TranslationDirector::getText("title.font"), 28, CCSizeZero, ccp(-1, -1));
        button->setPosition(ccp(below.x + 130, below.y));
        m_knob->addChild(button);
    }
}

// Writes the free sweeps left and the VIP level's total into the text behind key. A dungeon not
// won yet has no label, and the call does nothing.
void WildeDungeonLevelLayer::showMopUpTimes(const char* key) {
    auto* label = dynamic_cast<CCLabelTTF*>(m_knob->getChildByTag(kMopUpLabelTag));
    if (!label) return;
    PlayerVIPData& vip = player()->getVipData();
    label->setString(formatLocalized(key, vip.getFreeMopUpsLeft(), vip.getLevelRow().getFreeMopUpTimes()).c_str());
}

bool WildeDungeonLevelLayer::isWon() const {
    DungeonProgress* progress = player()->findDungeonProgress(getDungeon()->dungeonId);
    // A dungeon without a progress record counts as not won.
    return progress && isLevelWon(progress->wildValue);
}

void WildeDungeonLevelLayer::onEnter() {
    BossTaskPanel::onEnter();
    if (m_currentTab == 0) {
        requestTasks();
    } else {
        // Opened on the boss tab: its card and tasks load as a tab change would load them.
        m_bossLoad = true;
        requestBossStatus();
    }
    if (CGamePlayerInfoLayer* bar = scenes()->getPlayerInfoLayer()) bar->showInfoFrame(kInfoFrameWild, CCPointZero);
}

void WildeDungeonLevelLayer::requestTasks() {
    CGameSceneHttpManager::getInstance()->requestTaskWild(
        getDungeon()->dungeonId, this, callfuncO_selector(WildeDungeonLevelLayer::onTaskListResponse));
}

void WildeDungeonLevelLayer::onTaskListResponse(CCObject* replyObject) {
    auto* reply = dynamic_cast<CCDictionary*>(replyObject);
    if (ServerReply::succeeded(reply)) {
        TaskDataManager* tasks = TaskDataManager::getInstance();
        // New task data is stored whichever tab is up, so the exploration rows are current when
        // the player returns. A failed reply changes no data, and the table is then built from the
        // tasks already held.
        if (auto* data = dynamic_cast<CCArray*>(reply->objectForKey("data"))) tasks->updateTasks(data);
        tasks->sortTasks();
    }
    // A list that comes after the player moved to the boss tab leaves that tab's rows alone.
    if (m_currentTab != 0) return;
    showLoading(false);
    setTabsEnabled(true);
    buildOrReloadTable();
}

CCArray* WildeDungeonLevelLayer::rowTasks() {
    if (m_currentTab == 0) return TaskDataManager::getInstance()->getTasksByTarget(getDungeon()->dungeonId);
    return bossTaskRows();
}

float WildeDungeonLevelLayer::firstRowHeight() const {
    return m_currentTab == 0 ? m_exploreRowHeight : m_firstRowHeight;
}

// --- Tabs ---

void WildeDungeonLevelLayer::tabWillChange(int tab) {
    // Both tabs load from the server. The exploration list is requested here at once, while the
    // boss tab waits for tabRowsGone, when the old rows have left.
    showLoading(true);
    const CCPoint knobHome = m_knob->getPosition();
    if (tab == 1) {
        m_knob->stopAllActions();
        m_knob->runAction(CCMoveTo::create(kSlideSeconds, ccp(0, knobHome.y - kOffScreen)));
        return;
    }
    // Below -500 the knob counts as parked and its home is 1000 higher: -1300 becomes -300. A knob
    // already at -300 keeps its place, so choosing the tab again does not lift it.
    const float homeY = knobHome.y < -kOffScreen / 2 ? knobHome.y + kOffScreen : knobHome.y;
    m_knob->stopAllActions();
    // Placed to the side at its home height first, so it slides in sideways and not up from below.
    m_knob->setPosition(ccp(kKnobSlideIn, homeY));
    m_knob->runAction(CCMoveTo::create(kSlideSeconds, ccp(0, homeY)));
    requestTasks();
    if (m_bossCard) m_bossCard->runAction(CCMoveBy::create(kSlideSeconds, ccp(0, -kOffScreen)));
}

// Only the boss tab loads here, the same way onEnter does when the panel opens on it.
void WildeDungeonLevelLayer::tabRowsGone(int tab) {
    if (tab != 1) return;
    m_bossLoad = true;
    requestBossStatus();
}

// --- Exploration ---

bool WildeDungeonLevelLayer::onExploreStart() {
    FTUEManager* ftue = FTUEManager::getInstance();
    // Noted before finishStep, after which the step is no longer the current one. The reply uses
    // the flag to build the tutorial's opponent.
    if (ftue->isCurrentStep("kFTUE_Intro_Wild_Click")) m_tutorial = true;
    ftue->finishStep("kFTUE_Intro_Wild_Click", false);
    if (refuseFullBags(true, this, menu_selector(WildeDungeonLevelLayer::onBagExtend),
                       menu_selector(WildeDungeonLevelLayer::onBagSell)))
        return false;
    if (player()->getEnergy() < energyCostOf(this)) {
        tip(VipTip::BuyEnergy);
        return false;
    }
    scenes()->blockTouches();
    // Only this spin's answer may start a battle.
    CC_SAFE_RELEASE_NULL(m_remote);
    const MonsterAsk ask = askFor(2, true, true);
    CGameSceneHttpManager::getInstance()->requestMonsterRandMonster(
        getDungeon()->dungeonId, ask.averageLevel, ask.averageSkillLevel, ask.count, this,
        callfuncO_selector(WildeDungeonLevelLayer::onExploreResponse));
    return true;
}

void WildeDungeonLevelLayer::onExploreResponse(CCObject* replyObject) {
    // Done before the reply is judged, so the knob comes to rest after a failure as well.
    m_knob->stopAt(0);
    auto* reply = dynamic_cast<CCDictionary*>(replyObject);
    if (!ServerReply::succeeded(reply)) {
        // After a failure m_remote is still null, so onExploreFinished returns early and no battle
        // follows to unblock the touches; it has to happen here. dungeonReplySucceeded is then
        // called for its handling of the failed reply, and its result is not needed.
        scenes()->unblockTouches();
        dungeonReplySucceeded(replyObject);
        return;
    }
    auto* data = dynamic_cast<CCDictionary*>(reply->objectForKey("data"));
    m_dropRate = ServerReply::floatOf(data, "drop_rate");
    std::string opponent;
    CCDictionary* remote = wildRemoteSide(data, m_tutorial, opponent);
    m_tutorial = false;
    // Retained because the battle starts later, from a delayed action, when the autorelease pool
    // may have dropped it. The new side is retained before the old one is released.
    remote->retain();
    CC_SAFE_RELEASE(m_remote);
    m_remote = remote;
    if (m_firstItem) m_firstItem->setString(opponent.c_str());
}

void WildeDungeonLevelLayer::onExploreFinished() {
    if (!m_remote) return;
    if (CGamePlayerInfoLayer* bar = scenes()->getPlayerInfoLayer()) bar->slideItemsOut();
    runAction(CCSequence::create(CCDelayTime::create(kBattleDelaySeconds),
                                 CCCallFunc::create(this, callfunc_selector(WildeDungeonLevelLayer::startExploredBattle)),
                                 nullptr));
}

void WildeDungeonLevelLayer::startExploredBattle() {
    // Answers the blockTouches of onExploreStart on the path that leads to a battle.
    scenes()->unblockTouches();
    // The battle replaces the map scene and this panel with it.
    retain();
    CGameBattleFlow::getInstance()->startWildBattle(getDungeon()->dungeonId, m_remote, m_dropRate);
    release();
}

void WildeDungeonLevelLayer::onBagExtend(CCObject*) { openBagExtendPage(); }
void WildeDungeonLevelLayer::onBagSell(CCObject*) { openBagSellPage(); }

// --- Mop-up ---

void WildeDungeonLevelLayer::onMopUp(CCObject*) {
    // Three outcomes in order: a tip when the VIP level does not allow sweeps, a sweep at once
    // while free ones are left, otherwise a box asking for a gem.
    PlayerVIPData& vip = player()->getVipData();
    if (!vip.isDungeonMopUpEnabled()) return tip(VipTip::DungeonMopUp);
    if (vip.getFreeMopUpsLeft() > 0) return requestMopUp();
    // The price shown here and the amount set in onMopUpGemsConfirmed are separate numbers and
    // have to be changed together.
    const std::string message = formatLocalized("dungeon.levels.mopup.diamond", 1);
    scenes()->showMessageBoxTwoButtons(message.c_str(), TranslationDirector::getText("home.msg.cue"),
                                       TranslationDirector::getText("home.msg.ok"),
                                       menu_selector(WildeDungeonLevelLayer::onMopUpGemsConfirmed), this,
                                       TranslationDirector::getText("home.msg.cancel"), nullptr, nullptr, 35);
}

void WildeDungeonLevelLayer::onMopUpGemsConfirmed(CCObject*) {
    m_gemsToPay = 1;
    requestMopUp();
}

void WildeDungeonLevelLayer::requestMopUp() {
    if (player()->getEnergy() < energyCostOf(this)) return tip(VipTip::BuyEnergy);
    scenes()->showLoading();
    const MonsterAsk ask = askFor(0, false, false);
    CGameSceneHttpManager::getInstance()->requestMonsterPkRush(
        getDungeon()->dungeonId, ask.averageLevel, ask.averageSkillLevel, ask.count, this,
        callfuncO_selector(WildeDungeonLevelLayer::onMopUpResponse));
}

void WildeDungeonLevelLayer::onMopUpResponse(CCObject* replyObject) {
    CCDictionary* reply = dungeonReplySucceeded(replyObject);
    if (!reply) return;
    CCArray* sweeps = CCArray::create();
    // The box takes a list of sweeps, so the single result is wrapped in an array.
    if (CCObject* data = reply->objectForKey("data")) sweeps->addObject(data);
    if (CGameMopUpLayer* box = CGameMopUpLayer::createWithResult(sweeps, 1, true, -140)) {
        // Leads back to onMopUp, so a further sweep started from the box passes the VIP,
        // free-sweep and energy checks again.
        box->setCloseCallback(this, callfuncO_selector(WildeDungeonLevelLayer::onMopUp));
        if (MapScene* hub = MapScene::getInstance()) hub->addChild(box, 1);
    }
    // The reply is not read for the new balances; energy and sweeps are counted down locally after
    // success.
    player()->setEnergy(player()->getEnergy() - energyCostOf(this));
    PlayerVIPData& vip = player()->getVipData();
    // The floor matters for a paid sweep, which starts with none left: 0 - 1 stays 0, while 3
    // becomes 2.
    vip.setFreeMopUpsLeft(std::max(0, vip.getFreeMopUpsLeft() - 1));
    if (m_gemsToPay > 0) {
        player()->setCash(ServerReply::clampedSum(player()->getCash(), -static_cast<long long>(m_gemsToPay)));
        m_gemsToPay = 0;
    }
    // Comes after the countdown, since the label reads the number left from the VIP data.
    showMopUpTimes("dungeon.levels.mopuptimes");
    postBattleBatches(-1, getDungeon()->dungeonId, -1, 1);
}

// --- Boss tab ---

bool WildeDungeonLevelLayer::bossFightRefused() {
    // Only an overfull bag refuses the fight: 50 cards in a bag of 50 pass, 51 do not. Cards are
    // tested first, so one error is shown even if both bags are over. The comma shows the error
    // and then returns true.
    BagCounts bags = currentBagCounts();
    if (bags.cards > bags.cardBagSize) return scenes()->showErrorCode(kErrCardBagFull), true;
    if (bags.itemSlotsUsed > bags.itemBagSize) return scenes()->showErrorCode(kErrItemBagFull), true;
    return false;
}

void WildeDungeonLevelLayer::sendTaskReward(int taskId) {
    CGameSceneHttpManager* http = CGameSceneHttpManager::getInstance();
    const int dungeonId = getDungeon()->dungeonId;
    // The tab decides both the request and the handler, so an exploration reward and a boss reward
    // are answered by different methods of BossTaskPanel.
    if (m_currentTab == 0)
        http->requestTaskWildReward(taskId, dungeonId, this, callfuncO_selector(BossTaskPanel::onTaskRewardResponse));
    else
        http->requestTaskWildBossReward(taskId, dungeonId, this,
                                        callfuncO_selector(BossTaskPanel::onBossRewardResponse));
}
