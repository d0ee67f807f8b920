#pragma once
#include <set>
#include <vector>

#include "GUI/CCScrollView/CCScrollView.h"
#include "GUI/CCScrollView/CCTableViewCell.h"

NS_CC_EXT_BEGIN

class CCTableView;

typedef enum { kCCTableViewFillTopDown, kCCTableViewFillBottomUp } CCTableViewVerticalFillOrder;

class CCTableViewDelegate : public CCScrollViewDelegate {
public:
    virtual void tableCellTouched(CCTableView* table, CCTableViewCell* cell) = 0;
    virtual void tableCellHighlight(CCTableView* table, CCTableViewCell* cell) {
        CC_UNUSED_PARAM(table);
        CC_UNUSED_PARAM(cell);
    }
    virtual void tableCellUnhighlight(CCTableView* table, CCTableViewCell* cell) {
        CC_UNUSED_PARAM(table);
        CC_UNUSED_PARAM(cell);
    }
    // The cell leaves the screen and waits in the table's free list for dequeueCell().
    virtual void tableCellWillRecycle(CCTableView* table, CCTableViewCell* cell) {
        CC_UNUSED_PARAM(table);
        CC_UNUSED_PARAM(cell);
    }
};

// What a table shows. A screen whose rows share one size gives cellSizeForTable; one with rows of
// their own sizes gives cellSizeForIndex and answers the zero size for rows of the common size.
class CCTableViewDataSource {
public:
    virtual ~CCTableViewDataSource() = default;
    // The size the table uses for a row: cellSizeForIndex, unless that is the zero size.
    virtual CCSize tableCellSizeForIndex(CCTableView* table, unsigned int idx);
    virtual CCSize cellSizeForTable(CCTableView* table) {
        CC_UNUSED_PARAM(table);
        return CCSizeZero;
    }
    virtual CCSize cellSizeForIndex(CCTableView* table, unsigned int idx) {
        CC_UNUSED_PARAM(table);
        CC_UNUSED_PARAM(idx);
        return CCSizeZero;
    }
    virtual CCTableViewCell* tableCellAtIndex(CCTableView* table, unsigned int idx) = 0;
    virtual unsigned int numberOfCellsInTableView(CCTableView* table) = 0;
};

// A scroll view of rows from a data source. Only the rows in view exist as cells; a row that
// scrolls out is recycled into the free list, and the data source reuses it through dequeueCell().
class CCTableView : public CCScrollView, public CCScrollViewDelegate {
public:
    CCTableView();
    ~CCTableView() override;

    static CCTableView* create(CCTableViewDataSource* dataSource, CCSize size);
    static CCTableView* create(CCTableViewDataSource* dataSource, CCSize size, CCNode* container);

    CCTableViewDataSource* getDataSource() { return m_pDataSource; }
    void setDataSource(CCTableViewDataSource* source) { m_pDataSource = source; }
    CCTableViewDelegate* getDelegate() { return m_pTableViewDelegate; }
    void setDelegate(CCTableViewDelegate* pDelegate) { m_pTableViewDelegate = pDelegate; }

    // Changing the order of a table that shows cells reloads it.
    void setVerticalFillOrder(CCTableViewVerticalFillOrder order);
    CCTableViewVerticalFillOrder getVerticalFillOrder() { return m_eVordering; }

    bool initWithViewSize(CCSize size, CCNode* container = nullptr) override;

    // Asks the data source again for the row of idx, if it is in view.
    void updateCellAtIndex(unsigned int idx);
    // Brings in the data source's row at idx (renumbering the displayed rows from there on).
    void insertCellAtIndex(unsigned int idx);
    // Takes the displayed row at idx away and renumbers the ones after it.
    void removeCellAtIndex(unsigned int idx);
    // Recycles every displayed cell, recomputes positions and content size, shows the rows in view.
    virtual void reloadData();
    // A recycled cell (retained by the autorelease pool for the caller), or null.
    CCTableViewCell* dequeueCell();
    // The displayed cell of idx, or null.
    CCTableViewCell* cellAtIndex(unsigned int idx);

    void scrollViewDidScroll(CCScrollView* view) override;
    void scrollViewDidZoom(CCScrollView* view) override { CC_UNUSED_PARAM(view); }

    bool ccTouchBegan(CCTouch* pTouch, CCEvent* pEvent) override;
    void ccTouchMoved(CCTouch* pTouch, CCEvent* pEvent) override;
    void ccTouchEnded(CCTouch* pTouch, CCEvent* pEvent) override;
    void ccTouchCancelled(CCTouch* pTouch, CCEvent* pEvent) override;

protected:
    // Cell positions along the axis, with the top-down flip applied (and the raw ones without).
    CCPoint _offsetFromIndex(unsigned int index);
    CCPoint __offsetFromIndex(unsigned int index);
    // The row under a container-space offset: CC_INVALID_INDEX past the last row.
    unsigned int _indexFromOffset(CCPoint offset);
    // The search by halves over the position cache: -1 past the last row, 0 before the first.
    int __indexFromOffset(CCPoint offset);

    void _updateCellPositions();
    void _updateContentSize();
    void _moveCellOutOfSight(CCTableViewCell* cell);
    void _setIndexForCell(unsigned int index, CCTableViewCell* cell);
    void _addCellIfNecessary(CCTableViewCell* cell);
    // The data source's row count; a table without a data source has none.
    unsigned int cellCount();
    // Renumbers the displayed cells from idx on by delta.
    void _shiftIndices(unsigned int idx, int delta);

    CCTableViewCell* m_pTouchedCell;
    CCTableViewVerticalFillOrder m_eVordering;
    std::set<unsigned int>* m_pIndices;
    // Start of each row along the axis, then the content's end: count + 1 entries.
    std::vector<float> m_vCellsPositions;
    CCArrayForObjectSorting* m_pCellsUsed;
    CCArrayForObjectSorting* m_pCellsFreed;
    CCTableViewDataSource* m_pDataSource;
    CCTableViewDelegate* m_pTableViewDelegate;
    CCScrollViewDirection m_eOldDirection;
};

NS_CC_EXT_END
