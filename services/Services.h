#pragma once
// What the screens, the toolkit, the network and the player state ask of the client above them:
// the scene stack, the shared overlays, the status bar, the timers, the pages of other parts of
// the game and the battles. Each is a small interface; the client implements them once and
// installs them at start-up (Services::install), the tests install a recording fake.
//
// A service that is asked for and not installed fails loudly: the failure handler (an abort in
// test builds, an error in the log otherwise) runs, and the caller gets a stand-in that does
// nothing and answers null, 0 or false.
#include <functional>
#include <string>
#include <vector>

#include "cocos2d_base.h"
#include "services/CGameIntCallback.h"

namespace cocos2d {
class CCLayer;
class CCScene;
}  // namespace cocos2d

class FTUEData;
class HomeCard;
class HomeMachine;
class MachineBase;
class Group;
class BattleMessageLayer;
class CGameEventTaskLayer;
class MapDungeonArea;

// A message box of up to two buttons. An empty second button leaves it out; a null callback
// only closes the box.
struct MessageBox {
    std::string text;
    std::string title;
    std::string button1;
    cocos2d::SEL_MenuHandler callback1 = nullptr;
    std::string button2;
    cocos2d::SEL_MenuHandler callback2 = nullptr;
    cocos2d::CCObject* target = nullptr;
    // The title's font size; 0 the box's own.
    int titleSize = 0;
};

// The scene stack and the session around it.
class SceneService {
public:
    virtual ~SceneService() = default;
    virtual void pushScene(cocos2d::CCScene* scene, float fade) = 0;
    virtual void popScene(float fade) = 0;
    virtual void popToRootScene(float fade) = 0;
    virtual void replaceScene(cocos2d::CCScene* scene, float fade) = 0;
    // Whether a scene change still fades: a push, pop or replace asked for meanwhile is dropped.
    virtual bool transitionRunning() { return false; }
    // Whether a player is logged in and playing; a new automatic login; leaving the game for the
    // login screen, which loginScene makes.
    virtual bool inGame() = 0;
    virtual void autoLogin() = 0;
    virtual void leaveGame() = 0;
    virtual cocos2d::CCScene* loginScene() = 0;
};

// The overlays over every scene: loading, touch blocking, boxes, notices and the tutorial guide.
class OverlayService {
public:
    virtual ~OverlayService() = default;
    virtual void showLoading() = 0;
    virtual void hideLoading() = 0;
    virtual void blockTouches() = 0;
    virtual void unblockTouches() = 0;
    virtual void showMessageBox(const MessageBox& box) = 0;
    // The box a closed message box or error dialog reports its closing to.
    virtual void messageBoxClosed() = 0;
    virtual void errorDialogClosed() = 0;
    // The server's error code of a refused request.
    virtual void showErrorCode(int errcode) = 0;
    // The short text message, and the float notice of a kind.
    virtual void showTextMessage(const char* text) = 0;
    virtual void showFloatNotice(const char* text, int kind) = 0;
    // The box that offers to go back to the login screen.
    virtual void showReloadGameBox() = 0;
    // The level-up overlay from one level to another.
    virtual void showLevelUp(int firstLevel, int lastLevel) = 0;
    // The VIP offer that lifts a limit (15 the recharge page, 18 to 20 the place limits).
    virtual void showVipTip(int kind, int value) = 0;
    // A talk of a key's lines (the tutorial's), the target hearing its end.
    virtual void showTalk(const char* key, cocos2d::CCObject* endTarget, cocos2d::SEL_CallFunc end) = 0;
    // The tutorial's guide over a step (its talk first, when it has one), and its removal; the
    // guide reports back to the tutorial manager.
    virtual bool showTutorialGuide(FTUEData* step, const cocos2d::CCPoint& point) = 0;
    virtual void hideTutorialGuide() = 0;
    // A web page: in view over the scene, or hidden (a tracking address).
    virtual void openWebView(const char* url, bool hidden) = 0;
    // The level-up popup has closed its last page: the next level-up may show.
    virtual void levelUpClosed() = 0;
};

// The shared status bar at the top of the scenes and its info frame.
class StatusBarService {
public:
    virtual ~StatusBarService() = default;
    virtual void setVisible(bool visible) = 0;
    // Only the listed items in view (align 1 from the left), every item, none at once.
    virtual void showOnlyItems(const std::vector<int>& items, int align, float left, float right) = 0;
    virtual void showAllItems() = 0;
    virtual void hideItems() = 0;
    virtual void slideItems(bool out) = 0;
    // The sliding notice of a kind (5 the journey) at a point, and its removal.
    virtual void showInfoFrame(int kind, const cocos2d::CCPoint& at) = 0;
    virtual void removeInfoFrame() = 0;
    // A reward flying from a point to its item on the bar; done runs when it lands (at once
    // without a bar). False without a bar.
    virtual bool flyReward(const cocos2d::CCPoint& from, int itemType, int cardId, int itemId, int amount,
                           cocos2d::CCObject* target, cocos2d::SEL_CallFunc done) = 0;
};

