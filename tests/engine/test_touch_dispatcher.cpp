// Touch dispatch: priorities, swallowing, claimed touches, and changes made during dispatch.
#include "EngineTestSupport.h"

// Drives the touch dispatcher through the view's touch handlers and compares the order of delegate
// calls with an expected list. Delegates append a line to one shared log per test, so a call that
// is missing, extra or out of order makes the comparison fail. The fixture points the log at its
// own vector, takes the dispatcher from the director and owns the delegates the tests create.
// Tests register delegates with a priority and a swallow flag, send phases with touch(), then read
// the log and handler counts. The last test lets a layer do its own registering.
USING_NS_CC;
using enginetest::DirectorTest;

namespace {

// Set for the length of one test: SetUp points it at the fixture's log and TearDown nulls it last.
// A delegate called outside that span would write through null.
std::vector<std::string>* g_log = nullptr;

// A targeted delegate that logs its calls and may run a hook when a touch begins.
class Delegate : public CCObject, public CCTargetedTouchDelegate {
public:
    explicit Delegate(std::string n, bool claim = true) : name(std::move(n)), claims(claim) {}
    bool ccTouchBegan(CCTouch* t, CCEvent*) override {
        g_log->push_back(name + ":began");
        // Borrowed, not retained: a test that reads the touch across later events has to hold its
        // own reference.
        lastTouch = t;
        // Runs after the log entry and before the answer, so whatever the hook changes happens
        // while the dispatcher is still in the middle of this touch.
        if (onBegan) onBegan();
        return claims;
    }
    void ccTouchMoved(CCTouch*, CCEvent*) override { g_log->push_back(name + ":moved"); }
    void ccTouchEnded(CCTouch*, CCEvent*) override { g_log->push_back(name + ":ended"); }
    void ccTouchCancelled(CCTouch*, CCEvent*) override { g_log->push_back(name + ":cancelled"); }
    std::string name;
    bool claims;
    std::function<void()> onBegan;
    CCTouch* lastTouch = nullptr;
};

class Standard : public CCObject, public CCStandardTouchDelegate {
public:
    void ccTouchesBegan(CCSet* touches, CCEvent*) override {
        // Logs the size of the set, so one touch arriving gives "std:1".
        g_log->push_back("std:" + std::to_string(touches->count()));
    }
    void ccTouchesEnded(CCSet* touches, CCEvent*) override {
        g_log->push_back("std-end:" + std::to_string(touches->count()));
    }
};

class TouchTest : public DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        g_log = &log;
        dispatcher = director->getTouchDispatcher();
    }
    void TearDown() override {
        // Comes before the base TearDown because the pointer belongs to the director, and before
        // the releases so that no registered delegate depends on them.
        dispatcher->removeAllDelegates();
        // Each entry stands for the one reference its new created. A test that releases a delegate
        // early must take it out of this list first, or it is released twice here.
        for (CCObject* o : owned) o->release();
        DirectorTest::TearDown();
        g_log = nullptr;
    }
    Delegate* make(const char* name, bool claims = true) {
        Delegate* d = new Delegate(name, claims);
        owned.push_back(d);
        return d;
    }
    // Enters at the view rather than the dispatcher, so the mapping of platform ids and the
    // coordinate conversion are exercised too. The phases of one touch must use the same id.
    void touch(CCTouchPhase phase, int id = 1, float x = 100, float y = 100) {
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        switch (phase) {
            case kCCTouchPhaseBegan:
                view->handleTouchesBegin(1, &id, &x, &y);
                break;
            case kCCTouchPhaseMoved:
                view->handleTouchesMove(1, &id, &x, &y);
                break;
            case kCCTouchPhaseEnded:
                view->handleTouchesEnd(1, &id, &x, &y);
                break;
            case kCCTouchPhaseCancelled:
                view->handleTouchesCancel(1, &id, &x, &y);
                break;
        }
    }
    std::vector<std::string> log;
    std::vector<CCObject*> owned;
    CCTouchDispatcher* dispatcher = nullptr;
};

