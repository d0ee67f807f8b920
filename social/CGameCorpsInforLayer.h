#pragma once
// The first page of the corps scene, in one of two states fixed when it is built: the member page
// (state 2: the corps' numbers, its notice, which the leader edits, the corps chat, the member list
// with the leader's empty slots, the way into a member's page, the applications and out of the
// corps) or the no-corps page (state 1: creating a corps, the recommended corps and the search).
// Its members open a player's info page over it, which detaches it while it covers the screen.
#include <string>

#include "cocos-ext.h"
#include "cocos2d.h"
#include "social/SocialWidgets.h"
#include "ui/NewTableViewDelegates.h"
#include "ui/TableViewDelegateBase.h"

class CGameMsgboxLayer;
class CGameNewCorpsList;
class CGameNormalButton;
class CGameSingleChatRoomLayer;
class CGameFriendList;
class NewTableView;

class CGameCorpsInforLayer : public cocos2d::CCLayer,
                             public cocos2d::extension::CCEditBoxDelegate,
                             public TableViewDelegateBase,
                             public NewTableViewScrollBarDelegate {
public:
    enum State { kNoCorps = 1, kMember = 2 };
    enum NoticeButton { kEditNotice = 1, kSendNotice = 2 };
    enum PageTab { kSearchTab = 1, kRecommendTab = 2 };
    static constexpr int kTablePriority = -23;
    static constexpr int kBoxZ = 5;
    static constexpr float kRowWidth = 540, kRowHeight = 148;
    static constexpr float kEntrySpacing = 10;

    static CGameCorpsInforLayer* create(int state);
    ~CGameCorpsInforLayer() override;
    bool initWithState(int state, int mode);

    void onEnter() override;
    void onExit() override;

    // Shown: back in the scene at its place; hidden: detached while a player page covers it.
    virtual void setPageShown(bool shown);
    void onMemberKicked(cocos2d::CCObject* = nullptr);
    void onLeaderAppointed(cocos2d::CCObject* = nullptr);
    void onApplicantAccepted(cocos2d::CCObject* applicant);
    void resetEditBoxPosition();
    // The corps' rank, fighting strength and number, captioned, on a panel.
    static void buildCaptions(cocos2d::CCNode* panel, cocos2d::CCDictionary* corps);
    void layoutChatInput();
    // The status bar's help frame of the corps home, as entering the page shows it.
    void showInfoFrame();

    // A two-button box's plain close.
    void onBoxClose(cocos2d::CCObject* sender);
    // The member page.
    void onNoticeButton(cocos2d::CCObject* sender);
    void onNoticeResponse(cocos2d::CCObject* reply);
    void onQuitButton(cocos2d::CCObject* sender);
    void onQuitConfirm(cocos2d::CCObject* sender);
    void onQuitResponse(cocos2d::CCObject* reply);
    void onShowFriendResponse(cocos2d::CCObject* reply);
    void onPlayerPageShown(cocos2d::CCNode* page);
    void onMyMessageResponse(cocos2d::CCObject* reply);

    // The no-corps page.
    void onCreateButton(cocos2d::CCObject* sender);
    void onCreateBoxOpened(cocos2d::CCNode* box);
    void onCreateBoxOk(cocos2d::CCObject* sender);
    void onCreateBoxClose(cocos2d::CCObject* sender);
    void onCreateResponse(cocos2d::CCObject* reply);
    void onPageTab(cocos2d::CCObject* sender);
    void onSlideDone(cocos2d::CCNode* node);
    void onRecommendTouched(cocos2d::CCObject* card);
    void onApplyConfirm(cocos2d::CCObject* sender);
    void onApplyResponse(cocos2d::CCObject* reply);
    void onSearchButton(cocos2d::CCObject* sender);
    void onSearchResponse(cocos2d::CCObject* reply);

    void editBoxReturn(cocos2d::extension::CCEditBox* editBox) override;
    cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table) override;
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int idx) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;
    void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell) override;

    int getState() const { return m_state; }
    NewTableView* getTable() const { return m_table; }
    cocos2d::CCArray* getList() const { return m_list; }
    int getMemberCount() const { return m_memberCount; }
    int getRowCount() const { return m_rowCount; }
    int getMemberLimit() const { return m_memberLimit; }
    cocos2d::CCLabelTTF* getCountLabel() const { return m_countLabel; }
    cocos2d::CCLabelTTF* getNoticeLabel() const { return m_noticeLabel; }
    CGameNormalButton* getNoticeButton() const { return m_noticeButton; }
    cocos2d::extension::CCEditBox* getEditBox() const { return m_editBox; }
    cocos2d::extension::CCEditBox* getSearchField() const { return m_searchField; }
    CGameSingleChatRoomLayer* getChatRoom() const { return m_chatRoom; }
    CGameMsgboxLayer* getBox() const { return m_box; }
    CGameMsgboxLayer* getCreateBox() const { return m_createBox; }
    cocos2d::CCString* getPendingText() const { return pendingText; }
    CGameNewCorpsList* getTouchedRow() const { return m_touchedRow; }
    cocos2d::CCLabelTTF* getEmptyLabel() const { return m_emptyLabel; }
    cocos2d::CCNode* getSearchPanel() const { return m_searchPanel; }
    CGameNormalButton* getPageTabButton(int index) const { return index == 1 ? m_pageTabs[0] : m_pageTabs[1]; }
    CGameNormalButton* getSelectedPageTab() const { return m_selectedPageTab; }
    int getChosenTeamId() const { return m_chosenTeamId; }
    cocos2d::CCNode* getListNode() const { return m_listNode; }

