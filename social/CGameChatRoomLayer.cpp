/*
 * Shows the chat as a sliding panel with world, corps, private and mail tabs, and sends what the
 * player types. The store owns the message arrays; the panel borrows one as m_currentList, and the
 * table draws straight from it. Opening converts what is waiting and slides the content in, after
 * which a repeating poll converts more and redraws when the list has outgrown m_shownCount. Tab
 * changes go through selectTab, which swaps list, layout and badge and drops the receiver, so a
 * private receiver has to be set after it. Closing stops the poll, trims the lists and returns to
 * tab 1.
 */
#include "social/CGameChatRoomLayer.h"

#include <ctime>

#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "net/CGameSceneHttpManager.h"
#include "player/NotifyManager.h"
#include "social/CGameChannelRoomTableViewCell.h"
#include "social/CGameChatDataManager.h"
#include "social/CGameFriendDataManger.h"
#include "social/ChatBadges.h"
#include "social/ChatMessage.h"
#include "player/CGamePlayerInfoManager.h"
#include "services/Services.h"
#include "support/ccCreate.h"
#include "ui/CGameChannelRoomTableView.h"
#include "ui/CGameMsgboxLayer.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameNotificationNode.h"
#include "ui/TimerLabel.h"
#include "home/HomeData.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// The time of the last advert is kept in the user defaults under this key, so the wait between
// adverts survives a restart.
const char* const kAdvertTimeKey = "W_ADDFRIEND_TIME";
constexpr float kSlideSeconds = 0.2f;
constexpr float kPollSeconds = 0.1f;
constexpr int kMailPopupPriority = -122;
// Doubles as the guard in onMailTapped: while a child with this tag exists, no second mail popup
// is opened.
constexpr int kMailPopupTag = 122;
// The list's rows: the text column of the bubbles.
constexpr float kTextFrameWidth = 780;
constexpr float kListBottom = 90;
constexpr float kListTop = 600;

CGameChatDataManager* store() {
    return CGameChatDataManager::getInstance();
}

long long now() {
    return static_cast<long long>(std::time(nullptr));
}

// Gives 0 when no advert has been stored yet.
long long lastAdvert() {
    return CCUserDefault::sharedUserDefault()->getIntegerForKey(kAdvertTimeKey, 0);
}

// The store's tab numbers differ from the panel's.
struct TabRow {
    int storeTab;
    const char* badge;
};
// Indexed by panel tab minus 1. Panel tab 2 is the store's 4, tab 3 its 2 and tab 4 its 3; the
// world tab has no badge, so users of this table must test the pointer.
const TabRow kTabs[4] = {{1, nullptr}, {4, "notify_chat_team"}, {2, "notify_chat_private"}, {3, "notify_chat_email"}};

}  // namespace

// The position is applied after init, so it replaces the off-screen place that resetClosed gave
// the layer. Controls take priorities below touchPriority, and lower numbers are asked first: with
// -100 the buttons get -103, the list -101 and the panel itself -100, so its swallowing of touches
// does not starve them.
CGameChatRoomLayer* CGameChatRoomLayer::create(int touchPriority, const CCPoint& position) {
    CGameChatRoomLayer* layer = new CGameChatRoomLayer();
    layer->m_touchPriority = touchPriority;
    if (!ccAutoreleased(layer, layer->init())) return nullptr;
    layer->setPosition(position);
    return layer;
}

// The list asks this layer for row sizes and cells, so it is taken down while the layer can still
// answer.
CGameChatRoomLayer::~CGameChatRoomLayer() {
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(schedule_selector(CGameChatRoomLayer::poll),
                                                                    this);
    if (m_list) m_list->removeFromParentAndCleanup(true);
}

