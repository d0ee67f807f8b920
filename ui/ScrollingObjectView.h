#pragma once
// A reel: a clipped window onto a ring of equal items that wraps without end. It puts an item on
// the centre line, moves by a distance, spins, and decelerates to rest on a chosen item.
#include "cocos2d.h"

class CGameClipView;

class ScrollingObjectView : public cocos2d::CCLayer {
public:
    enum { kHorizontal = 1, kVertical = 2 };

    static ScrollingObjectView* create(int direction, const cocos2d::CCSize& itemSize,
                                       const cocos2d::CCSize& viewSize);
    ScrollingObjectView();
    ~ScrollingObjectView() override;
    virtual bool initWithDirection(int direction, const cocos2d::CCSize& itemSize,
                                   const cocos2d::CCSize& viewSize);

    void addObject(cocos2d::CCNode* node);
    // Wraps node in a slot of the item size, centred across and on the slot's baseline.
    void addCenteredObject(cocos2d::CCNode* node);
    cocos2d::CCNode* objectAtIndex(int index);
    int count() const { return int(m_items->count()); }

    void selectIndex(int index);
    // A positive delta moves the items down (or left).
    void scrollBy(const cocos2d::CCPoint& delta);
    void startSpin(float speed);
    // Comes to rest with index on the centre line after time seconds, having made one more turn.
    void stopAtIndex(int index, float time);
    // Puts the nearest item (or the last stop's target) on the centre line; its index, or -1.
    int snapToCentre();

    bool isSpinning() const { return m_spinning; }
    bool isStopping() const { return m_stopping; }
    CGameClipView* getClipView() const { return m_clipView; }
    void update(float dt) override;

private:
    float ringLength() const { return m_itemSize.height * count(); }
    float itemY(int i) { return objectAtIndex(i)->getPositionY(); }
    void setItemY(int i, float y) { objectAtIndex(i)->setPositionY(y); }

    int m_direction = 0;
    cocos2d::CCArray* m_items = nullptr;
    cocos2d::CCSize m_itemSize;
    cocos2d::CCSize m_viewSize;
    bool m_spinning = false;
    bool m_stopping = false;
    float m_deceleration = 0;
    int m_targetIndex = -1;
    float m_speed = 0;
    cocos2d::CCNode* m_container = nullptr;
    CGameClipView* m_clipView = nullptr;
};
