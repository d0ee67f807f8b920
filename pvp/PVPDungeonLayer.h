#pragma once
// The PvP arena panel that the world map opens from a PvP entrance: dungeon 7 the normal
// real-time arena, 19 the ranked one. It shows the player's standing, starts the search for an
// opponent through the real-time match, and lists the rank rewards (and, in the ranked arena, the
// tier rewards to claim). The normal arena also sells the PvP pass, resets the PvP card list
// (the card-pack layer), opens the PvP group editor and the battle record screen.
#include <string>

#include "cocos-ext.h"
#include "cocos2d.h"
#include "home/MoveDelegate.h"
#include "ui/NewTableView.h"
#include "ui/TableViewDelegateBase.h"

class ChooseItemKnob;
class CGameNormalButton;
class CGameSwitchTab;
class MapDungeonArea;

class PVPDungeonLayer : public cocos2d::CCLayer,
                        public TableViewDelegateBase,
                        public NewTableViewDragDelegate,
                        public MoveDelegate {
public:
    static constexpr int kNormalArena = 7, kRankedArena = 19;
    static constexpr int kTouchPriority = 1;
    static constexpr int kCardPackPriority = -101;
    // The search is announced in the world chat this long after it started.
    static constexpr float kAnnounceSeconds = 15;
    // Children of a reward row's content (the cell's child of tag kRowTag).
    static constexpr int kRowTag = 1, kRangeLabelTag = 20, kOwnRowTag = 21;

    // Null for a null entrance or a failed set-up.
    static PVPDungeonLayer* create(MapDungeonArea* entrance);
    ~PVPDungeonLayer() override;
    bool initWithEntrance(MapDungeonArea* entrance);
    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    // Shared with the battle record screen: the normal arena's rank of the last index reply (0
    // unranked), and the flag a replay from that screen sets so that the next index reply opens
    // it again.
    static int currentRank;
    static bool reopenRecords;

    // Replies.
    void onPvpIndexReply(cocos2d::CCObject* reply);
    void onRankIndexReply(cocos2d::CCObject* reply);
    void onBuyPassReply(cocos2d::CCObject* reply);
    void onResetCardsReply(cocos2d::CCObject* reply);
    void onPvpRewardReply(cocos2d::CCObject* reply);
    void onClaimRewardReply(cocos2d::CCObject* reply);

    // The search.
    bool onKnobStart();
    void onKnobFinished() {}
    void startNormalMatch();
    void announceSearch(float dt = 0);
    void onStartPair(cocos2d::CCObject* payload);
    void onCancelPairing(cocos2d::CCObject* sender = nullptr);
    void onPairError(cocos2d::CCObject* payload);

    // The normal arena's buttons.
    void onBuyPass(cocos2d::CCObject* sender = nullptr);
    void onBuyPassConfirmed(cocos2d::CCObject* sender = nullptr);
    void onResetCards(cocos2d::CCObject* sender = nullptr);
    void onEditGroup(cocos2d::CCObject* sender = nullptr);
    void openBattleRecords(cocos2d::CCObject* sender = nullptr);
    // The record screen again after a replay, once the scene change back to the hub has ended.
    void openRecordsWhenFree(float dt = 0);

    // The reward lists: tabs, rows and the claim of a tier reward.
    void onTabChanged(int index);
    void showTab(int index, bool animated);
    void createRewardTable();
    void loadRewardRows(cocos2d::CCArray* out);
    void buildRewardCell(cocos2d::extension::CCTableViewCell* cell, unsigned index);
    void onClaimReward(cocos2d::CCObject* button);
    void onRewardFlown();
    // The range text of a normal-arena bracket over a player total, in thousandths above 1000
    // players; and whether a ranked bracket holds a position.
    static std::string normalRangeText(int begin, int end, int total);
    static std::string rankedRangeText(int begin, int end);
    static bool rankedRowHolds(int begin, int end, int position);
    // The stars a ranked bracket shows (of three places) and their colour number.
    static void bracketStars(int id, int& stars, int& colour);
    // Local time of Unix seconds in a strftime pattern from the texts, checked (checkedTime).
    static std::string formatTime(long seconds, const char* format);

    // Table.
    cocos2d::CCSize tableCellSizeForIndex(cocos2d::extension::CCTableView* table, unsigned int idx) override;
    cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int idx) override;
    void cellAppear(NewTableView* table, cocos2d::extension::CCTableViewCell* cell, int index, float time) override;
    void cellDisappear(NewTableView* table, cocos2d::extension::CCTableViewCell* cell, int index,
                       float time) override;
    bool shouldStartMove(cocos2d::CCNode*, const cocos2d::CCPoint&) override { return false; }
    void onCardTapped(cocos2d::CCNode* node) override;

    // Reads for tests and the map.
    MapDungeonArea* getEntrance() const { return m_entrance; }
    bool isRanked() const { return m_ranked; }
    ChooseItemKnob* getKnob() const { return m_knob; }
    CGameSwitchTab* getTabSwitch() const { return m_tabSwitch; }
    cocos2d::CCNode* getPanel() const { return m_panel; }
    NewTableView* getTable() const { return m_table; }
    CGameNormalButton* getCancelButton() const { return m_cancelButton; }
    CGameNormalButton* getPassButton() const { return m_passButton; }
    CGameNormalButton* getResetButton() const { return m_resetButton; }
    CGameNormalButton* getGroupButton() const { return m_groupButton; }
    cocos2d::CCLabelTTF* getRankLabel() const { return m_rankLabel; }
    cocos2d::CCLabelTTF* getScoreLabel() const { return m_scoreLabel; }
    cocos2d::CCLabelTTF* getTicketsLabel() const { return m_ticketsLabel; }
    cocos2d::CCLabelTTF* getPeriodLabel() const { return m_periodLabel; }
    cocos2d::CCSprite* getLoadingCircle() const { return m_loadingCircle; }
    cocos2d::CCArray* getShownList() const { return m_shownList; }
    cocos2d::CCArray* getBracketRows() const { return m_bracketRows; }
    cocos2d::CCArray* getTierRows() const { return m_tierRows; }
    int getTickets() const { return m_tickets; }
    int getPassPrice() const { return m_passPrice; }
    int getResetPrice() const { return m_resetPrice; }
    int getOwnRow() const { return m_ownRow; }
    int getPlayerTotal() const { return m_playerTotal; }
    int getRankedPosition() const { return m_rankedPosition; }

