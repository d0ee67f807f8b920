/*
 * Scrolls and zooms one container node behind a clipped window. The container's position is the
 * scroll offset, and finger moves, fling steps and zooms all change it through setContentOffset,
 * which also tells the delegate. When the last finger lifts after a drag, deaccelerateScrolling
 * runs each frame until the speed or a bound ends it, and relocateContainer then brings the
 * content back within its ends. m_bDragging is shared by the touch handlers and the scheduled
 * methods, which stop themselves when it is set. Set the view size before the content size,
 * because updateInset works from both.
 */
#include "GUI/CCScrollView/CCScrollView.h"

#include <algorithm>
#include <cmath>
#include "support/ccCreate.h"

NS_CC_EXT_BEGIN

namespace {
// A fling loses 5% of its speed each frame and stops below one point per frame.
constexpr float SCROLL_DEACCEL_RATE = 0.95f;
constexpr float SCROLL_DEACCEL_DIST = 1.0f;
// Springing back, and every animated move that is not horizontal, takes 0.15 s.
constexpr float BOUNCE_DURATION = 0.15f;
// Bounceable content may be pulled past its ends by a fifth of the view.
constexpr float INSET_RATIO = 0.2f;
// A touch scrolls only once it has moved this far: the platform's usual tap slop.
constexpr float MOVE_INCH = 7.0f / 160.0f;

// Points become pixels through the mean of the two view scales, then inches through the DPI. At
// scale 2 and 320 DPI, 8 points give 16 / 320 = 0.05 inch, just over MOVE_INCH. The sign is kept,
// so the caller takes the absolute value.
float convertDistanceFromPointToInch(float pointDis) {
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    float factor = (view->getScaleX() + view->getScaleY()) / 2;
    return pointDis * factor / CCDevice::getDPI();
}
}  // namespace

CCScrollView::CCScrollView()
    : m_fZoomScale(0.0f),
      m_fMinZoomScale(0.0f),
      m_fMaxZoomScale(0.0f),
      m_pDelegate(nullptr),
      m_eDirection(kCCScrollViewDirectionBoth),
      m_bDragging(false),
      m_pContainer(nullptr),
      m_bTouchMoved(false),
      m_fTouchLength(0.0f),
      m_pTouches(nullptr),
      m_fMinScale(0.0f),
      m_fMaxScale(0.0f),
      m_bClippingToBounds(true),
      m_bBounceable(true),
      m_bScissorRestored(false) {}

CCScrollView::~CCScrollView() {
    // The container is held as a child and gets no extra retain here, so the touch list is all
    // there is to release.
    CC_SAFE_RELEASE(m_pTouches);
}

CCScrollView* CCScrollView::create(CCSize size, CCNode* container) {
    CCScrollView* view = new CCScrollView();
    return ccAutoreleased(view, view->initWithViewSize(size, container));
}

CCScrollView* CCScrollView::create() {
    CCScrollView* view = new CCScrollView();
    return ccAutoreleased(view, view->init());
}

bool CCScrollView::init() {
    return initWithViewSize(CCSizeMake(200, 200), nullptr);
}

bool CCScrollView::initWithViewSize(CCSize size, CCNode* container) {
    if (!CCLayer::init()) return false;
    m_pContainer = container ? container : CCLayer::create();
    m_pContainer->ignoreAnchorPointForPosition(false);
    // With the anchor in the bottom-left corner, the container's position is the place of that
    // corner, which the offset limits rely on.
    m_pContainer->setAnchorPoint(ccp(0.0f, 0.0f));
    setViewSize(size);
    setTouchEnabled(true);
    if (!m_pTouches) m_pTouches = new CCArray();
    m_pDelegate = nullptr;
    m_bBounceable = true;
    m_bClippingToBounds = true;
    m_eDirection = kCCScrollViewDirectionBoth;
    m_pContainer->setPosition(ccp(0.0f, 0.0f));
    m_fTouchLength = 0.0f;
    // m_pContainer has to be set by now: addChild compares against it to put the container in the
    // layer and everything else in the container.
    addChild(m_pContainer);
    // Equal limits lock the zoom at 1, because setZoomScale clamps to this range.
    m_fMinScale = m_fMaxScale = 1.0f;
    return true;
}

