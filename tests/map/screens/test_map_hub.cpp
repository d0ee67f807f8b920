// The map hub: its layers, the pending pages and the tutorial that drops them, the menus with their
// locks and badges, the side buttons and the notifications it follows.
#include <cmath>
#include <functional>
#include <vector>

#include "HubFixture.h"
#include "services/ReportedFacts.h"
#include "economy/AuctionScene.h"
#include "economy/ShopScene.h"
#include "economy/VIPNavigate.h"
#include "gamedata/CGameJsonHelper.h"
#include "home/DepotScene.h"
#include "home/HomeBaseScene.h"
#include "home/ProfessionalListLayer.h"
#include "map/screens/DungeonLevelsLayer.h"
#include "map/MenuItemView.h"
#include "player/CGameNotification.h"
#include "map/screens/GameMapLayer.h"
#include "session/statusbar/CGamePlayerInfoLayer.h"
#include "social/BroadcastManager.h"
#include "social/CGameBroadcastFrame.h"
#include "social/CGameChatRoomLayer.h"
#include "social/CGameCorpsScene.h"
#include "touch_dispatcher/CCTouchTaken.h"
#include "ui/CGameMsgboxLayer.h"
#include "ui/CGameNormalButton.h"
#include "ui/ColorBGLayer.h"
#include "ui/PortraitProgress.h"

// The tests enter a MapScene through enterHub(), call the handlers its buttons use and then look
// at what followed: the scene on top of the stack, the last request sent, the last notice, or the
// nodes left on the hub. Menus slide and scenes change only as frames() and seconds() run, so
// those have to be waited out before a check. The pending page, the dungeon focus and the last
// seen level live outside the hub object, so a test can set them before entering and see what the
// hub made of them. Server replies are passed to the response handlers as parsed JSON.
USING_NS_CC;

