// The game's table view: the scroll-or-drag decision, damping, drops, the scroll bar, the empty
// node, cell animations and the point and index maps, with touches on the fixed clock.
#include <cmath>
#include <map>

#include "ListTestSupport.h"
#include "HeldTutorial.h"
#include "ui/NewTableView.h"

// Tests a table view with one Owner object that supplies the cells, answers the drag and
// scroll-bar questions and logs every answerable event. make() wires that owner in, loads the
// table and adds it to the scene; touches then enter at window coordinates and the fixed clock
// moves the animations on. A touch is first undecided, then becomes a scroll or a drag, and it
// must be ended or cancelled before the next begins. Operations that animate cells turn touch off,
// and report to onDone when they finish. Tests compare the log, the offsets and the moments at
// which these calls arrive.
USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Data source, table delegate, drag and scroll-bar delegate in one, as the screens are.
class Owner : public CCObject,
              public CCTableViewDataSource,
              public CCTableViewDelegate,
              public NewTableViewDragDelegate,
              public NewTableViewScrollBarDelegate {
public:
    unsigned count = 10;
    CCSize cell = CCSizeMake(100, 100);
    std::vector<bool> startAnswers;  // shouldStartDrag's answers in turn; false once used up
    bool acceptDrop = false;
    int emptyTag = -1;
    std::vector<std::string> log;
    std::vector<float> times;
    int asks = 0, done = 0;

    CCSize cellSizeForTable(CCTableView*) override { return cell; }
    CCTableViewCell* tableCellAtIndex(CCTableView* table, unsigned) override {
        // Reuses a cell that has left the view before making one, so a cell may carry state from
        // another index; its size is set again for that reason.
        CCTableViewCell* c = table->dequeueCell();
        if (!c) c = CCTableViewCell::create();
        c->setContentSize(cell);
        return c;
    }
    unsigned numberOfCellsInTableView(CCTableView*) override { return count; }
    void tableCellTouched(CCTableView*, CCTableViewCell* c) override { add("touched", c); }
    void scrollViewDidScroll(CCScrollView*) override {}
    void scrollViewDidZoom(CCScrollView*) override {}

    bool shouldStartDrag(NewTableView*, CCTableViewCell* c, const CCPoint&) override {
        add("ask", c);
        // Past the end of the list the answer is false, and the bound is checked before the
        // element is read.
        bool yes = asks < int(startAnswers.size()) && startAnswers[asks];
        ++asks;
        return yes;
    }
    void dragMoved(NewTableView*, CCNode*, const CCPoint&) override {}
    bool dropped(NewTableView*, CCNode*, const CCPoint&) override {
        log.push_back("dropped");
        return acceptDrop;
    }
    void dragReturned(NewTableView*, CCNode*, const CCPoint& p) override {
        // Putting the point into the entry lets a plain search for "returned" also prove that the
        // node went back to the origin of cell 0.
        log.push_back(p.equals(CCPointZero) ? "returned" : "returned elsewhere");
    }
    void dragStarted(CCNode*) override { log.push_back("started"); }
    void highlightCell(CCTableViewCell* c) override { add("highlight", c); }
    void unhighlightCell(CCTableViewCell* c) override { add("unhighlight", c); }
    void cellAppear(NewTableView*, CCTableViewCell* c, int index, float time) override {
        // Logs the cell's own index, not the argument, which does not always carry one.
        add("appear", c);
        times.push_back(time);
        (void)index;
    }
    void cellDisappear(NewTableView*, CCTableViewCell* c, int, float) override { add("disappear", c); }
    CCNode* createDragNode(CCTableViewCell*) override {
        CCNode* n = CCNode::create();
        n->setTag(77);
        return n;
    }

    CCNode* createScrollBar() override {
        CCSprite* s = CCSprite::create("bar.png");
        return s;
    }
    CCNode* createScrollThumb() override { return CCSprite::create("thumb.png"); }
    CCPoint scrollThumbOffset() override { return ccp(0, 4); }
    CCPoint scrollBarOffset() override { return ccp(0, 2); }
    CCNode* createEmptyNode() override {
        CCNode* n = CCNode::create();
        // The tag is the test's choice, because the table treats a tagged node differently from
        // one left at -1.
        n->setTag(emptyTag);
        n->setPosition(ccp(7, 8));
        return n;
    }

    void onDone(CCNode* sender) {
        // The sender is recorded because removing a cell must call back with null.
        log.push_back(sender ? "done with sender" : "done");
        ++done;
    }

private:
    void add(const char* what, CCTableViewCell* c) {
        // The index is read when the event happens, so later reuse of the cell does not change the
        // entry.
        log.push_back(std::string(what) + " " + std::to_string(c->getIdx()));
    }
};