// The order matters: the ban branch works on the edit box and advert button from buildInput, and
// selectTab needs the tabs, marker and list. resetClosed comes last and parks the finished panel
// one screen width to the left.
bool CGameChatRoomLayer::init() {
    if (!CCLayer::init()) return false;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    setContentSize(win);
    m_advertInterval = CGamePlayerInfoManager::getInstance()->getAddFriendInterval();

    // The dim is a child of the layer, not of m_content: opening slides the content over a dim
    // that stays in place and fades in, while closing moves the whole layer with both.
    m_dim = CCLayerColor::create(ccc4(0, 0, 0, 127), win.width, win.height);
    m_dim->setOpacity(0);
    addChild(m_dim, 0);
    m_content = CCNode::create();
    addChild(m_content, 1);
    m_content->addChild(CCLayerColor::create(ccc4(0, 0, 0, 200), win.width, win.height), 0);

    CGameNormalButton* close = CGameNormalButton::create("PublicUI/BtnTopRedSmall.png", nullptr,
                                                         menu_selector(CGameChatRoomLayer::toggleOpen), this,
                                                         m_touchPriority - 3, true);
    if (close) {
        close->setStrokeLabel(TranslationDirector::getText("home.msg.close.1"),
                              TranslationDirector::getText("title.font"), 26, CCSizeZero, ccp(-1, -1), 2);
        close->setPosition(ccp(win.width - 80, win.height - 45));
        m_content->addChild(close, 5);
    }
    buildInput(win);
    buildTabs(win);

    m_list = CGameChannelRoomTableView::create(this, CCSize(win.width - 20, kListTop - kListBottom), nullptr);
    m_list->setDirection(kCCScrollViewDirectionVertical);
    m_list->setVerticalFillOrder(kCCTableViewFillTopDown);
    m_list->setPosition(ccp(10, kListBottom));
    m_list->setTouchPriority(m_touchPriority - 1);
    // A pull on the list ends in onPulledDown, which drops the chosen receiver.
    m_list->setTouchCallback(this, callfuncN_selector(CGameChatRoomLayer::onPulledDown));
    m_content->addChild(m_list, 2);

    if (CCSprite* spinner = CCSprite::create("PublicUI/a_loading_circle.png")) {
        spinner->setPosition(ccp(win.width / 2, win.height / 2));
        spinner->setVisible(false);
        m_content->addChild(spinner, 6);
        m_spinner = spinner;
    }
    if (CCSprite* line = CCSprite::create("LoginUI/l_line_yellow.png")) {
        line->setPosition(ccp(win.width / 2, kListTop));
        // Stretches the line across the window: a 320 wide picture in a 960 wide window is scaled
        // by 3. The lower bound of 1 keeps a picture without width from causing a division by
        // zero.
        line->setScaleX(win.width / std::max(1.0f, line->getContentSize().width));
        m_content->addChild(line, 3);
        m_separator = line;
    }
    if (chatBanned()) {
        onChatBanned();
    } else {
        setInputTouches(true);
        refreshAdvertButton();
    }
    m_currentList = store()->getWorldMessages();
    selectTab(1);
    resetClosed(0);
    return true;
}

void CGameChatRoomLayer::buildInput(const CCSize& win) {
    const CCSize box(760, 56);
    if (CCScale9Sprite* frame = ChatComposer::createInputFrame(CCSize(box.width + 10, box.height + 6))) {
        frame->setPosition(ccp(20 + box.width / 2, 48));
        m_content->addChild(frame, 3);
        m_inputFrame = frame;
    }
    m_editBox = ChatComposer::createInputBox(box, 26, this);
    m_editBox->setPosition(ccp(20 + box.width / 2, 48));
    m_content->addChild(m_editBox, 4);
    // Leaves the general prompt in the box. The prompt and the typed text share the box, which is
    // why editBoxReturn asks m_input for the typed part instead of sending the box's text as it
    // is.
    m_input.reset(m_editBox, TranslationDirector::getText("Social.Say.title"));

    m_advertButton = CGameNormalButton::create("SocialUI/s_green_button_bg.png", nullptr,
                                               menu_selector(CGameChatRoomLayer::onAdvert), this,
                                               m_touchPriority - 3, true);
    if (m_advertButton) {
        m_advertButton->setStrokeLabel(TranslationDirector::getText("Social.ChatRoome.addFriend.title"),
                                       TranslationDirector::getText("title.font"), 24, CCSizeZero,
                                       ccp(-1, -1), 2);
        m_advertButton->setPosition(ccp(win.width - 120, 48));
        m_content->addChild(m_advertButton, 4);
    }
}

