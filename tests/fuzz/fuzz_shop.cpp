// The shops' and the VIP scheme's replies into their screens, the handler chosen by the first
// byte: the item shop's list, refresh and purchase, the recharge list and the account reply, the
// corps shop's list, refresh and purchase, the VIP gift list and gift purchase, and the quick
// purchase of energy or coins; each on a running game over the sample data.
#include "economy/CGameCorpsShopLayer.h"
#include "economy/ShopCashView.h"
#include "economy/ShopItemView.h"
#include "economy/VIPNavigate.h"
#include "economy/VipInfoView.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

USING_NS_CC;

namespace {

CCObject* items() { return qorfuzz::onScene(ShopItemView::create()); }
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
};

}  // namespace

QOR_FUZZ_TARGET(shop) {
    qorfuzz::replyIntoHandler(kHandlers, data, size);
}
