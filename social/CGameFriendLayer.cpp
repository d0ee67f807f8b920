/*
 * Keeps a horizontal table of friend cards in step with server replies and with two running
 * totals: friends who can still be sent energy, and friends with energy to collect. initPage takes
 * the shared list, counts it and builds the table, count label and bulk buttons. The flags live in
 * the list's dictionaries, the totals in this layer, and cards hold copies, so a change has to
 * reach all of them. Replies and calls from other pages therefore alter entries first, then the
 * totals, then reload the table or grey out a button. Tapping a card remembers it, asks for its
 * details and opens an info page when the reply arrives.
 */
#include "social/CGameFriendLayer.h"

#include "gamedata/ServerReply.h"
#include "gamedata/text/TranslationDirector.h"
#include "net/CGameSceneHttpManager.h"
#include "social/CGameFriendDataManger.h"
#include "social/CGameFriendHomeLayer.h"
#include "social/CGameFriendInforLayer.h"
#include "social/CGameFriendList.h"
#include "social/CGameNewFriendList.h"
#include "social/ChatMessage.h"
#include "social/SocialReply.h"
#include "player/CGamePlayerInfoManager.h"
#include "services/Services.h"
#include "social/SocialWidgets.h"
#include "ui/CGameHelpers.h"
#include "ui/CGameNormalButton.h"
#include "ui/NewTableView.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {
constexpr float kColumnWidth = 540, kColumnHeight = 124;
const char* const kSelectImage = "SocialUI/s_friend_selectButton_select.png";
const char* const kNormalImage = "SocialUI/s_friend_selectButton_normal.png";
}  // namespace