void CCScrollView::registerWithTouchDispatcher() {
    // The last argument leaves touches unswallowed, so other touch targets can receive them as
    // well.
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, getTouchPriority(), false);
}

void CCScrollView::setTouchEnabled(bool e) {
    CCLayer::setTouchEnabled(e);
    if (!e) {
        // Forgets fingers that are still down, since their end may no longer be reported here and
        // they would keep counting as touches.
        m_bDragging = false;
        m_bTouchMoved = false;
        if (m_pTouches) m_pTouches->removeAllObjects();
    }
}

bool CCScrollView::isNodeVisible(CCNode* node) {
    CCPoint offset = getContentOffset();
    CCSize size = getViewSize();
    float scale = getZoomScale();
    // The window in the container's own coordinates, to match the bounding box of a direct child.
    // An offset of -100 at scale 2 with a 200 point wide view gives x from 50 to 150.
    CCRect viewRect =
        CCRectMake(-offset.x / scale, -offset.y / scale, size.width / scale, size.height / scale);
    return viewRect.intersectsRect(node->boundingBox());
}

void CCScrollView::pause(CCObject*) {
    m_pContainer->pauseSchedulerAndActions();
    CCObject* child;
    CCARRAY_FOREACH(m_pContainer->getChildren(), child) {
        static_cast<CCNode*>(child)->pauseSchedulerAndActions();
    }
}

void CCScrollView::resume(CCObject*) {
    CCObject* child;
    CCARRAY_FOREACH(m_pContainer->getChildren(), child) {
        static_cast<CCNode*>(child)->resumeSchedulerAndActions();
    }
    m_pContainer->resumeSchedulerAndActions();
}

void CCScrollView::setContentOffset(CCPoint offset, bool animated) {
    if (animated) {
        float dt = BOUNCE_DURATION;
        if (m_eDirection == kCCScrollViewDirectionHorizontal) {
            // Horizontal lists take longer the farther the content comes back towards its start:
            // 0.04 s, plus 0.04 s for each time 0.4 of the remaining distance still exceeds 10 points.
            float c = 0.4f * (std::fabs(m_pContainer->getPosition().x) - std::fabs(offset.x));
            dt = 0.04f;
            // Coming back from -200 to 0, c starts at 80 and falls to 32, 12.8 and 5.12, so dt
            // ends at 0.16 s. A move away from the start makes c negative and keeps 0.04 s.
            while (c > 10.0f) {
                c *= 0.4f;
                dt += 0.04f;
            }
        }
        setContentOffsetInDuration(offset, dt);
        return;
    }
    if (!m_bBounceable) {
        // Without bounce a direct move is held to the ends: a 200 point view on 1000 points of
        // content keeps x between -800 and 0. Animated moves have returned above and take their
        // target as given.
        const CCPoint minOffset = minContainerOffset();
        const CCPoint maxOffset = maxContainerOffset();
        offset.x = std::max(minOffset.x, std::min(maxOffset.x, offset.x));
        offset.y = std::max(minOffset.y, std::min(maxOffset.y, offset.y));
    }
    m_pContainer->setPosition(offset);
    if (m_pDelegate) m_pDelegate->scrollViewDidScroll(this);
}

void CCScrollView::setContentOffsetInDuration(CCPoint offset, float dt) {
    CCFiniteTimeAction* scroll = CCMoveTo::create(dt, offset);
    CCFiniteTimeAction* expire =
        CCCallFuncN::create(this, callfuncN_selector(CCScrollView::stoppedAnimatedScroll));
    // The callback runs after the move and stops the per-frame reports scheduled below.
    m_pContainer->runAction(CCSequence::create(scroll, expire, nullptr));
    schedule(schedule_selector(CCScrollView::performedAnimatedScroll));
}

CCPoint CCScrollView::getContentOffset() {
    return m_pContainer->getPosition();
}

