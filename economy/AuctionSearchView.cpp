/*
 * Searches the auction, shows the results page by page and buys from them. A filter panel and a
 * results grid sit one screen width apart and slide together, so at rest one of them is in view.
 * onSearch fixes the criteria, the replies append listings to the shared AuctionDataManager, and
 * showPage draws the current slice of that store. A purchase goes from the tapped cell through a
 * confirmation box to the server, and the reply then updates the player's items and coins, the
 * grid and the store. A search prepared elsewhere waits in a static filter until onEnter takes it.
 */
#include "economy/AuctionSearchView.h"

#include <algorithm>

#include "economy/AuctionDataManager.h"
#include "economy/AuctionItemView.h"
#include "economy/AuctionReply.h"
#include "economy/AuctionScene.h"
#include "economy/AuctionSearchFilter.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/HomeData.h"
#include "net/CGameSceneHttpManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "services/Services.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameShadeLabel.h"
#include "ui/SearchFrame.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {
// Listings sold or withdrawn meanwhile: the server no longer has them.
constexpr int kListingGone1 = 160105;
constexpr int kListingGone2 = 160106;
constexpr int kDetailPriority = -140;
constexpr int kConfirmStyle = 45;

// One instance, shared by all views and living until the program ends, so a screen can leave a
// search here before the auction view exists.
AuctionSearchView::PendingFilter& pending() {
    static AuctionSearchView::PendingFilter filter;
    return filter;
}
}  // namespace

void AuctionSearchView::setPendingFilter(int itemType, int sortKind) {
    pending().itemType = itemType;
    pending().sortKind = sortKind;
    pending().runSearch = true;
}

void AuctionSearchView::setPresetKeyword(const std::string& keyword) {
    pending().keyword = keyword;
}

std::string AuctionSearchView::takePresetKeyword() {
    std::string keyword;
    // The swap leaves the stored keyword empty, so it is handed out once.
    keyword.swap(pending().keyword);
    return keyword;
}

const AuctionSearchView::PendingFilter& AuctionSearchView::pendingFilter() {
    return pending();
}

void AuctionSearchView::purgePendingFilter() {
    pending() = PendingFilter();
}

AuctionSearchView::~AuctionSearchView() {
    CC_SAFE_RELEASE(m_pending);
    AuctionDataManager::getInstance()->clearAll();
}

bool AuctionSearchView::init() {
    if (!CCLayer::init()) return false;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    m_panel = CCNode::create();
    addChild(m_panel);
    buildFilterPanel(win);
    if (!m_filter || !m_keyword) return false;

    m_grid = AuctionItemView::createGrid(TranslationDirector::getText("trade.auction.search.empty"), this,
                                         kTouchPriority);
    if (!m_grid) return false;
    m_grid->setPageCallbacks(this, menu_selector(AuctionSearchView::onNextPage),
                             menu_selector(AuctionSearchView::onPreviousPage));
    // Out of sight, one screen width right of its place, until the first page arrives.
    m_grid->setPositionX(m_grid->getPositionX() + win.width);
    addChild(m_grid);
    return true;
}

