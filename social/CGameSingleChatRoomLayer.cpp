/*
 * Runs a chat room that draws an array owned by the chat store and sends what the player types.
 * The room does not draw a message when it is sent: it appends it to the store's arrays, and poll,
 * ten times a second, notices that the array has grown and reloads the table. The kind chosen in
 * initRoom decides which array is shown, which channel is used and what the destructor clears.
 * Bans arrive as notifications while the room is on stage and switch the input off and on.
 */
#include "social/CGameSingleChatRoomLayer.h"

#include "gamedata/text/TranslationDirector.h"
#include "social/CGameChannelRoomTableViewCell.h"
#include "social/CGameChatDataManager.h"
#include "social/CGameFriendDataManger.h"
#include "social/ChatMessage.h"
#include "player/CGamePlayerInfoManager.h"
#include "support/ccCreate.h"
#include "ui/CGameChannelRoomTableView.h"
#include "ui/CGameNormalButton.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

constexpr float kInputHeight = 56;

CGameChatDataManager* store() {
    return CGameChatDataManager::getInstance();
}

}  // namespace

CGameSingleChatRoomLayer* CGameSingleChatRoomLayer::create(int kind, const CCSize& size, int touchPriority) {
    CGameSingleChatRoomLayer* room = new CGameSingleChatRoomLayer();
    return ccAutoreleased(room, room->initRoom(kind, size, touchPriority));
}

// Builds the room from back to front: shade 0, list 1, input frame 2, edit box 3, border 4. The
// input strip takes the lowest 56 units and the list the rest, so a room 400 high has a list of
// 344.
bool CGameSingleChatRoomLayer::initRoom(int kind, const CCSize& size, int touchPriority) {
    if (!CCLayer::init()) return false;
    m_kind = kind;
    m_size = size;
    m_touchPriority = touchPriority;
    setContentSize(size);

    addChild(CCLayerColor::create(ccc4(0, 0, 0, 120), size.width, size.height - 2), 0);
    if (CCScale9Sprite* frame = ChatComposer::createInputFrame(CCSize(size.width, kInputHeight))) {
        addChild(frame, 2);
        m_inputFrame = frame;
    }
    // Six units smaller than the frame each way and centred on the same point, which leaves a rim
    // of three.
    m_editBox = ChatComposer::createInputBox(CCSize(size.width - 6, kInputHeight - 6), 24, this);
    addChild(m_editBox, 3);
    layoutInput();
    m_input.reset(m_editBox, TranslationDirector::getText("Social.Say.title"));
    // The ban in force at opening is read here; later changes come through the notifications
    // registered in onEnter.
    if (CGamePlayerInfoManager::getInstance()->getChatBan() == 1)
        onChatBanned();
    else
        setInputTouches(true);

    CGameFriendDataManger* friends = CGameFriendDataManger::getInstance();
    if (kind == kPrivateRoom) {
        // The partner is copied, so messages keep going to the same player even if the shared chat
        // peer changes while the room is open.
        m_receiverId = friends->chatPeerId;
        m_receiverName = friends->chatPeerName ? friends->chatPeerName->getCString() : "";
        m_roomList = store()->getConversationMessages();
    } else {
        m_roomList = store()->getTeamMessages();
    }
    // The array is set and retained before the table is created, because the data source methods
    // read it without a null check.
    m_roomList->retain();
    m_shownCount = 0;
    m_list = CGameChannelRoomTableView::create(this, CCSize(size.width, size.height - kInputHeight), nullptr);
    m_list->setDirection(kCCScrollViewDirectionVertical);
    m_list->setVerticalFillOrder(kCCTableViewFillTopDown);
    m_list->setPosition(ccp(0, kInputHeight));
    // One step ahead of the room's own priority, since lower numbers are served first.
    m_list->setTouchPriority(touchPriority - 1);
    m_list->setTouchCallback(this, callfuncN_selector(CGameSingleChatRoomLayer::onPulledDown));
    addChild(m_list, 1);
    if (CCScale9Sprite* border = CCScale9Sprite::create("SocialUI/s_chat_room_frame.png")) {
        border->setPreferredSize(CCSize(size.width + 8, size.height + 4));
        border->setPosition(ccp(size.width / 2, size.height / 2));
        addChild(border, 4);
    }

    schedule(schedule_selector(CGameSingleChatRoomLayer::poll), 0.1f);
    return true;
}

