// The paged grid: its layout, the tap rule, the page buttons, the empty label and coasting.
#include "ListTestSupport.h"
#include "ui/CGameGridView.h"
#include "ui/CGameNormalButton.h"

// Drives a paged grid through a fixture that holds a tap recorder and a callback receiver. make()
// puts the grid under the scene root; a test then calls layoutItems or updatePageButtons before it
// reads item positions or touches items, because those calls place them. Touches go in at window
// coordinates, which are 100 more than the grid's own on both axes. Results come back through the
// tap list, the receiver's log and the grid's getters.
USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Keeps tapped items in order as plain pointers without a retain, so an entry is good only while
// something else still holds the item.
class Taps : public CCObject, public CGameGridViewTouchDelegate {
public:
    std::vector<CCNode*> tapped;
    void gridItemTapped(CCNode* item) override { tapped.push_back(item); }
};

class GridTest : public uitest::ListTest {
protected:
    void TearDown() override {
        taps->release();
        receiver->release();
        ListTest::TearDown();
    }
    // A 400 x 300 view at (100, 100) with cells of 100 x 100.
    CGameGridView* make(int perLine, int direction, int items, CCSize cell = CCSizeMake(100, 100)) {
        grid = CGameGridView::create(CCSizeMake(400, 300), cell, perLine, direction);
        grid->setPosition(ccp(100, 100));
        grid->setTouchDelegate(taps);
        for (int i = 0; i < items; ++i) grid->addItem(CCNode::create());
        root->addChild(grid);
        return grid;
    }
    CCPoint at(int i) { return static_cast<CCNode*>(grid->getItems()->objectAtIndex(i))->getPosition(); }
    CGameGridView* grid = nullptr;
    Taps* taps = new Taps();
    uitest::Receiver* receiver = new uitest::Receiver();
};

TEST_F(GridTest, AHorizontalGridFillsColumnByColumnFromTheTop) {
    make(2, 0, 5);
    grid->layoutItems(false);
    // With two items to a column, item i stands at x = 100 * (i / 2), and y is 100 for an even i
    // and 0 for an odd one.
    const CCPoint expected[] = {ccp(0, 100), ccp(0, 0), ccp(100, 100), ccp(100, 0), ccp(200, 100)};
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(at(i).equals(expected[i])) << i << ": " << at(i).x << "," << at(i).y;
    EXPECT_EQ(CCSizeMake(400, 300), grid->getContainer()->getContentSize());  // never smaller than the view
}

TEST_F(GridTest, AVerticalGridCentresAShortRowAndScrollsATallOneToItsTop) {
    make(5, 1, 3, CCSizeMake(80, 100));
    grid->layoutItems(false);
    EXPECT_TRUE(at(2).equals(ccp(160, 100)));  // one row, centred in 300
    grid->removeFromParent();

    make(2, 1, 8);
    grid->layoutItems(false);
    EXPECT_TRUE(at(0).equals(ccp(0, 300)));
    EXPECT_TRUE(at(7).equals(ccp(100, 0)));
    // y grows upwards, so an offset of 0 would show the bottom rows; four rows are 400 tall, and
    // -100 brings the first one into view.
    EXPECT_FLOAT_EQ(-100, grid->getContentOffset().y);  // 300 - 400
}

TEST_F(GridTest, ATouchEndingNearItsStartTapsTheItemUnderItsEnd) {
    make(2, 0, 5);
    grid->layoutItems(false);
    CCNode* first = static_cast<CCNode*>(grid->getItems()->objectAtIndex(0));
    // Wander across the axis (no scroll) and come back 40 points from the start: a tap.
    touch(kCCTouchPhaseBegan, 130, 250);
    touch(kCCTouchPhaseMoved, 130, 150);
    // Only the distance from start to end counts, so the 100 point detour is forgotten. (170, 250)
    // is (70, 150) in the grid, inside item 0.
    touch(kCCTouchPhaseEnded, 170, 250);
    ASSERT_EQ(1u, taps->tapped.size());
    EXPECT_EQ(first, taps->tapped[0]);
    // 60 points away: no tap.
    touch(kCCTouchPhaseBegan, 130, 250);
    touch(kCCTouchPhaseMoved, 130, 150);
    touch(kCCTouchPhaseEnded, 190, 250);
    EXPECT_EQ(1u, taps->tapped.size());
    // A tap between the items finds none.
    tap(450, 150);
    // (450, 150) is (350, 50) in the grid, and the last column ends at x = 300.
    EXPECT_EQ(1u, taps->tapped.size());
    grid->setTouchDelegate(nullptr);  // ignored: the old delegate stays
    tap(150, 250);
    EXPECT_EQ(2u, taps->tapped.size());
}