void AuctionSearchView::buildFilterPanel(const CCSize& win) {
    const float cx = win.width / 2;
    if (CGameShadeLabel* title = CGameShadeLabel::createWithThreeShades(
            TranslationDirector::getText("au_title"), TranslationDirector::getText("title.font"), 100,
            ccc3(255, 230, 150), ccp(0, -4), ccc3(120, 60, 0), ccp(0, -8), ccc3(60, 30, 0), ccp(0, -12),
            ccBLACK)) {
        title->setPosition(ccp(cx, win.height - 190));
        m_panel->addChild(title);
    }
    if (CCScale9Sprite* frame = createSearchFrame(CCSizeMake(580, 90))) {
        frame->setPosition(ccp(cx, win.height - 300));
        m_panel->addChild(frame);
    }
    m_keyword = CCEditBox::create(CCSizeMake(560, 80), CCScale9Sprite::create("PublicUI/blank.png"));
    if (m_keyword) {
        m_keyword->setPosition(ccp(cx, win.height - 300));
        m_keyword->setFont(TranslationDirector::getText("text.font"), 40);
        m_keyword->setPlaceHolder(TranslationDirector::getText("trade.auction.search.default"));
        m_keyword->setTouchPriority(kTouchPriority);
        m_keyword->setDelegate(this);
        m_panel->addChild(m_keyword);
    }
    if (CCSprite* band = CCSprite::create("PublicUI/b_battle_blank.png")) {
        const CCSize size = band->getContentSize();
        band->setColor(ccBLACK);
        band->setOpacity(128);
        band->setScaleX(285 / std::max(1.0f, size.width) * 2);
        band->setScaleY(35 / std::max(1.0f, size.height));
        band->setPosition(ccp(cx, 330));
        m_panel->addChild(band);
    }
    const char* captions[] = {"trade.auction.caption.item", "trade.auction.caption.order"};
    for (int i = 0; i < 2; ++i) {
        CCLabelTTF* caption = CCLabelTTF::create(TranslationDirector::getText(captions[i]),
                                                 TranslationDirector::getText("title.font"), 30);
        caption->setPosition(ccp(cx + (i == 0 ? -140 : 140), 420));
        m_panel->addChild(caption);
    }
    m_filter = AuctionSearchFilter::create(kTouchPriority);
    if (m_filter) {
        m_filter->setPosition(ccp(cx, 320));
        m_panel->addChild(m_filter);
    }
    CCNode* group = CCNode::create();
    group->setPosition(ccp(cx, 120));
    m_panel->addChild(group);
    if (CCSprite* glow = CCSprite::create("homeUI/h_button_decompose_selected_bg.png")) group->addChild(glow, 0);
    if (CGameNormalButton* search = CGameNormalButton::create("homeUI/h_button_decompose_normal.png", nullptr,
                                                              menu_selector(AuctionSearchView::onSearch), this,
                                                              kTouchPriority, true)) {
        search->setLabel(TranslationDirector::getText("trade.auction.search"),
                         TranslationDirector::getText("text.font"), 40, CCSizeZero, ccp(-1, -1));
        group->addChild(search, 1, 6);
    }
    if (CCSprite* circle = CCSprite::create("homeUI/h_button_decompose_circle.png")) group->addChild(circle, 2);
}

void AuctionSearchView::onEnter() {
    CCLayer::onEnter();
    PendingFilter& filter = pending();
    if (!filter.keyword.empty()) m_keyword->setText(filter.keyword.c_str());
    m_filter->setSortKind(filter.sortKind);
    m_filter->setItemType(filter.itemType);
    // The flag is read before the reset because filter refers to the shared instance. After the
    // reset the next entry, such as a return from another tab, finds sort kind 6 unless something
    // else is set meanwhile, and that turns the sort reel to index 5.
    const bool search = filter.runSearch;
    filter = PendingFilter();
    filter.sortKind = 6;
    if (search) onSearch(nullptr);
}

void AuctionSearchView::sendSearch(int page, SEL_CallFuncO selector) {
    // The overlay goes up here and has to come down on each path of the reply's handling. For
    // results that slide in, onSlideIn takes it down at the end of the slide.
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestAuctionSearch(m_searchType, m_searchSort, page,
                                                               m_searchKeyword.c_str(), this, selector);
}

void AuctionSearchView::onSearch(CCObject*) {
    // The criteria are copied so that later pages ask the same question even if the reels or the
    // text have changed since.
    m_searchType = m_filter->getItemType();
    m_searchSort = m_filter->getSortKind();
    m_searchKeyword = m_keyword->getText();
    sendSearch(1, callfuncO_selector(AuctionSearchView::onSearchResponse));
}

void AuctionSearchView::appendResults(CCArray* listings) {
    AuctionDataManager* store = AuctionDataManager::getInstance();
    CCObject* o = nullptr;
    // The loop macro accepts a null array, so a reply without a list adds nothing.
    CCARRAY_FOREACH(listings, o) {
        if (auto* listing = dynamic_cast<CCDictionary*>(o)) store->addSearchResult(AuctionItemInfo::create(listing));
    }
}

void AuctionSearchView::onSearchResponse(CCObject* reply) {
    for (CCNode* n = getParent(); n; n = n->getParent())
        if (auto* scene = dynamic_cast<AuctionScene*>(n)) scene->setSearchTabBack();
    if (!ServerReply::succeeded(reply)) {
        Services::overlays().hideLoading();
        Services::overlays().showErrorCode(auction::errcodeOf(reply));
        return;
    }
    // Cleared after the check, so a failed search keeps the earlier results.
    AuctionDataManager::getInstance()->clearSearchResults();
    CCArray* listings = auction::dataArray(reply);
    appendResults(listings);
    // A full page is taken to mean that more may follow, so one page not yet loaded is counted: a
    // full first page gives 2 pages, a shorter or missing list gives 1.
    const bool full = listings && int(listings->count()) >= kPageSize;
    m_pageCount = full ? 2 : 1;
    m_morePages = full;
    m_grid->m_currentPage = 0;
    showPage();
    const float width = CCDirector::sharedDirector()->getWinSize().width;
    // Sliding in twice would leave the results off the screen.
    if (!m_resultsShown) {
        slide(-width, callfunc_selector(AuctionSearchView::onSlideIn));
    } else {
        Services::overlays().hideLoading();
    }
    m_resultsShown = true;
}