// The timer service: a countdown of an id, finishing once and ticking on the way.
class TimerService {
public:
    virtual ~TimerService() = default;
    virtual void addTimer(int id, float totalSeconds, cocos2d::CCObject* finishTarget, cocos2d::SEL_CallFunc finish,
                          float tickSeconds = 0, cocos2d::CCObject* tickTarget = nullptr,
                          cocos2d::SEL_CallFunc tick = nullptr) = 0;
    virtual void removeTimer(int id) = 0;
    virtual bool hasTimer(int id) = 0;
};

// The map hub under every other scene: the page it opens when it is shown again and the state
// of its info bar.
class HubService {
public:
    virtual ~HubService() = default;
    // Leaves for the hub at once on a page: 3 friends, 4 the panel of a dungeon, 5 the auction
    // house with a search keyword.
    virtual void openPage(int page, int dungeonId, const std::string& keyword) = 0;
    // Leaves for the hub at once on the panel of a dungeon, open at one of its levels.
    virtual void openDungeonLevel(int dungeonId, int levelId) = 0;
    // The page the hub opens when it comes back (8 the depot), its items kept out of the bar.
    virtual void openPageOnReturn(int page) = 0;
    // Back to the hub with the auction house searching for an item type.
    virtual void openAuction(int itemType) = 0;
    // The hub on stage jumps to one of its pages.
    virtual void jumpToPage(int page) = 0;
    // The hub lays out its info bar again when it comes back; and whether its items show then.
    virtual void invalidateInfoBar() = 0;
    virtual void showInfoBarItems(bool show) = 0;
    // The level whose level-up the player has seen; the first-pay offer closed for good.
    virtual void markShownLevel(int level) = 0;
    virtual void closeFirstPay() = 0;
};

// The screens and parts of other subsystems that a screen opens or builds.
class PageService {
public:
    virtual ~PageService() = default;
    // The item shop on its tab; the shop pushed with only coins and gems on the bar; the VIP
    // shop at a level.
    virtual cocos2d::CCScene* shopScene(int tab) = 0;
    virtual void openShop(cocos2d::CCScene* shop) = 0;
    virtual void openVipShop(int vipLevel) = 0;
    // The corps scene on a tab, its shop and depot pages, and the corps' own status bar.
    virtual cocos2d::CCScene* corpsScene(int tab) = 0;
    virtual cocos2d::CCLayer* createCorpsShop() = 0;
    virtual cocos2d::CCLayer* createCorpsDepot() = 0;
    virtual void showCorpsStatusBar(bool member) = 0;
    // The reward popup of one mail (null when none is made), calling the target once its reward
    // was received.
    virtual cocos2d::CCLayer* mailRewardPopup(cocos2d::CCDictionary* mail, int touchPriority,
                                              cocos2d::CCObject* target, cocos2d::SEL_CallFunc onReceived) = 0;
    // The gacha screen over a check reply, and the status bar it shows.
    virtual cocos2d::CCScene* gachaScene(cocos2d::CCDictionary* check) = 0;
    virtual void showGachaStatusBar() = 0;
    // The journey machine's panel and the hero on the journey now.
    virtual MachineBase* createJourneyMachine(HomeMachine* record, int machineType) = 0;
    virtual HomeCard* journeyHero() = 0;
    // The list's sort picker (null without one) calling the target with the chosen category, its
    // option set changed, and the sort a category names.
    virtual cocos2d::CCNode* createCategoryTab(int type, int touchPriority, cocos2d::CCObject* target,
                                               SEL_IntHandler selector) = 0;
    virtual void setCategoryTabType(cocos2d::CCNode* picker, int type) = 0;
    virtual void sortByCategory(cocos2d::CCArray* items, int category) = 0;
    // The mop-up result box of the sweeps (credited as it opens), Continue calling the target;
    // and the box of a pack's rewards added to a parent.
    virtual cocos2d::CCNode* mopUpResult(cocos2d::CCArray* sweeps, int touchPriority, cocos2d::CCObject* target,
                                         cocos2d::SEL_CallFuncO onContinue) = 0;
    virtual void showPackRewards(cocos2d::CCArray* items, cocos2d::CCNode* parent, int touchPriority) = 0;
    // The map's views: a dungeon's description, its close-up effects, the arena's panel.
    virtual cocos2d::CCNode* dungeonDescPanel(MapDungeonArea* dungeon, const cocos2d::CCSize& size) = 0;
    virtual cocos2d::CCNode* closeUpEffects(int dungeonId) = 0;
    virtual cocos2d::CCLayer* pvpPanel(MapDungeonArea* entrance) = 0;
    // The web page of a notice in a frame (null when none opens), and the device screen it
    // is laid out on.
    virtual cocos2d::CCObject* openWebPage(const char* address, const cocos2d::CCRect& frame) = 0;
    virtual cocos2d::CCSize deviceScreenSize() = 0;
    // Notice pictures: one queued for download to a path for a page, the addresses queued, and
    // the pictures of news about to show fetched ahead.
    virtual void queueImageDownload(cocos2d::CCString* url, const std::string& path, int page) = 0;
    virtual cocos2d::CCArray* queuedImageUrls() = 0;
    virtual void preloadNoticeImages(cocos2d::CCArray* news) = 0;
    // The event window that waits for its pictures (null: none waits).
    virtual void setEventImageListener(CGameEventTaskLayer* window) = 0;
};

