// Scheduler: intervals, repeats, delays, priorities, re-entrancy, time scale, pause.
#include "EngineTestSupport.h"

USING_NS_CC;
using enginetest::DirectorTest;

namespace {

// A node whose callbacks append text to hits, so one vector shows which selectors ran, in what
// order and, for the ticks, on which frame.
class Ticker : public CCNode {
public:
    static Ticker* create() {
        auto* t = new Ticker();
        t->init();
        t->autorelease();
        return t;
    }
    // The director's frame counter has not yet moved on while the scheduler is calling out, so
    // adding 1 names the frame in progress. A selector scheduled after frame 1 first logs "A2".
    void tickA(float) {
        hits.push_back("A" + std::to_string(CCDirector::sharedDirector()->getTotalFrames() + 1));
    }
    void tickB(float) {
        hits.push_back("B" + std::to_string(CCDirector::sharedDirector()->getTotalFrames() + 1));
    }
    // Drops its own entry while the scheduler is in the middle of calling it, which must neither
    // disturb the callbacks after it nor let it run again.
    void selfRemoving(float) {
        hits.push_back("self");
        unschedule(schedule_selector(Ticker::selfRemoving));
    }
    // Runs every frame, so from the second call on it unschedules a selector that is already gone.
    void removesOther(float) {
        hits.push_back("remover");
        if (other) other->unschedule(schedule_selector(Ticker::tickB));
    }
    void addsMore(float) {
        hits.push_back("adder");
        unschedule(schedule_selector(Ticker::addsMore));
        schedule(schedule_selector(Ticker::tickA));
    }
    void update(float) override { hits.push_back("update" + std::to_string(tag)); }
    std::vector<std::string> hits;
    // Not retained; the scene that holds both tickers has to keep it alive.
    Ticker* other = nullptr;
    int tag = 0;
};

class SchedulerTest : public DirectorTest {
protected:
    // Runs a new scene and puts a ticker on it, so the ticker's selectors are live at once. The
    // scene owns the ticker and callers must not release it.
    Ticker* tickerInScene() {
        CCScene* scene = runScene();
        Ticker* t = Ticker::create();
        scene->addChild(t);
        return t;
    }
};

TEST_F(SchedulerTest, IntervalsRepeatsAndDelaysFireOnTheirFrames) {
    struct Case {
        const char* name;
        float interval;
        unsigned repeat;
        float delay;
        std::vector<std::string> hits;  // over 20 frames after scheduling on frame 1
    };
    // A frame lasts 1/30 s, so 0.1 s is three frames and a selector scheduled on frame 1 fires on
    // frame 4. The repeat count excludes the first call: a repeat of 2 after a 0.2 s delay gives
    // three hits, on frames 7, 10 and 13.
    const Case cases[] = {
        {"every frame", 0, kCCRepeatForever, 0, {"A2", "A3", "A4", "A5"}},
        {"every 0.1 s", 0.1f, kCCRepeatForever, 0, {"A4", "A7", "A10", "A13", "A16", "A19"}},
        {"once after 0.5 s", 0, 0, 0.5f, {"A16"}},
        {"twice more after a 0.2 s delay", 0.1f, 2, 0.2f, {"A7", "A10", "A13"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ticker* t = tickerInScene();
        t->schedule(schedule_selector(Ticker::tickA), c.interval, c.repeat, c.delay);
        // Frame 1 has already run, so 19 more reach frame 20. The every-frame case stops after 4
        // to keep its expected list short.
        frames(c.interval == 0 && c.repeat == kCCRepeatForever ? 4 : 19);
        EXPECT_EQ(t->hits, c.hits);
        // A new director restarts the frame count, so the next case is again scheduled on frame 1.
        CCDirector::purgeSharedDirector();
        SetUp();
    }
}

TEST_F(SchedulerTest, ScheduleOnceAndReschedulingOnlyChangesTheInterval) {
    Ticker* t = tickerInScene();
    t->scheduleOnce(schedule_selector(Ticker::tickA), 0.1f);
    frames(10);
    EXPECT_EQ(t->hits, (std::vector<std::string>{"A4"}));
    EXPECT_FALSE(t->isScheduled(schedule_selector(Ticker::tickA)));

    t->hits.clear();
    // Frame 11 has passed by now. The second call replaces the 1 s interval instead of adding an
    // entry, so 0.1 s counted from there gives frames 14 and 17, with no double hits.
    t->schedule(schedule_selector(Ticker::tickB), 1.0f);
    t->schedule(schedule_selector(Ticker::tickB), 0.1f);
    frames(6);
    EXPECT_EQ(t->hits, (std::vector<std::string>{"B14", "B17"}));
}

TEST_F(SchedulerTest, UnscheduleAndScheduleFromInsideCallbacks) {
    Ticker* t = tickerInScene();
    Ticker* later = Ticker::create();
    t->getParent()->addChild(later);
    t->other = later;
    t->schedule(schedule_selector(Ticker::selfRemoving));
    t->schedule(schedule_selector(Ticker::removesOther));
    // This has to be scheduled after the remover on t, so that on frame 2 the remover runs first
    // and takes tickB away before its turn.
    later->schedule(schedule_selector(Ticker::tickB));
    t->schedule(schedule_selector(Ticker::addsMore));
    frames(3);
    // The removed selectors never ran; the one scheduled from a callback starts a frame later.
    EXPECT_EQ(t->hits,
              (std::vector<std::string>{"self", "remover", "adder", "remover", "A3", "remover", "A4"}));
    EXPECT_TRUE(later->hits.empty());
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenOrderOfScheduling) {
    runScene();
    struct Probe : CCObject {
        std::vector<int>* order = nullptr;
        int id = 0;
        void update(float) override { order->push_back(id); }
    };
    // Lower values run first and equal ones keep their scheduling order: the minimum (id 4), -3
    // (id 2), the two zeros (1, 3), then the two fives (0, 5). Had the later call with -100 taken
    // effect, id 3 would have moved ahead of id 2.
    const int priorities[] = {5, 0, -3, 0, kCCPriorityNonSystemMin, 5};
    std::vector<int> order;
    std::vector<Probe*> probes;
    CCScheduler* s = director->getScheduler();
    for (int i = 0; i < 6; ++i) {
        Probe* p = new Probe();
        p->order = &order;
        p->id = i;
        s->scheduleUpdateForTarget(p, priorities[i], false);
        probes.push_back(p);
    }
    s->scheduleUpdateForTarget(probes[3], -100, false);  // already scheduled: keeps its priority
    frames(1);
    EXPECT_EQ(order, (std::vector<int>{4, 2, 1, 3, 0, 5}));
    for (Probe* p : probes) {
        EXPECT_EQ(p->retainCount(), 2u);  // the scheduler holds its targets
        s->unscheduleUpdateForTarget(p);
        EXPECT_EQ(p->retainCount(), 1u);
        p->release();
    }

    // A node's update follows its running state.
    Ticker* t = Ticker::create();
    t->tag = 9;
    // The node is not on stage yet, so the update is registered but held back until addChild makes
    // the node run.
    t->scheduleUpdate();
    frames(1);
    EXPECT_TRUE(t->hits.empty());
    director->getRunningScene()->addChild(t);
    frames(2);
    EXPECT_EQ(t->hits, (std::vector<std::string>{"update9", "update9"}));
}

TEST_F(SchedulerTest, PlainObjectTargetsTimeScaleAndPause) {
    runScene();
    struct Plain : CCObject {
        int calls = 0;
        float total = 0;
        void tick(float dt) {
            ++calls;
            total += dt;
        }
    };
    Plain* p = new Plain();
    CCScheduler* s = director->getScheduler();
    s->scheduleSelector(schedule_selector(Plain::tick), p, 0, false);
    frames(30);
    EXPECT_EQ(p->calls, 30);
    EXPECT_NEAR(p->total, 1.0f, 1e-5);

    // The scale shrinks the dt handed to callbacks, not the number of calls: 30 more frames bring
    // calls to 60 but add only 0.5 s to total.
    s->setTimeScale(0.5f);
    frames(30);
    EXPECT_NEAR(p->total, 1.5f, 1e-5);
    s->setTimeScale(1);

    s->pauseTarget(p);
    EXPECT_TRUE(s->isTargetPaused(p));
    frames(5);
    EXPECT_EQ(p->calls, 60);
    // The returned set also contains p, which was paused before, so resuming the set wakes p too
    // and the next frame makes call 61.
    CCSet* paused = s->pauseAllTargets();
    paused->retain();
    s->resumeTargets(paused);
    paused->release();
    frames(1);
    EXPECT_EQ(p->calls, 61);

    s->unscheduleAllForTarget(p);
    EXPECT_EQ(p->retainCount(), 1u);
    frames(2);
    EXPECT_EQ(p->calls, 61);
    p->release();
}

TEST_F(SchedulerTest, NodeSelectorsWaitWhileTheNodeIsOffStage) {
    Ticker* offStage = Ticker::create();
    // No parent holds the node at first, nor after each removal, so this reference keeps it alive
    // until the release at the end.
    offStage->retain();
    offStage->schedule(schedule_selector(Ticker::tickA));
    runScene();
    frames(3);
    EXPECT_TRUE(offStage->hits.empty());
    director->getRunningScene()->addChild(offStage);
    frames(1);
    EXPECT_EQ(offStage->hits.size(), 1u);
    // Removal with cleanup drops the selectors; without, they only pause.
    offStage->removeFromParentAndCleanup(false);
    EXPECT_TRUE(offStage->isScheduled(schedule_selector(Ticker::tickA)));
    frames(2);
    EXPECT_EQ(offStage->hits.size(), 1u);
    director->getRunningScene()->addChild(offStage);
    offStage->removeFromParentAndCleanup(true);
    EXPECT_FALSE(offStage->isScheduled(schedule_selector(Ticker::tickA)));
    EXPECT_EQ(offStage->retainCount(), 1u);
    offStage->release();
}

}  // namespace
