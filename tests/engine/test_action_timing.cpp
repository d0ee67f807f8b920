// Scheduler and action timing on the fixed 1/30 s clock.
#include "EngineTestSupport.h"

USING_NS_CC;
using enginetest::DirectorTest;
using enginetest::Recorder;

namespace {

class ActionTiming : public DirectorTest {
protected:
    // A node in a scene that starts running on the next frame.
    CCNode* nodeInNewScene() {
        // The scene holds the node and the director holds the scene, so neither needs a retain()
        // here.
        CCScene* scene = CCScene::create();
        CCNode* node = CCNode::create();
        scene->addChild(node);
        director->runWithScene(scene);
        return node;
    }
    // Frames (1-based) on which the recorder's log grew, with what was added.
    std::vector<std::pair<int, std::string>> runAndRecord(Recorder* rec, int n) {
        // seen starts at zero on every call, so a recorder used twice needs its log cleared in
        // between; old entries would otherwise be reported as frame 1.
        std::vector<std::pair<int, std::string>> out;
        size_t seen = 0;
        for (int f = 1; f <= n; ++f) {
            director->mainLoop();
            // One frame can add several entries, and they share its number, as in {30, "node"},
            // {30, "c"}.
            for (; seen < rec->log.size(); ++seen) out.push_back({f, rec->log[seen]});
        }
        return out;
    }
};

// An interval action of the game's kind: records what the manager calls.
class RecordingAction : public CCActionInterval {
public:
    static RecordingAction* create(float d) {
        auto* a = new RecordingAction();
        a->initWithDuration(d);
        a->autorelease();
        return a;
    }
    // The base call records the target and restarts the clock; an override without it would leave
    // the action with no target.
    void startWithTarget(CCNode* target) override {
        CCActionInterval::startWithTarget(target);
        ++starts;
    }
    void update(float t) override { times.push_back(t); }
    void stop() override {
        ++stops;
        CCActionInterval::stop();
    }
    std::vector<float> times;
    int starts = 0, stops = 0;
};

// The first frame already advances the action by 1/30 s. After 29 frames x is therefore 290 of
// 300, and frame 30 brings progress to 1, sets the end position and removes the action.
TEST_F(ActionTiming, OneSecondMoveStartedBeforeFrameOneEndsExactlyOnFrame30) {
    CCNode* node = nodeInNewScene();
    node->runAction(CCMoveTo::create(1.0f, ccp(300, -150)));
    frames(29);
    EXPECT_LT(node->getPositionX(), 300.0f);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(node->getPosition(), ccp(300, -150));
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
    EXPECT_EQ(director->getTotalFrames(), 30u);
}

// Each case runs one action and notes the first frame after which the node has none left. The
// expected frame is duration * 30 / time scale: four rounds of 0.2 s give 24, a spawn lasts as
// long as its longer part (30), and a zero duration still takes one frame.
TEST_F(ActionTiming, ActionDurationsLandOnTheirFrame) {
    struct Case {
        const char* name;
        // A factory and not an action, because create() returns an autoreleased object that would
        // not outlast the frames of the cases before it.
        CCFiniteTimeAction* (*make)();
        float timeScale;
        int lastFrame;  // the frame on which the action is done
    };
    const Case cases[] = {
        {"move 1s", [] { return (CCFiniteTimeAction*)CCMoveBy::create(1, ccp(10, 0)); }, 1, 30},
        {"zero-duration move", [] { return (CCFiniteTimeAction*)CCMoveTo::create(0, ccp(10, 0)); }, 1, 1},
        {"delay 0.5s", [] { return (CCFiniteTimeAction*)CCDelayTime::create(0.5f); }, 1, 15},
        {"sequence of 0.1s x3",
         [] {
             return (CCFiniteTimeAction*)CCSequence::create(
                 CCDelayTime::create(0.1f), CCDelayTime::create(0.1f), CCDelayTime::create(0.1f), nullptr);
         },
         1, 9},
        {"repeat 0.2s x4", [] { return (CCFiniteTimeAction*)CCRepeat::create(CCDelayTime::create(0.2f), 4); },
         1, 24},
        {"spawn 0.3s and 1s",
         [] {
             return (CCFiniteTimeAction*)CCSpawn::create(CCDelayTime::create(0.3f),
                                                         CCMoveBy::create(1, ccp(1, 1)), nullptr);
         },
         1, 30},
        {"move 1s at time scale 2", [] { return (CCFiniteTimeAction*)CCMoveBy::create(1, ccp(10, 0)); }, 2,
         15},
        {"jump 2s", [] { return (CCFiniteTimeAction*)CCJumpBy::create(2, ccp(10, 0), 5, 3); }, 1, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCNode* node = nodeInNewScene();
        director->getScheduler()->setTimeScale(c.timeScale);
        node->runAction(c.make());
        int doneAt = 0;
        // The limit of 100 is well past the longest case, 60. An action that is never done leaves
        // doneAt at 0, which matches no case.
        for (int f = 1; f <= 100 && !doneAt; ++f) {
            director->mainLoop();
            if (node->numberOfRunningActions() == 0) doneAt = f;
        }
        EXPECT_EQ(doneAt, c.lastFrame);
        // nodeInNewScene() starts a director that has no scene yet, so the used one is purged and
        // the fixture set up again for the next case.
        CCDirector::purgeSharedDirector();
        SetUp();
    }
}

// The callbacks take no time of their own: a fires on frame 1 and the move starts within that same
// frame, so its 0.5 s end on frame 15 together with b. The delay adds 15 more, and both trailing
// callbacks run on frame 30 in list order.
TEST_F(ActionTiming, SequenceCallbacksFireOnceAndInOrder) {
    Recorder* rec = new Recorder();
    CCNode* node = nodeInNewScene();
    node->runAction(CCSequence::create(
        CCCallFunc::create(rec, callfunc_selector(Recorder::a)), CCMoveBy::create(0.5f, ccp(50, 0)),
        CCCallFunc::create(rec, callfunc_selector(Recorder::b)), CCDelayTime::create(0.5f),
        CCCallFuncN::create(rec, callfuncN_selector(Recorder::node)),
        CCCallFunc::create(rec, callfunc_selector(Recorder::c)), nullptr));
    auto events = runAndRecord(rec, 40);
    std::vector<std::pair<int, std::string>> expected = {{1, "a"}, {15, "b"}, {30, "node"}, {30, "c"}};
    EXPECT_EQ(events, expected);
    EXPECT_FLOAT_EQ(node->getPositionX(), 50.0f);
    rec->release();
}

TEST_F(ActionTiming, RepeatsFireTheirCallbacksOncePerRound) {
    Recorder* rec = new Recorder();
    CCNode* node = nodeInNewScene();
    // Makes a new sequence per call, since an action carries its own progress and target and
    // cannot serve two repeats.
    auto round = [&] {
        return CCSequence::create(CCDelayTime::create(0.1f),
                                  CCCallFunc::create(rec, callfunc_selector(Recorder::a)), nullptr);
    };
    // 0.1 s is three frames, so the rounds end on 3, 6 and 9, and the other 11 frames add nothing.
    node->runAction(CCRepeat::create(round(), 3));
    auto events = runAndRecord(rec, 20);
    std::vector<std::pair<int, std::string>> expected = {{3, "a"}, {6, "a"}, {9, "a"}};
    EXPECT_EQ(events, expected);

    rec->log.clear();
    node->runAction(CCRepeatForever::create(round()));
    events = runAndRecord(rec, 30);
    EXPECT_EQ(events.size(), 10u);
    // Zero-length rounds: all of a repeat's rounds happen on its first step.
    rec->log.clear();
    // The endless repeat has to go first: it would add an "a" on the third of the frames recorded
    // next.
    node->stopAllActions();
    node->runAction(CCRepeat::create(CCCallFunc::create(rec, callfunc_selector(Recorder::b)), 4));
    events = runAndRecord(rec, 3);
    EXPECT_EQ(events, (std::vector<std::pair<int, std::string>>{{1, "b"}, {1, "b"}, {1, "b"}, {1, "b"}}));
    rec->release();
}

TEST_F(ActionTiming, CustomIntervalActionSeesProgressAndOneStop) {
    CCNode* node = nodeInNewScene();
    RecordingAction* action = RecordingAction::create(0.1f);
    // The action manager lets go of an action when it is done, so the test needs its own reference
    // to read the counters.
    action->retain();
    node->runAction(action);
    // 0.1 s needs three steps, with progress 1/3, 2/3 and exactly 1. The two extra frames show
    // that no further update() or stop() follows.
    frames(5);
    EXPECT_EQ(action->starts, 1);
    EXPECT_EQ(action->stops, 1);
    ASSERT_EQ(action->times.size(), 3u);
    EXPECT_NEAR(action->times[0], 1 / 3.0f, 1e-5);
    EXPECT_NEAR(action->times[1], 2 / 3.0f, 1e-5);
    EXPECT_EQ(action->times[2], 1.0f);
    action->release();

    // A copy of a subclass keeps its duration; reverse of a plain interval is null.
    CCActionInterval* plain = CCActionInterval::create(2);
    CCActionInterval* copy = static_cast<CCActionInterval*>(plain->copy());
    EXPECT_EQ(copy->getDuration(), 2.0f);
    EXPECT_EQ(plain->reverse(), nullptr);
    copy->release();
}

TEST_F(ActionTiming, ActionsMayRemoveTheirTargetOrEveryActionWhileStepping) {
    CCNode* node = nodeInNewScene();
    // CCRemoveSelf drops the parent's reference, so this one keeps the node alive for the checks.
    node->retain();
    CCNode* parent = node->getParent();
    CCNode* other = CCNode::create();
    parent->addChild(other);
    node->runAction(CCSequence::create(CCDelayTime::create(0.1f), CCRemoveSelf::create(), nullptr));
    // Cut short when the node removes itself on frame 3, while the sibling's move, stepped by the
    // same manager, must still run its full 30 frames.
    node->runAction(CCMoveBy::create(1, ccp(100, 0)));
    other->runAction(CCMoveBy::create(1, ccp(0, 100)));
    frames(3);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    frames(27);
    EXPECT_FLOAT_EQ(other->getPositionY(), 100.0f);
    EXPECT_LT(node->getPositionX(), 100.0f);  // its move was cleaned up with it
    EXPECT_EQ(node->retainCount(), 1u);
    node->release();
}

TEST_F(ActionTiming, ActionsRunFromCallbacksStartOnTheNextFrame) {
    CCNode* node = nodeInNewScene();
    struct Starter : CCObject {
        void start(CCNode* n) { n->runAction(CCMoveBy::create(0.1f, ccp(30, 0))); }
    };
    Starter* starter = new Starter();
    // The callback runs while the manager is stepping actions on frame 1. If the new move were
    // stepped in that same frame, x would already be 10; it stays 0, and the three frames of 0.1 s
    // come after.
    node->runAction(CCCallFuncN::create(starter, callfuncN_selector(Starter::start)));
    frames(1);
    EXPECT_EQ(node->getPositionX(), 0.0f);
    frames(3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30.0f);
    starter->release();
}

TEST_F(ActionTiming, SpeedTagsAndPause) {
    CCNode* node = nodeInNewScene();
    CCSpeed* fast = CCSpeed::create(CCMoveBy::create(1, ccp(10, 0)), 2);
    fast->setTag(7);
    node->runAction(fast);
    EXPECT_EQ(node->getActionByTag(7), fast);
    frames(10);
    node->pauseSchedulerAndActions();
    frames(10);
    // Ten frames at double speed count as 20 of the move's 30, so x is 6.67; the ten paused frames
    // add nothing. Five more frames then finish the move.
    EXPECT_NEAR(node->getPositionX(), 10 * 20 / 30.0f, 1e-4);
    node->resumeSchedulerAndActions();
    frames(5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10.0f);
    EXPECT_EQ(node->getActionByTag(7), nullptr);

    // runAction() returns the action it was given, so the tag can be set on the result. The move
    // is stopped before a frame runs, which leaves x at 10 for the next part.
    node->runAction(CCMoveBy::create(1, ccp(10, 0)))->setTag(3);
    node->stopActionByTag(3);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);

    // The director's pause stops the scheduler, and with it every action.
    node->runAction(CCMoveBy::create(1, ccp(30, 0)));
    director->pause();
    frames(10);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10.0f);
    director->resume();
    frames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 40.0f);
}

