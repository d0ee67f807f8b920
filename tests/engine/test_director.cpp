// Director: scene stack, transitions, teardown, window sizes and the frame clock.
#include <cmath>

#include "EngineTestSupport.h"

// Steps a director through frames by hand and checks which scene runs, which lifecycle calls were
// made and in what order. NamedScene and Closer append text to the vector that g_events points at,
// and DirectorStack aims that pointer at its own member for the length of a test. Calling take()
// between steps empties the vector, so each expectation covers just the events since the previous
// one. The tests on plain DirectorTest record no events; they check a follow action, the design
// resolution and the frame counter.
USING_NS_CC;
using enginetest::DirectorTest;

namespace {

// Null except between DirectorStack's SetUp and TearDown. The scene hooks and Closer dereference
// it unchecked, so they belong in DirectorStack tests only.
std::vector<std::string>* g_events = nullptr;

class NamedScene : public CCScene {
public:
    // The only counted reference goes to the autorelease pool, so a test that keeps the pointer
    // relies on the director to hold the scene. The name is set after init(), so nothing in init()
    // may record an event.
    static NamedScene* create(const char* name) {
        NamedScene* s = new NamedScene();
        s->init();
        s->m_name = name;
        s->autorelease();
        return s;
    }
    void onEnter() override {
        // Recorded before the base call, so the list shows the order in which the hooks start,
        // even if the base call leads to further events.
        g_events->push_back(m_name + ".enter");
        CCScene::onEnter();
    }
    void onExit() override {
        g_events->push_back(m_name + ".exit");
        CCScene::onExit();
    }
    void cleanup() override {
        g_events->push_back(m_name + ".cleanup");
        CCScene::cleanup();
    }
    std::string m_name;
};

class DirectorStack : public DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        g_events = &events;
    }
    void TearDown() override {
        // The base teardown runs first, while g_events still points at the vector: a scene that
        // exits or is cleaned up there still records into it. In the opposite order the hooks
        // would dereference null.
        DirectorTest::TearDown();
        g_events = nullptr;
    }
    std::vector<std::string> take() {
        std::vector<std::string> out;
        // Swapping with a fresh vector returns the events and leaves the member empty in one step.
        out.swap(events);
        return out;
    }
    std::vector<std::string> events;
};

TEST_F(DirectorStack, ReplacePushAndPopTakeEffectOnTheNextFrame) {
    NamedScene* first = NamedScene::create("first");
    director->runWithScene(first);
    // The scene is only queued here. It becomes the running scene, and gets its enter call, inside
    // the next frame.
    EXPECT_EQ(director->getRunningScene(), nullptr);
    frames(1);
    EXPECT_EQ(director->getRunningScene(), first);
    EXPECT_EQ(take(), (std::vector<std::string>{"first.enter"}));

    NamedScene* second = NamedScene::create("second");
    director->pushScene(second);
    EXPECT_EQ(director->getRunningScene(), first);
    frames(1);
    EXPECT_EQ(director->getRunningScene(), second);
    EXPECT_EQ(take(), (std::vector<std::string>{"first.exit", "second.enter"}));  // pushed over: no cleanup
    EXPECT_EQ(director->getSceneStackCount(), 2u);

    NamedScene* third = NamedScene::create("third");
    // The replaced scene cannot come back, so it gets cleanup after exit, unlike a scene that is
    // pushed over.
    director->replaceScene(third);
    EXPECT_TRUE(director->isSendCleanupToScene());
    frames(1);
    EXPECT_EQ(take(), (std::vector<std::string>{"second.exit", "second.cleanup", "third.enter"}));

    // third took second's place on top of the stack, so the pop uncovers first, which then enters
    // a second time.
    director->popScene();
    frames(1);
    EXPECT_EQ(director->getRunningScene(), first);
    EXPECT_EQ(take(), (std::vector<std::string>{"third.exit", "third.cleanup", "first.enter"}));

    director->pushScene(NamedScene::create("a"));
    frames(1);
    director->pushScene(NamedScene::create("b"));
    frames(1);
    take();
    // The scenes above the root are ended inside this call, before any frame runs. b is running
    // and gets exit and cleanup; a exited when b covered it, so it gets cleanup alone. The root's
    // enter still waits for the next frame.
    director->popToRootScene();
    EXPECT_EQ(take(), (std::vector<std::string>{"b.exit", "b.cleanup", "a.cleanup"}));
    frames(1);
    EXPECT_EQ(director->getRunningScene(), first);
    EXPECT_EQ(take(), (std::vector<std::string>{"first.enter"}));
}

