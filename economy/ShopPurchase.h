#pragma once
// The steps the shop pages take alike when a tile is bought: the tile and product a buy button
// stands for, the pair kept between the request and the reply, and the count of a granted
// purchase against the product's limit.
#include "cocos2d.h"
#include "economy/ShopProductInfo.h"

class ProductItemView;

// A shop page's purchase on its way: the tile and its product, both retained until the next
// purchase or clear(). Tile is a node of the page's tiles, complete where the holder is destroyed.
template <class Tile>
class HeldPurchase {
public:
    HeldPurchase() = default;
    HeldPurchase(const HeldPurchase&) = delete;
    HeldPurchase& operator=(const HeldPurchase&) = delete;
    ~HeldPurchase() { hold(nullptr, nullptr); }

    void hold(Tile* tile, ShopProductInfo* product) {
        CC_SAFE_RETAIN(tile);
        CC_SAFE_RETAIN(product);
        CC_SAFE_RELEASE(m_tile);
        CC_SAFE_RELEASE(m_product);
        m_tile = tile;
        m_product = product;
    }
    void clear() { hold(nullptr, nullptr); }
    Tile* tile() const { return m_tile; }
    ShopProductInfo* product() const { return m_product; }

private:
    Tile* m_tile = nullptr;
    ShopProductInfo* m_product = nullptr;
};

// The item shop's and the corps shop's purchase of a product tile.
class PendingPurchase : public HeldPurchase<ProductItemView> {
public:
    // The tile whose buy button sent a tap (the button's parent) and the product it holds (its
    // user object); null, and the tile unset, when the sender is no product tile's button.
    static ShopProductInfo* productOfButton(cocos2d::CCObject* sender, ProductItemView** tile);

    // The purchase granted: one more bought; a product with a limit, and not sold for real money,
    // turns its tile sold out once the limit is reached.
    void countBought();
};

// The close of a product sold from the item shop or from a VIP fast buy: the sale's tracking
// event with the product's id, and the notice.
void reportProductSold(const ShopProductInfo* product);