namespace {

using maptest::HubTest;

// Items are found by their tag, which is the item number, not by their place. The search covers
// only the shown row, so the menu has to be open and its items in place; otherwise the result is
// null.
CCNode* itemOf(MapScene* hub, int number) {
    CCObject* object = nullptr;
    CCARRAY_FOREACH(hub->getMenuBar()->getShown(), object) {
        auto* item = static_cast<CCNode*>(object);
        if (item->getTag() == number) return item;
    }
    return nullptr;
}

// The tags keep the order of the row, so comparing them checks the order of the items as well as
// which are there.
std::vector<int> shownTags(MapScene* hub) {
    std::vector<int> tags;
    CCObject* object = nullptr;
    CCARRAY_FOREACH(hub->getMenuBar()->getShown(), object) tags.push_back(static_cast<CCNode*>(object)->getTag());
    return tags;
}

TEST_F(HubTest, LayersAndButtonsStandWhereTheHubPutsThem) {
    MapScene* hub = enterHub();
    EXPECT_EQ(hub, MapScene::getInstance());
    EXPECT_EQ(hub->getMapLayer(), hub->getChildByTag(MapScene::kWorldMapTag));
    EXPECT_EQ(0, hub->getMapLayer()->getZOrder());
    EXPECT_EQ(1000, hub->getChatRoom()->getZOrder());
    EXPECT_FALSE(hub->getChatRoom()->isOpen());
    EXPECT_FALSE(hub->getBroadcastFrame()->isVisible());
    // Entering the hub is what marks the player as in the game.
    EXPECT_TRUE(CGameLoginLogic::getInstance()->isInGame());
    // Main buttons from right to left, side buttons left to right, first-purchase only when offered.
    ASSERT_EQ(3u, hub->getLeftButtons()->count());
    ASSERT_EQ(4u, hub->getRightButtons()->count());
    EXPECT_EQ(nullptr, hub->getButton(MapScene::kFirstPayButton));
    CGameNormalButton* produce = hub->getButton(MapScene::kProduceButton);
    CGameNormalButton* store = hub->getButton(MapScene::kStoreButton);
    CGameNormalButton* social = hub->getButton(MapScene::kSocialButton);
    EXPECT_GT(produce->getPositionX(), store->getPositionX());
    EXPECT_GT(store->getPositionX(), social->getPositionX());
    EXPECT_FLOAT_EQ(produce->getPositionY(), social->getPositionY());
    CGameNormalButton* notice = hub->getButton(MapScene::kNoticeButton);
    CGameNormalButton* task = hub->getButton(MapScene::kTaskButton);
    CGameNormalButton* event = hub->getButton(MapScene::kEventButton);
    EXPECT_LT(notice->getPositionX(), task->getPositionX());
    EXPECT_LT(task->getPositionX(), event->getPositionX());
    EXPECT_GT(hub->getButton(MapScene::kChatButton)->getPositionY(), 600);
    // 800 puts the buttons above the map at 0 and below the chat room at 1000, so an open chat
    // room covers them.
    for (int number : {20, 30, 40, 50, 60, 70, 80}) EXPECT_EQ(800, hub->getButton(number)->getZOrder()) << number;
}

TEST_F(HubTest, FirstPurchaseButtonOnlyWhileOfferedAndRemovedOnRequest) {
    // The offer is set before entering, so that the hub finds it when it sets up its buttons.
    player->setShowFirstPay(1);
    MapScene* hub = enterHub();
    ASSERT_NE(nullptr, hub->getButton(MapScene::kFirstPayButton));
    EXPECT_EQ(5u, hub->getRightButtons()->count());
    // The button has to leave both the lookup and the array of right buttons; a leftover in the
    // array would keep the count at 5.
    hub->removePotionButton();
    EXPECT_EQ(nullptr, hub->getButton(MapScene::kFirstPayButton));
    EXPECT_EQ(4u, hub->getRightButtons()->count());
    // The second call finds no button and must simply return.
    hub->removePotionButton();
}

TEST_F(HubTest, PendingPagesOpenTheirDestinationOnTheNextEnter) {
    // The stack size tells a page that pushed a scene over the hub, 2, from one that left the hub
    // alone, 1. Pages 6 and 7 both lead to the shop and differ only in the tab. Pages 3 and 4 are
    // missing here because they push no scene at once; the next test covers them.
    struct Case {
        int page;
        std::function<bool(CCScene*)> reached;
        size_t stack;
    } cases[] = {
        {1, [](CCScene* s) { auto* h = dynamic_cast<HomeBaseScene*>(s); return h && h->getKind() == 1; }, 2},
        {2, [](CCScene* s) { auto* h = dynamic_cast<HomeBaseScene*>(s); return h && h->getKind() == 2; }, 2},
        {5, [](CCScene* s) { return dynamic_cast<AuctionScene*>(s) != nullptr; }, 2},
        {6, [](CCScene* s) { auto* h = dynamic_cast<ShopScene*>(s); return h && h->getShownTab() == 1; }, 2},
        {7, [](CCScene* s) { auto* h = dynamic_cast<ShopScene*>(s); return h && h->getShownTab() == 2; }, 2},
        {8, [](CCScene* s) { return dynamic_cast<DepotScene*>(s) != nullptr; }, 2},
        {9, [](CCScene* s) { auto* c = dynamic_cast<CGameCorpsScene*>(s); return c && c->getTab() == 2; }, 2},
        {0, [](CCScene* s) { return dynamic_cast<MapScene*>(s) != nullptr; }, 1},
        {10, [](CCScene* s) { return dynamic_cast<MapScene*>(s) != nullptr; }, 1},
    };
    for (const Case& c : cases) {
        enterHub(HubPage(c.page));
        seconds(1);
        EXPECT_EQ(c.stack, manager->getSceneStack().size()) << c.page;
        EXPECT_TRUE(c.reached(topScene())) << c.page;
        // The page is used up by one enter, also when its number leads nowhere, so a later enter
        // does not open it again.
        EXPECT_EQ(HubPage::None, Services::hub().state().pending.page);
        // Every page but 4 clears the dungeon focus.
        EXPECT_FALSE(GameMapLayer::hasDungeonFocus()) << c.page;
        // Dropping the pushed scene gives the next case a stack that holds one scene again;
        // otherwise the sizes would add up from case to case.
        manager->popToRootScene(-1);
        frames(2);
    }
}

TEST_F(HubTest, PendingDungeonAndGachaPages) {
    // The dungeon page leaves the focus set for the world map, which opens the dungeon.
    enterHub(HubPage::Dungeon, 18, 0);
    EXPECT_TRUE(GameMapLayer::hasDungeonFocus());
    // The ids go back to -1, not 0, because 0 is passed above as a level of its own.
    EXPECT_EQ(-1, Services::hub().state().pending.dungeonId);
    EXPECT_EQ(-1, Services::hub().state().pending.levelId);
    // Page 3 is the gacha, not the friend list.
    enterHub(HubPage::Gacha);
    // The gacha shows first as a request, so the test reads the request instead of the scene on
    // top.
    EXPECT_EQ("niudan/check", lastRequest());
}

TEST_F(HubTest, ADungeonPageForALevelOpensThePanelAtThatLevel) {
    MapScene* hub = enterHub(HubPage::Dungeon, 1, 102);
    ASSERT_TRUE(hub->isPanelOpen());
    // The panel hangs on the hub itself, though its tag belongs to the map layer. The cast makes
    // sure that it is the level panel and not another kind under the same tag.
    auto* levels = dynamic_cast<DungeonLevelsLayer*>(hub->getChildByTag(GameMapLayer::kPanelTag));
    ASSERT_NE(nullptr, levels);
    // The level goes in as an id, 102, and comes back as a place in the panel's list, 1. The two
    // are not interchangeable.
    EXPECT_EQ(1, levels->getSelectedIndex());
}

// Back from a battle of a dungeon the hub left for: the fought dungeon's panel opens and stays
// open while the hub's start-up chain runs.
TEST_F(HubTest, BackFromABattleTheFoughtDungeonStaysOpen) {
    player->setBattleLevel(1, 102, 0);
    player->setBattleKind(1, 5);
    // No page is pending here. The focus, set before the hub exists, and the battle record
    // together have to bring the player back to the dungeon.
    GameMapLayer::setDungeonFocus(true);
    MapScene* hub = enterHub();
    seconds(2);
    ASSERT_TRUE(hub->isPanelOpen());
    // The 1 can only come from the battle record, as enterHub() was given no dungeon.
    EXPECT_EQ(1, hub->getMapLayer()->getSelectedDungeon());
    EXPECT_NE(nullptr, dynamic_cast<DungeonLevelsLayer*>(hub->getChildByTag(GameMapLayer::kPanelTag)));
}

TEST_F(HubTest, APendingPageSetDuringATutorialStepIsDropped) {
    ASSERT_TRUE(FTUEManager::getInstance()->startStep("kFTUE_Hub_Hold", nullptr, nullptr, CCPointZero));
    // The page comes with a dungeon and a level, so the test can see that all three are dropped
    // and not just the page.
    enterHub(HubPage::Depot, 18, 2);
    seconds(1);
    EXPECT_EQ(1u, manager->getSceneStack().size());
    EXPECT_EQ(HubPage::None, Services::hub().state().pending.page);
    EXPECT_EQ(-1, Services::hub().state().pending.dungeonId);
    EXPECT_EQ(-1, Services::hub().state().pending.levelId);
    // Lost, not deferred: the step's end opens nothing.
    FTUEManager::getInstance()->finishStep("kFTUE_Hub_Hold", false);
    // Covering the hub and uncovering it makes it enter again, now with no step running. That is
    // the moment when a page merely put off would open.
    manager->pushScene(CCScene::create(), -1);
    frames(2);
    manager->popScene(-1);
    seconds(1);
    EXPECT_EQ(1u, manager->getSceneStack().size());
}

TEST_F(HubTest, InfoBarItemsStayHiddenForOneEnterAfterAPopThatAskedForIt) {
    enterHub();
    CGamePlayerInfoLayer* bar = manager->getPlayerInfoLayer();
    EXPECT_FALSE(bar->itemsHidden());
    manager->pushScene(CCScene::create(), -1);
    frames(2);
    // The flag works once. The scene on top clears it before it is popped, the hub hides the items
    // on that enter and sets the flag back to true, and the next pop therefore shows them again.
    Services::hub().state().infoBarItemsShown = false;
    manager->popScene(-1);
    frames(2);
    EXPECT_TRUE(bar->itemsHidden());
    EXPECT_TRUE(Services::hub().state().infoBarItemsShown);
    manager->pushScene(CCScene::create(), -1);
    frames(2);
    manager->popScene(-1);
    frames(2);
    EXPECT_FALSE(bar->itemsHidden());
}

TEST_F(HubTest, StoreMenuShowsSixItemsAndSwapsToAnotherMenuWithoutMovingThePanel) {
    MapScene* hub = enterHub();
    // The closed position is measured first, as the later checks are relative to it.
    float panelY = hub->getMenuPanel()->getPositionY();
    hub->openMenu(MapScene::kStoreButton);
    seconds(0.5);
    EXPECT_TRUE(hub->isMenuOpen());
    EXPECT_TRUE(hub->getMenuShade()->isVisible());
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6}), shownTags(hub));
    // Opening raises the panel by 202 from where it stood.
    EXPECT_FLOAT_EQ(panelY + 202, hub->getMenuPanel()->getPositionY());
    // The open menu's own button does nothing.
    hub->openMenu(MapScene::kStoreButton);
    // A second press on the open menu's button must start no slide, neither a swap nor a close.
    EXPECT_FALSE(hub->isMenuAnimating());
    hub->openMenu(MapScene::kSocialButton);
    EXPECT_TRUE(hub->isMenuAnimating());
    // The current menu changes as soon as the swap starts, while the old row is still leaving. The
    // animating flag, not the menu number, tells whether the new row is ready.
    EXPECT_EQ(MapScene::kSocialButton, hub->getCurrentMenu());
    // Main buttons are ignored until the new row has arrived.
    hub->openMenu(MapScene::kProduceButton);
    EXPECT_EQ(MapScene::kSocialButton, hub->getCurrentMenu());
    seconds(1);
    EXPECT_FALSE(hub->isMenuAnimating());
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5}), shownTags(hub));
    // A swap exchanges only the items. If it raised the panel as an opening does, the panel would
    // stand at panelY + 404.
    EXPECT_FLOAT_EQ(panelY + 202, hub->getMenuPanel()->getPositionY());
    hub->closeMenu();
    seconds(0.5);
    EXPECT_FALSE(hub->isMenuOpen());
    // 0 stands for no menu, and the row is emptied as well, so the items of a closed menu can no
    // longer be looked up.
    EXPECT_EQ(0, hub->getCurrentMenu());
    EXPECT_FALSE(hub->getMenuShade()->isVisible());
    EXPECT_FLOAT_EQ(panelY, hub->getMenuPanel()->getPositionY());
    EXPECT_EQ(0u, hub->getMenuBar()->getShown()->count());
}