// The battles: their starts from the screens, what the rules report up, and the real-time
// match's reach into the battle scene.
class BattleService {
public:
    virtual ~BattleService() = default;
    virtual void startDungeonBattle(int dungeonId, int levelId, float dropRate) = 0;
    virtual void startFriendBattle(cocos2d::CCDictionary* battle) = 0;
    virtual void startReplayBattle(int recordId, const char* record) = 0;
    // A real-time match (mode 1 the arena, 2 ranked) from its description.
    virtual void startPvpBattle(int mode, bool isHost, cocos2d::CCDictionary* description) = 0;
    // The player's own side (autoreleased; null without groups), and another player's side of
    // ten cards (returned retained, the caller releases it).
    virtual cocos2d::CCDictionary* localSide() = 0;
    virtual cocos2d::CCDictionary* sideFromFightCards(cocos2d::CCDictionary* record, int useUserName) = 0;
    // The battle's end, reported by the rules; a story file the rules load; the kind of the
    // battle being fought.
    virtual void battleEnded() = 0;
    virtual void loadStory(const std::string& path) = 0;
    virtual int battleKind() = 0;
    // The real-time match's battle scene: the preparation ended, the speed, the fight button,
    // the message layer (null without a battle view).
    virtual void endPreparation() = 0;
    virtual void setSpeedFactor(float factor) = 0;
    virtual void pressFight() = 0;
    virtual BattleMessageLayer* messageLayer() = 0;
};

// The battle service that does nothing: the stand-in for a missing one, and the service of runs
// without a client (the headless driver, the benchmark).
class NoBattleService : public BattleService {
public:
    void startDungeonBattle(int, int, float) override {}
    void startFriendBattle(cocos2d::CCDictionary*) override {}
    void startReplayBattle(int, const char*) override {}
    void startPvpBattle(int, bool, cocos2d::CCDictionary*) override {}
    cocos2d::CCDictionary* localSide() override { return nullptr; }
    cocos2d::CCDictionary* sideFromFightCards(cocos2d::CCDictionary*, int) override { return nullptr; }
    void battleEnded() override {}
    void loadStory(const std::string&) override {}
    int battleKind() override { return 0; }
    void endPreparation() override {}
    void setSpeedFactor(float) override {}
    void pressFight() override {}
    BattleMessageLayer* messageLayer() override { return nullptr; }
};

// The one object that carries the services.
class Services {
public:
    static SceneService& scenes();
    static OverlayService& overlays();
    static StatusBarService& statusBar();
    static TimerService& timers();
    static HubService& hub();
    static PageService& pages();
    static BattleService& battles();

    // Installs the services (null uninstalls one); the client at start-up, the tests before any
    // test. The installer keeps ownership.
    struct Set {
        SceneService* scenes = nullptr;
        OverlayService* overlays = nullptr;
        StatusBarService* statusBar = nullptr;
        TimerService* timers = nullptr;
        HubService* hub = nullptr;
        PageService* pages = nullptr;
        BattleService* battles = nullptr;
    };
    static void install(const Set& set);
    static const Set& installed();

    // What runs when a service is asked for and not installed: the service's name. By default an
    // error in the log, or an abort where the tests made failures fatal.
    using MissingHandler = std::function<void(const char* service)>;
    static void setMissingHandler(MissingHandler handler);
    static void setMissingFatal(bool fatal);
};
