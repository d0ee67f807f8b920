// The reel's ring, spin and stop; the number selector and the dialog that asks for a number.
#include "ListTestSupport.h"
#include "ui/CGameNormalButton.h"
#include "ui/ChooseNumLayer.h"
#include "ui/NumberSelector.h"
#include "ui/ScrollingObjectView.h"

USING_NS_CC;
using uitest::NumberReceiver;

namespace {

class ReelTest : public uitest::ListTest {
protected:
    // Five items of height 60 in a window 180 high.
    ScrollingObjectView* makeReel(int items = 5) {
        ScrollingObjectView* reel = ScrollingObjectView::create(ScrollingObjectView::kVertical,
                                                                CCSizeMake(100, 60), CCSizeMake(100, 180));
        for (int i = 0; i < items; ++i) reel->addObject(CCNode::create());
        root->addChild(reel);
        return reel;
    }
    std::vector<float> ys(ScrollingObjectView* reel) {
        std::vector<float> out;
        for (int i = 0; i < reel->count(); ++i) out.push_back(reel->objectAtIndex(i)->getPositionY());
        return out;
    }
};

TEST_F(ReelTest, SelectingPutsTheItemOnTheCentreLineAndWrapsTheRest) {
    ScrollingObjectView* reel = makeReel();
    reel->selectIndex(0);
    EXPECT_EQ((std::vector<float>{90, 150, -90, -30, 30}), ys(reel));
    EXPECT_EQ(CCSizeMake(100, 300), reel->getContentSize());

    reel->selectIndex(-3);
    EXPECT_FLOAT_EQ(90, reel->objectAtIndex(0)->getPositionY());
    reel->selectIndex(99);
    EXPECT_FLOAT_EQ(90, reel->objectAtIndex(4)->getPositionY());
    EXPECT_EQ(nullptr, reel->objectAtIndex(5));
    EXPECT_EQ(nullptr, reel->objectAtIndex(-1));
}

TEST_F(ReelTest, MovingDownWrapsItemsFromTheBottomToTheTop) {
    ScrollingObjectView* reel = makeReel();
    reel->selectIndex(0);
    reel->objectAtIndex(4)->setPositionY(10);
    reel->scrollBy(ccp(0, 20));
    // Every item that would go below 0 comes in at the top: 10 + 300 - 20.
    EXPECT_EQ((std::vector<float>{70, 130, 190, 250, 290}), ys(reel));
    // Upwards, an item leaving the top comes in below.
    reel->selectIndex(0);
    reel->scrollBy(ccp(0, -40));
    EXPECT_EQ((std::vector<float>{130, -110, -50, 10, 70}), ys(reel));
}

TEST_F(ReelTest, AStopBringsItsItemToTheCentreLineInItsTime) {
    ScrollingObjectView* reel = makeReel();
    reel->selectIndex(0);
    reel->startSpin(0);
    EXPECT_FALSE(reel->isSpinning());

    reel->startSpin(300);
    seconds(1);
    EXPECT_TRUE(reel->isSpinning());
    reel->stopAtIndex(2, 1.5f);
    seconds(1.4);
    EXPECT_TRUE(reel->isStopping());
    seconds(0.2);
    EXPECT_FALSE(reel->isStopping());
    EXPECT_FLOAT_EQ(90, reel->objectAtIndex(2)->getPositionY());
    EXPECT_EQ(2, reel->snapToCentre());
    reel->scrollBy(ccp(0, 60));
    EXPECT_EQ(2, reel->snapToCentre());  // the last stop's target wins every later snap
}

TEST_F(ReelTest, AReelWithoutItemsStopsAndSnapsToNothing) {
    ScrollingObjectView* reel = makeReel(0);
    reel->selectIndex(0);
    reel->startSpin(100);
    seconds(0.2);
    reel->stopAtIndex(0, 1.0f);
    EXPECT_FALSE(reel->isSpinning());
    EXPECT_FALSE(reel->isStopping());
    EXPECT_EQ(-1, reel->snapToCentre());

    ScrollingObjectView* five = makeReel();
    five->selectIndex(0);
    five->stopAtIndex(3, 0);  // no time to slow down in: it rests at once
    EXPECT_FLOAT_EQ(90, five->objectAtIndex(3)->getPositionY());
}

TEST_F(ReelTest, NumberSelectorHoldsOneUpToItsMaximum) {
    EXPECT_EQ(nullptr, NumberSelector::create(0, -10));
    NumberSelector* one = NumberSelector::create(1, -10);
    ASSERT_NE(nullptr, one);
    EXPECT_EQ(1, one->getNumber());
    EXPECT_EQ(1, one->getReel()->count());
    NumberSelector* ten = NumberSelector::create(10, -10);
    EXPECT_EQ(10, ten->getNumber());
    EXPECT_EQ(CCSizeMake(120, 210), ten->getContentSize());
}

TEST_F(ReelTest, ReleasingBetweenTwoNumbersSettlesOnTheNearer) {
    NumberReceiver* got = new NumberReceiver();
    NumberSelector* selector = NumberSelector::create(10, -10);
    selector->setChangeCallback(got, int_selector(NumberReceiver::onNumber));
    selector->setPosition(ccp(500, 400));
    root->addChild(selector);
    // Items are 55 high: 20 points up stays on 10, 35 up is nearer 9 (below 10 on the ring);
    // 35 down from there reaches past 10 to 1, the ring going round.
    drag(500, 400, 500, 420, 2);
    EXPECT_EQ(10, selector->getNumber());
    drag(500, 400, 500, 435, 2);
    EXPECT_EQ(9, selector->getNumber());
    drag(500, 400, 500, 345, 2);
    EXPECT_EQ(10, selector->getNumber());
    drag(500, 400, 500, 365, 2);
    EXPECT_EQ(1, selector->getNumber());
    EXPECT_EQ((std::vector<int>{10, 9, 10, 1}), got->numbers);
    got->release();
}

class ChooserTest : public uitest::ListTest {
protected:
    ChooseNumLayer* open(CCObject* target) {
        ChooseNumLayer* layer =
            ChooseNumLayer::create("How many?", 20, target, int_selector(NumberReceiver::onNumber));
        layer->setTouchPriority(-17);
        root->addChild(layer, 300, 998);
        return layer;
    }
};

TEST_F(ChooserTest, DraggingToANumberAndPressingOkHandsItOverAndCloses) {
    NumberReceiver* got = new NumberReceiver();
    ChooseNumLayer* layer = open(got);
    ASSERT_NE(nullptr, layer->getSelector());
    EXPECT_EQ(20, layer->getSelector()->getNumber());
    // 1 to 7 follow 20 on the ring: seven items of 55 down bring 7 to the centre line.
    drag(512, 450, 512, 450 - 7 * 55, 14);
    EXPECT_EQ(7, layer->getSelector()->getNumber());
    tap(512, 768.0f / 3 - 75);
    EXPECT_EQ((std::vector<int>{7}), got->numbers);
    EXPECT_EQ(nullptr, root->getChildByTag(998));
    got->release();
}

TEST_F(ChooserTest, ATouchOutsideTheSelectorMovesNothingAndIsSwallowed) {
    uitest::Receiver* below = new uitest::Receiver();
    CGameNormalButton* under = CGameNormalButton::create(
        "a.png", nullptr, menu_selector(uitest::Receiver::onMenu), below, -10, true);
    under->setPosition(ccp(100, 100));
    root->addChild(under);
    ChooseNumLayer* layer = open(nullptr);
    drag(100, 100, 100, 50, 4);
    EXPECT_EQ(20, layer->getSelector()->getNumber());
    EXPECT_TRUE(below->log.empty());
    // Without a target OK leaves the dialog open.
    tap(512, 768.0f / 3 - 75);
    EXPECT_EQ(layer, root->getChildByTag(998));
    below->release();
}

}  // namespace
