#pragma once
// The friend page of the friend scene: the friends in columns of three cards, the friend count
// against the friend limit, and sending and collecting energy gifts, one by one or all at once.
// Its array is the friend data's own list, so what changes here changes there.
#include "cocos-ext.h"
#include "cocos2d.h"
#include "social/SocialWidgets.h"

class CGameFriendHomeLayer;
class CGameFriendList;
class CGameNormalButton;
class NewTableView;

class CGameFriendLayer : public cocos2d::CCLayer,
                         public cocos2d::extension::CCTableViewDataSource,
                         public social::PeopleListScrollBar {
public:
    static constexpr int kTablePriority = -121;
    static constexpr int kButtonPriority = -11;
    // friend/FriendInfo: the player is no longer a friend.
    static constexpr int kNoLongerFriend = 80008;

    static CGameFriendLayer* create();
    ~CGameFriendLayer() override;

    void setShown(bool shown);
    void setHomeLayer(CGameFriendHomeLayer* home) { m_home = home; }

    // Page updates from the cards, the requests page and the info page.
    void addFriend(cocos2d::CCDictionary* entry);
    // Null removes the opened card's entry.
    void removeFriend(CGameFriendList* card);
    void onFriendGone(bool canSend, bool canGet);
    void onEnergySent(bool wasAllowed);
    void onEnergyCollected(bool wasAllowed, int index);
    void clearAllCanGet();
    void clearOpenedCardSendFlag();

    // Handlers.
    void onCardTapped(cocos2d::CCObject* card);
    void onFriendInfoReply(cocos2d::CCObject* reply);
    void onCollectAll(cocos2d::CCObject* sender);
    void onCollectAllReply(cocos2d::CCObject* reply);
    void onSendAll(cocos2d::CCObject* sender);
    void onSendAllReply(cocos2d::CCObject* reply);

    cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table) override;
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int idx) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;

    int getFriendCount() const { return m_friendCount; }
    int getCanSendCount() const { return m_canSendCount; }
    int getCanGetCount() const { return m_canGetCount; }
    unsigned getFirstSectionColumns() const { return m_firstSectionColumns; }
    cocos2d::CCArray* getFriends() const { return m_friends; }
    NewTableView* getTable() const { return m_table; }
    cocos2d::CCLabelTTF* getCountLabel() const { return m_countLabel; }
    cocos2d::CCLabelTTF* getEmptyLabel() const { return m_emptyLabel; }
    CGameNormalButton* getCollectAllButton() const { return m_collectAll; }
    CGameNormalButton* getSendAllButton() const { return m_sendAll; }
    CGameFriendList* getOpenedCard() const { return m_openedCard; }

private:
    bool initPage();
    void recount();
    void updateCountLabel();
    void showEmptyLabel(bool shown);
    void setBulkButton(CGameNormalButton* button, bool enabled);
    void setAllFlags(const char* key);
    void reload();

    cocos2d::CCArray* m_friends = nullptr;  // retained: the friend data's list
    int m_friendNum = 0;
    int m_friendCount = 0;
    int m_canSendCount = 0;
    int m_canGetCount = 0;
    unsigned m_firstSectionColumns = 0;
    cocos2d::CCSize m_winSize;
    NewTableView* m_table = nullptr;
    cocos2d::CCLayer* m_tableBackground = nullptr;
    cocos2d::CCLabelTTF* m_countLabel = nullptr;
    cocos2d::CCLabelTTF* m_countCaption = nullptr;
    cocos2d::CCLabelTTF* m_emptyLabel = nullptr;
    CGameNormalButton* m_collectAll = nullptr;
    CGameNormalButton* m_sendAll = nullptr;
    CGameFriendList* m_openedCard = nullptr;  // retained while its info page is asked for or open
    CGameFriendHomeLayer* m_home = nullptr;   // not retained: the home layer owns this page
    cocos2d::CCTexture2D* m_cardBackground = nullptr;  // retained
};
