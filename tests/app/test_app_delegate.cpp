/*
 * Drives the application through AppController as the platform would, and checks what the engine,
 * the managers and the screens see of it. Each fixture test but the push one goes through
 * launch(), which starts the app and steps one frame, and then sends lifecycle events while a
 * watcher notes the engine's state at each notification. Time comes from clocks under test
 * control, so ten minutes in the background need no real waiting. The script tests parse a small
 * command language and run it over the same lifecycle. Probe, file paths and sound engine are
 * shared by the whole process, so the fixture sets them before launch and resets them afterwards.
 */
#include <fstream>
#include <string>
#include <vector>

#include "support/AppTestSupport.h"
#include "support/SceneTestSupport.h"
#include "SimpleAudioEngine.h"
#include "app/SplashScene.h"
#include "app/platform/AppController.h"
#include "app/platform/AppDelegate.h"
#include "app/platform/HeadlessScript.h"
#include "app/platform/QorReachability.h"
#include "battle/BattleRules.h"
#include "battle/BattleSetup.h"
#include "device/DeviceInfo.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/MessageObj.h"
#include "pvp/PVPManager.h"
#include "session/CGameSettingDataManager.h"
#include "player/PushService.h"
#include "support/TestClock.h"
#include "tests/pvp/FakePvpConnection.h"

USING_NS_CC;
using CocosDenshion::SimpleAudioEngine;

namespace {

// The probe lambda in SetUp() captures nothing, so the status it answers lives here. SetUp() puts
// it back to 1 because a test may leave it at 2.
int s_probeStatus = 1;

// Notes, at each lifecycle notification, what the engine looked like at that moment.
class LifecycleWatcher : public CCObject {
public:
    // A copy taken during the notification; asking the engine after the lifecycle call returns
    // would show only the final state and hide the order of the steps.
    struct Seen {
        std::string name;
        bool animating;
        SimpleAudioEngine::MusicState music;
    };
    std::vector<Seen> seen;
    // The probe answers 1 or 2 in these tests, so -1 means that no network notification came.
    int networkStatus = -1;

    void record(const char* name) {
        seen.push_back({name, CCDirector::sharedDirector()->isAnimationRunning(),
                        SimpleAudioEngine::sharedEngine()->getMusicState()});
    }
    void onBackground(CCObject*) { record("MSG_DID_ENTER_BACKGROUND"); }
    void onForeground(CCObject*) { record("MSG_WILL_ENTER_FOREGROUND"); }
    void onClose(CCObject*) { record("OnGameClose"); }
    // The cast is unchecked: whoever posts MSG_NETWORK_CHANGED has to pass a PlayerInfoMsgObj.
    void onNetwork(CCObject* o) { networkStatus = static_cast<PlayerInfoMsgObj*>(o)->getValue(); }
};

// Uses launch() in place of the base fixture's start(), so the inherited manager pointer stays
// null here and the tests ask CGameSceneManager itself.
class AppDelegateTest : public apptest::SceneTest {
protected:
    // The probe and the observers have to be in place before launch(), since the app reports the
    // network status while it starts and a later observer would miss it.
    void SetUp() override {
        SceneTest::SetUp();
        CCFileUtils::sharedFileUtils()->setWritablePath(writable.path());
        CCFileUtils::sharedFileUtils()->setResourceRoot(resources.path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything plays it. Its content is no real audio; only the play states matter to the
        // tests.
        std::ofstream(resources.path() + "title.mp3") << "music";
        s_probeStatus = 1;
        QorReachability::setStatusProbe([] { return s_probeStatus; });
        CCNotificationCenter* nc = CCNotificationCenter::sharedNotificationCenter();
        nc->addObserver(&watcher, callfuncO_selector(LifecycleWatcher::onBackground),
                        "MSG_DID_ENTER_BACKGROUND", nullptr);
        nc->addObserver(&watcher, callfuncO_selector(LifecycleWatcher::onForeground),
                        "MSG_WILL_ENTER_FOREGROUND", nullptr);
        nc->addObserver(&watcher, callfuncO_selector(LifecycleWatcher::onClose), "OnGameClose", nullptr);
        nc->addObserver(&watcher, callfuncO_selector(LifecycleWatcher::onNetwork), "MSG_NETWORK_CHANGED",
                        nullptr);
    }
    // The base teardown purges the notification center, which drops the observers while the
    // watcher member still exists. The default alpha format is static engine state that launch
    // changes, so it is put back for later tests. The file utilities go last; their paths point
    // into the temporary directories, which disappear with the fixture.
    void TearDown() override {
        AppController::purge();
        PushService::purge();
        CGameSceneDataManager::destroyInstance();
        CGameSettingDataManager::purge();
        SimpleAudioEngine::end();
        QorReachability::setStatusProbe(nullptr);
        DeviceInfo::purge();
        SceneTest::TearDown();
        CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_Default);
        CCFileUtils::purgeFileUtils();
    }
    void launch(float width = 1024, float height = 768) {
        AppController::sharedController()->didFinishLaunching(width, height);
        // frames() steps the director held in this member, so the pointer is read again after the
        // app has started.
        director = CCDirector::sharedDirector();
        // The director takes up a new scene at its next frame; before that getRunningScene() would
        // not yet answer the root scene.
        frames(1);
    }

