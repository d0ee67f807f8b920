/*
 * Carries the map hub scene through its life: it builds its children, claims the role of live hub
 * on enter, and turns a pending destination into a dungeon panel or another scene. The hub
 * service's state links these steps: it tells onEnter how to lay out the status bar and which page
 * to open, and openHomeBase marks the layout stale before leaving. A pushed scene covers the hub
 * without destroying it, so enter and exit can repeat, and most observers and a waiting jump are
 * dropped on exit. The last seen level lives outside the scene and outlasts it.
 */
#include "MapScene.h"
#include "services/ReportedFacts.h"
#include "services/Services.h"

#include "player/CGameNotification.h"
#include "player/NotifyManager.h"
#include "session/CGameLoginLogic.h"
#include "player/CGamePlayerInfoManager.h"
#include "session/CGameSceneManager.h"
#include "player/FTUEManager.h"
#include "device/sound/CGameSoundManager.h"
#include "session/ThirdPartyManager.h"
#include "economy/AuctionScene.h"
#include "economy/ShopScene.h"
#include "home/DepotScene.h"
#include "home/HomeBaseScene.h"
#include "home/HomeData.h"
#include "GameMapLayer.h"
#include "map/model/MapDungeonRegistry.h"
#include "net/CGameServerEventManager.h"
#include "social/CGameBroadcastFrame.h"
#include "social/CGameChatRoomLayer.h"
#include "social/CGameCorpsScene.h"
#include "social/CGameFriendDataManger.h"
#include "ui/CGameNormalButton.h"
#include "session/statusbar/CGamePlayerInfoLayer.h"
#include "ui/CGameSnowLayer.h"

USING_NS_CC;

namespace {
int s_lastSeenLevel = 0;

// onEnter pairs these names with handlers by index, so their order matters. The level notification
// is absent because onExit removes this whole list and that observer has to stay.
const char* const kObserved[] = {"MSG_RECV_BROADCAST_MSG", "MSG_MAP_CLEANARROWS_TRANING", "notify_chat"};
constexpr int kMapMusic = 2000;
constexpr float kPushFade = 0.25f;
constexpr float kSlideIn = 0.3f;
constexpr float kHomeFade = 0.1f;

// The info-bar items an open dungeon panel keeps, by dungeon type.
struct PanelItems {
    // A row with one item leaves its second slot zero; count keeps that zero from being passed on
    // as an item.
    int type;
    int items[2];
    int count;
};
constexpr PanelItems kPanelItems[] = {
    {1, {4}, 1}, {2, {4, 8}, 2}, {3, {3}, 1}, {7, {3}, 1}, {4, {4, 7}, 2},
};
}  // namespace

MapScene* MapScene::scene() {
    return MapScene::create();
}

MapScene* MapScene::getInstance() {
    // The cast yields null both when no hub is live and when the live hub is some other kind of
    // GameMapHub.
    return dynamic_cast<MapScene*>(GameMapHub::live());
}

cocos2d::SEL_CallFunc MapScene::mapGuidesSelector() const {
    return callfunc_selector(MapScene::runMapGuides);
}

void MapScene::focusAndOpenDungeon(int dungeonId) {
    GameMapLayer::setDungeonFocus(true);
    if (mapLayer) mapLayer->openDungeon(dungeonId, -1, 0);
}

void MapScene::clearInstance() {
    GameMapHub::setLive(nullptr);
}

void MapScene::setLastSeenLevel(int level) {
    s_lastSeenLevel = level;
}

int MapScene::getLastSeenLevel() {
    return s_lastSeenLevel;
}

MapScene::~MapScene() {
    // Another hub may have taken the slot since this one entered, and that registration has to
    // survive this destructor.
    if (GameMapHub::live() == this) GameMapHub::setLive(nullptr);
    // The notification center does not retain its targets, so the observer kept through onExit has
    // to go before the object does.
    CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, LevelShown::kName);
    CC_SAFE_RELEASE(leftButtons);
    CC_SAFE_RELEASE(rightButtons);
}

