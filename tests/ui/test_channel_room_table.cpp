// The chat room list: half-speed following, the direction lock and the pull past the start.
#include "ListTestSupport.h"
#include "ui/CGameChannelRoomTableView.h"

// Drives the list with touches at fixed points and reads the result from the content offset and
// from the entries that the data source and delegate, one object here, write to its log. The move
// that starts a drag does not scroll, so the tests send a short move before the one they measure.
USING_NS_CC;
USING_NS_CC_EXT;

namespace {

class Rooms : public CCObject, public CCTableViewDataSource, public CCTableViewDelegate {
public:
    std::vector<std::string> log;
    CCSize cellSizeForTable(CCTableView*) override { return CCSizeMake(300, 50); }
    CCTableViewCell* tableCellAtIndex(CCTableView* table, unsigned) override {
        CCTableViewCell* c = table->dequeueCell();
        return c ? c : CCTableViewCell::create();
    }
    // Twenty rows of 50 make 1000 points; less the view's 200, that gives the start offset of
    // -800.
    unsigned numberOfCellsInTableView(CCTableView*) override { return 20; }
    void tableCellTouched(CCTableView*, CCTableViewCell* c) override {
        log.push_back("touched " + std::to_string(c->getIdx()));
    }
    void tableCellUnhighlight(CCTableView*, CCTableViewCell* c) override {
        log.push_back("unhighlight " + std::to_string(c->getIdx()));
    }
    void scrollViewDidScroll(CCScrollView*) override {}
    void scrollViewDidZoom(CCScrollView*) override {}
    // A missing sender gets its own text, so the pull test fails on it.
    void onPull(CCNode* sender) { log.push_back(sender ? "pulled" : "pulled without sender"); }
};

class ChannelRoomTest : public uitest::ListTest {
protected:
    void SetUp() override {
        ListTest::SetUp();
        // A 300 x 200 view at (100, 100), rows of 50 from the top: the start is at y -800.
        table = CGameChannelRoomTableView::create(rooms, CCSizeMake(300, 200), nullptr);
        table->setDirection(kCCScrollViewDirectionVertical);
        table->setVerticalFillOrder(kCCTableViewFillTopDown);
        table->setDelegate(rooms);
        table->setPosition(ccp(100, 100));
        // Loaded after direction and fill order are set, as the rows are laid out by them.
        table->reloadData();
        root->addChild(table);
    }
    void TearDown() override {
        rooms->release();
        ListTest::TearDown();
    }
    float y() { return table->getContentOffset().y; }
    Rooms* rooms = new Rooms();
    CGameChannelRoomTableView* table = nullptr;
};

TEST_F(ChannelRoomTest, TheListFollowsTheFingerAtHalfItsSpeed) {
    ASSERT_FLOAT_EQ(-800, y());
    touch(kCCTouchPhaseBegan, 200, 200);
    touch(kCCTouchPhaseMoved, 200, 210);  // past the slop: counted as no move
    EXPECT_FLOAT_EQ(-800, y());
    // The 40 points from 210 to 250, halved, add 20: -800 becomes -780.
    touch(kCCTouchPhaseMoved, 200, 250);
    EXPECT_FLOAT_EQ(-780, y());
    touch(kCCTouchPhaseEnded, 200, 250);
}

TEST_F(ChannelRoomTest, TheDirectionLockIgnoresMovesThatAreNotClearlyVertical) {
    table->lockMode = CGameChannelRoomTableView::kLockVertical;
    struct {
        float dx;
        // Both rows move 40 points up: 30 sideways is too slanted and is ignored, while 10
        // sideways scrolls by the usual half.
        float expected;
    } cases[] = {{30, -800}, {10, -780}};
    for (const auto& c : cases) {
        table->setContentOffset(ccp(0, -800));
        touch(kCCTouchPhaseBegan, 200, 200);
        touch(kCCTouchPhaseMoved, 200, 210);
        touch(kCCTouchPhaseMoved, 200 + c.dx, 250);
        EXPECT_FLOAT_EQ(c.expected, y()) << c.dx;
        touch(kCCTouchPhaseCancelled, 200 + c.dx, 250);
    }
}

TEST_F(ChannelRoomTest, ATinyMoveNeitherScrollsNorUnhighlights) {
    // Row 0 fills y 250 to 300, so 280 lies in it.
    touch(kCCTouchPhaseBegan, 200, 280);
    touch(kCCTouchPhaseMoved, 200, 282);
    EXPECT_FLOAT_EQ(-800, y());
    EXPECT_TRUE(rooms->log.empty());
    touch(kCCTouchPhaseEnded, 200, 282);
    EXPECT_EQ((std::vector<std::string>{"unhighlight 0", "touched 0"}), rooms->log);
    rooms->log.clear();
    touch(kCCTouchPhaseBegan, 200, 280);
    // Ten points are a drag: the row loses its highlight at once, with no touch reported so far.
    touch(kCCTouchPhaseMoved, 200, 290);
    EXPECT_EQ((std::vector<std::string>{"unhighlight 0"}), rooms->log);
    touch(kCCTouchPhaseEnded, 200, 290);
}

TEST_F(ChannelRoomTest, APullPastTheStartByAThirdOfTheViewTellsTheOwner) {
    table->setTouchCallback(rooms, callfuncN_selector(Rooms::onPull));
    struct {
        float down;
        bool pulled;
    } cases[] = {{120, false}, {140, true}};  // halved: 60 and 70 against a third of 200
    for (const auto& c : cases) {
        rooms->log.clear();
        table->setContentOffset(ccp(0, -800));
        touch(kCCTouchPhaseBegan, 200, 280);
        touch(kCCTouchPhaseMoved, 200, 270);
        touch(kCCTouchPhaseMoved, 200, 270 - c.down);
        touch(kCCTouchPhaseEnded, 200, 270 - c.down);
        // The drag also logs an unhighlight, so just the last entry is looked at.
        EXPECT_EQ(c.pulled, !rooms->log.empty() && rooms->log.back() == "pulled") << c.down;
        // Gives the list time to settle before the next row sets its offset.
        seconds(1);
    }
}

}  // namespace
