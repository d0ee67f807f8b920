#pragma once
// One listing as a cell of the auction grids: the item, its name, the listing's state with a
// live countdown, and one action button whose meaning the grid's owner decides. The cell follows
// its listing's clock and redraws itself when the listing moves on.
#include "cocos2d.h"
#include "economy/AuctionItemInfo.h"

class CGameGridView;
class CGameGridViewTouchDelegate;
class CGameNormalButton;
class TimerLabel;

class AuctionItemView : public cocos2d::CCNode {
public:
    // Null for a listing not read yet (status 0). The selector receives the button, whose
    // parent is the cell.
    static AuctionItemView* create(AuctionItemInfo* listing, cocos2d::CCObject* target,
                                   cocos2d::SEL_MenuHandler selector, int touchPriority);
    ~AuctionItemView() override;

    // The auction grids: the screen's width by its height less the header, cells of 300 by 325,
    // two to a line, scrolling sideways; placed at the bottom of the panel (the whole screen on
    // the design's frame, the background picture, centred, on a wider one).
    static CGameGridView* createGrid(const char* emptyText, CGameGridViewTouchDelegate* delegate, int touchPriority);
    // A grid holds each cell centred in a plain node of the cell's size, as its child kCellTag.
    static constexpr int kCellTag = 1;
    static cocos2d::CCNode* createGridNode(AuctionItemInfo* listing, cocos2d::CCObject* target,
                                           cocos2d::SEL_MenuHandler selector, int touchPriority);
    static AuctionItemView* cellOfGridNode(cocos2d::CCNode* node);
    // The cell whose action button this is, when it still shows a listing.
    static AuctionItemView* cellOfButton(cocos2d::CCObject* button);
    // The detail popup of a grid node's item, at the cell, over the scene; false without a listing.
    static bool showItemDetail(cocos2d::CCNode* node, int touchPriority);

    std::string getItemName() const;
    void onStatusChanged(cocos2d::CCObject* listing);

    AuctionItemInfo* getListing() const { return static_cast<AuctionItemInfo*>(const_cast<AuctionItemView*>(this)->getUserObject()); }
    CGameNormalButton* getButton() const { return m_button; }
    cocos2d::CCLabelTTF* getStateLabel() const { return m_state; }
    TimerLabel* getCountdown() const { return m_countdown; }
    cocos2d::CCLabelTTF* getSoldPrice() const { return m_soldPrice; }
    bool isOwnListing() const;

private:
    bool init(AuctionItemInfo* listing, cocos2d::CCObject* target, cocos2d::SEL_MenuHandler selector,
              int touchPriority);
    void buildHeroIcon(int rarity, const std::string& icon);
    void buildItemIcon(int rarity, const std::string& icon, int count);
    void buildState(AuctionItemInfo* listing);
    void setState(const char* key, const cocos2d::CCPoint& at);
    void showPrice(long long price);
    void showText(const char* key);
    void restartCountdown(AuctionItemInfo* listing);

    cocos2d::CCLabelTTF* m_name = nullptr;
    cocos2d::CCLabelTTF* m_state = nullptr;
    cocos2d::CCLabelTTF* m_soldPrice = nullptr;
    TimerLabel* m_countdown = nullptr;
    CGameNormalButton* m_button = nullptr;
};
