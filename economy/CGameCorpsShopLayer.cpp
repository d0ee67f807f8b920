/*
 * Runs the corps shop page, where a server list becomes a grid of tiles bought with corps coins,
 * next to a bar showing the time to the next refresh and a button that pays for one now. The first
 * load, the countdown's end and a paid refresh all finish in onMallResponse, which replaces the
 * products and tiles and resets the bar. A purchase runs from onBuy to onBuyResponse, with
 * m_pending carrying the chosen tile and product across the request. ShopDataManager holds the
 * refresh state, and each request shows a loading overlay that its reply handler hides.
 */
#include "economy/CGameCorpsShopLayer.h"

#include "economy/EconomyReply.h"
#include "economy/ProductItemView.h"
#include "economy/ShopDataManager.h"
#include "economy/ShopProductInfo.h"
#include "economy/ShopPurchase.h"
#include "economy/VIPNavigate.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/HomeData.h"
#include "home/ItemCardInfoLayer.h"
#include "net/CGameSceneHttpManager.h"
#include "social/CGameCorpsScene.h"
#include "player/CGamePlayerInfoManager.h"
#include "services/Services.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameStrokeLabel.h"
#include "ui/TimerLabel.h"

USING_NS_CC;

namespace {

// Item types whose tiles open a detail layer when tapped; a tap on any other type does nothing.
const int kDetailTypes[] = {2, 4, 15, 24, 26};

bool hasDetail(int itemType) {
    for (int type : kDetailTypes)
        if (type == itemType) return true;
    return false;
}


}  // namespace

