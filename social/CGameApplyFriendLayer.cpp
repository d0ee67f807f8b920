/*
 * Shows friend requests and recommended players as columns of one horizontal table, below a row
 * for sending a request to a typed player number. Both groups live in one array, requests first,
 * and m_requestCount marks where the recommendations begin. A card's button leads to onAccept,
 * onReject or onAdd, which keeps the card as pending and sends a request. The matching reply
 * handler then takes the card's entry out through removePendingEntry, which adjusts the counts and
 * reloads the table. The search row uses the same friend request as onAdd but has no pending card,
 * so its reply changes nothing on the page.
 */
#include "social/CGameApplyFriendLayer.h"

#include "gamedata/text/TranslationDirector.h"
#include "net/CGameSceneHttpManager.h"
#include "social/CGameFriendDataManger.h"
#include "social/CGameFriendLayer.h"
#include "social/CGameFriendList.h"
#include "social/CGameNewFriendList.h"
#include "social/SocialReply.h"
#include "player/CGamePlayerInfoManager.h"
#include "services/Services.h"
#include "social/SocialWidgets.h"
#include "ui/CGameNormalButton.h"
#include "ui/SearchFrame.h"
#include "ui/NewTableView.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {
// The friend limit's tip of the VIP scheme.
unsigned columnsOf(int n) {
    // Rounds up to three entries a column: 3 entries need (3 + 2) / 3 = 1 column, 4 need 6 / 3 =
    // 2. Zero or less gives none.
    return n > 0 ? unsigned(n + 2) / 3 : 0;
}
}  // namespace

