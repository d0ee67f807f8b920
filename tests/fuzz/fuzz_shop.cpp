// The shops' and the VIP scheme's replies into their screens, the handler chosen by the first
// byte: the item shop's list, refresh and purchase (also with a purchase of one of the local
// server's offers under way), the recharge list and the account reply, the corps shop's list,
// refresh and purchase (also with one under way), the VIP gift list and gift purchase, and the
// quick purchase of energy or coins; each on a running game over the sample data.
#include "economy/CGameCorpsShopLayer.h"
#include "economy/ProductItemView.h"
#include "economy/ShopCashView.h"
#include "economy/ShopItemView.h"
#include "economy/VIPNavigate.h"
#include "economy/VipInfoView.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "ui/CGameNormalButton.h"

USING_NS_CC;

namespace {

CCObject* items() { return qorfuzz::onScene(ShopItemView::create()); }
// The item shop over the local server's offers, a purchase of an offer under way.
CCObject* itemBuying(int tile) {
    qorfuzz::wealthyPlayer();
    ShopItemView* view = qorfuzz::onScene(ShopItemView::create());
    if (!view) return nullptr;
    qorfuzz::deliver(view, callfuncO_selector(ShopItemView::onIndexReply), qorfuzz::fixtureText("mall.index"), true);
    ProductItemView* offer = view->tileAt(tile);
    if (!offer || !offer->getBuyButton()) __builtin_trap();  // the local server offers two
    view->onBuy(offer->getBuyButton());
    return view;
}
CCObject* firstBuying() { return itemBuying(0); }
CCObject* secondBuying() { return itemBuying(1); }
// The corps shop over the local server's offers, a purchase under way.
CCObject* corpsBuying() {
    qorfuzz::wealthyPlayer();
    CGameCorpsShopLayer* view = qorfuzz::onScene(CGameCorpsShopLayer::create());
    if (!view) return nullptr;
    qorfuzz::deliver(view, callfuncO_selector(CGameCorpsShopLayer::onMallResponse), qorfuzz::fixtureText("corps.mall"),
                     true);
    ProductItemView* offer = view->tileAt(0);
    if (!offer || !offer->getBuyButton()) __builtin_trap();  // the local server offers one
    view->onBuy(offer->getBuyButton());
    return view;
}
CCObject* cash() { return qorfuzz::onScene(ShopCashView::create()); }
CCObject* corps() { return qorfuzz::onScene(CGameCorpsShopLayer::create()); }
CCObject* vip() { return qorfuzz::onScene(VipInfoView::create(4)); }
CCObject* navigate() { return VIPNavigate::getInstance(); }

const qorfuzz::ReplyHandler kHandlers[] = {
    {items, callfuncO_selector(ShopItemView::onIndexReply)},
    {items, callfuncO_selector(ShopItemView::onRefreshReply)},
    {items, callfuncO_selector(ShopItemView::onBuyReply)},
    {cash, callfuncO_selector(ShopCashView::onListReply)},
    {cash, callfuncO_selector(ShopCashView::onAccountReply)},
    {corps, callfuncO_selector(CGameCorpsShopLayer::onMallResponse)},
    {corps, callfuncO_selector(CGameCorpsShopLayer::onRefreshResponse)},
    {corps, callfuncO_selector(CGameCorpsShopLayer::onBuyResponse)},
    {vip, callfuncO_selector(VipInfoView::onGiftListReply)},
    {vip, callfuncO_selector(VipInfoView::onBuyReply)},
    {navigate, callfuncO_selector(VIPNavigate::onFastBuyReply)},
    {firstBuying, callfuncO_selector(ShopItemView::onBuyReply)},
    {secondBuying, callfuncO_selector(ShopItemView::onBuyReply)},
    {corpsBuying, callfuncO_selector(CGameCorpsShopLayer::onBuyResponse)},
};

}  // namespace

QOR_FUZZ_TARGET(shop) {
    qorfuzz::replyIntoHandler(kHandlers, data, size);
}