class NewTableTest : public uitest::ListTest {
protected:
    void SetUp() override {
        ListTest::SetUp();
        owner = new Owner();
    }
    void TearDown() override {
        owner->release();
        ListTest::TearDown();
    }
    // A 300 x 100 view at (100, 300) in the window; horizontal unless asked otherwise.
    NewTableView* make(bool horizontal = true, bool scroll = true, bool drag = false) {
        table = NewTableView::create(owner, CCSizeMake(300, 100), nullptr);
        table->setDirection(horizontal ? kCCScrollViewDirectionHorizontal : kCCScrollViewDirectionVertical);
        table->setDelegate(owner);
        table->m_dragDelegate = owner;
        table->m_scrollBarDelegate = owner;
        table->scrollEnabled = scroll;
        table->dragEnabled = drag;
        table->setPosition(ccp(100, 300));
        // Loaded after the direction, delegates and flags are set, since loading lays the cells
        // out and asks for the empty node if there are none.
        table->reloadData();
        root->addChild(table);
        return table;
    }
    bool logged(const std::string& entry) {
        // Matches a whole entry, index included, so "ask 0" is not found by "ask".
        return std::find(owner->log.begin(), owner->log.end(), entry) != owner->log.end();
    }
    Owner* owner = nullptr;
    NewTableView* table = nullptr;
};

TEST_F(NewTableTest, EachMovingTouchIsDecidedBetweenScrollingAndDragging) {
    // A table with both modes on tells the axes apart: a move along the list scrolls without
    // asking, while one across it asks the owner, and a refusal turns it into a scroll at once.
    // With a single mode on, direction does not matter and the distance alone decides. The
    // diagonal case is about 4.95 points long, too short for either.
    struct {
        const char* name;
        bool scroll, drag;
        CCPoint move;
        std::vector<bool> answers;
        bool asked, scrolling, dragging;
    } cases[] = {
        {"both, 5 points diagonally", true, true, ccp(3.5f, 3.5f), {}, false, false, false},
        {"both, 12 along the axis", true, true, ccp(12, 0), {}, false, true, false},
        {"both, 12 across, refused", true, true, ccp(3, 12), {false}, true, true, false},
        {"both, 12 across, agreed", true, true, ccp(3, 12), {true}, true, false, true},
        {"both, 9 across: not yet 10", true, true, ccp(0, 9), {}, false, false, false},
        {"scroll only, 8 across", true, false, ccp(0, 8), {}, false, true, false},
        {"scroll only, 6 along", true, false, ccp(6, 0), {}, false, false, false},
        {"drag only, 8 along", false, true, ccp(8, 0), {true}, true, false, true},
        {"neither, 12 along", false, false, ccp(12, 0), {}, false, false, false},
    };
    for (const auto& c : cases) {
        owner->log.clear();
        owner->asks = 0;
        owner->startAnswers = c.answers;
        make(true, c.scroll, c.drag);
        // (150, 350) is (50, 50) in the view, the middle of cell 0.
        touch(kCCTouchPhaseBegan, 150, 350);
        touch(kCCTouchPhaseMoved, 150 + c.move.x, 350 + c.move.y);
        EXPECT_EQ(c.asked, logged("ask 0")) << c.name;
        EXPECT_EQ(c.scrolling, table->isScrolling()) << c.name;
        EXPECT_EQ(c.dragging, table->isDraggingCell()) << c.name;
        // Cancelled, not ended, so that no drop or coasting runs on into the next case.
        touch(kCCTouchPhaseCancelled, 150 + c.move.x, 350 + c.move.y);
        table->removeFromParent();
    }
}