CGameApplyFriendLayer* CGameApplyFriendLayer::create(CGameFriendLayer* friendPage) {
    auto* layer = new CGameApplyFriendLayer();
    if (!layer->initPage(friendPage)) {
        // Not yet autoreleased at this point, so a failed page is deleted directly.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// Releases just the members retained by this class; the labels, table and buttons are child nodes
// and go with the node tree.
CGameApplyFriendLayer::~CGameApplyFriendLayer() {
    CC_SAFE_RELEASE(m_entries);
    CC_SAFE_RELEASE(m_requestBackground);
    CC_SAFE_RELEASE(m_recommendBackground);
    CC_SAFE_RELEASE(m_pendingCard);
}

bool CGameApplyFriendLayer::initPage(CGameFriendLayer* friendPage) {
    if (!CCLayer::init()) return false;
    m_friendPage = friendPage;
    m_winSize = CCDirector::sharedDirector()->getWinSize();
    CGameFriendDataManger* data = CGameFriendDataManger::getInstance();
    CCArray* requests = data->getRequestList();
    CCArray* recommended = data->getRecommendList();
    m_requestCount = requests ? int(requests->count()) : 0;
    m_recommendCount = recommended ? int(recommended->count()) : 0;
    // An array of the page's own, so taking an entry off the page leaves the friend data's lists
    // as they are. It is retained because create returns an autoreleased object.
    m_entries = CCArray::create();
    m_entries->retain();
    // The order matters: with 4 requests and 2 recommendations, indexes 0 to 3 are requests and 4
    // to 5 recommendations.
    if (requests) m_entries->addObjectsFromArray(requests);
    if (recommended) m_entries->addObjectsFromArray(recommended);
    m_requestColumns = columnsOf(m_requestCount);
    CCTextureCache* textures = CCTextureCache::sharedTextureCache();
    m_requestBackground = textures->addImage("SocialUI/s_friend_new_bg_big.png");
    m_recommendBackground = textures->addImage("SocialUI/s_friend_new_bg.png");
    // The page holds its own references, so the textures stay valid for later cells even if the
    // cache drops them.
    CC_SAFE_RETAIN(m_requestBackground);
    CC_SAFE_RETAIN(m_recommendBackground);

    // The search row.
    const float rowY = m_winSize.height - 135;
    const CCPoint rowCentre = ccp(m_winSize.width / 2 - 60, rowY);
    if (CCScale9Sprite* box = createSearchFrame(CCSizeMake(400, 60))) {
        box->setPosition(rowCentre);
        addChild(box);
    }
    m_searchBox = CCEditBox::create(CCSizeMake(380, 56), CCScale9Sprite::create("PublicUI/blank.png"));
    m_searchBox->setPosition(rowCentre);
    m_searchBox->setDelegate(this);
    m_searchBox->setPlaceHolder(TranslationDirector::getText("Social.SEARCH.TEXT"));
    m_searchBox->setFont(TranslationDirector::getText("text.font"), 26);
    m_searchBox->setTouchPriority(kButtonPriority);
    addChild(m_searchBox, 1);
    const std::string own = std::string(TranslationDirector::getText("Social.UID")) +
                            std::to_string(CGameSceneHttpManager::getInstance()->userId);
    CCLabelTTF* uid = social::textLabel(own, 24, social::kGold);
    // Anchored at its right end, so a longer number grows to the left, away from the search box.
    // The box reaches 190 left of the row's centre and the label ends at 220, which leaves a gap
    // of 30.
    uid->setAnchorPoint(ccp(1, 0.5f));
    uid->setPosition(ccp(rowCentre.x - 220, rowY));
    addChild(uid);
    m_searchButton = social::textButton("SocialUI/s_gray_button_bg.png", "Social.SEARCH",
                                        menu_selector(CGameApplyFriendLayer::onSearch), this, kButtonPriority, 26);
    m_searchButton->setPosition(ccp(rowCentre.x + 300, rowY));
    addChild(m_searchButton, 1);
    // The box starts empty, so there is nothing to send yet.
    setSearchEnabled(false);

    // The table leaves 180 at the top for the search row, whose centre is 135 below the top edge.
    // At a height of 640 the row sits at 505, the table is 460 high and the titles are at 430.
    const CCSize tableSize = CCSizeMake(m_winSize.width, m_winSize.height - 180);
    m_table = NewTableView::create(this, tableSize, nullptr);
    m_table->setDirection(kCCScrollViewDirectionHorizontal);
    m_table->setTouchPriority(kTablePriority);
    m_table->setDragLayer(this, 10);
    m_table->m_scrollBarDelegate = this;
    addChild(m_table);
    const float titleY = tableSize.height - 30;
    if (m_requestCount > 0) {
        m_requestTitle =
            social::textLabel(TranslationDirector::getText("Friend.invite.title.1"), 33, social::kGold);
        m_requestTitle->setAnchorPoint(ccp(0, 0.5f));
        m_requestTitle->setPositionY(titleY);
        // A child of the container, so the title scrolls with its columns. Only the height is set
        // here; tableCellAtIndex sets the horizontal place once the section's first column is
        // filled.
        m_table->getContainer()->addChild(m_requestTitle, 5);
    }
    if (m_recommendCount > 0) {
        m_recommendTitle =
            social::textLabel(TranslationDirector::getText("Friend.invite.title.2"), 33, social::kGold);
        m_recommendTitle->setAnchorPoint(ccp(0, 0.5f));
        m_recommendTitle->setPositionY(titleY);
        m_table->getContainer()->addChild(m_recommendTitle, 5);
    }
    showEmptyLabelIfEmpty();
    // Comes after the titles are created, because filling the first columns positions them and
    // skips a title that is still null.
    m_table->reloadData();
    return true;
}

// Does nothing while entries remain. An earlier label is removed first, so repeated calls on an
// empty page leave just one.
void CGameApplyFriendLayer::showEmptyLabelIfEmpty() {
    if (m_entries->count() != 0) return;
    if (m_emptyLabel) m_emptyLabel->removeFromParent();
    m_emptyLabel = social::textLabel(TranslationDirector::getText("Friend.invite.title"), 40, ccWHITE);
    m_emptyLabel->setPosition(ccp(m_winSize.width / 2, m_table->getViewSize().height * 0.75f));
    addChild(m_emptyLabel, 2);
}

void CGameApplyFriendLayer::setShown(bool shown) {
    social::setPageShown(this, shown);
}

// The picture and the enabled state change together, so a grey button is also one that cannot be
// pressed.
void CGameApplyFriendLayer::setSearchEnabled(bool enabled) {
    m_searchButton->setNormalImage(enabled ? "SocialUI/s_green_button_bg.png" : "SocialUI/s_gray_button_bg.png", 1);
    m_searchButton->setEnabled(enabled);
}

unsigned int CGameApplyFriendLayer::numberOfCellsInTableView(CCTableView*) {
    // Recomputed here because removals lower the count, and both the column widths and the place
    // of the recommendation title depend on it. The sections never share a column: 4 requests and
    // 5 recommendations give 2 + 2 = 4 columns, though 9 entries would fit in 3.
    m_requestColumns = columnsOf(m_requestCount);
    return m_requestColumns + columnsOf(m_recommendCount);
}

CCSize CGameApplyFriendLayer::cellSizeForIndex(CCTableView*, unsigned int idx) {
    return CCSizeMake(idx < m_requestColumns ? kRequestColumnWidth : kRecommendColumnWidth, kColumnHeight);
}

CCTableViewCell* CGameApplyFriendLayer::tableCellAtIndex(CCTableView* table, unsigned int idx) {
    // A recycled column may have shown the other section; fillRequests gets both backgrounds and
    // the boundary, so it can fill the cell for either. A new one is created only when no reusable
    // cell comes back.
    auto* cell = dynamic_cast<CGameNewFriendList*>(table->dequeueCell());
    if (!cell)
        cell = CGameNewFriendList::createWithActions(callfuncO_selector(CGameApplyFriendLayer::onAccept),
                                                     callfuncO_selector(CGameApplyFriendLayer::onReject),
                                                     callfuncO_selector(CGameApplyFriendLayer::onAdd), this);
    const int section =
        cell->fillRequests(m_entries, idx, m_requestBackground, m_recommendBackground, unsigned(m_requestCount));
    if (section == CGameNewFriendList::kFirstRequestColumn && m_requestTitle) m_requestTitle->setPositionX(40);
    if (section == CGameNewFriendList::kFirstRecommendColumn && m_recommendTitle)
        m_recommendTitle->setPositionX(m_requestColumns * kRequestColumnWidth + 40);
    return cell;
}

void CGameApplyFriendLayer::editBoxTextChanged(CCEditBox*, const std::string& text) {
    setSearchEnabled(!text.empty());
}

void CGameApplyFriendLayer::onSearch(CCObject*) {
    const std::string typed = m_searchBox->getText();
    // The button is disabled while the box is empty, so this branch covers a call that arrives
    // anyway.
    if (typed.empty()) {
        Services::overlays().showFloatNotice(TranslationDirector::getText("Social.Dialog.title.7"),
                                             FloatNotice::NoPlayerNumber);
    } else {
        Services::overlays().showLoading();
        CGameSceneHttpManager::getInstance()->requestFriendSend(
            this, callfuncO_selector(CGameApplyFriendLayer::onSearchReply), typed.c_str());
        m_searchBox->setPlaceHolder(TranslationDirector::getText("Social.SEARCH.TEXT"));
        // Cleared on sending, not on the reply, so after an error the number has to be typed
        // again.
        m_searchBox->setText("");
    }
    // The box is empty on both paths, so the button goes grey without waiting for a text change to
    // be reported.
    setSearchEnabled(false);
}

void CGameApplyFriendLayer::onSearchReply(CCObject* object) {
    social::Reply reply = social::readReply(object);
    if (!reply.ok) {
        social::showError(reply);
        return;
    }
    Services::overlays().showFloatNotice(TranslationDirector::getText("Social.Dialog.title.1"),
                                         FloatNotice::FriendRequestSent);
}

void CGameApplyFriendLayer::pend(CCObject* object) {
    auto* card = dynamic_cast<CGameFriendList*>(object);
    // Retained before the old card is released: if both are the same card, the other order could
    // destroy it in between. The reference keeps the card usable in the reply handler even if the
    // table drops or recycles its cell.
    CC_SAFE_RETAIN(card);
    CC_SAFE_RELEASE(m_pendingCard);
    m_pendingCard = card;
}

void CGameApplyFriendLayer::removePendingEntry() {
    CGameFriendList* card = m_pendingCard;
    if (!card) return;
    // Tells the sections apart: a card by user id is a recommendation, the others are requests.
    // The matching count has to drop together with the entry, since it is the boundary in
    // m_entries: removing one of 4 requests makes the recommendations start at 3 instead of 4.
    if (card->isByUserId()) {
        // The last entry of a section takes its title with it. The title is only hidden, so the
        // pointer stays valid for tableCellAtIndex.
        if (m_recommendCount == 1 && m_recommendTitle) m_recommendTitle->setVisible(false);
        if (m_recommendCount > 0) --m_recommendCount;
    } else {
        if (m_requestCount == 1 && m_requestTitle) m_requestTitle->setVisible(false);
        if (m_requestCount > 0) --m_requestCount;
    }
    // Read before the card is released and the table reloaded, because the release may destroy the
    // card and a reload may refill it with another entry.
    const int index = card->getIndex();
    if (index >= 0 && unsigned(index) < m_entries->count()) m_entries->removeObjectAtIndex(unsigned(index));
    CC_SAFE_RELEASE_NULL(m_pendingCard);
    m_table->reloadData();
    showEmptyLabelIfEmpty();
}

// Checks the friend limit before anything is sent or kept as pending, so a full list leaves the
// page unchanged.
void CGameApplyFriendLayer::onAccept(CCObject* object) {
    auto* card = dynamic_cast<CGameFriendList*>(object);
    if (!card) return;
    CGameFriendDataManger* data = CGameFriendDataManger::getInstance();
    CCArray* friends = data->getFriendList();
    // The friend list counts the friends accepted earlier on this visit too.
    if (int(friends ? friends->count() : 0) >= data->friendNum) {
        Services::overlays().showVipTip(VipTip::FriendLimit, 0);
        return;
    }
    Services::overlays().showLoading();
    pend(card);
    CGameSceneHttpManager::getInstance()->requestFriendGree(
        this, callfuncO_selector(CGameApplyFriendLayer::onAcceptReply), card->getPlayerId());
}

void CGameApplyFriendLayer::onAcceptReply(CCObject* object) {
    social::Reply reply = social::readReply(object);
    if (!reply.ok) {
        // A request that no longer exists can't be answered again, so its entry goes although the
        // reply is an error. After other errors the entry stays and can be tried again.
        if (reply.errcode == kRequestGone) removePendingEntry();
        social::showError(reply);
        return;
    }
    Services::overlays().showFloatNotice(TranslationDirector::getText("Social.Dialog.title.5"),
                                         FloatNotice::FriendAdded);
    if (m_friendPage && m_pendingCard) {
        CCDictionary* entry = m_pendingCard->getEntry();
        // Copies the login time and energy flags from the reply into the entry, so the friend page
        // gets them with the player's data. A key the reply lacks leaves the entry's value alone.
        for (const char* key : {"last_login_t", "is_can_send_energy", "is_can_get_energy"})
            if (CCObject* value = reply.data() ? reply.data()->objectForKey(key) : nullptr)
                entry->setObject(value, key);
        m_friendPage->addFriend(entry);
    }
    // Has to come after the hand-over to the friend page, since it releases the card the entry was
    // read from.
    removePendingEntry();
}

// Unlike accepting, this needs no room in the friend list, so there is no limit check.
void CGameApplyFriendLayer::onReject(CCObject* object) {
    auto* card = dynamic_cast<CGameFriendList*>(object);
    if (!card) return;
    Services::overlays().showLoading();
    pend(card);
    CGameSceneHttpManager::getInstance()->requestFriendJuJue(
        this, callfuncO_selector(CGameApplyFriendLayer::onRejectReply), card->getPlayerId());
}

void CGameApplyFriendLayer::onRejectReply(CCObject* object) {
    social::Reply reply = social::readReply(object);
    if (!reply.ok) {
        social::showError(reply);
        // The entry stays on the page, and the card stays retained until another action replaces
        // it or the page is destroyed.
        return;
    }
    Services::overlays().showFloatNotice(TranslationDirector::getText("Social.Dialog.title.6"),
                                         FloatNotice::RequestRejected);
    removePendingEntry();
}

void CGameApplyFriendLayer::onAdd(CCObject* object) {
    auto* card = dynamic_cast<CGameFriendList*>(object);
    if (!card) return;
    Services::overlays().showLoading();
    pend(card);
    CGameSceneHttpManager::getInstance()->requestFriendSend(
        this, callfuncO_selector(CGameApplyFriendLayer::onAddReply), card->getPlayerId()->getCString());
}

void CGameApplyFriendLayer::onAddReply(CCObject* object) {
    social::Reply reply = social::readReply(object);
    if (!reply.ok) {
        social::showError(reply);
        return;
    }
    PlayerVIPData& vip = CGamePlayerInfoManager::getInstance()->getVipData();
    // Counts the sent request in the local VIP data without fetching it again: 5 becomes 4. A
    // failed request returns above and uses up nothing.
    vip.setFriendLimit(vip.getFriendLimit() - 1);
    Services::overlays().showFloatNotice(TranslationDirector::getText("Social.Dialog.title.1"),
                                         FloatNotice::FriendRequestSent);
    removePendingEntry();
}
