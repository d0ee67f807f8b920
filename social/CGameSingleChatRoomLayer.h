/*
 * Declares a room that is its own edit box delegate and table data source, so both widgets call
 * straight back into it. Create one with a kind, call savePosition once it is placed, then use
 * setOnScreen to hide and show it. What it displays belongs to the chat store; the room keeps only
 * a retained pointer and the count it last drew.
 */
#pragma once
// A small chat room inside another screen: the corps room (kind 2) of the corps info screen and
// the private room (kind 3) of a player's info page, whose partner is the chat peer. Rows are
// drawn in room mode: no heads, no taps on bubbles.
#include <string>

#include "cocos-ext.h"
#include "cocos2d.h"
#include "social/ChatComposer.h"

class CGameChannelRoomTableView;
class CGameNormalButton;

class CGameSingleChatRoomLayer : public cocos2d::CCLayer,
                                 public cocos2d::extension::CCEditBoxDelegate,
                                 public cocos2d::extension::CCTableViewDataSource {
public:
    // The two kinds equal the channel numbers editBoxReturn sends on.
    static constexpr int kCorpsRoom = 2;
    static constexpr int kPrivateRoom = 3;

    static CGameSingleChatRoomLayer* create(int kind, const cocos2d::CCSize& size, int touchPriority);
    ~CGameSingleChatRoomLayer() override;

    // Must come before setOnScreen(true), which returns the room to this position.
    void savePosition() { m_savedPosition = getPosition(); }
    void setOnScreen(bool onScreen);
    void layoutInput();

    void editBoxReturn(cocos2d::extension::CCEditBox* editBox) override;
    void editBoxTextChanged(cocos2d::extension::CCEditBox* editBox, const std::string& text) override;
    void editBoxEditingDidBegin(cocos2d::extension::CCEditBox* editBox) override;
    cocos2d::CCSize tableCellSizeForIndex(cocos2d::extension::CCTableView* table, unsigned int idx) override;
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int idx) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;

    void onEnter() override;
    void onExit() override;
    void poll(float dt);
    // The default argument lets initRoom call the handler directly; the notification's object is
    // not used.
    void onChatBanned(cocos2d::CCObject* = nullptr);
    void onChatUnbanned(cocos2d::CCObject* = nullptr);
    void onPulledDown(cocos2d::CCNode* table);

    cocos2d::extension::CCEditBox* getEditBox() const { return m_editBox; }
    CGameChannelRoomTableView* getList() const { return m_list; }
    int getReceiverId() const { return m_receiverId; }

private:
    bool initRoom(int kind, const cocos2d::CCSize& size, int touchPriority);
    void setInputTouches(bool enabled);

    int m_kind = kCorpsRoom;
    int m_touchPriority = 0;
    cocos2d::CCSize m_size;
    // Stays 0 in the corps room, where the message carries the corps id instead.
    int m_receiverId = 0;
    std::string m_receiverName;
    // Tells the prompt from typed text and restores the prompt after sending.
    ChatComposer m_input;
    // Retained in initRoom and released in the destructor, while the store adds rows to it.
    cocos2d::CCArray* m_roomList = nullptr;  // the store's array
    // The row count at the last reload; poll redraws only when the array is longer than this.
    unsigned m_shownCount = 0;
    cocos2d::CCPoint m_savedPosition;
    cocos2d::extension::CCEditBox* m_editBox = nullptr;
    cocos2d::CCNode* m_inputFrame = nullptr;
    CGameChannelRoomTableView* m_list = nullptr;
    // Blocks the edit box while the player is banned from chatting.
    ChatBanGuard m_banGuard;
};
