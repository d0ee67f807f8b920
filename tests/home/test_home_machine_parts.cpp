// The cylinder camera's arithmetic and the machine job cells' states.
#include <gtest/gtest.h>

#include <cmath>

#include "ItemsFixture.h"
#include "home/CylinderCamera.h"
#include "home/HomeTableViewCell.h"
#include "home/HomeTrainingCard.h"
#include "home/Recipe.h"
#include "player/CGamePlayerInfoManager.h"
#include "ui/CGameStrokeLabel.h"

// Tests two separate things: the eye position that CylinderCamera gives a node for an angle, and
// how HomeTableViewCell shows a job and answers presses. The camera tests read the eye back from
// the node and compare it with plain trigonometry. The cell tests pass setJob either a text, for a
// place without a job, or a Recipe, for a timed one, then look at the state and the tagged
// children. Time left depends on the test clock s_now and the price on the "machine_speed" value,
// so both are set by the fixture and its helpers.
USING_NS_CC;

namespace {

float eyeX(CCNode* node) {
    float x, y, z;
    node->getCamera()->getEyeXYZ(&x, &y, &z);
    return x;
}

float eyeZ(CCNode* node) {
    float x, y, z;
    node->getCamera()->getEyeXYZ(&x, &y, &z);
    return z;
}

// The apothem runs from the centre of a regular polygon to the middle of a side: side / (2 *
// tan(pi / sides)). For 36 sides of 1324 that is about 7566.7; for a square of side 1 it is 0.5.
TEST(CylinderCameraTest, ApothemOfTheHomeDrum) {
    EXPECT_NEAR(7566.6, CylinderCamera::apothem(36, 1324), 0.1);
    EXPECT_NEAR(0.5, CylinderCamera::apothem(4, 1), 1e-6);
}

TEST(CylinderCameraTest, AnglesMoveTheEyeAroundTheAxis) {
    CCNode* node = CCNode::create();
    CylinderCamera* camera = CylinderCamera::createWithTarget(node, 36, 1324, 0);
    ASSERT_NE(nullptr, camera);
    const float a = CylinderCamera::apothem(36, 1324);
    float cx, cy, cz;
    node->getCamera()->getCenterXYZ(&cx, &cy, &cz);
    // The camera looks at the drum's axis, which lies one apothem behind the node.
    EXPECT_FLOAT_EQ(-a, cz);
    // Angle 0: in front of the node at the drum's radius, so the node looks untouched.
    EXPECT_NEAR(0, eyeX(node), 1e-3);
    EXPECT_NEAR(0, eyeZ(node), 1e-2);
    // A positive angle puts the eye to the right of the axis.
    camera->setAngle(10);
    // At 10 degrees the eye is about 1313.9 to the right and 115.0 back. The tolerance is wide
    // because floats of this size are coarse.
    EXPECT_NEAR(a * std::sin(10 * M_PI / 180), eyeX(node), 0.05);
    EXPECT_NEAR(-a + a * std::cos(10 * M_PI / 180), eyeZ(node), 0.05);
    EXPECT_FLOAT_EQ(10, camera->getAngle());
    camera->setAngle(-5);
    EXPECT_LT(eyeX(node), 0);
    camera->setAngle(0);
    EXPECT_NEAR(0, eyeX(node), 1e-3);
}

TEST(CylinderCameraTest, ActionTurnsFromOneAngleToTheOtherAndCopies) {
    CylinderCamera* camera = CylinderCamera::create(0.6f, 36, 1324, -3, -10);
    ASSERT_NE(nullptr, camera);
    // Never started: no target, nothing moves.
    camera->setAngle(20);
    EXPECT_FLOAT_EQ(-3, camera->getAngle());
    CCNode* node = CCNode::create();
    camera->startWithTarget(node);
    EXPECT_FLOAT_EQ(-3, camera->getAngle());
    camera->update(0.5f);
    // update takes the finished share of the action and not seconds. Halfway from -3 to -10 is -3
    // - 3.5 = -6.5, so the last argument of create is the end angle and not a distance to turn.
    EXPECT_FLOAT_EQ(-6.5f, camera->getAngle());
    camera->update(1);
    EXPECT_FLOAT_EQ(-10, camera->getAngle());

    // copy returns an object the caller owns, hence the release at the end. The copy is started on
    // a node of its own before it is updated.
    auto* copy = static_cast<CylinderCamera*>(camera->copy());
    EXPECT_FLOAT_EQ(0.6f, copy->getDuration());
    copy->startWithTarget(CCNode::create());
    copy->update(1);
    EXPECT_FLOAT_EQ(-10, copy->getAngle());
    copy->release();
}

// Job cells over the items' database with a "machine_speed" of 60 seconds per cash.
class JobCellTest : public HomeItemsTest {
protected:
    void SetUp() override {
        HomeItemsTest::SetUp();
        // A switch shared by all users of the texture cache, so TearDown turns it off again.
        CCTextureCache::setPlaceholdersEnabled(true);
        CGameJsonHelper::getInstance()->setStaticValue(CCString::create("60"), "machine_speed");
        receiver = new Presses();
    }
    void TearDown() override {
        receiver->release();
        HomeItemsTest::TearDown();
        CCTextureCache::setPlaceholdersEnabled(false);
    }
    // Derives from CCObject because menu_selector casts to a member function of that class. The
    // sender in last is not retained and serves only for comparing pointers.
    struct Presses : CCObject {
        int speedUps = 0, finishes = 0, buys = 0;
        CCObject* last = nullptr;
        void onSpeedUp(CCObject* b) { ++speedUps, last = b; }
        void onFinish(CCObject* b) { ++finishes, last = b; }
        void onBuy(CCObject* b) { ++buys, last = b; }
    };
    HomeTableViewCell* newCell() {
        return HomeTableViewCell::create(receiver, menu_selector(Presses::onSpeedUp), menu_selector(Presses::onFinish));
    }
    // A recipe job of 600 seconds with seconds left: started that long ago on the test clock.
    Recipe* job(float secondsLeft) {
        auto* recipe = new Recipe(1, 101);
        recipe->autorelease();
        // The order matters: the clock is set to the start time, the 600 seconds are set, and only
        // then does the clock go forward. job(300) ends with the clock at 5300 and 300 seconds
        // left. Each call sets the clock anew, so a later job in the same test also moves the time
        // for earlier ones.
        s_now = 5000;
        recipe->setRemainingTime(600);
        s_now += long(600 - secondsLeft);
        return recipe;
    }
    // Gives an empty string when the button has no price label. The cell must have an action
    // button.
    static std::string priceText(HomeTableViewCell* cell) {
        auto* price = static_cast<CGameStrokeLabel*>(cell->getActionButton()->getChildByTag(HomeTableViewCell::kPriceTag));
        return price ? price->getString() : "";
    }
    Presses* receiver = nullptr;
    const CCSize size{340, 90};
};

TEST_F(JobCellTest, PlacesFromTheirTexts) {
    // "Locked" counts as a free place, so a text that merely begins with "Lock" is not enough.
    struct Case {
        const char* text;
        int state;
        const char* image;
    } cases[] = {{"Lock", HomeTableViewCell::kLocked, "homeUI/h_decompose_lock.png"},
                 {"LOCK", HomeTableViewCell::kLocked, "homeUI/h_decompose_lock.png"},
                 {"lock", HomeTableViewCell::kLocked, "homeUI/h_decompose_lock.png"},
                 {"Empty", HomeTableViewCell::kFree, "homeUI/h_decompose_item_bg.png"},
                 {"Locked", HomeTableViewCell::kFree, "homeUI/h_decompose_item_bg.png"}};
    for (const Case& c : cases) {
        HomeTableViewCell* cell = newCell();
        cell->setJob(2, CCString::create(c.text), size);
        EXPECT_EQ(c.state, cell->getState()) << c.text;
        auto* place = dynamic_cast<CCSprite*>(cell->getChildByTag(HomeTableViewCell::kPlaceTag));
        ASSERT_NE(nullptr, place) << c.text;
        // The cache returns the same texture object for the same path, so equal pointers mean the
        // same image.
        EXPECT_EQ(CCTextureCache::sharedTextureCache()->addImage(c.image), place->getTexture()) << c.text;
        EXPECT_EQ(1u, cell->getChildrenCount());
    }
}

TEST_F(JobCellTest, RunningJobShowsTimeAndPriceAndAsksForSpeedUp) {
    HomeTableViewCell* cell = newCell();
    Recipe* recipe = job(300);
    cell->setJob(1, recipe, size);
    ASSERT_EQ(HomeTableViewCell::kTimer, cell->getState());
    auto* bar = dynamic_cast<CCProgressTimer*>(cell->getChildByTag(HomeTableViewCell::kBarTag));
    ASSERT_NE(nullptr, bar);
    // 300 of 600 seconds have passed, which is 50 percent. The price below is 300 / 60 = 5.
    EXPECT_FLOAT_EQ(50, bar->getPercentage());
    EXPECT_FLOAT_EQ(170 - 135 - bar->getContentSize().width / 2, bar->getPositionX());
    EXPECT_STREQ("5m0s", static_cast<CCLabelTTF*>(cell->getChildByTag(HomeTableViewCell::kTimeTag))->getString());
    EXPECT_EQ("5", priceText(cell));
    // The button's tag is the base plus the index given to setJob. The receiver gets the button as
    // sender, so the tag tells it which job was pressed.
    EXPECT_EQ(cell->getActionButton(), cell->getChildByTag(HomeTableViewCell::kButtonTagBase + 1));
    cell->onButtonPressed(cell->getActionButton());
    EXPECT_EQ(1, receiver->speedUps);
    EXPECT_EQ(0, receiver->finishes);
    EXPECT_EQ(cell->getActionButton(), receiver->last);
}

TEST_F(JobCellTest, AJobUnderTheSpeedUnitCostsNothingAndIsCollected) {
    HomeTableViewCell* cell = newCell();
    cell->setJob(0, job(59), size);
    // 59 seconds do not fill one unit of 60, so the price rounds down to 0. The press then goes to
    // the finish selector although the job is still running.
    EXPECT_EQ("0", priceText(cell));
    cell->onButtonPressed(cell->getActionButton());
    EXPECT_EQ(1, receiver->finishes);
    EXPECT_EQ(0, receiver->speedUps);
}

TEST_F(JobCellTest, FinishedJobShowsTheCompletedLookOnceAndIsNotRebuilt) {
    HomeTableViewCell* cell = newCell();
    Recipe* recipe = job(0);
    cell->setJob(3, recipe, size);
    // Built as a running job, then found done at the first update.
    EXPECT_EQ(HomeTableViewCell::kTimer, cell->getState());
    EXPECT_TRUE(recipe->getStateFlag());
    // The finished look puts a plain sprite under the tag that holds the progress timer of a
    // running job, so code that looks up kBarTag has to check the type.
    auto* full = dynamic_cast<CCSprite*>(cell->getChildByTag(HomeTableViewCell::kBarTag));
    ASSERT_NE(nullptr, full);
    EXPECT_EQ(52, full->getColor().r);
    EXPECT_STREQ("home.completed",
                 static_cast<CCLabelTTF*>(cell->getChildByTag(HomeTableViewCell::kTimeTag))->getString());
    CCNode* collect = cell->getActionButton();
    EXPECT_EQ(collect, cell->getChildByTag(HomeTableViewCell::kButtonTagBase + 3));
    EXPECT_FLOAT_EQ(170 + 87, collect->getPositionX());

    // The next frame sees the flag: the completed look is built at once, then left alone.
    cell->setJob(3, recipe, size);
    EXPECT_EQ(HomeTableViewCell::kTimerShownDone, cell->getState());
    CCNode* button = cell->getActionButton();
    cell->setJob(3, recipe, size);
    // The same button means that the third call kept the children. The cell is set again every
    // frame, and a rebuild each time would replace a button that may be under a finger.
    EXPECT_EQ(button, cell->getActionButton());
    cell->onButtonPressed(button);
    EXPECT_EQ(1, receiver->finishes);

    // A job finished while the screen was closed: straight to the completed look in a new cell.
    HomeTableViewCell* fresh = newCell();
    fresh->setJob(3, recipe, size);
    EXPECT_EQ(HomeTableViewCell::kTimerShownDone, fresh->getState());
    EXPECT_STREQ("home.completed",
                 static_cast<CCLabelTTF*>(fresh->getChildByTag(HomeTableViewCell::kTimeTag))->getString());
    // A new entry rebuilds the cell.
    fresh->setJob(3, CCString::create("Empty"), size);
    EXPECT_EQ(HomeTableViewCell::kFree, fresh->getState());
}

TEST_F(JobCellTest, PressesNeedATimerJobAndBothSelectors) {
    HomeTableViewCell* cell = newCell();
    cell->setJob(0, CCString::create("Empty"), size);
    // A free place has no action button, so a press must do nothing even with a null sender.
    cell->onButtonPressed(nullptr);
    // The running job would need only the speed-up selector, yet with the finish selector missing
    // the press is dropped altogether.
    HomeTableViewCell* half = HomeTableViewCell::create(receiver, menu_selector(Presses::onSpeedUp), nullptr);
    half->setJob(0, job(300), size);
    half->onButtonPressed(half->getActionButton());
    EXPECT_EQ(0, receiver->speedUps + receiver->finishes);
}

TEST_F(JobCellTest, BuyPlaceButtonCarriesThePrice) {
    HomeTableViewCell* cell = newCell();
    cell->setJob(2, CCString::create("Lock"), size);
    // The buy button has its own target and selector, apart from the two given to create.
    cell->showBuyPlace(receiver, menu_selector(Presses::onBuy), 150);
    CCNode* button = cell->getChildByTag(HomeTableViewCell::kBackgroundTag);
    ASSERT_NE(nullptr, button);
    // The centre of the 340 by 90 cell.
    EXPECT_EQ(ccp(170, 45), button->getPosition());
    std::vector<std::string> labels;
    CCObject* child = nullptr;
    CCARRAY_FOREACH(button->getChildren(), child) {
        if (auto* label = dynamic_cast<CGameStrokeLabel*>(child)) labels.push_back(label->getString());
    }
    // The order follows the button's children: the price was added before the text.
    EXPECT_EQ((std::vector<std::string>{"150", "home.lock"}), labels);
}

}  // namespace
