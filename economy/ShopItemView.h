#pragma once
// The item shop's page: the day's offers as tiles in a paged grid, bought for coins or gems, and
// a refresh bar whose button pays gems for new offers before the free refresh its countdown
// shows. Every purchase and refresh is the server's to grant; the page applies its reply.
#include "cocos2d.h"
#include "economy/ShopProductPage.h"

class ShopItemView : public ShopProductPage {
public:
    static constexpr int kRefreshButtonTag = 100;
    static constexpr int kCountdownTag = 101;

    // Sends the index request when it is built.
    static ShopItemView* create();
    ~ShopItemView() override;

    void requestIndex();
    void onIndexReply(cocos2d::CCObject* reply);
    void onRefresh(cocos2d::CCObject* sender = nullptr);
    void onRefreshReply(cocos2d::CCObject* reply);
    // A tile's buy button.
    void onBuy(cocos2d::CCObject* sender);
    void onBuyReply(cocos2d::CCObject* reply);
    void gridItemTapped(cocos2d::CCNode* item) override;

    // What a purchase of the product gives locally, from the buy reply's "data" (read for hero
    // cards and packs); returns the items of a pack. Also used by tests through the reply.
    static void grant(const ShopProductInfo* product, cocos2d::CCObject* data, cocos2d::CCArray* packItems);
    // The tracking outflow source of a purchase of an item type.
    static int outflowSource(int itemType);

    cocos2d::CCNode* getRefreshBar() const { return m_refreshBar; }

private:
    ShopItemView();
    bool init() override;
    void buildRefreshBar();
    void onFirstTipDone(cocos2d::CCObject*);
    void onCountdownEnded(cocos2d::CCNode*);
    bool applyIndex(cocos2d::CCDictionary* data);
};
