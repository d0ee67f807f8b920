// The auction house's replies into its screens, the handler chosen by the first byte: the own
// listings into the scene, a search, its next page and a purchase into the search tab, a listing's
// cancel and collection into the own-listings tab, and the journey check, the price and the sale
// into the sell tab; each on a running game over the sample data.
#include "economy/AuctionBidView.h"
#include "economy/AuctionScene.h"
#include "economy/AuctionSearchView.h"
#include "economy/AuctionSellView.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

USING_NS_CC;

namespace {

CCObject* scene() { return qorfuzz::onScene(AuctionScene::create()); }
CCObject* search() { return qorfuzz::onScene(AuctionSearchView::create()); }
CCObject* bids() { return qorfuzz::onScene(AuctionBidView::create()); }
CCObject* sell() { return qorfuzz::onScene(AuctionSellView::create()); }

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
};

}  // namespace

QOR_FUZZ_TARGET(auction) {
    qorfuzz::replyIntoHandler(kHandlers, data, size);
}