TEST_F(NewTableTest, ADragOnlyListAsksOnEveryMoveUntilTheOwnerAgrees) {
    owner->startAnswers = {false, false, true};
    make(true, false, true);
    touch(kCCTouchPhaseBegan, 150, 350);
    for (int i = 1; i <= 4; ++i) touch(kCCTouchPhaseMoved, 150 + 8 * i, 350);
    // The fourth move asks nothing, as the third has already begun the drag.
    EXPECT_EQ(3, owner->asks);
    EXPECT_TRUE(table->isDraggingCell());
    ASSERT_NE(nullptr, table->getDragNode());
    // The drag node starts on the cell's origin and follows the finger from there.
    EXPECT_TRUE(table->getDragNode()->getPosition().equals(ccp(8, 0)));
    touch(kCCTouchPhaseCancelled, 182, 350);
}

TEST_F(NewTableTest, TheTutorialKeepsAListFromScrolling) {
    make();
    HeldTutorial tutorial;
    tutorial.locked = true;
    // The touch is left down, so that the same finger can be tried again after the lock is lifted.
    drag(150, 350, 250, 350, 5, false);
    EXPECT_FALSE(table->isScrolling());
    EXPECT_FLOAT_EQ(0, table->getContentOffset().x);
    tutorial.locked = false;
    // The refusal was not final: the finger is now 90 points from its start, and this move passes
    // the same check again.
    touch(kCCTouchPhaseMoved, 240, 350);  // the next move decides again
    EXPECT_TRUE(table->isScrolling());
    touch(kCCTouchPhaseEnded, 240, 350);
}

TEST_F(NewTableTest, PullingPastEitherEndMovesTheContentAtHalfTheFingersSpeed) {
    make();
    touch(kCCTouchPhaseBegan, 150, 350);
    touch(kCCTouchPhaseMoved, 162, 350);  // decided: a scroll
    touch(kCCTouchPhaseMoved, 170, 350);  // the engine's own slop: nothing moves yet
    touch(kCCTouchPhaseMoved, 270, 350);
    // The finger moved 100 past the start, and half of that is shown.
    EXPECT_FLOAT_EQ(50, table->getContentOffset().x);
    touch(kCCTouchPhaseMoved, 290, 350);  // from the undamped 100: 120, shown at 60
    // Halving the shown value again would lose distance on every move, so the undamped pull is
    // what must be kept between moves.
    EXPECT_FLOAT_EQ(60, table->getContentOffset().x);
    touch(kCCTouchPhaseEnded, 290, 350);
    seconds(1);
    EXPECT_FLOAT_EQ(0, table->getContentOffset().x);

    // Past the end: content 1000 in a view of 300, pulled 100 beyond -700.
    table->setContentOffset(ccp(-700, 0));
    touch(kCCTouchPhaseBegan, 350, 350);
    touch(kCCTouchPhaseMoved, 338, 350);
    touch(kCCTouchPhaseMoved, 330, 350);
    touch(kCCTouchPhaseMoved, 230, 350);
    // The end lies at 300 - 1000 = -700; a pull of 100 beyond it shows as 50, giving -750.
    EXPECT_FLOAT_EQ(-750, table->getContentOffset().x);
    touch(kCCTouchPhaseEnded, 230, 350);
}

