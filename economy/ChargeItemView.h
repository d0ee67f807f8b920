#pragma once
// One gem package of the recharge list as a tile: its picture in the package frame, its name, a
// tape with the bonus purchases left, the days left of a monthly package and the price button.
// It sits in a table, which hands it the taps: it registers for no touches of its own.
#include "cocos2d.h"

class CGameNormalButton;
class ShopProductInfo;

class ChargeItemView : public cocos2d::CCNode, public cocos2d::CCTargetedTouchDelegate {
public:
    // The listener is called with the button as sender.
    static ChargeItemView* create(ShopProductInfo* product, cocos2d::CCObject* target,
                                  cocos2d::SEL_MenuHandler selector, int touchPriority);

    void setLeftDays(int days);
    // No bonus purchases left: the tape goes and a real-money package takes its plain name.
    void clearBuyLimit();

    void onEnter() override {}
    void onExit() override {}
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void onButton(cocos2d::CCObject* sender);

    CGameNormalButton* getBuyButton() const { return m_buyButton; }
    cocos2d::CCLabelTTF* getNameLabel() const { return m_name; }
    cocos2d::CCSprite* getTape() const { return m_tape; }
    cocos2d::CCLabelTTF* getLimitLabel() const { return m_limitLabel; }
    cocos2d::CCSprite* getDaysBand() const { return m_daysBand; }
    cocos2d::CCLabelTTF* getDaysLabel() const { return m_daysLabel; }

private:
    bool initWithProduct(ShopProductInfo* product, cocos2d::CCObject* target, cocos2d::SEL_MenuHandler selector,
                         int touchPriority);

    int m_productId = 0;
    bool m_realMoney = false;
    CGameNormalButton* m_buyButton = nullptr;
    cocos2d::CCSprite* m_picture = nullptr;
    cocos2d::CCSprite* m_frame = nullptr;
    cocos2d::CCLabelTTF* m_name = nullptr;
    cocos2d::CCSprite* m_tape = nullptr;
    cocos2d::CCLabelTTF* m_limitLabel = nullptr;
    cocos2d::CCSprite* m_daysBand = nullptr;
    cocos2d::CCLabelTTF* m_daysLabel = nullptr;
    cocos2d::CCObject* m_target = nullptr;  // not retained: the page owns its tiles
    cocos2d::SEL_MenuHandler m_selector = nullptr;
    int m_touchPriority = 0;
};
