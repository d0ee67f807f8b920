/*
 * Shows the player's own auction listings as a grid and settles the one whose button is tapped.
 * refresh makes a cell for each record in AuctionDataManager; a cell's button leads to
 * onCellButton, which holds the cell in m_pending and sends a collect or cancel request chosen by
 * the listing's status. On success the reply handler takes the listing out of the store, hands
 * over coins or the item and removes the cell. A refused request leaves store and grid as they
 * were. m_pending is what ties a reply to its listing, so both handlers clear it on each way out.
 */
#include "economy/AuctionBidView.h"

#include "economy/AuctionDataManager.h"
#include "economy/AuctionItemView.h"
#include "economy/AuctionReply.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/HomeData.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameTrackManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/NotifyManager.h"
#include "services/Services.h"
#include "ui/CGameNotificationNode.h"

USING_NS_CC;

namespace {
constexpr int kCoinsIn = 13;
constexpr int kSellAuction = 15;
constexpr int kBindFlag = 2;
// cocos2d-x serves lower touch priorities first, so the detail layer at -140 comes before the grid
// and its buttons at -121.
constexpr int kDetailPriority = -140;

void giveBack(AuctionItemInfo* listing, int cardId) {
    HomeData::getInstance()->gainItem(cardId, listing->getItemType(), listing->getStaticID(), listing->getCount(),
                                      listing->getLevel(), listing->getSkillLevel(), 0, kBindFlag);
}
}  // namespace

AuctionBidView::~AuctionBidView() {
    // Balances the retain in onCellButton when the layer goes while a cell is still held.
    CC_SAFE_RELEASE(m_pending);
}

bool AuctionBidView::init() {
    if (!CCLayer::init()) return false;
    m_grid = AuctionItemView::createGrid(TranslationDirector::getText("trade.auction.bid.empty"), this, kTouchPriority);
    if (!m_grid) return false;
    NotifyManager::getInstance()->clearBadge(NOTIFY_AUCTION);
    // refresh fills m_grid without checking it, so it may run only after the grid was created.
    refresh();
    addChild(m_grid);
    return true;
}

// Cells are made anew each time. A cell held in m_pending outlives the emptying through its own
// reference, but the new grid shows a different cell for that listing.
void AuctionBidView::refresh() {
    m_grid->removeAllItems();
    AuctionDataManager* store = AuctionDataManager::getInstance();
    for (int i = 0, n = store->getMyAuctionCount(); i < n; ++i) {
        m_grid->addItem(AuctionItemView::createGridNode(store->getMyAuction(i), this,
                                                        menu_selector(AuctionBidView::onCellButton), kTouchPriority));
    }
    m_grid->layoutItems(false);
}

void AuctionBidView::gridItemTapped(CCNode* item) {
    AuctionItemView::showItemDetail(item, kDetailPriority);
}

void AuctionBidView::onCellButton(CCObject* button) {
    AuctionItemView* cell = AuctionItemView::cellOfButton(button);
    if (!cell) return;
    AuctionItemInfo* listing = cell->getListing();
    // The new cell is retained before the old one is released, so tapping the same cell twice
    // cannot destroy it in between.
    CC_SAFE_RETAIN(cell);
    CC_SAFE_RELEASE(m_pending);
    m_pending = cell;
    CGameSceneHttpManager* http = CGameSceneHttpManager::getInstance();
    switch (listing->getStatus()) {
        case AuctionItemInfo::kFinished:
            Services::overlays().showLoading();
            http->requestAuctionGetMyAuction(listing->getAuctionID(), this,
                                             callfuncO_selector(AuctionBidView::onCollectResponse));
            break;
        case AuctionItemInfo::kSelling:
        case AuctionItemInfo::kWaiting:
            Services::overlays().showLoading();
            http->requestAuctionCancel(listing->getAuctionID(), this,
                                       callfuncO_selector(AuctionBidView::onCancelResponse));
            break;
        default: break;
    }
}

void AuctionBidView::onCancelResponse(CCObject* reply) {
    Services::overlays().hideLoading();
    if (!ServerReply::succeeded(reply)) {
        Services::overlays().showErrorCode(auction::errcodeOf(reply));
        clearPending();
        return;
    }
    if (AuctionItemInfo* listing = m_pending ? m_pending->getListing() : nullptr) {
        listing->retain();  // the store may hold the last reference
        AuctionDataManager::getInstance()->removeMyAuction(listing->getAuctionID());
        // The server names the card it gives back; a reply without that id gives the item back
        // under the id it was listed with, never as card 0.
        CCDictionary* data = auction::dataDictionary(reply);
        const bool named = data && data->objectForKey("Ucid");
        giveBack(listing, named ? auction::intOf(data, "Ucid") : listing->getCardID());
        listing->release();
    }
    removePending();
}

void AuctionBidView::onCollectResponse(CCObject* reply) {
    Services::overlays().hideLoading();
    if (!ServerReply::succeeded(reply)) {
        Services::overlays().showErrorCode(auction::errcodeOf(reply));
        clearPending();
        return;
    }
    CCDictionary* data = auction::dataDictionary(reply);
    AuctionItemInfo* listing = m_pending ? m_pending->getListing() : nullptr;
    // A successful reply without data, or with no held listing, ends in clearPending alone:
    // nothing is paid out and the listing stays in the store.
    if (data && listing) {
        // The reply decides here, not the listing's own result: a listing whose clock ran out on
        // the device has not learned whether it sold.
        if (auction::intOf(data, "AuctionResult") == 1) {
            Services::overlays().showFloatNotice(TranslationDirector::getText("trade.auction.sellout"),
                                                 FloatNotice::ListingSoldOut);
            const long long price = ServerReply::wholeOf(data, "Price", 0, 0);
            CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
            player->setCoins(ServerReply::clampedSum(player->getCoins(), price));
            CGameTrackManager::getInstance()->trackInflow(kCoinsIn, kSellAuction,
                                                          ServerReply::clampedSum(0, price));
        } else {
            giveBack(listing, auction::intOf(data, "Ucid"));
        }
        AuctionDataManager::getInstance()->removeMyAuction(listing->getAuctionID());
        removePending();
        return;
    }
    clearPending();
}

void AuctionBidView::removePending() {
    // The grid's item is the wrapper node made by createGridNode, so the cell's parent is removed,
    // not the cell. This comes before clearPending, which may drop the last reference to the cell.
    if (m_pending && m_pending->getParent()) m_grid->removeItem(m_pending->getParent());
    clearPending();
}

void AuctionBidView::clearPending() {
    // The macro also nulls the pointer, so a second call or the destructor releases nothing twice.
    CC_SAFE_RELEASE_NULL(m_pending);
}
