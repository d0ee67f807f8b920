/*
 * Checks how the scene manager shows, stacks and closes the overlays that lie over every scene. A
 * test asks the manager for an overlay, which sets its flag and registers the layer for touches;
 * closing the layer clears both and, where one was given, calls the owner. Dimmers follow these
 * flags on the next frame, so tests run frames or seconds before looking at them. The manager
 * belongs to the fixture and start() must come first, since it provides the root scene. The last
 * test replaces the manager itself through a substituted set of scenes.
 */
#include <string>
#include <vector>

#include "support/SceneTestSupport.h"
#include "economy/CGameLevelUpLayer.h"
#include "session/CGameLoadingLayer.h"
#include "session/CGameLoginLogic.h"
#include "session/CGameSceneFadeLayer.h"
#include "session/CGameTalkingLayer.h"
#include "session/FTUEScene.h"
#include "session/statusbar/CGamePlayerInfoLayer.h"
#include "ui/CGameDialogLayer.h"
#include "ui/CGameErrDialogLayer.h"
#include "ui/CGameFloatNoticeLayer.h"
#include "support/recording/Scenes.h"
#include "support/recording/Substitute.h"

USING_NS_CC;

namespace {

using apptest::SceneTest;

// Each callback appends its own word to one log, so a test can check the order of calls as well as
// their number.
class Owner : public CCObject {
public:
    std::vector<std::string> log;
    void onButton(CCObject*) { log.push_back("button"); }
    void onClose() { log.push_back("close"); }
    void onTimer() { log.push_back("timer"); }
};

// Owners outlive the manager's purge in TearDown, which lets go of what it still holds.
class OverlayTest : public SceneTest {
protected:
    // A member by value, created with a reference count of 1. Whoever retains it must release it
    // again, because a count of 0 would make the engine delete an object that was not allocated on
    // its own.
    Owner owner;
};

TEST_F(OverlayTest, EveryOverlayHasItsDepthInEveryScene) {
    CCScene* root = start();
    struct Row {
        CCLayer* layer;
        int depth;
    };
    // A higher depth is drawn later and so lies on top. The gaps of ten leave room for a layer
    // that belongs to its neighbour, as the timer layer at 600031 just above the dimmer at 600030.
    const Row rows[] = {
        {manager->getTransitionLayer(), 600000}, {manager->getPlayerInfoLayer(), 600010},
        {manager->getBlockerLayer(), 600020},    {manager->getDimmerLayer(), 600030},
        {manager->getTimerLayer(), 600031},      {manager->getLevelUpLayer(), 600040},
        {manager->getLoadingLayer(), 600050},    {manager->getTalkingLayer(), 600060},
        {manager->getMessageBox(), 600070},      {manager->getFloatNoticeLayer(), 600090},
        {manager->getGuideLayer(), 610000},      {manager->getErrorDimmerLayer(), 620000},
        {manager->getErrorDialog(), 620010},
    };
    for (const Row& r : rows) {
        // All overlays hang on the root from the start, hidden or idle, so showing one later does
        // not add a node.
        EXPECT_EQ(r.layer->getParent(), root);
        EXPECT_EQ(r.layer->getZOrder(), r.depth);
        EXPECT_EQ(priorityOf(r.layer), kNotRegistered) << r.depth;  // nothing shows at first
    }
    EXPECT_FALSE(manager->getGuideLayer()->isVisible());
    EXPECT_TRUE(manager->getPlayerInfoLayer()->itemsHidden());
}

// Each one-at-a-time overlay: shown once at its priority, a second request refused.
TEST_F(OverlayTest, OneAtATimeOverlaysRegisterAtTheirPriorities) {
    start();
    // One step object is used for both the request and the comparison below, which checks the
    // pointer.
    FTUEData* step = FTUEData::create("kFTUE_1");
    struct Row {
        const char* what;
        // Wrapped in a function because each row asks twice: the first request must be accepted
        // and the second refused.
        std::function<bool()> show;
        CCLayer* layer;
        int priority;
    };
    // Lower priorities are asked first. Up to the message box the value is the negated depth, but
    // guide and error depart from this: depth 610000 goes with -600100, and 620010 with -600120. A
    // new overlay therefore needs both numbers chosen.
    const Row rows[] = {
        {"blocker", [&] { return manager->blockTouches(); }, manager->getBlockerLayer(), -600020},
        {"level-up", [&] { return manager->showLevelUp(3, 4, &owner, callfunc_selector(Owner::onClose)); },
         manager->getLevelUpLayer(), -600040},
        {"loading", [&] { return manager->showLoading(); }, manager->getLoadingLayer(), -600050},
        {"talk", [&] { return manager->showTalking("talk.key", 1, nullptr, nullptr, nullptr, nullptr); },
         manager->getTalkingLayer(), -600060},
        {"message", [&] { return manager->showTextMessage("text"); }, manager->getMessageBox(), -600070},
        {"guide", [&] { return manager->showFTUEGuide(step, ccp(10, 20)); }, manager->getGuideLayer(),
         -600100},
        {"error", [&] { return manager->showErrorCode(1001); }, manager->getErrorDialog(), -600120},
    };
    for (const Row& r : rows) {
        EXPECT_TRUE(r.show()) << r.what;
        EXPECT_EQ(priorityOf(r.layer), r.priority) << r.what;
        // Only targeted handlers can swallow, hence the cast. A swallowed touch stops at the
        // overlay and does not reach the scene below it.
        EXPECT_TRUE(
            dynamic_cast<CCTargetedTouchHandler*>(director->getTouchDispatcher()->findHandler(r.layer))
                ->isSwallowsTouches())
            << r.what;
        EXPECT_FALSE(r.show()) << r.what << " twice";
    }
    // No row closes its overlay, so by now all of them are up together: the refusal applies to the
    // same overlay, not to others.
    EXPECT_TRUE(manager->getGuideLayer()->isVisible());
    EXPECT_EQ(manager->getGuideLayer()->getCurrentStep(), step);
    EXPECT_EQ(manager->getErrorDialog()->getCode(), 1001);
    EXPECT_EQ(manager->getTalkingLayer()->getScriptKey(), "talk.key");
    manager->hideFTUEGuide();
    EXPECT_FALSE(manager->getGuideLayer()->isVisible());
    EXPECT_EQ(priorityOf(manager->getGuideLayer()), kNotRegistered);
}

TEST_F(OverlayTest, LoadingTwiceThenHiddenOnceFadesTheDimmerOutOnTheNextFrame) {
    start();
    EXPECT_TRUE(manager->showLoading());
    EXPECT_FALSE(manager->showLoading());
    EXPECT_TRUE(manager->getLoadingLayer()->isSpinning());
    // The dimmer is not touched by showLoading itself. It compares what is showing once per frame,
    // so it registers only now.
    frames(1);
    EXPECT_EQ(priorityOf(manager->getDimmerLayer()), -600030);
    seconds(0.5);
    EXPECT_EQ(manager->getDimmerLayer()->getOpacity(), 150);

    // One hide undoes two shows: the overlay keeps a flag and not a count, so callers need not
    // pair their calls.
    manager->hideLoading();
    EXPECT_FALSE(manager->isShowing(CGameSceneManager::kLoading));
    EXPECT_EQ(priorityOf(manager->getLoadingLayer()), kNotRegistered);
    EXPECT_FALSE(manager->getLoadingLayer()->isSpinning());
    frames(1);
    EXPECT_EQ(priorityOf(manager->getDimmerLayer()), kNotRegistered);
    // Touches were released at once, while the opacity needs this time to run from 150 down to 0.
    seconds(0.5);
    EXPECT_EQ(manager->getDimmerLayer()->getOpacity(), 0);
    manager->hideLoading();  // without a show: nothing
    EXPECT_FALSE(manager->isShowing(CGameSceneManager::kLoading));
}

TEST_F(OverlayTest, HidingAndShowingWithinAFrameDoesNotFlickerTheDimmer) {
    start();
    manager->showLoading();
    seconds(0.5);
    // Both calls fall between two frames, so the dimmer never sees the gap. Had it started to fade
    // out and in again, one frame later the opacity would not be back at exactly 150.
    manager->hideLoading();
    manager->showLoading();
    frames(1);
    EXPECT_EQ(priorityOf(manager->getDimmerLayer()), -600030);
    EXPECT_EQ(manager->getDimmerLayer()->getOpacity(), 150);
}

TEST_F(OverlayTest, AnErrorOverLoadingTakesTouchesFirstAndBringsItsOwnDimmer) {
    start();
    manager->showLoading();
    manager->showErrorCode(99998);
    EXPECT_FALSE(manager->showErrorCode(42));  // a second code while one shows is not shown
    frames(1);
    // The smaller value is asked first, so the error's button can be used while loading blocks
    // everything beneath it.
    EXPECT_LT(priorityOf(manager->getErrorDialog()), priorityOf(manager->getLoadingLayer()));
    EXPECT_EQ(priorityOf(manager->getErrorDimmerLayer()), -600110);
    // With the next line this fixes the drawing order from the top: dialog, its dimmer, loading.
    // The second dimmer is needed because the ordinary one lies below the loading layer.
    EXPECT_GT(manager->getErrorDialog()->getZOrder(), manager->getErrorDimmerLayer()->getZOrder());
    EXPECT_GT(manager->getErrorDimmerLayer()->getZOrder(), manager->getLoadingLayer()->getZOrder());

    manager->getErrorDialog()->runButton(0);
    EXPECT_FALSE(manager->isShowing(CGameSceneManager::kErrorDialog));
    EXPECT_EQ(priorityOf(manager->getErrorDialog()), kNotRegistered);
    frames(1);
    EXPECT_EQ(priorityOf(manager->getErrorDimmerLayer()), kNotRegistered);
    EXPECT_EQ(priorityOf(manager->getDimmerLayer()), -600030);  // loading still up
}

TEST_F(OverlayTest, AMessageWithOnlyAFirstButtonTextIsTextOnlyAndClosesOnATap) {
    start();
    // Only the first button has a text, and none has a callback, so there is nothing to choose and
    // the box drops its buttons.
    ASSERT_TRUE(manager->showMessageBox("msg", "title", "ok", nullptr, nullptr, nullptr, nullptr, nullptr,
                                        nullptr, nullptr, nullptr, 45));
    CGameDialogLayer* box = manager->getMessageBox();
    EXPECT_TRUE(box->isTextOnly());
    EXPECT_EQ(box->getText(), "msg");
    // The touch is built by hand and given straight to the box, which leaves out the dispatcher.
    // The release afterwards gives back the reference from new.
    CCTouch* release = new CCTouch();
    release->setTouchInfo(0, 10, 10);
    box->ccTouchEnded(release, nullptr);
    release->release();
    EXPECT_FALSE(box->isOpen());
    EXPECT_FALSE(manager->isShowing(CGameSceneManager::kMessageBox));
    EXPECT_EQ(priorityOf(box), kNotRegistered);
}

TEST_F(OverlayTest, AMessageBoxWithButtonsCallsItsOwnerAfterClosing) {
    start();
    ASSERT_TRUE(manager->showMessageBoxTwoButtons("msg", "title", "yes", menu_selector(Owner::onButton),
                                                  &owner, "no", nullptr, nullptr, 30));
    CGameDialogLayer* box = manager->getMessageBox();
    EXPECT_FALSE(box->isTextOnly());
    // Buttons are counted from 0, so 1 is the second one, "no".
    EXPECT_EQ(box->getButtonText(1), "no");
    EXPECT_EQ(owner.retainCount(), 2u);  // held by the box while it can call
    box->runButton(0);
    EXPECT_EQ(owner.log, std::vector<std::string>{"button"});
    // Back to the test's own reference: a box that kept the owner after closing would hold it
    // until the next box, or for good.
    EXPECT_EQ(owner.retainCount(), 1u);
    EXPECT_FALSE(manager->isShowing(CGameSceneManager::kMessageBox));
}

// The boxes report their closing through the notification centre: a centre purged while the
// manager lives (a return to the login screen) must not leave the next box's flag set for good.
TEST_F(OverlayTest, ABoxShownAfterTheNotificationCentreWasPurgedStillClearsItsFlag) {
    start();
    // The manager has been listening since start(), and this removes its registration. Showing the
    // next box must restore it, or the closing below would go unheard.
    CCNotificationCenter::purgeNotificationCenter();
    ASSERT_TRUE(manager->showMessageBoxTwoButtons("msg", "title", "yes", nullptr, nullptr, "no", nullptr, nullptr, 30));
    manager->getMessageBox()->runButton(0);
    EXPECT_FALSE(manager->isShowing(CGameSceneManager::kMessageBox));
    // A flag left set would refuse this request, just as a second box is refused while one is
    // open.
    ASSERT_TRUE(
        manager->showMessageBoxTwoButtons("again", "title", "yes", nullptr, nullptr, "no", nullptr, nullptr, 30));
}

TEST_F(OverlayTest, ThePauseBoxComesWithTwoButtons) {
    start();
    // Posted without an object; the manager reacts to the name alone.
    CCNotificationCenter::sharedNotificationCenter()->postNotification("MSG_ANDROID_BACK");
    EXPECT_TRUE(manager->isShowing(CGameSceneManager::kMessageBox));
    EXPECT_FALSE(manager->getMessageBox()->isTextOnly());
    EXPECT_EQ(manager->getMessageBox()->getFontSize(), 45);
}

TEST_F(OverlayTest, ANullGuideStepChangesNothing) {
    start();
    // Refused before any state changes. A flag set without a step would block every later guide.
    EXPECT_FALSE(manager->showFTUEGuide(nullptr, ccp(0, 0)));
    EXPECT_FALSE(manager->isShowing(CGameSceneManager::kGuide));
    EXPECT_FALSE(manager->getGuideLayer()->isVisible());
    EXPECT_EQ(priorityOf(manager->getGuideLayer()), kNotRegistered);
}

// The popup opens at the old level, 3. Two presses of OK lead through 4 to 5, and the third, at
// the last level, closes it and calls the listener. A gain of several levels thus gives one call,
// not one per level.
TEST_F(OverlayTest, TheLevelUpPopupStepsToTheLastLevelThenTellsItsListener) {
    start();
    ASSERT_TRUE(manager->showLevelUp(3, 5, &owner, callfunc_selector(Owner::onClose)));
    CGameLevelUpLayer* popup = manager->getLevelUpLayer();
    EXPECT_EQ(popup->getLevel(), 3);
    tap(100, 700);  // the popup holds every touch; only its OK button steps on
    EXPECT_EQ(popup->getLevel(), 3);
    popup->onOk();
    popup->onOk();
    EXPECT_EQ(popup->getLevel(), 5);
    EXPECT_TRUE(owner.log.empty());
    popup->onOk();
    EXPECT_EQ(owner.log, std::vector<std::string>{"close"});
    EXPECT_FALSE(manager->isShowing(CGameSceneManager::kLevelUp));
    EXPECT_EQ(priorityOf(popup), kNotRegistered);
}

// A plain notice is dropped when the same text is already queued, so two requests leave 1 entry.
// The Always kind skips that check and makes it 2. Five seconds are enough for both to be shown
// and removed.
TEST_F(OverlayTest, FloatNoticesQueueOnceUnlessAlwaysAppended) {
    start();
    manager->showFloatNotice("saved", FloatNotice::Plain);
    manager->showFloatNotice("saved", FloatNotice::Plain);
    EXPECT_EQ(manager->getFloatNoticeLayer()->queuedCount(), 1u);
    manager->showFloatNotice("saved", FloatNotice::Always);
    EXPECT_EQ(manager->getFloatNoticeLayer()->queuedCount(), 2u);
    seconds(5);
    EXPECT_EQ(manager->getFloatNoticeLayer()->queuedCount(), 0u);
}

TEST_F(OverlayTest, TimersRunThroughTheManagerWhileItsLayerIsInTheRunningScene) {
    start();
    // Lasts 2 seconds and calls onTimer each second. The log shows one "timer" and then "close":
    // at the second tick the time is up, and only the end is reported.
    manager->addTimer(100000, 2, &owner, callfunc_selector(Owner::onClose), 1, &owner,
                      callfunc_selector(Owner::onTimer));
    manager->addTimer(40001, 1, &owner, callfunc_selector(Owner::onClose));
    // Removing a timer does not call its end. Otherwise the log would hold a second "close".
    manager->removeTimer(40001);
    seconds(3);
    EXPECT_EQ(owner.log, (std::vector<std::string>{"timer", "close"}));
    // Back from 10 minutes away: the next frame sees the whole time.
    manager->addTimer(7, 1000, nullptr, nullptr, 1, &owner, callfunc_selector(Owner::onTimer));
    frames(2);
    // Drops what was logged so far, so that the count below covers the jump alone.
    owner.log.clear();
    // The clock moves by 600000 ms, which is 600 intervals of one second. All of them are made up
    // in a single frame, and the timer is still running because it lasts 1000 seconds.
    apptest::timerClockMs() += 600000;
    frames(1);
    EXPECT_EQ(owner.log.size(), 600u);
}

}  // namespace

