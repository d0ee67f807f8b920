#include "services/Services.h"

#include <cstdlib>

namespace {

// The stand-ins a caller gets for a service that is not installed: they do nothing and answer
// null, 0 or false.
struct NoScenes final : SceneService {
    void pushScene(cocos2d::CCScene*, float) override {}
    void popScene(float) override {}
    void popToRootScene(float) override {}
    void replaceScene(cocos2d::CCScene*, float) override {}
    bool inGame() override { return false; }
    void autoLogin() override {}
    void leaveGame() override {}
    cocos2d::CCScene* loginScene() override { return nullptr; }
};

struct NoOverlays final : OverlayService {
    void showLoading() override {}
    void hideLoading() override {}
    void blockTouches() override {}
    void unblockTouches() override {}
    void showMessageBox(const MessageBox&) override {}
    void messageBoxClosed() override {}
    void errorDialogClosed() override {}
    void showErrorCode(int) override {}
    void showTextMessage(const char*) override {}
    void showFloatNotice(const char*, int) override {}
    void showReloadGameBox() override {}
    void showLevelUp(int, int) override {}
    void showVipTip(int, int) override {}
    void showTalk(const char*, cocos2d::CCObject*, cocos2d::SEL_CallFunc) override {}
    bool showTutorialGuide(FTUEData*, const cocos2d::CCPoint&) override { return false; }
    void hideTutorialGuide() override {}
    void openWebView(const char*, bool) override {}
    void levelUpClosed() override {}
};

struct NoStatusBar final : StatusBarService {
    void setVisible(bool) override {}
    void showOnlyItems(const std::vector<int>&, int, float, float) override {}
    void showAllItems() override {}
    void hideItems() override {}
    void slideItems(bool) override {}
    void showInfoFrame(int, const cocos2d::CCPoint&) override {}
    void removeInfoFrame() override {}
    bool flyReward(const cocos2d::CCPoint&, int, int, int, int, cocos2d::CCObject*, cocos2d::SEL_CallFunc) override {
        return false;
    }
};

struct NoTimers final : TimerService {
    void addTimer(int, float, cocos2d::CCObject*, cocos2d::SEL_CallFunc, float, cocos2d::CCObject*,
                  cocos2d::SEL_CallFunc) override {}
    void removeTimer(int) override {}
    bool hasTimer(int) override { return false; }
};

struct NoHub final : HubService {
    void openPage(int, int, const std::string&) override {}
    void openDungeonLevel(int, int) override {}
    void openPageOnReturn(int) override {}
    void openAuction(int) override {}
    void jumpToPage(int) override {}
    void invalidateInfoBar() override {}
    void showInfoBarItems(bool) override {}
    void markShownLevel(int) override {}
    void closeFirstPay() override {}
};

struct NoPages final : PageService {
    cocos2d::CCScene* shopScene(int) override { return nullptr; }
    void openShop(cocos2d::CCScene*) override {}
    void openVipShop(int) override {}
    cocos2d::CCScene* corpsScene(int) override { return nullptr; }
    cocos2d::CCLayer* createCorpsShop() override { return nullptr; }
    cocos2d::CCLayer* createCorpsDepot() override { return nullptr; }
    void showCorpsStatusBar(bool) override {}
    cocos2d::CCLayer* mailRewardPopup(cocos2d::CCDictionary*, int, cocos2d::CCObject*, cocos2d::SEL_CallFunc) override {
        return nullptr;
    }
    cocos2d::CCScene* gachaScene(cocos2d::CCDictionary*) override { return nullptr; }
    void showGachaStatusBar() override {}
    MachineBase* createJourneyMachine(HomeMachine*, int) override { return nullptr; }
    HomeCard* journeyHero() override { return nullptr; }
    cocos2d::CCNode* createCategoryTab(int, int, cocos2d::CCObject*, SEL_IntHandler) override { return nullptr; }
    void setCategoryTabType(cocos2d::CCNode*, int) override {}
    void sortByCategory(cocos2d::CCArray*, int) override {}
    cocos2d::CCNode* mopUpResult(cocos2d::CCArray*, int, cocos2d::CCObject*, cocos2d::SEL_CallFuncO) override {
        return nullptr;
    }
    void showPackRewards(cocos2d::CCArray*, cocos2d::CCNode*, int) override {}
    cocos2d::CCNode* dungeonDescPanel(MapDungeonArea*, const cocos2d::CCSize&) override { return nullptr; }
    cocos2d::CCNode* closeUpEffects(int) override { return nullptr; }
    cocos2d::CCLayer* pvpPanel(MapDungeonArea*) override { return nullptr; }
    cocos2d::CCObject* openWebPage(const char*, const cocos2d::CCRect&) override { return nullptr; }
    cocos2d::CCSize deviceScreenSize() override { return cocos2d::CCSize(); }
    void queueImageDownload(cocos2d::CCString*, const std::string&, int) override {}
    cocos2d::CCArray* queuedImageUrls() override { return nullptr; }
    void preloadNoticeImages(cocos2d::CCArray*) override {}
    void setEventImageListener(CGameEventTaskLayer*) override {}
};


Services::Set& current() {
    static Services::Set set;
    return set;
}

bool& fatal() {
    static bool value = false;
    return value;
}

Services::MissingHandler& handler() {
    static Services::MissingHandler value;
    return value;
}

void reportMissing(const char* name) {
    if (handler()) return handler()(name);
    cocos2d::CCLogLevel(cocos2d::LogLevel::Error, "the %s service was asked for and is not installed", name);
    if (fatal()) std::abort();
}

template <typename Service, typename Standin>
Service& serve(Service* installed, const char* name) {
    if (installed) return *installed;
    reportMissing(name);
    static Standin standin;
    return standin;
}

}  // namespace

SceneService& Services::scenes() {
    return serve<SceneService, NoScenes>(current().scenes, "scene");
}
OverlayService& Services::overlays() {
    return serve<OverlayService, NoOverlays>(current().overlays, "overlay");
}
StatusBarService& Services::statusBar() {
    return serve<StatusBarService, NoStatusBar>(current().statusBar, "status bar");
}
TimerService& Services::timers() {
    return serve<TimerService, NoTimers>(current().timers, "timer");
}
HubService& Services::hub() {
    return serve<HubService, NoHub>(current().hub, "hub");
}
PageService& Services::pages() {
    return serve<PageService, NoPages>(current().pages, "page");
}
BattleService& Services::battles() {
    return serve<BattleService, NoBattleService>(current().battles, "battle");
}

void Services::install(const Set& set) {
    current() = set;
}

const Services::Set& Services::installed() {
    return current();
}

void Services::setMissingHandler(MissingHandler value) {
    handler() = std::move(value);
}

void Services::setMissingFatal(bool value) {
    fatal() = value;
}
