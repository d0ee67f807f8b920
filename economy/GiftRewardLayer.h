#pragma once
// The contents of a VIP gift pack before it is bought: a modal box with the pack's items in a
// row of cells, the former and the current price, a close button and a buy button that hands
// back to the VIP page's buy step. The status bar hides while the box is up.
#include <vector>

#include "cocos2d.h"
#include "economy/VipGift.h"
#include "ui/CGameGridView.h"

class CGameNormalButton;
class CGameBoxBackground;

class GiftRewardLayer : public cocos2d::CCLayer, public CGameGridViewTouchDelegate {
public:
    static GiftRewardLayer* create(const std::vector<VipGiftItem>& items, int touchPriority, int formerPrice, int price);

    // Ignored unless both are given.
    void setBuyCallback(cocos2d::CCObject* target, cocos2d::SEL_MenuHandler selector);
    void onClose(cocos2d::CCObject* sender = nullptr);
    void onBuy(cocos2d::CCObject* sender);
    void gridItemTapped(cocos2d::CCNode* item) override;

    // The content of one item's cell: an item card, or an icon with the amount and the name, or
    // nothing (an empty cell) for a type the box does not show.
    static cocos2d::CCNode* makeCell(const VipGiftItem& item, int touchPriority);

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

    CGameGridView* getGrid() const { return m_grid; }
    CGameNormalButton* getCloseButton() const { return m_closeButton; }
    CGameNormalButton* getBuyButton() const { return m_buyButton; }
    CGameBoxBackground* getFrame() const { return m_frame; }

private:
    bool initWithItems(const std::vector<VipGiftItem>& items, int touchPriority, int formerPrice, int price);
    void opened();

    int m_priority = 0;
    cocos2d::CCObject* m_buyTarget = nullptr;  // not retained: the VIP page outlives its box
    cocos2d::SEL_MenuHandler m_buySelector = nullptr;
    CGameBoxBackground* m_frame = nullptr;
    CGameGridView* m_grid = nullptr;
    CGameNormalButton* m_closeButton = nullptr;
    CGameNormalButton* m_buyButton = nullptr;
};