TEST_F(TouchTest, LowerPriorityNumbersAreAskedFirstAcrossTheWholeRange) {
    const int priorities[] = {1, -800000, -600020, 500, -178, -20000, 0, -600050, -2100, -1999, -2000, -170};
    // None of them claims, so the touch goes on to all twelve and the log shows the full order,
    // from -800000 through -2000 and -1999 up to 500.
    for (int p : priorities)
        dispatcher->addTargetedDelegate(make(std::to_string(p).c_str(), false), p, false);
    touch(kCCTouchPhaseBegan);
    std::vector<int> sorted(std::begin(priorities), std::end(priorities));
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::string> expected;
    for (int p : sorted) expected.push_back(std::to_string(p) + ":began");
    EXPECT_EQ(log, expected);

    // A new priority re-sorts; equal priorities go to the later registration first.
    log.clear();
    // owned[0] was made for priority 1 and keeps the name "1", so it is expected first after
    // moving to -900000.
    dispatcher->setPriority(-900000, dynamic_cast<Delegate*>(owned[0]));
    Delegate* twin = make("twin", false);
    dispatcher->addTargetedDelegate(twin, -800000, false);
    // Ends the touch still down under the same id before a new one begins. Nobody claimed it, so
    // this logs nothing and "1:began" is still entry 0.
    touch(kCCTouchPhaseEnded);
    touch(kCCTouchPhaseBegan);
    // Stops the test here if the log is short, as the lines below index into it.
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "1:began");
    EXPECT_EQ(log[1], "twin:began");
    EXPECT_EQ(log[2], "-800000:began");
}

TEST_F(TouchTest, SwallowingClaimerGetsTheRestOfTheTouchAlone) {
    Delegate* top = make("top");
    Delegate* below = make("below");
    Delegate* watcher = make("watcher", false);
    Standard* standard = new Standard();
    owned.push_back(standard);
    // Asked first at -300 but does not claim, so it sees the beginning and neither the move nor
    // the end.
    dispatcher->addTargetedDelegate(watcher, -300, false);
    dispatcher->addTargetedDelegate(top, -200, true);
    dispatcher->addTargetedDelegate(below, -100, true);
    dispatcher->addStandardDelegate(standard, 0);
    dispatcher->addTargetedDelegate(top, 50, false);  // a duplicate: ignored
    // The standard delegate is not in this count. That the second add of top changed nothing also
    // shows below: top is still asked ahead of below and still swallows.
    EXPECT_EQ(dispatcher->targetedHandlerCount(), 3u);

    touch(kCCTouchPhaseBegan);
    touch(kCCTouchPhaseMoved);
    touch(kCCTouchPhaseEnded);
    EXPECT_EQ(log, (std::vector<std::string>{"watcher:began", "top:began", "top:moved", "top:ended"}));

    // Without a swallowing claimer the standard delegate gets the touch as a set.
    log.clear();
    dispatcher->removeDelegate(top);
    dispatcher->removeDelegate(below);
    // Only watcher is left among the targeted delegates and it declines, so the touch reaches the
    // standard one, and its end does too.
    touch(kCCTouchPhaseBegan, 2);
    touch(kCCTouchPhaseEnded, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"watcher:began", "std:1", "std-end:1"}));
}

TEST_F(TouchTest, ChangesDuringDispatchAreSafeAndTakeEffectAfterIt) {
    Delegate* first = make("first", false);
    Delegate* second = make("second", false);
    Delegate* third = make("third", false);
    Delegate* added = make("added", false);
    dispatcher->addTargetedDelegate(first, -3, false);
    dispatcher->addTargetedDelegate(second, -2, false);
    dispatcher->addTargetedDelegate(third, -1, false);

    // Removing a later delegate (and letting it go) during the dispatch: it is not asked.
    first->onBegan = [&] {
        // This runs inside first's call at -3, when second at -2 has not had its turn yet.
        dispatcher->removeDelegate(second);
        dispatcher->addTargetedDelegate(added, -10, false);
        // Added twice on purpose: a queued add must be checked against the queue as well, or the
        // delegate would be registered twice.
        dispatcher->addTargetedDelegate(added, -10, false);
    };
    // Hands the fixture's reference over to the test, which drops it next. After the removal in
    // the hook the pointer must not be used again.
    owned.erase(std::find(owned.begin(), owned.end(), second));
    second->release();  // only the dispatcher holds it now
    touch(kCCTouchPhaseBegan);
    EXPECT_EQ(log, (std::vector<std::string>{"first:began", "third:began"}));
    // first, third and a single added.
    EXPECT_EQ(dispatcher->targetedHandlerCount(), 3u);

    // The delegate added meanwhile is asked from the next touch on.
    log.clear();
    // Without this the hook would run again on the next touch and pass the released second to the
    // dispatcher.
    first->onBegan = nullptr;
    touch(kCCTouchPhaseEnded);
    touch(kCCTouchPhaseBegan);
    EXPECT_EQ(log, (std::vector<std::string>{"added:began", "first:began", "third:began"}));

    // Remove-all during a dispatch: nobody after is asked, the lists end empty, and an add
    // queued after it survives.
    log.clear();
    touch(kCCTouchPhaseEnded);
    // At -10 added is asked first, so first and third are both still waiting when everything is
    // removed.
    added->onBegan = [&] {
        dispatcher->removeAllDelegates();
        dispatcher->addTargetedDelegate(third, 7, true);
    };
    touch(kCCTouchPhaseBegan);
    EXPECT_EQ(log, (std::vector<std::string>{"added:began"}));
    EXPECT_EQ(dispatcher->targetedHandlerCount(), 1u);
    // 7 and not the earlier -1 shows that the old registration went and the queued one took its
    // place.
    EXPECT_EQ(dispatcher->findHandler(third)->getPriority(), 7);
}