TEST_F(DirectorStack, PopToRootThenReplaceInOneFrameEndsEverySceneOnce) {
    NamedScene* root = NamedScene::create("root");
    director->runWithScene(root);
    frames(1);
    director->pushScene(NamedScene::create("a"));
    frames(1);
    director->pushScene(NamedScene::create("b"));
    frames(1);
    take();
    NamedScene* fresh = NamedScene::create("fresh");
    director->popToRootScene();
    // The root is already queued as the next scene when it is replaced. It exited when a was
    // pushed and never enters again, so it gets a cleanup with no exit or enter, and the stack
    // ends with fresh alone.
    director->replaceScene(fresh);
    frames(1);
    EXPECT_EQ(take(),
              (std::vector<std::string>{"b.exit", "b.cleanup", "a.cleanup", "root.cleanup", "fresh.enter"}));
    EXPECT_EQ(director->getSceneStackCount(), 1u);
    EXPECT_EQ(director->getRunningScene(), fresh);
}

TEST_F(DirectorStack, PushedOverSceneKeepsItsActionsForItsReturn) {
    NamedScene* first = NamedScene::create("first");
    CCNode* mover = CCNode::create();
    first->addChild(mover);
    director->runWithScene(first);
    mover->runAction(CCMoveBy::create(1, ccp(30, 0)));
    // A move of 30 over 1 s is 1 unit a frame at 30 frames a second. The frame that brings the
    // scene in already steps the action, so ten frames give x = 10.
    frames(10);
    director->pushScene(NamedScene::create("over"));
    // These 20 frames would finish the move if the covered scene were still stepped; x has to stay
    // at 10. After the pop, another 20 frames cover the remaining 20 units.
    frames(20);
    EXPECT_NEAR(mover->getPositionX(), 10, 1e-4);
    director->popScene();
    frames(20);
    EXPECT_FLOAT_EQ(mover->getPositionX(), 30);
}

TEST_F(DirectorStack, FadeTransitionHandsOverAndMakesTheCallsOnce) {
    NamedScene* first = NamedScene::create("first");
    director->runWithScene(first);
    frames(1);
    take();
    NamedScene* second = NamedScene::create("second");
    director->replaceScene(CCTransitionFade::create(1.0f, second, ccWHITE));
    frames(1);
    // Touches are switched off while the transition runs and must be on again after the hand-over.
    EXPECT_FALSE(director->getTouchDispatcher()->isDispatchEvents());
    // The incoming scene enters as the fade starts, while the outgoing one has not exited yet. The
    // later list holds no second enter, although second becomes the running scene only then.
    EXPECT_EQ(take(), (std::vector<std::string>{"second.enter"}));
    frames(31);  // the fade (30 frames), the hand-over on the next, the scene on the one after
    EXPECT_EQ(director->getRunningScene(), second);
    EXPECT_TRUE(director->getTouchDispatcher()->isDispatchEvents());
    EXPECT_EQ(take(), (std::vector<std::string>{"first.exit", "first.cleanup"}));
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(second->isRunning());
    EXPECT_EQ(director->getSceneStackCount(), 1u);
}

TEST_F(DirectorStack, PushedThroughATransitionTheOldSceneIsKeptForThePop) {
    NamedScene* first = NamedScene::create("first");
    director->runWithScene(first);
    frames(1);
    take();
    NamedScene* second = NamedScene::create("second");
    director->pushScene(CCTransitionMoveInR::create(0.5f, second));
    frames(1);
    // 0.5 s is 15 frames, so one frame gives t = 1/15. The ease turns that into sqrt(1/15), about
    // 0.258, which leaves second at about x = 759.6 on its way from 1024 to 0.
    EXPECT_NEAR(second->getPositionX(), 1024 * (1 - sqrtf(1 / 15.0f)), 0.01);  // eased out, from the right
    frames(20);
    EXPECT_EQ(director->getRunningScene(), second);
    EXPECT_EQ(second->getPosition(), ccp(0, 0));
    EXPECT_EQ(take(), (std::vector<std::string>{"second.enter", "first.exit"}));  // no clean-up: pushed over
    // The transition itself leaves no entry behind: the stack holds first and second.
    EXPECT_EQ(director->getSceneStackCount(), 2u);
    director->popScene();
    frames(1);
    EXPECT_EQ(director->getRunningScene(), first);
    EXPECT_EQ(take(), (std::vector<std::string>{"second.exit", "second.cleanup", "first.enter"}));
}

TEST_F(DirectorTest, FollowKeepsTheFollowedNodeInTheMiddleWithinTheWorld) {
    CCScene* scene = runScene();
    CCLayer* world = CCLayer::create();
    scene->addChild(world);
    CCNode* hero = CCNode::create();
    world->addChild(hero);
    hero->setPosition(ccp(600, 300));
    world->runAction(CCFollow::create(hero, CCRect(0, 0, 2048, 768)));
    frames(1);
    // Centring the hero would put the layer at (512 - 600, 384 - 300) = (-88, 84). A y of 84 would
    // show space below the world, so it becomes 0.
    EXPECT_EQ(world->getPosition(), ccp(512 - 600, 0));  // y clamped: the world is one screen high
    hero->setPosition(ccp(4000, 300));
    frames(1);
    // Centring would need x = 512 - 4000 = -3488, but the world's right edge meets the window's at
    // 1024 - 2048 = -1024, and the layer stops there.
    EXPECT_EQ(world->getPosition(), ccp(1024 - 2048, 0));
}