namespace {

// The game is left as the client leaves it (the scene manager and the login state go), and the
// login screen is a scene that a new scene manager takes as its root, as the splash does.
class LeavingScenes : public recording::Scenes {
public:
    using Scenes::Scenes;
    // The login state is reset after the manager is gone. Clearing the flag alone would not do:
    // resetState also puts the observers of the login logic back.
    void leaveGame() override {
        Scenes::leaveGame();
        CGameSceneManager::purge();
        CGameLoginLogic* login = CGameLoginLogic::getInstance();
        login->setLoggedIn(false);
        login->resetState();
    }
    CCScene* loginScene() override {
        CCScene* scene = CCScene::create();
        // The old manager was purged in leaveGame, so this call creates the new one. The scene
        // must become its root, as that is where the overlays are attached.
        CGameSceneManager::getInstance()->setRootScene(scene);
        return scene;
    }
};

TEST_F(OverlayTest, TheReloadBoxCancelsOrReturnsToTheLoginScreen) {
    // The substitute stands in for the game's scenes as long as this variable lives, so it is
    // declared before anything can ask for one.
    recording::Substitute<LeavingScenes> scenes;
    start();
    ASSERT_TRUE(manager->showReloadGameBox(menu_selector(Owner::onButton), &owner));
    CGameDialogLayer* box = manager->getMessageBox();
    EXPECT_FALSE(box->isTextOnly());
    EXPECT_EQ(box->getFontSize(), 45);
    // The second button cancels. Only this one tells the owner, and the manager stays the same
    // object.
    box->runButton(1);
    EXPECT_EQ(owner.log, std::vector<std::string>{"button"});
    EXPECT_EQ(CGameSceneManager::existingInstance(), manager);

    ASSERT_TRUE(manager->showReloadGameBox(menu_selector(Owner::onButton), &owner));
    // The first button leads back to the login. The owner is not called for it, which is why the
    // log still has one entry at the end.
    manager->getMessageBox()->runButton(0);
    // The return runs on the next step, outside the button's handler.
    EXPECT_EQ(CGameSceneManager::existingInstance(), manager);
    frames(1);
    // A fresh manager carries its overlays onto a new splash scene.
    CGameSceneManager* fresh = CGameSceneManager::existingInstance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(scenes.count("leaveGame"), 1);
    ASSERT_EQ(fresh->getSceneStack().size(), 1u);
    // The director switches scenes at a frame, so the new scene is running only after this one.
    frames(1);
    EXPECT_EQ(director->getRunningScene(), fresh->getSceneStack()[0]);
    EXPECT_FALSE(fresh->isShowing(CGameSceneManager::kMessageBox));
    EXPECT_EQ(owner.log.size(), 1u);
}

}  // namespace
