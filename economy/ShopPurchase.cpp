/*
 * Goes from a tapped buy button to its tile and product, and counts a granted purchase on the
 * product held since the request. A failed cast anywhere in the lookup gives a null product and a
 * null tile.
 */
#include "economy/ShopPurchase.h"

#include "economy/ProductItemView.h"
#include "economy/ShopProductInfo.h"
#include "gamedata/text/TranslationDirector.h"
#include "net/CGameTrackManager.h"
#include "services/Services.h"

USING_NS_CC;

ShopProductInfo* PendingPurchase::productOfButton(CCObject* sender, ProductItemView** tile) {
    auto* button = dynamic_cast<CCNode*>(sender);
    auto* owner = button ? dynamic_cast<ProductItemView*>(button->getParent()) : nullptr;
    auto* product = owner ? dynamic_cast<ShopProductInfo*>(owner->getUserObject()) : nullptr;
    *tile = product ? owner : nullptr;
    return product;
}

void PendingPurchase::countBought() {
    ShopProductInfo* bought = product();
    if (!bought) return;
    bought->bought += 1;
    // With a limit of 3, the third purchase raises bought from 2 to 3, and 3 >= 3 marks the tile;
    // times 0 skips this.
    if (bought->times > 0 && bought->currency != ShopProductInfo::kMoney && bought->bought >= bought->times &&
        tile())
        tile()->setSoldOut();
}

void reportProductSold(const ShopProductInfo* product) {
    CGameTrackManager::getInstance()->trackEvent(25, CCString::createWithFormat("%d", product->id));
    Services::overlays().showFloatNotice(TranslationDirector::getText("trade.shop.BuyOK"), FloatNotice::Bought);
}