// Turns the shutdown order into an event: a scene still running when the notification arrives
// gives a text the test does not expect.
class Closer : public CCObject {
public:
    void onClose(CCObject*) {
        // Posted after the scenes are gone, while the notification centre still works.
        g_events->push_back(CCDirector::sharedDirector()->getRunningScene() ? "scene left!" : "OnGameClose");
    }
};

TEST_F(DirectorStack, EndPurgesOnTheNextLoopAndPostsOnGameCloseBeforeTheSettingsGo) {
    NamedScene* only = NamedScene::create("only");
    director->runWithScene(only);
    frames(1);
    Closer* closer = new Closer();
    CCNotificationCenter::sharedNotificationCenter()->addObserver(closer, callfuncO_selector(Closer::onClose),
                                                                  "OnGameClose", nullptr);
    take();

    director->popScene();  // the last scene: the director ends
    // Popping the last scene records nothing at once; the exit, the cleanup and the notification
    // come from the next loop.
    EXPECT_TRUE(take().empty());
    director->mainLoop();
    EXPECT_EQ(take(), (std::vector<std::string>{"only.exit", "only.cleanup", "OnGameClose"}));
    EXPECT_EQ(CCNotificationCenter::sharedNotificationCenter()->observerCount(), 0u);  // purged after
    closer->release();
    // A new director is made on demand afterwards.
    EXPECT_NE(CCDirector::sharedDirector(), nullptr);
    EXPECT_EQ(CCDirector::sharedDirector()->getTotalFrames(), 0u);
}

TEST_F(DirectorTest, FixedHeightDesignResolution) {
    struct Case {
        float frameW, frameH;
        float designW, scale;
    };
    // The height stays 768 and the scale is frame height / 768. The width is the frame width
    // divided by that scale, rounded up: 568 / (320 / 768) = 1363.2 gives 1364.
    const Case cases[] = {
        {1024, 768, 1024, 1},
        {2048, 1536, 1024, 2},
        {568, 320, 1364, 320 / 768.0f},
        {1136, 640, 1364, 640 / 768.0f},
        {1334, 750, 1367, 750 / 768.0f},  // 1366.016 rounds up
    };
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameW);
        view->setFrameSize(c.frameW, c.frameH);
        // The width of 1024 passed here does not decide the result: with a fixed height it is
        // worked out from the frame size, which is therefore set first.
        view->setDesignResolutionSize(1024, 768, kResolutionFixedHeight);
        EXPECT_EQ(director->getWinSize(), CCSize(c.designW, 768));
        EXPECT_EQ(director->getVisibleSize(), CCSize(c.designW, 768));
        EXPECT_EQ(director->getVisibleOrigin(), CCPointZero);
        EXPECT_FLOAT_EQ(view->getScaleX(), c.scale);
        EXPECT_FLOAT_EQ(view->getScaleY(), c.scale);
    }
    // The scissor box goes to frame pixels and back.
    view->setScissorInPoints(10, 20, 100, 50);
    // The view still has the last case's size, so the scale is 750 / 768 and 100 points become
    // 97.65625 pixels.
    EXPECT_NEAR(view->getScissorBoxInPixels().size.width, 100 * 750 / 768.0, 1e-3);
    CCRect back = view->getScissorRect();
    EXPECT_NEAR(back.origin.x, 10, 1e-3);
    EXPECT_NEAR(back.size.height, 50, 1e-3);
    // UI coordinates count y from the top and GL ones from the bottom of the 768-high window: 768
    // - 700 = 68, and the same subtraction leads back.
    EXPECT_EQ(director->convertToGL(ccp(5, 700)), ccp(5, 68));
    EXPECT_EQ(director->convertToUI(ccp(5, 68)), ccp(5, 700));
}

TEST_F(DirectorTest, FixedClockStepsExactlyAndPausedFramesStillCount) {
    runScene();
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 1 / 30.0f);
    // runScene() has already used one frame, which is where the counts below start: two paused
    // frames make 3, two stopped ones add nothing, and one after the restart makes 4.
    EXPECT_EQ(director->getTotalFrames(), 1u);
    director->pause();
    EXPECT_TRUE(director->isPaused());
    frames(2);
    EXPECT_EQ(director->getTotalFrames(), 3u);
    director->resume();
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 30);
    director->stopAnimation();
    frames(2);
    EXPECT_EQ(director->getTotalFrames(), 3u);
    director->startAnimation();
    frames(1);
    EXPECT_EQ(director->getTotalFrames(), 4u);
}

}  // namespace
