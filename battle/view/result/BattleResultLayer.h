#pragma once
// The screen that closes every battle: the outcome banner and rank rows, the report of the
// result to the server and its reply, the reward, coin and PvP panels, the hints after a lost
// battle, and the buttons that leave. An intro plays while the report is under way; the panel is
// revealed once both are done, and a touch during the reveal jumps to its end.
#include <initializer_list>
#include <string>
#include <vector>

#include "cocos-ext.h"
#include "cocos2d.h"
#include "services/HubService.h"
#include "ui/NewTableViewDelegates.h"
#include "ui/TableViewDelegateBase.h"

class HomeCardDelegate;
class NewTableView;

class BattleResultLayer : public cocos2d::CCLayer,
                          public TableViewDelegateBase,
                          public NewTableViewDragDelegate,
                          public NewTableViewScrollBarDelegate {
public:
    // Node tags of the screen (the panel's nodes are children of kPanel).
    enum Tag {
        kShade = 0,
        kTop = 1,
        kBottom = 2,
        kMiddle = 3,
        kTopFrame = 4,
        kBottomFrame = 5,
        kLight1 = 6,
        kLight2 = 7,
        kVictory = 8,
        kDefeat = 9,
        kEnd = 10,
        kTimeRow = 11,
        kDeathRow = 12,
        kHpRow = 13,
        kPanel = 14,
        kRowBackground = 15,  // + row index 0..2
        kRowLabel = 18,       // + row index
        kRowValue = 21,       // + row index
        kRowBadge = 24,       // + row index
        kRowBadgeBack = 27,   // + row index
        kRowBadgeArt = 30,    // + row index
        kDigits = 33,
        kBigRank = 34,
        kBigRankBack = 35,
        kBigRankArt = 36,
        kRewardBack = 2001,
        kWaiting = 2002,
        kHintUpgrade = 2003,
        kHintRunes = 2004,
        kHintSummon = 2005,
        kTable = 2006,
        kCoinTitle = 2007,
        kCoinIcon = 2008,
        kCoinBar = 2009,
        kCoinFrame = 2010,
        kCoinMark = 2011,  // .. 2014
        kCoinMax = 2015,
        kCoinCount = 2016,
        kRankTitle = 2017,
        kRankText = 2018,
        kRankOld = 2019,
        kRankArrow = 2020,
        kRankNew = 2021,
        kScoreTitle = 2022,
        kScoreText = 2023,
        kScoreValue = 2024,
        kOpenAllButton = 2025,
        kQuitButton = 2026,
        kRestartButton = 2027,
        kSaveButton = 2028,
        kLikeButton = 2029,
        kReplayButton = 2030,
        kDigitPlaceholder = 2031,  // .. 2037, rightmost first
        kDigit = 10000,            // .. 10006, rightmost first
    };
    static constexpr int kReplayKind = 12;
    static constexpr int kDefeatRank = 8;

    static BattleResultLayer* create();
    bool init() override;
    ~BattleResultLayer() override;

    // The battle scene's operations the screen asks for: freeze the picture behind it, tear the
    // battle down before leaving, and play the battle again. Null selectors are skipped.
    void setSceneHandlers(cocos2d::CCObject* target, cocos2d::SEL_CallFunc freeze,
                          cocos2d::SEL_CallFunc clear, cocos2d::SEL_CallFunc restart);
    void setResult(cocos2d::CCDictionary* result);
    void show();
    void update(float dt) override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}
    void ccTouchEnded(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}
    void ccTouchCancelled(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}

    // Table of rewards.
    cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table) override;
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int idx) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;
    void tableCellTouched(cocos2d::extension::CCTableView* table,
                          cocos2d::extension::CCTableViewCell* cell) override;

    // Report and reply.
    void buildReport(cocos2d::CCDictionary* report);
    void onResultReply(cocos2d::CCObject* reply);
    void onRetry(cocos2d::CCObject* sender = nullptr);
    void onGiveUp(cocos2d::CCObject* sender = nullptr);
    void showPanel(cocos2d::CCDictionary* data);

    // Panels.
    void showRewards(cocos2d::CCDictionary* data) { buildRewards(data, 1); }
    void showCorpsRewards(cocos2d::CCDictionary* data) { buildRewards(data, 2); }
    void showWildRewards(cocos2d::CCDictionary* data) { buildRewards(data, 3); }
    float revealRewards(float start);
    void showRewardsNow();
    void openAll(cocos2d::CCObject* sender = nullptr);
    void showBossCoins(cocos2d::CCDictionary* data) { buildCoinPanel(data, false); }
    void showTeamCoins(cocos2d::CCDictionary* data) { buildCoinPanel(data, true); }
    float revealCoinPanel(float start);
    void showCoinPanelNow();
    void completeCoinPanel();
    void showRankChange(cocos2d::CCDictionary* data);
    float revealRankChange(float start);
    void showRankChangeNow();
    void showScore(cocos2d::CCDictionary* data);
    float revealScore(float start);
    void showScoreNow();
    void finishReveal();

    // Buttons, hints and exits.
    struct ButtonSpec {
        int tag;
        const char* key;
        const char* image;
        float x;  // at y 70 in the bottom node
    };
    static std::vector<ButtonSpec> buttonLayout(int kind, int rank);
    void addButtons(bool visible);
    void addOpenAllButton(bool visible);
    void quitToMap(cocos2d::CCObject* sender = nullptr);
    void restartBattle(cocos2d::CCObject* sender = nullptr);
    void onLike(cocos2d::CCObject* sender = nullptr);
    void onLikeReply(cocos2d::CCObject* reply);
    void onSave(cocos2d::CCObject* sender = nullptr);
    void quitAfterFailure();
    void showHints();
    float revealHints(float start);
    void showHintsNow();

    // Intro and timeline.
    void startIntro();
    void playRankIntro();
    void playBossDamageIntro() { playDamageIntro(false); }
    void playTeamDamageIntro() { playDamageIntro(true); }
    void onIntroDone();
    void startResults();
    void skipToEnd();

    // The boss or corps coin panel's grade: the share of the coin maximum reached.
    static int coinRank(int coins, int coinMax);
    // The seven damage digits shown, rightmost first; the damage is capped at 9,999,999.
    static void damageDigits(int damage, int digits[7]);
    static const char* smallRankArt(int rank);
    static const char* bigRankArt(int rank);

    // State, read by the scene and by tests.
    bool replyDone = false;
    bool introDone = false;
    bool introPauseDone = false;
    bool resultsStarted = false;
    bool coinPanelDone = false;
    int battleScore = 0, battleRank = 0, timeRank = 0, deathRank = 0, hpRank = 0;
    int timeUse = 0, timeLeft = 0, liveCount = 0, killCount = 0, hpPercent = 0, itemDrop = 0, bossDamage = 0;
    int teamDamage = 0;
    int coins = 0;
    float coinFraction = 0;
    bool countdownRunning = false;
    float countdownProgress = 0;
    bool fillRunning = false;
    float fillProgress = 0;
    cocos2d::CCArray* rewardWidgets = nullptr;
    cocos2d::CCArray* rewardItems = nullptr;
    cocos2d::CCArray* cells = nullptr;
    int rewardCount = 0;
    bool rewardsReady = false;
    NewTableView* table = nullptr;
    bool savedScroll = false;