TEST_F(NewTableTest, ARefusedDropFliesBackAndAnAcceptedOneStaysWithTheOwner) {
    // One answer for each of the two drags; the tap between them does not move and so asks
    // nothing.
    owner->startAnswers = {true, true};
    make(true, true, true);
    drag(150, 350, 153, 380, 3, false);
    CCNode* node = table->getDragNode();
    ASSERT_NE(nullptr, node);
    // Keeps the node alive after the table removes it, so that its parent can still be read.
    node->retain();
    touch(kCCTouchPhaseEnded, 153, 380);
    EXPECT_TRUE(logged("dropped"));
    EXPECT_FALSE(logged("returned"));
    seconds(0.2);
    // The owner hears of the return when the flight ends, between 0.2 and 0.3 s after the drop,
    // and not when it starts.
    EXPECT_FALSE(logged("returned"));
    tap(150, 350);  // touch is off during the flight
    EXPECT_FALSE(logged("touched 0"));
    seconds(0.1);
    EXPECT_TRUE(logged("returned"));
    EXPECT_EQ(nullptr, node->getParent());
    node->release();
    EXPECT_FALSE(table->isDraggingCell());

    owner->acceptDrop = true;
    drag(150, 350, 153, 380, 3);
    // The table lets go of its pointer but leaves the node in the container, where the owner has
    // to deal with it.
    EXPECT_EQ(nullptr, table->getDragNode());
    EXPECT_NE(nullptr, table->getContainer()->getChildByTag(77));  // the owner's now
}

TEST_F(NewTableTest, ACancelledDragRemovesItsNodeAndTheNextTouchIsAccepted) {
    owner->startAnswers = {true};
    make(true, true, true);
    drag(150, 350, 153, 380, 3, false);
    ASSERT_NE(nullptr, table->getDragNode());
    touch(kCCTouchPhaseCancelled, 153, 380);
    EXPECT_EQ(nullptr, table->getDragNode());
    EXPECT_EQ(nullptr, table->getContainer()->getChildByTag(77));
    tap(150, 350);
    // Touch is not held off as it is during a return flight, so the very next tap counts.
    EXPECT_TRUE(logged("touched 0"));
}

TEST_F(NewTableTest, AnEmptyListShowsTheDelegatesNodeWhereItBelongs) {
    owner->count = 0;
    make();
    ASSERT_NE(nullptr, table->getEmptyNode());
    // A node that comes without a tag is given 10 and centred in the 300 x 100 view, in place of
    // its own (7, 8).
    EXPECT_EQ(10, table->getEmptyNode()->getTag());
    EXPECT_TRUE(table->getEmptyNode()->getPosition().equals(ccp(150, 50)));
    owner->emptyTag = 100;
    table->reloadData();
    // With tag 100 the node keeps the position its maker gave it.
    EXPECT_TRUE(table->getEmptyNode()->getPosition().equals(ccp(7, 8)));
    // One child shows that the earlier empty node was removed on reload and not left beneath the
    // new one.
    EXPECT_EQ(1u, table->getContainer()->getChildrenCount());
    owner->count = 3;
    table->reloadData();
    EXPECT_EQ(nullptr, table->getEmptyNode());
    EXPECT_EQ(nullptr, table->getContainer()->getChildByTag(10));
}

