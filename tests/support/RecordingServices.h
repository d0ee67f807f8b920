#pragma once
// A recording stand-in for every service: each call is kept in calls() as "name" or "name:text"
// (the box's text, the notice, the page), and answers are null, 0 or false unless a test sets
// them. Installed for the life of the object; the earlier services come back when it goes. The
// facts the libraries report (a box closed, a battle ended, a level shown) are noted the same way
// as they are posted.
#include <string>
#include <vector>

#include "services/ReportedFacts.h"
#include "services/Services.h"

class RecordingServices : public SceneService,
                          public OverlayService,
                          public GuideService,
                          public StatusBarService,
                          public TimerService,
                          public HubService,
                          public ShopPageService,
                          public CorpsPageService,
                          public MailService,
                          public GachaService,
                          public JourneyService,
                          public CategoryPickerService,
                          public RewardService,
                          public MapViewService,
                          public NoticeService,
                          public BattleService {
public:
    RecordingServices() : m_previous(Services::installed()), m_facts(new FactLog(this)) {
        Services::install(
            {this, this, this, this, this, this, this, this, this, this, this, this, this, this, this, this});
    }
    ~RecordingServices() override {
        Services::install(m_previous);
        m_facts->stop();
        m_facts->release();
    }
    RecordingServices(const RecordingServices&) = delete;
    RecordingServices& operator=(const RecordingServices&) = delete;

    const std::vector<std::string>& calls() const { return m_calls; }
    void clear() { m_calls.clear(); }
    // How often a call of this name (the part before ':') was made.
    int count(const std::string& name) const {
        int n = 0;
        for (const std::string& c : m_calls) n += c.substr(0, c.find(':')) == name;
        return n;
    }
    bool saw(const std::string& call) const {
        for (const std::string& c : m_calls)
            if (c == call) return true;
        return false;
    }
    // The last message box shown.
    const MessageBox& lastBox() const { return m_box; }

    // Answers a test may set.
    bool inGameAnswer = false;
    int battleKindAnswer = 0;
    cocos2d::CCScene* sceneAnswer = nullptr;
    HomeCard* journeyHeroAnswer = nullptr;
    // The mail popup handed out (none by default) and the receive report it was given.
    cocos2d::CCLayer* popupAnswer = nullptr;
    cocos2d::CCObject* mailReceivedTarget = nullptr;
    cocos2d::SEL_CallFunc mailReceived = nullptr;

    // The scene stack.
    void pushScene(cocos2d::CCScene*, float) override { note("pushScene"); }
    void popScene(float) override { note("popScene"); }
    void popToRootScene(float) override { note("popToRootScene"); }
    bool inGame() override { return inGameAnswer; }
    void autoLogin() override { note("autoLogin"); }
    void leaveGame() override { note("leaveGame"); }
    cocos2d::CCScene* loginScene() override { return sceneAnswer; }

    // The overlays.
    void showLoading() override { note("showLoading"); }
    void hideLoading() override { note("hideLoading"); }
    void blockTouches() override { note("blockTouches"); }
    void unblockTouches() override { note("unblockTouches"); }
    void showMessageBox(const MessageBox& box) override {
        m_box = box;
        note("showMessageBox", box.text);
    }
    void showErrorCode(int errcode) override { note("showErrorCode", std::to_string(errcode)); }
    void showTextMessage(const char* text) override { note("showTextMessage", text); }
    void showFloatNotice(const char* text, FloatNotice) override { note("showFloatNotice", text); }
    void showReloadGameBox() override { note("showReloadGameBox"); }
    void showLevelUp(int first, int last) override {
        note("showLevelUp", std::to_string(first) + "-" + std::to_string(last));
    }
    void showVipTip(VipTip tip, int) override { note("showVipTip", std::to_string(int(tip))); }
    void showTalk(const char* key, cocos2d::CCObject*, cocos2d::SEL_CallFunc) override { note("showTalk", key); }
    bool showTutorialGuide(FTUEData*, const cocos2d::CCPoint&) override {
        note("showTutorialGuide");
        return false;
    }
    void hideTutorialGuide() override { note("hideTutorialGuide"); }

    // The status bar.
    void setVisible(bool visible) override { note("setStatusBarVisible", visible ? "1" : "0"); }
    void showOnlyItems(const std::vector<StatusItem>&, ItemAlign, float, float) override { note("showOnlyItems"); }
    void showAllItems() override { note("showAllItems"); }
    void hideItems() override { note("hideItems"); }
    void slideItems(bool out) override { note("slideItems", out ? "out" : "in"); }
    void showInfoFrame(InfoFrame frame, const cocos2d::CCPoint&) override {
        note("showInfoFrame", std::to_string(int(frame)));
    }
    void removeInfoFrame() override { note("removeInfoFrame"); }
    bool flyReward(const cocos2d::CCPoint&, int itemType, int, int, int, cocos2d::CCObject* target,
                   cocos2d::SEL_CallFunc done) override {
        note("flyReward", std::to_string(itemType));
        if (target && done) (target->*done)();
        return false;
    }

    // The timers.
    void addTimer(int id, float, cocos2d::CCObject*, cocos2d::SEL_CallFunc, float, cocos2d::CCObject*,
                  cocos2d::SEL_CallFunc) override {
        note("addTimer", std::to_string(id));
    }
    void removeTimer(int id) override { note("removeTimer", std::to_string(id)); }
    bool hasTimer(int) override { return false; }

    // The hub.
    void openPage(HubPage page) override { note("openPage", std::to_string(int(page))); }
    void openDungeon(int dungeonId, int levelId) override {
        note("openDungeon", std::to_string(dungeonId) + " " + std::to_string(levelId));
    }
    void openAuctionSearch(const std::string& keyword) override { note("openAuctionSearch", keyword); }
    void openAuctionForItem(int itemType) override { note("openAuctionForItem", std::to_string(itemType)); }
    void replaceWithHub(float, HubPage page) override { note("replaceWithHub", std::to_string(int(page))); }
    void forgetHub() override { note("forgetHub"); }
    void openPageOnReturn(HubPage page) override { note("openPageOnReturn", std::to_string(int(page))); }
    void jumpToPage(HubPage page) override { note("jumpToPage", std::to_string(int(page))); }
    void invalidateInfoBar() override { note("invalidateInfoBar"); }
    void closeFirstPay() override { note("closeFirstPay"); }

    // Other subsystems' pages.
    cocos2d::CCScene* shopScene(ShopTab tab) override {
        note("shopScene", std::to_string(int(tab)));
        return sceneAnswer;
    }
    void openShop(cocos2d::CCScene*) override { note("openShop"); }
    void openVipShop(int vipLevel) override { note("openVipShop", std::to_string(vipLevel)); }
    cocos2d::CCScene* corpsScene(CorpsTab tab) override {
        note("corpsScene", std::to_string(int(tab)));
        return sceneAnswer;
    }
    cocos2d::CCLayer* createCorpsShop() override { return nullptr; }
    cocos2d::CCLayer* createCorpsDepot() override { return nullptr; }
    void showCorpsStatusBar(bool) override { note("showCorpsStatusBar"); }
    cocos2d::CCLayer* mailRewardPopup(cocos2d::CCDictionary* mail, int touchPriority, cocos2d::CCObject* target,
                                      cocos2d::SEL_CallFunc onReceived) override {
        note("mailRewardPopup", mail ? mail->valueForKey("emailId")->m_sString + "@" + std::to_string(touchPriority)
                                     : std::string());
        mailReceivedTarget = target;
        mailReceived = onReceived;
        return popupAnswer;
    }
    cocos2d::CCScene* gachaScene(cocos2d::CCDictionary*) override {
        note("gachaScene");
        return sceneAnswer;
    }
    void showGachaStatusBar() override { note("showGachaStatusBar"); }
    MachineBase* createJourneyMachine(HomeMachine*) override { return nullptr; }
    HomeCard* journeyHero() override { return journeyHeroAnswer; }
    cocos2d::CCNode* createCategoryTab(CategoryOptions, int, cocos2d::CCObject*, SEL_IntHandler) override {
        return nullptr;
    }
    void setCategoryTabType(cocos2d::CCNode*, CategoryOptions) override {}
    void sortByCategory(cocos2d::CCArray*, SortCategory category) override {
        note("sortByCategory", std::to_string(int(category)));
    }
    cocos2d::CCNode* mopUpResult(cocos2d::CCArray*, int, cocos2d::CCObject*, cocos2d::SEL_CallFuncO) override {
        note("mopUpResult");
        return nullptr;
    }
    void showPackRewards(cocos2d::CCArray*, cocos2d::CCNode*, int) override { note("showPackRewards"); }
    cocos2d::CCNode* dungeonDescPanel(MapDungeonArea*, const cocos2d::CCSize&) override { return nullptr; }
    cocos2d::CCNode* closeUpEffects(int) override { return nullptr; }
    cocos2d::CCLayer* pvpPanel(MapDungeonArea*) override { return nullptr; }
    void openWebView(const char* url, bool) override { note("openWebView", url); }
    cocos2d::CCObject* openWebPage(const char* address, const cocos2d::CCRect&) override {
        note("openWebPage", address);
        return nullptr;
    }
    cocos2d::CCSize deviceScreenSize() override { return cocos2d::CCSize(960, 640); }
    void queueImageDownload(cocos2d::CCString*, const std::string& path, int) override {
        note("queueImageDownload", path);
    }
    cocos2d::CCArray* queuedImageUrls() override { return nullptr; }
    void preloadNoticeImages(cocos2d::CCArray*) override { note("preloadNoticeImages"); }
    void setEventImageListener(CGameEventTaskLayer*) override { note("setEventImageListener"); }

    // The battles.
    void startDungeonBattle(int dungeonId, int levelId, float) override {
        note("startDungeonBattle", std::to_string(dungeonId) + " " + std::to_string(levelId));
    }
    void startFriendBattle(cocos2d::CCDictionary*) override { note("startFriendBattle"); }
    void startReplayBattle(int recordId, const char*) override { note("startReplayBattle", std::to_string(recordId)); }
    void startPvpBattle(PvpMode mode, bool, cocos2d::CCDictionary*) override {
        note("startPvpBattle", std::to_string(int(mode)));
    }
    cocos2d::CCDictionary* localSide() override { return nullptr; }
    cocos2d::CCDictionary* sideFromFightCards(cocos2d::CCDictionary*, bool) override { return nullptr; }
    void loadStory(const std::string& path) override { note("loadStory", path); }
    int battleKind() override { return battleKindAnswer; }
    void endPreparation() override { note("endPreparation"); }
    void setSpeedFactor(float) override { note("setSpeedFactor"); }
    void pressFight() override { note("pressFight"); }
    BattleMessageLayer* messageLayer() override { return nullptr; }

private:
    void note(const char* name, const std::string& detail = {}) {
        m_calls.push_back(detail.empty() ? name : std::string(name) + ":" + detail);
    }

    // Notes the reported facts under the names the services' calls had.
    class FactLog : public cocos2d::CCObject {
    public:
        explicit FactLog(RecordingServices* owner) : m_owner(owner) {
            cocos2d::CCNotificationCenter* centre = cocos2d::CCNotificationCenter::sharedNotificationCenter();
            centre->addObserver(this, callfuncO_selector(FactLog::onMessageBoxClosed), MessageBoxClosed::kName,
                                nullptr);
            centre->addObserver(this, callfuncO_selector(FactLog::onErrorDialogClosed), ErrorDialogClosed::kName,
                                nullptr);
            centre->addObserver(this, callfuncO_selector(FactLog::onLevelUpClosed), LevelUpClosed::kName, nullptr);
            centre->addObserver(this, callfuncO_selector(FactLog::onBattleEnded), BattleEnded::kName, nullptr);
            centre->addObserver(this, callfuncO_selector(FactLog::onLevelShown), LevelShown::kName, nullptr);
        }
        void stop() {
            cocos2d::CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
            m_owner = nullptr;
        }
        void onMessageBoxClosed(cocos2d::CCObject*) { noteFact("messageBoxClosed"); }
        void onErrorDialogClosed(cocos2d::CCObject*) { noteFact("errorDialogClosed"); }
        void onLevelUpClosed(cocos2d::CCObject*) { noteFact("levelUpClosed"); }
        void onBattleEnded(cocos2d::CCObject*) { noteFact("battleEnded"); }
        void onLevelShown(cocos2d::CCObject* payload) {
            const LevelShown* shown = LevelShown::of(payload);
            noteFact("markShownLevel", shown ? std::to_string(shown->level) : std::string());
        }

    private:
        void noteFact(const char* name, const std::string& detail = {}) {
            if (m_owner) m_owner->note(name, detail);
        }
        RecordingServices* m_owner;
    };

    Services::Set m_previous;
    FactLog* m_facts;
    std::vector<std::string> m_calls;
    MessageBox m_box;
};
