// The table's cell animations. Each one disables touch while it runs, keeps its callback and index
// in the shared members (a new one replaces the old one's callback) and ends in finish().
#include "ui/NewTableView.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {
// A sequential appear spreads its cells over 0.2 s.
constexpr float kSequenceTime = 0.2f;
// Nodes flying in and moving onto a cell sit above the cells.
constexpr int kInsertZ = 444;
constexpr int kInsertTag = 444;
constexpr int kMoveZ = 100;
}  // namespace

NewTableView::~NewTableView() {
    // A table destroyed in mid-animation still owns this node, since finish() has not run.
    CC_SAFE_RELEASE(m_heldNode);
}

// The target is not retained here, so it must stay alive until finish() has called it.
void NewTableView::begin(CCObject* target, SEL_CallFuncN selector, int index) {
    m_target = target;
    m_selector = selector;
    m_operationIndex = index;
}

void NewTableView::after(float seconds, SEL_CallFunc step) {
    runAction(CCSequence::create(CCDelayTime::create(seconds), CCCallFunc::create(this, step), nullptr));
}

// Takes node from its parent into `into` at the same world position, keeping it alive.
void NewTableView::holdNode(CCNode* node, CCNode* into, int z, int tag) {
    // Measured before the node leaves its parent, which does the conversion; a node without one
    // counts as already in world space.
    const CCPoint world =
        node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
    // Retain comes before release, so a node that is already held survives being held again.
    node->retain();
    CC_SAFE_RELEASE(m_heldNode);
    m_heldNode = node;
    m_heldIsCell = false;
    node->removeFromParentAndCleanup(false);
    node->setPosition(into->convertToNodeSpace(world));
    into->addChild(node, z, tag);
}

void NewTableView::finish() {
    if (m_heldNode) {
        // A node carried over the table is taken away, but a table cell stays in the table.
        if (!m_heldIsCell) m_heldNode->removeFromParent();
        m_heldNode->release();
        m_heldNode = nullptr;
    }
    clearHighlight();
    // Copied and cleared before the call, so the callback can start another animation without its
    // begin() values being wiped here.
    CCObject* target = m_target;
    SEL_CallFuncN selector = m_selector;
    m_target = nullptr;
    m_selector = nullptr;
    m_operationIndex = -1;
    if (target && selector) (target->*selector)(nullptr);
}

// --- Appear and disappear ---

void NewTableView::playCellsAppear(CCObject* target, SEL_CallFuncN selector) {
    playCells(true, target, selector);
}

void NewTableView::playCellsDisappear(CCObject* target, SEL_CallFuncN selector) {
    playCells(false, target, selector);
}

void NewTableView::playCells(bool appear, CCObject* target, SEL_CallFuncN selector) {
    begin(target, selector, m_operationIndex);
    setTouchEnabled(false);
    m_appearing = appear;
    const unsigned count = m_pCellsUsed->count();
    if (!sequentialAppear) {
        for (unsigned k = 0; k < count; ++k) {
            // Disappearing runs from the back: with 4 cells, k = 0 takes position 3.
            CCTableViewCell* cell =
                static_cast<CCTableViewCell*>(m_pCellsUsed->objectAtIndex(appear ? k : count - 1 - k));
            if (!m_dragDelegate) continue;
            if (appear) {
                m_dragDelegate->cellAppear(this, cell, m_stepIndex, kAnimationTime);
            } else {
                m_dragDelegate->cellDisappear(this, cell, m_stepIndex, 0);
            }
        }
        after(kAnimationTime, callfunc_selector(NewTableView::endCells));
        return;
    }
    // With no cell shown there are no steps to spread: the operation ends at once.
    if (count == 0) {
        endCells();
        return;
    }
    if (appear) {
        for (unsigned k = 0; k < count; ++k)
            static_cast<CCNode*>(m_pCellsUsed->objectAtIndex(k))->setVisible(false);
    }
    // The steps walk table indices, not array positions: with rows 3 to 6 shown, appearing starts
    // at 3 and disappearing at 6.
    CCTableViewCell* edge =
        static_cast<CCTableViewCell*>(appear ? m_pCellsUsed->objectAtIndex(0) : m_pCellsUsed->lastObject());
    m_stepIndex = int(edge->getIdx());
    // With 4 cells a step comes every 0.2 / 4 = 0.05 s.
    schedule(schedule_selector(NewTableView::appearStep), kSequenceTime / count);
}

void NewTableView::appearStep(float dt) {
    // The walk ends at the first index without a cell: for rows 3 to 6 that is 7 going up and 2
    // going down, while -1 ends it below row 0. The wait that follows leaves the last cell time to
    // animate.
    CCTableViewCell* cell = m_stepIndex >= 0 ? cellAtIndex(unsigned(m_stepIndex)) : nullptr;
    if (!cell) {
        unschedule(schedule_selector(NewTableView::appearStep));
        after(kAnimationTime, callfunc_selector(NewTableView::endCells));
        return;
    }
    if (m_appearing) cell->setVisible(true);
    if (m_dragDelegate) {
        if (m_appearing) {
            m_dragDelegate->cellAppear(this, cell, m_stepIndex, dt);
        } else {
            m_dragDelegate->cellDisappear(this, cell, m_stepIndex, dt);
        }
    }
    m_stepIndex += m_appearing ? 1 : -1;
}

void NewTableView::endCells() {
    m_stepIndex = -1;
    setTouchEnabled(true);
    finish();
}

// --- Insert ---