private:
    void buildPanel();
    void buildNormalArenaButtons();
    void addShowTime(cocos2d::CCDictionary* data, const cocos2d::CCPoint& at, const cocos2d::CCPoint& anchor);
    void fillPeriod(cocos2d::CCDictionary* data);
    void panelIn();
    // The panel's y at rest: h - 50 under the tab switch's centre at the switch's place.
    float panelHomeY() const;
    void setPassOwned();
    void shiftButtons(float resetDx, float groupDx);
    void setTierRows(cocos2d::CCDictionary* statuses);
    void showList(cocos2d::CCArray* list, float viewHeight);
    void showLoadingCircle(bool on);
    void buildTierRow(cocos2d::CCNode* row, cocos2d::CCArray* columns, unsigned index);
    void buildBracketRow(cocos2d::CCNode* row, cocos2d::CCDictionary* bracket, unsigned index);
    bool isOwnRow(cocos2d::CCDictionary* bracket, unsigned index) const;
    void addReward(cocos2d::CCNode* row, cocos2d::CCObject* reward, int count, const cocos2d::CCPoint& pictureAt,
                   const cocos2d::CCPoint& cardAt, float cardScale, bool cardTopLeft);

    ChooseItemKnob* m_knob = nullptr;
    MapDungeonArea* m_entrance = nullptr;  // retained: a late reply may come after a new login
    NewTableView* m_table = nullptr;
    CGameSwitchTab* m_tabSwitch = nullptr;
    CGameNormalButton* m_resetButton = nullptr;
    CGameNormalButton* m_passButton = nullptr;
    CGameNormalButton* m_groupButton = nullptr;
    CGameNormalButton* m_cancelButton = nullptr;
    cocos2d::CCLabelTTF* m_ticketsLabel = nullptr;
    cocos2d::CCSize m_winSize;
    bool m_showingTierRows = false;
    bool m_ranked = false;
    int m_rankedPosition = 0;
    int m_ownRow = 0;
    int m_resetPrice = 0;
    int m_playerTotal = 0;
    int m_tickets = 0;
    int m_passPrice = 0;
    int m_claimedRow = -1;
    cocos2d::CCPoint m_flyPoint;
    cocos2d::CCSize m_tableViewSize;
    cocos2d::CCSprite* m_infoBox = nullptr;
    cocos2d::CCSprite* m_loadingCircle = nullptr;
    cocos2d::CCArray* m_shownList = nullptr;    // one of the lists below
    cocos2d::CCArray* m_bracketRows = nullptr;  // retained, null until loaded
    cocos2d::CCArray* m_tierRows = nullptr;     // retained, null until loaded
    cocos2d::CCArray* m_rewardHeads = nullptr;  // retained
    cocos2d::CCLayer* m_tableContainer = nullptr;
    cocos2d::CCLayerColor* m_panel = nullptr;
    cocos2d::CCLabelTTF* m_rankLabel = nullptr;
    cocos2d::CCLabelTTF* m_scoreLabel = nullptr;
    cocos2d::CCLabelTTF* m_periodLabel = nullptr;
    cocos2d::CCLabelTTF* m_resetPriceLabel = nullptr;
    cocos2d::CCLabelTTF* m_passPriceLabel = nullptr;
    cocos2d::CCLabelTTF* m_passCaption = nullptr;
    cocos2d::CCLabelTTF* m_passNote = nullptr;
    cocos2d::CCLabelTTF* m_groupCaption = nullptr;
    cocos2d::CCLabelTTF* m_resetCaption = nullptr;
    bool m_announcePending = false;
    bool m_recordsWaiting = false;
    bool m_rewardFlying = false;  // retained meanwhile
};
