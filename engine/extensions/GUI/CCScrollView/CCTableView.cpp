/*
 * Shows a long list through a few cells: a cache of row positions turns the scroll offset into a
 * range of rows to display. scrollViewDidScroll recycles cells outside that range and asks the
 * data source for the missing ones; recycled cells wait in a free list until the data source takes
 * them back. Displayed cells sit in an array sorted by index, with a set of the same indices
 * beside it, and the two must change together. The position cache must be rebuilt before the
 * content size or a cell's place is computed, since both read it.
 */
#include "GUI/CCScrollView/CCTableView.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include "support/ccCreate.h"

NS_CC_EXT_BEGIN

CCSize CCTableViewDataSource::tableCellSizeForIndex(CCTableView* table, unsigned int idx) {
    CCSize size = cellSizeForIndex(table, idx);
    // The zero size within float precision means "the common size"; (0, h) or (w, 0) is a size.
    if (std::fabs(size.width) < FLT_EPSILON && std::fabs(size.height) < FLT_EPSILON)
        return cellSizeForTable(table);
    return size;
}

unsigned int CCTableView::cellCount() {
    return m_pDataSource ? m_pDataSource->numberOfCellsInTableView(this) : 0;
}

CCTableView::CCTableView()
    : m_pTouchedCell(nullptr),
      m_eVordering(kCCTableViewFillBottomUp),
      m_pIndices(nullptr),
      m_pCellsUsed(nullptr),
      m_pCellsFreed(nullptr),
      m_pDataSource(nullptr),
      m_pTableViewDelegate(nullptr),
      m_eOldDirection(kCCScrollViewDirectionNone) {}

// The containers are created in initWithViewSize, so they are still null here if the base
// initialisation failed. The index set is a plain object and is deleted, while the arrays are
// reference counted.
CCTableView::~CCTableView() {
    CC_SAFE_DELETE(m_pIndices);
    CC_SAFE_RELEASE(m_pCellsUsed);
    CC_SAFE_RELEASE(m_pCellsFreed);
}

CCTableView* CCTableView::create(CCTableViewDataSource* dataSource, CCSize size) {
    return create(dataSource, size, nullptr);
}

CCTableView* CCTableView::create(CCTableViewDataSource* dataSource, CCSize size, CCNode* container) {
    CCTableView* table = new CCTableView();
    if (!ccAutoreleased(table, table->initWithViewSize(size, container))) return nullptr;
    // The data source is set first because without one the row count is 0; the positions come
    // before the content size, which reads their last entry.
    table->setDataSource(dataSource);
    table->_updateCellPositions();
    table->_updateContentSize();
    return table;
}

bool CCTableView::initWithViewSize(CCSize size, CCNode* container) {
    if (!CCScrollView::initWithViewSize(size, container)) return false;
    m_pCellsUsed = new CCArrayForObjectSorting();
    m_pCellsFreed = new CCArrayForObjectSorting();
    m_pIndices = new std::set<unsigned int>();
    m_eVordering = kCCTableViewFillBottomUp;
    setDirection(kCCScrollViewDirectionVertical);
    // Qualified because the table's own setDelegate hides the base one and takes a table delegate.
    // The table listens to its own scrolling here and passes it on from scrollViewDidScroll.
    CCScrollView::setDelegate(this);
    return true;
}

void CCTableView::setVerticalFillOrder(CCTableViewVerticalFillOrder fillOrder) {
    if (m_eVordering == fillOrder) return;
    m_eVordering = fillOrder;
    if (m_pCellsUsed->count() > 0) reloadData();
}

