/*
 * Builds a shop tile from a product and later switches it to its sold-out or locked look. Creation
 * lays down the background, whose size places everything else, then the picture, the name and the
 * buy button; the product's limit then decides between a price with bands and the sold-out form.
 * Parts that a product does not need stay null, so the later changes test for them first. The mask
 * is shared by the sold-out and locked looks and is added only once.
 */
#include "economy/ProductItemView.h"

#include <algorithm>

#include "gamedata/text/LocalizedFormat.h"
#include "economy/ShopDataManager.h"
#include "economy/ShopProductInfo.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/HomeData.h"
#include "ui/CGameGridView.h"
#include "ui/CGameHelpers.h"
#include "ui/CGameNormalButton.h"
#include "ui/TimerLabel.h"

USING_NS_CC;

namespace {

const ccColor3B kBlack = {0, 0, 0};
const ccColor3B kWhite = {255, 255, 255};

// Items shown with their own icon in their rarity frame; everything else shows the product picture.
bool showsItemIcon(int itemType) {
    switch (itemType) {
        case 2: case 4: case 15: case 24: case 26: return true;
        default: return false;
    }
}

const char* nameKeyFormat(int currency) {
    switch (currency) {
        case ShopProductInfo::kMoney: return "trade.shop.Recharge.Name%d";
        case ShopProductInfo::kCorpsCoins: return "guild.shop.Products.Name%d";
        default: return "trade.shop.Products.Name%d";
    }
}

std::string keyWithId(const char* format, int id) {
    return checkedFormat(format, "", {id});
}

}  // namespace

ProductItemView* ProductItemView::create(ShopProductInfo* product, CCObject* target, SEL_MenuHandler selector,
                                         int touchPriority) {
    auto* tile = new ProductItemView();
    // The null test has to come first, since the setup reads the product without checking it. A
    // tile whose setup fails is deleted here, before it was ever autoreleased.
    if (!product || !tile->initWithProduct(product, target, selector, touchPriority)) {
        delete tile;
        return nullptr;
    }
    tile->autorelease();
    return tile;
}

// The percentage left to pay is held between 10 and 100: a discount of 95 leaves 5, raised to 10,
// so a price of 200 shows 20, and a negative discount cannot raise the price. The subtraction is
// done in long long so that an extreme discount does not overflow.
int ProductItemView::shownPrice(const ShopProductInfo* product) {
    if (!product) return 0;
    // Whole percents, so that 30 % off 200 is 140 and not a rounding below it.
    const long long percent = std::clamp(100 - static_cast<long long>(product->discount), 10LL, 100LL);
    return ServerReply::heldInt(double(product->price) * double(percent) / 100.0);
}

// A times value below 1 means the offer has no limit, so timesLeft matters only for limited offers
// not sold for real money.
bool ProductItemView::isBuyable(const ShopProductInfo* product) {
    return product && (product->times < 1 || product->currency == ShopProductInfo::kMoney ||
                       product->timesLeft() > 0);
}

bool ProductItemView::initWithProduct(ShopProductInfo* product, CCObject* target, SEL_MenuHandler selector,
                                      int touchPriority) {
    if (!CCNode::init()) return false;
    CCSprite* background = spriteOrEmpty("PublicUI/s_product_bg.png");
    const CCSize size = background->getContentSize();
    // Set before any part is added, because the picture, the bands and the mask take their
    // positions from getContentSize.
    setContentSize(size);
    setAnchorPoint(ccp(0.5f, 0.5f));
    background->setPosition(ccp(size.width / 2, size.height / 2));
    addChild(background);

    addPicture(product);
    m_name = CCLabelTTF::create(
        TranslationDirector::getText(keyWithId(nameKeyFormat(product->currency), product->id).c_str()),
        TranslationDirector::getText("title.font"), 28);
    m_name->setColor(kBlack);
    m_name->setPosition(ccp(size.width / 2, 112));
    addChild(m_name, 2);
    if (product->storeProductId == kMonthlyCard) {
        // addBand must have somewhere to store the label it makes; this one is never changed
        // later, so the pointer is not kept.
        CCLabelTTF* card = nullptr;
        addBand(TranslationDirector::getText("trade.shop.month.card"), size.height - 160, &card);
    }

    m_buyButton = CGameNormalButton::create("PublicUI/BtnTopGreenSmall.png", nullptr, selector, target,
                                            touchPriority, true);
    if (!m_buyButton) return false;
    m_buyButton->setPosition(ccp(size.width / 2, 35));
    addChild(m_buyButton, 3);
    // Both the button and the name label must exist by now: the price goes on the button, and
    // addBands may replace the name's text.
    if (isBuyable(product)) {
        addPriceButton(product);
        addBands(product);
    } else {
        // No bands are added in this form, so the limit, days and countdown members stay null.
        m_buyButton->setNormalImage("PublicUI/BtnTopBlackSmall.png", 1);
        m_buyButton->setLabel(TranslationDirector::getText("trade.shop.SoldOut"),
                              TranslationDirector::getText("title.font"), 40, CCSizeZero, ccp(-1, -1));
        m_buyButton->setEnabled(false);
        addMask("AuctionUI/s_mask.png");
    }
    return true;
}