TEST_F(NewTableTest, TheScrollBarShowsWhileScrollingAndFadesAfterTheListRests) {
    make();
    drag(150, 350, 162, 350, 1, false);
    ASSERT_NE(nullptr, table->getScrollThumb());
    CCNode* track = table->getScrollTrack();
    // Held by the test, so that its parent can be checked after the table has let it go.
    track->retain();
    EXPECT_FLOAT_EQ(300.0f / 64, track->getScaleX());  // the view's width over the track's
    EXPECT_FLOAT_EQ(2, track->getPositionY());
    // View 300 of 1000 at the start: the thumb's centre at 300 x 0.15, 300 x 0.3 wide.
    EXPECT_FLOAT_EQ(45, table->getScrollThumb()->getPositionX());
    EXPECT_FLOAT_EQ(90.0f / 64, table->getScrollThumb()->getScaleX());
    touch(kCCTouchPhaseMoved, 170, 350);
    touch(kCCTouchPhaseMoved, 120, 350);
    // The bar lives in the moving container. The content has gone to -50, so the track is set to
    // +50 to stand still on screen.
    EXPECT_FLOAT_EQ(50, track->getPositionX());  // kept in view
    touch(kCCTouchPhaseEnded, 120, 350);
    seconds(0.9);
    // At 0.9 s after the release the bar is still there; the later check finds it gone.
    EXPECT_NE(nullptr, table->getScrollThumb());
    seconds(2);
    EXPECT_EQ(nullptr, table->getScrollThumb());
    EXPECT_EQ(nullptr, track->getParent());
    track->release();

    table->removeFromParent();
    make(false);
    drag(150, 350, 150, 362, 1, false);
    EXPECT_TRUE(table->isScrolling());
    // A vertical list scrolls in the same way but gets no bar.
    EXPECT_EQ(nullptr, table->getScrollThumb());
    touch(kCCTouchPhaseEnded, 150, 362);
}

TEST_F(NewTableTest, ADelegateWithTheDefaultsShowsTheFaintSlideBarFlushWithTheList) {
    // Overrides nothing, so what the table shows comes from the delegate's default methods.
    struct PlainBar : NewTableViewScrollBarDelegate {
    } plain;
    make();
    table->m_scrollBarDelegate = &plain;
    drag(150, 350, 162, 350, 1, false);
    auto* track = dynamic_cast<CCSprite*>(table->getScrollTrack());
    auto* thumb = dynamic_cast<CCSprite*>(table->getScrollThumb());
    ASSERT_NE(nullptr, track);
    ASSERT_NE(nullptr, thumb);
    // 76 of 255 makes the track about 30 per cent opaque, under a fully opaque thumb.
    EXPECT_EQ(76, track->getOpacity());
    EXPECT_EQ(255, thumb->getOpacity());
    EXPECT_FLOAT_EQ(0, track->getPositionY());
    EXPECT_FLOAT_EQ(0, thumb->getPositionY());
    touch(kCCTouchPhaseEnded, 162, 350);
}

TEST_F(NewTableTest, AListInANewOrderDropsOutOfViewAndComesBackReloadedAsItsCellsAppear) {
    make();
    // The owner already has two cells while the table still shows three, which makes the moment of
    // the reload visible through cell 2.
    owner->count = 2;
    table->dropAndReplay(owner, callfuncN_selector(Owner::onDone));
    // The list is moved to y = 0 as soon as the order is given, away from the 300 that make() set.
    EXPECT_FLOAT_EQ(0, table->getPositionY());
    seconds(0.05);
    EXPECT_LT(table->getPositionY(), -50);
    EXPECT_NE(nullptr, table->cellAtIndex(2)) << "not reloaded on the way down";
    // A second order while it falls starts the drop again from the top.
    table->dropAndReplay(owner, callfuncN_selector(Owner::onDone));
    EXPECT_FLOAT_EQ(0, table->getPositionY());
    seconds(0.15);
    EXPECT_FLOAT_EQ(0, table->getPositionY());
    EXPECT_EQ(nullptr, table->cellAtIndex(2));
    // Two orders give a single set of appearances: the first was dropped before it reached its
    // reload.
    EXPECT_EQ((std::vector<std::string>{"appear 0", "appear 1"}), owner->log);
    EXPECT_EQ(0, owner->done);
    seconds(0.3);
    // One call in total, so the order that was replaced does not report.
    EXPECT_EQ(1, owner->done);
}

