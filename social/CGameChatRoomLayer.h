/*
 * Declares a cocos2d-x layer that is its own edit box delegate and table data source, so typing
 * events and row requests come back to the object that holds the channel, the current list and the
 * addressee. Whether the panel is open and whether it is moving are two separate flags, read
 * through isOpen and isAnimating. Tab buttons are kept in a zero-based array behind a one-based
 * accessor, while the message list itself stays in the store and is referred to by pointer.
 */
#pragma once
// The map hub's chat panel: slides in from the left with four tabs (world, corps, private,
// mail), the chosen tab's list from the chat store, an input box whose prefix is a prompt or the
// addressee, the "find friends" advert button with its countdown, and a close button.
#include <string>

#include "cocos-ext.h"
#include "cocos2d.h"
#include "social/ChatComposer.h"

// Forward declarations are enough here, because the header uses these classes as pointers and
// calls nothing on them.
class CGameChannelRoomTableView;
class CGameChannelRoomTableViewCell;
class CGameNormalButton;
class TimerLabel;

// CCEditBox and CCTableView keep plain pointers to their delegate and data source and do not
// retain them, so this layer has to outlive both views or be detached from them first.
class CGameChatRoomLayer : public cocos2d::CCLayer,
                           public cocos2d::extension::CCEditBoxDelegate,
                           public cocos2d::extension::CCTableViewDataSource {
public:
    static CGameChatRoomLayer* create(int touchPriority, const cocos2d::CCPoint& position);
    // Forwards to the overload above, so both forms build the panel the same way and give the same
    // kind of result.
    static CGameChatRoomLayer* create(int touchPriority, float x, float y) {
        return create(touchPriority, cocos2d::CCPoint(x, y));
    }
    ~CGameChatRoomLayer() override;

    void toggleOpen(cocos2d::CCObject* sender = nullptr);
    void resetClosed(int flag);
    bool isOpen() const { return m_isOpen; }
    bool isAnimating() const { return m_animating; }
    bool isMoving() const { return m_animating; }
    // Returns this class's own field. A priority stored through CCLayer's setter goes into the
    // base class's field and does not change what is returned here.
    int getTouchPriority() override { return m_touchPriority; }
    int getChannel() const { return m_channel; }

    void editBoxReturn(cocos2d::extension::CCEditBox* editBox) override;
    void editBoxTextChanged(cocos2d::extension::CCEditBox* editBox, const std::string& text) override;
    void editBoxEditingDidBegin(cocos2d::extension::CCEditBox* editBox) override;
    cocos2d::CCSize tableCellSizeForIndex(cocos2d::extension::CCTableView* table, unsigned int idx) override;
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int idx) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    void onTab(cocos2d::CCObject* button);
    void selectTab(int tab);
    void onMessageTapped(cocos2d::CCNode* cell);
    void onMailTapped(cocos2d::CCNode* cell);
    void onPulledDown(cocos2d::CCNode* table);
    void onAdvert(cocos2d::CCObject* sender);
    void refreshAdvertButton();
    // The defaulted argument lets the method serve as an object selector and also be called
    // directly without a sender.
    void onChatBanned(cocos2d::CCObject* = nullptr);
    void onChatUnbanned(cocos2d::CCObject* = nullptr);
    void onMailReceived(cocos2d::CCObject* item);
    void onMailReward();
    void setMailRow(int row) { m_mailRow = row; }
    void poll(float dt);
    void clearReceiver();

    cocos2d::extension::CCEditBox* getEditBox() const { return m_editBox; }
    CGameChannelRoomTableView* getList() const { return m_list; }
    CGameNormalButton* getAdvertButton() const { return m_advertButton; }
    // Tabs count from 1, so tab 1 reads m_tabs[0] and tab 4 reads m_tabs[3]. Callers must pass a
    // value from 1 to 4.
    CGameNormalButton* getTabButton(int tab) const { return m_tabs[tab - 1]; }
    TimerLabel* getCountdown() const { return m_countdown; }
    cocos2d::CCNode* getSpinner() const { return m_spinner; }
    bool isPrivateMode() const { return m_privateMode; }
    int getReceiverId() const { return m_receiverId; }
    // The "find friends" interval is over: the button may send.
    static bool advertReady(long long now, long long last, int interval) { return now - last >= interval; }

private:
    void buildTabs(const cocos2d::CCSize& win);
    void buildInput(const cocos2d::CCSize& win);
    void reloadList(bool scrollToNewest);
    void showAddressee();
    void setInputTouches(bool enabled);
    void onCountdownEnded(cocos2d::CCNode*);
    void onCorpsMessageBoxOk(cocos2d::CCObject*);
    void onCorpsMessageBoxClose(cocos2d::CCObject*);
    void slideFinished();
    bool chatBanned() const;
    cocos2d::CCArray* listForTab(int tab) const;

    int m_touchPriority = 0;
    bool m_animating = false, m_isOpen = false, m_ready = true;
    int m_channel = 1;
    cocos2d::CCArray* m_currentList = nullptr;  // the store's array
    unsigned m_shownCount = 0;
    bool m_scrollPending = false;
    bool m_privateMode = false;
    int m_receiverId = 0, m_receiverRank = 0;
    std::string m_receiverName;
    ChatComposer m_input;
    int m_advertInterval = 0;
    cocos2d::CCLayerColor* m_dim = nullptr;
    cocos2d::CCNode* m_content = nullptr;
    cocos2d::extension::CCEditBox* m_editBox = nullptr;
    cocos2d::CCNode* m_inputFrame = nullptr;
    // The empty initializer sets all four pointers to null, so getTabButton returns null for a tab
    // that has not been built yet.
    CGameNormalButton* m_tabs[4] = {};
    cocos2d::CCNode* m_marker = nullptr;
    CGameChannelRoomTableView* m_list = nullptr;
    cocos2d::CCNode* m_spinner = nullptr;
    cocos2d::CCNode* m_separator = nullptr;
    CGameNormalButton* m_advertButton = nullptr;
    ChatBanGuard m_banGuard;
    TimerLabel* m_countdown = nullptr;
    cocos2d::CCNode* m_messageBox = nullptr;
    // Starts at -1, below the first valid row index, so it cannot be mistaken for row 0.
    int m_mailRow = -1;
};