private:
    // Both states.
    void closeBox();
    void closeCreateBox();
    void showBox(const char* key, const char* red, cocos2d::SEL_MenuHandler redSelector, const char* green,
                 cocos2d::SEL_MenuHandler greenSelector);
    void setPendingText(cocos2d::CCString* text);
    void showCorpsMessage(const char* key);
    // The member page.
    void buildMemberPage();
    void updateCountLabel();
    void setNoticeButton(int index, const char* key);
    void noticeEdited();
    cocos2d::extension::CCTableViewCell* memberCell(cocos2d::extension::CCTableView* table, unsigned int idx);
    void memberTouched(CGameNewCorpsList* row);
    void setTouchedRow(CGameNewCorpsList* row);
    // The no-corps page.
    void buildNoCorpsPage();
    void buildSearchPanel();
    void nameEdited();
    void selectPageTab(CGameNormalButton* button);
    cocos2d::extension::CCTableViewCell* recommendCell(cocos2d::extension::CCTableView* table, unsigned int idx);

    int m_state = kNoCorps;
    cocos2d::CCSize m_winSize;
    NewTableView* m_table = nullptr;
    cocos2d::CCArray* m_list = nullptr;  // retained: the cached record's own list
    int m_memberCount = 0;
    int m_rowCount = 0;
    int m_memberLimit = 0;
    cocos2d::CCLabelTTF* m_countLabel = nullptr;
    CGameNewCorpsList* m_touchedRow = nullptr;  // retained until a player page's callback used it
    CGameSingleChatRoomLayer* m_chatRoom = nullptr;
    cocos2d::CCLabelTTF* m_noticeLabel = nullptr;
    CGameNormalButton* m_noticeButton = nullptr;
    cocos2d::extension::CCEditBox* m_editBox = nullptr;
    cocos2d::CCString* pendingText = nullptr;  // retained
    cocos2d::CCNode* m_scene = nullptr;        // not retained: the scene this page is detached from
    CGameMsgboxLayer* m_box = nullptr;         // retained while shown
    // The no-corps page.
    cocos2d::CCTexture2D* m_entryBackground = nullptr;  // retained
    cocos2d::CCLabelTTF* m_emptyLabel = nullptr;
    cocos2d::CCNode* m_searchPanel = nullptr;
    cocos2d::CCNode* m_listNode = nullptr;
    cocos2d::extension::CCEditBox* m_searchField = nullptr;
    CGameNormalButton* m_pageTabs[2] = {};
    CGameNormalButton* m_selectedPageTab = nullptr;
    CGameMsgboxLayer* m_createBox = nullptr;  // retained while open
    cocos2d::CCNode* m_createBoxParts[3] = {};
    int m_chosenTeamId = 0;
    int m_spaceCount = 0;
    bool m_leadingDigit = false;
};