TEST_F(NewTableTest, RemovingOutsideTheListReloadsAndCallsBackAtOnce) {
    make();
    // The indices just outside 0 to 9. There is nothing to animate, so touch stays on and the
    // callback comes before removeCellAtIndex returns.
    for (int index : {-1, 10}) {
        const int before = owner->done;
        table->removeCellAtIndex(index, owner, callfuncN_selector(Owner::onDone));
        EXPECT_EQ(before + 1, owner->done) << index;
        EXPECT_TRUE(table->isTouchEnabled());
    }
    table->removeCellAtIndex(1, owner, callfuncN_selector(Owner::onDone));
    EXPECT_FALSE(table->isTouchEnabled());
    // The removed cell is hidden at once; the rest of the time goes to closing the gap.
    EXPECT_FALSE(table->cellAtIndex(1)->isVisible());
    seconds(0.2);
    EXPECT_EQ(2, owner->done);
    // The cell after it is closing the gap, slowly at first (exponential ease-in).
    EXPECT_LT(table->cellAtIndex(2)->getPositionX(), 200);
    EXPECT_GT(table->cellAtIndex(2)->getPositionX(), 150);
    seconds(0.1);
    EXPECT_EQ(3, owner->done);
    EXPECT_TRUE(table->isTouchEnabled());
    EXPECT_EQ((std::vector<std::string>{"done", "done", "done"}), owner->log);
}

TEST_F(NewTableTest, ASequentialAppearReachesOneCellPerStepAndEndsAfterTheLast) {
    owner->cell = CCSizeMake(60, 100);  // five cells in view
    make();
    table->sequentialAppear = true;
    table->playCellsAppear(owner, callfuncN_selector(Owner::onDone));
    EXPECT_FALSE(table->cellAtIndex(4)->isVisible());
    EXPECT_FALSE(table->isTouchEnabled());
    // Steps of 0.04 s come every second frame of the 30 a second clock; each reports its time.
    seconds(0.34);
    // A frame lasts 1/30 s, so 0.04 s is first passed on the second one: steps come every 0.0667
    // s, and five of them take 0.333 s.
    EXPECT_EQ((std::vector<std::string>{"appear 0", "appear 1", "appear 2", "appear 3", "appear 4"}),
              owner->log);
    for (float t : owner->times) EXPECT_NEAR(2.0 / 30, t, 1e-4);
    EXPECT_TRUE(table->cellAtIndex(4)->isVisible());
    // The step after the last finds no cell; the operation ends 0.25 s after that.
    seconds(0.3);
    // The sixth step falls at 0.4 s, and 0.25 s more makes 0.65 s. The clock stands at 0.64 s here
    // and passes that point in the next advance.
    EXPECT_EQ(0, owner->done);
    seconds(0.04);
    EXPECT_EQ(1, owner->done);
    EXPECT_TRUE(table->isTouchEnabled());

    // All at once, in reverse for a disappear, the index argument idle at -1.
    owner->log.clear();
    table->sequentialAppear = false;
    table->playCellsDisappear(owner, callfuncN_selector(Owner::onDone));
    // Logged before any time passes: without the sequence all cells start together, the last one
    // first.
    EXPECT_EQ(
        (std::vector<std::string>{"disappear 4", "disappear 3", "disappear 2", "disappear 1", "disappear 0"}),
        owner->log);
    seconds(0.3);
    EXPECT_EQ(2, owner->done);
}

TEST_F(NewTableTest, AnAppearOverNoCellsEndsAtOnce) {
    owner->count = 0;
    make();
    table->sequentialAppear = true;
    table->playCellsAppear(owner, callfuncN_selector(Owner::onDone));
    // With no cell to wait for, neither the step nor the closing delay runs, and touch must not be
    // left off.
    EXPECT_EQ(1, owner->done);
    EXPECT_TRUE(table->isTouchEnabled());
}