TEST_F(HubTest, ATapBesideAnOpenMenuClosesItAndNeverReachesTheMap) {
    MapScene* hub = enterHub();
    hub->openMenu(MapScene::kProduceButton);
    seconds(0.5);
    ASSERT_TRUE(hub->isMenuOpen());
    // Lower numbers are served first, so at -2 the shade gets a tap before listeners at higher
    // numbers.
    EXPECT_EQ(-2, priorityOf(hub->getMenuShade()));
    std::vector<CCObject*> takers;
    // The taker arrives as a touch delegate, which in a class with several bases can have another
    // address than the object. The cast to CCObject makes it comparable with the nodes below.
    setTouchTakenCallback([&](CCTouch*, CCTouchDelegate* taker) { takers.push_back(dynamic_cast<CCObject*>(taker)); });
    // Over the map, above the menu's panel: the shade takes it, the map layer does not.
    tap(512, 468);
    seconds(0.5);
    EXPECT_FALSE(hub->isMenuOpen());
    EXPECT_FALSE(hub->getMenuShade()->isVisible());
    // With the menu closed the hidden shade lets the map have its taps again.
    tap(512, 468);
    // The callback writes to the local takers, so it has to go before the vector does.
    setTouchTakenCallback(nullptr);
    // One taker per tap, in order: the shade took the first alone, and the map the second. A tap
    // that reached both would leave a third entry.
    EXPECT_EQ((std::vector<CCObject*>{hub->getMenuShade(), hub->getMapLayer()}), takers);
}

