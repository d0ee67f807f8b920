#pragma once
// The level list of a normal or supply dungeon, at the right of the opened map: a tab switch over
// a table of level rows (locked, open, won), the info panel that unfolds inside the open row
// (powers, drops, mop-up controls, the fight button; the corps level status on the corps tab),
// the tutorial arrows, and what the fight and the two mop-up buttons do.
#include <vector>

#include "cocos-ext.h"
#include "map/DungeonFightRules.h"
#include "map/DungeonPanelBase.h"
#include "ui/CGameGridView.h"
#include "ui/NewTableView.h"
#include "ui/TableViewDelegateBase.h"

class CGameNormalButton;
class CGameSwitchTab;
class HPProgressNode;

// One row of the list: a normal dungeon fills the level id only (its state is the player's
// progress), a supply dungeon the id and the open flag.
struct DungeonLevelRecord {
    int levelId = 0;
    bool open = false;
    bool flag = false;
    int rank = 0;
    int score = 0;
};

// The level records of a dungeon/rush reply: for each element, each level id of its "list",
// open when its "current" reaches it. Empty for a reply without them.
std::vector<DungeonLevelRecord> readSupplyLevels(cocos2d::CCArray* data);

// The corps status of a corps/getdungeoninfo payload for a level with that maximum HP: fresh
// (cooling down or full) gives the maximum, else the last fight's commander and monster HP.
CorpsLevelStatus readCorpsStatus(cocos2d::CCDictionary* data, int maximumHp, int teamCoins);

class DungeonLevelsLayer : public DungeonPanelBase,
                           public TableViewDelegateBase,
                           public NewTableViewDragDelegate,
                           public CGameGridViewTouchDelegate {
public:
    // Children of the info panel by tag.
    enum InfoTag {
        kInfoPowerLight = 1,
        kInfoOwnPower = 2,
        kInfoEnemyPower = 3,
        kInfoDrops = 4,
        kInfoMopUpOnce = 5,
        kInfoMopUpTen = 6,
        kInfoBackground = 7,
        kInfoFight = 9,
        kInfoDropLabel = 10,
        kInfoMopUpTimes = 11,
        kInfoPowerIcon = 12,
        kInfoTip = 15,
        kInfoOwnPowerLabel = 16,
        kInfoEnemyPowerLabel = 17,
        kInfoHpBar = 18,
        kInfoTeamNumber = 20,
        kInfoTeamHpTip = 21,
        kInfoHeadFrames = 22,
        kInfoHeads = 23,
        kFightCountdown = 27,
    };
    // The tutorial arrows, children of the panel.
    static constexpr int kRowArrowTag = 24;
    static constexpr int kFightArrowTag = 25;
    // Children of a level row by tag.
    enum RowTag {
        kRowStrip = 1,
        kRowBackground,
        kRowEnergyIcon,
        kRowCost,
        kRowTicket,
        kRowBadge,
        kRowBadgeMark,
        kRowBadgeNumber,
        kRowSupplyTip,
        kRowName,
        kRowMarker,
        kRowRank,
    };
    static constexpr float kTableTop = 100;  // room for the tab switch above the table
    // The info panel's own frame; an open row shows its top 456 or, for a won level, 500.
    static constexpr float kInfoPanelHeight = 500;

    // Null for a null dungeon. tab is the tab shown first (0 the levels, 1 the corps levels).
    static DungeonLevelsLayer* create(MapObject* dungeon, int tab) {
        return make<DungeonLevelsLayer>(dungeon, tab);
    }
    ~DungeonLevelsLayer() override;

    // Pre-selects a row; an index outside the level records is ignored.
    void setSelectedIndex(int row);
    int getSelectedIndex() const { return m_selectedIndex; }

    // Opens the row of an index as a tap does; an index outside the list closes the open row.
    void openLevel(int index);
    cocos2d::CCNode* getInfoPanel() const { return m_infoPanel; }
    int getOpenLevelId() const { return m_openRow >= 0 && m_infoPanel ? m_infoPanel->getTag() : -1; }
    int getOpenRow() const { return m_openRow; }
    int getCurrentTab() const { return m_currentTab; }
    void setCurrentTab(int tab) { m_currentTab = tab; }
    void setCorpsStatus(const CorpsLevelStatus& status) { m_corps = status; }
    const CorpsLevelStatus& getCorpsStatus() const { return m_corps; }
    const std::vector<DungeonLevelRecord>& getLevelRecords() const { return m_records; }
    NewTableView* getTable() const { return m_table; }
    CGameSwitchTab* getTabSwitch() const { return m_tabs; }
    int getOwnFightScore() const { return m_ownScore; }

    // Replies of dungeon/rush (supply levels) and corps/getdungeoninfo (the open corps level).
    void onSupplyLevelsResponse(cocos2d::CCObject* reply);
    void onCorpsLevelInfoResponse(cocos2d::CCObject* reply);
    void onTabChanged(int tab);

    // The fight button and its reply.
    void onFight(cocos2d::CCObject* sender = nullptr);
    void onFightResponse(cocos2d::CCObject* reply);
    // The mop-up buttons, the gem prompt's OK, the request and its reply, and the results box's
    // continue.
    void onMopUpOnce(cocos2d::CCObject* sender = nullptr);
    void onMopUpTen(cocos2d::CCObject* sender = nullptr);
    void requestMopUp(int times, int askForGems);
    void onMopUpGemsConfirmed(cocos2d::CCObject* sender = nullptr);
    void onMopUpResponse(cocos2d::CCObject* reply);
    void onMopUpClosed(cocos2d::CCObject* box);
    // The bag-full box's buttons.
    void onBagExtend(cocos2d::CCObject* sender = nullptr);
    void onBagSell(cocos2d::CCObject* sender = nullptr);

    int getGemsToPay() const { return m_gemsToPay; }
    bool isTenTimes() const { return m_tenTimes; }
    int getPendingFightLevel() const { return m_pendingFightLevel; }
    bool isFightEnabled() const;

    // Table data source and delegates.
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;
    cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table) override;
    cocos2d::CCSize cellSizeForIndex(cocos2d::extension::CCTableView* table, unsigned int idx) override;
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int idx) override;
    void tableCellTouched(cocos2d::extension::CCTableView* table,
                          cocos2d::extension::CCTableViewCell* cell) override;
    void scrollViewDidScroll(cocos2d::extension::CCScrollView* view) override;
    void cellAppear(NewTableView* table, cocos2d::extension::CCTableViewCell* cell, int index,
                    float time) override;
    void cellDisappear(NewTableView* table, cocos2d::extension::CCTableViewCell* cell, int index,
                       float time) override;
    void gridItemTapped(cocos2d::CCNode* item) override;

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

