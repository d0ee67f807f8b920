#pragma once
// The corps scene's shop page: the corps shop's products as tiles, sold for corps coins, a paid
// refresh of the set (in gems, dearer with every paid refresh) beside the countdown to the next
// free one. Products further down the list unlock with the corps' dungeon progress.
#include "cocos2d.h"
#include "economy/ShopProductPage.h"
#include "services/StatusBarService.h"

class CGameCorpsShopLayer : public ShopProductPage {
public:
    static constexpr int kRefreshButtonTag = 1;
    static constexpr int kCountdownTag = 2;
    static constexpr InfoFrame kInfoFrameKind = InfoFrame::CorpsShop;
    // The products a reply fills in, each a tile of the grid: the corps shop offers a few pages,
    // and a reply of more keeps its first ones.
    static constexpr int kMostProducts = 100;

    static CGameCorpsShopLayer* create();
    ~CGameCorpsShopLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The corps coins a bought product takes: its price truncated, so 50.5 takes 50. The purchase
    // itself is refused while the price as it stands (50.5) is above the coins.
    static int priceInCoins(const ShopProductInfo* product);

    void onMallResponse(cocos2d::CCObject* reply);
    void onRefresh(cocos2d::CCObject* sender);
    void onRefreshResponse(cocos2d::CCObject* reply);
    void reloadMall(cocos2d::CCNode* = nullptr);
    void onBuy(cocos2d::CCObject* sender);
    void onBuyResponse(cocos2d::CCObject* reply);
    void onProductTapped(cocos2d::CCNode* item);
    void gridItemTapped(cocos2d::CCNode* item) override { onProductTapped(item); }

    cocos2d::CCArray* getProducts() const { return m_products; }
    cocos2d::CCLabelTTF* getRefreshPriceLabel() const { return m_refreshPrice; }

private:
    CGameCorpsShopLayer();
    void buildRefreshBar();

    cocos2d::CCArray* m_products = nullptr;  // retained
};
