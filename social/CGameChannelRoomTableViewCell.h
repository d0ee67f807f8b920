#pragma once
// One chat message, or one mail summary, as a speech bubble in the chat lists: the row height
// the lists ask for, a tap on another player's bubble handed to the owner screen, and a tap on
// the sender's head that offers a friend request or a private message.
#include <string>

#include "cocos-ext.h"
#include "cocos2d.h"

class CGameMsgboxLayer;

class CGameChannelRoomTableViewCell : public cocos2d::extension::CCTableViewCell,
                                      public cocos2d::CCTargetedTouchDelegate {
public:
    static CGameChannelRoomTableViewCell* create(int touchPriority, float textWidth);
    ~CGameChannelRoomTableViewCell() override;

    void setCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFuncN selector) {
        m_target = target;
        m_selector = selector;
    }
    void setMessage(cocos2d::CCDictionary* message, bool roomMode, bool isMail, int index);
    // The list's width, against whose right edge own messages align (the window's by default).
    void setRowWidth(float width) { m_windowWidth = width; }

    int getSenderId() const { return m_senderId; }
    const std::string& getSenderName() const { return m_senderName; }
    int getSenderRank() const { return m_senderRank; }
    int getIndex() const { return m_index; }
    bool isOwnMessage() const { return m_ownMessage; }
    bool isTappable() const { return m_tappable; }
    cocos2d::CCDictionary* getMessage() const { return m_message; }
    cocos2d::CCNode* getBubble() const { return m_bubble; }
    cocos2d::CCNode* getHeadButton() const { return m_headButton; }

    static cocos2d::CCSize cellSizeFor(cocos2d::CCDictionary* message, float textWidth, bool isMail);
    // Template 2 another player's world line, 3 an own private line, 4 another's private line.
    static std::string formatHeader(int templ, int rank, const std::string& name, const std::string& text);
    // The markup a chat message shows.
    static std::string messageText(cocos2d::CCDictionary* message);

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    // The head's box and its buttons.
    void onHeadTapped(cocos2d::CCObject* sender);
    void onAddFriend(cocos2d::CCObject* sender);
    void onAddFriendReply(cocos2d::CCObject* reply);
    void onSendChat(cocos2d::CCObject* sender);
    void onBoxOpened(cocos2d::CCNode* box);
    CGameMsgboxLayer* getHeadBox() const { return m_box; }

private:
    bool initWithPriority(int touchPriority, float textWidth);
    void onBoxClose(cocos2d::CCObject* sender);
    void closeBox();

    float m_windowWidth = 0;
    float m_textWidth = 0;
    int m_touchPriority = 0;
    cocos2d::CCDictionary* m_message = nullptr;
    int m_index = 0;
    bool m_roomMode = false;
    int m_headId = 0, m_channel = 0, m_type = 0, m_senderId = 0, m_senderRank = 0, m_receiverRank = 0;
    std::string m_senderName, m_receiverName;
    bool m_ownMessage = false;
    bool m_tappable = false;
    cocos2d::CCObject* m_target = nullptr;  // the owner screen outlives its rows
    cocos2d::SEL_CallFuncN m_selector = nullptr;
    cocos2d::CCPoint m_touchStart;
    cocos2d::CCNode* m_content = nullptr;
    cocos2d::CCNode* m_bubble = nullptr;
    cocos2d::CCNode* m_headButton = nullptr;
    CGameMsgboxLayer* m_box = nullptr;
};
