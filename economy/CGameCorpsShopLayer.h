#pragma once
// The corps scene's shop page: the corps shop's products as tiles, sold for corps coins, a paid
// refresh of the set (in gems, dearer with every paid refresh) beside the countdown to the next
// free one. Products further down the list unlock with the corps' dungeon progress.
#include "cocos2d.h"
#include "ui/CGameGridView.h"
#include "services/StatusBarService.h"

class CGameNormalButton;
class ProductItemView;
class ShopProductInfo;
class TimerLabel;

class CGameCorpsShopLayer : public cocos2d::CCLayer, public CGameGridViewTouchDelegate {
public:
    static constexpr int kPriority = -131;
    static constexpr int kRefreshButtonTag = 1;
    static constexpr int kCountdownTag = 2;
    static constexpr int kTileTag = 1;
    static constexpr InfoFrame kInfoFrameKind = InfoFrame::CorpsShop;

    static CGameCorpsShopLayer* create();
    ~CGameCorpsShopLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The price a product is checked against and paid with: corps coins are whole, so a price of
    // 50.5 asks for 51.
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
    CGameGridView* getGrid() const { return m_grid; }
    ProductItemView* tileAt(int index) const;
    CGameNormalButton* getRefreshButton() const;
    cocos2d::CCLabelTTF* getRefreshPriceLabel() const { return m_refreshPrice; }
    TimerLabel* getCountdown() const;

private:
    void buildRefreshBar();
    void setPending(ProductItemView* tile, ShopProductInfo* product);

    cocos2d::CCArray* m_products = nullptr;  // retained
    CGameGridView* m_grid = nullptr;
    cocos2d::CCNode* m_refreshBar = nullptr;
    cocos2d::CCLabelTTF* m_refreshPrice = nullptr;
    ShopProductInfo* m_pendingProduct = nullptr;  // retained
    ProductItemView* m_pendingTile = nullptr;     // retained
};
