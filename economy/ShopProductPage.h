#pragma once
// A shop page of products as tiles in a paged grid beside a refresh bar: the item shop and the
// corps shop. The grid (as wide as the screen and 185 lower, two rows of 250 x 290 cells, at y 90),
// the tiles' cells and the purchase on its way are the same on both; each page asks its own
// server, checks its own currency and lays out its own bar. On a frame wider than the panel's
// picture the grid keeps to the panel, centred, and the bar to the panel's right side.
#include "cocos2d.h"
#include "economy/ShopPurchase.h"
#include "ui/CGameGridView.h"

class CGameNormalButton;
class TimerLabel;

class ShopProductPage : public cocos2d::CCLayer, public CGameGridViewTouchDelegate {
public:
    static constexpr int kTileTag = 1;
    static constexpr int kPriority = -131;

    CGameGridView* getGrid() const { return m_grid; }
    // The tile of the grid's cell at an index, or null.
    ProductItemView* tileAt(int index) const;
    CGameNormalButton* getRefreshButton() const;
    TimerLabel* getCountdown() const;

protected:
    // The refresh bar holds its button and its countdown under these tags. Both out of line, where
    // the tiles' class is complete for the purchase on its way.
    ShopProductPage(int refreshButtonTag, int countdownTag);
    ~ShopProductPage() override;

    // The grid, this page its touch delegate; false when it cannot be built.
    bool addGrid();
    // The x of the panel's right side (the screen's on a screen no wider than the panel).
    float panelRight() const { return m_panelLeft + m_panelWidth; }
    // A product's tile into a cell of its own, drop points below the cell's centre, appended to
    // the grid: scaled to it, the product as its user object, its countdown's end calling
    // countdownEnded on this page.
    void addTileCell(ProductItemView* tile, ShopProductInfo* product, cocos2d::SEL_CallFuncN countdownEnded,
                     float drop);
    // The tile a tapped cell holds and its product; null when it holds none.
    static ShopProductInfo* productOfCell(cocos2d::CCNode* cell, ProductItemView** tile);

    CGameGridView* m_grid = nullptr;
    cocos2d::CCNode* m_refreshBar = nullptr;
    cocos2d::CCLabelTTF* m_refreshPrice = nullptr;
    PendingPurchase m_pending;

private:
    float m_panelLeft = 0, m_panelWidth = 0;
    int m_refreshButtonTag;
    int m_countdownTag;
};
