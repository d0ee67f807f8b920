/*
 * Extends the cocos2d table view so that one touch either scrolls the list or pulls a cell out of
 * it. ccTouchBegan clears the touch state, ccTouchMoved asks decide until m_scrolling or
 * m_dragging is set, and the touch then keeps that mode until it ends or is cancelled. A drag
 * reports to m_dragDelegate, and a refused drop sends the node back to its cell before touches are
 * accepted again. Changes of offset pass through overrides that also refresh the scroll bar, which
 * lives inside the moving container. The last methods turn points into indices and offsets.
 */
#include "ui/NewTableView.h"

#include <cmath>

#include "support/ccCreate.h"
#include "ui/CGameTouchGate.h"
#include "ui/CGameTouchInches.h"
#include "ui/TutorialGate.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {
// With scrolling and dragging both possible the decision waits for 10 points, and a drag needs a
// move more than 30 degrees off the axis.
constexpr float kDecidePoints = 10.0f;
constexpr float kDragDegrees = 30.0f;
// The bar stays a second after the list comes to rest, then fades in half a second.
constexpr float kFadeDelay = 1.0f;
constexpr float kFadeTime = 0.5f;
// The empty-list node's own tag that keeps the delegate's placement.
constexpr int kPlacedEmptyTag = 100;
}  // namespace

NewTableView* NewTableView::create(CCTableViewDataSource* dataSource, const CCSize& viewSize,
                                   CCNode* container) {
    NewTableView* table = new NewTableView();
    if (!ccAutoreleased(table, table->initWithViewSize(viewSize, container))) return nullptr;
    table->setDataSource(dataSource);
    // The data source is known only now, after init, so the layout is worked out here. Positions
    // come first because CCTableView takes the content size from them.
    table->_updateCellPositions();
    table->_updateContentSize();
    return table;
}

void NewTableView::setDragLayer(CCNode* layer, int z) {
    m_dragLayer = layer;
    m_dragLayerZ = z;
}

CCSize NewTableView::commonCellSize() {
    return m_pDataSource ? m_pDataSource->cellSizeForTable(this) : CCSizeZero;
}

// --- Touches ---

bool NewTableView::ccTouchBegan(CCTouch* touch, CCEvent* event) {
    // Refusing a touch while either mode is on keeps a second finger from resetting the first
    // one's state, and holds off new touches during a flight back.
    if (!ancestorsAllowTouch(this) || !isVisible() || m_dragging || m_scrolling) return false;
    // If no drag layer was set, the dragged node goes into the list's own container, and that
    // choice stays for later touches.
    if (!m_dragLayer) m_dragLayer = getContainer();
    CCPoint world = getContainer()->convertToWorldSpace(getContainer()->convertTouchToNodeSpace(touch));
    if (!getViewRect().containsPoint(world)) return false;
    m_savedPosition = getContainer()->getPosition();
    m_dragging = m_scrolling = m_tracking = false;
    // The base call finds the touched cell that decide relies on. Its answer is not used, so a
    // touch inside the view is claimed either way.
    CCTableView::ccTouchBegan(touch, event);
    return true;
}

void NewTableView::ccTouchMoved(CCTouch* touch, CCEvent* event) {
    if (m_dragging && !m_scrolling) {
        if (m_dragNode) m_dragNode->setPosition(ccpAdd(m_dragNode->getPosition(), touch->getDelta()));
        if (m_dragDelegate) m_dragDelegate->dragMoved(this, m_dragNode, touch->getLocation());
        return;
    }
    if (m_scrolling) {
        // Each move starts from where the finger left the content, not from the damped place.
        getContainer()->setPosition(m_savedPosition);
        CCTableView::ccTouchMoved(touch, event);
        if (m_pTouchedCell && m_pTableViewDelegate)
            m_pTableViewDelegate->tableCellUnhighlight(this, m_pTouchedCell);
        // With no touched cell left, lifting the finger after a scroll is not reported as a tap.
        m_pTouchedCell = nullptr;
        // Must be stored before damp() moves the container; otherwise each move would start from a
        // damped place and the damping would pile up.
        m_savedPosition = getContainer()->getPosition();
        damp();
        return;
    }
    decide(touch);
}