    TempDir writable, resources;
    LifecycleWatcher watcher;
    AppDelegate app;
};

TEST_F(AppDelegateTest, LaunchConfiguresTheEngineAndRunsTheSplashAsRoot) {
    launch();
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 30);
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    EXPECT_EQ(view->getResolutionPolicy(), kResolutionFixedHeight);
    EXPECT_EQ(view->getDesignResolutionSize().height, 768);
    EXPECT_EQ(CCTexture2D::defaultAlphaPixelFormat(), kCCTexture2DPixelFormat_RGBA4444);

    // existingInstance() does not create a manager, so a non-null answer proves that the launch
    // made one.
    CGameSceneManager* manager = CGameSceneManager::existingInstance();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->getSceneStack().size(), 1u);
    CCScene* running = director->getRunningScene();
    EXPECT_EQ(running, manager->getSceneStack()[0]);
    bool hasSplash = false;
    CCObject* child = nullptr;
    // The splash is looked for among the direct children, because the running scene is the root
    // that carries it and not the splash itself.
    CCARRAY_FOREACH(running->getChildren(), child) hasSplash |= dynamic_cast<SplashScene*>(child) != nullptr;
    EXPECT_TRUE(hasSplash);

    EXPECT_NE(DeviceInfo::getInstance()->getDeviceId(), nullptr);
    EXPECT_EQ(watcher.networkStatus, 1);  // told at start, before any change
    EXPECT_EQ(DeviceInfo::getInstance()->getNetworkStatus(), 1);
    EXPECT_EQ(CGameSettingDataManager::getInstance()->screenWidth, 1024);
    EXPECT_EQ(CGameSettingDataManager::getInstance()->screenHeight, 768);
    EXPECT_TRUE(AppDelegate::isCurlInitialised());
}

TEST_F(AppDelegateTest, ANetworkChangeReachesTheScreensWhileTheGameRuns) {
    launch();
    s_probeStatus = 2;
    // Three seconds are 90 frames. Nothing posts the change here, so the app has to notice the new
    // probe value by itself within that time.
    seconds(3);
    EXPECT_EQ(watcher.networkStatus, 2);
    EXPECT_EQ(DeviceInfo::getInstance()->getNetworkStatus(), 2);
}

TEST_F(AppDelegateTest, AWideScreenKeepsTheHeightAndWidensTheDesignArea) {
    launch(1136, 640);
    CCSize win = director->getWinSize();
    EXPECT_EQ(win.height, 768);
    EXPECT_EQ(win.width, 1364);  // ceiling of 1136 / (640 / 768)
    // The settings keep the frame size of the device, 1136 by 640, and not the 1364 by 768 design
    // area that the director reports.
    EXPECT_EQ(CGameSettingDataManager::getInstance()->screenWidth, 1136);
    EXPECT_EQ(CGameSettingDataManager::getInstance()->screenHeight, 640);
}

