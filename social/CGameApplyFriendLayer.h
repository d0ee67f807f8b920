#pragma once
// The requests page of the friend scene: friend requests with accept and reject, the players the
// server recommends with an add button, and a friend request to a player number typed in.
#include <string>

#include "cocos-ext.h"
#include "cocos2d.h"
#include "social/SocialWidgets.h"

class CGameFriendLayer;
class CGameFriendList;
class CGameNormalButton;
class NewTableView;

class CGameApplyFriendLayer : public cocos2d::CCLayer,
                              public cocos2d::extension::CCEditBoxDelegate,
                              public cocos2d::extension::CCTableViewDataSource,
                              public social::PeopleListScrollBar {
public:
    static constexpr int kTablePriority = -121;
    static constexpr int kButtonPriority = -11;
    // friend/Gree: the request is gone (withdrawn, or already answered).
    static constexpr int kRequestGone = 180005;
    static constexpr float kRequestColumnWidth = 640, kRecommendColumnWidth = 540, kColumnHeight = 124;

    // From the friend data's request and recommendation lists; accepted friends go to friendPage.
    static CGameApplyFriendLayer* create(CGameFriendLayer* friendPage = nullptr);
    ~CGameApplyFriendLayer() override;

    void setShown(bool shown);

    void onAccept(cocos2d::CCObject* card);
    void onReject(cocos2d::CCObject* card);
    void onAdd(cocos2d::CCObject* card);
    void onSearch(cocos2d::CCObject* sender);
    void onAcceptReply(cocos2d::CCObject* reply);
    void onRejectReply(cocos2d::CCObject* reply);
    void onAddReply(cocos2d::CCObject* reply);
    void onSearchReply(cocos2d::CCObject* reply);

    void editBoxTextChanged(cocos2d::extension::CCEditBox* editBox, const std::string& text) override;
    void editBoxReturn(cocos2d::extension::CCEditBox*) override {}

    cocos2d::CCSize cellSizeForIndex(cocos2d::extension::CCTableView* table, unsigned int idx) override;
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int idx) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;

    int getRequestCount() const { return m_requestCount; }
    int getRecommendCount() const { return m_recommendCount; }
    unsigned getRequestColumns() const { return m_requestColumns; }
    cocos2d::CCArray* getEntries() const { return m_entries; }
    NewTableView* getTable() const { return m_table; }
    cocos2d::CCLabelTTF* getRequestTitle() const { return m_requestTitle; }
    cocos2d::CCLabelTTF* getRecommendTitle() const { return m_recommendTitle; }
    cocos2d::CCLabelTTF* getEmptyLabel() const { return m_emptyLabel; }
    cocos2d::extension::CCEditBox* getSearchBox() const { return m_searchBox; }
    CGameNormalButton* getSearchButton() const { return m_searchButton; }

private:
    bool initPage(CGameFriendLayer* friendPage);
    void setSearchEnabled(bool enabled);
    void pend(cocos2d::CCObject* card);
    // Takes the pending card's entry off the page.
    void removePendingEntry();
    void showEmptyLabelIfEmpty();

    int m_requestCount = 0;
    int m_recommendCount = 0;
    unsigned m_requestColumns = 0;
    cocos2d::CCArray* m_entries = nullptr;  // retained
    cocos2d::CCSize m_winSize;
    cocos2d::CCTexture2D* m_requestBackground = nullptr;    // retained
    cocos2d::CCTexture2D* m_recommendBackground = nullptr;  // retained
    NewTableView* m_table = nullptr;
    cocos2d::CCLabelTTF* m_requestTitle = nullptr;
    cocos2d::CCLabelTTF* m_recommendTitle = nullptr;
    cocos2d::CCLabelTTF* m_emptyLabel = nullptr;
    cocos2d::extension::CCEditBox* m_searchBox = nullptr;
    CGameNormalButton* m_searchButton = nullptr;
    CGameFriendList* m_pendingCard = nullptr;  // retained while its request is under way
    CGameFriendLayer* m_friendPage = nullptr;  // not retained: a sibling in the same home layer
};
