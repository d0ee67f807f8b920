/*
 * Declares a layer whose touch handlers and frame step work on one number, the container's
 * coordinate along the chosen axis. initWithViewSize has to succeed before touches arrive, since
 * the helpers use the container unchecked; the limits and the lazy loading numbers are set
 * separately and start at 0. Subclasses supply content on demand by overriding loadItemAtIndex,
 * which does nothing here.
 */
#pragma once
// The game's own one-way scroll view: a container the finger moves between two limits, pulled
// past them at half speed, coasting after the finger lifts, with an optional position indicator.
#include "cocos2d.h"

class CGameBaseScrollView : public cocos2d::CCLayer {
public:
    enum { kHorizontal = 1, kVertical = 2 };

    explicit CGameBaseScrollView(int touchPriority);
    ~CGameBaseScrollView() override;

    bool initWithViewSize(const cocos2d::CCSize& viewSize, cocos2d::CCNode* container, int direction);
    // The container's coordinate along the axis stays between them.
    void setScrollLimits(float maxOffset, float minOffset);
    void setClippingEnabled(bool enabled) { m_clipping = enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    // The view stores a plain pointer and neither retains the node nor adds it as a child, so the
    // owner has to keep it alive.
    void setIndicator(cocos2d::CCNode* indicator) { m_indicator = indicator; }
    void setSecondIndicator(cocos2d::CCNode* indicator) { m_secondIndicator = indicator; }
    // Lazy loading while coasting: fewer than limit items loaded asks for those coming into view.
    void setLazyItems(const cocos2d::CCSize& itemSize, int itemCount, int loadLimit);
    cocos2d::CCArray* getLoadedItems() { return m_loadedItems; }

    cocos2d::CCNode* getContainer() const { return m_container; }
    const cocos2d::CCSize& getViewSize() const { return m_viewSize; }
    const cocos2d::CCPoint& getVelocity() const { return m_velocity; }
    bool isAtRest() const { return m_atRest; }
    bool isPulled() const { return m_pulled; }

    virtual void loadItemAtIndex(int index) { CC_UNUSED_PARAM(index); }

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void visit() override;

private:
    // Any direction other than kHorizontal, the initial 0 included, counts as vertical.
    bool horizontal() const { return m_direction == kHorizontal; }
    float along(const cocos2d::CCPoint& p) const { return horizontal() ? p.x : p.y; }
    float coordinate() const { return along(m_container->getPosition()); }
    void setCoordinate(float c);
    float viewLength() const { return horizontal() ? m_viewSize.width : m_viewSize.height; }
    void showIndicators(bool shown);
    void updateIndicator();
    void coast(float dt);
    void stopCoasting();

    int m_direction = 0;
    // Also true while a finger drags. It is cleared when a touch that moved lifts, and coast stops
    // when it finds it set.
    bool m_atRest = false;
    bool m_moved = false;
    bool m_clipping = false;
    // Set once a move reaches a limit, and kept until the next touch begins.
    bool m_pulled = false;
    float m_maxLimit = 0;
    float m_minLimit = 0;
    float m_maxSlack = 0;
    float m_minSlack = 0;
    bool m_enabled = true;
    // Kept alive as a child of this layer.
    cocos2d::CCNode* m_container = nullptr;
    cocos2d::CCSize m_itemSize;
    int m_itemCount = 0;
    int m_loadLimit = 0;
    cocos2d::CCArray* m_loadedItems = nullptr;
    cocos2d::CCRect m_viewRect;
    cocos2d::CCSize m_viewSize;
    cocos2d::CCNode* m_indicator = nullptr;
    cocos2d::CCNode* m_secondIndicator = nullptr;
    cocos2d::CCPoint m_lastPoint;
    // The last move between the limits, in points; during a spring back, the distance still to go.
    cocos2d::CCPoint m_velocity;
};
