#pragma once
// The card list along the bottom of the depot, the auction's sell tab, the casino and the corps
// depot: a table of 190 x 210 cells, each dragged out as soon as a move is judged a drag (unless
// the screen says otherwise), with the slide bar beside it. The screen says what a cell holds,
// what the finger carries and where it drops. Listed after the screen's layer, as
// TableViewDelegateBase is.
#include "cocos-ext.h"
#include "ui/NewTableView.h"
#include "ui/TableViewDelegateBase.h"

class CardDragList : public TableViewDelegateBase,
                     public NewTableViewDragDelegate,
                     public NewTableViewScrollBarDelegate {
public:
    cocos2d::CCSize cellSizeForTable(cocos2d::extension::CCTableView*) override { return cocos2d::CCSize(190, 210); }
    bool shouldStartDrag(NewTableView*, cocos2d::extension::CCTableViewCell*, const cocos2d::CCPoint&) override {
        return true;
    }

protected:
    ~CardDragList() override = default;
    // The list of a view size, 16 points in from the left edge, scrolling sideways with its cells
    // dragged out, this answering for it; the screen adds it and names its drag layer. Null when
    // it cannot be built.
    NewTableView* createCardList(const cocos2d::CCSize& viewSize, int touchPriority);
    // A cell of the list's opening comes in from one cell to its right, a little enlarged.
    void slideCellIn(cocos2d::extension::CCTableViewCell* cell);
};
