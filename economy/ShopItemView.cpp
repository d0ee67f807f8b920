/*
 * Shows the shop's offers and carries a purchase or a paid refresh from the tap to the local
 * books. Each action checks the player's balance on the device, sends a request under the loading
 * overlay, and changes balances, items and tracking only when a successful reply comes back. The
 * list reply fills ShopDataManager first, and the price label, countdown and tiles are then drawn
 * from it. A refresh reply is booked and then handled as a list reply. A purchase is remembered in
 * m_pending between the tap and its reply, which is where the reply handler finds the product.
 */
#include "economy/ShopItemView.h"

#include "gamedata/PlayerVIPData.h"
#include "economy/EconomyReply.h"
#include "economy/ProductItemView.h"
#include "economy/ShopDataManager.h"
#include "economy/ShopProductInfo.h"
#include "economy/ShopPurchase.h"
#include "economy/VIPNavigate.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/HomeData.h"
#include "home/ItemCardInfoLayer.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameTrackManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "services/Services.h"
#include "ui/CGameNormalButton.h"
#include "ui/TimerLabel.h"

USING_NS_CC;

namespace {

const ccColor3B kYellow = {255, 220, 0};

// How a purchase of an item type is granted on the device, and its outflow source in tracking.
enum Grant { kGain, kHeroCard, kPack, kNothing };
// Ties an item type to the way grant() adds it and to the numbers reported to tracking, so a new
// type that can be bought needs a row here.
struct GrantRow {
    int itemType;
    Grant grant;
    int outflowSource;
    int inflowEvent;  // 0: no inflow report
};
const GrantRow kGrants[] = {
    {2, kGain, 16, 0},      // gem: "buy_gem"
    {3, kGain, 18, 0},      // potion: "buy_posion"
    {4, kGain, 19, 0},      // material: "buy_material"
    {11, kGain, 7, 13},     // coins: "buy_coin"
    {12, kGain, 0, 17},     // gems: "undefine!"
    {13, kGain, 8, 15},     // dust: "buy_dust"
    {14, kGain, 9, 0},      // energy: "buy_energy"
    {15, kHeroCard, 0, 0},  // hero card
    {19, kPack, 19, 0},     // pack: "buy_material"
    {20, kGain, 11, 0},     // card-bag size: "buy_hero_cap"
    {21, kNothing, 10, 0},  // friend limit: "buy_friend"
    {22, kGain, 12, 0},     // item-bag size: "buy_item_cap"
};
constexpr int kInflowMall = 17;  // "buy_from_mall"

// Null for a type without a row: grant() then adds nothing and outflowSource() gives 0.
const GrantRow* grantOf(int itemType) {
    for (const GrantRow& row : kGrants)
        if (row.itemType == itemType) return &row;
    return nullptr;
}

// A shop item: card id -1, level 1, skill level 1, not new, bound to the buyer (2).
HomeCardDelegate* gainShopItem(int type, int id, int num) {
    return HomeData::getInstance()->gainItem(-1, type, id, num, 1, 1, 0, 2);
}

// Gems, potions and materials; a tap on a tile of another type opens nothing.
bool hasDetailCard(int itemType) {
    return itemType == 2 || itemType == 3 || itemType == 4;
}

}  // namespace

