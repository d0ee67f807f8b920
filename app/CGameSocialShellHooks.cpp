// The social screens reach the player state and the scene manager through these.
#include "player/CGamePlayerInfoManager.h"
#include "session/CGameBattleFlow.h"
#include "session/CGameSceneManager.h"
#include "session/CGameSettingDataManager.h"
#include "session/TQWebView.h"
#include "player/FTUEManager.h"
#include "economy/CGameCorpsDepotLayer.h"
#include "economy/CGameCorpsShopLayer.h"
#include "economy/ShopScene.h"
#include "economy/VIPNavigate.h"
#include "map/model/MapDungeonRegistry.h"
#include "map/model/UserLevelTable.h"
#include "social/SocialShellHooks.h"
#include "session/statusbar/CGamePlayerInfoLayer.h"

USING_NS_CC;

namespace {

// The notice pages' picture downloads and the web notice's page.
void installNoticeHooks(SocialShellHooks& hooks) {
    // The url stays a CCString and the path a std::string all the way to the settings manager,
    // which holds the queue that the next hook reads back.
    hooks.queueImageDownload = [](CCString* url, const std::string& path, int page) {
        CGameSettingDataManager::getInstance()->queueImageDownload(url, path, page);
    };
    hooks.queuedImageUrls = [] { return CGameSettingDataManager::getInstance()->getDownloadUrls(); };
    // The view is retained before it is returned, so the caller receives a reference of its own
    // and has to release it when the page is done. The frame is split into x, y, width and height
    // because showWebView takes four numbers.
    hooks.openWebPage = [](const char* address, const CCRect& frame) -> CCObject* {
        TQWebView* view = TQWebView::create();
        view->retain();
        view->showWebView(address, frame.origin.x, frame.origin.y, frame.size.width, frame.size.height);
        return view;
    };
    // The size is built from two separate fields at the time of the call, so a later change of the
    // fields shows up in the next call.
    hooks.deviceScreenSize = [] {
        CGameSettingDataManager* settings = CGameSettingDataManager::getInstance();
        return CCSizeMake(settings->screenWidth, settings->screenHeight);
    };
    // The flag lives in the map's dungeon registry, so closing a page in the social screens
    // changes map state.
    hooks.webPageClosed = [] { MapDungeonRegistry::setWebViewFree(true); };
}

// What the friend, ranking and head screens read and change of the player and the scenes.
void installFriendScreenHooks(SocialShellHooks& hooks) {
    // The hooks below copy this stateless helper and look the player up when they run, so none of
    // them holds a manager pointer that could go stale.
    auto player = [] { return CGamePlayerInfoManager::getInstance(); };
    hooks.levelForExp = [](int exp) { return getLevelForExp(exp); };
    hooks.rankTierForScore = [player](int score) { return player()->getRankTierForScore(score); };
    hooks.cash = [player] { return player()->getCash(); };
    hooks.setCash = [player](int cash) { player()->setCash(cash); };
    hooks.setEnergy = [player](int energy) { player()->setEnergy(energy); };
    hooks.vipLevel = [player] { return player()->getVipData().getVipLevel(); };
    hooks.friendLimit = [player] { return player()->getVipData().getFriendLimit(); };
    hooks.setFriendLimit = [player](int limit) { player()->getVipData().setFriendLimit(limit); };
    // Two separate standings: this hook reads getRankPosition and the next reads getPvpPosition.
    // Swapping them would still compile, as both are plain values to the screens.
    hooks.arenaRank = [player] { return player()->getRankPosition(); };
    hooks.pvpRank = [player] { return player()->getPvpPosition(); };
    hooks.setHeadId = [player](int headId) { player()->setHeadId(headId); };
    // The hook table says team where the player state says corps; this pair of hooks is where the
    // two names meet.
    hooks.isTeamLeader = [player] { return player()->isCorpsLeader(); };
    hooks.setTeamLeader = [player](bool leader) { player()->setCorpsLeader(leader); };
    hooks.createLocalSide = [player] { return CGameBattleFlow::getInstance()->createLocalSideInfo(); };
    // A side that was built is put in the autorelease pool, so the caller borrows it and must
    // retain it to keep it beyond the current pool. Null is passed through untouched.
    hooks.createSideFromFightCards = [player](CCDictionary* record, int useUserName) -> CCDictionary* {
        CCDictionary* side = CGameBattleFlow::getInstance()->createSideFromFightCards(record, useUserName);
        if (side) side->autorelease();
        return side;
    };
    hooks.startFriendBattle = [player](CCDictionary* battle) { CGameBattleFlow::getInstance()->startFriendBattle(battle); };
    hooks.popScene = [](float fade) { CGameSceneManager::getInstance()->popScene(fade); };
    // Kind 0 means close: it removes the frame instead of showing one. Any other kind, say 3, is
    // shown at the zero point. Without a status bar the request is dropped.
    hooks.showInfoFrame = [](int kind) {
        CGamePlayerInfoLayer* bar = CGameSceneManager::sharedPlayerInfoLayer();
        if (!bar) return;
        if (kind == 0)
            bar->removeInfoFrame();
        else
            bar->showInfoFrame(kind, CCPointZero);
    };
    // The hook has no point parameter, so the zero point is filled in here for the last argument
    // of startStep.
    hooks.startStep = [](const char* step, CCObject* target, SEL_CallFuncO done) {
        FTUEManager::getInstance()->startStep(step, target, done, CCPointZero);
    };
    hooks.showVipTip = [](int kind, int value) { VIPNavigate::getInstance()->showTip(kind, value); };
    // The tab and the VIP level are set before the push, so the shop already has them when it
    // becomes the running scene. If the shop cannot be created, the current scene stays.
    hooks.openVipShop = [](int vipLevel) {
        ShopScene* shop = ShopScene::create();
        if (!shop) return;
        shop->showTab(3, vipLevel);
        CGameSceneManager::getInstance()->pushScene(shop, 0.5f);
    };
}

// What the corps screens read and change of the player, and the corps pages of the economy library.
void installCorpsHooks(SocialShellHooks& hooks) {
    auto player = [] { return CGamePlayerInfoManager::getInstance(); };
    hooks.setCorpsId = [player](int id) { player()->setCorpsId(id); };
    hooks.coins = [player] { return player()->getCoins(); };
    hooks.setCoins = [player](int coins) { player()->setCoins(coins); };
    hooks.corpsCoins = [player] { return player()->getCorpsCoins(); };
    hooks.setCorpsCoins = [player](int coins) { player()->setCorpsCoins(coins); };
    hooks.corpsLevelId = [player] { return player()->getCorpsLevelId(); };
    // CCString is built from a std::string, which must not be made from a null pointer, so a null
    // name is turned into an empty one first.
    hooks.setCorpsName = [player](const char* name) { player()->setCorpsName(CCString::create(name ? name : "")); };
    hooks.showTextMessage = [](const char* text) { CGameSceneManager::getInstance()->showTextMessage(text); };
    // Unlike showInfoFrame, this passes the kind on unchanged: 0 has no closing meaning here, so a
    // frame is closed through the other hook.
    hooks.showInfoFrameAt = [](int kind, const CCPoint& at) {
        if (CGamePlayerInfoLayer* bar = CGameSceneManager::sharedPlayerInfoLayer()) bar->showInfoFrame(kind, at);
    };
    // A member gets the bar's items hidden at once; anyone else sees the coins alone. The 1 after
    // the array is its length and must grow with it. The array sits on the stack, so the bar has
    // to read it during the call and not keep the pointer.
    hooks.showCorpsStatusBar = [](bool member) {
        CGamePlayerInfoLayer* bar = CGameSceneManager::sharedPlayerInfoLayer();
        if (!bar) return;
        if (member) {
            bar->hideItemsImmediately();
            return;
        }
        const int coinsOnly[] = {CGamePlayerInfoLayer::kCoins};
        bar->showOnlyItems(coinsOnly, 1, 2, 0, 0);
    };
    // The return types are written out so that both pages leave as plain layers, and the social
    // screens need not know the economy classes.
    hooks.createCorpsShop = []() -> CCLayer* { return CGameCorpsShopLayer::create(); };
    hooks.createCorpsDepot = []() -> CCLayer* { return CGameCorpsDepotLayer::create(); };
}

}  // namespace

