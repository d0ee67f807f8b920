#pragma once
// The full-screen page about another player: name and PvP title, fight score, the ten cards of
// the battle team in two pages of five, a private chat, and the actions on the player. Friend
// mode (from the friend page): delete, send energy, friend battle. Corps member mode (from the
// corps page): friend battle or a friend request and, for the corps leader, kick and appoint.
// The record is the friend data's friendInfo.
#include <string>

#include "cocos-ext.h"
#include "cocos2d.h"
#include "home/MoveDelegate.h"
#include "ui/TableViewDelegateBase.h"

class CGameCorpsInforLayer;
class CGameFriendHomeLayer;
class CGameFriendLayer;
class CGameMsgboxLayer;
class CGameNormalButton;
class CGameSingleChatRoomLayer;
class CGameSwitchTab;
class HomeCard;
class ItemCardInfoLayer;
class NewTableView;

class CGameFriendInforLayer : public cocos2d::CCLayer,
                              public MoveDelegate,
                              public TableViewDelegateBase {
public:
    enum Mode { kFriendMode = 1, kMemberMode = 2 };
    enum Button { kDelete = 1, kSendEnergy = 2, kBattle = 3, kFriendRequest = 4, kKick = 5, kAppoint = 6 };
    enum Pending { kAppointAction = 1, kKickAction = 2, kDeleteAction = 3 };
    static constexpr int kButtonPriority = -101;
    static constexpr int kCardCount = 10;

    static CGameFriendInforLayer* create(int mode);
    ~CGameFriendInforLayer() override;

    void setFriendLinks(CGameFriendHomeLayer* home, CGameFriendLayer* friendPage);
    void setCorpsPage(CGameCorpsInforLayer* corpsPage) { m_corpsPage = corpsPage; }
    void setKickCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void setAppointCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);
    void layoutChatInput();

    void onExit() override;
    void onBack(cocos2d::CCObject* sender);
    void onButton(cocos2d::CCObject* sender);
    void onConfirm(cocos2d::CCObject* sender);
    void onCardPage(int position);
    void onReply(cocos2d::CCObject* reply);
    void onCorpsIndexReply(cocos2d::CCObject* reply);
    // A tap on a card of the team opens its detail.
    void onCardTapped(cocos2d::CCNode* node) override;

    cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table) override;
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int idx) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;
    void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell) override;

    int getMode() const { return m_mode; }
    cocos2d::CCString* getPlayerId() const { return m_playerId; }
    bool canSendEnergy() const { return m_canSendEnergy; }
    bool canBattle() const { return m_canBattle; }
    int getCardPage() const { return m_cardPage; }
    cocos2d::CCArray* getCards() const { return m_cards; }
    HomeCard* cardAt(unsigned i) const;
    CGameNormalButton* getButton(int number);
    cocos2d::CCLabelTTF* getNameLabel() const { return m_nameLabel; }
    cocos2d::CCLabelTTF* getFightScoreLabel() const { return m_fightScoreLabel; }
    NewTableView* getCardTable() const { return m_cardTable; }
    CGameSingleChatRoomLayer* getChatRoom() const { return m_chatRoom; }
    CGameMsgboxLayer* getConfirmBox() const { return m_confirmBox; }
    ItemCardInfoLayer* getCardPopup() const { return m_cardPopup; }
    int getPendingAction() const { return m_pendingAction; }

    // The ten cards of a record's "fight_card_list", empty ones filling up (autoreleased).
    static cocos2d::CCArray* cardsFromFightList(cocos2d::CCArray* fightCards);

private:
    bool initWithMode(int mode);
    void buildTitle(cocos2d::CCDictionary* record);
    void buildButtons();
    void addButton(int number, const char* key, int row, bool enabled);
    void setButtonEnabled(int number, bool enabled);
    void send(int action);
    void startBattle(cocos2d::CCDictionary* opponent);
    void close();

    int m_mode = kFriendMode;
    CGameFriendHomeLayer* m_home = nullptr;       // not retained: the scene below
    CGameFriendLayer* m_friendPage = nullptr;     // not retained
    CGameCorpsInforLayer* m_corpsPage = nullptr;  // not retained
    cocos2d::CCString* m_playerId = nullptr;      // retained
    std::string m_userName;
    bool m_canSendEnergy = false;
    bool m_canGetEnergy = false;
    bool m_isFriend = false;
    bool m_requestSent = false;
    bool m_canBattle = false;
    cocos2d::CCArray* m_cards = nullptr;  // retained
    int m_cardPage = 1;
    cocos2d::CCSize m_winSize;
    float m_buttonHeight = 0;
    float m_buttonX = 0;
    cocos2d::CCLabelTTF* m_nameLabel = nullptr;
    cocos2d::CCLabelTTF* m_fightScoreLabel = nullptr;
    CGameSwitchTab* m_cardSwitch = nullptr;
    NewTableView* m_cardTable = nullptr;
    CGameSingleChatRoomLayer* m_chatRoom = nullptr;
    cocos2d::CCObject* m_kickTarget = nullptr;  // not retained: the corps page
    cocos2d::SEL_CallFuncO m_kickSelector = nullptr;
    cocos2d::CCObject* m_appointTarget = nullptr;
    cocos2d::SEL_CallFuncO m_appointSelector = nullptr;
    CGameMsgboxLayer* m_confirmBox = nullptr;  // a child while open
    int m_pendingAction = 0;
    int m_requestAction = 0;  // the button whose request is under way
    ItemCardInfoLayer* m_cardPopup = nullptr;  // in the scene while open
};