TEST_F(AppDelegateTest, BackgroundAndForegroundRunInTheirOrder) {
    launch();
    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
    audio->playBackgroundMusic("title.mp3", true);
    // A looping effect cannot run out, so it is still there to be found paused and later resumed.
    unsigned loop = audio->playEffect("title.mp3", true);

    AppController::sharedController()->didEnterBackground();
    // The notification goes out first, while the engine still runs.
    ASSERT_EQ(watcher.seen.size(), 1u);
    // Animating and Playing at this moment, against stopped and Paused just below, show that
    // observers are told before the engine and the sound halt.
    EXPECT_TRUE(watcher.seen[0].animating);
    EXPECT_EQ(watcher.seen[0].music, SimpleAudioEngine::MusicState::Playing);
    EXPECT_FALSE(director->isAnimationRunning());
    EXPECT_EQ(audio->getMusicState(), SimpleAudioEngine::MusicState::Paused);
    ASSERT_NE(audio->getEffect(loop), nullptr);
    EXPECT_TRUE(audio->getEffect(loop)->paused);

    AppController::sharedController()->willEnterForeground();
    // The foreground notification comes last, with the engine and the sound back.
    ASSERT_EQ(watcher.seen.size(), 2u);
    EXPECT_EQ(watcher.seen[1].name, "MSG_WILL_ENTER_FOREGROUND");
    EXPECT_TRUE(watcher.seen[1].animating);
    EXPECT_EQ(watcher.seen[1].music, SimpleAudioEngine::MusicState::Playing);
    EXPECT_FALSE(audio->getEffect(loop)->paused);
}

TEST_F(AppDelegateTest, TheDirectorsEndPostsOnGameCloseAndPurgesTheManagers) {
    launch();
    ASSERT_NE(CGameSceneManager::existingInstance(), nullptr);
    director->end();
    // end() only marks the director; the purge happens in the next main loop, so one more frame is
    // needed before anything can be checked.
    frames(1);
    ASSERT_FALSE(watcher.seen.empty());
    EXPECT_EQ(watcher.seen.back().name, "OnGameClose");
    // getInstance() would build a new manager and hide a failed purge, so the check asks for the
    // existing one.
    EXPECT_EQ(CGameSceneManager::existingInstance(), nullptr);
    EXPECT_FALSE(CGameSceneDataManager::hasInstance());
}

// Both pairs of events pause and resume the director. The view's disappearance also stops the
// animation, and its return has to undo both.
TEST_F(AppDelegateTest, ResignActiveAndTheViewsDisappearancePauseTheDirector) {
    launch();
    AppController::sharedController()->willResignActive();
    EXPECT_TRUE(director->isPaused());
    AppController::sharedController()->didBecomeActive();
    EXPECT_FALSE(director->isPaused());
    AppController::sharedController()->viewWillDisappear();
    EXPECT_TRUE(director->isPaused());
    EXPECT_FALSE(director->isAnimationRunning());
    AppController::sharedController()->viewDidAppear();
    EXPECT_FALSE(director->isPaused());
    EXPECT_TRUE(director->isAnimationRunning());
}

}  // namespace