void NewTableView::decide(CCTouch* touch) {
    if (!m_pTouchedCell) return;
    const CCPoint d = ccpSub(touch->getLocation(), touch->getStartLocation());
    // a is the distance along the list and b the distance across it. In a table that scrolls both
    // ways they are equal, so the angle below is 45 degrees and an enabled drag is tried first.
    float a, b;
    if (getDirection() == kCCScrollViewDirectionBoth) {
        a = b = ccpLength(d);
    } else if (horizontal()) {
        a = d.x;
        b = d.y;
    } else {
        a = d.y;
        b = d.x;
    }
    if (std::fabs(pointsToInches(a)) < kTouchMoveInch && std::fabs(pointsToInches(b)) < kTouchMoveInch)
        return;
    const bool far = ccpLength(d) > kDecidePoints;
    // If just one of the two modes is enabled there is nothing to weigh, and the small inch
    // threshold above is enough.
    if (scrollEnabled == dragEnabled && !far) return;
    // 10 points along and 7 across make 35 degrees, a drag; 10 along and 5 across make about 27
    // degrees, a scroll.
    const float degrees = std::atan2(std::fabs(b), std::fabs(a)) * 180.0f / float(M_PI);
    const bool drag = scrollEnabled ? (dragEnabled && degrees > kDragDegrees) : dragEnabled;
    // When the delegate refuses the drag, the same move can still start a scroll.
    if (drag && tryDrag(touch)) return;
    if (!scrollEnabled || (dragEnabled && !far)) return;
    // While the gate refuses, the touch stays undecided and the next move asks again.
    if (!TutorialGate::actionAllowed()) return;
    m_scrolling = true;
    // Has to be set before showScrollBar, whose closing updateScrollBar does nothing while
    // m_tracking is false.
    m_tracking = true;
    m_fading = false;
    showScrollBar();
}

bool NewTableView::tryDrag(CCTouch* touch) {
    if (!m_dragDelegate || !m_dragDelegate->shouldStartDrag(this, m_pTouchedCell, touch->getLocation()))
        return false;
    m_dragging = true;
    // The cell's position is relative to its parent, so it goes through world space to become a
    // place in the drag layer, where the flight back will end.
    CCPoint origin = m_pTouchedCell->getParent()->convertToWorldSpace(m_pTouchedCell->getPosition());
    m_dragHome = m_dragLayer->convertToNodeSpace(origin);
    m_dragNode = m_dragDelegate->createDragNode(m_pTouchedCell);
    // The delegate may give no node; the drag then goes on without a picture and later delegate
    // calls receive null.
    if (m_dragNode) {
        m_dragNode->setPosition(m_dragHome);
        m_dragLayer->addChild(m_dragNode, m_dragLayerZ);
    }
    m_dragDelegate->dragStarted(m_dragNode);
    return true;
}

// Past either end the content follows the finger at half its speed.
void NewTableView::damp() {
    // With a view of 400 and content of 1000, an offset of 60 past the start becomes 30. At the
    // far end -640 is 40 beyond the limit of -600 and becomes -620.
    const CCPoint p = getContainer()->getPosition();
    const CCSize content = getContainer()->getContentSize();
    if (horizontal()) {
        const float W = m_tViewSize.width, C = content.width;
        if (p.x >= 0 || C < W) {
            setContentOffset(ccp(p.x / 2, p.y));
        } else if (W >= C + p.x) {
            setContentOffset(ccp(p.x + (W - p.x - C) / 2, p.y));
        }
    } else {
        const float H = m_tViewSize.height, C = content.height;
        // Tested first so that a list shorter than the view is drawn towards H - C, where its top
        // meets the top of the view: with H 400 and C 300, an offset of 60 becomes 80.
        if (p.y <= H - C) {
            setContentOffset(ccp(p.x, p.y + (H - C - p.y) / 2));
        } else if (p.y >= 0) {
            setContentOffset(ccp(p.x, p.y / 2));
        }
    }
}

