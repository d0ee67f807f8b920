/*
 * Drives the table and scroll views through a data source that counts its calls, a table subclass
 * that opens protected state, and a simulated finger that feeds touches in at the platform view. A
 * test builds a table with makeTable, moves it by setting offsets or by dragging, steps the
 * director's frames where something is animated, and then compares the rows shown, the offset and
 * the recorded events. Content offsets are zero or negative while the content fills the view: with
 * 1000 points of rows in a view of 180 they run from -820 to 0.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "cocos-ext.h"
#include "engine/EngineTestSupport.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Rows of 50 points (or of the sizes given per index), made through dequeueCell so reuse shows.
class Rows : public CCObject, public CCTableViewDataSource, public CCTableViewDelegate {
public:
    unsigned count = 20;
    CCSize common = CCSizeMake(100, 50);
    // An index missing here answers with the zero size, on which the table falls back to the
    // common size.
    std::map<unsigned, CCSize> perIndex;
    // Cells created, cells asked for and cells handed back. When asked grows and made does not,
    // the table is reusing cells.
    int made = 0, asked = 0, recycled = 0;
    std::vector<std::string> events;

    CCSize cellSizeForTable(CCTableView*) override { return common; }
    CCSize cellSizeForIndex(CCTableView*, unsigned idx) override {
        auto it = perIndex.find(idx);
        return it == perIndex.end() ? CCSizeZero : it->second;
    }
    // The cell is returned without an index. The table numbers it afterwards, and the events and
    // shown() read that number.
    CCTableViewCell* tableCellAtIndex(CCTableView* table, unsigned) override {
        ++asked;
        CCTableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = CCTableViewCell::create();
            ++made;
        }
        return cell;
    }
    unsigned numberOfCellsInTableView(CCTableView*) override { return count; }

    void tableCellTouched(CCTableView*, CCTableViewCell* cell) override {
        events.push_back("touched " + std::to_string(cell->getIdx()));
    }
    void tableCellHighlight(CCTableView*, CCTableViewCell* cell) override {
        events.push_back("highlight " + std::to_string(cell->getIdx()));
    }
    void tableCellUnhighlight(CCTableView*, CCTableViewCell* cell) override {
        events.push_back("unhighlight " + std::to_string(cell->getIdx()));
    }
    void tableCellWillRecycle(CCTableView*, CCTableViewCell*) override { ++recycled; }
    void scrollViewDidScroll(CCScrollView*) override {}
    void scrollViewDidZoom(CCScrollView*) override {}
};

// The table's protected internals, as the toolkit's own table reaches them.
class OpenTable : public CCTableView {
public:
    // Sets the data source after initialising and then has positions and content size worked out
    // from it. No cells are loaded yet; that waits for reloadData.
    static OpenTable* create(CCTableViewDataSource* source, CCSize size) {
        OpenTable* table = new OpenTable();
        table->initWithViewSize(size, nullptr);
        table->autorelease();
        table->setDataSource(source);
        table->_updateCellPositions();
        table->_updateContentSize();
        return table;
    }
    // Indices of the cells in use, in the order the table's own array keeps them. They are not
    // sorted here, so comparing them also checks that order.
    std::vector<unsigned> shown() {
        std::vector<unsigned> out;
        CCObject* o;
        CCARRAY_FOREACH(m_pCellsUsed, o) {
            out.push_back(static_cast<CCTableViewCell*>(o)->getIdx());
        }
        return out;
    }
    // Holds one edge more than there are rows, the last being the total length.
    const std::vector<float>& positions() const { return m_vCellsPositions; }
    CCTableViewCell* touched() const { return m_pTouchedCell; }
    unsigned indexAt(CCPoint p) { return _indexFromOffset(p); }
    CCPoint offsetOf(unsigned i) { return _offsetFromIndex(i); }

    std::vector<float> durations;
    // Notes the duration the table chose and passes the call on, so the movement still happens.
    // Springing back after a drag comes through here too.
    void setContentOffsetInDuration(CCPoint offset, float dt) override {
        durations.push_back(dt);
        CCTableView::setContentOffsetInDuration(offset, dt);
    }
};

// One finger on the 1024 x 768 window, given in GL points; the platform reports it from the top.
class Finger {
public:
    explicit Finger(CCPoint at) { send(&CCEGLView::handleTouchesBegin, at); }
    // Lifts a finger that is still down, for instance when a failed ASSERT leaves the test early,
    // so the touch does not stay open.
    ~Finger() {
        if (!m_lifted) lift();
    }
    void moveTo(CCPoint at) {
        m_at = at;
        send(&CCEGLView::handleTouchesMove, at);
    }
    // Ends the touch where the finger last was, so lifting adds no movement of its own.
    void lift() {
        m_lifted = true;
        send(&CCEGLView::handleTouchesEnd, m_at);
    }

private:
    void send(void (CCEGLView::*phase)(int, int[], float[], float[]), CCPoint at) {
        m_at = at;
        int id = 1;
        // The y axis is turned over here: a point 20 up from the bottom is reported as 748 down
        // from the top.
        float x = at.x, y = 768 - at.y;
        (CCEGLView::sharedOpenGLView()->*phase)(1, &id, &x, &y);
    }
    CCPoint m_at;
    bool m_lifted = false;
};

// Both ends are included: range(0, 3) gives 0, 1, 2, 3.
std::vector<unsigned> range(unsigned from, unsigned to) {
    std::vector<unsigned> out;
    for (unsigned i = from; i <= to; ++i) out.push_back(i);
    return out;
}

class TableViewTest : public enginetest::DirectorTest {
protected:
    void SetUp() override {
        // The director has to be up before a scene can be run.
        DirectorTest::SetUp();
        m_scene = runScene();
    }
    CCScene* scene() { return m_scene; }
    void stepFrames(int n) { frames(n); }
    // The fill order is set before the first reload, while the table has no cells, so the rows are
    // laid out once. The default view shows three full rows and part of a fourth. The table is
    // autoreleased, and adding it to the scene keeps it alive.
    OpenTable* makeTable(CCTableViewVerticalFillOrder order, CCSize view = CCSizeMake(100, 180)) {
        OpenTable* table = OpenTable::create(rows, view);
        table->setDelegate(rows);
        table->setVerticalFillOrder(order);
        table->reloadData();
        scene()->addChild(table);
        return table;
    }
    void TearDown() override {
        rows->release();
        DirectorTest::TearDown();
    }
    // Created with one reference that belongs to the fixture and is given back in TearDown.
    Rows* rows = new Rows();
    CCScene* m_scene = nullptr;
};

// 20 rows of 50 in a view of 180: the table starts at the top of its 1000-point content.
TEST_F(TableViewTest, ShowsTheRowsInViewAndMapsOffsetsInBothFillOrders) {
    // Row 2 lies at 1000 - 2 x 50 - 50 = 850 when filling from the top and at 2 x 50 = 100 from
    // the bottom. A point 10 up from the bottom of the content is in row 19 or row 0 accordingly.
    struct Case {
        CCTableViewVerticalFillOrder order;
        std::vector<unsigned> atStart, afterScroll;
        float cell2y;
        unsigned indexAtY10;
    } cases[] = {
        {kCCTableViewFillTopDown, range(0, 3), range(2, 5), 850, 19},
        {kCCTableViewFillBottomUp, range(16, 19), range(14, 17), 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order == kCCTableViewFillTopDown ? "top-down" : "bottom-up");
        OpenTable* table = makeTable(c.order);
        EXPECT_EQ(table->getContentSize().height, 1000);
        EXPECT_EQ(table->getContentOffset().y, -820);
        EXPECT_EQ(table->shown(), c.atStart);
        // The view now covers 710 to 890 of the content. From the bottom that is rows 14 to 17;
        // from the top it is 110 to 290, rows 2 to 5.
        table->setContentOffset(ccp(0, -710));
        EXPECT_EQ(table->shown(), c.afterScroll);
        EXPECT_EQ(table->offsetOf(2).y, c.cell2y);
        EXPECT_EQ(table->indexAt(ccp(0, 10)), c.indexAtY10);
        // One point above the content counts as row 0 from the top, but lies beyond the last row
        // from the bottom and has no index.
        EXPECT_EQ(table->indexAt(ccp(0, 1001)), c.order == kCCTableViewFillTopDown ? 0u : CC_INVALID_INDEX);
        ASSERT_NE(table->cellAtIndex(c.afterScroll[0]), nullptr);
        EXPECT_EQ(table->cellAtIndex(c.afterScroll[0])->getPositionY(), table->offsetOf(c.afterScroll[0]).y);
        EXPECT_EQ(table->cellAtIndex(0), nullptr);
        // Cleared away so the next case starts without this table in the scene.
        table->removeFromParentAndCleanup(true);
    }
}

TEST_F(TableViewTest, ScrollingReusesRecycledCells) {
    OpenTable* table = makeTable(kCCTableViewFillTopDown);
    int madeAtStart = rows->made;
    EXPECT_EQ(madeAtStart, 4);
    // A step of 37 is less than a row, so no row is jumped over on the way through the content.
    for (float y = -820; y <= 0; y += 37) table->setContentOffset(ccp(0, y));
    EXPECT_LE(rows->made, madeAtStart + 1);  // at most one row more is in view at a time
    EXPECT_GT(rows->recycled, 10);
    EXPECT_GT(rows->asked, 20);

    // Updating the first row shown asks the source once and updating row 19 asks once more; row 25
    // is past the count of 20 and asks nothing.
    int asked = rows->asked;
    table->updateCellAtIndex(table->shown().front());
    EXPECT_EQ(rows->asked, asked + 1);
    table->updateCellAtIndex(19);  // not in view
    table->updateCellAtIndex(25);  // beyond the rows
    EXPECT_EQ(rows->asked, asked + 2);
}

TEST_F(TableViewTest, ChangingTheFillOrderReloadsATableWithCells) {
    OpenTable* table = makeTable(kCCTableViewFillBottomUp);
    int asked = rows->asked;
    table->setVerticalFillOrder(kCCTableViewFillBottomUp);  // unchanged: nothing
    EXPECT_EQ(rows->asked, asked);
    table->setVerticalFillOrder(kCCTableViewFillTopDown);
    EXPECT_GT(rows->asked, asked);
    // Checks that the cells were really laid out again: a cell's y must agree with the offset
    // worked out for the new order.
    EXPECT_EQ(table->cellAtIndex(table->shown().front())->getPositionY(),
              table->offsetOf(table->shown().front()).y);

    rows->count = 0;
    table->reloadData();
    // Read again after the empty reload, so that the comparison covers the order change by itself.
    asked = rows->asked;
    table->setVerticalFillOrder(kCCTableViewFillBottomUp);  // no cells: no reload
    EXPECT_EQ(rows->asked, asked);
    EXPECT_TRUE(table->shown().empty());
}

TEST_F(TableViewTest, InsertAndRemoveRenumberTheDisplayedRows) {
    OpenTable* table = makeTable(kCCTableViewFillTopDown);
    CCTableViewCell* second = table->cellAtIndex(1);
    // The source has to report the new row before the insert, because the table takes its length
    // from it: 21 x 50 = 1050.
    rows->count = 21;
    table->insertCellAtIndex(1);
    EXPECT_EQ(second->getIdx(), 2u);
    EXPECT_EQ(table->cellAtIndex(2), second);
    EXPECT_NE(table->cellAtIndex(1), nullptr);
    EXPECT_EQ(table->getContentSize().height, 1050);

    // The source still reports 21 rows here, so the checks that follow are about numbering and not
    // about the content height.
    table->removeCellAtIndex(1);
    EXPECT_EQ(table->cellAtIndex(1), second);
    EXPECT_EQ(second->getIdx(), 1u);
    std::vector<unsigned> shown = table->shown();
    // Sorted and without equal neighbours means strictly rising, so renumbering left no two cells
    // with the same index.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(std::adjacent_find(shown.begin(), shown.end()), shown.end());
}

TEST_F(TableViewTest, RowSizesComeFromTheDataSourcePerIndexWithTheCommonSizeAsDefault) {
    rows->count = 3;
    rows->perIndex[0] = CCSizeMake(0, 0);
    rows->perIndex[1] = CCSizeMake(320, 90);
    rows->perIndex[2] = CCSizeMake(0, 20);  // not the zero size: used as it is
    OpenTable* table = makeTable(kCCTableViewFillTopDown);
    // Row 0 takes the common 50, row 1 its own 90 and row 2 its 20, so the edges are 0, 50, 140
    // and 160. Filled from the top, row 1 then lies at 20.
    EXPECT_EQ(table->positions(), (std::vector<float>{0, 50, 140, 160}));
    EXPECT_EQ(table->offsetOf(1).y, 160 - 50 - 90);

    // Overrides just the cell and count methods, so the size asked for below is the interface's
    // own default.
    struct Bare : CCTableViewDataSource {
        CCTableViewCell* tableCellAtIndex(CCTableView*, unsigned) override { return nullptr; }
        unsigned numberOfCellsInTableView(CCTableView*) override { return 2; }
    } bare;
    EXPECT_TRUE(bare.tableCellSizeForIndex(table, 0).equals(CCSizeZero));
}

TEST_F(TableViewTest, AnimatedOffsetsTakeTheirDirectionsDuration) {
    // In the table c starts at 0.4 of the distance (800 gives 320) and shrinks by 0.4 each time.
    // The expected times fit 0.04 seconds plus 0.04 for each c above 10: four of them make 0.2.
    // Moving the other way horizontally takes a flat 0.04 for the same 800 points.
    struct Case {
        CCScrollViewDirection direction;
        float from, to, seconds;
    } cases[] = {
        {kCCScrollViewDirectionHorizontal, -1000, -200, 0.2f},  // c: 320, 128, 51.2, 20.48, 8.192
        {kCCScrollViewDirectionHorizontal, -200, -1000, 0.04f},
        {kCCScrollViewDirectionHorizontal, -225, -200, 0.04f},  // c = 10 is not more than 10
        {kCCScrollViewDirectionVertical, -1000, -200, 0.15f},
    };
    // Twenty rows would allow vertical offsets down to -820; with 40 the limit is 180 - 2000 =
    // -1820, so -1000 is in range.
    rows->count = 40;
    for (const Case& c : cases) {
        OpenTable* table = makeTable(kCCTableViewFillTopDown, CCSizeMake(180, 180));
        // makeTable has already laid the rows out, so a change of direction needs another reload.
        table->setDirection(c.direction);
        table->reloadData();
        CCPoint from = c.direction == kCCScrollViewDirectionHorizontal ? ccp(c.from, 0) : ccp(0, c.from);
        CCPoint to = c.direction == kCCScrollViewDirectionHorizontal ? ccp(c.to, 0) : ccp(0, c.to);
        // Set without animation, so it records no duration and the one entry expected belongs to
        // the next call.
        table->setContentOffset(from);
        table->setContentOffset(to, true);
        ASSERT_EQ(table->durations.size(), 1u);
        EXPECT_NEAR(table->durations[0], c.seconds, 1e-5);
        // The move ends on its frame: a frame later the offset is there and the scroll reported.
        stepFrames(int(std::ceil(c.seconds * 30)) + 1);
        // Frames are counted at 30 a second: 0.15 seconds is 4.5, rounded up to 5, and one more
        // makes 6.
        EXPECT_EQ(table->getContentOffset(), to);
        table->removeFromParentAndCleanup(true);
    }
}

// A finger drags 7 points (the slop at 160 dpi), then 10 more; on release the list flings on,
// losing 5% a frame, and stops once a frame's step is a point or less.
TEST_F(TableViewTest, DragThenFlingScrollsOnTheFixedClock) {
    OpenTable* table = makeTable(kCCTableViewFillTopDown);
    table->setContentOffset(ccp(0, -600));
    Finger finger(ccp(50, 100));
    finger.moveTo(ccp(50, 106));
    EXPECT_EQ(table->getContentOffset().y, -600);  // within the slop
    // This move is 8 points from the start and so passes the slop, but the content does not jump
    // by those 8; dragging is measured from here.
    finger.moveTo(ccp(50, 108));
    EXPECT_EQ(table->getContentOffset().y, -600);  // past it: following starts here
    EXPECT_TRUE(table->isTouchMoved());
    finger.moveTo(ccp(50, 118));
    EXPECT_EQ(table->getContentOffset().y, -590);
    finger.lift();

    // The fling starts with the last drag step of 10 points, -590 to -580, and the next frame
    // moves 95% of that, 9.5.
    stepFrames(1);
    EXPECT_FLOAT_EQ(table->getContentOffset().y, -580);
    stepFrames(1);
    EXPECT_FLOAT_EQ(table->getContentOffset().y, -570.5f);
    stepFrames(100);
    // 10 + 9.5 + ... over the 45 steps until 10 x 0.95^45 falls to a point.
    float fling = 10.0f * (1 - std::pow(0.95f, 45.0f)) / 0.05f;
    // The sum of the shrinking steps is about 180.1, so the list rests near -409.9. The 100 frames
    // stepped are well beyond the 45 that move it.
    EXPECT_NEAR(table->getContentOffset().y, -590 + fling, 0.05);
}

TEST_F(TableViewTest, ContentPulledPastItsEndSpringsBack) {
    OpenTable* table = makeTable(kCCTableViewFillTopDown);
    table->setContentOffset(ccp(0, -30));
    Finger finger(ccp(50, 100));
    // The first 10 points pass the slop without moving the content; the next 40 take it from -30
    // to 10.
    finger.moveTo(ccp(50, 110));
    finger.moveTo(ccp(50, 150));
    EXPECT_EQ(table->getContentOffset().y, 10);  // bounceable: past the end
    finger.lift();
    // The way back takes 0.15 seconds, so 12 frames are more than enough for it to finish.
    stepFrames(12);
    EXPECT_EQ(table->getContentOffset().y, 0);
    ASSERT_FALSE(table->durations.empty());
    EXPECT_FLOAT_EQ(table->durations.back(), 0.15f);
}

TEST_F(TableViewTest, ATapTouchesItsRowAndADragOnlyHighlightsIt) {
    OpenTable* table = makeTable(kCCTableViewFillTopDown);
    {
        Finger tap(ccp(50, 20));  // 20 points up from the bottom of the view: row 3
        // The view shows the content from 820 up, and row 3 spans 800 to 850 there, which is -20
        // to 30 in the view. The row is picked as the finger goes down.
        EXPECT_EQ(table->touched(), table->cellAtIndex(3));
        tap.lift();
    }
    EXPECT_EQ(rows->events, (std::vector<std::string>{"highlight 3", "unhighlight 3", "touched 3"}));
    rows->events.clear();
    {
        Finger drag(ccp(50, 20));
        // 40 points is past the slop, so the row is let go during the drag, and lifting the finger
        // later reports no touch.
        drag.moveTo(ccp(50, 60));
        EXPECT_EQ(table->touched(), nullptr);
        drag.lift();
    }
    EXPECT_EQ(rows->events, (std::vector<std::string>{"highlight 3", "unhighlight 3"}));
}

}  // namespace

namespace {

// Notes the scissor state while the scroll view draws its content.
class ScissorProbe : public CCNode {
public:
    bool enabled = false;
    CCRect rect;
    // Replaces the whole visit without calling the base, so the probe draws nothing and just reads
    // the state at the moment its parent would draw it.
    void visit() override {
        enabled = CCEGLView::sharedOpenGLView()->isScissorEnabled();
        rect = CCEGLView::sharedOpenGLView()->getScissorRect();
    }
};

TEST_F(TableViewTest, ScrollViewClipsItsContentToTheViewInsideAParentsClip) {
    CCScrollView* view = CCScrollView::create(CCSizeMake(200, 100));
    ScissorProbe* probe = new ScissorProbe();
    probe->autorelease();
    view->addChild(probe);
    view->setPosition(ccp(50, 60));
    scene()->addChild(view);
    CCEGLView* glView = CCEGLView::sharedOpenGLView();

    // Visited directly and not through a frame, so the scissor state can be read straight before
    // and after.
    view->visit();
    EXPECT_TRUE(probe->enabled);
    EXPECT_TRUE(probe->rect.equals(CCRectMake(50, 60, 200, 100)));
    EXPECT_FALSE(glView->isScissorEnabled());  // put back after drawing

    glView->setScissorEnabled(true);
    glView->setScissorInPoints(0, 0, 150, 120);
    view->visit();
    // The view covers x 50 to 250 and y 60 to 160, the outer clip x 0 to 150 and y 0 to 120. What
    // they share starts at (50,60) and is 100 x 60. The outer rect has to be back in place
    // afterwards.
    EXPECT_TRUE(probe->rect.equals(CCRectMake(50, 60, 100, 60)));
    EXPECT_TRUE(glView->getScissorRect().equals(CCRectMake(0, 0, 150, 120)));
    // Turned off before the last part, so an enabled scissor there could come from the view alone.
    glView->setScissorEnabled(false);

    view->setClippingToBounds(false);
    view->visit();
    EXPECT_FALSE(probe->enabled);
}

}  // namespace

namespace {

// A table without a data source, or with one that makes no cells, stays empty and never crashes.
TEST_F(TableViewTest, MissingDataSourceOrCellsLeaveAnEmptyTable) {
    CCTableView* bare = CCTableView::create(nullptr, CCSizeMake(100, 100));
    ASSERT_NE(bare, nullptr);
    scene()->addChild(bare);
    // With no source to ask, these calls must come back without doing anything.
    bare->reloadData();
    bare->setContentOffset(ccp(0, -50));
    bare->updateCellAtIndex(0);
    bare->insertCellAtIndex(0);
    EXPECT_EQ(bare->cellAtIndex(0), nullptr);
    EXPECT_EQ(bare->dequeueCell(), nullptr);

    struct NoCells : CCTableViewDataSource {
        CCSize cellSizeForTable(CCTableView*) override { return CCSizeMake(100, 30); }
        CCTableViewCell* tableCellAtIndex(CCTableView*, unsigned) override { return nullptr; }
        unsigned numberOfCellsInTableView(CCTableView*) override { return 5; }
    } noCells;
    CCTableView* table = CCTableView::create(&noCells, CCSizeMake(100, 100));
    scene()->addChild(table);
    table->reloadData();
    table->insertCellAtIndex(1);
    EXPECT_EQ(table->cellAtIndex(1), nullptr);
    // The length is rows times row size, 5 x 30 = 150, and does not depend on cells having been
    // made.
    EXPECT_EQ(table->getContentSize().height, 150);
    // A tap over rows without cells must go through without a cell to highlight or touch.
    Finger tap(ccp(50, 50));
    tap.lift();
    // The source lives on this function's stack, so the table leaves the scene before the source
    // is gone.
    table->removeFromParentAndCleanup(true);
}

}  // namespace