bool MapScene::init() {
    if (!CCScene::init()) return false;
    leftButtons = CCArray::create();
    // create() returns an autoreleased array; this retain keeps it beyond the current pool and is
    // balanced by the release in the destructor.
    leftButtons->retain();
    rightButtons = CCArray::create();
    rightButtons->retain();
    // A new hub starts from no destination and the bar as it lays it out.
    Services::hub().state() = HubState{};
    winSize = CCDirector::sharedDirector()->getWinSize();
    buildButtons();
    buildMenuPanel();
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    if (player->getFestival() == 1) {
        if (CGameSnowLayer* snow = CGameSnowLayer::create()) addChild(snow, 851);
        if (CCSprite* ground = CCSprite::create("festival/snow_main.png")) {
            ground->setPosition(ccp(winSize.width / 2, ground->getContentSize().height / 2));
            addChild(ground, 700, kSnowSpriteTag);
        }
    }
    mapLayer = GameMapLayer::create();
    // The pointer is a plain reference to a child the scene owns. It may be null, hence the checks
    // before its later uses.
    if (mapLayer) addChild(mapLayer, 0, kWorldMapTag);
    chatRoom = CGameChatRoomLayer::create(-118, 780, 500);
    if (chatRoom) {
        chatRoom->setAnchorPoint(ccp(1, 1));
        chatRoom->setPosition(ccp(-20, -20));
        addChild(chatRoom, 1000, kChatRoomTag);
        chatRoom->resetClosed(0);
    }
    broadcastFrame = CGameBroadcastFrame::create(1);
    if (broadcastFrame) {
        broadcastFrame->setPosition(CCPointZero);
        broadcastFrame->setVisible(false);
        // Same depth as the world map, but added after it, so the banner draws on top.
        addChild(broadcastFrame, 0, kBroadcastTag);
    }
    CGameLoginLogic::getInstance()->setInGame(true);
    CGameServerEventManager::getInstance()->dispatchEvents(
        "evaluate_game", this, servereventhandler_selector(MapScene::onServerEvent));
    return true;
}

bool MapScene::isPanelOpen() const {
    // A hub without a map layer counts as having no panel open.
    return mapLayer && mapLayer->isPanelOpen();
}

void MapScene::onEnter() {
    // Claimed on enter rather than in init, so a hub uncovered by a popped scene becomes the live
    // one again. It comes before CCScene::onEnter, which enters the children.
    GameMapHub::setLive(this);
    FTUEManager* ftue = FTUEManager::getInstance();
    if (ftue->canRunStep("kFTUE_Chapter_1_Battle_1"))
        ftue->startStep("kFTUE_Chapter_1_Battle_1", nullptr, nullptr, CCPointZero);
    ftue->finishStep("kFTUE_Chapter_1_Battle_1", false);
    CCScene::onEnter();
    // The level observer is still registered on a second enter; the center ignores a repeated pair
    // of target and name.
    CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
    centre->addObserver(this, callfuncO_selector(MapScene::onBroadcastMessage), kObserved[0], nullptr);
    centre->addObserver(this, callfuncO_selector(MapScene::removeGuideArrows), kObserved[1], nullptr);
    centre->addObserver(this, callfuncO_selector(MapScene::onChatBadge), kObserved[2], nullptr);
    // Also while scenes are pushed over the hub: the task list reports the level-ups it showed.
    centre->addObserver(this, callfuncO_selector(MapScene::onLevelShown), LevelShown::kName, nullptr);
    HubState& hubState = Services::hub().state();
    if (!isPanelOpen() && broadcastFrame) broadcastFrame->showNextIfIdle();
    CGameSoundManager::getInstance()->fadeToMusic(kMapMusic, 0, 0, 0);
    if (CGamePlayerInfoLayer* bar = CGameSceneManager::sharedPlayerInfoLayer()) {
        bar->refreshValues();
        // A false flag hides the items for one enter, because the end of this method sets it back
        // to true.
        if (!isPanelOpen() && hubState.infoBarItemsShown)
            bar->showItemsImmediately();
        else
            bar->hideItemsImmediately();
        if (!hubState.infoBarLayoutValid) trimInfoBarForPanel();
        bar->addObservers();
    }
    // Set before the jump below: a jump to the home screens clears this flag for the next return,
    // and setting it afterwards would erase that.
    hubState.infoBarLayoutValid = true;
    NotifyManager::getInstance()->postAllBadges();
    const HubDestination pending = hubState.takePending();
    // A page is lost, not deferred, while a tutorial step runs. The scene manager takes no new
    // scene while the one that brought the hub back is still fading, so the jump waits for it.
    if (!ftue->isRunning()) {
        if (CGameSceneManager::getInstance()->isTransitionRunning() && pending.page != HubPage::None) {
            m_deferredJump = pending;
            schedule(schedule_selector(MapScene::jumpWhenSettled));
        } else {
            jumpToPage(pending.page, pending.dungeonId, pending.levelId);
        }
    }
    Services::hub().state().infoBarItemsShown = true;
}