// Each button carries its panel tab number, 1 to 4, as its index, and onTab reads it back. Buttons
// stand 170 apart from x 110, so tab 3 is at 450. A button that could not be created is skipped,
// so code using m_tabs checks the slot first.
void CGameChatRoomLayer::buildTabs(const CCSize& win) {
    for (int tab = 1; tab <= 4; ++tab) {
        CGameNormalButton* button = CGameNormalButton::create(
            "SocialUI/s_chat_channel_n.png", nullptr, menu_selector(CGameChatRoomLayer::onTab), this,
            m_touchPriority - 3, true);
        if (!button) continue;
        button->setButtonIndex(tab);
        const std::string key = "Social.ChatRoome.top." + std::to_string(tab);
        button->setStrokeLabel(TranslationDirector::getText(key.c_str()),
                               TranslationDirector::getText("title.font"), 26, CCSizeZero, ccp(-1, -1), 2);
        button->setPosition(ccp(110 + (tab - 1) * 170, win.height - 45));
        m_content->addChild(button, 4);
        m_tabs[tab - 1] = button;
        if (const char* badge = kTabs[tab - 1].badge) {
            if (CGameNotificationNode* node = CGameNotificationNode::create(badge)) {
                node->setPosition(ccp(button->getContentSize().width / 2 - 10, button->getContentSize().height / 2 - 10));
                button->addChild(node, 10);
            }
        }
    }
    CCLayerColor* marker = CCLayerColor::create(ccc4(255, 210, 80, 255), 140, 4);
    // A layer ignores its anchor point by default and would be placed by its lower left corner.
    // With this off, the marker centres on the x of the tab button that selectTab copies.
    marker->ignoreAnchorPointForPosition(false);
    marker->setAnchorPoint(ccp(0.5f, 0.5f));
    m_content->addChild(marker, 5);
    m_marker = marker;
}

void CGameChatRoomLayer::onEnter() {
    CCLayer::onEnter();
    // The last argument makes the panel swallow the touches that ccTouchBegan claims, which keeps
    // them from whatever lies below it.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, true);
    CCNotificationCenter* nc = CCNotificationCenter::sharedNotificationCenter();
    // These notices change the input even while the panel is closed. toggleOpen reads the ban
    // state again on opening, so a change made before the panel was entered is picked up as well.
    nc->addObserver(this, callfuncO_selector(CGameChatRoomLayer::onChatBanned), "MSG_USER_BANNED_CHAR", nullptr);
    nc->addObserver(this, callfuncO_selector(CGameChatRoomLayer::onChatUnbanned), "MSG_USER_UNBANNED_CHAR", nullptr);
}

void CGameChatRoomLayer::onExit() {
    CCDirector::sharedDirector()->getTouchDispatcher()->removeDelegate(this);
    CCNotificationCenter* nc = CCNotificationCenter::sharedNotificationCenter();
    nc->removeObserver(this, "MSG_USER_BANNED_CHAR");
    nc->removeObserver(this, "MSG_USER_UNBANNED_CHAR");
    // The corps offer holds this panel as its buttons' target while the panel holds the box:
    // a panel leaving with the box open would keep both alive for ever.
    if (m_messageBox) {
        m_messageBox->removeFromParentAndCleanup(true);
        m_messageBox = nullptr;
    }
    CCLayer::onExit();
}

// Claims touches during the slides too, when m_isOpen may still hold the old state; a closed,
// resting panel lets them through.
bool CGameChatRoomLayer::ccTouchBegan(CCTouch*, CCEvent*) {
    return m_isOpen || m_animating;
}

bool CGameChatRoomLayer::chatBanned() const {
    return CGamePlayerInfoManager::getInstance()->getChatBan() == 1;
}

// Jumps to the closed state without a slide. Flags other than 0 leave the panel as it is.
void CGameChatRoomLayer::resetClosed(int flag) {
    if (flag != 0) return;
    setPosition(ccp(-getContentSize().width, 0));
    m_isOpen = false;
    m_animating = false;
}

