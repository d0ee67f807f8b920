#pragma once
// The game's table view: each moving touch is decided between scrolling the list and dragging a
// cell out of it; rubber-band damping at the ends, a horizontal scroll bar, an empty-list node,
// cell animations and the maps between points, indices and offsets for drag and drop.
#include "cocos-ext.h"
#include "ui/NewTableViewDelegates.h"

class NewTableView : public cocos2d::extension::CCTableView {
public:
    // A list rebuilt while a cell or node is held for an animation lets go of it here.
    ~NewTableView() override;
    static constexpr float kAnimationTime = 0.25f;

    static NewTableView* create(cocos2d::extension::CCTableViewDataSource* dataSource,
                                const cocos2d::CCSize& viewSize, cocos2d::CCNode* container);

    NewTableViewDragDelegate* m_dragDelegate = nullptr;
    NewTableViewScrollBarDelegate* m_scrollBarDelegate = nullptr;
    bool scrollEnabled = true;
    bool dragEnabled = false;
    bool sequentialAppear = false;

    void setDragLayer(cocos2d::CCNode* layer, int z);
    cocos2d::CCNode* getDragLayer() const { return m_dragLayer; }

    void playCellsAppear(cocos2d::CCObject* target, cocos2d::SEL_CallFuncN selector);
    void playCellsDisappear(cocos2d::CCObject* target, cocos2d::SEL_CallFuncN selector);
    void insertNodeAtIndex(cocos2d::CCNode* node, int index, cocos2d::CCObject* target,
                           cocos2d::SEL_CallFuncN selector);
    void removeCellAtIndex(int index, cocos2d::CCObject* target, cocos2d::SEL_CallFuncN selector);
    void moveNodeToCell(cocos2d::CCNode* node, int index, cocos2d::CCObject* target,
                        cocos2d::SEL_CallFuncN selector);

    int highlightCellAtPoint(cocos2d::CCNode* draggedNode, const cocos2d::CCPoint& worldPoint);
    int indexAtPoint(const cocos2d::CCPoint& worldPoint);
    void clearHighlight();
    cocos2d::CCPoint getInsertStartPosition();
    cocos2d::CCPoint projectPointOnAxis(const cocos2d::CCPoint& worldPoint);
    cocos2d::CCPoint offsetFromIndex(int index);
    cocos2d::CCPoint contentOffsetForIndex(unsigned int index);
    // Before a closing animation: no actions, no scheduled steps, no scroll bar.
    void disableForClose();
    // A list shown in a new order: it drops 200 points out of view in 0.1 s, comes back reloaded
    // and plays its cells' appearance, calling target->selector at its end as playCellsAppear does.
    void dropAndReplay(cocos2d::CCObject* target = nullptr, cocos2d::SEL_CallFuncN selector = nullptr);

    bool isDraggingCell() const { return m_dragging; }
    bool isScrolling() const { return m_scrolling; }
    cocos2d::CCNode* getDragNode() const { return m_dragNode; }
    cocos2d::CCNode* getScrollThumb() const { return m_thumb; }
    cocos2d::CCNode* getScrollTrack() const { return m_track; }
    cocos2d::CCNode* getEmptyNode() const { return m_emptyNode; }
    cocos2d::extension::CCTableViewCell* getHighlightedCell() const { return m_highlightedCell; }

    void reloadData() override;
    void setContentOffset(cocos2d::CCPoint offset, bool animated = false) override;
    void performedAnimatedScroll(float dt) override;
    bool ccTouchBegan(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchMoved(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchEnded(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;
    void ccTouchCancelled(cocos2d::CCTouch* touch, cocos2d::CCEvent* event) override;

private:
    bool horizontal() { return getDirection() == cocos2d::extension::kCCScrollViewDirectionHorizontal; }
    cocos2d::CCSize commonCellSize();
    void decide(cocos2d::CCTouch* touch);
    bool tryDrag(cocos2d::CCTouch* touch);
    void damp();
    void flyBackDone(cocos2d::CCNode* node);

    void showScrollBar();
    void updateScrollBar();
    void hideScrollBar();

    // Shared by every animation.
    void begin(cocos2d::CCObject* target, cocos2d::SEL_CallFuncN selector, int index);
    void after(float seconds, cocos2d::SEL_CallFunc step);
    void holdNode(cocos2d::CCNode* node, cocos2d::CCNode* into, int z, int tag);
    void finish();
    void playCells(bool appear, cocos2d::CCObject* target, cocos2d::SEL_CallFuncN selector);
    void appearStep(float dt);
    void endCells();
    void endInsert();
    void endRemove();
    void endMove();
    void keepOffsetAcrossReload();
    void replayAfterDrop();

    cocos2d::CCNode* m_dragLayer = nullptr;
    int m_dragLayerZ = 0;
    cocos2d::CCNode* m_thumb = nullptr;
    cocos2d::CCNode* m_track = nullptr;
    bool m_tracking = false;
    bool m_fading = false;
    cocos2d::CCPoint m_savedPosition;
    int m_operationIndex = -1;
    cocos2d::CCNode* m_dragNode = nullptr;
    cocos2d::CCPoint m_dragHome;            // the touched cell's origin in the drag layer
    cocos2d::CCNode* m_heldNode = nullptr;  // retained while held
    bool m_heldIsCell = false;
    cocos2d::extension::CCTableViewCell* m_highlightedCell = nullptr;
    cocos2d::CCObject* m_target = nullptr;
    cocos2d::SEL_CallFuncN m_selector = nullptr;
    bool m_dragging = false;
    bool m_scrolling = false;
    bool m_appearing = true;
    int m_stepIndex = -1;
    cocos2d::CCNode* m_emptyNode = nullptr;
    cocos2d::CCObject* m_replayTarget = nullptr;  // not retained, as the animations' target
    cocos2d::SEL_CallFuncN m_replaySelector = nullptr;
};
