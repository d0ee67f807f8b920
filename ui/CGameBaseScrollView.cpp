/*
 * Moves a container along one axis in answer to touches and lets it glide or spring back after the
 * finger lifts. ccTouchBegan clears the motion state, ccTouchMoved shifts the container and
 * records either a velocity or a pull past a limit, and ccTouchEnded hands over to coast, which
 * then runs once a frame until it or stopCoasting unschedules it. They share m_velocity, m_atRest
 * and m_pulled, and reach the container's position through coordinate and setCoordinate.
 */
#include "ui/CGameBaseScrollView.h"

#include <algorithm>
#include <cmath>

USING_NS_CC;

namespace {
// A fling keeps 95% of its speed per frame, a spring back 80%; the container moves a fifth of it.
constexpr float kCoastKeep = 0.95f;
constexpr float kSpringKeep = 0.8f;
constexpr float kStepShare = 0.2f;
}  // namespace

CGameBaseScrollView::CGameBaseScrollView(int touchPriority) {
    m_nTouchPriority = touchPriority;
    m_loadedItems = new CCArray();
}

CGameBaseScrollView::~CGameBaseScrollView() {
    CC_SAFE_RELEASE(m_loadedItems);
}

bool CGameBaseScrollView::initWithViewSize(const CCSize& viewSize, CCNode* container, int direction) {
    if (!CCLayer::init() || !container) return false;
    m_container = container;
    addChild(m_container, 20);
    m_viewSize = viewSize;
    m_clipping = true;
    m_direction = direction;
    m_viewRect = CCRectMake(0, 0, viewSize.width, viewSize.height);
    setTouchEnabled(true);
    return true;
}

void CGameBaseScrollView::setScrollLimits(float maxOffset, float minOffset) {
    m_maxLimit = maxOffset;
    m_minLimit = minOffset;
}

void CGameBaseScrollView::setLazyItems(const CCSize& itemSize, int itemCount, int loadLimit) {
    m_itemSize = itemSize;
    m_itemCount = itemCount;
    m_loadLimit = loadLimit;
}

void CGameBaseScrollView::registerWithTouchDispatcher() {
    CCDirector::sharedDirector()->getTouchDispatcher()->addTargetedDelegate(this, m_nTouchPriority, false);
}

void CGameBaseScrollView::setCoordinate(float c) {
    CCPoint p = m_container->getPosition();
    (horizontal() ? p.x : p.y) = c;
    m_container->setPosition(p);
}

void CGameBaseScrollView::showIndicators(bool shown) {
    if (m_indicator) m_indicator->setVisible(shown);
    if (m_secondIndicator) m_secondIndicator->setVisible(shown);
}

void CGameBaseScrollView::updateIndicator() {
    if (!m_indicator) return;
    CCPoint p = m_indicator->getPosition();
    const CCSize size = m_indicator->getContentSize();
    // Limits that leave no range to scroll over keep the indicator at the start.
    if (horizontal()) {
        float range = m_minLimit + 1;
        p.x = range == 0 ? 0 : coordinate() / range * (m_viewSize.width - size.width);
    } else {
        // With a lower limit of -400, a view 300 high and an indicator 60 high, a coordinate of
        // -100 gives 0.25 * 240 = 60.
        p.y = m_minLimit == 0 ? 0 : std::fabs(coordinate() / m_minLimit) * (m_viewSize.height - size.height);
    }
    m_indicator->setPosition(p);
}

bool CGameBaseScrollView::ccTouchBegan(CCTouch* touch, CCEvent*) {
    if (!isVisible() || !m_viewRect.containsPoint(touch->getLocation())) return false;
    showIndicators(true);
    // If coast is still scheduled from an earlier fling, it sees this flag on its next frame and
    // unschedules itself, so a touch catches the moving container.
    m_atRest = true;
    m_pulled = false;
    m_velocity = CCPointZero;
    m_lastPoint = convertTouchToNodeSpace(touch);
    return true;
}

