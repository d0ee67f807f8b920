/*
 * Lets the player look through portraits on four tabs, pick one, and unlock some by purchase. Each
 * tab's rows are read from the Headicon table once and kept, and the table shows them three to a
 * column. A press on an unlocked head only moves the selection; the server hears of it in
 * onConfirm, and the player's data changes after a good reply. A press on a locked head stores it
 * in the pending members, which the box handler and the purchase reply read later. Player numbers
 * and the list of owned heads together decide what is unlocked.
 */
#include "social/CGameUserHeadLayer.h"

#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameTrackManager.h"
#include "social/SocialReply.h"
#include "player/CGamePlayerInfoManager.h"
#include "services/Services.h"
#include "social/SocialWidgets.h"
#include "ui/CGameMsgboxLayer.h"
#include "ui/NewTableView.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {
// Gems out, for a portrait.
constexpr int kGemsOut = 18, kBuyPortrait = 23;

// Appends to out, so one tab can join several types. As text "10" would sort before "9"; the cast
// puts 9 first. Equal infos are ordered by headId, rising even when info falls.
void appendRows(CCArray* out, int type, bool descending) {
    // "info" is a number kept as text: it sorts as a number.
    const std::string sql = std::string("select headId, type, info from Headicon where type = ?1 "
                                        "order by cast(info as integer) ") +
                            (descending ? "desc" : "asc") + ", cast(headId as integer) asc";
    CCArray* rows = CCArray::create();
    CGameSceneDataManager::getInstance()->queryRows(sql.c_str(), rows, {std::to_string(type)});
    // Only entries that are arrays are passed on, so the cells can rely on each row being one.
    for (unsigned i = 0; i < rows->count(); ++i)
        if (dynamic_cast<CCArray*>(rows->objectAtIndex(i))) out->addObject(rows->objectAtIndex(i));
}
}  // namespace

// Tab 2 joins two types, the bought heads ahead of the VIP ones. The two ranking tabs are sorted
// downwards, so infos 1, 10 and 100 appear as 100, 10, 1. An unknown tab gives an empty array. The
// result is autoreleased, and the caller must retain it to keep it.
CCArray* CGameUserHeadLayer::rowsForTab(int tab) {
    CCArray* rows = CCArray::create();
    switch (tab) {
        case 1: appendRows(rows, kHeadByLevel, false); break;
        case 2:
            appendRows(rows, kHeadBought, false);
            appendRows(rows, kHeadByVip, false);
            break;
        case 3: appendRows(rows, kHeadByArena, true); break;
        case 4: appendRows(rows, kHeadByPvp, true); break;
        default: break;
    }
    return rows;
}

CGameUserHeadLayer::~CGameUserHeadLayer() {
    CC_SAFE_RELEASE(m_owned);
    CC_SAFE_RELEASE(m_headBackground);
    for (CCArray* rows : m_tabRows) CC_SAFE_RELEASE(rows);
}

bool CGameUserHeadLayer::init() {
    if (!CCLayer::init()) return false;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    // An empty list stands in until setHeadList brings the real one, so m_owned is never null
    // after init.
    m_owned = CCArray::create();
    m_owned->retain();
    // Starting from the head now worn means that confirming without a choice closes the page and
    // sends nothing.
    m_selectedHeadId = CGamePlayerInfoManager::getInstance()->getHeadId();
    m_headBackground = CCTextureCache::sharedTextureCache()->addImage("PublicUI/UserHeadBG.png");
    CC_SAFE_RETAIN(m_headBackground);

    m_frame = CGameGeneralNoticeFrameLayer::createWithTitleFormat(kTabCount, "Account.userhead.title.%d",
                                                                  kFramePriority, win.height - 85, 55, 2, 1);
    if (!m_frame) return false;
    m_frame->setActionCallback(this, menu_selector(CGameUserHeadLayer::onConfirm));
    CCLayer* content = CCLayer::create();
    // With a window 640 high the table is 455 high and reaches from y 90 to 545.
    m_table = NewTableView::create(this, CCSizeMake(win.width, win.height - 185), nullptr);
    m_table->setDirection(kCCScrollViewDirectionHorizontal);
    m_table->setTouchPriority(kTablePriority);
    m_table->setPosition(ccp(0, 90));
    content->addChild(m_table);
    m_frame->setContent(content, CCPointZero);
    m_frame->setSlideContent(false);
    m_frame->setDelegate(this);
    addChild(m_frame);
    // Shown last: a tab reported to onTabSelected reloads m_table, so table, content and delegate
    // must be in place by then.
    m_frame->showWithTab(0);
    return true;
}

