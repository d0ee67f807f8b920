#pragma once
// One purchasable offer: an item-shop product, a recharge package, a corps-shop product or a
// fast-buy offer. Its fixed columns come from the static data; the server adds what the player
// has done with it (times bought, discount, days left).
#include <string>
#include <vector>

#include "cocos2d.h"

class ShopProductInfo : public cocos2d::CCObject {
public:
    enum Currency { kCoins = 1, kGems = 2, kMoney = 3, kCorpsCoins = 4 };

    static ShopProductInfo* create();
    // Null when the product has no row in its table.
    static ShopProductInfo* createShopProduct(int productId, int bought);
    static ShopProductInfo* createRechargeProduct(int id, int bought, int leftDays, int type);
    static ShopProductInfo* createGuildProduct(int productId, int bought);
    virtual bool init() { return true; }
    // Takes over every value of another product.
    void assign(const ShopProductInfo& other);
    // Purchases left under the limit (times - bought, held to the int range: both come from
    // outside and may be anything).
    int timesLeft() const;

    int id = 0;          // -1 for the fast-buy offers
    float price = 0;     // in the product's currency
    int currency = 0;
    int itemType = 0;    // what it gives; recharge packages give gems (12)
    int itemId = 0;
    int num = 0;         // how many; for recharge packages the gems
    int additional = 0;  // recharge packages only; kept, not shown
    int type = 0;
    int times = 0;       // buy limit; 0 or less is unlimited
    int leftDays = 0;    // of a running monthly package
    int countdown = 0;   // seconds until the offer ends; shown above 0
    int discount = 0;    // percent off
    int icon = 0;        // product picture; 0 is the item's own icon
    int bought = 0;
    std::string storeProductId;  // the platform store's identifier of a recharge package

private:
    static ShopProductInfo* fromProductRow(const std::vector<std::string>& row, bool withType, int productId,
                                           int bought);
};
