// The roulette knob: its state table, and a spin from the press through the stop to rest, with
// the owner's answers and the presses and stops that come at the wrong time.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "ui/CGameNormalButton.h"
#include "ui/ChooseItemKnob.h"
#include "ui/ScrollingObjectView.h"

// Tests the knob first as a pure state function and then as a live node with three items. In the
// live tests a press asks the owner for permission, an agreed press spins the reel and turns the
// knob, and stopAt() begins a timed stop that ends in the finish callback. The owner counts both
// callbacks, so a press or stop that should have no effect shows up as an unchanged count.
USING_NS_CC;

namespace {

using K = ChooseItemKnob;

// nextState() needs no knob, so the whole table runs without a scene. The owner's refusal is tried
// only for a press at rest, where it decides whether a spin begins.
TEST(KnobStateTable, EveryEventInEveryState) {
    struct Row {
        K::State from;
        K::Event event;
        bool agrees;
        K::State to;
    } rows[] = {
        {K::kIdle, K::kPress, true, K::kSpinning},      {K::kIdle, K::kPress, false, K::kIdle},
        {K::kIdle, K::kStop, true, K::kIdle},           {K::kIdle, K::kStopped, true, K::kIdle},
        {K::kSpinning, K::kPress, true, K::kSpinning},  {K::kSpinning, K::kStop, true, K::kStopping},
        {K::kSpinning, K::kStopped, true, K::kSpinning}, {K::kStopping, K::kPress, true, K::kStopping},
        {K::kStopping, K::kStop, true, K::kStopping},   {K::kStopping, K::kStopped, true, K::kIdle},
    };
    for (const Row& r : rows)
        EXPECT_EQ(r.to, K::nextState(r.from, r.event, r.agrees)) << r.from << " event " << r.event;
}

class Owner : public CCObject {
public:
    bool onStart() {
        ++starts;
        // The count rises before the answer is given, so refused presses are counted as well.
        return agree;
    }
    void onFinish() { ++finishes; }
    bool agree = true;
    int starts = 0;
    int finishes = 0;
};

class RouletteKnobTest : public uitest::ToolkitSceneTest {
protected:
    void SetUp() override {
        ToolkitSceneTest::SetUp();
        root = start();
        owner = new Owner();
        knob = ChooseItemKnob::create(nullptr);
        ASSERT_NE(knob, nullptr);
        // Items are numbered in the order they are added, so stopAt(1) later means "Golem".
        for (const char* name : {"Wolves", "Golem", "Bandits"}) knob->setItems(CCLabelTTF::create(name, "", 30));
        knob->setCallbacks(owner, knobstart_selector(Owner::onStart), callfunc_selector(Owner::onFinish));
        root->addChild(knob);
    }
    void TearDown() override {
        owner->release();
        ToolkitSceneTest::TearDown();
    }
    CCScene* root = nullptr;
    Owner* owner = nullptr;
    ChooseItemKnob* knob = nullptr;
};

TEST_F(RouletteKnobTest, ASpinRunsUntilTheOwnerStopsItAndRestsTwoAndAHalfSecondsLater) {
    EXPECT_EQ(K::kIdle, knob->getState());
    EXPECT_FALSE(knob->getRoulette()->isVisible());
    EXPECT_EQ(K::kIdle, knob->stopAt(1));  // nothing to stop yet

    knob->onTopButton();
    EXPECT_EQ(K::kSpinning, knob->getState());
    EXPECT_TRUE(knob->getRoulette()->isVisible() && knob->getRoulette()->isSpinning());
    EXPECT_FALSE(knob->getTip()->isVisible());
    EXPECT_FALSE(knob->getPointer()->isVisible());
    seconds(2);
    // Half a turn in 2 s is 90 degrees a second, so two seconds give 180.
    EXPECT_FLOAT_EQ(180, knob->getKnob()->getRotation());  // half a turn every 2 s
    knob->onTopButton();  // a press while spinning is no new spin
    EXPECT_EQ(1, owner->starts);

    EXPECT_EQ(K::kStopping, knob->stopAt(1));
    knob->onTopButton();
    EXPECT_EQ(K::kStopping, knob->stopAt(2));  // the first stop holds
    EXPECT_EQ(1, owner->starts);
    // The stop takes 2.5 s. Checking at 2.4 and again at 2.6 brackets that moment without
    // depending on the exact frame in which it ends.
    seconds(2.4);
    EXPECT_EQ(0, owner->finishes);
    seconds(0.2);
    EXPECT_EQ(1, owner->finishes);
    EXPECT_EQ(K::kIdle, knob->getState());
    EXPECT_TRUE(knob->getPointer()->isVisible());
    EXPECT_FALSE(knob->getTip()->isVisible());  // stays hidden after the first spin
    // The reel rests on the item it was stopped at, and the knob no longer turns.
    EXPECT_FALSE(knob->getRoulette()->isSpinning() || knob->getRoulette()->isStopping());
    EXPECT_EQ(1, knob->getRoulette()->snapToCentre());
    // The angle at rest is not a fixed number, so it is noted here and compared after another
    // second.
    const float rotation = knob->getKnob()->getRotation();
    seconds(1);
    EXPECT_FLOAT_EQ(rotation, knob->getKnob()->getRotation());
}

TEST_F(RouletteKnobTest, AnOwnerThatRefusesOrIsMissingLeavesTheKnobAtRest) {
    owner->agree = false;
    knob->onTopButton();
    EXPECT_EQ(1, owner->starts);
    EXPECT_EQ(K::kIdle, knob->getState());
    // Only a spin that really begins hides the tip, so a refused press leaves it showing.
    EXPECT_TRUE(knob->getTip()->isVisible());

    ChooseItemKnob* orphan = ChooseItemKnob::create(nullptr);
    orphan->setCallbacks(nullptr, knobstart_selector(Owner::onStart), callfunc_selector(Owner::onFinish));
    orphan->setCallbacks(owner, nullptr, callfunc_selector(Owner::onFinish));
    // The press comes after both calls, with a target but no start selector. It counts as a
    // refusal, and starts stays at the 1 from the earlier press.
    orphan->onTopButton();
    EXPECT_EQ(K::kIdle, orphan->getState());
    EXPECT_EQ(1, owner->starts);
}

TEST_F(RouletteKnobTest, TheCostLabelTakesOnlyCostsItCanShow) {
    knob->setCost(6);
    EXPECT_STREQ("6", knob->getCostLabel()->getString());
    knob->setCost(-1);
    // A negative cost is dropped, and the label keeps the last value it could show.
    EXPECT_STREQ("6", knob->getCostLabel()->getString());

    // Here the test object serves only as a non-null pointer.
    ChooseItemKnob* plain = ChooseItemKnob::create(this);  // any flag: no cost label
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(nullptr, plain->getCostLabel());
    plain->setCost(6);  // ignored
    EXPECT_EQ(plain->getItemAt(0), nullptr);
    EXPECT_NE(knob->getItemAt(2), nullptr);
    EXPECT_EQ(knob->getItemAt(3), nullptr);

    knob->setEnabled(false);
    EXPECT_FALSE(knob->getTopButton()->isEnabled());
}

}  // namespace