void CGameUserHeadLayer::setHeadList(CCObject* list) {
    // The account screen's own array: a head bought here stays owned when the chooser opens again.
    auto* owned = dynamic_cast<CCArray*>(list);
    // Anything that is not an array, null included, counts as owning nothing.
    if (!owned) owned = CCArray::create();
    // The new list is retained before the old one is released, so passing the same array twice
    // does not destroy it.
    owned->retain();
    CC_SAFE_RELEASE(m_owned);
    m_owned = owned;
    // The reload would put the columns back at the left edge.
    if (m_table) reloadCentred();
}

void CGameUserHeadLayer::chooseHead(int headId) {
    if (m_owner) m_owner->onHeadSelected(headId);
}

// Put together afresh on each call, so a level or rank gained in the meantime counts the next time
// it is asked for. The owned list is the member itself, which onBuyReply extends.
HeadUnlockState CGameUserHeadLayer::unlockState() const {
    HeadUnlockState state;
    state.level = CGamePlayerInfoManager::getInstance()->getLevel();
    state.vipLevel = CGamePlayerInfoManager::getInstance()->getVipData().getVipLevel();
    state.arenaRank = CGamePlayerInfoManager::getInstance()->getRankPosition();
    state.pvpRank = CGamePlayerInfoManager::getInstance()->getPvpPosition();
    state.owned = m_owned;
    return state;
}

void CGameUserHeadLayer::onTabSelected(int index) {
    // Tabs count from 1 here while m_tabRows counts from 0; anything outside would index past the
    // array.
    if (index < 1 || index > kTabCount) return;
    m_currentTab = index;
    // A reference to the tab's slot, so the assignment below fills the cache. Later visits to the
    // tab skip the query, and the destructor releases the slots.
    CCArray*& rows = m_tabRows[index - 1];
    if (!rows) {
        rows = rowsForTab(index);
        rows->retain();
    }
    // Borrowed from the cache, so it is not retained or released on its own.
    m_currentRows = rows;
    reloadCentred();
}

void CGameUserHeadLayer::reloadCentred() {
    m_table->reloadData();
    // Few columns stand in the middle of the page.
    const float contentWidth = m_table->getContainer()->getContentSize().width;
    // Half of the free width goes on each side: a view of 1024 with 600 of columns starts at x
    // 212.
    m_table->setContentOffset(ccp((m_table->getViewSize().width - contentWidth) / 2, 0), false);
}

void CGameUserHeadLayer::onFrameClosed() {
    // The frame keeps itself alive through this call; the chooser goes with it.
    removeFromParent();
}

CCSize CGameUserHeadLayer::cellSizeForTable(CCTableView* table) {
    return CCSizeMake(CGameUserHeadListCell::kColumnWidth, table->getViewSize().height);
}

unsigned int CGameUserHeadLayer::numberOfCellsInTableView(CCTableView*) {
    // Rounds up to whole columns of three: 6 heads need 2 columns and 7 need 3. Before the first
    // tab is chosen there are no rows and the table is empty.
    return m_currentRows ? (m_currentRows->count() + 2) / 3 : 0;
}

CCTableViewCell* CGameUserHeadLayer::tableCellAtIndex(CCTableView* table, unsigned int idx) {
    auto* cell = dynamic_cast<CGameUserHeadListCell*>(table->dequeueCell());
    if (!cell) cell = CGameUserHeadListCell::create();
    // Fill receives the whole tab, the column number and the selected head, so a recycled cell
    // shows the right portraits and the right mark.
    cell->fill(m_headBackground, m_currentRows, idx, m_selectedHeadId, this);
    return cell;
}

// Collects the heads from the cells now in the table's container, since the table creates cells
// only for columns in view. The container may have no child array yet, hence the check in the
// loop.
std::vector<CGameUserHeadList*> CGameUserHeadLayer::visibleHeads() const {
    std::vector<CGameUserHeadList*> heads;
    CCArray* children = m_table->getContainer()->getChildren();
    for (unsigned i = 0; children && i < children->count(); ++i)
        if (auto* cell = dynamic_cast<CGameUserHeadListCell*>(children->objectAtIndex(i)))
            for (CGameUserHeadList* head : cell->getHeads()) heads.push_back(head);
    return heads;
}

// Records the choice only and leaves the marks alone; markSelected does both.
void CGameUserHeadLayer::onHeadMarked(CGameUserHeadList* head) {
    m_selectedHeadId = head->getHeadId();
    m_selectedType = head->getType();
}

void CGameUserHeadLayer::markSelected(int headId, int type) {
    m_selectedHeadId = headId;
    m_selectedType = type;
    // The mark follows the head number: cells are reused, so no widget is remembered.
    for (CGameUserHeadList* head : visibleHeads()) head->setSelected(head->getHeadId() == headId);
}

// Has the columns filled again one by one instead of reloading the table, so the scroll position
// stays where the player left it.
void CGameUserHeadLayer::refreshVisibleHeads() {
    for (unsigned i = 0; i < numberOfCellsInTableView(m_table); ++i) m_table->updateCellAtIndex(i);
}