void CCScrollView::setZoomScale(float s) {
    if (m_pContainer->getScale() == s) return;
    CCPoint center;
    if (m_fTouchLength == 0.0f) {
        center = convertToWorldSpace(ccp(m_tViewSize.width * 0.5f, m_tViewSize.height * 0.5f));
    } else {
        center = m_tTouchPoint;
    }
    // Remember which content point lies under the centre before scaling; comparing where it lands
    // afterwards shows how far the content has slid.
    CCPoint oldCenter = m_pContainer->convertToNodeSpace(center);
    m_pContainer->setScale(std::max(m_fMinScale, std::min(m_fMaxScale, s)));
    CCPoint newCenter = m_pContainer->convertToWorldSpace(oldCenter);
    // If that point was at 100 and lands at 200 after scaling, the offset is -100 and brings it
    // back under the centre.
    CCPoint offset = ccpSub(center, newCenter);
    if (m_pDelegate) m_pDelegate->scrollViewDidZoom(this);
    // The delegate has heard of the zoom by now and hears a scroll next, as the correction takes
    // the usual path.
    setContentOffset(ccpAdd(m_pContainer->getPosition(), offset));
}

// The zoom is applied at once; no screen zooms with an animation.
void CCScrollView::setZoomScale(float s, bool animated) {
    (void)animated;
    setZoomScale(s);
}

float CCScrollView::getZoomScale() {
    return m_pContainer->getScale();
}

void CCScrollView::setViewSize(CCSize size) {
    m_tViewSize = size;
    // Calls the base class by name because this class's own setContentSize resizes the container,
    // not the view.
    CCLayer::setContentSize(size);
}

void CCScrollView::setContainer(CCNode* pContainer) {
    if (!pContainer) return;
    removeAllChildrenWithCleanup(true);
    // Assigned before addChild, which would otherwise add the new container inside the old one.
    m_pContainer = pContainer;
    m_pContainer->ignoreAnchorPointForPosition(false);
    m_pContainer->setAnchorPoint(ccp(0.0f, 0.0f));
    addChild(m_pContainer);
    setViewSize(m_tViewSize);
}

// Clamps only the axes the direction allows and does nothing when the content is already within
// its ends, so no needless animation or report starts.
void CCScrollView::relocateContainer(bool animated) {
    CCPoint oldPoint = m_pContainer->getPosition();
    CCPoint min = minContainerOffset();
    CCPoint max = maxContainerOffset();
    float newX = oldPoint.x;
    float newY = oldPoint.y;
    if (m_eDirection == kCCScrollViewDirectionBoth || m_eDirection == kCCScrollViewDirectionHorizontal) {
        newX = std::min(std::max(newX, min.x), max.x);
    }
    if (m_eDirection == kCCScrollViewDirectionBoth || m_eDirection == kCCScrollViewDirectionVertical) {
        newY = std::min(std::max(newY, min.y), max.y);
    }
    if (newY != oldPoint.y || newX != oldPoint.x) setContentOffset(ccp(newX, newY), animated);
}

CCPoint CCScrollView::maxContainerOffset() {
    return ccp(0.0f, 0.0f);
}

CCPoint CCScrollView::minContainerOffset() {
    // The offset at which the content's far edges meet the view's. A 200 point view on 500 points
    // of content at scale 2 gives 200 - 1000 = -800.
    return ccp(m_tViewSize.width - m_pContainer->getContentSize().width * m_pContainer->getScaleX(),
               m_tViewSize.height - m_pContainer->getContentSize().height * m_pContainer->getScaleY());
}