private:
    // One kind of panel: how it reveals, ends at once, and whether it exists for this battle.
    enum PanelKind { kNoPanel, kRewardPanel, kHintPanel, kCoinPanel, kRankPanel, kScorePanel };
    PanelKind panelKind() const;
    bool isLost() const { return battleRank == 0 || battleRank == kDefeatRank; }
    int battleKind() const;
    cocos2d::CCNode* node(int tag) const;
    cocos2d::CCNode* panelNode(int tag) const;
    cocos2d::CCNode* bottomNode(int tag) const;
    void callScene(cocos2d::SEL_CallFunc selector);
    void sendReport();
    void leaveToMap(float fade, HubPage page = HubPage::None);
    static void finishBattleEndTutorial(bool both);

    void buildFrame();
    void buildRankRows();
    void buildTimeRankRow();
    void buildRow(int index, const char* textKey, const std::string& value, float badgeX, float textY);
    void buildBigRank(bool shown);
    void buildBossDamageRow() { buildDamageRow("result_bossdamage"); }
    void buildTeamDamageRow() { buildDamageRow("result_teamdamage"); }
    void buildDamageRow(const char* textKey);
    void buildRewards(cocos2d::CCDictionary* data, int infoKind);
    void addReward(cocos2d::CCNode* widget, cocos2d::CCObject* item);
    void shuffleRewards();
    void buildTable(float contentWidth);
    void buildCoinPanel(cocos2d::CCDictionary* data, bool team);
    void stepCoinPanel(float step);
    void flyCoin();
    void burstCoins();
    void startCountdown();
    void startFill();
    void showCoinNodes();
    void setCoinBar(float progress, int shownCoins);
    void setDigits(int value);
    cocos2d::CCPoint screenPosition(cocos2d::CCNode* n) const;
    void addButtonsShown();
    void showTagsAfter(float t, std::initializer_list<int> tags);
    void openChestLater(cocos2d::CCNode* chest, void* index);
    void endOpenAll();
    cocos2d::CCNode* makeTitle(int tag, const char* textKey);
    void playDamageIntro(bool team);
    void playCommonIntro(bool lost, bool lights);
    void markIntroPause();
    void loopLight(cocos2d::CCNode* light);
    void showButtonsAfter(float t);
    void onHintChosen(int tag);

    cocos2d::CCObject* m_sceneTarget = nullptr;
    cocos2d::SEL_CallFunc m_freezeScene = nullptr;
    cocos2d::SEL_CallFunc m_clearScene = nullptr;
    cocos2d::SEL_CallFunc m_restartScene = nullptr;
    bool m_shown = false;
};