// An unlocked head is selected at once. A locked one leads to a message naming its condition:
// level and ranking heads get a plain notice, while VIP and bought heads get a box whose OK button
// leads on to onBoxOk.
void CGameUserHeadLayer::onHeadPressed(CGameUserHeadList* head) {
    if (!head->isLocked()) {
        markSelected(head->getHeadId(), head->getType());
        return;
    }
    // Kept in members because the box and the server answer after this call has returned, when the
    // head widget may already show another portrait.
    m_pendingHeadId = head->getHeadId();
    m_pendingType = head->getType();
    m_pendingInfo = head->getInfo();
    const std::string message = formatLocalized(headLockedMessageKey(m_pendingType), m_pendingInfo);
    if (m_pendingType != kHeadByVip && m_pendingType != kHeadBought) {
        MessageBox box;
        box.text = message;
        box.title = TranslationDirector::getText("home.msg.cue");
        box.button1 = TranslationDirector::getText("home.msg.ok");
        Services::overlays().showMessageBox(box);
        return;
    }
    // One box at a time: a further press does not stack a second one.
    if (m_purchaseBox) return;
    m_purchaseBox = CGameMsgboxLayer::create(message.c_str(), TranslationDirector::getText("home.msg.cue"),
                                             TranslationDirector::getText("home.msg.close"), nullptr, nullptr,
                                             TranslationDirector::getText("home.msg.ok"),
                                             menu_selector(CGameUserHeadLayer::onBoxOk), this);
    if (!m_purchaseBox) return;
    // The tag carries the head's type to onBoxOk.
    m_purchaseBox->setTag(m_pendingType);
    addChild(m_purchaseBox, 10);
}

// The type is read before the box is closed and its pointer cleared. A VIP head opens the VIP shop
// and buys nothing here; a bought head sends the purchase, and onBuyReply completes it.
void CGameUserHeadLayer::onBoxOk(CCObject*) {
    const int type = m_purchaseBox ? m_purchaseBox->getTag() : 0;
    if (m_purchaseBox) m_purchaseBox->close();
    m_purchaseBox = nullptr;
    if (type == kHeadByVip) {
        Services::shopPages().openVipShop(m_pendingInfo);
        return;
    }
    if (type != kHeadBought) return;
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestUserHeadBuyHead(m_pendingHeadId, m_pendingType, this,
                                                                 callfuncO_selector(CGameUserHeadLayer::onBuyReply));
}

// A refused purchase changes nothing locally: gems, owned heads and the selection are touched only
// after a good reply.
void CGameUserHeadLayer::onBuyReply(CCObject* object) {
    social::Reply reply = social::readReply(object);
    if (!reply.ok) {
        social::showError(reply);
        return;
    }
    // For a bought head the info column is its price in gems.
    const int price = m_pendingInfo;
    // The price is subtracted as a negative long long, so negating it cannot overflow: 100 gems
    // and a price of 30 give 100 + (-30) = 70.
    CGamePlayerInfoManager::getInstance()->setCash(ServerReply::clampedSum(
        CGamePlayerInfoManager::getInstance()->getCash(), -static_cast<long long>(price)));
    CGameTrackManager::getInstance()->trackOutflow(kGemsOut, kBuyPortrait, price);
    // Added before the columns are refreshed, so the redrawn heads can already find it among the
    // owned ones.
    m_owned->addObject(CCString::create(std::to_string(m_pendingHeadId)));
    m_selectedHeadId = m_pendingHeadId;
    m_selectedType = m_pendingType;
    refreshVisibleHeads();
    // The new head is worn straight away. Confirming afterwards finds selection and worn head
    // equal and simply closes.
    CGamePlayerInfoManager::getInstance()->setHeadId(m_pendingHeadId);
}

// Sends a request only when the selection differs from the head now worn.
void CGameUserHeadLayer::onConfirm(CCObject*) {
    if (m_selectedHeadId == CGamePlayerInfoManager::getInstance()->getHeadId()) {
        m_frame->onClose(nullptr);
        return;
    }
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestUserHeadSetUserHead(m_selectedHeadId, m_selectedType, this,
                                                                     callfuncO_selector(CGameUserHeadLayer::onSetReply));
}

void CGameUserHeadLayer::onSetReply(CCObject* object) {
    social::Reply reply = social::readReply(object);
    if (!reply.ok) {
        social::showError(reply);
        return;
    }
    // The player's data follows the server: it is set here after a good reply, not when the
    // request goes out. After an error the chooser stays open for another try.
    CGamePlayerInfoManager::getInstance()->setHeadId(m_selectedHeadId);
    m_frame->onClose(nullptr);
}

void CGameUserHeadLayer::onExit() {
    // An open box holds this chooser; it goes with it.
    if (m_purchaseBox) m_purchaseBox->removeFromParent();
    // Cleared because onHeadPressed takes a pointer that is not null for a box still open.
    m_purchaseBox = nullptr;
    CCLayer::onExit();
}