void NewTableView::ccTouchEnded(CCTouch* touch, CCEvent* event) {
    if (!m_dragging) {
        // Without a drag the base class finishes the touch, be it a tap on a cell or a scroll that
        // runs on.
        CCTableView::ccTouchEnded(touch, event);
        m_dragNode = nullptr;
        m_dragging = m_scrolling = false;
        return;
    }
    // Sent before the drop is judged, so the delegate hears of the end whether or not the drop is
    // accepted.
    if (m_dragDelegate) m_dragDelegate->dragEnded(m_dragNode);
    if (m_dragDelegate && m_dragDelegate->dropped(this, m_dragNode, touch->getLocation())) {
        m_dragNode = nullptr;
        m_dragging = m_scrolling = false;
        if (isVisible()) {
            // The cell is cleared and CCTableView's own handler is passed over, so an accepted
            // drop does not also count as a tap on the cell.
            m_pTouchedCell = nullptr;
            CCScrollView::ccTouchEnded(touch, event);
        }
        return;
    }
    // Touches stay off and m_dragging stays set during the flight back; flyBackDone undoes both,
    // at once if there is no node to move.
    setTouchEnabled(false);
    if (!m_dragNode) {
        flyBackDone(nullptr);
        return;
    }
    m_dragNode->runAction(CCSequence::create(
        CCMoveTo::create(kAnimationTime, m_dragHome),
        CCCallFuncN::create(this, callfuncN_selector(NewTableView::flyBackDone)), nullptr));
}

void NewTableView::flyBackDone(CCNode*) {
    // The delegate is called while the node is still in its layer, before it is removed.
    if (m_dragDelegate) m_dragDelegate->dragReturned(this, m_dragNode, CCPointZero);
    if (m_dragNode) m_dragNode->removeFromParent();
    m_dragNode = nullptr;
    setTouchEnabled(true);
    m_dragging = m_scrolling = false;
}

void NewTableView::ccTouchCancelled(CCTouch* touch, CCEvent* event) {
    CCTableView::ccTouchCancelled(touch, event);
    setTouchEnabled(true);
    m_dragging = m_scrolling = false;
    if (m_dragNode) {
        // Ends a flight back that may be running, so flyBackDone does not follow for a drag
        // already cleared here.
        m_dragNode->stopAllActions();
        m_dragNode->removeFromParent();
    }
    m_dragNode = nullptr;
}

// --- Scroll bar (horizontal tables) ---

void NewTableView::showScrollBar() {
    // Removing the old thumb also stops its fade, whose last step would otherwise hide the new
    // bar.
    if (m_thumb) m_thumb->removeFromParent();
    if (m_track) m_track->removeFromParent();
    m_thumb = m_track = nullptr;
    // A list that fits its view gets no bar, so C is larger than W wherever updateScrollBar
    // divides by it.
    if (!m_scrollBarDelegate || getContainer()->getContentSize().width <= m_tViewSize.width) return;
    CCNode* track = m_scrollBarDelegate->createScrollBar();
    CCNode* thumb = m_scrollBarDelegate->createScrollThumb();
    if (!track || !thumb || track->getContentSize().width <= 0) return;
    m_track = track;
    m_thumb = thumb;
    getContainer()->addChild(m_track, 10);
    getContainer()->addChild(m_thumb, 11);
    m_track->setAnchorPoint(CCPointZero);
    m_track->setPosition(ccp(0, m_scrollBarDelegate->scrollBarOffset().y));
    m_track->setScaleX(m_tViewSize.width / m_track->getContentSize().width);
    m_thumb->setAnchorPoint(ccp(0.5f, 0));
    m_thumb->setPosition(ccp(0, m_scrollBarDelegate->scrollThumbOffset().y));
    updateScrollBar();
}

