/*
 * Drives the scene manager with frames, seconds and taps, and checks its scene stack, the
 * director's running scene and the overlays that travel between scenes. A request either starts a
 * fade, during which further requests are dropped, or with a negative time switches inside the
 * call. The switch changes the stack and moves the one set of overlays to the new scene, while the
 * director follows in a later frame. Tests therefore call start() for a root scene first, and let
 * time pass before the next request or before asking for the running scene.
 */
#include <vector>

#include "support/SceneTestSupport.h"
#include "session/CGameLoadingLayer.h"
#include "session/CGameSceneFadeLayer.h"
#include "session/statusbar/CGamePlayerInfoLayer.h"
#include "ui/CGameDialogLayer.h"
#include "ui/CGameErrDialogLayer.h"

USING_NS_CC;

namespace {

using apptest::SceneTest;
using Stack = std::vector<CCScene*>;

// A screen's own touch handler, below every overlay.
class ScreenTouches : public CCLayer {
public:
    int began = 0;
    // Claims the touch, so one tap counts once here, provided no handler with a lower priority
    // number swallowed it first.
    bool ccTouchBegan(CCTouch*, CCEvent*) override {
        ++began;
        return true;
    }
};

class SceneManagerTest : public SceneTest {
protected:
    // A node has one parent, so finding an overlay on this scene also proves that it has left the
    // previous one.
    void expectOverlaysOn(CCScene* scene) {
        EXPECT_EQ(manager->getTransitionLayer()->getParent(), scene);
        EXPECT_EQ(manager->getLoadingLayer()->getParent(), scene);
        EXPECT_EQ(manager->getPlayerInfoLayer()->getParent(), scene);
        EXPECT_EQ(manager->getErrorDialog()->getParent(), scene);
    }
};

// The first request starts the fade and the second finds it running, so it is dropped, not queued:
// the stack ends as {first}.
TEST_F(SceneManagerTest, OnlyTheFirstOfTwoReplacesInAFrameTakesEffect) {
    CCScene* root = start();
    CCScene* first = CCScene::create();
    CCScene* second = CCScene::create();
    ScreenTouches screen;
    director->getTouchDispatcher()->addTargetedDelegate(&screen, 0, true);
    manager->replaceScene(first, 0.5f);
    manager->replaceScene(second, 0.5f);
    EXPECT_TRUE(manager->isTransitionRunning());
    // While the fade runs the scene gets no touch: the fade layer swallows at -600010.
    EXPECT_EQ(priorityOf(manager->getTransitionLayer()), -600010);
    tap(500, 400);
    EXPECT_EQ(screen.began, 0);
    // Half of the 0.5 s has passed: the fade is partly drawn but the stack still holds the old
    // scene.
    seconds(0.25);
    EXPECT_EQ(manager->getSceneStack(), Stack{root});
    EXPECT_GT(manager->getTransitionLayer()->getOpacity(), 0);
    seconds(1.2);
    EXPECT_FALSE(manager->isTransitionRunning());
    EXPECT_EQ(manager->getSceneStack(), Stack{first});
    EXPECT_EQ(director->getRunningScene(), first);
    EXPECT_EQ(manager->getTransitionLayer()->getOpacity(), 0);
    // The fade layer must leave the dispatcher when done, or it would go on swallowing taps; the
    // next tap reaching the screen confirms it.
    EXPECT_EQ(priorityOf(manager->getTransitionLayer()), kNotRegistered);
    expectOverlaysOn(first);
    tap(500, 400);
    EXPECT_EQ(screen.began, 1);
    // The handler lives on the stack, so it has to be out of the dispatcher before the test
    // returns.
    director->getTouchDispatcher()->removeDelegate(&screen);
}

TEST_F(SceneManagerTest, ANegativeFadeSwitchesInsideTheCall) {
    start();
    CCScene* next = CCScene::create();
    manager->replaceScene(next, -1);
    EXPECT_FALSE(manager->isTransitionRunning());
    EXPECT_EQ(manager->getSceneStack(), Stack{next});
    expectOverlaysOn(next);
    EXPECT_EQ(priorityOf(manager->getTransitionLayer()), kNotRegistered);
    // Stack and overlays were right inside the call, but the director takes up the new scene only
    // in its next frame.
    frames(1);
    EXPECT_EQ(director->getRunningScene(), next);
}

TEST_F(SceneManagerTest, RequestsWhileAFadeRunsAreDropped) {
    CCScene* root = start();
    CCScene* pushed = CCScene::create();
    manager->pushScene(pushed, 0.3f);
    // Three frames are well inside the 0.3 s fade, so the five requests below all meet a running
    // transition. Negative times, which switch at once when idle, are no way round it.
    frames(3);
    manager->replaceScene(CCScene::create(), -1);
    manager->popScene(0);
    manager->popToRootScene(-1);
    manager->replaceRootScene(CCScene::create(), -1);
    manager->pushScene(nullptr, 0);
    seconds(1);
    EXPECT_EQ(manager->getSceneStack(), (Stack{root, pushed}));
    EXPECT_EQ(director->getRunningScene(), pushed);
    // A null scene is dropped when idle too.
    manager->replaceScene(nullptr, -1);
    EXPECT_FALSE(manager->isTransitionRunning());
}

// Loading layer and touch blocker are up before the push, so they are carried over twice. Lower
// numbers get touches first: loading at -600050 comes before the blocker at -600020, and both must
// keep their place after each move.
TEST_F(SceneManagerTest, PushThenPopRestoresTheStackOverlaysAndTouchHandlers) {
    CCScene* root = start();
    ASSERT_TRUE(manager->showLoading());
    ASSERT_TRUE(manager->blockTouches());
    CCScene* pushed = CCScene::create();
    manager->pushScene(pushed, 0.2f);
    seconds(1);
    EXPECT_EQ(manager->getSceneStack(), (Stack{root, pushed}));
    EXPECT_EQ(director->getRunningScene(), pushed);
    expectOverlaysOn(pushed);
    EXPECT_EQ(priorityOf(manager->getLoadingLayer()), -600050);

    manager->popScene(0.2f);
    seconds(1);
    EXPECT_EQ(manager->getSceneStack(), Stack{root});
    EXPECT_EQ(director->getRunningScene(), root);
    expectOverlaysOn(root);
    EXPECT_TRUE(manager->isShowing(CGameSceneManager::kLoading));
    EXPECT_EQ(priorityOf(manager->getLoadingLayer()), -600050);
    EXPECT_EQ(priorityOf(manager->getBlockerLayer()), -600020);
    EXPECT_EQ(priorityOf(manager->getTransitionLayer()), kNotRegistered);
    // The spin survived the moves: overlays are moved without clean-up.
    EXPECT_TRUE(manager->getLoadingLayer()->isSpinning());
}

TEST_F(SceneManagerTest, ReplaceRootLeavesOnlyTheNewScene) {
    start();
    manager->pushScene(CCScene::create(), 0);
    // Lets the push finish; a second push during its transition would be dropped and the stack
    // would stop at two scenes.
    frames(3);
    manager->pushScene(CCScene::create(), 0);
    frames(3);
    ASSERT_EQ(manager->getSceneStack().size(), 3u);
    CCScene* fresh = CCScene::create();
    manager->replaceRootScene(fresh, 0.1f);
    seconds(1);
    EXPECT_EQ(manager->getSceneStack(), Stack{fresh});
    EXPECT_EQ(director->getRunningScene(), fresh);
    expectOverlaysOn(fresh);
}

TEST_F(SceneManagerTest, PopToRootWithANegativeFadeIsImmediate) {
    CCScene* root = start();
    manager->pushScene(CCScene::create(), 0);
    frames(3);
    manager->popToRootScene(-1);
    EXPECT_FALSE(manager->isTransitionRunning());
    EXPECT_EQ(manager->getSceneStack(), Stack{root});
    expectOverlaysOn(root);
    frames(2);
    EXPECT_EQ(director->getRunningScene(), root);
    // The bottom scene is never popped.
    manager->popScene(0);
    EXPECT_FALSE(manager->isTransitionRunning());
}

// The box opens on the old scene and must move to the new one still open. At -600070 it gets
// touches before the fade layer at -600010, so the fade cannot swallow its buttons.
TEST_F(SceneManagerTest, AMessageBoxShownDuringATransitionStaysUpAboveTheFade) {
    start();
    CCScene* next = CCScene::create();
    manager->replaceScene(next, 0.3f);
    frames(2);
    ASSERT_TRUE(manager->showTextMessage("hello"));
    seconds(1);
    EXPECT_EQ(manager->getMessageBox()->getParent(), next);
    EXPECT_GT(manager->getMessageBox()->getZOrder(), manager->getTransitionLayer()->getZOrder());
    EXPECT_EQ(priorityOf(manager->getMessageBox()), -600070);
    EXPECT_TRUE(manager->getMessageBox()->isOpen());
}

TEST_F(SceneManagerTest, PurgeTakesTheOverlaysAndHandlersAway) {
    CCScene* root = start();
    manager->showLoading();
    manager->replaceScene(CCScene::create(), 1);
    // More than ten children beforehand gives the later count of 0 its meaning.
    unsigned before = root->getChildrenCount();
    EXPECT_GT(before, 10u);
    CGameSceneManager::purge();
    EXPECT_EQ(CGameSceneManager::existingInstance(), nullptr);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    EXPECT_EQ(director->getTouchDispatcher()->targetedHandlerCount(), 0u);
    frames(40);  // nothing left to call back
    // The fixture's pointer went stale with the purge, so it is taken again; the new manager must
    // not remember the loading layer.
    manager = CGameSceneManager::getInstance();
    EXPECT_FALSE(manager->isShowing(CGameSceneManager::kLoading));
}

}  // namespace
