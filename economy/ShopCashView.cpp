/*
 * Shows the real-money packages in a horizontal table and carries a purchase through to the
 * player's new balances. The server's list fills the product array, from which the table builds
 * its tiles. A tap holds the package as pending and starts the store purchase; a completed
 * purchase leads to an account request, whose reply updates the balances and the pending package
 * and then asks for the list again. The loading overlay spans each of these waits, so every way
 * out of a callback has to hide it or pass on to a further request.
 */
#include "economy/ShopCashView.h"

#include "device/MVPurchaseService.h"
#include "economy/ChargeItemView.h"
#include "economy/EconomyReply.h"
#include "economy/ShopProductInfo.h"
#include "economy/VIPLevelUPLayer.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/TranslationDirector.h"
#include "net/CGameSceneHttpManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "services/Services.h"
#include "ui/CGameHelpers.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {
constexpr float kCellWidth = 300;
constexpr float kCellHeight = 500;

// The shopkeeper's skeletal animation, playing its first movement at its own pace; null without
// its files.
CCArmature* shopkeeperAnimation() {
    const char* json = "AuctionUI/npc_xiaotianjiang_ani/npc_xiaotianjiang_arm.ExportJson";
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    CCArmatureDataManager* manager = CCArmatureDataManager::sharedArmatureDataManager();
    if (files->isFileExist(files->fullPathForFilename(json)))
        manager->addArmatureFileInfo("AuctionUI/npc_xiaotianjiang_ani/npc_xiaotianjiang_arm0.png",
                                     "AuctionUI/npc_xiaotianjiang_ani/npc_xiaotianjiang_arm0.plist", json);
    // The manager is shared and looked up by name, so this tells whether the animation is really
    // available before an armature is built from it.
    if (!manager->getArmatureData("npc_xiaotianjiang_arm")) return nullptr;
    CCArmature* armature = CCArmature::create("npc_xiaotianjiang_arm");
    if (armature) armature->getAnimation()->playByIndex(0);
    return armature;
}
// The player's balances as the server reports them after a store purchase ("data" of the
// account's info reply): the gems and the recharge total.
void applyAccountBalances(CCDictionary* data) {
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    // A balance missing from the reply is left as it is, not overwritten with a default.
    if (data->objectForKey("diamond")) player->setCash(ServerReply::amountOf(data, "diamond", -1));
    if (data->objectForKey("rmb_yuanbao"))
        player->getVipData().setVipExp(economy::intOf(data, "rmb_yuanbao"));
}

}  // namespace

ShopCashView* ShopCashView::create() {
    auto* view = new ShopCashView();
    if (!view->init()) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

ShopCashView::~ShopCashView() {
    // The notification centre does not retain its observers, so an entry left behind would call a
    // destroyed view.
    CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, "MSG_VIP_LEVEL_UP");
    CC_SAFE_RELEASE(m_products);
}