void CCScrollView::deaccelerateScrolling(float dt) {
    (void)dt;
    // A finger has come down again and takes over, so the fling ends before it moves anything.
    if (m_bDragging) {
        unschedule(schedule_selector(CCScrollView::deaccelerateScrolling));
        return;
    }
    // dt is not used: m_tScrollDistance is a distance per frame, first set by the last finger
    // move.
    m_pContainer->setPosition(ccpAdd(m_pContainer->getPosition(), m_tScrollDistance));
    CCPoint maxInset = m_bBounceable ? m_fMaxInset : maxContainerOffset();
    CCPoint minInset = m_bBounceable ? m_fMinInset : minContainerOffset();

    // Keep the content within its insets; what the bound takes off is taken off the speed too.
    const CCPoint position = m_pContainer->getPosition();
    float newX = std::max(std::min(position.x, maxInset.x), minInset.x);
    float newY = std::max(std::min(position.y, maxInset.y), minInset.y);
    m_tScrollDistance = ccpSub(m_tScrollDistance, ccp(newX - position.x, newY - position.y));
    // At 5% off per frame, a speed of 20 points needs 59 frames to fall to 1 or less, if no bound
    // ends the fling sooner.
    m_tScrollDistance = ccpMult(m_tScrollDistance, SCROLL_DEACCEL_RATE);
    setContentOffset(ccp(newX, newY));

    // Both axes must be slow to end the fling, but touching a bound on either axis is enough.
    if ((std::fabs(m_tScrollDistance.x) <= SCROLL_DEACCEL_DIST &&
         std::fabs(m_tScrollDistance.y) <= SCROLL_DEACCEL_DIST) ||
        newY >= maxInset.y || newY <= minInset.y || newX >= maxInset.x || newX <= minInset.x) {
        unschedule(schedule_selector(CCScrollView::deaccelerateScrolling));
        relocateContainer(true);
    }
}

void CCScrollView::stoppedAnimatedScroll(CCNode*) {
    // The move is over, so per-frame reports stop; the report below gives the delegate the final
    // position.
    unschedule(schedule_selector(CCScrollView::performedAnimatedScroll));
    if (m_pDelegate) m_pDelegate->scrollViewDidScroll(this);
}

void CCScrollView::performedAnimatedScroll(float) {
    if (m_bDragging) {
        unschedule(schedule_selector(CCScrollView::performedAnimatedScroll));
        return;
    }
    if (m_pDelegate) m_pDelegate->scrollViewDidScroll(this);
}

const CCSize& CCScrollView::getContentSize() const {
    // This is the container's size; the window's own size is kept in m_tViewSize.
    return m_pContainer->getContentSize();
}

void CCScrollView::setContentSize(const CCSize& size) {
    // Tolerates a call made before init has set the container.
    if (!m_pContainer) return;
    m_pContainer->setContentSize(size);
    updateInset();
}

// With a 200 point view on 1000 points of content, the ends of 0 and -800 widen to 40 and -840.
// These values bound a fling while bouncing is on.
void CCScrollView::updateInset() {
    if (!m_pContainer) return;
    m_fMaxInset = maxContainerOffset();
    m_fMaxInset = ccp(m_fMaxInset.x + m_tViewSize.width * INSET_RATIO,
                      m_fMaxInset.y + m_tViewSize.height * INSET_RATIO);
    m_fMinInset = minContainerOffset();
    m_fMinInset = ccp(m_fMinInset.x - m_tViewSize.width * INSET_RATIO,
                      m_fMinInset.y - m_tViewSize.height * INSET_RATIO);
}

// Children land in the container so that they scroll with it, and their anchor is forced to the
// bottom-left corner. The container itself is the one node added to the layer.
void CCScrollView::addChild(CCNode* child, int zOrder, int tag) {
    child->ignoreAnchorPointForPosition(false);
    child->setAnchorPoint(ccp(0.0f, 0.0f));
    if (m_pContainer != child) {
        m_pContainer->addChild(child, zOrder, tag);
    } else {
        CCLayer::addChild(child, zOrder, tag);
    }
}

void CCScrollView::addChild(CCNode* child, int zOrder) {
    addChild(child, zOrder, child->getTag());
}

void CCScrollView::addChild(CCNode* child) {
    addChild(child, child->getZOrder(), child->getTag());
}