namespace {

class Ticks : public CCObject {
public:
    int ticks = 0;
    void onTick() { ++ticks; }
};

TEST_F(AppDelegateTest, TheRunnersScriptDrivesTheLifecycleInGameTime) {
    testsupport::uninstallClock();  // count on the director's fixed clock, as the runner does
    launch();
    Ticks ticks;
    // The first argument is the id that removeTimer() takes below, and 1000 is the interval in
    // milliseconds. The target is a local object, so the timer has to be removed before the test
    // returns.
    CGameSceneManager::getInstance()->addTimer(100000, 1000, nullptr, nullptr, 1, &ticks,
                                               callfunc_selector(Ticks::onTick));
    HeadlessScript script;
    std::string error;
    ASSERT_TRUE(
        script.parse("wait 1\nbackground\nwait 600  # away\nforeground\nwait 0.1\nquit\nwait 50\n", &error))
        << error;
    // launch() has already stepped a frame, so the count is taken as a difference.
    unsigned before = director->getTotalFrames();
    script.run(false);
    ASSERT_EQ(watcher.seen.size(), 2u);
    EXPECT_EQ(watcher.seen[0].name, "MSG_DID_ENTER_BACKGROUND");
    EXPECT_EQ(watcher.seen[1].name, "MSG_WILL_ENTER_FOREGROUND");
    // One second gives 30 frames and 0.1 s gives 3. The 600 s in the background add none, and the
    // 50 s after quit would have added 1500.
    EXPECT_EQ(director->getTotalFrames() - before, 33u);  // no frames while away, none after quit
    // The script covers 1 + 600 + 0.1 = 601.1 s of game time, so about 601 ticks are due, with one
    // either way for where the first falls. The time away counts in full although no frame was
    // drawn in it.
    EXPECT_GE(ticks.ticks, 600);
    EXPECT_LE(ticks.ticks, 602);
    CGameSceneManager::getInstance()->removeTimer(100000);
    frames(1);
}

// Parsing needs no running engine, so this is a plain test without the fixture.
TEST(HeadlessScriptParse, BadLinesAreReportedWithTheirNumber) {
    struct Case {
        const char* text;
        const char* error;  // null: parses
    };
    // Durations run from 0 to 86400, both included, while coordinates may be negative. A # opens a
    // comment only at the start of a word: in "tap 1 2#3" it belongs to the word 2#3, which is no
    // number, and in CLASS#TAG it separates the tag. In "tap 1 2 3" the third word is read as a
    // widget, and a class name cannot be 3. Only tap takes a widget, so the same word after a
    // complete drag is unexpected. A quoted text has to be closed.
    const Case cases[] = {
        {"", nullptr},
        {"# only a comment\n\n   \n", nullptr},
        {"wait 2.5\nbackground\nforeground\nquit\n", nullptr},
        {"wait\n", "line 1: wait needs a number of seconds"},
        {"wait 1\nwait -3\n", "line 2: wait needs a number of seconds"},
        {"wait 1s\n", "line 1: wait needs a number of seconds"},
        {"wait nan\n", "line 1: wait needs a number of seconds"},
        // plain decimals in range only: no exponent, hexadecimal, sign or infinity
        {"wait 1e300\n", "line 1: wait needs a number of seconds"},
        {"wait 0x10\n", "line 1: wait needs a number of seconds"},
        {"wait 2e1\n", "line 1: wait needs a number of seconds"},
        {"wait inf\n", "line 1: wait needs a number of seconds"},
        {"wait +2\n", "line 1: wait needs a number of seconds"},
        {"wait 86401\n", "line 1: wait needs a number of seconds"},
        {"wait 86400\nwait .5\nwait 0\ntap -5 0.25\n", nullptr},
        {"tap 1e9 2\n", "line 1: tap needs X and Y"},
        {"tap 2000000 2\n", "line 1: tap needs X and Y"},
        {"drag 1 2 3 4 1e300\n", "line 1: drag needs X1 Y1 X2 Y2 and a number of seconds"},
        {"expect MapScene 0x10\n", "line 1: expect needs a class name and at most a number of seconds"},
        {"jump 10 20\n", "line 1: unknown command 'jump'"},
        {"background now\n", "line 1: unexpected 'now'"},
        {"tap 10 20\ndrag 1 2 3 4 0.5\ntext hello # world\nscreenshot a.png # comment\n", nullptr},
        {"text \"two  spaces \\\" and \\\\\"\n", nullptr},
        {"tap 10\n", "line 1: tap needs X and Y"},
        {"tap 10 x\n", "line 1: tap needs X and Y"},
        {"tap 1 2 3\n", "line 1: tap's widget is CLASS or CLASS#TAG, not '3'"},
        {"tap 1 2 CCMenu#\n", "line 1: tap's widget is CLASS or CLASS#TAG, not 'CCMenu#'"},
        {"tap 1 2 CCMenu#x\n", "line 1: tap's widget is CLASS or CLASS#TAG, not 'CCMenu#x'"},
        {"tap 1 2 cocos2d:CCMenu\n", "line 1: tap's widget is CLASS or CLASS#TAG, not 'cocos2d:CCMenu'"},
        {"tap 1 2 CCMenu::\n", "line 1: tap's widget is CLASS or CLASS#TAG, not 'CCMenu::'"},
        {"tap 1 2 CCMenu CCLayer\n", "line 1: unexpected 'CCLayer'"},
        {"tap 1 2#3\n", "line 1: tap needs X and Y"},
        {"drag 1 2 3 4 0.5 CCMenu\n", "line 1: unexpected 'CCMenu'"},
        {"drag 1 2 3 4\n", "line 1: drag needs X1 Y1 X2 Y2 and a number of seconds"},
        {"drag 1 2 3 4 -1\n", "line 1: drag needs X1 Y1 X2 Y2 and a number of seconds"},
        {"wait 1\ntext\n", "line 2: text needs a string"},
        {"text \"open\n", "line 1: text needs a string"},
        {"screenshot # nothing\n", "line 1: screenshot needs a file name"},
        {"expect MapScene\nexpect WelcomeScene 12.5 # after the download\n", nullptr},
        {"expect\n", "line 1: expect needs a class name and at most a number of seconds"},
        {"expect MapScene soon\n", "line 1: expect needs a class name and at most a number of seconds"},
        {"expect MapScene -1\n", "line 1: expect needs a class name and at most a number of seconds"},
        {"expect MapScene 1 2\n", "line 1: expect needs a class name and at most a number of seconds"},
    };
    for (const Case& c : cases) {
        // A fresh script and error for each row keep one row's commands or message from reaching
        // the next.
        HeadlessScript script;
        std::string error;
        EXPECT_EQ(script.parse(c.text, &error), c.error == nullptr) << c.text;
        if (c.error) {
            EXPECT_EQ(error, c.error);
        }
    }
    HeadlessScript script;
    // The error pointer may be null when the caller wants only the result.
    ASSERT_TRUE(script.parse("wait 2.5\nbackground # away\n", nullptr));
    ASSERT_EQ(script.commands().size(), 2u);
    EXPECT_EQ(script.commands()[0].kind, HeadlessScript::Command::Wait);
    EXPECT_DOUBLE_EQ(script.commands()[0].seconds, 2.5);
    EXPECT_EQ(script.commands()[1].kind, HeadlessScript::Command::Background);
    // Lines count from 1, and the trailing comment does not become a command.
    EXPECT_EQ(script.commands()[1].line, 2);
}

}  // namespace