TEST_F(HubTest, LockedItemsByTheirUnlockLevel) {
    // Level 4 is one short of item 3's level and far below those of items 4 and 5, so all three
    // refuse.
    setLevel(4);
    MapScene* hub = enterHub();
    hub->openMenu(MapScene::kSocialButton);
    seconds(0.5);
    // Item 3 at level 5 shows its level, 4 (60, a later update) no mark, 5 (999) the maintenance text.
    const struct {
        // Each row gives the number of lock drawings on the item, then the text and mode of the
        // notice that a press brings. Item 4 looks open, with no marks, yet still refuses with its
        // own notice.
        int item;
        unsigned marks;
        const char* notice;
        int mode;
    } cases[] = {
        {3, 2, "MapScene.Level.Lock.title", 6},
        {4, 0, "MapScene.Level.Lock.title.1", 7},
        {5, 2, "MapScene.Level.Lock.title.2", 8},
    };
    for (const auto& c : cases) {
        auto* item = dynamic_cast<CGameNormalButton*>(itemOf(hub, c.item));
        ASSERT_NE(nullptr, item) << c.item;
        unsigned marks = 0;
        CCObject* child = nullptr;
        CCARRAY_FOREACH(item->getChildren(), child) {
            // The lock's parts are told from the item's other children by their z-order of 1.
            if (static_cast<CCNode*>(child)->getZOrder() == 1) ++marks;
        }
        EXPECT_EQ(c.marks, marks) << c.item;
        hub->onMenuItem(item);
        EXPECT_EQ(c.notice, notices()->lastText()) << c.item;
        EXPECT_EQ(c.mode, notices()->lastMode()) << c.item;
    }
    // The maintenance text is the last child added to the item, which is how it is found here.
    auto* maintenance = dynamic_cast<CCLabelTTF*>(itemOf(hub, 5)->getChildren()->lastObject());
    ASSERT_NE(nullptr, maintenance);
    EXPECT_STREQ("Maintenance_title", maintenance->getString());
}

TEST_F(HubTest, ALockedProduceItemGivesItsNoticeAndOpensNothing) {
    setLevel(1);
    MapScene* hub = enterHub();
    hub->openMenu(MapScene::kProduceButton);
    seconds(0.5);
    // Entering may already have queued notices, so the test looks for one more, not for a fixed
    // count.
    const size_t queued = notices()->queuedCount();
    // Training opens at level 3.
    hub->onMenuItem(itemOf(hub, 2));
    EXPECT_EQ(queued + 1, notices()->queuedCount());
    EXPECT_EQ("MapScene.Level.Lock.title", notices()->lastText());
    EXPECT_EQ(6, notices()->lastMode());
    // Half a second gives a screen that opened by mistake the time to reach the stack.
    seconds(0.5);
    EXPECT_EQ(1u, manager->getSceneStack().size());
}