// The window in world space: its size is multiplied by its own scale and that of each ancestor.
CCRect CCScrollView::getViewRect() {
    CCPoint screenPos = convertToWorldSpace(CCPointZero);
    float scaleX = getScaleX();
    float scaleY = getScaleY();
    for (CCNode* p = m_pParent; p; p = p->getParent()) {
        scaleX *= p->getScaleX();
        scaleY *= p->getScaleY();
    }
    // A mirrored parent puts the view's origin on its other side.
    if (scaleX < 0.0f) {
        // With scale -1, width 200 and the origin at 300, the view covers 100 to 300, so x becomes
        // 100 and the scale turns positive.
        screenPos.x += m_tViewSize.width * scaleX;
        scaleX = -scaleX;
    }
    if (scaleY < 0.0f) {
        screenPos.y += m_tViewSize.height * scaleY;
        scaleY = -scaleY;
    }
    return CCRectMake(screenPos.x, screenPos.y, m_tViewSize.width * scaleX, m_tViewSize.height * scaleY);
}

// Clipping: the view's rectangle, cut by any clipping rectangle a parent already set.
void CCScrollView::beforeDraw() {
    if (!m_bClippingToBounds) return;
    // Reset on each draw so that afterDraw undoes what this call found, not an earlier one.
    m_bScissorRestored = false;
    CCRect frame = getViewRect();
    CCEGLView* glView = CCEGLView::sharedOpenGLView();
    if (glView->isScissorEnabled()) {
        m_bScissorRestored = true;
        m_tParentScissorRect = glView->getScissorRect();
        if (frame.intersectsRect(m_tParentScissorRect)) {
            float x = std::max(frame.getMinX(), m_tParentScissorRect.getMinX());
            float y = std::max(frame.getMinY(), m_tParentScissorRect.getMinY());
            float xx = std::min(frame.getMaxX(), m_tParentScissorRect.getMaxX());
            float yy = std::min(frame.getMaxY(), m_tParentScissorRect.getMaxY());
            // The overlap of both rectangles: a view from 50 to 250 in a parent clip from 0 to 200
            // gives x = 50 and width 150.
            glView->setScissorInPoints(x, y, xx - x, yy - y);
        }
    } else {
        glView->setScissorEnabled(true);
        glView->setScissorInPoints(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height);
    }
}

void CCScrollView::afterDraw() {
    if (!m_bClippingToBounds) return;
    CCEGLView* glView = CCEGLView::sharedOpenGLView();
    if (m_bScissorRestored) {
        // Puts the parent's clip back instead of switching clipping off, so what the parent draws
        // next stays clipped.
        glView->setScissorInPoints(m_tParentScissorRect.origin.x, m_tParentScissorRect.origin.y,
                                   m_tParentScissorRect.size.width, m_tParentScissorRect.size.height);
    } else {
        glView->setScissorEnabled(false);
    }
}

void CCScrollView::visit() {
    if (!isVisible()) return;
    // Clipping has to surround the children's drawing, so the visibility test comes before it and
    // never leaves a clip switched on.
    beforeDraw();
    CCLayer::visit();
    afterDraw();
}

bool CCScrollView::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (!isVisible()) return false;
    // The frame is in world space, so the touch is converted to world space too before the test.
    CCRect frame = getViewRect();
    // Two fingers at most; a moving finger keeps the view to itself.
    if (m_pTouches->count() > 2 || m_bTouchMoved ||
        !frame.containsPoint(
            m_pContainer->convertToWorldSpace(m_pContainer->convertTouchToNodeSpace(touch)))) {
        return false;
    }
    if (!m_pTouches->containsObject(touch)) m_pTouches->addObject(touch);

    if (m_pTouches->count() == 1) {
        m_tTouchPoint = convertTouchToNodeSpace(touch);
        m_bTouchMoved = false;
        m_bDragging = true;
        // Clears the speed left from an earlier fling; with m_bDragging set, a fling still
        // scheduled stops on its next frame.
        m_tScrollDistance = ccp(0.0f, 0.0f);
        m_fTouchLength = 0.0f;
    } else if (m_pTouches->count() == 2) {
        CCTouch* t0 = static_cast<CCTouch*>(m_pTouches->objectAtIndex(0));
        CCTouch* t1 = static_cast<CCTouch*>(m_pTouches->objectAtIndex(1));
        m_tTouchPoint = ccpMidpoint(convertTouchToNodeSpace(t0), convertTouchToNodeSpace(t1));
        m_fTouchLength =
            ccpDistance(m_pContainer->convertTouchToNodeSpace(t0), m_pContainer->convertTouchToNodeSpace(t1));
        // Turns finger moves from scrolling into pinching; ccTouchMoved picks its branch by this
        // flag and the touch count.
        m_bDragging = false;
    }
    return true;
}

