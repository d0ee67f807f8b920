#pragma once
// The recharge list of the shop: the gem packages the player can buy, asked of the server when
// the page is built, as tiles in a horizontal table. A tap hands the package to the platform's
// store; a completed purchase is credited by the server, whose account reply the page then
// applies, and the list is asked for again. While the page exists it celebrates every VIP level
// rise with the level-up box.
#include "cocos-ext.h"
#include "cocos2d.h"
#include "economy/ShopPurchase.h"
#include "ui/TableViewDelegateBase.h"

class ChargeItemView;
class ShopProductInfo;

class ShopCashView : public cocos2d::CCLayer,
                     public TableViewDelegateBase {
public:
    static constexpr int kTileTag = 1;
    static constexpr int kPriority = -121;

    // Sends the list request when it is built.
    static ShopCashView* create();
    ~ShopCashView() override;

    void requestList();
    void onListReply(cocos2d::CCObject* reply);
    // A tile's listener: the package goes to the store.
    void onTile(cocos2d::CCObject* sender);
    // The store's outcome (a CCInteger of MVPurchaseService's outcomes).
    void onPurchaseFinished(cocos2d::CCObject* outcome);
    void onAccountReply(cocos2d::CCObject* reply);
    void onVipLevelUp(cocos2d::CCObject* payload);
    // The name the store shows for a package.
    static std::string storeName(const ShopProductInfo* product);

    cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView* table) override;
    cocos2d::extension::CCTableViewCell* tableCellAtIndex(cocos2d::extension::CCTableView* table,
                                                          unsigned int idx) override;
    unsigned int numberOfCellsInTableView(cocos2d::extension::CCTableView* table) override;
    void tableCellTouched(cocos2d::extension::CCTableView* table, cocos2d::extension::CCTableViewCell* cell) override;

    cocos2d::CCArray* getProducts() const { return m_products; }
    cocos2d::extension::CCTableView* getTable() const { return m_table; }
    ShopProductInfo* getPendingProduct() const { return m_pending.product(); }

private:
    bool init() override;
    void buy(ChargeItemView* tile);

    cocos2d::extension::CCTableView* m_table = nullptr;
    cocos2d::CCArray* m_products = nullptr;       // retained
    HeldPurchase<ChargeItemView> m_pending;
};
