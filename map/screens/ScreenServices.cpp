// The services the screens serve: the scene stack, the overlays, the guide, the status bar and the
// timers over the scene manager; the hub over the map hub; the other subsystems' pages, the mail
// popup, the gacha, the journey, the category picker, the reward boxes, the map's views and the
// notices over their screens.
#include "map/screens/ScreenServices.h"

#include "economy/AuctionSearchView.h"
#include "economy/CGameCorpsDepotLayer.h"
#include "economy/CGameCorpsShopLayer.h"
#include "economy/CGameGetEmailRewardLayer.h"
#include "economy/CategoryTab.h"
#include "economy/GachaLayer.h"
#include "economy/ShopScene.h"
#include "economy/VIPNavigate.h"
#include "home/HomeData.h"
#include "map/MopUpSweepResult.h"
#include "map/journey/CGameHeroJourneyManager.h"
#include "map/journey/MachineJourney.h"
#include "map/model/MapDungeonRegistry.h"
#include "map/screens/CGameMopUpLayer.h"
#include "map/screens/MapScene.h"
#include "map/view/DungeonDescPanel.h"
#include "map/view/DungeonEffectNode.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/CGameTimerLayer.h"
#include "pvp/PVPDungeonLayer.h"
#include "services/Services.h"
#include "session/CGameLoginLogic.h"
#include "session/CGameSceneManager.h"
#include "session/CGameSettingDataManager.h"
#include "session/TQWebView.h"
#include "session/statusbar/CGamePlayerInfoLayer.h"
#include "social/CGameCorpsScene.h"

USING_NS_CC;

namespace {

CGameSceneManager* sceneManager() {
    return CGameSceneManager::getInstance();
}

// Most calls need a scene manager that is already running: none is made for them.
CGameSceneManager* runningScenes() {
    // Callers test the result for null and then do nothing or report false.
    return CGameSceneManager::existingInstance();
}

// May be null, so each user tests it before laying out or animating the bar.
CGamePlayerInfoLayer* bar() {
    return CGameSceneManager::sharedPlayerInfoLayer();
}

// Turns an empty text into the null the message box takes for a part left out. The pointer belongs
// to the string passed in and is good only while that string lives unchanged.
const char* orNull(const std::string& text) {
    return text.empty() ? nullptr : text.c_str();
}

class ScreenScenes final : public SceneService {
public:
    void pushScene(CCScene* scene, float fade) override { sceneManager()->pushScene(scene, fade); }
    void popScene(float fade) override { sceneManager()->popScene(fade); }
    void popToRootScene(float fade) override { sceneManager()->popToRootScene(fade); }
    bool transitionRunning() override { return sceneManager()->isTransitionRunning(); }
    bool inGame() override { return CGameLoginLogic::getInstance()->isInGame(); }
    void autoLogin() override { CGameLoginLogic::getInstance()->requestAutoLogin(); }
    // Drops the scene manager first, then marks the player as logged out and resets the login
    // logic. The login object itself stays and can be used for the next login.
    void leaveGame() override {
        CGameSceneManager::purge();
        CGameLoginLogic* login = CGameLoginLogic::getInstance();
        login->setLoggedIn(false);
        login->resetState();
    }
    // Calls the maker that installScreenServices stored, once per request; null when no maker was
    // given.
    CCScene* loginScene() override { return m_loginScene ? m_loginScene() : nullptr; }