void CCTableView::reloadData() {
    // Forgetting the direction makes _updateContentSize put the content back at its starting
    // offset.
    m_eOldDirection = kCCScrollViewDirectionNone;
    CCObject* obj;
    CCARRAY_FOREACH(m_pCellsUsed, obj) {
        CCTableViewCell* cell = static_cast<CCTableViewCell*>(obj);
        if (m_pTableViewDelegate) m_pTableViewDelegate->tableCellWillRecycle(this, cell);
        // The free list takes its reference before the displayed array and the container drop
        // theirs, so the cell survives. The delegate has been told before the reset, while the
        // cell still knows its index.
        m_pCellsFreed->addObject(cell);
        cell->reset();
        if (cell->getParent() == getContainer()) getContainer()->removeChild(cell, true);
    }
    m_pIndices->clear();
    // The resets above wiped the ids this array was sorted by, so it is replaced as a whole
    // instead of being emptied by sorted removal.
    m_pCellsUsed->release();
    m_pCellsUsed = new CCArrayForObjectSorting();
    // A cell that was touched is no longer on screen.
    m_pTouchedCell = nullptr;

    _updateCellPositions();
    _updateContentSize();
    // Fills the view at once, without waiting for a scroll.
    if (cellCount() > 0) scrollViewDidScroll(this);
}

CCTableViewCell* CCTableView::cellAtIndex(unsigned int idx) {
    // The set answers for rows that are not displayed, so the sorted array is searched just for
    // those that are.
    if (m_pIndices->find(idx) == m_pIndices->end()) return nullptr;
    return dynamic_cast<CCTableViewCell*>(m_pCellsUsed->objectWithObjectID(idx));
}

void CCTableView::updateCellAtIndex(unsigned int idx) {
    if (idx == CC_INVALID_INDEX) return;
    unsigned int count = cellCount();
    // The zero test must come first: count is unsigned, and 0 - 1 would wrap to the largest index
    // and let any row through.
    if (count == 0 || idx > count - 1) return;
    // The old cell goes to the free list before the data source is asked, so the data source may
    // hand that same cell back. A row without a cell skips this step, which is how
    // scrollViewDidScroll fills its gaps.
    if (CCTableViewCell* cell = cellAtIndex(idx)) _moveCellOutOfSight(cell);
    CCTableViewCell* cell = m_pDataSource->tableCellAtIndex(this, idx);
    // A null answer leaves the row out of the index set, so the next scroll over it asks again.
    if (!cell) return;
    _setIndexForCell(idx, cell);
    _addCellIfNecessary(cell);
}

void CCTableView::insertCellAtIndex(unsigned int idx) {
    if (idx == CC_INVALID_INDEX) return;
    // The count comes from the data source, which must already contain the new row.
    unsigned int count = cellCount();
    if (count == 0 || idx > count - 1) return;
    // The rows at idx and after move one down: positions first, so they land in their new place.
    _updateCellPositions();
    // Shifting first frees idx, in both the array and the set, for the new cell.
    if (cellAtIndex(idx)) _shiftIndices(idx, +1);
    if (CCTableViewCell* cell = m_pDataSource->tableCellAtIndex(this, idx)) {
        _setIndexForCell(idx, cell);
        _addCellIfNecessary(cell);
    }
    _updateContentSize();
}

void CCTableView::removeCellAtIndex(unsigned int idx) {
    if (idx == CC_INVALID_INDEX) return;
    unsigned int count = cellCount();
    if (count == 0 || idx > count - 1) return;
    CCTableViewCell* cell = cellAtIndex(idx);
    if (!cell) return;
    _moveCellOutOfSight(cell);
    // The cache is rebuilt between the two steps because the shift places the remaining cells from
    // it. The removed cell has already given up idx, which the next displayed row then takes: with
    // 3, 4 and 5 displayed, removing 4 turns 5 into 4.
    _updateCellPositions();
    _shiftIndices(idx + 1, -1);
}

void CCTableView::_shiftIndices(unsigned int idx, int delta) {
    // Renumber from the far end in the direction of the move, so no two cells share an index.
    std::vector<CCTableViewCell*> moving;
    CCObject* obj;
    CCARRAY_FOREACH(m_pCellsUsed, obj) {
        CCTableViewCell* cell = static_cast<CCTableViewCell*>(obj);
        if (cell->getIdx() >= idx) moving.push_back(cell);
    }
    // Inserting at 3 with 3, 4 and 5 displayed runs 5 to 6, 4 to 5, 3 to 4. In ascending order, 3
    // would add 4 to the set and the old 4 would then erase it.
    if (delta > 0) std::reverse(moving.begin(), moving.end());
    for (CCTableViewCell* cell : moving) {
        m_pIndices->erase(cell->getIdx());
        // The index is unsigned, so adding -1 wraps round to exactly one less.
        unsigned int next = cell->getIdx() + delta;
        // Cells stay sorted: every cell from idx on moves by the same amount.
        _setIndexForCell(next, cell);
        m_pIndices->insert(next);
    }
}

