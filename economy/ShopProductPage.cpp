/*
 * Builds the paged grid of the two shop pages and links each cell, tile and product so that a tap
 * can be traced back. addTileCell puts the tile in its cell under kTileTag and the product on the
 * tile as its user object; productOfCell walks the same links the other way. addGrid has to
 * succeed first, because tiles are appended to m_grid unchecked.
 */
#include "economy/ShopProductPage.h"

#include "economy/ProductItemView.h"
#include "economy/ShopProductInfo.h"
#include "ui/CGameHelpers.h"
#include "ui/CGameNormalButton.h"
#include "ui/TimerLabel.h"

USING_NS_CC;

namespace {
constexpr float kCellWidth = 250, kCellHeight = 290;
}  // namespace

ShopProductPage::ShopProductPage(int refreshButtonTag, int countdownTag)
    : m_refreshButtonTag(refreshButtonTag), m_countdownTag(countdownTag) {}

ShopProductPage::~ShopProductPage() = default;

bool ShopProductPage::addGrid() {
    const CCSize size = CCDirector::sharedDirector()->getWinSize();
    // Both pages lie on the shop's and the corps scene's background.
    m_panelWidth = panelWidth("AuctionUI/t_main_bg.jpg");
    // The margin is half of what the panel leaves free: a 960 panel on a 1136 screen starts at 88,
    // and panelRight() gives 88 + 960 = 1048.
    m_panelLeft = (size.width - m_panelWidth) / 2;
    m_grid = CGameGridView::create(CCSizeMake(m_panelWidth, size.height - 185), CCSizeMake(kCellWidth, kCellHeight), 2,
                                   0);
    if (!m_grid) return false;
    m_grid->setPosition(ccp(m_panelLeft, 90));
    m_grid->setTouchPriority(kPriority);
    m_grid->setTouchDelegate(this);
    addChild(m_grid, 1);
    return true;
}

void ShopProductPage::addTileCell(ProductItemView* tile, ShopProductInfo* product, SEL_CallFuncN countdownEnded,
                                  float drop) {
    tile->setScale(0.9f);
    // The node retains its user object, so the product lives at least as long as its tile.
    tile->setUserObject(product);
    tile->setCountdownCallback(this, countdownEnded);
    CCNode* cell = CCNode::create();
    cell->setContentSize(CCSizeMake(kCellWidth, kCellHeight));
    tile->setPosition(ccp(kCellWidth / 2, kCellHeight / 2 - drop));
    cell->addChild(tile, 0, kTileTag);
    m_grid->addItem(cell);
}

ShopProductInfo* ShopProductPage::productOfCell(CCNode* cell, ProductItemView** tile) {
    *tile = cell ? dynamic_cast<ProductItemView*>(cell->getChildByTag(kTileTag)) : nullptr;
    return *tile ? dynamic_cast<ShopProductInfo*>((*tile)->getUserObject()) : nullptr;
}

ProductItemView* ShopProductPage::tileAt(int index) const {
    return ProductItemView::inGrid(m_grid, index, kTileTag);
}

CGameNormalButton* ShopProductPage::getRefreshButton() const {
    // Before the page has built its bar this gives null, so callers must test the result.
    return dynamic_cast<CGameNormalButton*>(m_refreshBar ? m_refreshBar->getChildByTag(m_refreshButtonTag) : nullptr);
}

TimerLabel* ShopProductPage::getCountdown() const {
    return dynamic_cast<TimerLabel*>(m_refreshBar ? m_refreshBar->getChildByTag(m_countdownTag) : nullptr);
}
