/*
 * Adapts the cocos2d table view so that a dragged list moves at half the finger's speed.
 * ccTouchMoved replaces the base handling and passes single-finger drags to followFinger, while
 * ccTouchEnded checks for a long pull and then leaves the rest to the base class.
 */
#include "ui/CGameChannelRoomTableView.h"

#include <cmath>

#include "support/ccCreate.h"
#include "ui/CGameTouchInches.h"

USING_NS_CC;
USING_NS_CC_EXT;

CGameChannelRoomTableView* CGameChannelRoomTableView::create(CCTableViewDataSource* dataSource,
                                                             const CCSize& viewSize, CCNode* container) {
    CGameChannelRoomTableView* table = new CGameChannelRoomTableView();
    if (!ccAutoreleased(table, table->initWithViewSize(viewSize, container))) return nullptr;
    table->setDataSource(dataSource);
    // Both calls ask the data source, and the content size is computed from the cell positions, so
    // this order matters.
    table->_updateCellPositions();
    table->_updateContentSize();
    table->m_viewSize = viewSize;
    return table;
}

void CGameChannelRoomTableView::ccTouchMoved(CCTouch* touch, CCEvent*) {
    if (m_pTouches->containsObject(touch) && m_pTouches->count() == 1 && m_bDragging) followFinger(touch);
    if (m_pTouchedCell && m_bTouchMoved) {
        if (m_pTableViewDelegate) m_pTableViewDelegate->tableCellUnhighlight(this, m_pTouchedCell);
        // Once the list has moved, the cell is forgotten, so lifting the finger does not count as
        // a tap on it.
        m_pTouchedCell = nullptr;
    }
}

void CGameChannelRoomTableView::followFinger(CCTouch* touch) {
    const CCPoint n = convertTouchToNodeSpace(touch);
    CCPoint m = ccpSub(n, m_tTouchPoint);
    // The ranking's lock: a move at least half as wide as it is high is a sideways swipe.
    if (lockMode == kLockVertical && m_eOldDirection == kCCScrollViewDirectionVertical &&
        std::fabs(2 * m.x) >= std::fabs(m.y))
        return;
    if (!m_bTouchMoved) {
        // The touch point is not updated here, so slow movement adds up until it passes the
        // threshold.
        if (std::fabs(pointsToInches(m.y)) < kTouchMoveInch) return;
        m = CCPointZero;  // the slop itself is not scrolled
    }
    m_tTouchPoint = n;
    m_bTouchMoved = true;
    m.y /= 2;
    if (getViewRect().containsPoint(convertToWorldSpace(n))) {
        m_tScrollDistance = ccp(0, m.y);
        const CCPoint at = getContainer()->getPosition();
        setContentOffset(ccp(at.x, at.y + m.y));
    }
}

void CGameChannelRoomTableView::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    // With a view 300 high and a minimum offset of -600, this fires from -700 downwards. It runs
    // before the base class handles the release, so the owner still sees the pulled offset.
    if (isVisible() && getContentOffset().y + m_viewSize.height / 3 <= minContainerOffset().y && m_target &&
        m_selector)
        (m_target->*m_selector)(this);
    CCTableView::ccTouchEnded(touch, event);
}