CCTableViewCell* CCTableView::dequeueCell() {
    if (m_pCellsFreed->count() == 0) return nullptr;
    CCTableViewCell* cell = static_cast<CCTableViewCell*>(m_pCellsFreed->objectAtIndex(0));
    // The free list may hold the last reference; this one carries the cell through the removal and
    // is then handed to the autorelease pool.
    cell->retain();
    m_pCellsFreed->removeObjectAtIndex(0);
    cell->autorelease();
    return cell;
}

// The cell must already have its index, from _setIndexForCell, since both the sorted insertion and
// the set read it.
void CCTableView::_addCellIfNecessary(CCTableViewCell* cell) {
    if (cell->getParent() != getContainer()) getContainer()->addChild(cell);
    m_pCellsUsed->insertSortedObject(cell);
    m_pIndices->insert(cell->getIdx());
}

void CCTableView::_updateContentSize() {
    CCSize size = CCSizeZero;
    unsigned int count = cellCount();
    if (count > 0) {
        // Entry count is the end of the last row. The cache must have been built for the same row
        // count, or this reads past it.
        float maxPosition = m_vCellsPositions[count];
        if (getDirection() == kCCScrollViewDirectionHorizontal) {
            size = CCSizeMake(maxPosition, m_tViewSize.height);
        } else {
            size = CCSizeMake(m_tViewSize.width, maxPosition);
        }
    }
    setContentSize(size);

    // A new direction starts at the first row: the left end, or the top for a vertical table.
    if (m_eOldDirection != m_eDirection) {
        if (m_eDirection == kCCScrollViewDirectionHorizontal) {
            setContentOffset(ccp(0.0f, 0.0f));
        } else {
            setContentOffset(ccp(0.0f, minContainerOffset().y));
        }
        m_eOldDirection = m_eDirection;
    }
}

CCPoint CCTableView::_offsetFromIndex(unsigned int index) {
    CCPoint offset = __offsetFromIndex(index);
    const CCSize cellSize = m_pDataSource ? m_pDataSource->tableCellSizeForIndex(this, index) : CCSizeZero;
    // Flips the row and yields its lower edge, as cells are anchored at their bottom left. With
    // content 100 high, a row starting at 50 and 30 high gets y = 100 - 50 - 30 = 20.
    if (m_eVordering == kCCTableViewFillTopDown)
        offset.y = getContainer()->getContentSize().height - offset.y - cellSize.height;
    return offset;
}

CCPoint CCTableView::__offsetFromIndex(unsigned int index) {
    if (index >= m_vCellsPositions.size()) return CCPointZero;
    if (getDirection() == kCCScrollViewDirectionHorizontal) return ccp(m_vCellsPositions[index], 0.0f);
    return ccp(0.0f, m_vCellsPositions[index]);
}

unsigned int CCTableView::_indexFromOffset(CCPoint offset) {
    const int maxIdx = int(cellCount()) - 1;
    // The same flip for a point, with no cell height to take off: y = 90 in content 100 high
    // becomes 10, near the start of row 0. A horizontal search reads x and is not affected.
    if (m_eVordering == kCCTableViewFillTopDown)
        offset.y = getContainer()->getContentSize().height - offset.y;
    int index = __indexFromOffset(offset);
    // With no rows, maxIdx is -1 and the search returns 0, so this test also makes an empty table
    // answer CC_INVALID_INDEX.
    if (index == -1 || index > maxIdx) return CC_INVALID_INDEX;
    return unsigned(std::max(0, index));
}