protected:
    bool initWithDungeon(MapDungeonArea* dungeon, int tab) override;

private:
    bool isSupply() const { return getDungeon()->type == 4; }
    bool onCorpsTab() const { return !isSupply() && m_currentTab == 1; }
    bool onSupplyTips() const { return isSupply() && m_currentTab == 1; }
    int levelIdAt(int row) const;
    // The state of a row's level: its progress on the first tab, its record on a supply
    // dungeon, the highest corps level on the corps tab. False without one.
    bool recordOf(int row, DungeonLevelRecord* out);
    bool isOpenLevelWon();
    bool isTutorialDungeonStart() const;

    void buildTable();
    void buildInfoPanel();
    // Refills the info panel for the level of the row that opens.
    void fillInfo(int levelId);
    void showLevelInfo(int levelId);
    void showTeamLevelInfo(int levelId);
    void setPowers(int enemyPower);
    void fillDrops(int levelId);
    void setFightButton(bool enabled, const char* textKey);
    void showCorpsWidgets(bool shown);
    void showMopUpControls(bool shown);
    void requestCorpsStatus();
    void onCorpsCooldownDone(cocos2d::CCNode* label);
    void removeArrows();
    void placeArrows();
    void onCellsAppeared(cocos2d::CCNode* table);
    void onCellsDisappeared(cocos2d::CCNode* table);
    // The offset that brings a row's top to the top of the view, within the table's range.
    cocos2d::CCPoint clampedOffsetForRow(int row);
    void detachInfoPanel();

    // Refuses with the bag box when a bag is full.
    bool bagsRefuse();
    void showGemPrompt();
    void showMopUpTimes();

    std::vector<DungeonLevelRecord> m_records;
    int m_selectedIndex = -1;
    int m_openRow = -1;
    int m_currentTab = 0;
    int m_pendingFightLevel = -1;
    int m_gemsToPay = 0;
    bool m_tenTimes = false;
    bool m_rowArrowArmed = false;
    bool m_fightArrowArmed = false;
    int m_ownScore = 0;
    int m_corpsLevelId = -1;
    CorpsLevelStatus m_corps;

    CGameSwitchTab* m_tabs = nullptr;
    NewTableView* m_table = nullptr;
    cocos2d::CCSprite* m_loadingCircle = nullptr;
    cocos2d::CCSprite* m_tutorialBackground = nullptr;
    cocos2d::CCLabelTTF* m_supplyTips[3] = {nullptr, nullptr, nullptr};
    cocos2d::CCNode* m_infoPanel = nullptr;  // retained; moved into the open row
    CGameNormalButton* m_fightButton = nullptr;
    CGameGridView* m_drops = nullptr;
    HPProgressNode* m_hpBar = nullptr;
    bool m_touchRegistered = false;
};