    CCScene* (*m_loginScene)() = nullptr;
};

class ScreenOverlays final : public OverlayService {
public:
    void showLoading() override { sceneManager()->showLoading(); }
    void hideLoading() override { sceneManager()->hideLoading(); }
    void blockTouches() override { sceneManager()->blockTouches(); }
    void unblockTouches() override { sceneManager()->unblockTouches(); }
    // Both buttons report to the same target. An empty title or button label is passed on as null,
    // while the body text is passed even when it is empty.
    void showMessageBox(const MessageBox& box) override {
        sceneManager()->showMessageBoxTwoButtons(box.text.c_str(), orNull(box.title), orNull(box.button1),
                                                 box.callback1, box.target, orNull(box.button2), box.callback2,
                                                 box.target, box.titleSize);
    }
    void showErrorCode(int errcode) override {
        if (CGameSceneManager* scenes = runningScenes()) scenes->showErrorCode(errcode);
    }
    void showTextMessage(const char* text) override { sceneManager()->showTextMessage(text); }
    void showFloatNotice(const char* text, FloatNotice kind) override { sceneManager()->showFloatNotice(text, kind); }
    void showReloadGameBox() override { sceneManager()->showReloadGameBox(nullptr, nullptr); }
    // Shows the levels without a follow-up. The map scene calls the scene manager directly
    // instead, because it has to continue with its daily popups when the overlay is done.
    void showLevelUp(int firstLevel, int lastLevel) override {
        sceneManager()->showLevelUp(firstLevel, lastLevel, nullptr, nullptr);
    }
    void showVipTip(VipTip tip, int value) override { VIPNavigate::getInstance()->showTip(tip, value); }
};

class ScreenGuide final : public GuideService {
public:
    void showTalk(const char* key, CCObject* endTarget, SEL_CallFunc end) override {
        if (CGameSceneManager* scenes = runningScenes())
            scenes->showTalking(key, 1, nullptr, nullptr, endTarget, end);
    }
    // The result tells the caller whether the guide was put up; it is false as well when no scene
    // manager is running.
    bool showTutorialGuide(FTUEData* step, const CCPoint& point) override {
        CGameSceneManager* scenes = runningScenes();
        return scenes && scenes->showFTUEGuide(step, point);
    }
    void hideTutorialGuide() override {
        if (CGameSceneManager* scenes = runningScenes()) scenes->hideFTUEGuide();
    }
};

class ScreenStatusBar final : public StatusBarService {
public:
    void setVisible(bool visible) override {
        if (CGamePlayerInfoLayer* b = bar()) b->setVisible(visible);
    }
    // The bar takes plain indexes, so the values of StatusItem and ItemAlign have to agree with
    // the bar's own numbering. The index array lives only until this call returns.
    void showOnlyItems(const std::vector<StatusItem>& items, ItemAlign align, float left, float right) override {
        CGamePlayerInfoLayer* b = bar();
        if (!b) return;
        std::vector<int> indexes;
        for (StatusItem item : items) indexes.push_back(int(item));
        b->showOnlyItems(indexes.data(), int(indexes.size()), int(align), left, right);
    }
    void showAllItems() override {
        if (CGamePlayerInfoLayer* b = bar()) b->showAll();
    }
    void hideItems() override {
        if (CGamePlayerInfoLayer* b = bar()) b->hideItemsImmediately();
    }
    void slideItems(bool out) override {
        CGamePlayerInfoLayer* b = bar();
        if (!b) return;
        if (out)
            b->slideItemsOut();
        else
            b->slideItemsIn();
    }
    void showInfoFrame(InfoFrame frame, const CCPoint& at) override {
        if (CGamePlayerInfoLayer* b = bar()) b->showInfoFrame(int(frame), at);
    }
    void removeInfoFrame() override {
        if (CGamePlayerInfoLayer* b = bar()) b->removeInfoFrame();
    }
    // Returns whether a flight was started. Without a bar the callback runs at once, before the
    // return, so a caller that waits for done to go on is not left hanging; it must be ready for
    // done to come inside this very call.
    bool flyReward(const CCPoint& from, int itemType, int cardId, int itemId, int amount, CCObject* target,
                   SEL_CallFunc done) override {
        CGamePlayerInfoLayer* b = bar();
        if (!b) {
            if (target && done) (target->*done)();
            return false;
        }
        b->flyReward(from, itemType, cardId, itemId, amount, target, done);
        return true;
    }
};

class ScreenTimers final : public TimerService {
public:
    // Without a running scene manager the timer is dropped and neither callback is registered;
    // hasTimer then answers false for it.
    void addTimer(int id, float totalSeconds, CCObject* finishTarget, SEL_CallFunc finish, float tickSeconds,
                  CCObject* tickTarget, SEL_CallFunc tick) override {
        if (CGameSceneManager* scenes = runningScenes())
            scenes->addTimer(id, totalSeconds, finishTarget, finish, tickSeconds, tickTarget, tick);
    }
    void removeTimer(int id) override {
        if (CGameSceneManager* scenes = runningScenes()) scenes->removeTimer(id);
    }
    // Three things must hold: a running scene manager, its timer layer and the id in that layer. A
    // missing link counts as no timer.
    bool hasTimer(int id) override {
        CGameSceneManager* scenes = runningScenes();
        CGameTimerLayer* timers = scenes ? scenes->getTimerLayer() : nullptr;
        return timers && timers->hasTimer(id);
    }
};

// The shop and the gacha show only coins and gems, also once the hub comes back.
void showCoinsAndGems() {
    if (CGamePlayerInfoLayer* b = bar()) {
        const int shown[] = {CGamePlayerInfoLayer::kCoins, CGamePlayerInfoLayer::kGems};
        // The first 2 is the number of entries in shown, the second the alignment, in the same
        // order as ScreenStatusBar passes them. Adding an item means raising the count too.
        b->showOnlyItems(shown, 2, 2, 0, 0);
    }
    // The flag lives in the hub service's state, so it is touched only when a map scene exists and
    // a hub service is installed. The second test matters because asking for the hub before
    // installation has nothing to give.
    if (MapScene::getInstance() && Services::installed().hub) Services::hub().state().infoBarItemsShown = false;
}

// Moves between the hub and other screens by leaving a destination in the shared state, which the
// hub picks up when it shows. Some calls build a new hub, some return to the one at the root of
// the stack, and jumpToPage acts on the living hub at once. For a destination, -1 stands for no
// particular dungeon or level.
class ScreenHub final : public HubService {
public:
    void openPage(HubPage page) override { leaveFor({page, -1, -1}); }
    void openDungeon(int dungeonId, int levelId) override { leaveFor({HubPage::Dungeon, dungeonId, levelId}); }
    void openAuctionSearch(const std::string& keyword) override {
        // Set before the hub is replaced, so the keyword is already in place when the auction page
        // is built.
        AuctionSearchView::setPresetKeyword(keyword);
        leaveFor({HubPage::Auction, -1, -1});
    }
    void openAuctionForItem(int itemType) override {
        // The search tab that enters next looks for the item type at once.
        AuctionSearchView::setPendingFilter(itemType, 6);
        // The hub lays its status bar out again when it shows.
        CGamePlayerInfoManager::getInstance()->setFirstMapVisit(false);
        // Unlike openAuctionSearch, this goes back to the hub that exists instead of making a new
        // one. Without a hub there is nobody to read the page, so only the scenes are popped.
        if (MapScene::getInstance()) state().pending.page = HubPage::Auction;
        sceneManager()->popToRootScene(-1);
    }
    void replaceWithHub(float fade, HubPage page) override {
        MapScene* map = MapScene::scene();
        // HubPage::None leaves whatever page was pending before. The page is written after the map
        // is made and before it is put on stage.
        if (map && page != HubPage::None) state().pending.page = page;
        sceneManager()->replaceScene(map, fade);
    }
    void forgetHub() override { MapScene::clearInstance(); }
    // Moves nothing by itself: it notes the page for the time the player comes back to the hub,
    // and marks the bar's items as not shown. Without a hub both notes are left out.
    void openPageOnReturn(HubPage page) override {
        if (!MapScene::getInstance()) return;
        state().infoBarItemsShown = false;
        state().pending.page = page;
    }
    // Acts at once on the hub that exists, without going through the pending destination, and does
    // nothing when there is none.
    void jumpToPage(HubPage page) override {
        if (MapScene* hub = MapScene::getInstance()) hub->jumpToPage(page, -1, -1);
    }
    void invalidateInfoBar() override {
        if (MapScene::getInstance()) state().infoBarLayoutValid = false;
    }
    void closeFirstPay() override {
        // The flag is cleared even with no hub alive; the button needs removing only where a hub
        // already shows it.
        CGamePlayerInfoManager::getInstance()->setShowFirstPay(0);
        if (MapScene* hub = MapScene::getInstance()) hub->removePotionButton();
    }

private:
    // A new hub in place of the whole stack, entering on the destination.
    void leaveFor(const HubDestination& destination) {
        // The map is made first, so a failure returns with the scene stack and the pending
        // destination untouched. The destination is stored before the new scene can enter and read
        // it. Popping to the root comes before the replacement because that swaps a single scene:
        // from root, A and B the pop leaves the root, and the map takes its place.
        MapScene* map = MapScene::scene();
        if (!map) return;
        state().pending = destination;
        sceneManager()->popToRootScene(0);
        sceneManager()->replaceScene(map, 0);
    }
};

class ScreenShopPages final : public ShopPageService {
public:
    // Only builds the scene and selects the tab; showing it is left to openShop or the caller. The
    // 0 fills the place where openVipShop passes a VIP level. Null when the shop could not be
    // made.
    CCScene* shopScene(ShopTab tab) override {
        ShopScene* shop = ShopScene::create();
        if (shop) shop->showTab(int(tab), 0);
        return shop;
    }
    void openShop(CCScene* shop) override {
        showCoinsAndGems();
        sceneManager()->pushScene(shop, 0.25f);
    }
    // Builds and pushes in one call, since the VIP level has to reach showTab before the shop is
    // shown.
    void openVipShop(int vipLevel) override {
        ShopScene* shop = ShopScene::create();
        if (!shop) return;
        shop->showTab(int(ShopTab::Vip), vipLevel);
        sceneManager()->pushScene(shop, 0.5f);
    }
};

class ScreenCorpsPages final : public CorpsPageService {
public:
    CCScene* corpsScene(CorpsTab tab) override { return CGameCorpsScene::create(int(tab)); }
    CCLayer* createCorpsShop() override { return CGameCorpsShopLayer::create(); }
    CCLayer* createCorpsDepot() override { return CGameCorpsDepotLayer::create(); }
    // Members get a bar without items, others one with coins alone. In the last call 1 is the
    // length of coinsOnly and 2 the alignment.
    void showCorpsStatusBar(bool member) override {
        CGamePlayerInfoLayer* b = bar();
        if (!b) return;
        if (member) {
            b->hideItemsImmediately();
            return;
        }
        const int coinsOnly[] = {CGamePlayerInfoLayer::kCoins};
        b->showOnlyItems(coinsOnly, 1, 2, 0, 0);
    }
};

class ScreenMail final : public MailService {
public:
    // The callback is attached before popIn, so it is in place by the time the player can act on
    // the popup. A null result means nothing was opened and onReceived will not be called.
    CCLayer* mailRewardPopup(CCDictionary* mail, int touchPriority, CCObject* target, SEL_CallFunc onReceived) override {
        CGameGetEmailRewardLayer* popup = CGameGetEmailRewardLayer::create(mail, touchPriority);
        if (!popup) return nullptr;
        popup->setReceiveCallback(target, onReceived);
        CGameGetEmailRewardLayer::popIn(popup);
        return popup;
    }
};

class ScreenGacha final : public GachaService {
public:
    CCScene* gachaScene(CCDictionary* check) override { return GachaLayer::create(check); }
    void showGachaStatusBar() override { showCoinsAndGems(); }
};

class ScreenJourney final : public JourneyService {
public:
    MachineBase* createJourneyMachine(HomeMachine* record) override {
        return MachineJourney::create(record, MachineJourney::kMachineType);
    }
    HomeCard* journeyHero() override { return CGameHeroJourneyManager::getInstance()->getCurrentHero(); }
};

class ScreenCategoryPicker final : public CategoryPickerService {
public:
    // Handed out as a plain CCNode, so callers do not depend on CategoryTab; they give the node
    // back to setCategoryTabType to change it.
    CCNode* createCategoryTab(CategoryOptions options, int touchPriority, CCObject* target,
                              SEL_IntHandler selector) override {
        CategoryTab* tab = CategoryTab::create(int(options), touchPriority);
        if (tab) tab->setSelectCallback(target, selector);
        return tab;
    }
    void setCategoryTabType(CCNode* picker, CategoryOptions options) override {
        // The cast finds the real type again. A null picker or a node of another class is ignored.
        if (auto* tab = dynamic_cast<CategoryTab*>(picker)) tab->setCategoryType(int(options));
    }
    void sortByCategory(CCArray* items, SortCategory category) override { sortCardsByCategory(items, int(category)); }
};

class ScreenRewards final : public RewardService {
public:
    // The box is returned without a parent, and the caller has to add it to a scene. onContinue is
    // registered as the box's close callback.
    CCNode* mopUpResult(CCArray* sweeps, int touchPriority, CCObject* target, SEL_CallFuncO onContinue) override {
        CGameMopUpLayer* box = CGameMopUpLayer::createWithResult(sweeps, 1, false, touchPriority);
        if (box) box->setCloseCallback(target, onContinue);
        return box;
    }
    void showPackRewards(CCArray* items, CCNode* parent, int touchPriority) override {
        // Pack rewards borrow the sweep box: the items are put into a sweep result that holds
        // nothing else. Unlike mopUpResult, this adds the box to parent itself, at z-order 100, so
        // parent must not be null.
        MopUpSweepResult pack;
        pack.items->addObjectsFromArray(items);
        if (CGameMopUpLayer* box = CGameMopUpLayer::createWithRewards(pack, touchPriority)) parent->addChild(box, 100);
    }
};

class ScreenMapViews final : public MapViewService {
public:
    CCNode* dungeonDescPanel(MapDungeonArea* dungeon, const CCSize& size) override {
        return DungeonDescPanel::create(dungeon, size);
    }
    CCNode* closeUpEffects(int dungeonId) override { return DungeonEffectNode::create(dungeonId); }
    CCLayer* pvpPanel(MapDungeonArea* entrance) override { return PVPDungeonLayer::create(entrance); }
};

class ScreenNotices final : public NoticeService {
public:
    void openWebView(const char* url, bool hidden) override { sceneManager()->openWebView(url, hidden); }
    CCObject* openWebPage(const char* address, const CCRect& frame) override {
        TQWebView* view = TQWebView::create();
        // The extra reference keeps the view alive beyond the current autorelease pool, as it is
        // given no parent here. It passes to the caller, who has to release the returned object
        // when finished with it.
        view->retain();
        view->showWebView(address, frame.origin.x, frame.origin.y, frame.size.width, frame.size.height);
        return view;
    }
    // Taken from the settings manager's fields, not from the director's window size, so the two
    // may differ where the design resolution is scaled.
    CCSize deviceScreenSize() override {
        CGameSettingDataManager* settings = CGameSettingDataManager::getInstance();
        return CCSizeMake(settings->screenWidth, settings->screenHeight);
    }
    void queueImageDownload(CCString* url, const std::string& path, int page) override {
        CGameSettingDataManager::getInstance()->queueImageDownload(url, path, page);
    }
    CCArray* queuedImageUrls() override { return CGameSettingDataManager::getInstance()->getDownloadUrls(); }
    void preloadNoticeImages(CCArray* news) override {
        CGameSettingDataManager::getInstance()->checkNoticeImages(news);
    }
    void setEventImageListener(CGameEventTaskLayer* window) override {
        CGameSettingDataManager::getInstance()->setEventTaskLayer(window);
    }
};

}  // namespace

// The services are function statics: built on the first call and kept until the program ends, so
// the pointers given to Services stay valid. The battle service is held by address as well and
// must live as long as the services are in use.
void installScreenServices(BattleService& battles, CCScene* (*loginScene)()) {
    static ScreenScenes scenes;
    static ScreenOverlays overlays;
    static ScreenGuide guide;
    static ScreenStatusBar statusBar;
    static ScreenTimers timers;
    static ScreenHub hub;
    static ScreenShopPages shopPages;
    static ScreenCorpsPages corpsPages;
    static ScreenMail mail;
    static ScreenGacha gacha;
    static ScreenJourney journey;
    static ScreenCategoryPicker categoryPicker;
    static ScreenRewards rewards;
    static ScreenMapViews mapViews;
    static ScreenNotices notices;
    // Assigned on each call, outside the static's one-time construction, so a later call can
    // change the login maker.
    scenes.m_loginScene = loginScene;
    // Filled by position: a new service has to be inserted at the place its interface has in what
    // install takes.
    Services::install({&scenes, &overlays, &guide, &statusBar, &timers, &hub, &shopPages, &corpsPages, &mail, &gacha,
                       &journey, &categoryPicker, &rewards, &mapViews, &notices, &battles});
}