void NewTableView::insertNodeAtIndex(CCNode* node, int index, CCObject* target, SEL_CallFuncN selector) {
    begin(target, selector, index);
    setTouchEnabled(false);
    const CCSize cell = commonCellSize();
    const int count = int(cellCount());
    // Without a node or a layer nothing flies, but the rest of the insert still runs.
    if (node && m_dragLayer) {
        holdNode(node, m_dragLayer, kInsertZ, kInsertTag);
        CCPoint target = CCPointZero;
        if (index > 0 && count > 0) {
            // The node lands at the end of the cell before index. With width 100 and 5 cells
            // starting at 0, 100, 200 and so on, index 3 gives 200 + 100 = 300, and index 9 is cut
            // to 4 and gives 400. A single cell gives 0 + 100.
            const int i = std::min(index, count - 1);
            target = ccp(m_vCellsPositions[i - 1 < 0 ? 0 : i - 1] + cell.width, 0);
        }
        target = m_dragLayer->convertToNodeSpace(getContainer()->convertToWorldSpace(target));
        node->runAction(CCMoveTo::create(kAnimationTime, target));
    }
    if (horizontal()) {
        CCObject* o;
        CCARRAY_FOREACH(m_pCellsUsed, o) {
            CCTableViewCell* c = static_cast<CCTableViewCell*>(o);
            const int idx = int(c->getIdx());
            if (idx >= index && idx < count - 1)
                c->runAction(
                    CCEaseExponentialIn::create(CCMoveBy::create(kAnimationTime, ccp(cell.width, 0))));
        }
    }
    after(kAnimationTime, callfunc_selector(NewTableView::endInsert));
}

void NewTableView::keepOffsetAcrossReload() {
    // Copied first because a reload can shift the container, then put back without animation so
    // the list does not visibly scroll.
    const CCPoint position = getContainer()->getPosition();
    reloadData();
    setContentOffset(position, false);
}

void NewTableView::endInsert() {
    setTouchEnabled(true);
    // The reload comes before finish(), so the callback finds the table rebuilt and the flown node
    // goes only once the new cells are there.
    keepOffsetAcrossReload();
    finish();
}

// --- Remove ---

void NewTableView::removeCellAtIndex(int index, CCObject* target, SEL_CallFuncN selector) {
    begin(target, selector, index);
    setTouchEnabled(false);
    const int count = int(cellCount());
    CCTableViewCell* cell = (index >= 0 && index < count) ? cellAtIndex(unsigned(index)) : nullptr;
    // Outside the list, or a row not on screen: nothing to close up, the table reloads at once.
    if (!cell) {
        endRemove();
        return;
    }
    // Hidden rather than removed, and retained so that it lasts until endRemove() can show it
    // again.
    cell->setVisible(false);
    cell->retain();
    CC_SAFE_RELEASE(m_heldNode);
    m_heldNode = cell;
    m_heldIsCell = true;
    // Each following cell slides into the place before it. With rows 2 to 6 of 10 shown and row 4
    // removed, 5 goes to place 4 and 6 to place 5; row 7 has no cell yet, so the table is asked
    // for one and the loop stops.
    for (int i = index + 1; i < count; ++i) {
        CCTableViewCell* next = cellAtIndex(unsigned(i));
        if (!next) {
            CCTableView::insertCellAtIndex(unsigned(i));
            break;
        }
        next->runAction(
            CCEaseExponentialIn::create(CCMoveTo::create(kAnimationTime, _offsetFromIndex(i - 1))));
    }
    after(kAnimationTime, callfunc_selector(NewTableView::endRemove));
}

void NewTableView::endRemove() {
    if (m_heldNode) {
        // The table reuses its cells, so one left hidden could come back as an invisible row after
        // the reload.
        m_heldNode->setVisible(true);
        m_heldNode->release();
        m_heldNode = nullptr;
    }
    setTouchEnabled(true);
    keepOffsetAcrossReload();
    if (horizontal() && m_pCellsUsed->count() == 0 && cellCount() > 0) {
        // The removal left the view past the end of the content: show its start again.
        setContentOffset(CCPointZero, false);
        // Content narrower than the view glides to x 0 and the callback waits for it; the return
        // keeps finish() from running twice.
        if (getContainer()->getContentSize().width < m_tViewSize.width) {
            getContainer()->runAction(CCSequence::create(
                CCMoveTo::create(kAnimationTime, ccp(0, getContainer()->getPositionY())),
                CCCallFunc::create(this, callfunc_selector(NewTableView::finish)), nullptr));
            return;
        }
    }
    finish();
}

// --- Move onto a cell ---

void NewTableView::moveNodeToCell(CCNode* node, int index, CCObject* target, SEL_CallFuncN selector) {
    begin(target, selector, index);
    CCTableViewCell* cell = index >= 0 ? cellAtIndex(unsigned(index)) : nullptr;
    if (!cell) {
        // With no cell to fly to, the node is held only so that finish() takes it from its parent.
        if (node) {
            node->retain();
            CC_SAFE_RELEASE(m_heldNode);
            m_heldNode = node;
            m_heldIsCell = false;
        }
        finish();
        return;
    }
    if (!node || !m_dragLayer) {
        updateCellAtIndex(unsigned(index));
        setTouchEnabled(true);
        finish();
        return;
    }
    holdNode(node, m_dragLayer, kMoveZ, node->getTag());
    setTouchEnabled(false);
    const CCPoint origin =
        m_dragLayer->convertToNodeSpace(cell->getParent()->convertToWorldSpace(cell->getPosition()));
    node->runAction(CCSequence::create(CCMoveTo::create(kAnimationTime, origin),
                                       CCCallFunc::create(this, callfunc_selector(NewTableView::endMove)),
                                       nullptr));
}

void NewTableView::endMove() {
    // Refreshed before finish(), which resets the index to -1.
    if (m_operationIndex >= 0) updateCellAtIndex(unsigned(m_operationIndex));
    setTouchEnabled(true);
    finish();
}
