/*
 * Sets up the sideways card table with this object as its data source and all three of its
 * delegates, and animates a cell into place.
 */
#include "home/CardDragList.h"

USING_NS_CC;
USING_NS_CC_EXT;

NewTableView* CardDragList::createCardList(const CCSize& viewSize, int touchPriority) {
    NewTableView* table = NewTableView::create(this, viewSize, nullptr);
    if (!table) return nullptr;
    table->setDirection(kCCScrollViewDirectionHorizontal);
    table->setPosition(ccp(16, 0));
    table->setTouchPriority(touchPriority);
    table->setDelegate(this);
    table->m_dragDelegate = this;
    table->m_scrollBarDelegate = this;
    table->dragEnabled = true;
    return table;
}

void CardDragList::slideCellIn(CCTableViewCell* cell) {
    const CCPoint home = cell->getPosition();
    // A cell at home x 380 starts at 570 and slides back in 0.2 seconds.
    cell->setPosition(ccp(home.x + cellSizeForTable(nullptr).width, home.y));
    cell->setScale(1.05f);
    cell->runAction(CCSequence::create(CCMoveTo::create(0.2f, home), CCScaleTo::create(0.1f, 1), nullptr));
}