namespace {

// In milliseconds, and at file scope because the clock lambda captures nothing.
double s_pvpClockMs = 0;

TEST_F(AppDelegateTest, ARealtimeMatchIsToldOfTheBackgroundAfterTheSound) {
    launch();
    testsupport::installClock([] { return s_pvpClockMs; });
    struct Case {
        int battleType;
        bool replay;
        double awayMs;
        std::vector<std::string> moves;
        bool lost;
    };
    // Types 3 and 4 send both moves, in this order, over one trip to the background and back. 5000
    // ms away keeps the connection and 15001 ms loses it. The last two rows stay silent even after
    // 60000 ms, one for being a replay and one for its battle type.
    const Case cases[] = {
        {3, false, 5000, {"ebg", "efg"}, false},
        {4, false, 15001, {"ebg", "efg"}, true},
        {3, true, 60000, {}, false},  // a replay is no live match
        {1, false, 60000, {}, false},
    };
    for (const Case& c : cases) {
        // The parameters are global, so each row starts from defaults and sets only the two fields
        // it tests.
        battleParams() = BattleParams();
        battleParams().battle_type = c.battleType;
        battleParams().is_replay = c.replay;
        FakePvpConnection link;
        // Row two leaves lostConnection true and row three expects false, so every row needs a
        // match with fresh state.
        PVPManager* match = PVPManager::createInstance();
        s_pvpClockMs = 1000000;
        AppController::sharedController()->didEnterBackground();
        // No frame is stepped between the two calls; the time away is purely the difference on
        // this clock.
        s_pvpClockMs += c.awayMs;
        AppController::sharedController()->willEnterForeground();
        EXPECT_EQ(link.moveTypes(), c.moves) << c.battleType;
        EXPECT_EQ(match->lostConnection, c.lost) << c.battleType;
    }
    PVPManager::destroyInstance();
    testsupport::uninstallClock();
    battleParams() = BattleParams();
}

}  // namespace