TEST_F(GridTest, PageButtonsShowForThePagesBeforeAndAfter) {
    make(2, 0, 5);
    grid->setPageCallbacks(receiver, menu_selector(uitest::Receiver::onMenu),
                           menu_selector(uitest::Receiver::onOther));
    grid->setPageCount(3);
    // A visible button adds 100 to the 400 wide content: 500 with one, 600 with both. The previous
    // button moves the first item to x = 100; the next button stands 65 short of the right end, as
    // in 500 - 65 = 435.
    struct {
        int page;
        bool previous, next;
        float width, nextX, firstX;
    } cases[] = {
        {0, false, true, 500, 435, 0},
        {1, true, true, 600, 535, 100},
        {2, true, false, 500, 0, 100},
    };
    for (const auto& c : cases) {
        // The owner reloads its items for the page, then asks for the buttons.
        grid->removeAllItems();
        for (int i = 0; i < 5; ++i) grid->addItem(CCNode::create());
        grid->m_currentPage = c.page;
        grid->updatePageButtons();
        CGameNormalButton* previous = grid->getPreviousPageButton();
        CGameNormalButton* next = grid->getNextPageButton();
        // A button may be null as well as hidden; both count as not shown.
        EXPECT_EQ(c.previous, previous && previous->isVisible()) << c.page;
        EXPECT_EQ(c.next, next && next->isVisible()) << c.page;
        EXPECT_FLOAT_EQ(c.width, grid->getContainer()->getContentSize().width) << c.page;
        if (c.next) {
            EXPECT_FLOAT_EQ(c.nextX, next->getPositionX()) << c.page;
        }
        if (c.previous) {
            EXPECT_TRUE(previous->getPosition().equals(ccp(50, 150)));
        }
        EXPECT_FLOAT_EQ(c.firstX, at(0).x) << c.page;
    }
    EXPECT_TRUE(grid->getNextPageButton()->getNormalSprite()->isFlipX());
    // The previous-page button is pressed at its place in the window.
    tap(150, 250);
    // The button's (50, 150) plus the grid's (100, 100) gives the point tapped. The log shows that
    // the second selector belongs to the previous button.
    EXPECT_EQ((std::vector<std::string>{"other"}), receiver->log);
}

TEST_F(GridTest, PageCallbacksWithoutBothSelectorsChangeNothing) {
    make(2, 0, 5);
    // One call lacks a selector, the other a target. On page 1 of 2 a previous button would stand
    // at the point tapped below, so an empty log shows that neither call took effect.
    grid->setPageCallbacks(receiver, nullptr, menu_selector(uitest::Receiver::onOther));
    grid->setPageCallbacks(nullptr, menu_selector(uitest::Receiver::onMenu),
                           menu_selector(uitest::Receiver::onOther));
    grid->setPageCount(2);
    grid->m_currentPage = 1;
    grid->updatePageButtons();
    tap(150, 250);
    EXPECT_TRUE(receiver->log.empty());
}

TEST_F(GridTest, TheEmptyLabelShowsWithoutItemsAndStaysPut) {
    make(2, 0, 3);
    grid->setEmptyText("Nothing on sale");
    grid->setEmptyText(nullptr);
    EXPECT_FALSE(grid->getEmptyLabel()->isVisible());
    grid->removeAllItems();
    EXPECT_TRUE(grid->getEmptyLabel()->isVisible());
    EXPECT_STREQ("Nothing on sale", grid->getEmptyLabel()->getString());
    EXPECT_EQ(grid, grid->getEmptyLabel()->getParent());  // not in the scrolled container
    EXPECT_TRUE(grid->getEmptyLabel()->getPosition().equals(ccp(200, 150)));
    grid->addItem(CCNode::create());
    EXPECT_FALSE(grid->getEmptyLabel()->isVisible());
    CCNode* only = static_cast<CCNode*>(grid->getItems()->objectAtIndex(0));
    grid->removeItem(only);
    grid->removeItem(nullptr);
    EXPECT_TRUE(grid->getEmptyLabel()->isVisible());
}

TEST_F(GridTest, AHorizontalFlingCoastsInsideTheContentAndStops) {
    make(1, 0, 12);  // 1200 wide
    grid->layoutItems(false);
    // Offsets run from 0 down to 400 - 1200 = -800, so this start leaves room both ways.
    grid->setContentOffset(ccp(-300, 0));
    touch(kCCTouchPhaseBegan, 400, 200);
    // The first move shifts nothing; the next two add 30 each, from -300 to -360.
    touch(kCCTouchPhaseMoved, 390, 200);
    touch(kCCTouchPhaseMoved, 360, 200);
    touch(kCCTouchPhaseMoved, 330, 200);
    EXPECT_FLOAT_EQ(-360, grid->getContentOffset().x);
    touch(kCCTouchPhaseEnded, 330, 200);
    EXPECT_TRUE(grid->isCoasting());
    frames(1);
    EXPECT_LT(grid->getContentOffset().x, -360);
    seconds(2);
    EXPECT_FALSE(grid->isCoasting());
    const float rest = grid->getContentOffset().x;
    EXPECT_GT(rest, -800);
    EXPECT_LT(rest, -400);

    // Pulled past the start, the content follows at 0.35 of the finger.
    grid->setContentOffset(ccp(0, 0));
    touch(kCCTouchPhaseBegan, 200, 200);
    touch(kCCTouchPhaseMoved, 210, 200);
    touch(kCCTouchPhaseMoved, 310, 200);
    EXPECT_FLOAT_EQ(100, grid->getContentOffset().x);  // inside: the whole move
    touch(kCCTouchPhaseMoved, 410, 200);
    // This move starts outside the range, so 100 points of finger add only 35 to the 100 already
    // there.
    EXPECT_FLOAT_EQ(135, grid->getContentOffset().x);
    touch(kCCTouchPhaseEnded, 410, 200);
    EXPECT_FALSE(grid->isCoasting());
}

}  // namespace