void ProductItemView::addPicture(ShopProductInfo* product) {
    const CCSize size = getContentSize();
    const CCPoint centre = ccp(size.width / 2, size.height - 85);
    std::string frame = "ItemUI/ItemRarity_s_Small.png";
    HomeCardDelegate* item = showsItemIcon(product->itemType)
                                 ? HomeData::createItem(-1, product->itemType, product->itemId, product->num, 1, 1, false)
                                 : nullptr;
    // When no item could be made, the tile falls back to the product picture and keeps the default
    // frame chosen above, as it does for types without an icon of their own.
    if (item) {
        m_picture = spriteOrEmpty(item->getIconPath(false));
        m_picture->setScale(1.45f);
        frame = CCString::createWithFormat("ItemUI/ItemRarity_%d_Small.png", item->getRarity())->m_sString;
    } else {
        m_picture = spriteOrEmpty(ShopDataManager::getProductImagePath(product));
    }
    m_picture->setPosition(centre);
    addChild(m_picture, 1);
    m_frame = spriteOrEmpty(frame);
    m_frame->setScale(1.5f);
    m_frame->setPosition(centre);
    addChild(m_frame, 1);
}

void ProductItemView::addPriceButton(ShopProductInfo* product) {
    // The size follows the list price, not the discounted one: 12000 at half price shows 6000 in
    // the smaller 35.
    const int fontSize = product->price >= 10000 ? 35 : 45;
    const int price = shownPrice(product);
    const char* font = TranslationDirector::getText("number.font");
    // The button's (0, 0) is its centre: the icon stands left of the middle, the price right of it.
    switch (product->currency) {
        case ShopProductInfo::kMoney:
            m_buyButton->setLabel(CCString::createWithFormat("\xEF\xBF\xA5%d", price)->getCString(), font, fontSize,
                                  CCSizeZero, ccp(-1, -1));
            return;
        case ShopProductInfo::kCoins:
        case ShopProductInfo::kGems:
        case ShopProductInfo::kCorpsCoins: {
            const char* icon = product->currency == ShopProductInfo::kCoins  ? "Map/m_icon_coin_small.png"
                               : product->currency == ShopProductInfo::kGems ? "Map/m_icon_gem_small.png"
                                                                             : "Map/m_icon_gem_corps.png";
            const float shift = product->price < 1000 ? 15 : 20;
            m_buyButton->setIcon(icon, ccp(-50, 0), 1);
            m_buyButton->setLabel(CCString::createWithFormat("%d", price)->getCString(), font, fontSize, CCSizeZero,
                                  ccp(shift, 0));
            return;
        }
        // Any other currency leaves the button without icon or label.
        default: return;
    }
}

