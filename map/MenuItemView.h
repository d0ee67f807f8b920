#pragma once
// The item bar of the hub's slide-up menus: a row of item buttons centred on the screen, swapped
// for another row with a short animation, telling its owner when the new row has arrived.
#include "cocos2d.h"

class MenuItemView : public cocos2d::CCNode {
public:
    static constexpr float kRowY = 95;
    static constexpr float kLeaveDrop = 150;
    static constexpr float kLeaveSeconds = 0.2f;
    static constexpr float kArriveSeconds = 0.3f;

    static MenuItemView* create(const cocos2d::CCSize& itemSize);
    ~MenuItemView() override;

    void setDoneCallback(cocos2d::CCObject* target, cocos2d::SEL_CallFunc selector);
    // Hidden, with a taller touch area, until show.
    void addItem(cocos2d::CCNode* item);
    // Without replace the pending items appear in place; with it the shown row drops away first
    // and the pending items slide in from the right.
    void show(bool replace);
    void clear();
    // (0, 0) for an index outside the shown row.
    cocos2d::CCPoint getItemWorldPosition(int index);
    void replaceItem(cocos2d::CCNode* oldItem, cocos2d::CCNode* newItem);
    // Centre x of item k of a row of n.
    float layoutX(int k, int n) const;

    cocos2d::CCArray* getPending() const { return m_pending; }
    cocos2d::CCArray* getShown() const { return m_shown; }

private:
    bool initWithItemSize(const cocos2d::CCSize& itemSize);
    float rowWidth() const;
    void onItemLeft(cocos2d::CCNode* item);
    void slideInPending();
    void onItemArrived(cocos2d::CCNode* item);

    cocos2d::CCSize m_itemSize;
    cocos2d::CCArray* m_pending = nullptr;
    cocos2d::CCArray* m_shown = nullptr;
    cocos2d::CCObject* m_target = nullptr;  // not retained: the hub owns the bar
    cocos2d::SEL_CallFunc m_selector = nullptr;
    int m_arriving = 0;
};
