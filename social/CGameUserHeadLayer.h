#pragma once
// The head chooser: a tabbed frame whose pages list the portraits of the Headicon table in
// columns of three (tab 1 by level, 2 bought and by VIP level, 3 by arena position, 4 by PvP
// position). An unlocked head is marked by a tap and set by the green button; a locked head
// explains its rule, or offers itself for gems.
#include <vector>

#include "cocos-ext.h"
#include "cocos2d.h"
#include "social/CGameGeneralNoticeFrameLayer.h"
#include "social/CGameUserHeadList.h"

class CGameMsgboxLayer;
class NewTableView;

// Who opened the chooser: the account screen, above the social screens.
class CGameUserHeadOwner {
public:
    virtual ~CGameUserHeadOwner() = default;
    virtual void onHeadSelected(int headId) = 0;
};

class CGameUserHeadLayer : public cocos2d::CCLayer,
                           public CGameGeneralNoticeFrameLayerDelegate,
                           public cocos2d::extension::CCTableViewDataSource {
public:
    static constexpr int kFramePriority = -101;
    static constexpr int kTablePriority = -102;
    static constexpr int kTabCount = 4;

    CREATE_FUNC(CGameUserHeadLayer);
    ~CGameUserHeadLayer() override;
    bool init() override;

    // The heads the player owns (head numbers as strings); the chooser adds the ones it buys.
    void setHeadList(cocos2d::CCObject* list);
    cocos2d::CCObject* getHeadList() const { return m_owned; }
    void setOwner(CGameUserHeadOwner* owner) { m_owner = owner; }
    CGameUserHeadOwner* getOwner() const { return m_owner; }
    void chooseHead(int headId);

    // The Headicon rows of a tab, in the tab's order.
    static cocos2d::CCArray* rowsForTab(int tab);
    HeadUnlockState unlockState() const;

    // From the heads.
    void onHeadPressed(CGameUserHeadList* head);
    void onHeadMarked(CGameUserHeadList* head);

    void onTabShown(int) override {}
    void onTabSelected(int index) override;
    void onCloseClicked(int) override {}
    void onFrameClosed() override;

    void onConfirm(cocos2d::CCObject* sender);
    void onSetReply(cocos2d::CCObject* reply);
    void onBoxOk(cocos2d::CCObject* sender);
    void onBuyReply(cocos2d::CCObject* reply);
    void onExit() override;

    cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table) override;
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int idx) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;

    int getSelectedHeadId() const { return m_selectedHeadId; }
    int getSelectedType() const { return m_selectedType; }
    int getCurrentTab() const { return m_currentTab; }
    cocos2d::CCArray* getCurrentRows() const { return m_currentRows; }
    CGameGeneralNoticeFrameLayer* getFrame() const { return m_frame; }
    NewTableView* getTable() const { return m_table; }
    CGameMsgboxLayer* getPurchaseBox() const { return m_purchaseBox; }
    // The heads in view.
    std::vector<CGameUserHeadList*> visibleHeads() const;

private:
    void markSelected(int headId, int type);
    void reloadCentred();  // reloads the table, its columns centred on the page
    void refreshVisibleHeads();

    cocos2d::CCArray* m_owned = nullptr;  // retained
    CGameUserHeadOwner* m_owner = nullptr;  // not owned
    int m_selectedHeadId = 0;
    int m_selectedType = 0;
    int m_currentTab = 0;
    cocos2d::CCArray* m_tabRows[kTabCount] = {};  // retained, read on first use
    cocos2d::CCArray* m_currentRows = nullptr;    // one of them
    int m_pendingHeadId = 0, m_pendingType = 0, m_pendingInfo = 0;
    CGameMsgboxLayer* m_purchaseBox = nullptr;  // a child while open
    CGameGeneralNoticeFrameLayer* m_frame = nullptr;
    NewTableView* m_table = nullptr;
    cocos2d::CCTexture2D* m_headBackground = nullptr;  // retained
};
