// What the collection and the home screens reach above themselves: the overlays, the player
// state, the tutorial, the status bar, the VIP tips, tracking, the map hub and the journey panel.
#include "player/CGamePlayerInfoManager.h"
#include "session/CGameBattleFlow.h"
#include "session/CGameSceneManager.h"
#include "session/CGameSettingDataManager.h"
#include "player/FTUEManager.h"
#include "gamedata/MessageObj.h"
#include "economy/AuctionSearchView.h"
#include "economy/CategoryTab.h"
#include "economy/ShopScene.h"
#include "economy/VIPNavigate.h"
#include "home/HomeData.h"
#include "home/HomeShellHooks.h"
#include "map/journey/CGameHeroJourneyManager.h"
#include "map/screens/CGameMopUpLayer.h"
#include "map/model/DungeonLevelInfo.h"
#include "map/journey/MachineJourney.h"
#include "map/screens/MapScene.h"
#include "net/CGameTrackManager.h"
#include "pvp/BattleRecord.h"
#include "session/statusbar/CGamePlayerInfoLayer.h"

USING_NS_CC;

namespace {

// The tutorial's variadic gates take up to six identifiers; the home screens list at most five.
template <typename Gate>
bool askSteps(const std::vector<const char*>& steps, Gate gate) {
    // The gates take six separate arguments, so slots without a step keep this filler and no null
    // pointer is passed.
    const char* s[6] = {"kFTUEMAX", "kFTUEMAX", "kFTUEMAX", "kFTUEMAX", "kFTUEMAX", "kFTUEMAX"};
    // Caps the copy at the size of the array; steps after the sixth are ignored.
    const size_t n = std::min<size_t>(steps.size(), 6);
    for (size_t i = 0; i < n; ++i) s[i] = steps[i];
    // Two steps A and B give a count of 2 and the slots A, B and four fillers. An empty list still
    // gives a count of 1, with the filler as the only step asked about.
    return gate(int(std::max<size_t>(n, 1)), s);
}

// Fetched at each call and never stored, so the hooks hold no pointer to a particular player
// manager.
CGamePlayerInfoManager* player() {
    return CGamePlayerInfoManager::getInstance();
}

// The item detail popup's reach: the info bar, the player's numbers it reads and spends, the
// boxes and tips it shows and the scenes it leaves for.
void installItemPopupHooks(HomeShellHooks& hooks) {
    // The status bar may not exist yet or any more, so the hooks that use it do nothing when it is
    // null.
    hooks.showInfoBar = [](bool visible) {
        if (CGamePlayerInfoLayer* bar = CGameSceneManager::sharedPlayerInfoLayer()) bar->setVisible(visible);
    };
    hooks.slideInfoBarOut = [] {
        if (CGamePlayerInfoLayer* bar = CGameSceneManager::sharedPlayerInfoLayer()) bar->slideItemsOut();
    };
    hooks.energy = [] { return player()->getEnergy(); };
    hooks.setEnergy = [](int energy) { player()->setEnergy(energy); };
    hooks.festival = [] { return player()->getFestival(); };
    hooks.isUnlocked = [](int type, int id) { return player()->isUnlocked(type, id); };
    // Answers -1 for a level without a progress record, which keeps it apart from a stored rank of
    // 0.
    hooks.levelGrade = [](int dungeonId, int levelId) {
        LevelProgress* progress = player()->findLevelProgress(dungeonId, levelId);
        return progress ? progress->rank : -1;
    };
    // Sweeping ten times is a privilege of its own, so the flag picks which of the two VIP rights
    // is checked.
    hooks.mopUpAllowed = [](bool ten) {
        const PlayerVIPData& vip = player()->getVipData();
        return ten ? vip.isMopUpTenEnabled() : vip.isMopUpEnabled();
    };
    hooks.freeMopUps = [] { return player()->getVipData().getFreeMopUpsLeft(); };
    // Stores the number of free sweeps left, not the number used; the caller does the subtraction.
    hooks.setFreeMopUps = [](int left) { player()->getVipData().setFreeMopUpsLeft(left); };
    hooks.showFloatNotice = [](const char* text, int kind) {
        CGameSceneManager::getInstance()->showFloatNotice(text, kind);
    };
    // The hook takes one target for both buttons, while the scene manager wants one per button, so
    // it is passed twice. The null arguments leave the third button out.
    hooks.showMessageBox = [](const char* text, const char* title, const char* button1, SEL_MenuHandler callback1,
                              const char* button2, SEL_MenuHandler callback2, CCObject* target, int textSize) {
        CGameSceneManager::getInstance()->showMessageBox(text, title, button1, callback1, target, button2, callback2,
                                                         target, nullptr, nullptr, nullptr, textSize);
    };
    // The map is built first: if that fails, the function returns with the current scenes
    // untouched. The page and its details are set before the map is shown, and the stack is cut to
    // its root before that root is replaced, so no older scene stays beneath the map.
    hooks.openMapPage = [](int page, int dungeonId, const std::string& keyword) {
        CGameSceneManager* scenes = CGameSceneManager::getInstance();
        MapScene* map = MapScene::scene();
        if (!map) return;
        map->setPendingPage(page);
        // The dungeon matters only for page 4 and the keyword only for page 5. For example, a call
        // with page 5 and dungeon 12 sets the keyword and ignores the 12.
        if (page == 4) map->setPendingDungeon(dungeonId, -1);
        if (page == 5) AuctionSearchView::setPresetKeyword(keyword);
        scenes->popToRootScene(0);
        scenes->replaceScene(map, 0);
    };
    // Returns the shop with tab 1 already chosen but does not show it; the caller pushes it. The
    // result is null if the shop could not be created.
    hooks.shopScene = []() -> CCScene* {
        ShopScene* shop = ShopScene::create();
        if (shop) shop->showTab(1, 0);
        return shop;
    };
    hooks.pushScene = [](CCScene* scene, float fade) { CGameSceneManager::getInstance()->pushScene(scene, fade); };
    // Only marks the layout as no longer valid. Without a live map there is no layout to mark.
    hooks.clearMapInfoBarLayout = [] {
        if (MapScene* map = MapScene::getInstance()) map->infoBarLayoutValid = false;
    };
    // An unknown level gives 0, which a caller cannot tell from a level whose rate is 0.
    hooks.levelDropRate = [](int levelId) {
        DungeonLevelInfo* level = loadLevelInfo(levelId);
        return level ? level->dropRate : 0.0f;
    };
    // The scenes above the root are removed before the battle flow starts, so the popup and the
    // screen that opened it are gone by then. The caller should not touch them after this call.
    hooks.startDungeonBattle = [](int dungeonId, int levelId, float dropRate) {
        CGameSceneManager::getInstance()->popToRootScene(0);
        CGameBattleFlow::getInstance()->startDungeonBattle(dungeonId, levelId, dropRate);
    };
    // The box comes back without a parent, so the caller must add it to a node to show it. It is
    // null if creation failed, in which case onContinue is never connected.
    hooks.mopUpResult = [](CCArray* sweeps, int touchPriority, CCObject* target, SEL_CallFuncO onContinue) -> CCNode* {
        CGameMopUpLayer* box = CGameMopUpLayer::createWithResult(sweeps, 1, false, touchPriority);
        if (box) box->setCloseCallback(target, onContinue);
        return box;
    };
    // Observers run inside this call, as the notification centre delivers at once. When the hook
    // returns, they have already handled the sweeps.
    hooks.postBattleBatch = [](int cardId, int commanderId, int dungeonId, int levelId, int sweeps) {
        CCNotificationCenter::sharedNotificationCenter()->postNotification(
            "MSG_HERO_BATTLE_BATCH", JourneyMsgObj::createBattleBatch(cardId, commanderId, dungeonId, levelId, sweeps));
    };
}

// The crafting machines and the rune screen.
void installEquipmentHooks(HomeShellHooks& hooks) {
    hooks.coins = [] { return player()->getCoins(); };
    // Reads the flag and clears it in one go, so a skip counts for one confirmation only. After it
    // was set, the first call returns true and the next one false; calling this merely to look
    // would use it up.
    hooks.takeConfirmSkip = [] {
        FTUEManager* ftue = FTUEManager::getInstance();
        const bool skip = ftue->skipNextConfirm;
        ftue->skipNextConfirm = false;
        return skip;
    };
    hooks.restoreProgress = [](const char* step, int flag) { FTUEManager::getInstance()->restoreProgress(step, flag); };
    // Returned as a plain node so that the home screens need not know the tab's class. The caller
    // attaches it, and must allow for null.
    hooks.createCategoryTab = [](int type, int touchPriority, CCObject* target, SEL_IntHandler selector) -> CCNode* {
        CategoryTab* tab = CategoryTab::create(type, touchPriority);
        if (tab) tab->setSelectCallback(target, selector);
        return tab;
    };
    hooks.sortByCategory = [](CCArray* items, int category) { sortCardsByCategory(items, category); };
}

// The group editor, the depot and the gallery: the group rules' constants and the PvP team, the
// coins and VIP privilege of selling, the sort picker's options, and the owned heroes.
void installCollectionScreenHooks(HomeShellHooks& hooks) {
    // A negative slot becomes 9999. A direct cast would wrap -1 round to 4294967295.
    hooks.secondGroupIndex = [](int slot) { return getSecondGroupIndex(slot < 0 ? 9999u : unsigned(slot)); };
    // Progress is measured by the highest cleared level's id.
    hooks.stageProgress = [] { return player()->getMaxClearedLevelId(); };
    hooks.createPvpGroup = [] { return CGameSettingDataManager::getInstance()->createPvpGroup(); };
    hooks.batchSellEnabled = [] { return player()->getVipData().isBatchSellEnabled(); };
    // The picker arrives as a plain node, so the cast recovers its class. A null pointer or a node
    // of another class is ignored.
    hooks.setCategoryPickerType = [](CCNode* picker, int type) {
        if (auto* tab = dynamic_cast<CategoryTab*>(picker)) tab->setCategoryType(type);
    };
    hooks.ownsHero = [](int heroId) { return CGameSettingDataManager::getInstance()->hasCard(heroId); };
    // A missing list counts as no heroes. The count is unsigned in cocos2d and is cast to the int
    // the hook returns.
    hooks.ownedHeroCount = [] {
        CCArray* mine = CGameSettingDataManager::getInstance()->getMyCards();
        return mine ? int(mine->count()) : 0;
    };
    hooks.releaseOwnedHeroes = [] { CGameSettingDataManager::getInstance()->releaseMyCards(); };
}

}  // namespace