int CCTableView::__indexFromOffset(CCPoint offset) {
    int low = 0;
    int high = int(cellCount()) - 1;
    const float search = getDirection() == kCCScrollViewDirectionHorizontal ? offset.x : offset.y;
    while (high >= low) {
        int index = low + (high - low) / 2;
        float cellStart = m_vCellsPositions[index];
        float cellEnd = m_vCellsPositions[index + 1];
        // Both ends count as inside, so an edge shared by two rows goes to whichever is probed
        // first. With positions 0, 50, 80, 100, an offset of 60 finds row 1 at the first probe.
        if (search >= cellStart && search <= cellEnd) return index;
        if (search < cellStart) {
            high = index - 1;
        } else {
            low = index + 1;
        }
    }
    // low is still 0 only if no probe went right, which means the offset lies before the first
    // row. With positions 0, 50, 80, 100, -5 gives 0, while 120 moves low to 3 and gives -1.
    return low <= 0 ? 0 : -1;
}

// The order matters: the delegate sees the cell with its index, the free list retains it before
// the array lets go, and the sorted removal and the set need the index that reset() then wipes.
void CCTableView::_moveCellOutOfSight(CCTableViewCell* cell) {
    if (m_pTableViewDelegate) m_pTableViewDelegate->tableCellWillRecycle(this, cell);
    if (cell == m_pTouchedCell) m_pTouchedCell = nullptr;
    m_pCellsFreed->addObject(cell);
    m_pCellsUsed->removeSortedObject(cell);
    m_pIndices->erase(cell->getIdx());
    cell->reset();
    if (cell->getParent() == getContainer()) getContainer()->removeChild(cell, true);
}

void CCTableView::_setIndexForCell(unsigned int index, CCTableViewCell* cell) {
    cell->setAnchorPoint(ccp(0.0f, 0.0f));
    cell->setPosition(_offsetFromIndex(index));
    cell->setIdx(index);
}

void CCTableView::_updateCellPositions() {
    unsigned int count = cellCount();
    // Rows 50, 30 and 20 long give 0, 50, 80, 100; the extra last entry lets a row's end be read
    // as the next one's start. Lengths follow the current direction, so a change of direction
    // needs a rebuild.
    m_vCellsPositions.assign(count + 1, 0.0f);
    float currentPos = 0;
    for (unsigned int i = 0; i < count; ++i) {
        m_vCellsPositions[i] = currentPos;
        CCSize cellSize = m_pDataSource->tableCellSizeForIndex(this, i);
        currentPos += getDirection() == kCCScrollViewDirectionHorizontal ? cellSize.width : cellSize.height;
    }
    m_vCellsPositions[count] = currentPos;
}

void CCTableView::scrollViewDidScroll(CCScrollView*) {
    unsigned int count = cellCount();
    if (count == 0) return;
    if (m_pTableViewDelegate) m_pTableViewDelegate->scrollViewDidScroll(this);

    const unsigned int maxIdx = count - 1;
    // Dividing by the scale gives the size of the view in the container's own units, in which row
    // positions are kept.
    const float viewHeight = m_tViewSize.height / getContainer()->getScaleY();
    const float viewWidth = m_tViewSize.width / getContainer()->getScaleX();
    CCPoint offset = ccpMult(getContentOffset(), -1);
    // The lowest index is at the view's top edge when filling top down, and at its bottom edge
    // otherwise. With positions 0, 50, 80, 100, a view 40 high and a content offset of -30, the
    // top edge 70 flips to 30, row 0, and the bottom edge 30 flips to 70, row 1.
    if (m_eVordering == kCCTableViewFillTopDown) offset.y += viewHeight;
    unsigned int startIdx = _indexFromOffset(offset);
    if (startIdx == CC_INVALID_INDEX) startIdx = maxIdx;

    if (m_eVordering == kCCTableViewFillTopDown) {
        offset.y -= viewHeight;
    } else {
        offset.y += viewHeight;
    }
    offset.x += viewWidth;
    unsigned int endIdx = _indexFromOffset(offset);
    if (endIdx == CC_INVALID_INDEX) endIdx = maxIdx;

    // Recycle the cells that left the view at either end, then fill the gaps in it.
    while (m_pCellsUsed->count() > 0) {
        CCTableViewCell* cell = static_cast<CCTableViewCell*>(m_pCellsUsed->objectAtIndex(0));
        // The array is sorted by index, so the first cell inside the range ends the search from
        // this side.
        if (cell->getIdx() >= startIdx) break;
        _moveCellOutOfSight(cell);
    }
    while (m_pCellsUsed->count() > 0) {
        CCTableViewCell* cell = static_cast<CCTableViewCell*>(m_pCellsUsed->lastObject());
        unsigned int idx = cell->getIdx();
        if (!(idx <= maxIdx && idx > endIdx)) break;
        _moveCellOutOfSight(cell);
    }
    for (unsigned int i = startIdx; i <= endIdx; ++i) {
        if (m_pIndices->find(i) != m_pIndices->end()) continue;
        updateCellAtIndex(i);
    }
}

