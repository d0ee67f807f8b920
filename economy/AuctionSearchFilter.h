#pragma once
// The auction search's filter: two wrap-around reels, the item type on the left and the sort
// order on the right, each snapping to the entry on its centre line when the finger lifts.
#include "cocos2d.h"

class ScrollingObjectView;

class AuctionSearchFilter : public cocos2d::CCLayer {
public:
    static constexpr int kItemTypes = 5;
    static constexpr int kSortKinds = 6;
    // The item-type code a reel index sends: hero cards, equipment, gems, materials, all.
    static int itemTypeOfIndex(int index);

    static AuctionSearchFilter* create(int touchPriority);
    bool init() override;

    int getItemType() const { return itemTypeOfIndex(m_itemTypeIndex); }
    void setItemType(int code);
    // The kind the server is sent: the sort index + 1.
    int getSortKind() const { return m_sortIndex + 1; }
    void setSortKind(int kind);
    int getItemTypeIndex() const { return m_itemTypeIndex; }
    int getSortIndex() const { return m_sortIndex; }
    ScrollingObjectView* getItemTypeReel() const { return m_typeReel; }
    ScrollingObjectView* getSortReel() const { return m_sortReel; }

    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch*, cocos2d::CCEvent*) override {}

private:
    int m_touchPriority = 0;
    int m_itemTypeIndex = 5;  // beyond the reel until chosen: reads as all types
    int m_sortIndex = 3;
    ScrollingObjectView* m_typeReel = nullptr;
    ScrollingObjectView* m_sortReel = nullptr;
    ScrollingObjectView* m_active = nullptr;
};