// Runs both directions and ignores calls during a slide. m_isOpen keeps its old value until
// slideFinished, so code that runs in between has to look at m_animating as well.
void CGameChatRoomLayer::toggleOpen(CCObject*) {
    if (m_animating) return;
    m_animating = true;
    m_ready = false;
    const CCSize win = getContentSize();
    if (m_isOpen) {
        clearReceiver();
        m_dim->runAction(CCFadeTo::create(kSlideSeconds, 0));
        // Moves the layer itself, unlike opening, which moves m_content. slideFinished relies on
        // this difference to tell which slide has ended.
        runAction(CCSequence::create(CCMoveTo::create(kSlideSeconds, ccp(-win.width, 0)),
                                     CCCallFunc::create(this, callfunc_selector(CGameChatRoomLayer::slideFinished)),
                                     nullptr));
        unschedule(schedule_selector(CGameChatRoomLayer::poll));
        // Trimming comes before selectTab, so m_shownCount and the rows are taken from the
        // shortened lists.
        store()->trimForClose();
        Services::statusBar().slideItems(false);
        selectTab(1);
        reloadList(false);
        // Has to follow selectTab: m_animating is set here, so selectTab has just reported store
        // tab 1 as showing, and without this line a closed panel would count as an open world tab.
        store()->setOpenTab(0);
        return;
    }
    // Touches stay blocked until slideFinished releases them at the end of the opening slide. The
    // closing branch returns before this point, so it has nothing to release.
    Services::overlays().blockTouches();
    if (chatBanned()) {
        onChatBanned();
    } else {
        setInputTouches(true);
        refreshAdvertButton();
    }
    if (m_spinner) {
        m_spinner->setVisible(true);
        m_spinner->stopAllActions();
        m_spinner->runAction(CCRepeatForever::create(CCRotateTo::create(1.0f, 720)));
    }
    // Waiting messages are converted before the count is taken below, so they belong to the first
    // drawing and the first poll does not take them for new rows.
    store()->flushPending();
    store()->setOpenTab(kTabs[m_channel - 1].storeTab);
    Services::statusBar().slideItems(true);
    m_currentList = listForTab(m_channel);
    m_shownCount = m_currentList ? m_currentList->count() : 0;
    reloadList(false);
    // Scrolling to the newest row is left to the first poll, which starts once the slide is over.
    m_scrollPending = true;
    // The layer jumps to 0 and the content starts one width to the left, so the dim covers the
    // whole screen from the start of the slide.
    setPosition(ccp(0, 0));
    m_content->setPosition(ccp(-win.width, 0));
    m_dim->runAction(CCFadeTo::create(kSlideSeconds, 127));
    m_content->runAction(CCSequence::create(CCMoveTo::create(kSlideSeconds, CCPointZero),
                                            CCCallFunc::create(this, callfunc_selector(CGameChatRoomLayer::slideFinished)),
                                            nullptr));
}

void CGameChatRoomLayer::slideFinished() {
    m_animating = false;
    m_ready = true;
    // A negative x means the layer itself has moved out, so this was a close. After opening the
    // layer stands at 0, because only the content was moved.
    if (getPositionX() < 0) {
        m_isOpen = false;
        return;
    }
    m_isOpen = true;
    Services::overlays().unblockTouches();
    schedule(schedule_selector(CGameChatRoomLayer::poll), kPollSeconds);
}

// The result belongs to the store and changes as messages arrive, so the table can be behind the
// array until the next reload. Numbers other than 2, 3 and 4 give the world list.
CCArray* CGameChatRoomLayer::listForTab(int tab) const {
    switch (tab) {
        case 2: return store()->getTeamMessages();
        case 3: return store()->getPrivateMessages();
        case 4: return store()->getMailItems();
        default: return store()->getWorldMessages();
    }
}

// Runs every 0.1 seconds while the panel is open. Until the history is loaded, the spinner stays
// and new rows are not drawn; the growth is still noticed later, because m_shownCount is left
// alone.
void CGameChatRoomLayer::poll(float) {
    store()->poll();
    if (store()->isHistoryLoaded()) {
        if (m_spinner && m_spinner->isVisible()) {
            m_spinner->stopAllActions();
            m_spinner->setVisible(false);
        }
        // Growth is the sign of new rows: with 12 shown and 13 in the list, the count becomes 13,
        // and the block below scrolls down in the same pass. Code that removes a row has to lower
        // m_shownCount, or the next arrival goes unnoticed.
        if (m_currentList && m_currentList->count() > m_shownCount) {
            m_shownCount = m_currentList->count();
            reloadList(false);
            m_scrollPending = true;
        }
    }
    if (m_scrollPending) {
        reloadList(true);
        m_scrollPending = false;
    }
}

