// The game's own scroll view (pulls, coasting, limits, indicator), the clip view's nested
// scissor and the list row that keeps its data alive.
#include "ListTestSupport.h"
#include "ui/CGameBaseScrollView.h"
#include "ui/CGameClipView.h"
#include "ui/CGameScrollBaseClass.h"

// Drives the scroll view with scripted drags and a fixed number of frames, then compares the
// container's position with hand-worked values. The container travels between a maximum limit at
// its start and a minimum limit at its far end, and release turns the last movement or the
// overshoot into a velocity that fades frame by frame. The clip view is checked by a probe node
// that reads the scissor state while it is drawn, and the list row by counting how often its data
// is destroyed.
USING_NS_CC;

namespace {

class BaseScrollTest : public uitest::ListTest {
protected:
    // The root takes over the view, so the reference from new is given up at once. The container
    // member is a bare pointer to the latest view's container and changes with each call.
    CGameBaseScrollView* makeView(int direction, float maxLimit = 0, float minLimit = -500) {
        CGameBaseScrollView* view = new CGameBaseScrollView(-5);
        container = CCNode::create();
        view->initWithViewSize(CCSizeMake(400, 300), container, direction);
        view->setScrollLimits(maxLimit, minLimit);
        root->addChild(view);
        view->release();
        return view;
    }
    CCNode* container = nullptr;
};

TEST_F(BaseScrollTest, AHorizontalViewFollowsOnlyClearlySidewaysMoves) {
    makeView(CGameBaseScrollView::kHorizontal, 100, -500);
    // The sideways part must exceed twice the upward part, here 2 x 6 = 12: 10 is refused and 13
    // is followed in full.
    drag(200, 100, 190, 106, 1);  // 10 left, 6 up: not more than twice as wide as high
    EXPECT_FLOAT_EQ(0, container->getPositionX());
    drag(200, 100, 187, 106, 1);
    EXPECT_FLOAT_EQ(-13, container->getPositionX());
    EXPECT_FLOAT_EQ(0, container->getPositionY());
}

TEST_F(BaseScrollTest, PullingPastTheStartMovesHalfAndSpringsBackOntoTheLimit) {
    CGameBaseScrollView* view = makeView(CGameBaseScrollView::kHorizontal);
    // The finger stays down so that the pulled state can be read before release. Past the limit
    // the container follows at half speed: 80 points give 40.
    drag(100, 100, 180, 100, 1, false);
    EXPECT_FLOAT_EQ(40, container->getPositionX());
    EXPECT_TRUE(view->isPulled());
    touch(kCCTouchPhaseEnded, 180, 100);
    // The velocity is the distance back to the limit. Each frame moves a fifth of it and keeps
    // 0.8: 40 - 8 = 32, then 32 - 6.4 = 25.6. Such steps only approach 0, so the view must finally
    // be set onto the limit for the exact check below.
    EXPECT_FLOAT_EQ(-40, view->getVelocity().x);
    frames(1);
    EXPECT_FLOAT_EQ(32, container->getPositionX());  // a fifth of the way back
    frames(1);
    EXPECT_FLOAT_EQ(25.6f, container->getPositionX());  // the velocity keeps 0.8
    seconds(1);
    EXPECT_FLOAT_EQ(0, container->getPositionX());
    EXPECT_TRUE(view->isAtRest());
}

TEST_F(BaseScrollTest, AFlingStopsByItselfOrExactlyOnALimit) {
    makeView(CGameBaseScrollView::kVertical, 0, -500);
    CCNode* indicator = CCNode::create();
    indicator->setContentSize(CCSizeMake(10, 20));
    container->getParent()->addChild(indicator);
    CGameBaseScrollView* view = static_cast<CGameBaseScrollView*>(container->getParent());
    view->setIndicator(indicator);
    container->setPositionY(-100);
    drag(100, 100, 100, 20, 2);  // the last step, 40 down, becomes the fling
    EXPECT_FLOAT_EQ(-180, container->getPositionY());
    EXPECT_TRUE(indicator->isVisible());
    seconds(3);
    // 40 x 0.2 per frame keeping 0.95: 8 / 0.05 = 160 at most, so the fling runs out before -500.
    EXPECT_GT(container->getPositionY(), -345);
    EXPECT_LT(container->getPositionY(), -320);
    EXPECT_FALSE(indicator->isVisible());
    // The indicator's track is the view height less its own, 300 - 20 = 280, and it stands at the
    // same fraction of it as the container does of its 500-point range.
    EXPECT_NEAR(std::fabs(container->getPositionY() / -500) * 280, indicator->getPositionY(), 0.01);

    container->setPositionY(-470);
    // Only 30 points remain before the limit, so this 80-point drag runs past it and the view has
    // to come back to exactly -500.
    drag(100, 100, 100, 20, 2);
    seconds(1);
    EXPECT_FLOAT_EQ(-500, container->getPositionY());
}

TEST_F(BaseScrollTest, TheTouchAreaIsTheViewRectangleWhereverTheViewSits) {
    CGameBaseScrollView* view = makeView(CGameBaseScrollView::kHorizontal, 100, -500);
    view->setPosition(ccp(500, 400));
    drag(600, 500, 550, 500, 1);  // on the view as drawn, outside its touch area
    EXPECT_FLOAT_EQ(0, container->getPositionX());
    drag(300, 100, 250, 100, 1);
    EXPECT_FLOAT_EQ(-50, container->getPositionX());
}

TEST_F(BaseScrollTest, AnIndicatorOverLimitsWithoutRangeStaysAtTheStart) {
    makeView(CGameBaseScrollView::kVertical, 0, 0);
    CGameBaseScrollView* view = static_cast<CGameBaseScrollView*>(container->getParent());
    CCNode* indicator = CCNode::create();
    view->addChild(indicator);
    // With both limits at 0 there is no range to take a fraction of, so the indicator has to stay
    // at 0 instead of getting a position from a division by zero.
    view->setIndicator(indicator);
    drag(100, 100, 100, 160, 3);
    seconds(1);
    EXPECT_FLOAT_EQ(0, indicator->getPositionY());
    EXPECT_FLOAT_EQ(0, container->getPositionY());

    makeView(CGameBaseScrollView::kHorizontal, 0, -1);
    view = static_cast<CGameBaseScrollView*>(container->getParent());
    view->setIndicator(indicator);
    drag(100, 100, 160, 100, 3);
    seconds(1);
    EXPECT_FLOAT_EQ(0, indicator->getPositionX());
}

// Notes the scissor state while its parent draws it.
class ScissorProbe : public CCNode {
public:
    // The clip holds only while the children are being drawn, so its state has to be copied here;
    // after visit() it is already switched off.
    void draw() override {
        enabled = CCEGLView::sharedOpenGLView()->isScissorEnabled();
        rect = CCEGLView::sharedOpenGLView()->getScissorRect();
    }
    bool enabled = false;
    CCRect rect;
};

// The outer view covers 100 to 250 on both axes. In the first case the inner one starts at 100 +
// 50 = 150, which leaves 150 to 250, a square of 100. In the second it starts at 500 and shares
// nothing with the outer.
TEST_F(BaseScrollTest, ClipViewsInsideEachOtherDrawOnlyWhereBothOverlap) {
    struct {
        CCPoint innerAt;
        CCRect expected;
    } cases[] = {
        {ccp(50, 50), CCRectMake(150, 150, 100, 100)},    // overlaps the outer's top right
        {ccp(400, 400), CCRectMake(100, 100, 150, 150)},  // no overlap: the outer's clip stays
    };
    for (const auto& c : cases) {
        CGameClipView* outer = CGameClipView::create(CCSizeMake(150, 150), nullptr);
        outer->setPosition(ccp(100, 100));
        CGameClipView* inner = CGameClipView::create(CCSizeMake(100, 100), nullptr);
        inner->setPosition(c.innerAt);
        outer->getContainer()->addChild(inner);
        ScissorProbe* probe = new ScissorProbe();
        inner->getContainer()->addChild(probe);
        probe->release();
        root->addChild(outer);
        outer->visit();
        EXPECT_TRUE(probe->enabled);
        EXPECT_TRUE(c.expected.equals(probe->rect))
            << probe->rect.origin.x << "," << probe->rect.origin.y << " " << probe->rect.size.width << "x"
            << probe->rect.size.height;
        EXPECT_FALSE(CCEGLView::sharedOpenGLView()->isScissorEnabled());
        outer->removeFromParent();
    }
    // Scaled ancestors scale the clip.
    CCNode* scaled = CCNode::create();
    scaled->setScale(2);
    CGameClipView* clip = CGameClipView::create(CCSizeMake(50, 40), nullptr);
    clip->setPosition(ccp(10, 10));
    scaled->addChild(clip);
    root->addChild(scaled);
    // The parent's scale of 2 applies to the position as well as the size: 10 becomes 20, and 50 x
    // 40 becomes 100 x 80.
    EXPECT_TRUE(CCRectMake(20, 20, 100, 80).equals(clip->clipRect()));
}

class Counted : public CCObject {
public:
    explicit Counted(int* deaths) : m_deaths(deaths) {}
    // The counter belongs to the test and must outlive the object.
    ~Counted() override { ++*m_deaths; }
    int* m_deaths;
};

TEST_F(BaseScrollTest, ARowReleasesItsDataOnceWhenDestroyed) {
    int deaths = 0;
    Counted* data = new Counted(&deaths);
    CGameScrollBaseClass* row = new CGameScrollBaseClass(data);
    // From here the row holds the only reference, so a count of 0 shows that it retained the data.
    data->release();
    EXPECT_EQ(0, deaths);
    EXPECT_EQ(data, row->getData());
    row->release();
    EXPECT_EQ(1, deaths);
    CGameScrollBaseClass* empty = new CGameScrollBaseClass(nullptr);
    // A row without data must also be destroyed without trouble.
    empty->release();
}

}  // namespace
