// The shop and VIP screens reach the player state, the scene manager, the status bar, the
// tutorial and the world map through these.
#include "economy/EconomyReply.h"
#include "economy/EconomyShellHooks.h"
#include "map/MopUpSweepResult.h"
#include "map/screens/CGameMopUpLayer.h"
#include "map/screens/MapScene.h"
#include "player/CGamePlayerInfoManager.h"
#include "session/CGameSceneManager.h"
#include "session/CGameSettingDataManager.h"
#include "player/FTUEManager.h"
#include "player/PushHelper.h"
#include "session/statusbar/CGamePlayerInfoLayer.h"

// The lambdas below work on live state: nothing is cached between calls, so a hook reports what
// the managers hold at the moment a screen asks.
USING_NS_CC;

// Assigns each hook in the table that economyShellHooks() returns by reference. The table must be
// filled before a shop or VIP screen uses it. A second call just overwrites the same entries.
void installEconomyShellHooks() {
    EconomyShellHooks& hooks = economyShellHooks();
    // These two helpers are copied into the hooks, and getInstance() runs when a hook is called,
    // not during installation. A pointer captured here instead would dangle once a manager is
    // purged, as leaving the game does with the scene manager.
    auto player = [] { return CGamePlayerInfoManager::getInstance(); };
    auto scenes = [] { return CGameSceneManager::getInstance(); };
    hooks.cash = [player] { return player()->getCash(); };
    hooks.coins = [player] { return player()->getCoins(); };
    hooks.energy = [player] { return player()->getEnergy(); };
    hooks.dust = [player] { return player()->getDust(); };
    hooks.setDust = [player](int v) { player()->setDust(v); };
    hooks.setCash = [player](int v) { player()->setCash(v); };
    hooks.setCoins = [player](int v) { player()->setCoins(v); };
    hooks.setEnergy = [player](int v) { player()->setEnergy(v); };
    // Hands out the address of the VIP data itself, not a copy, so the screen sees later changes.
    // The caller does not own it and must not delete it.
    hooks.vip = [player] { return &player()->getVipData(); };
    hooks.itemBagSize = [player] { return player()->getItemBagSize(); };
    hooks.cardBagSize = [player] { return player()->getCardBagSize(); };
    hooks.festival = [player] { return player()->getFestival(); };
    hooks.showMessageBox = [scenes](const char* text, const char* title, const char* confirm, CCObject* target,
                                    SEL_MenuHandler onConfirm, const char* cancel, int style) {
        // With a confirm label, that label and onConfirm take the first button and cancel the
        // second, without a callback. With a null confirm, the cancel label moves to the first
        // button, and both onConfirm and target are dropped. A caller that wants an answer must
        // therefore pass a confirm label.
        if (confirm)
            scenes()->showMessageBoxTwoButtons(text, title, confirm, onConfirm, target, cancel, nullptr, nullptr, style);
        else
            scenes()->showMessageBoxTwoButtons(text, title, cancel, nullptr, nullptr, nullptr, nullptr, nullptr, style);
    };
    hooks.popScene = [scenes](float fade) { scenes()->popScene(fade); };
    hooks.anyActionAllowed = [] { return FTUEManager::isActionAllowed(0); };
    // The tutorial step starts without a screen position of its own, hence the zero point. The
    // done selector is handed on and not called here.
    hooks.startStep = [](const char* step, CCObject* target, SEL_CallFuncO done) {
        FTUEManager::getInstance()->startStep(step, target, done, CCPointZero);
    };
    // The status bar is looked up on each call and may be null, so each hook that uses it tests
    // the pointer first.
    auto bar = [] { return CGameSceneManager::sharedPlayerInfoLayer(); };
    hooks.showInfoFrame = [bar](int kind) {
        if (CGamePlayerInfoLayer* b = bar()) b->showInfoFrame(kind, CCPointZero);
    };
    hooks.removeInfoFrame = [bar] {
        if (CGamePlayerInfoLayer* b = bar()) b->removeInfoFrame();
    };
    hooks.setStatusBarVisible = [bar](bool visible) {
        if (CGamePlayerInfoLayer* b = bar()) b->setVisible(visible);
    };
    // The task, sign-in, event and level-up screens.
    hooks.flyTaskReward = [bar](const CCPoint& from, int type, int cardId, int staticId, int amount, CCObject* target,
                            SEL_CallFunc done) {
        // The bar takes over the callback together with the flight. Without a bar there is nothing
        // to fly, so the callback runs at once; otherwise a screen that waits for it before its
        // next step would hang.
        if (CGamePlayerInfoLayer* b = bar())
            b->flyReward(from, type, cardId, staticId, amount, target, done);
        else if (target && done)
            (target->*done)();
    };
    // The two null arguments mean that no one is told when the level-up display ends.
    hooks.showLevelUp = [scenes](int first, int last) { scenes()->showLevelUp(first, last, nullptr, nullptr); };
    hooks.markShownLevel = [](int level) { MapScene::setLastSeenLevel(level); };
    // The player's flag is cleared whether or not the map exists. The button is removed only from
    // a live map.
    hooks.closeFirstPay = [player] {
        player()->setShowFirstPay(0);
        if (MapScene* hub = MapScene::getInstance()) hub->removePotionButton();
    };
    hooks.jumpToPage = [](int page) {
        if (MapScene* hub = MapScene::getInstance()) hub->jumpToPage(page, -1, -1);
    };
    hooks.openHiddenWebView = [scenes](const char* url) { scenes()->openWebView(url, true); };
    hooks.setEventImageListener = [](CGameEventTaskLayer* window) {
        CGameSettingDataManager::getInstance()->setEventTaskLayer(window);
    };
    // Prepares the status bar and the map before the shop scene is pushed, so both are already set
    // when it appears. Either may be absent, and the shop is pushed all the same.
    hooks.openShop = [scenes, bar](CCScene* shop) {
        if (CGamePlayerInfoLayer* b = bar()) {
            // The first 2 in the call below is the length of this array and must change with it.
            // The second 2 is the alignment, followed by the left and right offsets.
            const int shown[] = {CGamePlayerInfoLayer::kCoins, CGamePlayerInfoLayer::kGems};
            b->showOnlyItems(shown, 2, 2, 0, 0);
        }
        if (MapScene* hub = MapScene::getInstance()) hub->showInfoBarItems = false;
        scenes()->pushScene(shop, 0.25f);
    };
    // The parent must not be null, as the finished box is attached to it here.
    hooks.showPackRewards = [](CCArray* items, CCNode* parent, int touchPriority) {
        // A local result serves as the carrier for the rewards. The items are added to its own
        // array, so the caller's array stays unchanged.
        MopUpSweepResult pack;
        pack.items->addObjectsFromArray(items);
        if (CGameMopUpLayer* box = CGameMopUpLayer::createWithRewards(pack, touchPriority)) parent->addChild(box, 100);
    };
    // The reply holds new totals, not gains: a "diamond" of 120 sets the cash to 120 whatever it
    // was before. A key missing from the reply leaves its value untouched, which is why each is
    // tested first. The dictionary itself must not be null.
    hooks.applyAccountBalances = [player](CCDictionary* data) {
        if (data->objectForKey("diamond")) player()->setCash(economy::intOf(data, "diamond"));
        if (data->objectForKey("rmb_yuanbao")) player()->getVipData().setVipExp(economy::intOf(data, "rmb_yuanbao"));
    };
    // The two zeros stand where flyTaskReward passes a card id and a static id; this form carries
    // only a type and an amount.
    hooks.flyReward = [bar](const CCPoint& from, int itemType, int amount, CCObject* target, SEL_CallFunc done) {
        if (CGamePlayerInfoLayer* b = bar()) b->flyReward(from, itemType, 0, 0, amount, target, done);
    };
    hooks.showAllStatusItems = [bar] {
        if (CGamePlayerInfoLayer* b = bar()) b->showAll();
    };
    // Only records the page on a live map and switches off its info bar items. No scene changes
    // here, so the caller still has to leave its own screen.
    hooks.openDepotOnHubReturn = [] {
        if (MapScene* hub = MapScene::getInstance()) {
            hub->showInfoBarItems = false;
            hub->setPendingPage(8);
        }
    };
    // Calls the push helper only if a tag was stored. The stored value is not erased, so a second
    // call asks for the same removal again.
    hooks.removeNewPlayerPushTag = [] {
        std::string tag = CCUserDefault::sharedUserDefault()->getStringForKey("PushTag", "");
        if (!tag.empty()) PushHelper::getInstance()->removeTag(tag.c_str());
    };
}