// Rebuilds the rows, and with scrollToNewest also sets the offset. In a view 510 high, rows
// totalling 900 get offset 0, which shows the lower end; rows totalling 300 get the minimum offset
// of 210, which keeps them at the top instead of at the bottom.
void CGameChatRoomLayer::reloadList(bool scrollToNewest) {
    if (!m_list) return;
    m_list->reloadData();
    if (!scrollToNewest) return;
    // Rows fill from the top; when they overflow, the newest sit at the bottom edge.
    if (m_list->getContainer()->getContentSize().height >= m_list->getViewSize().height)
        m_list->setContentOffset(CCPointZero, false);
    else
        m_list->setContentOffset(m_list->minContainerOffset(), false);
}

// A tap on the current tab does nothing, so it does not drop the receiver. A player without a
// corps never reaches selectTab(2) from here, and an offer that is already open is not stacked.
void CGameChatRoomLayer::onTab(CCObject* sender) {
    CGameNormalButton* button = dynamic_cast<CGameNormalButton*>(sender);
    if (!button || button->getButtonIndex() == m_channel) return;
    const int tab = button->getButtonIndex();
    if (tab == 2 && CGamePlayerInfoManager::getInstance()->getCorpsId() == 0) {
        // Without a corps the tab stays: a notice below the unlock level, else an offer to look.
        if (CGamePlayerInfoManager::getInstance()->getLevel() < HomeData::getMachineUnlockLevel(203)) {
            Services::overlays().showFloatNotice(TranslationDirector::getText("MapScene.Level.Lock.title"),
                                                 FloatNotice::Locked);
        } else if (!m_messageBox) {
            CGameMsgboxLayer* box = CGameMsgboxLayer::create(
                TranslationDirector::getText("Social.MesageBox.title.1"),
                TranslationDirector::getText("home.msg.cue"), TranslationDirector::getText("home.msg.close"),
                menu_selector(CGameChatRoomLayer::onCorpsMessageBoxClose), this,
                TranslationDirector::getText("home.msg.ok"),
                menu_selector(CGameChatRoomLayer::onCorpsMessageBoxOk), this);
            if (box) {
                addChild(box, 100);
                m_messageBox = box;
            }
        }
        return;
    }
    selectTab(tab);
}

void CGameChatRoomLayer::onCorpsMessageBoxClose(CCObject*) {
    if (CGameMsgboxLayer* box = dynamic_cast<CGameMsgboxLayer*>(m_messageBox)) box->close();
    // Clearing the pointer lets onTab make the offer again and leaves onExit nothing to remove.
    m_messageBox = nullptr;
}

void CGameChatRoomLayer::onCorpsMessageBoxOk(CCObject*) {
    Services::overlays().showLoading();
    onCorpsMessageBoxClose(nullptr);
    // The panel is open here, so this toggle closes it before the corps scene is asked for.
    toggleOpen();
    CGameFriendDataManger::getInstance()->openCorpsScene();
}