bool ShopCashView::init() {
    if (!CCLayer::init()) return false;
    m_products = CCArray::create();
    // The array comes autoreleased and has to last as long as the view. It is also made before the
    // table, which asks this view for its number of cells while being created.
    m_products->retain();
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    if (CCSprite* background = CCSprite::create("AuctionUI/BackGround.jpg")) {
        background->setPosition(ccp(size.width / 2, size.height / 2));
        addChild(background);
    }
    if (CCSprite* shade = CCSprite::create("PublicUI/blackPixel.png")) {
        const CCSize pixel = shade->getContentSize();
        // Stretches the small picture over the whole window: 4 pixels across 960 need a scale of
        // 240. A picture of zero width keeps scale 1 and avoids the division.
        shade->setScaleX(pixel.width > 0 ? size.width / pixel.width : 1);
        shade->setScaleY(pixel.height > 0 ? size.height / pixel.height : 1);
        shade->setPosition(ccp(size.width / 2, size.height / 2));
        shade->setOpacity(155);
        addChild(shade);
    }
    // The packages and the shopkeeper keep to the background's picture: on a frame wider than it
    // the row starts at its left side, not the frame's, and the shopkeeper stands on it.
    const float panel = panelWidth("AuctionUI/BackGround.jpg");
    // With a 1200 wide window and a 1000 wide panel the row starts at 100 and the shopkeeper
    // stands at 900.
    const float panelLeft = (size.width - panel) / 2;
    m_table = CCTableView::create(this, CCSizeMake(panel, size.height - 100));
    if (!m_table) return false;
    m_table->setPosition(ccp(panelLeft, 0));
    m_table->setDirection(kCCScrollViewDirectionHorizontal);
    m_table->setDelegate(this);
    m_table->setTouchPriority(kPriority);
    addChild(m_table, 1);
    const char* keeper = CGamePlayerInfoManager::getInstance()->getFestival() == 1
                             ? "festival/snow_girl.png"
                             : "AuctionUI/npc_xiaotianjiang_icon.png";
    if (CCSprite* shopkeeper = CCSprite::create(keeper)) {
        shopkeeper->setPosition(ccp(panelLeft + panel - 200, size.height / 2 - 105));
        addChild(shopkeeper, 2);
        if (CCArmature* animation = shopkeeperAnimation()) {
            animation->setScale(0.9f);
            animation->setPosition(ccp(shopkeeper->getContentSize().width / 2, shopkeeper->getContentSize().height / 2));
            shopkeeper->addChild(animation);
        }
    }
    CCNotificationCenter::sharedNotificationCenter()->addObserver(this, callfuncO_selector(ShopCashView::onVipLevelUp),
                                                                  "MSG_VIP_LEVEL_UP", nullptr);
    requestList();
    return true;
}

void ShopCashView::requestList() {
    Services::overlays().showLoading();
    CGameSceneHttpManager::getInstance()->requestPayUserProductList(this,
                                                                    callfuncO_selector(ShopCashView::onListReply));
}

void ShopCashView::onListReply(CCObject* reply) {
    Services::overlays().hideLoading();
    // A failed reply, or one without a list, leaves the packages already shown in place; the array
    // is emptied only once new data is at hand.
    if (!ServerReply::succeeded(reply)) return;
    CCArray* data = economy::arrayOf(ServerReply::dictionary(reply), "data");
    if (!data) return;
    m_products->removeAllObjects();
    CCObject* o = nullptr;
    CCARRAY_FOREACH(data, o) {
        auto* entry = dynamic_cast<CCDictionary*>(o);
        if (!entry) continue;
        ShopProductInfo* product = ShopProductInfo::createRechargeProduct(
            economy::intOf(entry, "id"), economy::intOf(entry, "buyTimes"), economy::intOf(entry, "days"), 1);
        if (product) m_products->addObject(product);
    }
    // The table keeps no copy of the products, so it must be reloaded whenever the array changes,
    // or its cells would no longer match the indexes.
    m_table->reloadData();
}

CCSize ShopCashView::cellSizeForTable(CCTableView*) {
    return CCSizeMake(kCellWidth, kCellHeight);
}

unsigned int ShopCashView::numberOfCellsInTableView(CCTableView*) {
    // One empty cell after the last package keeps it clear of the shopkeeper.
    return m_products->count() + 1;
}

CCTableViewCell* ShopCashView::tableCellAtIndex(CCTableView* table, unsigned int idx) {
    CCTableViewCell* cell = table->dequeueCell();
    if (!cell) {
        cell = new CCTableViewCell();
        cell->autorelease();
    }
    // A reused cell still holds the tile of the package it showed before.
    cell->removeAllChildrenWithCleanup(true);
    // The index just past the last package is the spacer cell: with 5 packages, index 5 returns
    // empty.
    if (idx >= m_products->count()) return cell;
    auto* product = static_cast<ShopProductInfo*>(m_products->objectAtIndex(idx));
    if (ChargeItemView* tile = ChargeItemView::create(product, this, menu_selector(ShopCashView::onTile), kPriority)) {
        // The node retains its user object, so the product outlives a refill of the array for as
        // long as the tile exists. buy reads it back from here.
        tile->setUserObject(product);
        tile->setPosition(ccp(150, 426));
        cell->addChild(tile, 0, kTileTag);
    }
    return cell;
}