TEST_F(ActionTiming, SequenceFollowedByItsReverseReturnsToTheStart) {
    CCNode* node = nodeInNewScene();
    CCActionInterval* move = CCMoveBy::create(1, ccp(100, 0));
    EXPECT_EQ(static_cast<CCMoveBy*>(move->reverse())->getDuration(), 1.0f);
    // Reversing a sequence reverses each part and their order: (10, 0), (0, 10) becomes (0, -10),
    // (-10, 0). Four parts of 0.5 s fill the 60 frames.
    CCActionInterval* seq = CCSequence::createWithTwoActions(CCMoveBy::create(0.5f, ccp(10, 0)),
                                                             CCMoveBy::create(0.5f, ccp(0, 10)));
    node->runAction(CCSequence::create(seq, seq->reverse(), nullptr));
    frames(60);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-4);
}

}  // namespace

namespace {

// The checks run after five frames, enough for the blink too, whose 0.1 s take three. Each case
// has its own sprite and director, so a hidden or flipped state does not carry over.
TEST_F(ActionTiming, InstantsActOnTheirTargetOnTheFirstStep) {
    struct Case {
        const char* name;
        CCFiniteTimeAction* (*make)();
        bool (*check)(CCSprite*);
    };
    const Case cases[] = {
        {"hide", [] { return (CCFiniteTimeAction*)CCHide::create(); },
         [](CCSprite* s) { return !s->isVisible(); }},
        {"show after hide",
         [] { return (CCFiniteTimeAction*)CCSequence::create(CCHide::create(), CCShow::create(), nullptr); },
         [](CCSprite* s) { return s->isVisible(); }},
        {"toggle", [] { return (CCFiniteTimeAction*)CCToggleVisibility::create(); },
         [](CCSprite* s) { return !s->isVisible(); }},
        {"place", [] { return (CCFiniteTimeAction*)CCPlace::create(ccp(7, 8)); },
         [](CCSprite* s) { return s->getPosition() == ccp(7, 8); }},
        {"flip x", [] { return (CCFiniteTimeAction*)CCFlipX::create(true); },
         [](CCSprite* s) { return s->isFlipX() && !s->isFlipY(); }},
        {"flip y and back",
         [] {
             return (CCFiniteTimeAction*)CCSequence::create(CCFlipY::create(true),
                                                            CCFlipY::create(true)->reverse(), nullptr);
         },
         [](CCSprite* s) { return !s->isFlipY(); }},
        {"blink restores visibility", [] { return (CCFiniteTimeAction*)CCBlink::create(0.1f, 3); },
         [](CCSprite* s) { return s->isVisible(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCNode* parent = nodeInNewScene();
        CCSprite* sprite = CCSprite::create();
        parent->addChild(sprite);
        sprite->runAction(c.make());
        frames(5);
        EXPECT_TRUE(c.check(sprite));
        EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
        CCDirector::purgeSharedDirector();
        SetUp();
    }
}

}  // namespace