// Switches everything that depends on the tab; numbers outside 1 to 4 are ignored. The store hears
// of the tab only while the panel is open or sliding, so the call from init does not mark a chat
// as showing.
void CGameChatRoomLayer::selectTab(int tab) {
    if (tab < 1 || tab > 4) return;
    m_channel = tab;
    if (m_isOpen || m_animating) store()->setOpenTab(kTabs[tab - 1].storeTab);
    if (const char* badge = kTabs[tab - 1].badge) {
        // Seeing the tab counts as reading it. The badge is written only when it is not already 0.
        if (NotifyManager::getInstance()->getBadgeCount(badge) != 0) ChatBadges::set(badge, 0);
    }
    const bool mail = tab == 4;
    for (CCNode* node : {static_cast<CCNode*>(m_editBox), m_inputFrame, m_separator,
                         static_cast<CCNode*>(m_advertButton)})
        if (node) node->setVisible(!mail);
    // The countdown is made on demand and may be missing. Leaving the mail tab brings it back only
    // if it is still running.
    if (m_countdown) m_countdown->setVisible(!mail && m_countdown->isRunning());
    // The mail list takes the input's place.
    const CCSize win = getContentSize();
    // Mail rows get a view 590 high, from 10 to 600, the chats one of 510, from 90 to 600. The
    // size is set before reloadList, whose scroll offset depends on the view's height.
    const float bottom = mail ? 10 : kListBottom;
    if (m_list) {
        m_list->setViewSize(CCSize(win.width - 20, kListTop - bottom));
        m_list->setPositionY(bottom);
    }
    m_currentList = listForTab(tab);
    // Counts belong to one list, so the number is taken anew here; keeping the old tab's 50 would
    // hide new rows in a list of 10 until it passed 50.
    m_shownCount = m_currentList ? m_currentList->count() : 0;
    reloadList(true);
    for (int i = 0; i < 4; ++i) {
        if (!m_tabs[i]) continue;
        m_tabs[i]->setNormalImage(i + 1 == tab ? "SocialUI/s_chat_channel_s.png" : "SocialUI/s_chat_channel_n.png", 1);
        m_tabs[i]->setZOrder(i + 1 == tab ? 5 : 4);
    }
    if (m_marker && m_tabs[tab - 1])
        m_marker->setPosition(ccp(m_tabs[tab - 1]->getPositionX(), m_tabs[tab - 1]->getPositionY() - 32));
    clearReceiver();
}

// Ends private mode and puts the general prompt back, which also discards a text that was not
// sent.
void CGameChatRoomLayer::clearReceiver() {
    m_privateMode = false;
    m_receiverId = 0;
    m_receiverRank = 0;
    m_receiverName.clear();
    m_input.reset(m_editBox, TranslationDirector::getText("Social.Say.title"));
}

// Puts the receiver's name in the prompt. A rank below 1 uses the form without a title; rank 3
// looks up "pvp.Title.3" and uses the form with title and name.
void CGameChatRoomLayer::showAddressee() {
    std::string line;
    if (m_receiverRank < 1) {
        line = formatLocalized("Social.Say.title.1", m_receiverName);
    } else {
        const std::string title = "pvp.Title." + std::to_string(m_receiverRank);
        line = formatLocalized("Social.Say.title.1_1", TranslationDirector::getText(title.c_str()),
                               m_receiverName);
    }
    m_input.reset(m_editBox, line);
}

// Picks the sender of the tapped row as receiver of a private message. A null node, as
// onPulledDown passes, or one of another class just clears the receiver. The player's own message
// opens the private tab without choosing anyone.
void CGameChatRoomLayer::onMessageTapped(CCNode* node) {
    m_receiverId = 0;
    CGameChannelRoomTableViewCell* cell = dynamic_cast<CGameChannelRoomTableViewCell*>(node);
    if (!cell) {
        clearReceiver();
        return;
    }
    // Must come before the receiver fields are filled, because selectTab ends by clearing them.
    if (m_channel != 3) selectTab(3);
    if (cell->isOwnMessage()) {
        clearReceiver();
        return;
    }
    m_receiverRank = cell->getSenderRank();
    m_receiverName = cell->getSenderName();
    m_privateMode = true;
    showAddressee();
    m_receiverId = cell->getSenderId();
}

void CGameChatRoomLayer::onPulledDown(CCNode*) {
    onMessageTapped(nullptr);
}

void CGameChatRoomLayer::onMailTapped(CCNode* node) {
    auto* cell = dynamic_cast<CGameChannelRoomTableViewCell*>(node);
    if (!cell || getChildByTag(kMailPopupTag)) return;
    CCArray* mail = store()->getMailItems();
    // The row is checked against the store's list, since the list may have changed after the cell
    // was drawn.
    const int row = cell->getIndex();
    if (row < 0 || unsigned(row) >= mail->count()) return;
    auto* item = dynamic_cast<CCDictionary*>(mail->objectAtIndex(unsigned(row)));
    if (!item) return;
    // The popup shows the mail and claims its reward; the row is remembered for the receive report.
    CCLayer* popup = Services::mail().mailRewardPopup(item, kMailPopupPriority, this,
                                                      callfunc_selector(CGameChatRoomLayer::onMailReward));
    if (!popup) return;
    // Remembered only once a popup exists, so a failed attempt leaves the earlier value in place.
    m_mailRow = row;
    addChild(popup, 100, kMailPopupTag);
}