TEST_F(HubTest, MenuItemsOpenTheirScreens) {
    MapScene* hub = enterHub();
    // The first two store items cross over: item 1 opens shop tab 2 and item 2 opens tab 1. For
    // the produce items the kind of home screen is one less than the item number, 0 for item 1 and
    // 4 for item 5.
    const struct {
        int menu, item;
        std::function<bool(CCScene*)> reached;
    } cases[] = {
        {MapScene::kStoreButton, 1, [](CCScene* s) { auto* h = dynamic_cast<ShopScene*>(s); return h && h->getShownTab() == 2; }},
        {MapScene::kStoreButton, 2, [](CCScene* s) { auto* h = dynamic_cast<ShopScene*>(s); return h && h->getShownTab() == 1; }},
        {MapScene::kStoreButton, 3, [](CCScene* s) { return dynamic_cast<AuctionScene*>(s) != nullptr; }},
        {MapScene::kStoreButton, 4, [](CCScene* s) { return dynamic_cast<DepotScene*>(s) != nullptr; }},
        {MapScene::kProduceButton, 1, [](CCScene* s) { auto* h = dynamic_cast<HomeBaseScene*>(s); return h && h->getKind() == 0; }},
        {MapScene::kProduceButton, 5, [](CCScene* s) { auto* h = dynamic_cast<HomeBaseScene*>(s); return h && h->getKind() == 4; }},
    };
    for (const auto& c : cases) {
        hub->openMenu(c.menu);
        seconds(0.5);
        hub->onMenuItem(itemOf(hub, c.item));
        seconds(1);
        EXPECT_TRUE(c.reached(topScene())) << c.menu << " " << c.item;
        manager->popToRootScene(-1);
        frames(2);
        // The menu is closed and its slide waited out, because openMenu() does nothing for the
        // menu already open and is ignored during a slide.
        hub->closeMenu();
        seconds(0.5);
    }
    // These items are recognised by the request they send, so no scene is expected and only the
    // last request is compared.
    const struct {
        int menu, item;
        const char* request;
    } requests[] = {
        {MapScene::kStoreButton, 5, "casino/LoadConf"},
        {MapScene::kStoreButton, 6, "niudan/check"},
        {MapScene::kSocialButton, 1, "rank/list"},
        {MapScene::kSocialButton, 2, "friend/FriendList"},
    };
    for (const auto& c : requests) {
        hub->openMenu(c.menu);
        seconds(0.5);
        hub->onMenuItem(itemOf(hub, c.item));
        EXPECT_EQ(c.request, lastRequest()) << c.menu << " " << c.item;
        // The loading layer is taken down by hand before the next case begins.
        manager->hideLoading();
        hub->closeMenu();
        seconds(0.5);
    }
}

// The auction as the hub opens it, with the status bar's coin and gem boxes left up at the top
// right: every tab is reached by a finger, none lies under a box (whose tap opens a fast-buy box).
TEST_F(HubTest, EveryAuctionTabIsReachedByATapWithTheStatusBarUp) {
    MapScene* hub = enterHub();
    hub->openMenu(MapScene::kStoreButton);
    seconds(0.5);
    hub->onMenuItem(itemOf(hub, 3));
    seconds(1);
    auto* auction = dynamic_cast<AuctionScene*>(topScene());
    ASSERT_NE(nullptr, auction);
    manager->hideLoading();  // the peer answers nothing here
    seconds(0.5);
    CGamePlayerInfoLayer* bar = CGameSceneManager::sharedPlayerInfoLayer();
    ASSERT_NE(nullptr, bar);
    // A fresh VIPNavigate starts with no tip, so a kind other than 0 later on comes from a tap in
    // this test.
    VIPNavigate::purge();
    // The bid tab comes at both ends: the last round reaches it from another tab, so it passes
    // only if the tap really switches.
    for (int tab : {AuctionScene::kBidTab, AuctionScene::kSellTab, AuctionScene::kSearchTab, AuctionScene::kBidTab}) {
        SCOPED_TRACE(tab);
        CGameNormalButton* button = auction->getTabButton(tab);
        const CCSize size = button->getContentSize();
        const CCPoint centre = button->convertToWorldSpace(CCPointZero);
        // The button's local origin is its centre, so half the size is taken off each way: a
        // centre at x 300 and a width of 100 would start at 250. The value box below has its
        // origin in the corner and needs no shift.
        const CCRect tabArea(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
        for (int item : {CGamePlayerInfoLayer::kCoins, CGamePlayerInfoLayer::kGems}) {
            PortraitProgress* box = bar->getValueBox(item);
            ASSERT_NE(nullptr, box);
            const CCPoint corner = box->convertToWorldSpace(CCPointZero);
            const CCRect boxArea(corner.x, corner.y, box->getContentSize().width, box->getContentSize().height);
            // The areas are compared as well as the tap, since a tap on the centre alone would
            // miss a box that covers just the tab's edge.
            EXPECT_FALSE(tabArea.intersectsRect(boxArea)) << "under status bar item " << item;
        }
        tap(centre.x, centre.y);
        seconds(0.2);
        EXPECT_EQ(tab, auction->getCurrentTab());
        EXPECT_EQ(0, VIPNavigate::getInstance()->getTipKind()) << "no fast-buy box";
    }
    manager->hideLoading();
}

// A tutorial whose next step points at the Store menu's gacha item.
class GachaPointerHubTest : public HubTest {
protected:
    // Replaces the fixture's tutorial. The gacha step is the first child, so it is the next to
    // run, and the spare step behind it means that the tree does not end with the gacha step.
    std::string tutorialTree() const override {
        return R"([{"ftue_id": "ftue_root", "type": "", "tag": "0", "parent_id": "", "resume": "-1", "level": "0",
  "ui_type": "9", "children": [
   {"ftue_id": "kFTUE_Gacha_Button_click", "parent_id": "ftue_root", "resume": "-1", "level": "0", "ui_type": "2"},
   {"ftue_id": "kFTUE_Hub_Spare", "parent_id": "ftue_root", "resume": "-1", "level": "0", "ui_type": "9"}
  ]}])";
    }
};

