#pragma once
// One row of the mop-up results box: a sweep's title, its currencies and its reward cards, or the
// contents of a bought pack. It reports taps on its cards to its owner.
#include "cocos-ext.h"
#include "home/MoveDelegate.h"
#include "map/MopUpSweepResult.h"

class CGameDropItemsCell : public cocos2d::extension::CCTableViewCell, public MoveDelegate {
public:
    // Children by tag.
    enum Tag { kTitle = 1, kCurrency, kCurrencyIcon, kExp, kExpIcon, kEmpty, kFirstCard = 100 };

    static CGameDropItemsCell* create(const MopUpSweepResult& sweep, int index, bool packMode);
    // Called with the tapped card.
    void setCardTapCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFuncO selector);

    void onCardTapped(cocos2d::CCNode* node) override;

private:
    bool initWithSweep(const MopUpSweepResult& sweep, int index, bool packMode);

    cocos2d::CCObject* m_tapTarget = nullptr;  // not retained: the box owns its rows
    cocos2d::SEL_CallFuncO m_tapSelector = nullptr;
};