TEST_F(NewTableTest, PointsMapToIndicesAndTheHighlightFollows) {
    make();
    EXPECT_EQ(0, table->indexAtPoint(ccp(50, 350)));  // before the first cell
    // 250 is 150 in the view, and cells are 100 wide, so index 1.
    EXPECT_EQ(1, table->indexAtPoint(ccp(250, 350)));
    EXPECT_EQ(9, table->indexAtPoint(ccp(2000, 350)));  // past the last
    EXPECT_EQ(1, table->highlightCellAtPoint(nullptr, ccp(250, 350)));
    EXPECT_EQ(2, table->highlightCellAtPoint(nullptr, ccp(350, 350)));
    table->highlightCellAtPoint(nullptr, ccp(350, 350));
    // The index is still returned, but cell 9 is not on screen: the old highlight is cleared and
    // no new one is set.
    EXPECT_EQ(9, table->highlightCellAtPoint(nullptr, ccp(2000, 350)));  // not displayed
    EXPECT_EQ(nullptr, table->getHighlightedCell());
    // Pointing at cell 2 twice in a row logs it once.
    EXPECT_EQ((std::vector<std::string>{"highlight 1", "unhighlight 1", "highlight 2", "unhighlight 2"}),
              owner->log);

    EXPECT_TRUE(table->offsetFromIndex(3).equals(ccp(300, 0)));
    EXPECT_TRUE(table->getInsertStartPosition().equals(ccp(400, 0)));
    // The point goes from window to list coordinates, 250 - 100 = 150, and its distance from the
    // axis is dropped.
    EXPECT_TRUE(table->projectPointOnAxis(ccp(250, 377)).equals(ccp(150, 0)));
    EXPECT_TRUE(table->contentOffsetForIndex(4).equals(ccp(-400, 0)));
    // Index 10 is past the last cell, so the current offset comes back and the list would not
    // move.
    EXPECT_TRUE(table->contentOffsetForIndex(10).equals(table->getContentOffset()));
}

TEST_F(NewTableTest, NodesFlyIntoAndOntoCellsAndAreRemovedWhenTheyArrive) {
    make();
    CCNode* layer = CCNode::create();
    root->addChild(layer);
    table->setDragLayer(layer, 5);
    // The test keeps its own references to see the nodes leave the tree.
    CCNode* node = CCNode::create();
    node->retain();
    node->setPosition(ccp(600, 600));
    root->addChild(node);
    table->moveNodeToCell(node, 1, owner, callfuncN_selector(Owner::onDone));
    EXPECT_EQ(layer, node->getParent());
    // The node changes parent without a jump: its place on screen is the same in the new layer.
    EXPECT_TRUE(node->getPosition().equals(ccp(600, 600)));
    EXPECT_FALSE(table->isTouchEnabled());
    seconds(0.3);
    EXPECT_EQ(1, owner->done);
    EXPECT_EQ(nullptr, node->getParent());

    CCNode* flying = CCNode::create();
    flying->retain();
    root->addChild(flying);
    table->insertNodeAtIndex(flying, 2, owner, callfuncN_selector(Owner::onDone));
    // While it flies the node carries the tag 444, by which it can be found in the layer.
    EXPECT_EQ(flying, layer->getChildByTag(444));
    seconds(0.15);
    // Still the count from the first flight; the insert reports only when its own has ended.
    EXPECT_EQ(1, owner->done);
    seconds(0.15);
    EXPECT_EQ(2, owner->done);
    EXPECT_EQ(nullptr, flying->getParent());

    // A cell out of view: the node is dropped at once.
    CCNode* far = CCNode::create();
    far->retain();
    root->addChild(far);
    table->moveNodeToCell(far, 8, owner, callfuncN_selector(Owner::onDone));
    // Cell 8 starts at 800 in a view 300 wide. With no cell to fly to, the callback comes without
    // any time passing.
    EXPECT_EQ(3, owner->done);
    EXPECT_EQ(nullptr, far->getParent());
    // Gives back the test's own references, the last ones now that the nodes have left the tree.
    for (CCNode* n : {node, flying, far}) n->release();
}

}  // namespace