void ProductItemView::addBands(ShopProductInfo* product) {
    const CCSize size = getContentSize();
    if (product->leftDays > 0)
        addBand(formatLocalized("trade.shop.LeftDays", product->leftDays), size.height - 30, &m_daysLabel);
    const int left = product->timesLeft();
    // A real-money package stays on sale after its limited purchases are used up; it then has no
    // limit band and keeps its plain name. While some remain, the name comes from the double key
    // instead.
    if (left > 0) {
        m_limitBackground =
            addBand(formatLocalized("trade.shop.BuyOnce", left, product->bought), 82, &m_limitLabel);
        if (product->currency == ShopProductInfo::kMoney)
            m_name->setString(TranslationDirector::getText(
                keyWithId("trade.shop.Recharge.Name%d.double", product->id).c_str()));
    }
    if (product->countdown > 0) {
        m_countdown =
            TimerLabel::create(product->countdown, 30, TranslationDirector::getText("number.font"), 2, 2);
        if (m_countdown) {
            m_countdown->setPosition(ccp(size.width / 2, size.height - 160));
            addChild(m_countdown, 4);
        }
    }
    if (product->discount > 0) {
        m_tape = spriteOrEmpty("AuctionUI/Tape.png");
        m_tape->setPosition(ccp(size.width - 30, size.height - 30));
        m_tape->setRotation(45);
        addChild(m_tape, 4);
        m_tapeLabel =
            CCLabelTTF::create(CCString::createWithFormat("%d%%OFF", product->discount)->getCString(),
                               TranslationDirector::getText("number.font"), 24);
        m_tapeLabel->setColor(kWhite);
        m_tapeLabel->setPosition(ccp(m_tape->getContentSize().width / 2, m_tape->getContentSize().height / 2));
        // As a child of the tape, the label turns with it and needs no rotation of its own.
        m_tape->addChild(m_tapeLabel);
    }
}

// The label is added to the tile beside the band, one layer higher, and not inside it. Whoever
// hides a band must therefore hide its label too, which is why the limit's band and label are both
// kept.
CCSprite* ProductItemView::addBand(const std::string& text, float y, CCLabelTTF** label) {
    CCSprite* band = spriteOrEmpty("PublicUI/t_depot_itembg.png");
    band->setPosition(ccp(getContentSize().width / 2, y));
    addChild(band, 2);
    *label = CCLabelTTF::create(text.c_str(), TranslationDirector::getText("title.font"), 26);
    (*label)->setPosition(ccp(getContentSize().width / 2, y));
    addChild(*label, 3);
    return band;
}

void ProductItemView::addMask(const char* image) {
    // A tile that is locked and later sold out keeps its first mask; a second one would darken it
    // further.
    if (m_mask) return;
    m_mask = spriteOrEmpty(image);
    m_mask->setPosition(ccp(getContentSize().width / 2, getContentSize().height / 2));
    // Layer 5 is above the tile's other parts, the highest of which are the countdown and the tape
    // at 4.
    addChild(m_mask, 5);
}

ProductItemView* ProductItemView::inGrid(const CGameGridView* grid, int index, int tag) {
    CCArray* items = grid ? grid->getItems() : nullptr;
    if (!items || index < 0 || index >= int(items->count())) return nullptr;
    auto* cell = static_cast<CCNode*>(items->objectAtIndex(unsigned(index)));
    // Gives null both for a cell with no child under the tag and for a child that is some other
    // kind of node.
    return dynamic_cast<ProductItemView*>(cell->getChildByTag(tag));
}

// Brings a tile built with a price to the same button and mask as one created sold out. The limit
// band goes, while the days, countdown and tape stay visible under the mask.
void ProductItemView::setSoldOut() {
    if (!m_buyButton) return;
    m_buyButton->setNormalImage("PublicUI/BtnTopBlackSmall.png", 1);
    // Without this the coin or gem icon of the price would remain beside the sold-out text.
    m_buyButton->removeIcon();
    m_buyButton->setLabel(TranslationDirector::getText("trade.shop.SoldOut"),
                          TranslationDirector::getText("title.font"), 40, CCSizeZero, ccp(-1, -1));
    m_buyButton->setEnabled(false);
    if (m_limitBackground) m_limitBackground->setVisible(false);
    if (m_limitLabel) m_limitLabel->setVisible(false);
    addMask("AuctionUI/s_mask.png");
}

void ProductItemView::setLocked() {
    addMask("AuctionUI/s_mask.png");
    // Only the touch is switched off; the price stays on the button.
    if (m_buyButton) m_buyButton->setEnabled(false);
}

void ProductItemView::setCountdownCallback(CCObject* target, SEL_CallFuncN selector) {
    if (m_countdown && target && selector) m_countdown->setFinishCallback(target, selector);
}
