/*
 * Shows either the corps member page or the page for a player without a corps inside one layer,
 * and rebuilds itself in place when the player quits. The state picks the builder and afterwards
 * steers the shared table and edit box callbacks. On the member page the record list, the member
 * count and the row count together describe the table, so they must agree before each reload.
 * Button and row touches send requests with a callback on this layer, and the replies update the
 * cached corps record, those counts and the views.
 */
#include "social/CGameCorpsInforLayer.h"

#include <algorithm>
#include <cstring>

#include "gamedata/ServerReply.h"
#include "gamedata/text/TranslationDirector.h"
#include "net/CGameSceneHttpManager.h"
#include "player/NotifyManager.h"
#include "social/CGameChatDataManager.h"
#include "social/CGameCorpsInviteFriendLayer.h"
#include "social/CGameCorpsScene.h"
#include "social/CGameFriendDataManger.h"
#include "social/CGameFriendInforLayer.h"
#include "social/CGameNewCorpsList.h"
#include "social/CGameSingleChatRoomLayer.h"
#include "social/ChatMessage.h"
#include "social/CorpsText.h"
#include "social/SocialReply.h"
#include "player/CGamePlayerInfoManager.h"
#include "services/Services.h"
#include "ui/CGameHelpers.h"
#include "ui/CGameMsgboxLayer.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameNotificationNode.h"
#include "ui/NewTableView.h"
#include "ui/SearchFrame.h"

USING_NS_CC;
USING_NS_CC_EXT;
using social::fontLabel;

namespace {
constexpr ccColor3B kCaption = {245, 166, 59};
constexpr InfoFrame kInfoFrameKind = InfoFrame::CorpsHome;
// In cocos2d-x a lower number is offered a touch earlier, so a control at -24 comes before the
// notice editor at 0.
constexpr int kQuitPriority = -24;
constexpr int kInviteWindowPriority = -24;
constexpr int kEditorPriority = 0;

CGameFriendDataManger* friends() {
    return CGameFriendDataManger::getInstance();
}

// Looks the record up in the friend data cache on each call. It can be null, and the member page
// has a branch for that where it builds its list.
CCDictionary* cachedCorps() {
    return ServerReply::dictOf(friends()->getCorpsInfo(), "CorpsInfo");
}


bool isLeader() {
    return CGamePlayerInfoManager::getInstance()->isCorpsLeader();
}
}  // namespace