// Also runs for a room whose initRoom failed, hence the checks for a missing list and array.
CGameSingleChatRoomLayer::~CGameSingleChatRoomLayer() {
    unschedule(schedule_selector(CGameSingleChatRoomLayer::poll));
    // The existence check comes first because store() asks for the instance, which should not be
    // fetched again once the store is gone. Only the private conversation is emptied; team
    // messages stay.
    if (m_kind == kPrivateRoom && CGameChatDataManager::hasInstance()) store()->clearConversation();
    // The table is taken out while the array its data source methods read is still held.
    if (m_list) m_list->removeFromParentAndCleanup(true);
    CC_SAFE_RELEASE(m_roomList);
    CGameFriendDataManger* friends = CGameFriendDataManger::getInstance();
    friends->chatPeerId = 0;
    friends->setChatPeerName(nullptr);
}

// Hides the room by moving it, not by removing it: it stays on stage and goes on polling. Going
// off screen puts its left edge at the right edge of the visible area and keeps its height. Coming
// back uses the saved position, so savePosition must have been called before, or the room lands at
// the origin.
void CGameSingleChatRoomLayer::setOnScreen(bool onScreen) {
    if (onScreen) {
        setPosition(m_savedPosition);
        return;
    }
    const CCPoint origin = CCDirector::sharedDirector()->getVisibleOrigin();
    const CCSize visible = CCDirector::sharedDirector()->getVisibleSize();
    setPosition(ccp(origin.x + visible.width, getPositionY()));
}

void CGameSingleChatRoomLayer::layoutInput() {
    const CCPoint centre(m_size.width / 2, kInputHeight / 2);
    if (m_inputFrame) m_inputFrame->setPosition(centre);
    if (m_editBox) m_editBox->setPosition(centre);
}

// The notification centre does not retain its observers, so each one added here is removed in
// onExit; a leftover would be called on a destroyed room.
void CGameSingleChatRoomLayer::onEnter() {
    CCLayer::onEnter();
    CCNotificationCenter* nc = CCNotificationCenter::sharedNotificationCenter();
    nc->addObserver(this, callfuncO_selector(CGameSingleChatRoomLayer::onChatBanned), "MSG_USER_BANNED_CHAR", nullptr);
    nc->addObserver(this, callfuncO_selector(CGameSingleChatRoomLayer::onChatUnbanned), "MSG_USER_UNBANNED_CHAR",
                    nullptr);
}

void CGameSingleChatRoomLayer::onExit() {
    CCNotificationCenter* nc = CCNotificationCenter::sharedNotificationCenter();
    nc->removeObserver(this, "MSG_USER_BANNED_CHAR");
    nc->removeObserver(this, "MSG_USER_UNBANNED_CHAR");
    CCLayer::onExit();
}

// The first call with any messages draws them, since m_shownCount starts at zero. An unchanged
// count returns early and spares the reload.
void CGameSingleChatRoomLayer::poll(float) {
    store()->poll();
    if (!m_roomList || m_roomList->count() <= m_shownCount) return;
    m_list->reloadData();
    // Offset zero puts the foot of the content at the foot of the view, which shows the newest
    // row. A content shorter than the view is left where the reload put it.
    if (m_list->getContainer()->getContentSize().height >= m_list->getViewSize().height)
        m_list->setContentOffset(CCPointZero, false);
    m_shownCount = m_roomList->count();
}

void CGameSingleChatRoomLayer::editBoxEditingDidBegin(CCEditBox* box) {
    m_input.began(box);
}

void CGameSingleChatRoomLayer::editBoxTextChanged(CCEditBox* box, const std::string& typed) {
    m_input.changed(box, typed);
}