namespace {

class ClickWatcher : public CCObject {
public:
    std::vector<std::pair<std::string, std::string>> clicks;
    // The strings are copied, so the pairs outlast the notification's dictionary. A missing key
    // reads as an empty string.
    void onClick(CCObject* o) {
        auto* d = static_cast<CCDictionary*>(o);
        clicks.emplace_back(d->valueForKey("msgType")->getCString(), d->valueForKey("msg")->getCString());
    }
};

// Builds a payload in the shape of Apple's push service, with the text under aps.alert. A null
// argument leaves its key out, which is how the tests get payloads without a type or without a
// text.
CCDictionary* notificationPayload(const char* msgType, const char* alert) {
    CCDictionary* payload = CCDictionary::create();
    if (msgType) payload->setObject(CCString::create(msgType), "msgType");
    if (alert) {
        CCDictionary* aps = CCDictionary::create();
        aps->setObject(CCString::create(alert), "alert");
        payload->setObject(aps, "aps");
    }
    return payload;
}

TEST_F(AppDelegateTest, ThePushClientIsRegisteredAtLaunchAndGetsTheTokenAndEveryNotification) {
    // A local observer, so it has to be taken off the notification center before the test returns.
    ClickWatcher clicks;
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        &clicks, callfuncO_selector(ClickWatcher::onClick), "MSG_USER_CLICK_PUSH", nullptr);
    // Launched from a tapped notification without a type: the type reads 0.
    CCDictionary* tapped = notificationPayload(nullptr, "energy full");
    CCDictionary* options = CCDictionary::create();
    options->setObject(tapped, AppController::kLaunchRemoteNotificationKey);
    // This local hides the fixture's AppDelegate member of the same name. launch() is not used
    // because it passes no launch options.
    AppController* app = AppController::sharedController();
    app->didFinishLaunching(1024, 768, options);
    PushService* push = PushService::getInstance();
    EXPECT_EQ(push->registeredTypes(), 7);
    EXPECT_TRUE(push->isSetUp());
    EXPECT_EQ(push->launchOptions(), options);

    app->didRegisterForRemoteNotificationsWithDeviceToken("a1b2c3");
    EXPECT_EQ(push->deviceToken(), "a1b2c3");

    CCDictionary* typed = notificationPayload("3", nullptr);
    app->didReceiveRemoteNotification(typed);
    app->didReceiveRemoteNotification(notificationPayload("12abc", "gift"));
    app->didReceiveRemoteNotification(nullptr);
    // The background-fetch form hands the payload on and answers "new data", with no click.
    CCDictionary* fetched = notificationPayload("5", "fetched");
    // Starts at -1 so that an answer of 0 can be told from no answer.
    int answered = -1;
    app->didReceiveRemoteNotification(fetched, [&](int result) { answered = result; });
    EXPECT_EQ(answered, 0);

    using Click = std::pair<std::string, std::string>;
    // The launch payload clicks first, with type 0. "12abc" is read up to its last leading digit,
    // giving 12, and a payload without aps gives an empty text. The null payload and the fetched
    // one make no click.
    EXPECT_EQ(clicks.clicks, (std::vector<Click>{{"0", "energy full"}, {"3", ""}, {"12", "gift"}}));
    // The three are the typed, the "12abc" and the fetched payload. The one from launch reaches
    // the client through the launch options instead, and null is not passed on. The comparisons
    // are by pointer, so the client holds the very same dictionaries.
    ASSERT_EQ(push->receivedNotifications()->count(), 3u);
    EXPECT_EQ(push->receivedNotifications()->objectAtIndex(0), typed);
    EXPECT_EQ(push->receivedNotifications()->objectAtIndex(2), fetched);
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(&clicks);
}

}  // namespace