// Fills the table directly and then passes it to the three installers above. No hook is assigned
// twice, so the order of the parts is free, but all of them must be in place before a home screen
// opens.
void installHomeShellHooks() {
    HomeShellHooks& hooks = homeShellHooks();
    hooks.showLoading = [] { CGameSceneManager::getInstance()->showLoading(); };
    hooks.hideLoading = [] { CGameSceneManager::getInstance()->hideLoading(); };
    hooks.showErrorCode = [](int code) { CGameSceneManager::getInstance()->showErrorCode(code); };
    hooks.pvpGroupIds = [] { return player()->getPvpGroup(); };
    hooks.setPvpGroupIds = [](CCArray* ids) { player()->setPvpGroup(ids); };
    hooks.releasePvpGroupCards = [] { CGameSettingDataManager::getInstance()->releasePvpGroupCards(); };
    // The null second argument leaves out the optional part of the listing; the home screens
    // choose only the row.
    hooks.pvpGroupCards = [](int row) { return CGameSettingDataManager::getInstance()->listPvpGroupCards(row, nullptr); };
    // The journey manager is asked each time, so a change of the current hero shows at the next
    // call.
    hooks.journeyHero = [] { return CGameHeroJourneyManager::getInstance()->getCurrentHero(); };

    hooks.playerLevel = [] { return player()->getLevel(); };
    hooks.cash = [] { return player()->getCash(); };
    hooks.setCash = [](int cash) { player()->setCash(cash); };
    hooks.dust = [] { return player()->getDust(); };
    hooks.setCoins = [](int coins) { player()->setCoins(coins); };
    hooks.setDust = [](int dust) { player()->setDust(dust); };
    hooks.itemBagSize = [] { return player()->getItemBagSize(); };
    hooks.cardBagSize = [] { return player()->getCardBagSize(); };
    // The speed-up hint is read and set through static functions, so this pair works without a
    // player instance.
    hooks.speedUpHint = [] { return CGamePlayerInfoManager::getSpeedUpHint(); };
    hooks.setSpeedUpHint = [](bool on) { CGamePlayerInfoManager::setSpeedUpHint(on); };
    // The limits come from the row of the player's current VIP level, so they change with the
    // level. Machine 2 gets the strengthening limit and machine 3 the decomposing one; any other
    // id, 1 or 7 alike, falls through to the production limit.
    hooks.slotLimit = [](int machineId) {
        const CGameVIPData& row = player()->getVipData().getLevelRow();
        if (machineId == 2) return row.getStrengthSlotLimit();
        if (machineId == 3) return row.getDecomposeSlotLimit();
        return row.getProduceSlotLimit();
    };

    // Turns the list into the fixed arguments of the tutorial's gate through askSteps, which also
    // settles empty and overlong lists. The indexes 0 to 5 must match the size of the array there.
    hooks.stepsAllowed = [](const std::vector<const char*>& steps) {
        return askSteps(steps, [](int n, const char* const* s) {
            return FTUEManager::isActionAllowed(n, s[0], s[1], s[2], s[3], s[4], s[5]);
        });
    };
    // Same unpacking as stepsAllowed, but this question goes to the tutorial instance and not to a
    // static function.
    hooks.canRunAnyStep = [](const std::vector<const char*>& steps) {
        return askSteps(steps, [](int n, const char* const* s) {
            return FTUEManager::getInstance()->canRunAnyStep(n, s[0], s[1], s[2], s[3], s[4], s[5]);
        });
    };
    hooks.isCurrentStep = [](const char* step) { return FTUEManager::getInstance()->isCurrentStep(step); };
    hooks.isStepRunning = [] { return FTUEManager::getInstance()->isRunning(); };
    // Unlike the shop's hook of the same name, this one passes on a screen position and returns
    // the tutorial's answer.
    hooks.startStep = [](const char* step, CCObject* target, SEL_CallFuncO onFinish, const CCPoint& point) {
        return FTUEManager::getInstance()->startStep(step, target, onFinish, point);
    };
    hooks.finishStep = [](const char* step, bool lock) { FTUEManager::getInstance()->finishStep(step, lock); };

    // Blocking and unblocking are separate calls, so a screen that blocks touches must also
    // unblock them on its failure paths.
    hooks.blockTouches = [] { CGameSceneManager::getInstance()->blockTouches(); };
    hooks.unblockTouches = [] { CGameSceneManager::getInstance()->unblockTouches(); };
    hooks.popScene = [](float fade) { CGameSceneManager::getInstance()->popScene(fade); };
    hooks.popToRootScene = [](float fade) { CGameSceneManager::getInstance()->popToRootScene(fade); };
    // The bar takes a plain array and a count. The vector's storage is valid only during the call.
    hooks.showOnlyStatusItems = [](const std::vector<int>& items, int align, float left, float right) {
        if (CGamePlayerInfoLayer* bar = CGameSceneManager::sharedPlayerInfoLayer())
            bar->showOnlyItems(items.data(), int(items.size()), align, left, right);
    };
    hooks.hideStatusItems = [] {
        if (CGamePlayerInfoLayer* bar = CGameSceneManager::sharedPlayerInfoLayer()) bar->hideItemsImmediately();
    };
    hooks.removeStatusInfoFrame = [] {
        if (CGamePlayerInfoLayer* bar = CGameSceneManager::sharedPlayerInfoLayer()) bar->removeInfoFrame();
    };
    hooks.showStatusInfoFrame = [](int kind, const CCPoint& at) {
        if (CGamePlayerInfoLayer* bar = CGameSceneManager::sharedPlayerInfoLayer()) bar->showInfoFrame(kind, at);
    };
    hooks.showTextMessage = [](const char* text) { CGameSceneManager::getInstance()->showTextMessage(text); };
    hooks.showReloadGameBox = [] { CGameSceneManager::getInstance()->showReloadGameBox(nullptr, nullptr); };
    // The name is used twice: it picks the observers, and it travels inside the message, so a
    // handler shared by several notes can tell them apart.
    hooks.postHeroNote = [](const char* name, int cardId, int value) {
        CCNotificationCenter::sharedNotificationCenter()->postNotification(name, JourneyMsgObj::create(name, cardId, value));
    };
    hooks.showVipTip = [](int kind, int value) { VIPNavigate::getInstance()->showTip(kind, value); };
    hooks.trackOutflow = [](int event, int source, int amount) {
        CGameTrackManager::getInstance()->trackOutflow(event, source, amount);
    };
    hooks.openAuction = [](int itemType) {
        (void)itemType;  // the auction's search filter takes it once the auction screens read one
        // The page is recorded before the scenes are popped, so the map already knows it when it
        // comes to the front. Without a live map only the pop happens.
        if (MapScene* hub = MapScene::getInstance()) hub->setPendingPage(5);
        CGameSceneManager::getInstance()->popToRootScene(-1);
    };
    // Returned as the base class, so the home code can work with a journey machine without knowing
    // its type.
    hooks.createJourneyMachine = [](HomeMachine* record, int machineType) -> MachineBase* {
        return MachineJourney::create(record, machineType);
    };
    installItemPopupHooks(hooks);
    installEquipmentHooks(hooks);
    installCollectionScreenHooks(hooks);
}