void AuctionSearchView::slide(float by, SEL_CallFunc done) {
    m_panel->stopAllActions();
    // Both move by the same distance, which keeps them one screen apart. On a screen 960 wide the
    // panel goes from 0 to -960 while the grid comes from 960 right of its place into it;
    // backToFilter undoes this with +960. The callback hangs on the grid's action alone, so a
    // finished slide calls it once.
    m_panel->runAction(CCMoveBy::create(kSlideSeconds, ccp(by, 0)));
    m_grid->stopAllActions();
    m_grid->runAction(CCSequence::create(CCMoveBy::create(kSlideSeconds, ccp(by, 0)),
                                         CCCallFunc::create(this, done), nullptr));
}

void AuctionSearchView::onSlideIn() {
    Services::overlays().hideLoading();
}

void AuctionSearchView::onSlideOut() {
    // The cells are removed after the grid has left the screen, so they do not vanish in view.
    m_grid->setContentOffset(CCPointZero);
    m_grid->removeAllItems();
}

void AuctionSearchView::showPage() {
    m_grid->removeAllItems();
    m_grid->setPageCount(m_pageCount);
    AuctionDataManager* store = AuctionDataManager::getInstance();
    // Pages count from 0 and the last may be short. If the page size were 10, page 2 of 23 results
    // would draw indexes 20 to 22.
    const int first = kPageSize * m_grid->m_currentPage;
    const int end = std::min(store->getSearchCount(), first + kPageSize);
    for (int i = first; i < end; ++i) {
        m_grid->addItem(AuctionItemView::createGridNode(store->getSearchResult(i), this,
                                                        menu_selector(AuctionSearchView::onBuyTapped), kTouchPriority));
    }
    m_grid->updatePageButtons();
}

void AuctionSearchView::stepPage(int by) {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. A step past either end stays on the same page and redraws it.
    m_grid->m_currentPage = std::clamp(m_grid->m_currentPage + by, 0, std::max(0, m_pageCount - 1));
    showPage();
}

void AuctionSearchView::onNextPage(CCObject*) {
    // The next page is fetched when it is the last one counted and more are expected. On page 0 of
    // 2 after a full search, 2 equals 0 + 2, so the server is asked; on page 0 of 3 the next page
    // is already stored and is just drawn.
    if (m_pageCount != m_grid->m_currentPage + 2 || !m_morePages) {
        stepPage(1);
        return;
    }
    // The request counts pages from 1, so from page 0 the next one is page 2.
    sendSearch(m_grid->m_currentPage + 2, callfuncO_selector(AuctionSearchView::onMoreResponse));
}

void AuctionSearchView::onMoreResponse(CCObject* reply) {
    Services::overlays().hideLoading();
    if (!ServerReply::succeeded(reply)) {
        Services::overlays().showErrorCode(auction::errcodeOf(reply));
        return;
    }
    CCArray* listings = auction::dataArray(reply);
    appendResults(listings);
    const int got = listings ? int(listings->count()) : 0;
    // The page asked for was already counted. Starting from 2 pages on page 0: an empty reply
    // makes it 1 and stepPage stays put, a partial one keeps 2 and ends the fetching, and a full
    // one makes it 3, again with one page yet to load.
    if (got < kPageSize) {
        if (got == 0) --m_pageCount;
        m_morePages = false;
    } else {
        ++m_pageCount;
    }
    stepPage(1);
}

void AuctionSearchView::onPreviousPage(CCObject*) {
    stepPage(-1);
}

void AuctionSearchView::backToFilter() {
    if (!m_resultsShown) return;
    slide(CCDirector::sharedDirector()->getWinSize().width, callfunc_selector(AuctionSearchView::onSlideOut));
    m_resultsShown = false;
}