void CCScrollView::ccTouchMoved(CCTouch* touch, CCEvent*) {
    if (!isVisible() || !m_pTouches->containsObject(touch)) return;
    if (m_pTouches->count() == 1 && m_bDragging) {
        CCRect frame = getViewRect();
        CCPoint newPoint = convertTouchToNodeSpace(static_cast<CCTouch*>(m_pTouches->objectAtIndex(0)));
        CCPoint moveDistance = ccpSub(newPoint, m_tTouchPoint);
        float dis;
        if (m_eDirection == kCCScrollViewDirectionVertical) {
            dis = moveDistance.y;
        } else if (m_eDirection == kCCScrollViewDirectionHorizontal) {
            dis = moveDistance.x;
        } else {
            dis = std::sqrt(moveDistance.x * moveDistance.x + moveDistance.y * moveDistance.y);
        }
        // Returns without updating m_tTouchPoint, so small moves add up until they pass the slop.
        // On a one-way view only movement along its direction counts.
        if (!m_bTouchMoved && std::fabs(convertDistanceFromPointToInch(dis)) < MOVE_INCH) return;
        // The slop itself is not scrolled: the content starts following from here.
        if (!m_bTouchMoved) moveDistance = CCPointZero;
        // Updated even when the finger is outside the view, so the content does not jump when it
        // comes back in.
        m_tTouchPoint = newPoint;
        m_bTouchMoved = true;
        if (frame.containsPoint(convertToWorldSpace(newPoint))) {
            if (m_eDirection == kCCScrollViewDirectionVertical) moveDistance = ccp(0.0f, moveDistance.y);
            if (m_eDirection == kCCScrollViewDirectionHorizontal) moveDistance = ccp(moveDistance.x, 0.0f);
            // The last move's length becomes the starting speed of the fling.
            m_tScrollDistance = moveDistance;
            setContentOffset(ccpAdd(m_pContainer->getPosition(), moveDistance));
        }
    } else if (m_pTouches->count() == 2 && !m_bDragging) {
        CCTouch* t0 = static_cast<CCTouch*>(m_pTouches->objectAtIndex(0));
        CCTouch* t1 = static_cast<CCTouch*>(m_pTouches->objectAtIndex(1));
        float len =
            ccpDistance(m_pContainer->convertTouchToNodeSpace(t0), m_pContainer->convertTouchToNodeSpace(t1));
        // Lengths are measured in the container's space, so the starting length needs no update.
        // If 100 grows to 150 at scale 1, the scale becomes 1.5; the same fingers then measure 100
        // again and the zoom holds.
        if (m_fTouchLength > 0.0f) setZoomScale(getZoomScale() * len / m_fTouchLength);
    }
}

void CCScrollView::ccTouchEnded(CCTouch* touch, CCEvent*) {
    if (!isVisible()) return;
    if (m_pTouches->containsObject(touch)) {
        // Checked before the touch is removed, while the count still includes this finger. A tap
        // that never passed the slop starts no fling.
        if (m_pTouches->count() == 1 && m_bTouchMoved)
            schedule(schedule_selector(CCScrollView::deaccelerateScrolling));
        m_pTouches->removeObject(touch);
    }
    // Clears the drag before the fling's first frame, which would otherwise stop at once. After a
    // pinch, the finger left behind neither scrolls nor zooms by itself.
    if (m_pTouches->count() == 0) {
        m_bDragging = false;
        m_bTouchMoved = false;
    }
}

void CCScrollView::ccTouchCancelled(CCTouch* touch, CCEvent*) {
    if (!isVisible()) return;
    // A cancelled touch is dropped like an ended one, but starts no fling.
    m_pTouches->removeObject(touch);
    if (m_pTouches->count() == 0) {
        m_bDragging = false;
        m_bTouchMoved = false;
    }
}

NS_CC_EXT_END
