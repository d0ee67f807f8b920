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

void PendingPurchase::hold(ProductItemView* tile, ShopProductInfo* product) {
    CC_SAFE_RETAIN(tile);
    CC_SAFE_RETAIN(product);
    CC_SAFE_RELEASE(m_tile);
    CC_SAFE_RELEASE(m_product);
    m_tile = tile;
    m_product = product;
}

void PendingPurchase::countBought() {
    if (!m_product) return;
    m_product->bought += 1;
    if (m_product->times > 0 && m_product->currency != ShopProductInfo::kMoney &&
        m_product->bought >= m_product->times && m_tile)
        m_tile->setSoldOut();
}

void reportProductSold(const ShopProductInfo* product) {
    CGameTrackManager::getInstance()->trackEvent(25, CCString::createWithFormat("%d", product->id));
    Services::overlays().showFloatNotice(TranslationDirector::getText("trade.shop.BuyOK"), 10);
}