void AuctionSearchView::setPending(AuctionItemView* cell) {
    // Retained first, so passing the cell already held cannot free it.
    CC_SAFE_RETAIN(cell);
    CC_SAFE_RELEASE(m_pending);
    m_pending = cell;
}

void AuctionSearchView::onBuyTapped(CCObject* button) {
    AuctionItemView* cell = AuctionItemView::cellOfButton(button);
    if (!cell) return;
    AuctionItemInfo* listing = cell->getListing();
    // The cell is held while the box and the request are open, since a redraw of the grid drops
    // its cells. Cancel has no callback, so the cell then stays held until the next tap or the
    // view's end.
    setPending(cell);
    const std::string price = std::to_string(listing->getPrice());
    const std::string message =
        formatLocalized("trade.Auction.Confirm", price, listing->getCount(), cell->getItemName());
    MessageBox box;
    box.text = message;
    box.title = TranslationDirector::getText("trade.auction.title");
    box.button1 = TranslationDirector::getText("home.msg.ok");
    box.callback1 = menu_selector(AuctionSearchView::onBuyConfirmed);
    box.button2 = TranslationDirector::getText("home.msg.cancel");
    box.target = this;
    box.titleSize = kConfirmStyle;
    Services::overlays().showMessageBox(box);
}

void AuctionSearchView::onBuyConfirmed(CCObject*) {
    AuctionItemInfo* listing = m_pending ? m_pending->getListing() : nullptr;
    if (!listing) return;
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestAuctionBuy(listing->getAuctionID(), this,
                                                            callfuncO_selector(AuctionSearchView::onBuyResponse));
}

void AuctionSearchView::dropListing(int auctionID) {
    CCArray* items = m_grid->getItems();
    for (unsigned i = 0; i < items->count(); ++i) {
        auto* node = static_cast<CCNode*>(items->objectAtIndex(i));
        AuctionItemView* cell = AuctionItemView::cellOfGridNode(node);
        if (cell && cell->getListing() && cell->getListing()->getAuctionID() == auctionID) {
            // The loop ends right after the removal, since the array it walks has changed.
            m_grid->removeItem(node);
            break;
        }
    }
    // Done even when no cell matched, as the listing may be on a page not drawn.
    AuctionDataManager::getInstance()->removeSearchResult(auctionID);
}

void AuctionSearchView::onBuyResponse(CCObject* reply) {
    Services::overlays().hideLoading();
    if (!ServerReply::succeeded(reply)) {
        const int code = auction::errcodeOf(reply);
        Services::overlays().showErrorCode(code);
        if ((code == kListingGone1 || code == kListingGone2) && m_pending && m_pending->getListing()) {
            dropListing(m_pending->getListing()->getAuctionID());
            setPending(nullptr);
        }
        return;
    }
    CCDictionary* data = auction::dataDictionary(reply);
    // The listing is looked up by the id in the reply, not taken from the tapped cell.
    AuctionItemInfo* listing = AuctionDataManager::getInstance()->findSearchResult(auction::intOf(data, "auctionID"));
    if (!data || !listing) return;
    // The price paid comes out of the coins held: a price that is missing, out of range or more
    // than the coins would leave a balance below zero, which no server grants, so the reply is
    // shown as unreadable and nothing is credited or charged.
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    // A price that is missing or outside 0 to INT_MAX comes back as -1. With 500 coins a price of
    // 600 is refused, while 120 leaves 380. The upper bound also keeps the cast to int below
    // exact.
    const long long price = ServerReply::wholeOf(data, "Price", -1, 0, INT_MAX);
    if (price < 0 || price > player->getCoins()) {
        Services::overlays().showErrorCode(ServerReply::kNotAReply);
        return;
    }
    listing->retain();  // the results may hold the last reference
    Services::overlays().showFloatNotice(TranslationDirector::getText("trade.shop.BuyOK"), FloatNotice::Bought);
    HomeData::getInstance()->gainItem(auction::intOf(data, "Ucid"), listing->getItemType(), listing->getStaticID(),
                                      listing->getCount(), listing->getLevel(), listing->getSkillLevel(), 1, 2);
    dropListing(listing->getAuctionID());
    listing->release();
    setPending(nullptr);
    player->setCoins(player->getCoins() - int(price));
}

void AuctionSearchView::gridItemTapped(CCNode* item) {
    // At -140 the popup is asked for touches before the scene's buttons at -111.
    AuctionItemView::showItemDetail(item, kDetailPriority);
}