void CGameBaseScrollView::ccTouchMoved(CCTouch* touch, CCEvent*) {
    if (!m_enabled || !m_viewRect.containsPoint(touch->getLocation()) || !m_atRest) return;
    showIndicators(true);
    CCPoint point = convertTouchToNodeSpace(touch);
    CCPoint m = ccpSub(point, m_lastPoint);
    // Sideways lists take only moves that are clearly sideways.
    if (horizontal() && std::fabs(m.x) <= 2 * std::fabs(m.y)) return;
    // Updated only by moves that pass the test above: (10, 4) does, (10, 5) does not. Refused
    // movement therefore still counts in the next comparison.
    m_lastPoint = point;
    const CCSize win = CCDirector::sharedDirector()->getWinSize();
    if (!CCRectMake(0, 0, win.width, win.height).containsPoint(touch->getLocation())) return;
    const float length = viewLength();
    m_maxSlack = m_maxLimit + length / 2;
    m_minSlack = m_minLimit - length / 2;
    const float c = coordinate();
    const float move = along(m);
    const float n = std::max(m_minSlack, std::min(m_maxSlack, c + move));
    if (n <= m_minLimit || n >= m_maxLimit) {
        // With an upper limit of 0, a container at -4 and a move of 10, n is 6, so the container
        // goes to 1 instead.
        setCoordinate(c + move / 2);
        m_pulled = true;
    } else {
        setCoordinate(n);
        m_velocity = m;
    }
    updateIndicator();
    m_moved = true;
}

void CGameBaseScrollView::ccTouchEnded(CCTouch*, CCEvent*) {
    if (m_moved) {
        m_atRest = false;
        if (m_pulled) {
            const float c = coordinate();
            float back = 0;
            if (c >= m_maxLimit) {
                back = m_maxLimit - c;
            } else if (c <= m_minLimit) {
                back = m_minLimit - c;
            }
            // The distance back to the limit serves as the speed. It is 0 if the finger has
            // already brought the container back between the limits, and coast then ends on its
            // first frame.
            m_velocity = horizontal() ? ccp(back, 0) : ccp(0, back);
        }
        // This drops all selectors scheduled on this node, a subclass's own included.
        unscheduleAllSelectors();
        schedule(schedule_selector(CGameBaseScrollView::coast));
    }
    updateIndicator();
}

void CGameBaseScrollView::ccTouchCancelled(CCTouch*, CCEvent*) {
    updateIndicator();
}

void CGameBaseScrollView::coast(float) {
    if (m_atRest) {
        updateIndicator();
        unschedule(schedule_selector(CGameBaseScrollView::coast));
        showIndicators(false);
        return;
    }
    const float reached = coordinate() + along(m_velocity) * kStepShare;
    setCoordinate(reached);
    const float itemLength = horizontal() ? m_itemSize.width : m_itemSize.height;
    // A load limit of 0 turns loading off, and an item length of 0 would divide by zero below.
    if (m_loadedItems->count() < unsigned(std::max(m_loadLimit, 0)) && itemLength > 0) {
        const float p = std::fabs(reached);
        const float length = viewLength();
        const int last = std::min(m_itemCount - 1, int((p + 2 * length) / itemLength));
        // This looks about a view ahead: at 250, with a view of 300 and items of 100, it asks for
        // items 4 to 8. Later frames ask for the same index again while the count is below the
        // limit, so loadItemAtIndex has to cope with repeats.
        for (int i = int((p + length) / itemLength) - 1; i <= last; ++i) loadItemAtIndex(i);
    }
    updateIndicator();
    if (m_pulled) {
        // The step and the loss are both a fifth of the speed, so the speed stays equal to the
        // distance left: 40 past the limit becomes 32, then 25.6. At 1 or less, stopCoasting sets
        // the exact limit.
        m_velocity = ccpMult(m_velocity, kSpringKeep);
        if (std::fabs(along(m_velocity)) <= 1) {
            m_atRest = true;
            stopCoasting();
        }
        return;
    }
    m_velocity = ccpMult(m_velocity, kCoastKeep);
    if (std::fabs(along(m_velocity)) <= 1 || reached <= m_minLimit || reached >= m_maxLimit) stopCoasting();
}

void CGameBaseScrollView::stopCoasting() {
    unschedule(schedule_selector(CGameBaseScrollView::coast));
    const float c = coordinate();
    if (c >= m_maxLimit) {
        setCoordinate(m_maxLimit);
    } else if (c <= m_minLimit) {
        setCoordinate(m_minLimit);
    }
    showIndicators(false);
}

void CGameBaseScrollView::visit() {
    if (!isVisible()) return;
    CCEGLView* gl = CCEGLView::sharedOpenGLView();
    if (m_clipping) {
        CCPoint origin = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
        gl->setScissorEnabled(true);
        gl->setScissorInPoints(origin.x * getScaleX(), origin.y * getScaleY(), m_viewSize.width * getScaleX(),
                               m_viewSize.height * getScaleY());
    }
    CCLayer::visit();
    // The scissor is global GL state; left on, it would also cut nodes drawn after this view.
    if (m_clipping) gl->setScissorEnabled(false);
}