ShopItemView* ShopItemView::create() {
    auto* view = new ShopItemView();
    if (!view->init()) {
        // Deleted directly, because the view has not yet been handed to the autorelease pool.
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

ShopItemView::ShopItemView() : ShopProductPage(kRefreshButtonTag, kCountdownTag) {}

ShopItemView::~ShopItemView() = default;

// The grid and the bar are built before the request, because applyIndex fills both. A page without
// a grid fails here and sends no request.
bool ShopItemView::init() {
    if (!CCLayer::init()) return false;
    FTUEManager::getInstance()->startStep("kFTUE_Tip_Shop_1", this,
                                          callfuncO_selector(ShopItemView::onFirstTipDone), CCPointZero);
    if (!addGrid()) return false;
    buildRefreshBar();
    requestIndex();
    return true;
}

void ShopItemView::onFirstTipDone(CCObject*) {
    FTUEManager::getInstance()->startStep("kFTUE_Tip_Shop_2", nullptr, nullptr, CCPointZero);
}

// The price and the countdown start from what ShopDataManager holds now, which may be from an
// earlier visit; applyIndex sets both again when the list arrives. The price label exists only if
// the button could be created, so applyIndex tests it.
void ShopItemView::buildRefreshBar() {
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    m_refreshBar = CCNode::create();
    // Under the status bar, which shows the balances at the top.
    m_refreshBar->setPosition(ccp(panelRight() - 260, size.height - 120));
    addChild(m_refreshBar, 2);
    CGameNormalButton* button = CGameNormalButton::create("PublicUI/BtnTopGreenSmall.png", nullptr,
                                                          menu_selector(ShopItemView::onRefresh), this, kPriority, true);
    if (button) {
        // Positions on the button are from its centre.
        button->setIcon("AuctionUI/s_refresh.png", ccp(-45, 0), 1);
        m_refreshPrice = CCLabelTTF::create(
            CCString::createWithFormat("%d", ShopDataManager::getInstance()->getRefreshPrice())->getCString(),
            TranslationDirector::getText("number.font"), 40);
        m_refreshPrice->setPosition(ccp(15, 0));
        button->getContainer()->addChild(m_refreshPrice, 2);
        if (CCSprite* gem = CCSprite::create("Map/m_icon_gem_small.png")) {
            gem->setPosition(ccp(55, 0));
            button->getContainer()->addChild(gem, 2);
        }
        button->setPosition(ccp(110, 0));
        m_refreshBar->addChild(button, 1, kRefreshButtonTag);
    }
    CCLabelTTF* tip = CCLabelTTF::create(TranslationDirector::getText("trade.shop.RefreshTip"),
                                         TranslationDirector::getText("title.font"), 30);
    tip->setColor(kYellow);
    tip->setPosition(ccp(-150, 12));
    m_refreshBar->addChild(tip);
    TimerLabel* countdown = TimerLabel::create(ShopDataManager::getInstance()->getRefreshSecondsLeft(), 30,
                                               TranslationDirector::getText("number.font"), 2, 2);
    if (countdown) {
        countdown->setPosition(ccp(-150, -18));
        countdown->setFinishCallback(this, callfuncN_selector(ShopItemView::onCountdownEnded));
        m_refreshBar->addChild(countdown, 1, kCountdownTag);
    }
}

// Serves the bar's countdown and is also handed to addTileCell for the tiles.
void ShopItemView::onCountdownEnded(CCNode*) {
    requestIndex();
}

void ShopItemView::requestIndex() {
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestMallIndex(this, callfuncO_selector(ShopItemView::onIndexReply));
}

// Also the last step of a paid refresh. On an error code the offers, counters and countdown stay
// as they were.
void ShopItemView::onIndexReply(CCObject* reply) {
    Services::overlays().hideLoading();
    if (!ServerReply::succeeded(reply)) {
        Services::overlays().showErrorCode(economy::replyErrorCode(reply));
        return;
    }
    if (!applyIndex(economy::dictOf(ServerReply::dictionary(reply), "data")))
        CCLogLevel(LogLevel::Warning, "mall/index: a reply without its product list; the offers stay");
}

// Returns false before anything is cleared when the product list is missing, so the page keeps its
// old offers. An empty list is a valid reply and leaves an empty grid.
bool ShopItemView::applyIndex(CCDictionary* data) {
    CCArray* entries = economy::arrayOf(data, "Products");
    if (!entries) return false;
    ShopDataManager* shop = ShopDataManager::getInstance();
    shop->clearProducts();
    m_grid->removeAllItems();
    CCObject* o = nullptr;
    CCARRAY_FOREACH(entries, o) {
        auto* entry = dynamic_cast<CCDictionary*>(o);
        if (!entry) continue;
        // The reply's Times is how often the player has already bought the product; the limit
        // itself comes from the table. A product the table does not know is skipped.
        ShopProductInfo* product =
            ShopProductInfo::createShopProduct(economy::intOf(entry, "ProductID"), economy::intOf(entry, "Times"));
        if (!product) continue;
        product->discount = economy::intOf(entry, "Discount");
        shop->addOrReplaceProduct(product);
    }
    // Both values are stored before the label and the countdown are updated, since the price is
    // looked up by the new count and the rest is computed from the new end time.
    shop->setRefreshCD(economy::intOf(data, "RefreshCD"));
    shop->setRefreshTimes(economy::intOf(data, "RefreshTimes"));
    if (m_refreshPrice) m_refreshPrice->setString(CCString::createWithFormat("%d", shop->getRefreshPrice())->getCString());
    if (TimerLabel* countdown = getCountdown()) countdown->restart(shop->getRefreshSecondsLeft());

    for (int i = 0; i < shop->getProductCount(); ++i) {
        ShopProductInfo* product = shop->getProductAt(i);
        // Money products stay in the shop's list but get no tile here; onBuy checks only coins and
        // gems.
        if (product->currency == ShopProductInfo::kMoney) continue;
        ProductItemView* tile =
            ProductItemView::create(product, this, menu_selector(ShopItemView::onBuy), kPriority);
        if (!tile) continue;
        addTileCell(tile, product, callfuncN_selector(ShopItemView::onCountdownEnded), 0);
    }
    m_grid->layoutItems(false);
    return true;
}

// The day's allowance is tested before the gems, so a player who has neither sees the limit tip.
// Nothing is deducted here; that waits for onRefreshReply.
void ShopItemView::onRefresh(CCObject*) {
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    if (player->getVipData().getShopRefreshesLeft() < 1) {
        VIPNavigate::getInstance()->showTip(VipTip::ShopRefreshLimit, 0);
        return;
    }
    if (player->getCash() < ShopDataManager::getInstance()->getRefreshPrice()) {
        VIPNavigate::getInstance()->showTip(VipTip::Gems, 0);
        return;
    }
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestMallRefreshMall(this, callfuncO_selector(ShopItemView::onRefreshReply));
}

// Books the refresh and then shows its offers. The loading overlay is hidden here only on failure;
// on success onIndexReply hides it.
void ShopItemView::onRefreshReply(CCObject* reply) {
    if (!ServerReply::succeeded(reply)) {
        Services::overlays().hideLoading();
        Services::overlays().showErrorCode(economy::replyErrorCode(reply));
        return;
    }
    // The price paid is the one asked before this reply moves the refresh count on.
    const int price = ShopDataManager::getInstance()->getRefreshPrice();
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    PlayerVIPData& vip = player->getVipData();
    vip.setShopRefreshesLeft(vip.getShopRefreshesLeft() - 1);
    // The price is widened before it is negated, so the subtraction is handed over as a 64-bit
    // value: 100 gems less a price of 20 leaves 80.
    player->setCash(ServerReply::clampedSum(player->getCash(), -static_cast<long long>(price)));
    CGameTrackManager* track = CGameTrackManager::getInstance();
    // 18 marks an outflow of gems, as in onBuyReply, where coins use 14.
    track->trackOutflow(18, 20, price);
    track->trackEvent(26, CCString::createWithFormat("%d", price));
    // Must come last: it stores the new refresh count, after which getRefreshPrice gives the price
    // of the next refresh instead of the one just paid.
    onIndexReply(reply);
}

void ShopItemView::onBuy(CCObject* sender) {
    ProductItemView* tile = nullptr;
    ShopProductInfo* product = PendingPurchase::productOfButton(sender, &tile);
    if (!product) return;
    // onBuyReply takes the product from here and not from the reply, so it has to be held before
    // the request goes out.
    m_pending.hold(tile, product);
    // The offer is paid at the price its button shows, in its own currency.
    const int price = ProductItemView::shownPrice(product);
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    // A price equal to the balance passes; only a higher one shows the tip and sends no request.
    if (product->currency == ShopProductInfo::kCoins && price > player->getCoins()) {
        VIPNavigate::getInstance()->showTip(VipTip::BuyCoins, 0);
        return;
    }
    if (product->currency == ShopProductInfo::kGems && price > player->getCash()) {
        VIPNavigate::getInstance()->showTip(VipTip::Gems, 0);
        return;
    }
    Services::overlays().showLoading();
    // Only the product id is sent; the price compared above stays on the device.
    CGameSceneHttpManager::getInstance()->requestMallBuy(product->id, this, callfuncO_selector(ShopItemView::onBuyReply));
}

int ShopItemView::outflowSource(int itemType) {
    const GrantRow* row = grantOf(itemType);
    return row ? row->outflowSource : 0;
}

// The shape of data depends on the type: a dictionary for a hero card, an array of items for a
// pack, and unused for the rest. A type without a row in kGrants adds nothing.
void ShopItemView::grant(const ShopProductInfo* product, CCObject* data, CCArray* packItems) {
    const GrantRow* row = grantOf(product->itemType);
    if (!row) return;
    switch (row->grant) {
        case kGain:
            gainShopItem(product->itemType, product->itemId, product->num);
            // Only types with an inflow event are reported: coins, gems and dust. Coins, for
            // example, send event 13 with the amount bought.
            if (row->inflowEvent) CGameTrackManager::getInstance()->trackInflow(row->inflowEvent, kInflowMall, product->num);
            return;
        case kHeroCard: {
            // The new card's id is the server's, read from u_cid in buy_after, while the hero it
            // shows is the product's itemId.
            CCDictionary* after = economy::dictOf(dynamic_cast<CCDictionary*>(data), "buy_after");
            auto* card = new HomeCard(economy::intOf(after, "u_cid"), product->itemId, 1, 1, 0, 0);
            card->autorelease();
            HomeData::getInstance()->addItem(card);
            return;
        }
        case kPack: {
            CCObject* o = nullptr;
            // The macro skips a null array, so data that is not an array gives an empty pack.
            // Entries that are not dictionaries are passed over.
            CCARRAY_FOREACH(dynamic_cast<CCArray*>(data), o) {
                auto* entry = dynamic_cast<CCDictionary*>(o);
                if (!entry) continue;
                HomeCardDelegate* item = gainShopItem(economy::intOf(entry, "ItemType"), economy::intOf(entry, "ItemID"),
                                                      economy::intOf(entry, "Num"));
                // packItems may be null when the caller does not need the list; the items are
                // gained either way.
                if (item && packItems) packItems->addObject(item);
            }
            return;
        }
        case kNothing: return;
    }
}

// Grants the goods, then deducts the price and reports it, and last counts the purchase. A failed
// reply changes neither items nor balance.
void ShopItemView::onBuyReply(CCObject* reply) {
    Services::overlays().hideLoading();
    if (!ServerReply::succeeded(reply)) {
        Services::overlays().showErrorCode(economy::replyErrorCode(reply));
        return;
    }
    ShopProductInfo* product = m_pending.product();
    // Without a held product there is nothing to grant or charge, even though the reply succeeded.
    if (!product) return;
    CCArray* packItems = CCArray::create();
    grant(product, ServerReply::dictionary(reply)->objectForKey("data"), packItems);
    // Type 19 is the pack, the one type for which grant() fills packItems.
    if (product->itemType == 19) Services::rewards().showPackRewards(packItems, getParent() ? getParent() : this, -140);

    // The same shownPrice call as in onBuy, made before countBought, so the amount deducted
    // belongs to the purchase just completed.
    const int price = ProductItemView::shownPrice(product);
    const int source = outflowSource(product->itemType);
    CGameTrackManager* track = CGameTrackManager::getInstance();
    if (product->currency == ShopProductInfo::kCoins) {
        CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
        player->setCoins(ServerReply::clampedSum(player->getCoins(), -static_cast<long long>(price)));
        track->trackOutflow(14, source, price);
    } else if (product->currency == ShopProductInfo::kGems) {
        CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
        player->setCash(ServerReply::clampedSum(player->getCash(), -static_cast<long long>(price)));
        track->trackOutflow(18, source, price);
    }
    m_pending.countBought();
    reportProductSold(product);
}

// Opens the detail card of the tapped offer. The item made here serves the display at level 1 and
// is not taken from the player's belongings.
void ShopItemView::gridItemTapped(CCNode* cell) {
    ProductItemView* tile = nullptr;
    ShopProductInfo* product = productOfCell(cell, &tile);
    if (!product || !hasDetailCard(product->itemType)) return;
    HomeCardDelegate* item = HomeData::createItem(-1, product->itemType, product->itemId, 1, 1, 1, false);
    CCNode* scene = getParent() ? getParent() : this;
    if (!item) return;
    // The card is placed from a point inside the cell, converted to world space because the cell
    // moves with the grid.
    if (ItemCardInfoLayer* detail =
            ItemCardInfoLayer::create(item, cell->convertToWorldSpace(ccp(125, 145)), -150))
        scene->addChild(detail, 100);
}