TEST_F(TouchTest, TouchesCarryGlAndViewLocations) {
    Delegate* d = make("d");
    dispatcher->addTargetedDelegate(d, 0, true);
    touch(kCCTouchPhaseBegan, 40, 100, 700);
    ASSERT_NE(d->lastTouch, nullptr);
    CCTouch* t = d->lastTouch;
    // Keeps the touch readable through the move and the end, whatever the view does with its own
    // reference.
    t->retain();
    EXPECT_EQ(t->getID(), 0);  // the first free slot, whatever the platform's id
    EXPECT_EQ(t->getLocationInView(), ccp(100, 700));
    // The GL location counts y from the bottom of a 768 high design: 768 - 700 = 68, and after the
    // move 768 - 650 = 118.
    EXPECT_EQ(t->getLocation(), ccp(100, 68));
    touch(kCCTouchPhaseMoved, 40, 130, 650);
    EXPECT_EQ(t->getLocation(), ccp(130, 118));
    EXPECT_EQ(t->getPreviousLocation(), ccp(100, 68));
    EXPECT_EQ(t->getStartLocation(), ccp(100, 68));
    // Current minus previous in GL coordinates: 130 - 100 = 30 and 118 - 68 = 50. The finger moved
    // up, so y grows.
    EXPECT_EQ(t->getDelta(), ccp(30, 50));
    touch(kCCTouchPhaseEnded, 40, 130, 650);
    t->release();
    EXPECT_EQ(log, (std::vector<std::string>{"d:began", "d:moved", "d:ended"}));

    // Queued touches reach the delegates on the next frame.
    log.clear();
    runScene();
    CCEGLView::sharedOpenGLView()->queueTouch(kCCTouchPhaseBegan, 3, 10, 10);
    CCEGLView::sharedOpenGLView()->queueTouch(kCCTouchPhaseCancelled, 3, 10, 10);
    // Queueing alone calls no delegate; one frame then delivers both events in the order they were
    // queued.
    EXPECT_TRUE(log.empty());
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"d:began", "d:cancelled"}));
}

TEST_F(TouchTest, LayersRegisterWhileRunningWithTheirModeAndPriority) {
    struct TouchLayer : CCLayer {
        bool ccTouchBegan(CCTouch*, CCEvent*) override {
            g_log->push_back("layer");
            return true;
        }
    };
    CCScene* scene = runScene();
    TouchLayer* layer = new TouchLayer();
    layer->init();
    layer->setTouchMode(kCCTouchesOneByOne);
    layer->setTouchPriority(-5);
    // Enabled outside a running scene the layer only remembers its settings; joining the running
    // scene below is what registers it.
    layer->setTouchEnabled(true);
    EXPECT_EQ(dispatcher->targetedHandlerCount(), 0u);  // not running yet
    scene->addChild(layer);
    ASSERT_NE(dispatcher->findHandler(layer), nullptr);
    EXPECT_EQ(dispatcher->findHandler(layer)->getPriority(), -5);
    layer->setTouchPriority(-7);
    EXPECT_EQ(dispatcher->findHandler(layer)->getPriority(), -7);
    touch(kCCTouchPhaseBegan);
    EXPECT_EQ(log, (std::vector<std::string>{"layer"}));
    touch(kCCTouchPhaseEnded);
    // Leaving the scene unregisters the layer. The reference from new keeps the pointer valid for
    // the lookup that follows.
    layer->removeFromParent();
    EXPECT_EQ(dispatcher->findHandler(layer), nullptr);
    layer->release();
}

}  // namespace
