/*
 * Lays out one shop product as a tile and passes taps on it to a single listener. Everything is
 * built once from the product, of which only the id and the real-money flag are kept, so later
 * updates work from those. setLeftDays and clearBuyLimit change the finished tile in place. A tap
 * on the frame and a press of the price button both end in onButton.
 */
#include "economy/ChargeItemView.h"

#include "gamedata/text/LocalizedFormat.h"
#include "economy/ProductItemView.h"
#include "economy/ShopDataManager.h"
#include "economy/ShopProductInfo.h"
#include "gamedata/text/TranslationDirector.h"
#include "ui/CGameHelpers.h"
#include "ui/CGameNormalButton.h"

USING_NS_CC;

namespace {
const ccColor3B kBlack = {0, 0, 0};

std::string nameKey(const char* format, int id) {
    return checkedFormat(format, "", {id});
}
}  // namespace

ChargeItemView* ChargeItemView::create(ShopProductInfo* product, CCObject* target, SEL_MenuHandler selector,
                                       int touchPriority) {
    auto* tile = new ChargeItemView();
    // The null check must come first, as initWithProduct reads the product without testing it.
    if (!product || !tile->initWithProduct(product, target, selector, touchPriority)) {
        delete tile;
        return nullptr;
    }
    tile->autorelease();
    return tile;
}

bool ChargeItemView::initWithProduct(ShopProductInfo* product, CCObject* target, SEL_MenuHandler selector,
                                     int touchPriority) {
    if (!CCNode::init()) return false;
    m_target = target;
    m_selector = selector;
    m_touchPriority = touchPriority;
    m_productId = product->id;
    m_realMoney = product->currency == ShopProductInfo::kMoney;

    m_frame = spriteOrEmpty("AuctionUI/ShopProductUI/s_product_100.png");
    m_frame->setPosition(ccp(0, -75));
    m_picture = spriteOrEmpty(ShopDataManager::getProductImagePath(product));
    // A product with an icon has its picture behind the frame; without one the picture lies on top
    // of the frame.
    if (product->icon > 0) {
        m_picture->setScale(1.1f);
        m_picture->setPosition(ccp(0, 95));
        addChild(m_picture, 0);
        addChild(m_frame, 1);
    } else {
        m_picture->setPosition(ccp(0, 97));
        addChild(m_frame, 0);
        addChild(m_picture, 1);
    }
    const bool first = product->id == 1;
    m_name = CCLabelTTF::create(
        TranslationDirector::getText(nameKey("trade.shop.Recharge.Name%d", product->id).c_str()),
        TranslationDirector::getText("title.font"), first ? 27 : 36);
    m_name->setColor(kBlack);
    m_name->setPosition(ccp(0, first ? -110 : -85));
    addChild(m_name, 2);
    if (product->storeProductId == ProductItemView::kMonthlyCard) {
        CCLabelTTF* card = CCLabelTTF::create(TranslationDirector::getText("trade.shop.month.card"),
                                              TranslationDirector::getText("title.font"), 28);
        card->setColor(kBlack);
        card->setPosition(ccp(0, -47));
        addChild(card, 2);
    }
    const int left = product->timesLeft();
    if (left > 0) {
        m_tape = spriteOrEmpty("AuctionUI/Tape.png");
        m_tape->setScale(1.2f);
        m_tape->setRotation(45);
        m_tape->setPosition(ccp(m_frame->getContentSize().width / 2 - 40, 190));
        addChild(m_tape, 3);
        m_limitLabel =
            CCLabelTTF::create(formatLocalized("trade.shop.BuyLimit", left, product->bought).c_str(),
                               TranslationDirector::getText("title.font"), 34);
        // The label is a child of the tape, so it is placed in the tape's own coordinates and
        // turns, scales and hides with it.
        m_limitLabel->setPosition(ccp(m_tape->getContentSize().width / 2, m_tape->getContentSize().height / 2));
        m_tape->addChild(m_limitLabel);
        // While purchases are left, a real-money product shows its ".double" name, which
        // clearBuyLimit later replaces with the plain one.
        if (m_realMoney)
            m_name->setString(TranslationDirector::getText(
                nameKey("trade.shop.Recharge.Name%d.double", product->id).c_str()));
    }
    if (product->leftDays > 0) setLeftDays(product->leftDays);
    m_buyButton = CGameNormalButton::create("AuctionUI/ShopProductUI/s_product_button.png", nullptr,
                                            menu_selector(ChargeItemView::onButton), this, touchPriority, true);
    // Returning false makes create delete the tile, so a tile that create hands out has a button.
    if (!m_buyButton) return false;
    m_buyButton->setStrokeLabel(formatLocalized("trade.shop.Recharge.price", double(product->price)).c_str(),
                                TranslationDirector::getText("title.font"), 40, CCSizeZero, ccp(-1, -1), 2);
    m_buyButton->setPosition(ccp(0, -260));
    addChild(m_buyButton, 2);
    return true;
}

// The first call builds the band and the label, and later calls only change the text, so it can be
// repeated without stacking nodes. A tile built with no days left gets both on its first call
// here.
void ChargeItemView::setLeftDays(int days) {
    const std::string text = formatLocalized("trade.shop.LeftDays", days);
    if (m_daysLabel) {
        m_daysLabel->setString(text.c_str());
        return;
    }
    m_daysBand = spriteOrEmpty("PublicUI/t_depot_itembg.png");
    m_daysBand->setScaleX(0.5f);
    m_daysBand->setPosition(ccp(0, 80));
    addChild(m_daysBand, 3);
    m_daysLabel = CCLabelTTF::create(text.c_str(), TranslationDirector::getText("title.font"), 32);
    m_daysLabel->setPosition(ccp(0, 80));
    addChild(m_daysLabel, 4);
}

void ChargeItemView::clearBuyLimit() {
    if (m_limitLabel) m_limitLabel->setVisible(false);
    if (m_tape) m_tape->setVisible(false);
    // The name key is rebuilt from the stored id, since the product itself is not kept. Other
    // currencies never took the ".double" name and need no change.
    if (m_realMoney)
        m_name->setString(
            TranslationDirector::getText(nameKey("trade.shop.Recharge.Name%d", m_productId).c_str()));
}

bool ChargeItemView::ccTouchBegan(CCTouch* touch, CCEvent*) {
    // boundingBox is in the coordinates of the frame's parent, which is this tile, so the touch is
    // converted to the tile's space and not the frame's.
    return m_frame && m_frame->boundingBox().containsPoint(convertTouchToNodeSpace(touch));
}

void ChargeItemView::ccTouchEnded(CCTouch*, CCEvent*) {
    // The end position is not checked: a touch that began on the frame counts as a tap wherever it
    // is lifted.
    onButton(m_buyButton);
}

void ChargeItemView::onButton(CCObject*) {
    if (m_target && m_selector) (m_target->*m_selector)(m_buyButton);
}