void NewTableView::updateScrollBar() {
    if (!m_tracking || !m_thumb || !m_track) return;
    const float x = getContainer()->getPositionX();
    const float W = m_tViewSize.width;
    const float C = getContainer()->getContentSize().width;
    // The finger is up and no fade has begun: the bar starts to fade once the list has nearly
    // stopped or has reached an end.
    if (!m_scrolling && !m_fading) {
        const CCPoint lo = m_bBounceable ? m_fMinInset : minContainerOffset();
        const CCPoint hi = m_bBounceable ? m_fMaxInset : maxContainerOffset();
        const bool rest = std::fabs(m_tScrollDistance.x) <= 1 && std::fabs(m_tScrollDistance.y) <= 1;
        if (rest || x <= lo.x || x >= hi.x) {
            // Only the thumb's sequence calls hideScrollBar, which removes both nodes, so the
            // track's fade must take the same time.
            m_thumb->runAction(CCSequence::create(
                CCDelayTime::create(kFadeDelay), CCFadeTo::create(kFadeTime, 0),
                CCCallFunc::create(this, callfunc_selector(NewTableView::hideScrollBar)), nullptr));
            m_track->runAction(
                CCSequence::create(CCDelayTime::create(kFadeDelay), CCFadeTo::create(kFadeTime, 0), nullptr));
            // Keeps later updates from starting the fade again.
            m_fading = true;
        }
    }
    // The bar is a child of the container, so -x cancels the scrolling and holds it still in the
    // view.
    m_track->setPositionX(-x);
    // With W 400 and C 1000 the thumb is 400 * 400 / 1000 = 160 points wide. Pulled 60 points past
    // the start, 340 points of content remain visible and it shrinks to 136.
    float visible = W;
    if (x >= 0) {
        visible = W - x;
    } else if (W - x > C) {
        visible = C + x;
    }
    // The thumb's centre marks where the view's centre lies in the content.
    m_thumb->setPositionX(W * ((W / 2 - x) / C) - x);
    const float thumbWidth = m_thumb->getContentSize().width;
    if (thumbWidth > 0) m_thumb->setScaleX((visible * W / C) / thumbWidth);
}

void NewTableView::hideScrollBar() {
    m_tracking = m_fading = false;
    if (m_thumb) m_thumb->removeFromParentAndCleanup(true);
    if (m_track) m_track->removeFromParentAndCleanup(true);
    m_thumb = m_track = nullptr;
}

void NewTableView::setContentOffset(CCPoint offset, bool animated) {
    CCTableView::setContentOffset(offset, animated);
    updateScrollBar();
}

void NewTableView::performedAnimatedScroll(float dt) {
    CCTableView::performedAnimatedScroll(dt);
    updateScrollBar();
}

void NewTableView::dropAndReplay(CCObject* target, SEL_CallFuncN selector) {
    m_replayTarget = target;
    m_replaySelector = selector;
    // Stops a drop still under way, and the reset below lets a repeated call start from y 0, taken
    // as the table's resting height.
    stopAllActions();
    setPositionY(0);
    runAction(CCSequence::create(CCMoveBy::create(0.1f, ccp(0, -200)),
                                 CCCallFunc::create(this, callfunc_selector(NewTableView::replayAfterDrop)), nullptr));
}

void NewTableView::replayAfterDrop() {
    setPositionY(0);
    reloadData();
    playCellsAppear(m_replayTarget, m_replaySelector);
}

void NewTableView::disableForClose() {
    stopAllActions();
    unscheduleAllSelectors();
    hideScrollBar();
}

// --- Empty list ---

void NewTableView::reloadData() {
    CCTableView::reloadData();
    if (cellCount() > 0) {
        if (m_emptyNode) m_emptyNode->removeFromParent();
        m_emptyNode = nullptr;
        return;
    }
    if (!m_scrollBarDelegate) return;
    // Takes away the node of an earlier reload, so repeated reloads of an empty list do not stack
    // them.
    if (m_emptyNode) m_emptyNode->removeFromParent();
    m_emptyNode = m_scrollBarDelegate->createEmptyNode();
    if (!m_emptyNode) return;
    // Read before addChild, which overwrites the tag with 10.
    const int tag = m_emptyNode->getTag();
    getContainer()->addChild(m_emptyNode, 10, 10);
    if (tag != kPlacedEmptyTag) m_emptyNode->setPosition(ccp(m_tViewSize.width / 2, m_tViewSize.height / 2));
}