CGameFriendLayer* CGameFriendLayer::create() {
    auto* layer = new CGameFriendLayer();
    // A failed initPage can leave members null, which the destructor's CC_SAFE_RELEASE accepts.
    if (!layer->initPage()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

CGameFriendLayer::~CGameFriendLayer() {
    CC_SAFE_RELEASE(m_friends);
    CC_SAFE_RELEASE(m_openedCard);
    CC_SAFE_RELEASE(m_cardBackground);
}

// Builds the page in dependency order: the list, then the totals, then the table that reads both,
// and the bulk buttons last because their state comes from the totals.
bool CGameFriendLayer::initPage() {
    if (!CCLayer::init()) return false;
    m_winSize = CCDirector::sharedDirector()->getWinSize();
    CGameFriendDataManger* data = CGameFriendDataManger::getInstance();
    // A reply without a list shows an empty page; the list is the manager's, kept in step.
    if (!data->getFriendList()) data->setFriendList(CCArray::create());
    m_friends = data->getFriendList();
    // Balanced by the release in the destructor, so the list outlives a replacement made in the
    // manager while this page exists.
    m_friends->retain();
    m_friendNum = data->friendNum;
    m_cardBackground = CCTextureCache::sharedTextureCache()->addImage("SocialUI/s_friend_new_bg.png");
    CC_SAFE_RETAIN(m_cardBackground);
    // Must run before reloadData below, since tableCellAtIndex passes m_firstSectionColumns to the
    // cells it fills.
    recount();
    m_friendCount = int(m_friends->count());

    // The cards keep to the friend scene's background: on a frame wider than its picture the
    // list starts at the picture's left side, not the frame's.
    const float panel = panelWidth("AuctionUI/t_main_bg2.jpg");
    // The 260 points left free hold the row of buttons. On a window 768 high the table ends at 508
    // and the row is centred at 588.
    const CCSize tableSize = CCSizeMake(panel, m_winSize.height - 260);
    m_tableBackground = CCLayer::create();
    m_tableBackground->setContentSize(tableSize);
    // Centres the panel. With a window 1400 wide and a panel of 1136, the table starts at x = 132.
    m_tableBackground->setPosition(ccp((m_winSize.width - panel) / 2, 0));
    addChild(m_tableBackground);
    m_table = NewTableView::create(this, tableSize, nullptr);
    m_table->setDirection(kCCScrollViewDirectionHorizontal);
    m_table->setTouchPriority(kTablePriority);
    m_table->setDragLayer(this, 10);
    m_table->m_scrollBarDelegate = this;
    m_tableBackground->addChild(m_table);

    const float frameY = m_winSize.height - 180;
    CCSprite* frame = CCSprite::create("SocialUI/s_friend_selectButton_frame.png");
    frame->setPosition(ccp(m_winSize.width / 2 + 200, frameY));
    addChild(frame);
    const float left = frame->getPositionX() - frame->getContentSize().width / 2 - 20;
    m_countLabel = social::textLabel("", 28, social::kGold);
    // Anchored at its right edge, so a longer count grows to the left, away from the button frame.
    m_countLabel->setAnchorPoint(ccp(1, 0.5f));
    m_countLabel->setPosition(ccp(left, frameY));
    addChild(m_countLabel);
    m_countCaption =
        social::textLabel(TranslationDirector::getText("Social.FriendCount.title"), 28, social::kGold);
    m_countCaption->setAnchorPoint(ccp(1, 0.5f));
    addChild(m_countCaption);
    updateCountLabel();

    m_collectAll = social::textButton(kSelectImage, "Social.GetAll.Energy",
                                      menu_selector(CGameFriendLayer::onCollectAll), this, kButtonPriority, 26);
    m_sendAll = social::textButton(kSelectImage, "Social.SendAll.Energy", menu_selector(CGameFriendLayer::onSendAll),
                                   this, kButtonPriority, 26);
    // Half a button plus 4 points on either side of the frame's centre leaves an 8 point gap
    // between the two buttons.
    const float half = m_collectAll->getContentSize().width / 2 + 4;
    m_collectAll->setPosition(ccp(frame->getPositionX() - half, frameY));
    m_sendAll->setPosition(ccp(frame->getPositionX() + half, frameY));
    addChild(m_collectAll, 1);
    addChild(m_sendAll, 1);
    setBulkButton(m_collectAll, m_canGetCount >= 1);
    setBulkButton(m_sendAll, m_canSendCount >= 1);

    showEmptyLabel(m_friends->count() == 0);
    m_table->reloadData();
    return true;
}

// Rebuilds both totals from the entries' flags. Later changes adjust the totals step by step
// instead, so each handler has to match what it does to the flags.
void CGameFriendLayer::recount() {
    m_canSendCount = m_canGetCount = 0;
    for (unsigned i = 0; i < m_friends->count(); ++i) {
        auto* entry = dynamic_cast<CCDictionary*>(m_friends->objectAtIndex(i));
        m_canSendCount += social::flag(entry, "is_can_send_energy");
        m_canGetCount += social::flag(entry, "is_can_get_energy");
    }
    m_firstSectionColumns = CGameNewFriendList::playerColumns(m_friends);
}

// Shows current friends against the limit, for example "12/50". It has to be called after every
// change of m_friendCount, because the caption's place depends on the new width of the text.
void CGameFriendLayer::updateCountLabel() {
    m_countLabel->setString((std::to_string(m_friendCount) + "/" + std::to_string(m_friendNum)).c_str());
    // The caption stands left of the count, whatever its width.
    m_countCaption->setPosition(
        ccp(m_countLabel->getPositionX() - m_countLabel->getContentSize().width - 8, m_countLabel->getPositionY()));
}

// The label is made the first time the list is found empty, then kept and only hidden or shown.
// Hiding it before it exists does nothing.
void CGameFriendLayer::showEmptyLabel(bool shown) {
    if (shown && !m_emptyLabel) {
        m_emptyLabel = social::textLabel(TranslationDirector::getText("Friend.list.title"), 40, ccWHITE);
        m_emptyLabel->setPosition(ccp(m_winSize.width / 2, m_table->getViewSize().height * 0.75f));
        addChild(m_emptyLabel, 2);
    }
    if (m_emptyLabel) m_emptyLabel->setVisible(shown);
}

// Changes picture and touch state together, so a button that looks grey cannot be pressed.
void CGameFriendLayer::setBulkButton(CGameNormalButton* button, bool enabled) {
    button->setNormalImage(enabled ? kSelectImage : kNormalImage, 1);
    button->setEnabled(enabled);
}

// Clears one flag in every dictionary of the list. Cards took their own copies of the flags when
// they were made, so the callers reload the table afterwards.
void CGameFriendLayer::setAllFlags(const char* key) {
    for (unsigned i = 0; i < m_friends->count(); ++i)
        social::setFlag(dynamic_cast<CCDictionary*>(m_friends->objectAtIndex(i)), key, false);
}

// The column count is refreshed first because reloadData asks for cells, and tableCellAtIndex
// hands that count to them.
void CGameFriendLayer::reload() {
    m_firstSectionColumns = CGameNewFriendList::playerColumns(m_friends);
    m_table->reloadData();
}

void CGameFriendLayer::setShown(bool shown) {
    social::setPageShown(this, shown);
}

// A horizontal table steps by the width, so the column with index 2 begins at x = 1080.
CCSize CGameFriendLayer::cellSizeForTable(CCTableView*) {
    return CCSizeMake(kColumnWidth, kColumnHeight);
}

// Players and contacts are counted in columns separately, so the two groups do not share a column.
unsigned int CGameFriendLayer::numberOfCellsInTableView(CCTableView*) {
    return CGameNewFriendList::playerColumns(m_friends) + CGameNewFriendList::contactColumns(m_friends);
}

// Reuses a scrolled-out column where there is one; the cast also yields null when nothing was
// dequeued. Every column is filled again, since a reused one still shows its former friends.
CCTableViewCell* CGameFriendLayer::tableCellAtIndex(CCTableView* table, unsigned int idx) {
    auto* cell = dynamic_cast<CGameNewFriendList*>(table->dequeueCell());
    if (!cell) cell = CGameNewFriendList::create(callfuncO_selector(CGameFriendLayer::onCardTapped), this);
    cell->fillFriends(m_friends, idx, m_cardBackground, CGameFriendList::kFriend, m_firstSectionColumns);
    return cell;
}

// Appends to the shared list and raises the totals by the entry's own flags. A null entry changes
// nothing.
void CGameFriendLayer::addFriend(CCDictionary* entry) {
    if (!entry) return;
    ++m_friendCount;
    updateCountLabel();
    showEmptyLabel(false);
    m_canGetCount += social::flag(entry, "is_can_get_energy");
    m_canSendCount += social::flag(entry, "is_can_send_energy");
    m_friends->addObject(entry);
    reload();
    // A new friend who can give energy makes collect-all possible again.
    setBulkButton(m_sendAll, m_canSendCount >= 1);
    setBulkButton(m_collectAll, m_canGetCount >= 1);
}

// Takes the entry out of the list but leaves the friend count and energy totals alone;
// onFriendGone handles those.
void CGameFriendLayer::removeFriend(CGameFriendList* card) {
    if (!card) card = m_openedCard;
    if (!card) return;
    // The index is read before the list changes and is checked against its current size, so a card
    // whose position no longer exists removes nothing.
    const int index = card->getIndex();
    if (index >= 0 && unsigned(index) < m_friends->count()) m_friends->removeObjectAtIndex(unsigned(index));
    reload();
    if (m_friends->count() == 0) showEmptyLabel(true);
}

// Adjusts the numbers for a lost friend. The flags say whether that friend was part of each total.
void CGameFriendLayer::onFriendGone(bool canSend, bool canGet) {
    --m_friendCount;
    updateCountLabel();
    // The checks run left to right: a total of 3 drops to 2 and the button stays on, 1 drops to 0
    // and turns it off, and 0 is not lowered further.
    if (canSend && m_canSendCount > 0 && --m_canSendCount == 0) setBulkButton(m_sendAll, false);
    if (canGet && m_canGetCount > 0 && --m_canGetCount == 0) setBulkButton(m_collectAll, false);
}

// A friend who could not be sent energy was not in the total, so such a call is ignored. The
// card's own copy of the flag is cleared separately by clearOpenedCardSendFlag.
void CGameFriendLayer::onEnergySent(bool wasAllowed) {
    if (!wasAllowed) return;
    if (m_canSendCount > 0) --m_canSendCount;
    if (m_openedCard) social::setFlag(m_openedCard->getEntry(), "is_can_send_energy", false);
    if (m_canSendCount == 0) setBulkButton(m_sendAll, false);
}

// Works by list index rather than by the opened card, because a card can collect its gift without
// having been opened.
void CGameFriendLayer::onEnergyCollected(bool wasAllowed, int index) {
    if (!wasAllowed) return;
    if (m_canGetCount > 0) --m_canGetCount;
    if (index >= 0 && unsigned(index) < m_friends->count())
        social::setFlag(dynamic_cast<CCDictionary*>(m_friends->objectAtIndex(unsigned(index))), "is_can_get_energy",
                        false);
    if (m_canGetCount == 0) setBulkButton(m_collectAll, false);
}

// Used after a successful collect-all and also when the server answers that nothing is left, which
// brings the page back in line with the server.
void CGameFriendLayer::clearAllCanGet() {
    setAllFlags("is_can_get_energy");
    m_canGetCount = 0;
    reload();
    setBulkButton(m_collectAll, false);
}

void CGameFriendLayer::clearOpenedCardSendFlag() {
    // onFriendInfoReply copies this value into the next record, so leaving it set would offer
    // sending again.
    if (m_openedCard) m_openedCard->setCanSendEnergy(false);
}

void CGameFriendLayer::onCardTapped(CCObject* object) {
    auto* card = dynamic_cast<CGameFriendList*>(object);
    if (!card) return;
    Services::overlays().showLoading();
    // Retain comes before release: if the same card is tapped twice, releasing first could destroy
    // it. Holding it also keeps it alive until the reply, even if the table drops it.
    card->retain();
    CC_SAFE_RELEASE(m_openedCard);
    m_openedCard = card;
    CGameSceneHttpManager::getInstance()->requestFriendFriendInfo(
        this, callfuncO_selector(CGameFriendLayer::onFriendInfoReply), card->getPlayerId());
}

void CGameFriendLayer::onFriendInfoReply(CCObject* object) {
    social::Reply reply = social::readReply(object);
    if (!m_openedCard) return;
    if (!reply.ok) {
        social::showError(reply);
        // The friendship ended elsewhere. The totals are corrected from the card's flags first,
        // then its entry is removed from the list.
        if (reply.errcode == kNoLongerFriend) {
            onFriendGone(m_openedCard->canSendEnergy(), m_openedCard->canGetEnergy());
            removeFriend(m_openedCard);
        }
        return;
    }
    CCDictionary* record = reply.data();
    // A reply can be marked ok and still carry no record; it is reported as an error and no page
    // opens.
    if (!record) {
        Services::overlays().showErrorCode(ServerReply::kNotAReply);
        return;
    }
    CGameFriendDataManger* data = CGameFriendDataManger::getInstance();
    data->clearFriendInfo();
    data->setFriendInfo(record);
    // The card knows better than the record what is still possible today.
    social::setFlag(record, "is_can_send_energy", m_openedCard->canSendEnergy());
    social::setFlag(record, "is_can_get_energy", m_openedCard->canGetEnergy());
    // Sets the chat partner from the same record, so the chat data and the info page refer to one
    // player.
    data->chatPeerId = ChatMessage::number(record, "role_id");
    data->setChatPeerName(CCString::create(ChatMessage::text(record, "user_name")));
    CGameFriendInforLayer* page = CGameFriendInforLayer::create(CGameFriendInforLayer::kFriendMode);
    if (!page) return;
    page->setFriendLinks(m_home, this);
    if (CCScene* running = CCDirector::sharedDirector()->getRunningScene()) running->addChild(page, 100);
    // The list pages are hidden only after the info page exists; a failed create returns above and
    // leaves them in view.
    if (m_home) m_home->setPagesShown(false, 1);
}

void CGameFriendLayer::onCollectAll(CCObject*) {
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestFriendAutoGetSprit(
        this, callfuncO_selector(CGameFriendLayer::onCollectAllReply));
}

void CGameFriendLayer::onCollectAllReply(CCObject* object) {
    social::Reply reply = social::readReply(object);
    if (!reply.ok) {
        // Even an error changes the page here: with nothing to collect, the remaining flags and
        // the button are out of date.
        if (reply.errcode == CGameFriendList::kNothingToCollect) clearAllCanGet();
        social::showError(reply);
        return;
    }
    Services::overlays().showFloatNotice(TranslationDirector::getText("Social.Dialog.title.3"),
                                         FloatNotice::EnergyCollected);
    // Without the key, the player's energy stays as it was.
    if (reply.data() && reply.data()->objectForKey("energy"))
        CGamePlayerInfoManager::getInstance()->setEnergy(ServerReply::amountOf(reply.data(), "energy", -1));
    clearAllCanGet();
}

void CGameFriendLayer::onSendAll(CCObject*) {
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestFriendAutoSendSprit(
        this, callfuncO_selector(CGameFriendLayer::onSendAllReply));
}

void CGameFriendLayer::onSendAllReply(CCObject* object) {
    social::Reply reply = social::readReply(object);
    // On failure the flags and total stay untouched, so the button can be pressed again.
    if (!reply.ok) {
        social::showError(reply);
        return;
    }
    Services::overlays().showFloatNotice(TranslationDirector::getText("Social.Dialog.title.2"),
                                         FloatNotice::EnergySent);
    // Flags are cleared before the reload so that refilled cards read the new values.
    setAllFlags("is_can_send_energy");
    m_canSendCount = 0;
    reload();
    setBulkButton(m_sendAll, false);
}
