// The auction house's replies into its screens, the handler chosen by the first byte: the own
// listings into the scene, a search, its next page and a purchase into the search tab (also with
// a purchase of a found listing under way), a listing's cancel and collection into the
// own-listings tab (also with the request under way for a listing of the local server's), and the
// journey check, the price and the sale into the sell tab; each on a running game over the sample
// data.
#include "economy/AuctionBidView.h"
#include "economy/AuctionItemInfo.h"
#include "economy/AuctionItemView.h"
#include "economy/AuctionScene.h"
#include "economy/AuctionSearchView.h"
#include "economy/AuctionSellView.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "ui/CGameGridView.h"
#include "ui/CGameNormalButton.h"

USING_NS_CC;

namespace {

CCObject* scene() { return qorfuzz::onScene(AuctionScene::create()); }
CCObject* search() { return qorfuzz::onScene(AuctionSearchView::create()); }
CCObject* bids() { return qorfuzz::onScene(AuctionBidView::create()); }
CCObject* sell() { return qorfuzz::onScene(AuctionSellView::create()); }

// The first cell of a grid whose listing passes the test, or null.
AuctionItemView* cellOf(CGameGridView* grid, bool (*wanted)(AuctionItemInfo*)) {
    CCObject* o = nullptr;
    CCARRAY_FOREACH(grid ? grid->getItems() : nullptr, o) {
        auto* node = dynamic_cast<CCNode*>(o);
        AuctionItemView* cell = dynamic_cast<AuctionItemView*>(o);
        if (!cell && node) cell = AuctionItemView::cellOfGridNode(node);
        if (cell && cell->getListing() && cell->getButton() && wanted(cell->getListing())) return cell;
    }
    return nullptr;
}
// The own-listings tab over the local server's listings, its button pressed on a listing of a
// status: the cancel or the collection under way.
CCObject* bidsPressing(bool (*wanted)(AuctionItemInfo*)) {
    AuctionScene* owner = qorfuzz::onScene(AuctionScene::create());
    if (owner) {
        qorfuzz::deliver(owner, callfuncO_selector(AuctionScene::onMyAuctionResponse),
                         qorfuzz::fixtureText("auction.myauction"), true);
        owner->removeFromParentAndCleanup(true);
    }
    AuctionBidView* view = qorfuzz::onScene(AuctionBidView::create());
    if (!view) return nullptr;
    view->refresh();
    if (AuctionItemView* cell = cellOf(view->getGrid(), wanted)) view->onCellButton(cell->getButton());
    if (!view->getPendingCell()) __builtin_trap();  // the local server's listings hold one of each
    return view;
}
CCObject* cancelling() {
    return bidsPressing([](AuctionItemInfo* l) { return l->getStatus() != AuctionItemInfo::kFinished; });
}
CCObject* collecting() {
    return bidsPressing([](AuctionItemInfo* l) { return l->getStatus() == AuctionItemInfo::kFinished; });
}
// The search tab over the local server's results, a purchase of the first confirmed.
CCObject* buying() {
    qorfuzz::wealthyPlayer();
    AuctionSearchView* view = qorfuzz::onScene(AuctionSearchView::create());
    if (!view) return nullptr;
    qorfuzz::deliver(view, callfuncO_selector(AuctionSearchView::onSearchResponse),
                     qorfuzz::fixtureText("auction.search"), true);
    AuctionItemView* cell = cellOf(view->getGrid(), [](AuctionItemInfo*) { return true; });
    if (!cell) __builtin_trap();  // the local server finds listings
    view->onBuyTapped(cell->getButton());
    view->onBuyConfirmed(nullptr);
    return view;
}

const qorfuzz::ReplyHandler kHandlers[] = {
    {scene, callfuncO_selector(AuctionScene::onMyAuctionResponse)},
    {search, callfuncO_selector(AuctionSearchView::onSearchResponse)},
    {search, callfuncO_selector(AuctionSearchView::onMoreResponse)},
    {search, callfuncO_selector(AuctionSearchView::onBuyResponse)},
    {bids, callfuncO_selector(AuctionBidView::onCancelResponse)},
    {bids, callfuncO_selector(AuctionBidView::onCollectResponse)},
    {sell, callfuncO_selector(AuctionSellView::onJourneyResponse)},
    {sell, callfuncO_selector(AuctionSellView::onPriceResponse)},
    {sell, callfuncO_selector(AuctionSellView::onSellResponse)},
    {cancelling, callfuncO_selector(AuctionBidView::onCancelResponse)},
    {collecting, callfuncO_selector(AuctionBidView::onCollectResponse)},
    {buying, callfuncO_selector(AuctionSearchView::onBuyResponse)},
};

}  // namespace

QOR_FUZZ_TARGET(auction) {
    qorfuzz::replyIntoHandler(kHandlers, data, size);
}