bool CCTableView::ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent) {
    if (!isVisible()) return false;
    bool touchResult = CCScrollView::ccTouchBegan(pTouch, pEvent);
    // Counted after the base handler has run. A second finger means the gesture is no longer a
    // tap, so the highlight is withdrawn in the other branch.
    if (m_pTouches->count() == 1) {
        CCPoint point = getContainer()->convertTouchToNodeSpace(pTouch);
        unsigned int index = _indexFromOffset(point);
        // Null if the row under the finger has no cell at the moment.
        m_pTouchedCell = index == CC_INVALID_INDEX ? nullptr : cellAtIndex(index);
        if (m_pTouchedCell && m_pTableViewDelegate)
            m_pTableViewDelegate->tableCellHighlight(this, m_pTouchedCell);
    } else if (m_pTouchedCell) {
        if (m_pTableViewDelegate) m_pTableViewDelegate->tableCellUnhighlight(this, m_pTouchedCell);
        m_pTouchedCell = nullptr;
    }
    return touchResult;
}

void CCTableView::ccTouchMoved(CCTouch* pTouch, CCEvent* pEvent) {
    CCScrollView::ccTouchMoved(pTouch, pEvent);
    // Once the touch counts as a drag the cell is forgotten, so lifting the finger does not report
    // a tap.
    if (m_pTouchedCell && isTouchMoved()) {
        if (m_pTableViewDelegate) m_pTableViewDelegate->tableCellUnhighlight(this, m_pTouchedCell);
        m_pTouchedCell = nullptr;
    }
}

void CCTableView::ccTouchEnded(CCTouch* pTouch, CCEvent* pEvent) {
    if (!isVisible()) return;
    if (m_pTouchedCell) {
        CCRect bb = boundingBox();
        // The bounding box is in the parent's space, while the touch location it is tested against
        // is in world space.
        if (m_pParent) bb.origin = m_pParent->convertToWorldSpace(bb.origin);
        if (bb.containsPoint(pTouch->getLocation()) && m_pTableViewDelegate) {
            // The delegate may reload the table, which forgets the touched cell: keep it for both calls.
            CCTableViewCell* cell = m_pTouchedCell;
            m_pTableViewDelegate->tableCellUnhighlight(this, cell);
            m_pTableViewDelegate->tableCellTouched(this, cell);
        }
        m_pTouchedCell = nullptr;
    }
    CCScrollView::ccTouchEnded(pTouch, pEvent);
}

void CCTableView::ccTouchCancelled(CCTouch* pTouch, CCEvent* pEvent) {
    CCScrollView::ccTouchCancelled(pTouch, pEvent);
    // A cancelled touch takes the highlight back but never reports the cell as touched.
    if (m_pTouchedCell) {
        if (m_pTableViewDelegate) m_pTableViewDelegate->tableCellUnhighlight(this, m_pTouchedCell);
        m_pTouchedCell = nullptr;
    }
}

NS_CC_EXT_END