void MapScene::jumpWhenSettled(float) {
    if (CGameSceneManager::getInstance()->isTransitionRunning()) return;
    unschedule(schedule_selector(MapScene::jumpWhenSettled));
    // The timer is stopped and the stored destination emptied before jumping, so one request leads
    // to one jump.
    HubDestination jump = m_deferredJump;
    m_deferredJump = {};
    jumpToPage(jump.page, jump.dungeonId, jump.levelId);
}

void MapScene::trimInfoBarForPanel() {
    if (!mapLayer || !isPanelOpen()) return;
    if (MapDungeonArea* area = MapDungeonRegistry::getInstance()->findDungeon(mapLayer->getSelectedDungeon()))
        trimInfoBarForDungeonType(area->type);
}

void MapScene::trimInfoBarForDungeonType(int type) {
    CGamePlayerInfoLayer* bar = CGameSceneManager::sharedPlayerInfoLayer();
    if (!bar) return;
    // Type 4 stops at the last row and keeps items 4 and 7; type 5 matches no row and the loop
    // ends without touching the bar.
    for (const PanelItems& p : kPanelItems) {
        if (p.type == type) {
            bar->showOnlyItems(p.items, p.count, 2, 0, 560);
            return;
        }
    }
}

void MapScene::onExit() {
    // Leaving the hub cancels a jump still waiting for the transition, so a later enter does not
    // open an outdated page.
    unschedule(schedule_selector(MapScene::jumpWhenSettled));
    m_deferredJump = {};
    CCScene::onExit();
    CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
    for (const char* name : kObserved) centre->removeObserver(this, name);
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    // The dungeon focus outlives the hub if the player leaves for a battle; otherwise it is
    // cleared.
    GameMapLayer::setDungeonFocus(player->isInBattle());
    // Baseline for the next visit: leaving at level 11 and returning at 12 leaves 12 unseen,
    // unless a LevelShown notification reported it meanwhile.
    s_lastSeenLevel = player->getLevel();
    if (CGamePlayerInfoLayer* bar = CGameSceneManager::sharedPlayerInfoLayer()) bar->removeInfoFrame();
}

bool MapScene::onServerEvent(CGameServerEvent* event) {
    // Returns true for events it leaves alone and false once it has shown the rating prompt.
    if (!event || event->getName() != "evaluate_game" || event->isHandled()) return true;
    CCLog("Get a event to Evaluate this Game !!!");
    ThirdPartyManager::getInstance()->showRatePrompt();
    return false;
}

void MapScene::onBroadcastMessage(CCObject*) {
    if (isPanelOpen() || !broadcastFrame) return;
    broadcastFrame->setVisible(true);
    broadcastFrame->showNextIfIdle();
}

void MapScene::onLevelShown(CCObject* payload) {
    if (const LevelShown* shown = LevelShown::of(payload)) setLastSeenLevel(shown->level);
}

void MapScene::onChatBadge(CCObject* payload) {
    auto* badge = dynamic_cast<CGameNotification*>(payload);
    // A null or foreign payload hides the icon, as does a count of 0; a count of 1 shows it.
    if (chatSecondIcon) chatSecondIcon->setVisible(badge && badge->count >= 1);
}