void ShopCashView::tableCellTouched(CCTableView*, CCTableViewCell* cell) {
    if (auto* tile = cell ? dynamic_cast<ChargeItemView*>(cell->getChildByTag(kTileTag)) : nullptr) buy(tile);
}

// Finds the tile as the button's direct parent; a button nested any deeper would make the tap do
// nothing. A touch on the cell itself reaches buy through tableCellTouched.
void ShopCashView::onTile(CCObject* sender) {
    auto* button = dynamic_cast<CCNode*>(sender);
    if (auto* tile = button ? dynamic_cast<ChargeItemView*>(button->getParent()) : nullptr) buy(tile);
}

// The name handed to the store follows the purchases left: for id 3 the key is
// trade.shop.Recharge.Name3.double.mirva while at least one remains, and
// trade.shop.Recharge.Name3.mirva after that.
std::string ShopCashView::storeName(const ShopProductInfo* product) {
    const bool doubled = product->timesLeft() >= 1;
    return TranslationDirector::getText(
        CCString::createWithFormat(doubled ? "trade.shop.Recharge.Name%d.double.mirva" : "trade.shop.Recharge.Name%d.mirva",
                                   product->id)
            ->getCString());
}

void ShopCashView::buy(ChargeItemView* tile) {
    auto* product = dynamic_cast<ShopProductInfo*>(tile->getUserObject());
    if (!product) return;
    // The purchase callback brings only a result code, so the package and its tile have to be
    // remembered before the purchase starts.
    m_pending.hold(tile, product);
    Services::overlays().showLoading();
    // A false result takes the overlay down at once; otherwise it stays until onPurchaseFinished.
    if (!MVPurchaseService::buy(product->price, product->storeProductId, storeName(product), this,
                                callfuncO_selector(ShopCashView::onPurchaseFinished)))
        Services::overlays().hideLoading();
}

void ShopCashView::onPurchaseFinished(CCObject* outcome) {
    auto* code = dynamic_cast<CCInteger*>(outcome);
    // An outcome that is not an integer counts as not purchased. Only a refusal shows a notice;
    // other unsuccessful results just remove the overlay.
    if (!code || code->getValue() != MVPurchaseService::kPurchased) {
        Services::overlays().hideLoading();
        if (code && code->getValue() == MVPurchaseService::kRefused)
            Services::overlays().showFloatNotice(TranslationDirector::getText("trade.shop.Recharge.failed"),
                                                 FloatNotice::RechargeFailed);
        return;
    }
    // The gems are the server's to credit: the account reply brings the balance.
    CGameSceneHttpManager::getInstance()->requestUserInfo(this, callfuncO_selector(ShopCashView::onAccountReply));
}

void ShopCashView::onAccountReply(CCObject* reply) {
    Services::overlays().hideLoading();
    // On failure the balances, the pending package's count and the list all stay as they were, and
    // only the error code is shown.
    if (!ServerReply::succeeded(reply)) {
        Services::overlays().showErrorCode(economy::replyErrorCode(reply));
        return;
    }
    if (CCDictionary* data = economy::dictOf(ServerReply::dictionary(reply), "data"))
        applyAccountBalances(data);
    if (ShopProductInfo* product = m_pending.product()) {
        // The count is raised before timesLeft is read, so the check below takes this purchase
        // into account. The tile may be gone by now and is tested separately from the product.
        product->bought = ServerReply::clampedSum(product->bought, 1);
        if (m_pending.tile() && product->timesLeft() < 1) m_pending.tile()->clearBuyLimit();
    }
    // The fresh list replaces the locally raised count with the server's own figures.
    requestList();
}

void ShopCashView::onVipLevelUp(CCObject*) {
    CCNode* parent = getParent();
    if (!parent) return;
    // The box goes on the parent, so it is a sibling of this view and not part of it; a view that
    // is not in a scene shows none.
    if (VIPLevelUPLayer* box = VIPLevelUPLayer::create()) parent->addChild(box, 100);
}