// Six items stand in the Store menu now that the casino has its place: the pointer of the gacha
// step stands over the gacha item (the sixth), not over the casino beside it, and that item
// takes the step.
TEST_F(GachaPointerHubTest, TheGachaPointerStandsOverTheStoreMenusGachaItem) {
    MapScene* hub = enterHub();
    hub->openMenu(MapScene::kStoreButton);
    seconds(1);
    ASSERT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6}), shownTags(hub));
    // The test starts no step itself. Opening the menu has to start it, once the items are there
    // to point at.
    FTUEData* step = FTUEManager::getInstance()->getRunningStep();
    ASSERT_NE(nullptr, step);
    ASSERT_EQ("kFTUE_Gacha_Button_click", step->ftue_id);
    CCNode* gacha = itemOf(hub, 6);
    CCNode* casino = itemOf(hub, 5);
    ASSERT_TRUE(gacha && casino);
    // A position is relative to the parent, so it goes through the parent to become a world point
    // like the pointer's.
    const CCPoint gachaAt = gacha->getParent()->convertToWorldSpace(gacha->getPosition());
    const CCPoint casinoAt = casino->getParent()->convertToWorldSpace(casino->getPosition());
    // If both items stood at the same x, the next check could not tell the gacha from the casino.
    ASSERT_GT(std::abs(gachaAt.x - casinoAt.x), 1.0f);
    EXPECT_FLOAT_EQ(gachaAt.x, step->p1.x);
    // Placed as the menu arrives, the pointer stands 150 over the item, within its height.
    EXPECT_NEAR(gachaAt.y + 150, step->p1.y, gacha->getContentSize().height / 2);
    // The wrong item must neither finish the step nor move it on; the step still has to be current
    // when the gacha item is pressed.
    hub->onMenuItem(casino);
    EXPECT_TRUE(FTUEManager::getInstance()->isCurrentStep("kFTUE_Gacha_Button_click")) << "the casino waits";
    hub->onMenuItem(gacha);
    EXPECT_EQ("niudan/check", lastRequest());
}

TEST_F(HubTest, OnlyTheCorpsItemActsWhileItsTutorialStepRuns) {
    MapScene* hub = enterHub();
    hub->openMenu(MapScene::kSocialButton);
    seconds(0.5);
    FTUEManager* ftue = FTUEManager::getInstance();
    ASSERT_TRUE(ftue->startStep("kFTUE_Hub_Hold", nullptr, nullptr, CCPointZero));
    ftue->finishStep("kFTUE_Hub_Hold", false);
    ASSERT_TRUE(ftue->startStep("kFTUE_Intro_Battle_Team_3", nullptr, nullptr, CCPointZero));
    // A known request goes out first. If the friend item, number 2, acted, it would replace this
    // as the last one, so "news/get" still standing proves that it sent nothing.
    http->requestNewsGet(receiver, callfuncO_selector(apptest::ReplyReceiver::onReply), 0);
    hub->onMenuItem(itemOf(hub, 2));
    EXPECT_EQ("news/get", lastRequest());
    hub->onMenuItem(itemOf(hub, 3));
    EXPECT_EQ("corps/index", lastRequest());
    // Pressing the corps item sends its request and also ends the step, so the other items are no
    // longer held back.
    EXPECT_FALSE(FTUEManager::getInstance()->isRunning());
}

TEST_F(HubTest, TheTaskButtonFollowsItsBadges) {
    MapScene* hub = enterHub();
    NotifyManager* badges = NotifyManager::getInstance();
    // Badge counts of "notify_task", "notify_day" and "notify_register".
    const struct {
        int task, day, signIn;
        const char* request;
    } cases[] = {
        {0, 0, 0, "task/DayTask"}, {1, 1, 0, "task/DayTask"}, {0, 1, 1, "task/DayTask"},
        {1, 0, 1, "task/MyTask"},  {0, 0, 1, "signin/get"},
    };
    for (const auto& c : cases) {
        // The counts go in as a server reply with numbers written as strings, so the reading of
        // that reply is tested along with the choice.
        badges->onNoticeCountsResponse(CGameJsonHelper::parseDictionary(
            CCString::createWithFormat(R"({"optcode":"true","data":{"notify_task":"%d","notify_day":"%d",)"
                                       R"("notify_register":"%d"}})",
                                       c.task, c.day, c.signIn)->m_sString));
        hub->onSideButton(hub->getButton(MapScene::kTaskButton));
        EXPECT_EQ(c.request, lastRequest()) << c.task << c.day << c.signIn;
        manager->hideLoading();
    }
}