// Entry point of this group. The shared table is fetched once and handed by reference to the three
// helpers, and each hook is assigned in one place, so the order of the assignments does not
// matter. Installing calls none of the hooks; the player and the scene manager are looked up
// later, when a hook runs.
void installSocialShellHooks() {
    SocialShellHooks& hooks = socialShellHooks();
    auto player = [] { return CGamePlayerInfoManager::getInstance(); };
    auto scenes = [] { return CGameSceneManager::getInstance(); };
    // The text is copied into a std::string, so the result does not depend on the player's string
    // staying alive. A player without a nickname gives an empty string.
    hooks.nickname = [player] {
        CCString* name = player()->getNickname();
        return std::string(name ? name->getCString() : "");
    };
    hooks.headId = [player] { return player()->getHeadId(); };
    installNoticeHooks(hooks);
    hooks.rankTier = [player] { return player()->getRankTier(); };
    hooks.corpsId = [player] { return player()->getCorpsId(); };
    hooks.level = [player] { return player()->getLevel(); };
    hooks.chatBan = [player] { return player()->getChatBan(); };
    hooks.addFriendInterval = [player] { return player()->getAddFriendInterval(); };
    hooks.setChatBan = [player](int value) { player()->setChatBan(value); };
    hooks.showLoading = [scenes] { scenes()->showLoading(); };
    hooks.hideLoading = [scenes] { scenes()->hideLoading(); };
    hooks.blockTouches = [scenes] { scenes()->blockTouches(); };
    hooks.unblockTouches = [scenes] { scenes()->unblockTouches(); };
    hooks.showFloatNotice = [scenes](const char* text, int kind) { scenes()->showFloatNotice(text, kind); };
    hooks.showErrorCode = [scenes](int code) { scenes()->showErrorCode(code); };
    // A box with one button made through the two-button call: one label is passed and the pointers
    // after it are null.
    hooks.showMessageBox = [scenes](const char* text, const char* title, const char* button) {
        scenes()->showMessageBoxTwoButtons(text, title, button, nullptr, nullptr, nullptr, nullptr, nullptr, 0);
    };
    hooks.pushScene = [scenes](CCScene* scene, float fade) { scenes()->pushScene(scene, fade); };
    // The id given here is the one removeTimer needs later to drop the timer again. The closing -1
    // is fixed, so callers cannot vary it.
    hooks.addTimer = [scenes](int id, float seconds, CCObject* target, SEL_CallFunc finish) {
        scenes()->addTimer(id, seconds, target, finish, -1);
    };
    // Asks for the existing manager and accepts null: without a manager there is no timer to
    // remove, so the call may come late, for instance while screens are being torn down.
    hooks.removeTimer = [](int id) {
        if (CGameSceneManager* manager = CGameSceneManager::existingInstance()) manager->removeTimer(id);
    };
    // The first argument is fixed at 1, so the screens pass just the step's name.
    hooks.isActionAllowed = [](const char* step) { return FTUEManager::isActionAllowed(1, step); };
    hooks.finishStep = [](const char* step, bool lock) { FTUEManager::getInstance()->finishStep(step, lock); };
    hooks.setNews = [player](CCArray* news, int announce) { player()->setNews(news, announce); };
    hooks.activeNews = [player] { return player()->getActiveNews(); };
    // True slides the items out, false brings them back in. Without a bar the request is lost, not
    // remembered for a bar made later.
    hooks.slideStatusBar = [](bool out) {
        CGamePlayerInfoLayer* bar = CGameSceneManager::sharedPlayerInfoLayer();
        if (!bar) return;
        if (out)
            bar->slideItemsOut();
        else
            bar->slideItemsIn();
    };
    installFriendScreenHooks(hooks);
    installCorpsHooks(hooks);
}
