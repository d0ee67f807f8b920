#pragma once
// What the game's table view asks of its owner: the cell drag and animation calls, and the
// scroll bar and empty-list nodes. Touch points are in world coordinates.
#include "cocos-ext.h"

class NewTableView;

class NewTableViewDragDelegate {
public:
    // A touch on cell has been judged a drag: true starts it. A list that only animates its cells
    // keeps the defaults: no drag starts.
    virtual bool shouldStartDrag(NewTableView* /*table*/, cocos2d::extension::CCTableViewCell* /*cell*/,
                                 const cocos2d::CCPoint& /*touchPoint*/) {
        return false;
    }
    virtual void dragMoved(NewTableView* /*table*/, cocos2d::CCNode* /*dragNode*/,
                           const cocos2d::CCPoint& /*touchPoint*/) {}
    // True: the owner took the node; false: it flies back to its cell.
    virtual bool dropped(NewTableView* /*table*/, cocos2d::CCNode* /*dragNode*/,
                         const cocos2d::CCPoint& /*touchPoint*/) {
        return false;
    }
    virtual void dragReturned(NewTableView* table, cocos2d::CCNode* dragNode, const cocos2d::CCPoint& point) {
        CC_UNUSED_PARAM(table);
        CC_UNUSED_PARAM(dragNode);
        CC_UNUSED_PARAM(point);
    }
    virtual void dragStarted(cocos2d::CCNode* dragNode) { CC_UNUSED_PARAM(dragNode); }
    virtual void dragEnded(cocos2d::CCNode* dragNode) { CC_UNUSED_PARAM(dragNode); }
    virtual void highlightCell(cocos2d::extension::CCTableViewCell* cell) { CC_UNUSED_PARAM(cell); }
    virtual void unhighlightCell(cocos2d::extension::CCTableViewCell* cell) { CC_UNUSED_PARAM(cell); }
    virtual void cellAppear(NewTableView* table, cocos2d::extension::CCTableViewCell* cell, int index,
                            float time) {
        CC_UNUSED_PARAM(table);
        CC_UNUSED_PARAM(cell);
        CC_UNUSED_PARAM(index);
        CC_UNUSED_PARAM(time);
    }
    virtual void cellDisappear(NewTableView* table, cocos2d::extension::CCTableViewCell* cell, int index,
                               float time) {
        CC_UNUSED_PARAM(table);
        CC_UNUSED_PARAM(cell);
        CC_UNUSED_PARAM(index);
        CC_UNUSED_PARAM(time);
    }
    // What the finger carries; owners that enable dragging give one.
    virtual cocos2d::CCNode* createDragNode(cocos2d::extension::CCTableViewCell* cell) {
        CC_UNUSED_PARAM(cell);
        return nullptr;
    }

protected:
    ~NewTableViewDragDelegate() = default;
};

class NewTableViewScrollBarDelegate {
public:
    // The game's lists all show the slide bar picture, as a faint track and as the thumb; null
    // when the picture cannot be loaded, and the list then shows no bar.
    virtual cocos2d::CCNode* createScrollBar();
    virtual cocos2d::CCNode* createScrollThumb();
    // Offsets across the scroll axis.
    virtual cocos2d::CCPoint scrollThumbOffset() { return cocos2d::CCPointZero; }
    virtual cocos2d::CCPoint scrollBarOffset() { return cocos2d::CCPointZero; }
    // Shown while the list is empty; one tagged 100 stays where the delegate put it.
    virtual cocos2d::CCNode* createEmptyNode() { return nullptr; }

protected:
    ~NewTableViewScrollBarDelegate() = default;
};