// Runs the plain CCLayer init first and then builds the page in mode 1, the first build. A failed
// layer has not been autoreleased yet, so it is deleted directly. On success the caller gets an
// autoreleased object and must add or retain it.
CGameCorpsInforLayer* CGameCorpsInforLayer::create(int state) {
    auto* layer = new CGameCorpsInforLayer();
    if (!layer->CCLayer::init() || !layer->initWithState(state, 1)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Releases the objects this page retains itself. The table, the chat room, the labels and the
// buttons belong to the node tree and are held as plain pointers, so releasing them here would
// drop a reference the page does not own.
CGameCorpsInforLayer::~CGameCorpsInforLayer() {
    CC_SAFE_RELEASE(pendingText);
    CC_SAFE_RELEASE(m_list);
    CC_SAFE_RELEASE(m_touchedRow);
    CC_SAFE_RELEASE(m_entryBackground);
    CC_SAFE_RELEASE(m_box);
    CC_SAFE_RELEASE(m_createBox);
}

bool CGameCorpsInforLayer::initWithState(int state, int mode) {
    // Mode 2 rebuilds a page that is already on screen. Removing the children leaves the plain
    // pointers to them dangling, so each is set to null before a builder or a callback can test
    // it. The list and the touched row are retained, so they are released as well as cleared.
    if (mode == 2) {
        closeBox();
        removeAllChildrenWithCleanup(true);
        m_table = nullptr;
        m_chatRoom = nullptr;
        m_noticeLabel = nullptr;
        m_noticeButton = nullptr;
        m_editBox = m_searchField = nullptr;
        m_countLabel = m_emptyLabel = nullptr;
        m_searchPanel = m_listNode = nullptr;
        m_pageTabs[0] = m_pageTabs[1] = m_selectedPageTab = nullptr;
        CC_SAFE_RELEASE_NULL(m_list);
        setTouchedRow(nullptr);
    }
    // The state and the window size have to be set before the builder runs, because the table asks
    // for its row count and cell sizes during the build and those callbacks read both.
    m_state = state;
    m_winSize = CCDirector::sharedDirector()->getWinSize();
    if (state == kMember)
        buildMemberPage();
    else
        buildNoCorpsPage();
    return true;
}

void CGameCorpsInforLayer::onEnter() {
    CCLayer::onEnter();
    showInfoFrame();
}

void CGameCorpsInforLayer::showInfoFrame() {
    Services::statusBar().showInfoFrame(kInfoFrameKind,
                                        ccp(m_winSize.width / 2 + 450, m_winSize.height - 160));
}

void CGameCorpsInforLayer::onExit() {
    // An open box holds this page as its target; it goes with the page.
    closeBox();
    closeCreateBox();
    CCLayer::onExit();
    Services::statusBar().removeInfoFrame();
}

// ---- Shared --------------------------------------------------------------------------------

void CGameCorpsInforLayer::closeBox() {
    if (!m_box) return;
    m_box->close();
    m_box->release();
    m_box = nullptr;
}

void CGameCorpsInforLayer::showBox(const char* text, const char* red, SEL_MenuHandler redSelector, const char* green,
                                   SEL_MenuHandler greenSelector) {
    // The kind of box is chosen by its selectors. With neither set, the box gets no target and is
    // not stored in m_box, so an open confirmation stays tracked. With at least one set, the
    // previous box is closed first and the new one is retained, since its buttons call back into
    // this page.
    if (!redSelector && !greenSelector) {
        // A box that only closes holds nothing of this page.
        if (CGameMsgboxLayer* box =
                CGameMsgboxLayer::create(text, TranslationDirector::getText("home.msg.cue"), red, nullptr,
                                         nullptr, green, nullptr, nullptr))
            addChild(box, kBoxZ);
        return;
    }
    closeBox();
    m_box = CGameMsgboxLayer::create(text, TranslationDirector::getText("home.msg.cue"), red, redSelector,
                                     redSelector ? this : nullptr, green, greenSelector,
                                     greenSelector ? this : nullptr);
    if (!m_box) return;
    m_box->retain();
    addChild(m_box, kBoxZ);
}

void CGameCorpsInforLayer::onBoxClose(CCObject*) {
    closeBox();
}

void CGameCorpsInforLayer::setPendingText(CCString* text) {
    // Retaining the new text before releasing the old one keeps it alive when both are the same
    // object. Null is accepted and clears the pending text.
    CC_SAFE_RETAIN(text);
    CC_SAFE_RELEASE(pendingText);
    pendingText = text;
}

void CGameCorpsInforLayer::showCorpsMessage(const char* key) {
    Services::overlays().showTextMessage(TranslationDirector::getText(key));
}

// Holds a reference to the row so that it survives until a reply or a kick or appoint callback
// asks for its index, even if the table has let go of it by then. Null clears it.
void CGameCorpsInforLayer::setTouchedRow(CGameNewCorpsList* row) {
    CC_SAFE_RETAIN(row);
    CC_SAFE_RELEASE(m_touchedRow);
    m_touchedRow = row;
}

void CGameCorpsInforLayer::resetEditBoxPosition() {
    if (m_editBox) m_editBox->setPosition(ccp(m_winSize.width / 2, m_winSize.height / 2));
}

void CGameCorpsInforLayer::layoutChatInput() {
    if (m_chatRoom) m_chatRoom->layoutInput();
}

// Hiding records the parent in m_scene, and showing uses that record to attach the page again. If
// the page was not hidden before, the cast of a null m_scene yields null and the attach step is
// skipped.
void CGameCorpsInforLayer::setPageShown(bool shown) {
    if (m_chatRoom) m_chatRoom->setOnScreen(shown);
    if (shown) {
        if (auto* scene = dynamic_cast<CGameCorpsScene*>(m_scene)) scene->attachInfoPage(true);
        showInfoFrame();
    } else {
        m_scene = getParent();
        layoutChatInput();
    }
    setVisible(shown);
}

void CGameCorpsInforLayer::editBoxReturn(CCEditBox* editBox) {
    // Handles the page's main edit box alone, and a return from any other box is ignored. That box
    // edits the notice on the member page and the name on the other page.
    if (!editBox || editBox != m_editBox) return;
    if (m_state == kMember)
        noticeEdited();
    else
        nameEdited();
}

CCSize CGameCorpsInforLayer::cellSizeForTable(CCTableView*) {
    return m_state == kMember ? CCSizeMake(kRowWidth, kRowHeight) : CCSizeMake(460, m_winSize.height / 2);
}

unsigned int CGameCorpsInforLayer::numberOfCellsInTableView(CCTableView*) {
    if (m_state == kMember) return unsigned(std::max(0, m_rowCount));
    const unsigned entries = m_list ? m_list->count() : 0;
    // A recommendation cell holds two entries, so the division rounds up: 5 entries give 3 cells,
    // the last one half filled, and no entries give 0.
    return (entries + 1) / 2;
}

CCTableViewCell* CGameCorpsInforLayer::tableCellAtIndex(CCTableView* table, unsigned int idx) {
    return m_state == kMember ? memberCell(table, idx) : recommendCell(table, idx);
}

void CGameCorpsInforLayer::tableCellTouched(CCTableView*, CCTableViewCell* cell) {
    // A touch on a whole cell matters on the member page alone. If the cell is of another type the
    // cast gives null, which memberTouched ignores.
    if (m_state == kMember) memberTouched(dynamic_cast<CGameNewCorpsList*>(cell));
}

// ---- The member page -----------------------------------------------------------------------

void CGameCorpsInforLayer::buildCaptions(CCNode* panel, CCDictionary* corps) {
    struct Pair {
        const char* caption;
        const char* key;
        float x, y;
    } const pairs[] = {
        {"Corps.Info.title.3", "Rank", 392, 86},
        {"home.Training.title.2", "TeamFight", 110, 86},
        {"Corps.Info.title.4", "TeamID", 110, 42},
    };
    for (const Pair& pair : pairs) {
        CCLabelTTF* caption =
            fontLabel(TranslationDirector::getText(pair.caption), "text.font", 26, kCaption);
        caption->setAnchorPoint(ccp(1, 0.5f));
        caption->setPosition(ccp(pair.x, pair.y));
        panel->addChild(caption);
        const std::string value = std::strcmp(pair.key, "TeamID") == 0
                                      ? std::to_string(ChatMessage::number(corps, pair.key))
                                      : ChatMessage::text(corps, pair.key);
        CCLabelTTF* label = fontLabel(value, "number.font", 26, ccWHITE);
        label->setAnchorPoint(ccp(0, 0.5f));
        label->setPosition(ccp(pair.x + 10, pair.y));
        panel->addChild(label);
    }
}

void CGameCorpsInforLayer::buildMemberPage() {
    CCDictionary* corps = cachedCorps();
    const std::string userId = std::to_string(CGameSceneHttpManager::getInstance()->userId);
    // The leader flag must be stored before the page is laid out, because isLeader() decides below
    // whether the notice button exists and how many rows the table has. The ids are compared as
    // text, so the numeric user id is converted first.
    CGamePlayerInfoManager::getInstance()->setCorpsLeader(ChatMessage::text(corps, "LeaderID") == userId);
    const float w = m_winSize.width, h = m_winSize.height;

    CCSprite* left = spriteOrEmpty("SocialUI/s_sorps_desc_bk.png");
    left->setAnchorPoint(ccp(0, 1));
    left->setPosition(ccp(w / 2 - 510, h - 290));
    addChild(left);
    buildCaptions(left, corps);

    m_chatRoom = CGameSingleChatRoomLayer::create(CGameSingleChatRoomLayer::kCorpsRoom, CCSizeMake(490, 362), -19);
    if (m_chatRoom) {
        m_chatRoom->setPosition(ccp(w / 2 - 506, 0));
        m_chatRoom->savePosition();
        addChild(m_chatRoom, 1);
    }

    CCNode* noticePanel = CCNode::create();
    noticePanel->setContentSize(CCSizeMake(494, 198));
    noticePanel->setPosition(ccp(w / 2 - 508, h - 290));
    addChild(noticePanel, 2);
    if (CCScale9Sprite* frame = CCScale9Sprite::create("SocialUI/s_chat_room_frame.png")) {
        frame->setContentSize(CCSizeMake(494, 198));
        frame->setAnchorPoint(CCPointZero);
        noticePanel->addChild(frame, 3);
    }
    // The z-orders in this panel set the layering whatever the order of adding: backing 2, frame
    // 3, text 4, button 5.
    CCLayerColor* backing = CCLayerColor::create(ccc4(21, 21, 21, 255), 494, 198);
    noticePanel->addChild(backing, 2);
    CCLabelTTF* noticeTitle =
        fontLabel(TranslationDirector::getText("Corps.Info.title.1"), "text.font", 30, ccWHITE);
    noticeTitle->setPosition(ccp(225, 170));
    noticePanel->addChild(noticeTitle, 4);
    const std::string notice = ChatMessage::text(corps, "Notice");
    // A width of 440 with height 0 makes the label wrap and grow to fit its text. Its anchor is at
    // the top, so extra lines extend downward from y = 148. An empty notice shows a stock text in
    // its place.
    m_noticeLabel = CCLabelTTF::create(
        notice.empty() ? TranslationDirector::getText("Corps.cue.title.2") : notice.c_str(),
        TranslationDirector::getText("text.font"), 24, CCSizeMake(440, 0), kCCTextAlignmentLeft);
    m_noticeLabel->setAnchorPoint(ccp(0.5f, 1));
    m_noticeLabel->setPosition(ccp(236.5f, 148));
    noticePanel->addChild(m_noticeLabel, 4);
    // Only a leader gets the notice button. For other members m_noticeButton stays null, which the
    // methods that use it check for.
    if (isLeader()) {
        m_noticeButton = social::textButton("SocialUI/s_accept_button_bg.png", nullptr,
                                            menu_selector(CGameCorpsInforLayer::onNoticeButton), this, kTablePriority, 25);
        if (m_noticeButton) {
            m_noticeButton->setPosition(ccp(420, 40));
            noticePanel->addChild(m_noticeButton, 5);
            setNoticeButton(kEditNotice, "Corps.button.6");
        }
    }
    CCScale9Sprite* editorBack = createSearchFrame(CCSizeMake(w, 65));
    // An empty sprite stands in when the search frame could not be made, because the edit box
    // needs a background sprite to be created.
    m_editBox = CCEditBox::create(CCSizeMake(w, 65), editorBack ? editorBack : CCScale9Sprite::create());
    if (m_editBox) {
        m_editBox->setDelegate(this);
        m_editBox->setText("");
        m_editBox->setPlaceHolder("");
        m_editBox->setPlaceholderFontName(TranslationDirector::getText("text.font"));
        m_editBox->setReturnType(kKeyboardReturnTypeDone);
        m_editBox->setTouchPriority(kEditorPriority);
        // The editor stays hidden until onNoticeButton opens it, and noticeEdited hides it again
        // when typing ends.
        m_editBox->setVisible(false);
        addChild(m_editBox, 10);
        resetEditBoxPosition();
    }

    CCSprite* right = spriteOrEmpty("SocialUI/s_corps_info_bk.png");
    right->setAnchorPoint(ccp(0, 1));
    right->setPosition(ccp(w / 2 - 10, h - 90));
    addChild(right);
    const std::string name = ChatMessage::text(corps, "TeamName");
    CGamePlayerInfoManager::getInstance()->setCorpsName(cocos2d::CCString::create(name.c_str()));
    CCLabelTTF* nameLabel = fontLabel(name, "title.font", 25, ccWHITE);
    nameLabel->setPosition(ccp(254, 110));
    right->addChild(nameLabel);
    CCLabelTTF* countCaption =
        fontLabel(TranslationDirector::getText("Corps.Info.title.5"), "title.font", 20, ccWHITE);
    countCaption->setAnchorPoint(ccp(1, 0.5f));
    countCaption->setPosition(ccp(259, 54));
    right->addChild(countCaption);
    m_countLabel = fontLabel("", "number.font", 20, ccWHITE);
    m_countLabel->setAnchorPoint(ccp(0, 0.5f));
    m_countLabel->setPosition(ccp(259, 54));
    right->addChild(m_countLabel);
    m_memberLimit = ChatMessage::number(corps, "MaxMembers");

    CGamePlayerInfoManager::getInstance()->setCorpsLeader(ChatMessage::text(corps, "LeaderID") == userId);
    m_list = ServerReply::arrayOf(corps, "TeamMembers");
    if (!m_list && corps) {
        // The list is the record's own, so that the rows and the cache stay one.
        m_list = CCArray::create();
        corps->setObject(m_list, "TeamMembers");
    }
    // Without a corps record there is nothing to store the list in, so the page uses a list of its
    // own. Either way m_list is not null from here on.
    if (!m_list) m_list = CCArray::create();
    // The page takes its own reference, so the list survives when the cached corps record is
    // replaced, as happens on quitting.
    m_list->retain();
    m_memberCount = int(m_list->count());
    // Applicants beyond the limit still get a row.
    m_rowCount = isLeader() ? std::max(m_memberLimit, m_memberCount) : m_memberCount;
    m_countLabel->setString(
        CCString::createWithFormat("%d/%d", ChatMessage::number(corps, "OnlineMembers"), m_memberLimit)->getCString());

    const CCSize tableSize = CCSizeMake(503, h - 220);
    CCLayerColor* tableBack = CCLayerColor::create(ccc4(0, 0, 0, 0), tableSize.width, tableSize.height);
    tableBack->setPosition(ccp(w / 2 - 10, 0));
    addChild(tableBack);
    // The list and both counts must be ready by now, since creating and reloading the table calls
    // back into this page for its rows.
    m_table = NewTableView::create(this, tableSize, nullptr);
    m_table->setDirection(kCCScrollViewDirectionVertical);
    m_table->setVerticalFillOrder(kCCTableViewFillTopDown);
    m_table->setTouchPriority(kTablePriority);
    m_table->setDelegate(this);
    m_table->m_scrollBarDelegate = this;
    tableBack->addChild(m_table);
    m_table->reloadData();

    if (CGameNormalButton* quit = CGameNormalButton::create("SocialUI/s_sorps_Icon_2.png", nullptr,
                                                            menu_selector(CGameCorpsInforLayer::onQuitButton), this,
                                                            kQuitPriority, true)) {
        quit->setPosition(ccp(w / 2 + 40, h - 160));
        addChild(quit, 2);
    }
}

void CGameCorpsInforLayer::updateCountLabel() {
    if (m_countLabel)
        m_countLabel->setString(CCString::createWithFormat("%d/%d", m_memberCount, m_memberLimit)->getCString());
}

// The index tells onNoticeButton what the next press does, and the key sets the caption. A null
// key changes the index and leaves the caption as it is. The label is created with the first
// caption and only has its text replaced after that.
void CGameCorpsInforLayer::setNoticeButton(int index, const char* key) {
    if (!m_noticeButton) return;
    m_noticeButton->setButtonIndex(index);
    if (!key) return;
    if (m_noticeButton->getLabel())
        m_noticeButton->setLabelString(TranslationDirector::getText(key), ccp(-1, -1));
    else
        m_noticeButton->setLabel(TranslationDirector::getText(key),
                                 TranslationDirector::getText("title.font"), 25, CCSizeZero, ccp(-1, -1));
}

CCTableViewCell* CGameCorpsInforLayer::memberCell(CCTableView* table, unsigned int idx) {
    auto* row = dynamic_cast<CGameNewCorpsList*>(table->dequeueCell());
    if (!row) row = CGameNewCorpsList::create("SocialUI/s_friend_bg.png");
    // A reused row may still carry the badge from its earlier place, so it is removed before the
    // row is filled.
    row->removeChildByTag(CGameNewCorpsList::kBadgeTag);
    if (int(idx) < m_memberCount) {
        row->setMember(dynamic_cast<CCDictionary*>(m_list->objectAtIndex(idx)), CGameNewCorpsList::kMember);
    } else {
        row->setMember(nullptr, CGameNewCorpsList::kEmptySlot);
        // The badge goes on the first free row alone. With 12 members and 20 rows, rows 0 to 11
        // show members, row 12 is empty with the badge, and rows 13 to 19 are plain empty slots. A
        // full corps has no such row.
        if (int(idx) == m_memberCount) {
            if (CGameNotificationNode* badge = CGameNotificationNode::create("notify_corps_invite")) {
                badge->setPosition(ccp(115, 112));
                row->addChild(badge, 2, CGameNewCorpsList::kBadgeTag);
            }
        }
    }
    // The kick and appoint callbacks find the record through getIdx(), so the index must match the
    // record shown in the row.
    row->setIdx(idx);
    return row;
}

// A member row asks for that player's details, and an empty slot asks for the list of applicants.
// The row is remembered first because the later callbacks act on it. The player's own row shows a
// notice instead, and the row is forgotten again as no request follows.
void CGameCorpsInforLayer::memberTouched(CGameNewCorpsList* row) {
    if (!row) return;
    setTouchedRow(row);
    CGameSceneHttpManager* http = CGameSceneHttpManager::getInstance();
    if (row->getKind() == CGameNewCorpsList::kMember) {
        if (row->getMemberId() == http->userId) {
            Services::overlays().showFloatNotice(TranslationDirector::getText("Corps.cue.title.3"),
                                                 FloatNotice::OwnCorpsMember);
            setTouchedRow(nullptr);
            return;
        }
        Services::overlays().showLoading();
        http->requestCorpsShowFriend(this, callfuncO_selector(CGameCorpsInforLayer::onShowFriendResponse),
                                     row->getMemberId());
        return;
    }
    Services::overlays().showLoading();
    http->requestCorpsMyMessage(this, callfuncO_selector(CGameCorpsInforLayer::onMyMessageResponse));
}

void CGameCorpsInforLayer::onShowFriendResponse(CCObject* object) {
    social::Reply reply = social::readReply(object);
    Services::statusBar().removeInfoFrame();
    if (!reply.ok) {
        social::showError(reply);
        return;
    }
    CCDictionary* record = ServerReply::dictOf(reply.data(), "FriendInfo");
    if (!record) {
        Services::overlays().showErrorCode(ServerReply::kNotAReply);
        return;
    }
    CGameFriendDataManger* data = friends();
    // The old friend record is cleared before the new one is stored, and the chat peer id and name
    // are set before the player page is created, so the page starts from the touched member's
    // data.
    data->clearFriendInfo();
    data->setFriendInfo(record);
    data->chatPeerId = ChatMessage::number(record, "role_id");
    data->setChatPeerName(CCString::create(ChatMessage::text(record, "user_name")));
    CGameFriendInforLayer* page = CGameFriendInforLayer::create(CGameFriendInforLayer::kMemberMode);
    if (!page) return;
    page->setCorpsPage(this);
    page->setKickCallback(this, callfuncO_selector(CGameCorpsInforLayer::onMemberKicked));
    page->setAppointCallback(this, callfuncO_selector(CGameCorpsInforLayer::onLeaderAppointed));
    // The page starts one screen width to the right and slides to the origin in 0.2 seconds. The
    // callback runs after the move, so this page is hidden only once the other covers it.
    // CCCallFuncN passes the node that ran the action, which is the player page.
    page->setPosition(ccp(m_winSize.width, 0));
    CCNode* scene = CCDirector::sharedDirector()->getRunningScene();
    if (!scene) scene = getParent();
    if (!scene) return;
    scene->addChild(page, 10);
    Services::statusBar().slideItems(true);
    page->runAction(CCSequence::create(CCMoveTo::create(0.2f, CCPointZero),
                                       CCCallFuncN::create(this, callfuncN_selector(CGameCorpsInforLayer::onPlayerPageShown)),
                                       nullptr));
}

void CGameCorpsInforLayer::onPlayerPageShown(CCNode* node) {
    // Hiding this page has to come first, because setPageShown(false) fills in m_scene, which the
    // attach step two lines down depends on.
    setPageShown(false);
    if (auto* page = dynamic_cast<CGameFriendInforLayer*>(node)) page->layoutChatInput();
    if (auto* scene = dynamic_cast<CGameCorpsScene*>(m_scene)) scene->attachInfoPage(false);
}

// Removes the touched member from the shared list and lowers the count with it, after checking the
// index against both. The row count stays, so in a leader's table with a limit of 20 and 12
// members the table keeps 20 rows and row 11 becomes the first free one, now with the badge. The
// row is released last because its index is needed first.
void CGameCorpsInforLayer::onMemberKicked(CCObject*) {
    if (!m_touchedRow) return;
    const int index = int(m_touchedRow->getIdx());
    if (index >= 0 && index < m_memberCount && unsigned(index) < m_list->count()) {
        m_list->removeObjectAtIndex(unsigned(index));
        --m_memberCount;
    }
    updateCountLabel();
    if (m_table) m_table->reloadData();
    setTouchedRow(nullptr);
}

void CGameCorpsInforLayer::onLeaderAppointed(CCObject*) {
    if (!m_touchedRow) return;
    if (m_noticeButton) m_noticeButton->setVisible(false);
    // The free places are a leader's view, so the table shrinks to the actual members: 20 rows
    // with 12 members become 12.
    m_rowCount = m_memberCount;
    const int index = int(m_touchedRow->getIdx());
    // The new leader's record trades places with the one in row 0. An index of 0 is already in
    // place and is skipped. The list is shared with the cached record, so the new order shows
    // there too.
    if (index > 0 && unsigned(index) < m_list->count()) m_list->exchangeObjectAtIndex(unsigned(index), 0);
    if (m_table) m_table->reloadData();
    setTouchedRow(nullptr);
}

void CGameCorpsInforLayer::onMyMessageResponse(CCObject* object) {
    social::Reply reply = social::readReply(object);
    NotifyManager::getInstance()->clearBadge("notify_corps_invite");
    if (!reply.ok) {
        social::showError(reply);
        return;
    }
    // In this reply "data" is read as an array, whereas other handlers here take it as a
    // dictionary through reply.data(). A missing array becomes an empty one, so the window still
    // opens with no applicants.
    CCArray* applications = ServerReply::arrayOf(reply.reply, "data");
    if (!applications) applications = CCArray::create();
    CGameCorpsInviteFriendLayer* window = CGameCorpsInviteFriendLayer::create(
        applications, CCSizeMake(m_winSize.width, m_winSize.height - 260), kInviteWindowPriority);
    if (!window) return;
    window->setAcceptCallback(this, callfuncO_selector(CGameCorpsInforLayer::onApplicantAccepted));
    CCNode* scene = getParent() ? getParent() : CCDirector::sharedDirector()->getRunningScene();
    if (scene) scene->addChild(window, 100);
}

// The count and the list must both grow before the reload, or memberCell would draw the new record
// as an empty slot.
void CGameCorpsInforLayer::onApplicantAccepted(CCObject* object) {
    auto* applicant = dynamic_cast<CCDictionary*>(object);
    if (!applicant || !m_list) return;
    ++m_memberCount;
    updateCountLabel();
    m_list->addObject(applicant);
    // A new member normally fills an existing free row. Only past the row count is a row added:
    // with 20 rows the 21st member raises it to 21.
    if (m_rowCount < m_memberCount) m_rowCount = m_memberCount;
    if (m_table) m_table->reloadData();
}

// One button does two jobs, chosen by its index. In the edit state it copies the shown notice into
// the editor and opens the keyboard. In the send state it checks the pending text and sends it.
void CGameCorpsInforLayer::onNoticeButton(CCObject*) {
    if (!m_noticeButton || !m_editBox) return;
    if (m_noticeButton->getButtonIndex() == kEditNotice) {
        m_editBox->setText(m_noticeLabel ? m_noticeLabel->getString() : "");
        m_editBox->setVisible(true);
        m_editBox->openKeyboard();
        return;
    }
    // noticeEdited leaves the pending text null when the notice did not fit, so null here means
    // there is nothing that may be sent. The button goes back to the edit state so the player can
    // type again.
    if (!pendingText) {
        showBox(TranslationDirector::getText("Corps.warning.title.6"),
                TranslationDirector::getText("home.msg.close"), nullptr, nullptr, nullptr);
        setNoticeButton(kEditNotice, "Corps.button.6");
        return;
    }
    // The word check runs at sending time, not while typing. A refused text is not sent, and the
    // next non-empty edit replaces it.
    if (!CGameChatDataManager::getInstance()->isTextAllowed(pendingText->getCString())) {
        showBox(TranslationDirector::getText("Corps.warning.title.3"),
                TranslationDirector::getText("home.msg.close"), nullptr, nullptr, nullptr);
        setNoticeButton(kEditNotice, "Corps.button.6");
        return;
    }
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestCorpsNotice(
        this, callfuncO_selector(CGameCorpsInforLayer::onNoticeResponse), pendingText);
}

void CGameCorpsInforLayer::noticeEdited() {
    const std::string typed = m_editBox->getText();
    m_editBox->setVisible(false);
    // An empty entry counts as no edit: the label and any pending text are left alone, and the
    // button stays in the edit state.
    if (typed.empty()) {
        setNoticeButton(kEditNotice, nullptr);
        return;
    }
    const corps::NoticeText notice = corps::filterNotice(typed);
    // The label shows the filtered text even when it does not fit, but the text is kept for
    // sending only when it does. Pressing send on an oversized notice therefore leads to the
    // warning in onNoticeButton.
    setPendingText(notice.fits() ? CCString::create(notice.text) : nullptr);
    if (m_noticeLabel) m_noticeLabel->setString(notice.text.c_str());
    setNoticeButton(kSendNotice, "Corps.button.5");
}

void CGameCorpsInforLayer::onNoticeResponse(CCObject* object) {
    social::Reply reply = social::readReply(object);
    setNoticeButton(kEditNotice, nullptr);
    if (!reply.ok) {
        social::showError(reply);
        return;
    }
    setNoticeButton(kEditNotice, "Corps.button.6");
    showBox(TranslationDirector::getText("Corps.cue.title.1"), TranslationDirector::getText("home.msg.close"),
            nullptr, nullptr, nullptr);
    // The accepted text is dropped, so a later send needs a new edit.
    setPendingText(nullptr);
}

// Asks for confirmation before anything is sent. The red button only closes the box, and the green
// one goes on to onQuitConfirm. Both selectors target this page, so showBox keeps the box in
// m_box.
void CGameCorpsInforLayer::onQuitButton(CCObject*) {
    showBox(TranslationDirector::getText("Social.MesageBox.title.2"),
            TranslationDirector::getText("home.msg.close"), menu_selector(CGameCorpsInforLayer::onBoxClose),
            TranslationDirector::getText("home.msg.ok"), menu_selector(CGameCorpsInforLayer::onQuitConfirm));
}

void CGameCorpsInforLayer::onQuitConfirm(CCObject*) {
    closeBox();
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestCorpsQuit(this,
                                                          callfuncO_selector(CGameCorpsInforLayer::onQuitResponse));
}

void CGameCorpsInforLayer::onQuitResponse(CCObject* object) {
    social::Reply reply = social::readReply(object);
    if (!reply.ok) {
        social::showError(reply);
        return;
    }
    CCDictionary* data = reply.data();
    // Replaces the cached corps data even when the reply carries none. An empty dictionary then
    // takes its place, so the record of the corps just left does not linger.
    friends()->setCorpsInfo(data ? data : CCDictionary::create());
    CGamePlayerInfoManager::getInstance()->setCorpsId(0);
    CGamePlayerInfoManager::getInstance()->setCorpsLeader(false);
    CGamePlayerInfoManager::getInstance()->setCorpsName(cocos2d::CCString::create(""));
    CGameChatDataManager::getInstance()->clearTeamMessages();
    // The rebuild takes the page's own children, the button whose reply this is among them.
    retain();
    initWithState(kNoCorps, 2);
    // Touches are blocked before the scene changes over to its state without a corps. If the
    // parent is not a corps scene there is no such change to wait for, and they are unblocked at
    // once.
    Services::overlays().blockTouches();
    if (auto* scene = dynamic_cast<CGameCorpsScene*>(getParent()))
        scene->enterNoCorpsState();
    else
        Services::overlays().unblockTouches();
    autorelease();
}