// --- Points, indices and offsets ---

int NewTableView::indexAtPoint(const CCPoint& worldPoint) {
    const int count = int(cellCount());
    if (count == 0) return -1;
    int index = __indexFromOffset(getContainer()->convertToNodeSpace(worldPoint));
    // A negative answer from the lookup is turned into the last cell; -1 is returned only for an
    // empty list.
    return index < 0 ? count - 1 : index;
}

int NewTableView::highlightCellAtPoint(CCNode*, const CCPoint& worldPoint) {
    const int index = indexAtPoint(worldPoint);
    CCTableViewCell* cell = index >= 0 ? cellAtIndex(unsigned(index)) : nullptr;
    // The delegate is told only of changes, the old cell first. cellAtIndex gives null for a cell
    // that is not loaded, which just ends the old highlight.
    if (cell != m_highlightedCell) {
        if (m_highlightedCell && m_dragDelegate) m_dragDelegate->unhighlightCell(m_highlightedCell);
        m_highlightedCell = cell;
        if (cell && m_dragDelegate) m_dragDelegate->highlightCell(cell);
    }
    return index;
}

void NewTableView::clearHighlight() {
    if (m_highlightedCell && m_dragDelegate) m_dragDelegate->unhighlightCell(m_highlightedCell);
    m_highlightedCell = nullptr;
}

CCPoint NewTableView::getInsertStartPosition() {
    const CCPoint first = _offsetFromIndex(0);
    const CCSize cell = commonCellSize();
    // One cell's length beyond the view's, in line with the first cell: a view of 400 and cells of
    // 100 give 500.
    if (horizontal()) return ccp(cell.width + m_tViewSize.width, first.y);
    return ccp(first.x, cell.height + m_tViewSize.height);
}

CCPoint NewTableView::projectPointOnAxis(const CCPoint& worldPoint) {
    // The result stays in container coordinates: the place along the list is kept and the other
    // coordinate comes from the first cell.
    CCPoint p = getContainer()->convertToNodeSpace(worldPoint);
    const CCPoint first = _offsetFromIndex(0);
    (horizontal() ? p.y : p.x) = horizontal() ? first.y : first.x;
    return p;
}

CCPoint NewTableView::offsetFromIndex(int index) {
    // The sign is tested before the conversion, which would turn -1 into a huge index.
    return index < 0 ? CCPointZero : __offsetFromIndex(unsigned(index));
}

CCPoint NewTableView::contentOffsetForIndex(unsigned int index) {
    if (index >= cellCount()) return getContainer()->getPosition();
    // Kept because the reload may move the container; the horizontal result takes its y from here.
    // The offset is returned and not applied, but the reload does happen.
    const CCPoint before = getContainer()->getPosition();
    reloadData();
    const CCPoint P = getContainer()->getPosition();
    const CCPoint O0 = _offsetFromIndex(0), Oi = _offsetFromIndex(index);
    const CCSize S0 = m_pDataSource->tableCellSizeForIndex(this, 0);
    const CCSize Si = m_pDataSource->tableCellSizeForIndex(this, index);
    if (horizontal()) return ccp(P.x - Oi.x + O0.x, before.y);
    if (m_eVordering == kCCTableViewFillBottomUp)
        return ccp(P.x, P.y + (Oi.y + Si.height) - (O0.y + S0.height));
    // Brings the cell's top edge to where the first cell's top is now. With cells of 100, content
    // of 1000 and P.y at -600, index 3 gives -600 - 700 + 1000 = -300.
    return ccp(P.x, P.y - (Oi.y + Si.height) + (O0.y + S0.height));
}