void MapScene::removeGuideArrows(CCObject*) {
    // Iterates over the addresses of the members so that the members themselves become null. A
    // second call then skips them instead of touching removed nodes.
    for (CCNode** arrow : {&guideArrow1, &guideArrow2}) {
        if (!*arrow) continue;
        (*arrow)->removeFromParentAndCleanup(true);
        *arrow = nullptr;
    }
}

void MapScene::pushOverHub(CCScene* scene, float right) {
    if (!scene) return;
    CGameSceneManager::getInstance()->pushScene(scene, kPushFade);
    if (CGamePlayerInfoLayer* bar = CGameSceneManager::sharedPlayerInfoLayer()) {
        const int shown[] = {1, 3};
        bar->showOnlyItems(shown, 2, 2, 0, right);
    }
}

void MapScene::jumpToPage(HubPage page, int dungeonId, int levelId) {
    if (menuOpen && page != HubPage::None) closeMenu();
    // Relies on Training being the first and Corps the last page in the enum. A page outside that
    // range returns before the dungeon focus changes.
    if (page < HubPage::Training || page > HubPage::Corps) return;
    CCLog("MapScene: page %d (dungeon %d, level %d)", int(page), dungeonId, levelId);
    CGameSceneManager* scenes = CGameSceneManager::getInstance();
    GameMapLayer::setDungeonFocus(page == HubPage::Dungeon);
    CCScene* pushed = nullptr;
    switch (page) {
        case HubPage::None:
            return;
        case HubPage::Training:
        case HubPage::Runes:
            scenes->showLoading();
            // The page's enum value doubles as the index openHomeBase hands to the home scene, so
            // renumbering HubPage changes what opens there.
            selectedItemIndex = int(page);
            openHomeBase();
            return;
        case HubPage::Gacha:
            scenes->showLoading();
            CGameFriendDataManger::getInstance()->openGachaScene();
            return;
        case HubPage::Dungeon:
            // The dungeon panel belongs to the hub's own map layer, so no scene is pushed and
            // nothing slides in.
            if (mapLayer) mapLayer->openDungeon(dungeonId, levelId, 0);
            return;
        case HubPage::Auction:
            pushed = AuctionScene::create();
            break;
        case HubPage::ShopItems:
        case HubPage::ShopRecharge:
            if (ShopScene* shop = ShopScene::create()) {
                shop->showTab(int(page == HubPage::ShopItems ? ShopTab::Items : ShopTab::Recharge), 0);
                pushed = shop;
            }
            break;
        case HubPage::Depot:
            pushed = DepotScene::create();
            break;
        case HubPage::Corps:
            if (CGameCorpsScene* corps = CGameCorpsScene::create(2)) {
                // Pushed directly rather than through pushOverHub, which leaves the info-bar items
                // as they are; the check after the switch prevents a second push.
                scenes->pushScene(corps, kPushFade);
                pushed = corps;
            }
            break;
    }
    if (!pushed) return;
    if (page != HubPage::Corps) pushOverHub(pushed, 0);
    // On a screen 960 wide the scene starts at x 960 and slides to the origin in 0.3 seconds. If
    // it has not entered yet, cocos2d-x holds the action paused until it does.
    pushed->setPositionX(winSize.width);
    pushed->runAction(CCMoveTo::create(kSlideIn, CCPointZero));
}

void MapScene::openHomeBase() {
    CGameSceneManager* scenes = CGameSceneManager::getInstance();
    // Ends the loading display that jumpToPage started before calling here.
    scenes->hideLoading();
    HomeData::getInstance()->loadRecipes();
    HomeData::getInstance()->onEnterHome();
    // The home screens lay the status bar out for themselves: the hub lays it out again on return.
    Services::hub().state().infoBarLayoutValid = false;
    if (HomeBaseScene* home = HomeBaseScene::scene(selectedItemIndex)) scenes->pushScene(home, kHomeFade);
}