// Sends one message. Two dictionaries are filled: json goes to the server, local is the copy for
// the player's own screen. A private room uses channel 3 with flag 1, the corps room channel 2
// with flag 0.
void CGameSingleChatRoomLayer::editBoxReturn(CCEditBox* box) {
    std::string typed;
    // Nothing is sent, and the box is left as it is, when the composer reports no typed part.
    if (!m_input.typedPart(box->getText(), typed)) return;
    store()->sanitizeText(typed);
    // Sanitising can leave nothing; a single space is then sent instead of an empty text.
    if (typed.empty()) typed = " ";
    const bool privateRoom = m_kind == kPrivateRoom;
    const int channel = privateRoom ? 3 : 2;
    CCDictionary* json = CCDictionary::create();
    CCDictionary* local = CCDictionary::create();
    ChatComposer::fill(json, local, typed, privateRoom ? "1" : "0", channel);
    if (privateRoom) {
        ChatMessage::set(json, "TN", m_receiverName);
    } else {
        ChatMessage::set(json, "teamID", CGamePlayerInfoManager::getInstance()->getCorpsId());
    }
    store()->sendChat(json, channel, privateRoom ? 1 : 0, local, m_receiverId);
    if (privateRoom) {
        ChatMessage::set(local, "TN", m_receiverName);
        ChatMessage::set(local, "TO", m_receiverId);
        // The conversation array is the one on screen; the private messages get the same object,
        // so clearing the conversation does not drop it from there.
        store()->getConversationMessages()->addObject(local);
        store()->getPrivateMessages()->addObject(local);
    } else {
        ChatMessage::set(local, "teamID", CGamePlayerInfoManager::getInstance()->getCorpsId());
        store()->getTeamMessages()->addObject(local);
    }
    // Brings the prompt back, so the text just sent cannot be sent a second time.
    m_input.reset(m_editBox, TranslationDirector::getText("Social.Say.title"));
}

// Pulling the list resets the input in the corps room only; a private room keeps what has been
// typed.
void CGameSingleChatRoomLayer::onPulledDown(CCNode*) {
    if (m_kind == kCorpsRoom) m_input.reset(m_editBox, TranslationDirector::getText("Social.Say.title"));
}

// The guard is given the opposite flag, since it asks whether the input is banned. At three steps
// ahead of the room it is served before the list and its cells, which are one step ahead.
void CGameSingleChatRoomLayer::setInputTouches(bool enabled) {
    m_banGuard.apply(m_editBox, this, m_touchPriority - 3, !enabled, 5);
}

void CGameSingleChatRoomLayer::onChatBanned(CCObject*) {
    setInputTouches(false);
}

void CGameSingleChatRoomLayer::onChatUnbanned(CCObject*) {
    setInputTouches(true);
}

// Rows differ in height, so each is measured from its message. The width, size.width - 30, has to
// match the one the cell is created with, or the measured height would not fit the drawn text.
CCSize CGameSingleChatRoomLayer::tableCellSizeForIndex(CCTableView*, unsigned int idx) {
    if (idx >= m_roomList->count()) return CCSizeZero;
    return CGameChannelRoomTableViewCell::cellSizeFor(dynamic_cast<CCDictionary*>(m_roomList->objectAtIndex(idx)),
                                                      m_size.width - 30, false);
}

CCTableViewCell* CGameSingleChatRoomLayer::tableCellAtIndex(CCTableView* table, unsigned int idx) {
    CGameChannelRoomTableViewCell* cell = dynamic_cast<CGameChannelRoomTableViewCell*>(table->dequeueCell());
    if (!cell) cell = CGameChannelRoomTableViewCell::create(m_touchPriority - 1, m_size.width - 30);
    // Set on recycled cells as well as new ones; this is the full width of the row, not the
    // narrower text width.
    if (cell) cell->setRowWidth(m_size.width);
    if (cell && idx < m_roomList->count())
        cell->setMessage(dynamic_cast<CCDictionary*>(m_roomList->objectAtIndex(idx)), true, false, int(idx));
    return cell;
}

unsigned int CGameSingleChatRoomLayer::numberOfCellsInTableView(CCTableView*) {
    return m_roomList->count();
}
