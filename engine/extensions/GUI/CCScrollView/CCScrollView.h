#pragma once
#include "cocos2d.h"

NS_CC_EXT_BEGIN

typedef enum {
    kCCScrollViewDirectionNone = -1,
    kCCScrollViewDirectionHorizontal = 0,
    kCCScrollViewDirectionVertical,
    kCCScrollViewDirectionBoth
} CCScrollViewDirection;

class CCScrollView;

class CCScrollViewDelegate {
public:
    virtual ~CCScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(CCScrollView* view) = 0;
    virtual void scrollViewDidZoom(CCScrollView* view) = 0;
};

// A window of viewSize onto a larger container that the finger drags. A fling keeps the content
// moving and slows it each frame; content pulled past its ends (bounceable) springs back.
class CCScrollView : public CCLayer {
public:
    CCScrollView();
    ~CCScrollView() override;

    static CCScrollView* create(CCSize size, CCNode* container = nullptr);
    static CCScrollView* create();
    bool init() override;
    virtual bool initWithViewSize(CCSize size, CCNode* container = nullptr);

    void registerWithTouchDispatcher() override;
    void setTouchEnabled(bool e) override;

    // The offset is the container's position. Overridable so that a subclass sees every change.
    virtual void setContentOffset(CCPoint offset, bool animated = false);
    CCPoint getContentOffset();
    // Moves the container there over dt, reporting each frame as a scroll.
    virtual void setContentOffsetInDuration(CCPoint offset, float dt);

    void setZoomScale(float s);
    void setZoomScale(float s, bool animated);
    float getZoomScale();
    void setMinScale(float s) { m_fMinScale = s; }
    void setMaxScale(float s) { m_fMaxScale = s; }

    // The container's offsets at the end and at the start of the content.
    CCPoint minContainerOffset();
    CCPoint maxContainerOffset();
    bool isNodeVisible(CCNode* node);
    void pause(CCObject* sender);
    void resume(CCObject* sender);

    bool isDragging() { return m_bDragging; }
    bool isTouchMoved() { return m_bTouchMoved; }
    bool isBounceable() { return m_bBounceable; }
    void setBounceable(bool bBounceable) { m_bBounceable = bBounceable; }

    CCSize getViewSize() { return m_tViewSize; }
    void setViewSize(CCSize size);
    CCNode* getContainer() { return m_pContainer; }
    void setContainer(CCNode* pContainer);

    CCScrollViewDirection getDirection() { return m_eDirection; }
    virtual void setDirection(CCScrollViewDirection eDirection) { m_eDirection = eDirection; }

    CCScrollViewDelegate* getDelegate() { return m_pDelegate; }
    void setDelegate(CCScrollViewDelegate* pDelegate) { m_pDelegate = pDelegate; }

    bool ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent) override;
    void ccTouchMoved(CCTouch* pTouch, CCEvent* pEvent) override;
    void ccTouchEnded(CCTouch* pTouch, CCEvent* pEvent) override;
    void ccTouchCancelled(CCTouch* pTouch, CCEvent* pEvent) override;

    // The content size is the container's.
    void setContentSize(const CCSize& size) override;
    const CCSize& getContentSize() const override;

    void updateInset();
    bool isClippingToBounds() { return m_bClippingToBounds; }
    void setClippingToBounds(bool bClippingToBounds) { m_bClippingToBounds = bClippingToBounds; }

    void visit() override;
    void addChild(CCNode* child, int zOrder, int tag) override;
    void addChild(CCNode* child, int zOrder) override;
    void addChild(CCNode* child) override;

    // The view's rectangle in world space (scaled by every parent).
    CCRect getViewRect();

    // The scheduled step of an animated scroll.
    virtual void performedAnimatedScroll(float dt);

protected:
    void relocateContainer(bool animated);
    void deaccelerateScrolling(float dt);
    void stoppedAnimatedScroll(CCNode* node);
    void beforeDraw();
    void afterDraw();
    void handleZoom();

    float m_fZoomScale;
    float m_fMinZoomScale;
    float m_fMaxZoomScale;
    CCScrollViewDelegate* m_pDelegate;
    CCScrollViewDirection m_eDirection;
    bool m_bDragging;
    CCPoint m_tContentOffset;
    CCNode* m_pContainer;
    bool m_bTouchMoved;
    CCPoint m_fMaxInset;
    CCPoint m_fMinInset;
    CCPoint m_tScrollDistance;  // the last move of a drag, then the fling's step per frame
    CCPoint m_tTouchPoint;
    float m_fTouchLength;
    CCArray* m_pTouches;
    CCSize m_tViewSize;
    float m_fMinScale, m_fMaxScale;
    bool m_bClippingToBounds;
    bool m_bBounceable;
    bool m_bScissorRestored;
    CCRect m_tParentScissorRect;
};

NS_CC_EXT_END