void CGameChatRoomLayer::onMailReward() {
    onMailReceived(nullptr);
}

void CGameChatRoomLayer::onMailReceived(CCObject*) {
    CCArray* mail = store()->getMailItems();
    if (m_mailRow >= 0 && unsigned(m_mailRow) < mail->count()) {
        mail->removeObjectAtIndex(unsigned(m_mailRow));
        // Keeps poll's comparison right: after 8 mails become 7, the next arrival makes 8, and a
        // count left at 8 would not see it as growth.
        if (m_shownCount) --m_shownCount;
    }
    // A repeated report then finds no row and removes nothing more.
    m_mailRow = -1;
    reloadList(false);
    MessageBox box;
    box.text = TranslationDirector::getText("Social.mesageBox.title.5");
    box.title = TranslationDirector::getText("home.msg.cue");
    box.button1 = TranslationDirector::getText("home.msg.ok");
    Services::overlays().showMessageBox(box);
}

void CGameChatRoomLayer::editBoxEditingDidBegin(CCEditBox* box) {
    m_input.began(box);
}

void CGameChatRoomLayer::editBoxTextChanged(CCEditBox* box, const std::string& typed) {
    m_input.changed(box, typed);
}

// Sends the typed part and files a local copy, so the player's own line shows without waiting for
// the server. The list is not reloaded here; the next poll sees that it has grown, redraws and
// scrolls.
void CGameChatRoomLayer::editBoxReturn(CCEditBox* box) {
    std::string typed;
    if (!m_input.typedPart(box->getText(), typed)) return;
    // On the private tab nothing is sent without a receiver; the text is dropped and the prompt
    // restored.
    if (m_channel == 3 && !m_privateMode) {
        clearReceiver();
        return;
    }
    store()->sanitizeText(typed);
    // An empty text goes out as three spaces, so the message is never empty.
    if (typed.empty()) typed = "   ";

    CCDictionary* json = CCDictionary::create();
    CCDictionary* local = CCDictionary::create();
    ChatComposer::fill(json, local, typed, m_privateMode ? "1" : "0", m_channel);
    // Tested before the channel, so a private message does not land in a public list. The
    // receiver's id and name go into the local copy; for sending, the id is passed to sendChat as
    // its own argument.
    if (m_privateMode) {
        ChatMessage::set(json, "TRS", m_receiverRank);
        ChatMessage::set(local, "TRS", m_receiverRank);
        ChatMessage::set(local, "TN", m_receiverName);
        ChatMessage::set(local, "TO", m_receiverId);
        store()->getPrivateMessages()->addObject(local);
    } else if (m_channel == 2) {
        const int corps = CGamePlayerInfoManager::getInstance()->getCorpsId();
        ChatMessage::set(json, "teamID", corps);
        ChatMessage::set(local, "teamID", corps);
        store()->getTeamMessages()->addObject(local);
    } else if (m_channel == 1) {
        store()->getWorldMessages()->addObject(local);
    }
    store()->sendChat(json, m_channel, m_privateMode ? 1 : 0, local, m_receiverId);
    // After a private message the receiver is kept, so the player can go on writing to the same
    // person.
    if (m_privateMode)
        showAddressee();
    else
        clearReceiver();
}

void CGameChatRoomLayer::onAdvert(CCObject*) {
    const long long at = now();
    // Checked again on the tap, because the button's look may be out of date; a refused tap brings
    // it up to date.
    if (!advertReady(at, lastAdvert(), m_advertInterval) || chatBanned()) {
        refreshAdvertButton();
        return;
    }
    // Written before the refresh below, which reads the time back and so greys the button and
    // starts the countdown.
    CCUserDefault::sharedUserDefault()->setIntegerForKey(kAdvertTimeKey, int(at));
    CCUserDefault::sharedUserDefault()->flush();
    refreshAdvertButton();
    CCDictionary* json = CCDictionary::create();
    CCDictionary* local = CCDictionary::create();
    ChatComposer::fill(json, local, TranslationDirector::getText("Social.ChatRoome.addFriend.message"), "0",
                       m_channel);
    store()->getWorldMessages()->addObject(local);
    store()->sendChat(json, m_channel, 0, local, 0);
}