TEST_F(HubTest, SideButtonLocksAndTheirLift) {
    setLevel(2);
    MapScene* hub = enterHub();
    CGameNormalButton* notice = hub->getButton(MapScene::kNoticeButton);
    CGameNormalButton* event = hub->getButton(MapScene::kEventButton);
    ASSERT_NE(nullptr, notice->getChildByTag(MapScene::kLockOverlayTag));
    ASSERT_NE(nullptr, event->getChildByTag(MapScene::kLockOverlayTag));
    // Both buttons carry the lock overlay but differ in how they refuse. The notice button stays
    // enabled so that a press can explain the lock, while the event button takes no press.
    EXPECT_TRUE(notice->isEnabled());
    EXPECT_FALSE(event->isEnabled());
    EXPECT_EQ(nullptr, hub->getButton(MapScene::kTaskButton)->getChildByTag(MapScene::kLockOverlayTag));
    // The code of the last request is kept to show that the locked press sends nothing.
    int sent = http->getLastOptcode();
    hub->onNoticeButton(notice);
    EXPECT_EQ("MapScene.Level.Lock.title", notices()->lastText());
    EXPECT_EQ(6, notices()->lastMode());
    EXPECT_EQ(sent, http->getLastOptcode());
    // Above level 4 the hub's guides lift the event button's lock.
    setLevel(5);
    hub->runMapGuides();
    EXPECT_EQ(nullptr, event->getChildByTag(MapScene::kLockOverlayTag));
    EXPECT_TRUE(event->isEnabled());
}

TEST_F(HubTest, NotificationsTheHubFollows) {
    MapScene* hub = enterHub();
    CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
    CCNode* secondIcon = hub->getChatSecondIcon();
    ASSERT_NE(nullptr, secondIcon);
    // Only counts above 0 show the icon, so -1 hides it just as 0 does. The rows alternate so that
    // each one has to change what the row before left.
    const struct {
        int count;
        bool shown;
    } chat[] = {{1, true}, {0, false}, {3, true}, {-1, false}};
    for (const auto& c : chat) {
        centre->postNotification("notify_chat", CGameNotification::create(c.count));
        EXPECT_EQ(c.shown, secondIcon->isVisible()) << c.count;
    }
    // A broadcast shows the banner, unless a dungeon panel is open (the banner shows only while
    // it has a text to show).
    BroadcastManager::getInstance()->fillTips();
    centre->postNotification("MSG_RECV_BROADCAST_MSG");
    EXPECT_TRUE(hub->getBroadcastFrame()->isVisible());
    // Hidden by hand, so that a broadcast that wrongly showed the banner during the panel would be
    // noticed.
    hub->getBroadcastFrame()->setVisible(false);
    GameMapLayer::setDungeonFocus(true);
    hub->getMapLayer()->openDungeon(1, -1, 0);
    ASSERT_TRUE(hub->isPanelOpen());
    centre->postNotification("MSG_RECV_BROADCAST_MSG");
    EXPECT_FALSE(hub->getBroadcastFrame()->isVisible());
    // Off stage the hub hears nothing.
    manager->pushScene(CCScene::create(), -1);
    frames(2);
    // The panel is closed first, since it would keep the banner hidden too. What is left to
    // explain the hidden banner is that the hub is off stage.
    hub->getMapLayer()->closePanel();
    centre->postNotification("MSG_RECV_BROADCAST_MSG");
    EXPECT_FALSE(hub->getBroadcastFrame()->isVisible());
}

TEST_F(HubTest, TheChatButtonTogglesTheChatRoom) {
    MapScene* hub = enterHub();
    hub->onChatButton(nullptr);
    EXPECT_TRUE(hub->getChatRoom()->isMoving());
    // Pressed while the room is still sliding, the button must do nothing. If this press counted,
    // the room would end up closed instead of open.
    hub->onChatButton(nullptr);
    seconds(0.5);
    EXPECT_TRUE(hub->getChatRoom()->isOpen());
    hub->onChatButton(nullptr);
    seconds(0.5);
    EXPECT_FALSE(hub->getChatRoom()->isOpen());
}

TEST_F(HubTest, LevelUpOverlayOnlyAfterAFirstVisit) {
    // The first hub after start-up: no overlay.
    setLevel(3);
    enterHub();
    EXPECT_FALSE(manager->isShowing(CGameSceneManager::kLevelUp));
    // The first visit only records the level, which the next hub compares with.
    EXPECT_EQ(3, MapScene::getLastSeenLevel());
    // Back from a battle that raised the level by two: one overlay, the focus cleared.
    manager->replaceScene(CCScene::create(), -1);
    frames(2);
    // The value outlives the hub that was replaced; otherwise the next one would have nothing to
    // compare 5 with.
    EXPECT_EQ(3, MapScene::getLastSeenLevel());
    setLevel(5);
    // Set on purpose, so that its clearing can be seen. A level-up puts the overlay first and
    // drops the return to the dungeon.
    GameMapLayer::setDungeonFocus(true);
    enterHub();
    EXPECT_TRUE(manager->isShowing(CGameSceneManager::kLevelUp));
    EXPECT_FALSE(GameMapLayer::hasDungeonFocus());
    EXPECT_EQ(5, MapScene::getLastSeenLevel());
}