// A failed init leaves the layer with only the reference from new, so it is deleted directly;
// autorelease is applied only on success.
CGameCorpsShopLayer* CGameCorpsShopLayer::create() {
    auto* layer = new CGameCorpsShopLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// The base class gets the same two tags that buildRefreshBar puts on the button and the countdown,
// so the values must stay matched.
CGameCorpsShopLayer::CGameCorpsShopLayer() : ShopProductPage(kRefreshButtonTag, kCountdownTag) {}

// Balances the retain in init. The macro skips a null array, which is what remains when
// CCLayer::init fails.
CGameCorpsShopLayer::~CGameCorpsShopLayer() {
    CC_SAFE_RELEASE(m_products);
}

// The price as an int for the deduction after a purchase; a null product costs 0.
int CGameCorpsShopLayer::priceInCoins(const ShopProductInfo* product) {
    return product ? ServerReply::heldInt(product->price) : 0;
}

// The product array must exist before a reply is handled, because onMallResponse empties and
// refills it without a null check. That handler also ignores a product list while m_grid is null.
bool CGameCorpsShopLayer::init() {
    if (!CCLayer::init()) return false;
    m_products = CCArray::create();
    m_products->retain();
    reloadMall();
    if (!addGrid()) return false;
    buildRefreshBar();
    return true;
}

void CGameCorpsShopLayer::buildRefreshBar() {
    ShopDataManager* shop = ShopDataManager::getInstance();
    m_refreshBar = CCNode::create();
    addChild(m_refreshBar, 2);
    CGameNormalButton* button = CGameNormalButton::create("PublicUI/BtnTopGreenSmall.png", nullptr,
                                                          menu_selector(CGameCorpsShopLayer::onRefresh), this,
                                                          kPriority, true);
    // Without the button the bar stays empty: m_refreshPrice is never set and no countdown is
    // added. This is why onMallResponse tests both before updating them.
    if (!button) return;
    // The button is centred on the bar's origin, and positions on it are from its centre.
    const CCSize b = button->getButtonSize();
    button->setIcon("AuctionUI/s_refresh.png", ccp(-50, 0), 1);
    m_refreshPrice =
        CCLabelTTF::create(CCString::createWithFormat("%d", shop->getGuildRefreshPrice())->getCString(),
                           TranslationDirector::getText("number.font"), 40);
    m_refreshPrice->setPosition(ccp(40, 0));
    button->getContainer()->addChild(m_refreshPrice, 2);
    m_refreshBar->addChild(button, 1, kRefreshButtonTag);
    if (CCSprite* gem = CCSprite::create("Map/m_icon_gem_small.png")) {
        gem->setPosition(ccp(-10, 0));
        m_refreshBar->addChild(gem, 2);
    }
    CCLabelTTF* tip = CCLabelTTF::create(TranslationDirector::getText("trade.shop.RefreshTip"),
                                         TranslationDirector::getText("title.font"), 30);
    tip->setPosition(ccp(-370, 0));
    m_refreshBar->addChild(tip);
    if (TimerLabel* countdown = TimerLabel::create(shop->getGuildRefreshSecondsLeft(), 30,
                                                   TranslationDirector::getText("number.font"), 2, 2)) {
        countdown->setPosition(ccp(-195, 0));
        // When the time runs out the list is requested again, and the reply restarts this
        // countdown with the new remaining time.
        countdown->setFinishCallback(this, callfuncN_selector(CGameCorpsShopLayer::reloadMall));
        m_refreshBar->addChild(countdown, 1, kCountdownTag);
    }
    m_refreshBar->setContentSize(b);
    // The bar's origin is the button's centre, so half the width is subtracted to leave 20 units
    // to the panel's right edge. With the edge at 900 and a button 200 wide, x is 780 and the
    // button ends at 880.
    m_refreshBar->setPosition(ccp(panelRight() - b.width / 2 - 20, 40));
}

void CGameCorpsShopLayer::onEnter() {
    CCLayer::onEnter();
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    Services::statusBar().showInfoFrame(kInfoFrameKind, ccp(20, size.height - 120));
}

// Takes down the info frame put up in onEnter, so the frame lasts only while the page is on stage.
void CGameCorpsShopLayer::onExit() {
    CCLayer::onExit();
    Services::statusBar().removeInfoFrame();
}

// The node argument exists to fit the callfuncN selectors used by the countdown and the tiles; it
// is ignored.
void CGameCorpsShopLayer::reloadMall(CCNode*) {
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestCorpsMall(this, callfuncO_selector(CGameCorpsShopLayer::onMallResponse));
}

void CGameCorpsShopLayer::onMallResponse(CCObject* reply) {
    Services::overlays().hideLoading();
    if (!ServerReply::succeeded(reply)) {
        Services::overlays().showErrorCode(economy::replyErrorCode(reply));
        return;
    }
    CCDictionary* data = economy::dictOf(ServerReply::dictionary(reply), "data");
    CCArray* entries = economy::arrayOf(data, "Products");
    // Checked before anything is cleared, so an unusable reply leaves the present tiles, price and
    // countdown as they were.
    if (!entries || !m_grid) {
        CCLogLevel(LogLevel::Warning, "corps/mall: a reply without its product list; the products stay");
        return;
    }
    m_grid->removeAllItems();
    m_products->removeAllObjects();
    ShopDataManager* shop = ShopDataManager::getInstance();
    // Both values are stored first because the price label and the countdown below read their new
    // figures back from ShopDataManager.
    shop->setGuildRefreshCD(economy::intOf(data, "RefreshCD"));
    shop->setGuildRefreshTimes(economy::intOf(data, "RefreshTimes"));
    if (m_refreshPrice)
        m_refreshPrice->setString(CCString::createWithFormat("%d", shop->getGuildRefreshPrice())->getCString());
    if (TimerLabel* countdown = getCountdown()) countdown->restart(shop->getGuildRefreshSecondsLeft());

    const int progress = CGamePlayerInfoManager::getInstance()->getCorpsLevelId();
    // Positions count every entry, a product the static data does not know and a real-money one
    // included, so that the lock rows keep their places.
    if (entries->count() > unsigned(kMostProducts))
        CCLogLevel(LogLevel::Warning, "corps/mall: %u products; the first %d are kept", entries->count(), kMostProducts);
    for (unsigned i = 0; i < entries->count() && i < unsigned(kMostProducts); ++i) {
        auto* entry = dynamic_cast<CCDictionary*>(entries->objectAtIndex(i));
        ShopProductInfo* product = entry ? ShopProductInfo::createGuildProduct(economy::intOf(entry, "ProductID"),
                                                                               economy::intOf(entry, "Times"))
                                         : nullptr;
        if (!product) continue;
        m_products->addObject(product);
        // A real-money product stays in m_products but gets no tile.
        if (product->currency == ShopProductInfo::kMoney) continue;
        ProductItemView* tile = ProductItemView::create(product, this, menu_selector(CGameCorpsShopLayer::onBuy), kPriority);
        if (!tile) continue;
        // Unlock positions count from 1 while i counts from 0, so the first entry asks for
        // position 1. Progress equal to the required LevelID already unlocks the tile.
        const GuildUnlockEntry* unlock = CGameCorpsScene::findShopUnlock(int(i) + 1);
        if (unlock && progress < unlock->LevelID) {
            tile->setLocked();
            char key[48];
            // The text key uses the level's number above 40000: LevelID 40012 gives
            // MapScene.Levels.Name12.
            std::snprintf(key, sizeof key, "MapScene.Levels.Name%d", unlock->LevelID - 40000);
            const std::string text =
                formatLocalized("MapScene.Dungeon.PreDungeonUnlock", TranslationDirector::getText(key));
            if (CGameStrokeLabel* label = CGameStrokeLabel::createWithDimensions(
                    text.c_str(), TranslationDirector::getText("title.font"), 25, CCSizeMake(210, 300),
                    kCCTextAlignmentCenter, kCCVerticalTextAlignmentCenter, 1, ccWHITE, ccBLACK)) {
                label->setPosition(ccp(0, tile->getContentSize().height / 2));
                tile->addChild(label, 2);
            }
        }
        addTileCell(tile, product, callfuncN_selector(CGameCorpsShopLayer::reloadMall), 4);
    }
    // Layout and page buttons are updated once, after the last tile has been added.
    m_grid->layoutItems(false);
    m_grid->updatePageButtons();
}

void CGameCorpsShopLayer::onRefresh(CCObject*) {
    // Cash equal to the price is enough. Otherwise the gem tip is shown and no request goes out.
    if (CGamePlayerInfoManager::getInstance()->getCash() <
        ShopDataManager::getInstance()->getGuildRefreshPrice()) {
        VIPNavigate::getInstance()->showTip(VipTip::Gems, 0);
        return;
    }
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestCorpsRefreshMall(
        this, callfuncO_selector(CGameCorpsShopLayer::onRefreshResponse));
}

void CGameCorpsShopLayer::onRefreshResponse(CCObject* reply) {
    if (ServerReply::succeeded(reply)) {
        // The price paid is the one asked before this reply moves the refresh count on.
        const int price = ShopDataManager::getInstance()->getGuildRefreshPrice();
        CGamePlayerInfoManager::getInstance()->setCash(CGamePlayerInfoManager::getInstance()->getCash() -
                                                       price);
    }
    // Success and failure both go on to the common handler, which hides the overlay and either
    // shows the error or rebuilds the grid.
    onMallResponse(reply);
}

void CGameCorpsShopLayer::onBuy(CCObject* sender) {
    ProductItemView* tile = nullptr;
    ShopProductInfo* product = PendingPurchase::productOfButton(sender, &tile);
    if (!product) return;
    // Both sides are compared as doubles, so neither is narrowed to int first. A price equal to
    // the coins held passes.
    if (double(product->price) > double(CGamePlayerInfoManager::getInstance()->getCorpsCoins())) {
        Services::overlays().showFloatNotice(TranslationDirector::getText("Corps.shop.coin_not_enough"),
                                             FloatNotice::Always);
        return;
    }
    // Held before the request is sent, since onBuyResponse takes the product from m_pending and
    // not from the reply.
    m_pending.hold(tile, product);
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestCorpsBuy(product->id, this,
                                                         callfuncO_selector(CGameCorpsShopLayer::onBuyResponse));
}

void CGameCorpsShopLayer::onBuyResponse(CCObject* reply) {
    Services::overlays().hideLoading();
    ShopProductInfo* product = m_pending.product();
    if (!ServerReply::succeeded(reply)) {
        // Shown like the other corps shop replies: a refused purchase should not pass unnoticed.
        Services::overlays().showErrorCode(economy::replyErrorCode(reply));
        m_pending.clear();
        return;
    }
    if (!product) return;
    // The price is widened to long long before it is negated, so the negation cannot overflow, and
    // clampedSum produces the new balance.
    CGamePlayerInfoManager::getInstance()->setCorpsCoins(ServerReply::clampedSum(
        CGamePlayerInfoManager::getInstance()->getCorpsCoins(), -static_cast<long long>(priceInCoins(product))));
    CCDictionary* data = economy::dictOf(ServerReply::dictionary(reply), "data");
    if (data)
        HomeData::getInstance()->gainItem(economy::intOf(data, "ID"), economy::intOf(data, "ItemType"),
                                          economy::intOf(data, "ItemID"), ServerReply::amountOf(data, "Count"),
                                          economy::intOf(data, "Level"), economy::intOf(data, "SkillLev"), 0, 2);
    // The purchase must be counted before clear, which ends the hold on the tile and product.
    m_pending.countBought();
    Services::overlays().showFloatNotice(TranslationDirector::getText("trade.shop.BuyOK"), FloatNotice::Bought);
    m_pending.clear();
}

void CGameCorpsShopLayer::onProductTapped(CCNode* cell) {
    ProductItemView* tile = nullptr;
    ShopProductInfo* product = productOfCell(cell, &tile);
    if (!product || !hasDetail(product->itemType)) return;
    HomeCardDelegate* item = HomeData::createItem(-1, product->itemType, product->itemId, 1, 1, 1, false);
    if (!item) return;
    // The detail layer goes onto the page's parent when there is one, so it is a sibling of the
    // page and not part of it.
    CCNode* parent = getParent() ? getParent() : this;
    if (ItemCardInfoLayer* detail = ItemCardInfoLayer::create(item, tile->convertToWorldSpace(CCPointZero), -150))
        parent->addChild(detail, 100);
}