// Sets the button from the stored time and the ban. With an interval of 60, an advert at 1000 and
// a call at 1020, 40 seconds are left. A ban disables the button without starting a countdown, and
// the unban handler calls this again.
void CGameChatRoomLayer::refreshAdvertButton() {
    if (!m_advertButton) return;
    const long long at = now(), last = lastAdvert();
    const bool banned = chatBanned();
    if (advertReady(at, last, m_advertInterval) && !banned) {
        m_advertButton->setEnabled(true);
        m_advertButton->setNormalImage("SocialUI/s_green_button_bg.png", 1);
        if (m_countdown) m_countdown->setVisible(false);
        return;
    }
    m_advertButton->setEnabled(false);
    m_advertButton->setNormalImage("SocialUI/s_gray_button_bg.png", 1);
    if (banned) {
        if (m_countdown) m_countdown->setVisible(true);
        return;
    }
    // At least a second is left here, so the countdown always reaches its end.
    const int left = int(m_advertInterval + last - at);
    // Made at the first wait and reused after that; restart gives it the new time in both cases.
    if (!m_countdown) {
        m_countdown = TimerLabel::create(left, 25, "title.font", 0, 2);
        if (!m_countdown) return;
        m_countdown->setFinishCallback(this, callfuncN_selector(CGameChatRoomLayer::onCountdownEnded));
        m_countdown->setPosition(ccp(m_advertButton->getPositionX(), m_advertButton->getPositionY() + 45));
        m_content->addChild(m_countdown, 5);
    }
    m_countdown->restart(left);
    m_countdown->setVisible(m_channel != 4);
}

// The full check runs again instead of simply enabling the button, so a ban that came during the
// wait still holds.
void CGameChatRoomLayer::onCountdownEnded(CCNode*) {
    if (m_countdown) m_countdown->setVisible(false);
    refreshAdvertButton();
}

// The guard takes the opposite sense: it is told whether to block, hence the negation.
void CGameChatRoomLayer::setInputTouches(bool enabled) {
    m_banGuard.apply(m_editBox, m_content, m_touchPriority - 3, !enabled, 6);
}

void CGameChatRoomLayer::onChatBanned(CCObject*) {
    setInputTouches(false);
    refreshAdvertButton();
}

void CGameChatRoomLayer::onChatUnbanned(CCObject*) {
    setInputTouches(true);
    refreshAdvertButton();
}

// Measures with the same text width, 750, that tableCellAtIndex gives new cells; if the two
// differed, rows would not fit their contents. An index past the end gets no size.
CCSize CGameChatRoomLayer::tableCellSizeForIndex(CCTableView*, unsigned int idx) {
    if (!m_currentList || idx >= m_currentList->count()) return CCSizeZero;
    return CGameChannelRoomTableViewCell::cellSizeFor(
        dynamic_cast<CCDictionary*>(m_currentList->objectAtIndex(idx)), kTextFrameWidth - 30, m_channel == 4);
}

// A reused cell may come from another row or tab, so width, message and callback are set anew for
// each row. The index is handed over because onMailTapped finds its mail by it.
CCTableViewCell* CGameChatRoomLayer::tableCellAtIndex(CCTableView* table, unsigned int idx) {
    CGameChannelRoomTableViewCell* cell = dynamic_cast<CGameChannelRoomTableViewCell*>(table->dequeueCell());
    if (!cell) cell = CGameChannelRoomTableViewCell::create(m_touchPriority - 1, kTextFrameWidth - 30);
    if (cell) cell->setRowWidth(m_list->getViewSize().width);
    if (!cell || !m_currentList || idx >= m_currentList->count()) return cell;
    const bool mail = m_channel == 4;
    cell->setMessage(dynamic_cast<CCDictionary*>(m_currentList->objectAtIndex(idx)), false, mail, int(idx));
    cell->setCallback(this, mail ? callfuncN_selector(CGameChatRoomLayer::onMailTapped)
                                 : callfuncN_selector(CGameChatRoomLayer::onMessageTapped));
    return cell;
}

unsigned int CGameChatRoomLayer::numberOfCellsInTableView(CCTableView*) {
    return m_currentList ? m_currentList->count() : 0;
}