// A level-up another screen showed (the task list) is the hub's last seen level, also with a
// scene pushed over the hub.
TEST_F(HubTest, ALevelShownElsewhereIsTheLastSeenLevel) {
    setLevel(3);
    enterHub();
    manager->pushScene(CCScene::create(), -1);
    frames(2);
    // This has to arrive while the hub is covered, unlike the broadcast, which the hub ignores off
    // stage. Otherwise it would show the same level-up again on its return.
    LevelShown::post(4);
    EXPECT_EQ(4, MapScene::getLastSeenLevel());
}

TEST_F(HubTest, DailyPopupsAfterTheMapIsReady) {
    // Above level 3 on the day's first login: the sign-in; news that is pending follows it.
    player->setDayFirstLogin(1);
    NotifyManager::getInstance()->setNoticeBadge(2);
    MapScene* hub = enterHub();
    // Only the sign-in is requested. The news is put off through newsAfterSignIn, as a second
    // request now would have replaced this one as the last.
    EXPECT_EQ("signin/get", lastRequest());
    EXPECT_TRUE(hub->newsAfterSignIn);
    // The first-login mark is used up, so another enter on the same day does not ask for the
    // sign-in again.
    EXPECT_EQ(0, player->getDayFirstLogin());
    EXPECT_FALSE(player->isNewsOnce());
    manager->hideLoading();
    // The sign-in popup closes: the news pages come next.
    hub->runMapGuides();
    EXPECT_EQ("news/get", lastRequest());
    EXPECT_FALSE(hub->newsAfterSignIn);
    EXPECT_FALSE(player->isNewsPending());
}

TEST_F(HubTest, TheRecipeProfessionIsAskedOnceAndRemembered) {
    MapScene* hub = enterHub();
    hub->openMenu(MapScene::kProduceButton);
    seconds(0.5);
    ASSERT_NE(nullptr, hub->getRecipeItemButton());
    hub->onMenuItem(itemOf(hub, 4));
    ASSERT_NE(nullptr, hub->getMsgbox());
    auto* list = dynamic_cast<ProfessionalListLayer*>(hub->getProfessionList());
    ASSERT_NE(nullptr, list);
    // Nothing is chosen yet, so the box cannot be confirmed. Selecting a row is what enables its
    // button.
    EXPECT_FALSE(hub->getMsgbox()->getRedButton()->isEnabled());
    list->selectRow(1);
    EXPECT_TRUE(hub->getMsgbox()->getRedButton()->isEnabled());
    hub->onProfessionChosen(nullptr);
    EXPECT_EQ(nullptr, hub->getMsgbox());
    EXPECT_EQ(nullptr, hub->getProfessionList());
    EXPECT_EQ("recipe/profession", lastRequest());
    // Row 1 stands for profession 6: the list maps places to profession numbers. The choice is
    // only held in the hub until the server accepts it.
    EXPECT_EQ(6, hub->getChosenProfession());
    // A failure keeps the plain item.
    CGameNormalButton* plain = hub->getRecipeItemButton();
    hub->onProfessionResponse(CGameJsonHelper::parseDictionary(R"({"optcode":"false","errcode":"20001"})"));
    EXPECT_EQ(plain, hub->getRecipeItemButton());
    // HomeData stays at 0 after the failure, so the player can be asked again.
    EXPECT_EQ(0, HomeData::getInstance()->getProfessionType());
    // Success: the profession's own item takes the plain one's place and the recipes open.
    hub->onProfessionResponse(CGameJsonHelper::parseDictionary(R"({"optcode":"true","errcode":"0","data":{}})"));
    EXPECT_EQ(6, HomeData::getInstance()->getProfessionType());
    ASSERT_NE(plain, hub->getRecipeItemButton());
    // The new button has to carry the old one's tag and stand in the shown row, or a lookup of
    // item 4 would fail.
    EXPECT_EQ(hub->getRecipeItemButton(), itemOf(hub, 4));
    seconds(1);
    auto* home = dynamic_cast<HomeBaseScene*>(topScene());
    ASSERT_NE(nullptr, home);
    // The recipes are the home screen's kind 3, opened by the successful reply without another
    // press.
    EXPECT_EQ(3, home->getKind());
}

TEST_F(HubTest, AnEvaluateEventOpensTheRatePromptOnce) {
    MapScene* hub = enterHub();
    // Here true is the answer to what the hub leaves alone: no event, an event of another name,
    // and one already marked as handled. The handled mark is what keeps one event from opening the
    // prompt twice.
    EXPECT_TRUE(hub->onServerEvent(nullptr));
    EXPECT_TRUE(hub->onServerEvent(CGameServerEvent::create("other", nullptr)));
    CGameServerEvent* handled = CGameServerEvent::create("evaluate_game", nullptr);
    handled->setHandled(true);
    EXPECT_TRUE(hub->onServerEvent(handled));
    // Same name as the event before but not yet handled, so the hub acts on it and answers false.
    EXPECT_FALSE(hub->onServerEvent(CGameServerEvent::create("evaluate_game", nullptr)));
}

}  // namespace
