#pragma once
// One offer of the item shop or the corps shop as a tile: the product's picture in its rarity
// frame, its name, its limit, days-left and countdown bands, a discount tape, and a buy button
// showing the price after the discount; or the sold-out form once its limit is reached. The
// product is the tile's user object, set by the page that lays the tiles out.
#include "cocos2d.h"

class CGameGridView;
class CGameNormalButton;
class ShopProductInfo;
class TimerLabel;

class ProductItemView : public cocos2d::CCNode {
public:
    // The store identifier of the monthly gem card.
    static constexpr const char* kMonthlyCard = "ashmere.diamond.1month.2";

    // The buy button calls target->selector(button); null when the node cannot be built.
    static ProductItemView* create(ShopProductInfo* product, cocos2d::CCObject* target,
                                   cocos2d::SEL_MenuHandler selector, int touchPriority);

    // The price on the button: the list price less the discount, never below a tenth of it.
    static int shownPrice(const ShopProductInfo* product);
    // A real-money package is always buyable; other offers until their limit is reached.
    static bool isBuyable(const ShopProductInfo* product);

    // The tile of the index-th cell of a shop grid (kept in each cell under tag), or null.
    static ProductItemView* inGrid(const CGameGridView* grid, int index, int tag);

    void setSoldOut();
    // The grey mask over the tile and a dead button: an offer not unlocked yet.
    void setLocked();
    // Called when the tile's countdown ends (only for a tile that has one).
    void setCountdownCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFuncN selector);

    CGameNormalButton* getBuyButton() const { return m_buyButton; }
    cocos2d::CCSprite* getPicture() const { return m_picture; }
    cocos2d::CCSprite* getFrame() const { return m_frame; }
    cocos2d::CCLabelTTF* getNameLabel() const { return m_name; }
    cocos2d::CCSprite* getLimitBackground() const { return m_limitBackground; }
    cocos2d::CCLabelTTF* getDaysLabel() const { return m_daysLabel; }
    cocos2d::CCLabelTTF* getLimitLabel() const { return m_limitLabel; }
    TimerLabel* getCountdown() const { return m_countdown; }
    cocos2d::CCSprite* getTape() const { return m_tape; }
    cocos2d::CCLabelTTF* getTapeLabel() const { return m_tapeLabel; }
    cocos2d::CCSprite* getMask() const { return m_mask; }

private:
    bool initWithProduct(ShopProductInfo* product, cocos2d::CCObject* target, cocos2d::SEL_MenuHandler selector,
                         int touchPriority);
    void addPicture(ShopProductInfo* product);
    void addPriceButton(ShopProductInfo* product);
    void addBands(ShopProductInfo* product);
    cocos2d::CCSprite* addBand(const std::string& text, float y, cocos2d::CCLabelTTF** label);
    void addMask(const char* image);

    CGameNormalButton* m_buyButton = nullptr;
    cocos2d::CCSprite* m_picture = nullptr;
    cocos2d::CCSprite* m_frame = nullptr;
    cocos2d::CCLabelTTF* m_name = nullptr;
    cocos2d::CCSprite* m_limitBackground = nullptr;
    cocos2d::CCLabelTTF* m_daysLabel = nullptr;
    cocos2d::CCLabelTTF* m_limitLabel = nullptr;
    TimerLabel* m_countdown = nullptr;
    cocos2d::CCSprite* m_tape = nullptr;
    cocos2d::CCLabelTTF* m_tapeLabel = nullptr;
    cocos2d::CCSprite* m_mask = nullptr;
};
