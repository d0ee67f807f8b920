#pragma once
// The steps the item shop and the corps shop take alike when a product tile is bought: the tile
// and product a buy button stands for, the pair kept between the request and the server's reply,
// and the count of a granted purchase against the product's limit.
#include "cocos2d.h"

class ProductItemView;
class ShopProductInfo;

class PendingPurchase {
public:
    PendingPurchase() = default;
    PendingPurchase(const PendingPurchase&) = delete;
    PendingPurchase& operator=(const PendingPurchase&) = delete;
    ~PendingPurchase() { hold(nullptr, nullptr); }

    // The tile whose buy button sent a tap (the button's parent) and the product it holds (its
    // user object); null, and the tile unset, when the sender is no product tile's button.
    static ShopProductInfo* productOfButton(cocos2d::CCObject* sender, ProductItemView** tile);

    // Both retained until the next purchase or clear().
    void hold(ProductItemView* tile, ShopProductInfo* product);
    void clear() { hold(nullptr, nullptr); }
    ProductItemView* tile() const { return m_tile; }
    ShopProductInfo* product() const { return m_product; }

    // The purchase granted: one more bought; a product with a limit, and not sold for real money,
    // turns its tile sold out once the limit is reached.
    void countBought();

private:
    ProductItemView* m_tile = nullptr;
    ShopProductInfo* m_product = nullptr;
};

// The close of a product sold from the item shop or from a VIP fast buy: the sale's tracking
// event with the product's id, and the notice.
void reportProductSold(const ShopProductInfo* product);
