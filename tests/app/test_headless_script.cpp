// The headless runner's script: touches, text, screenshots and waits, parsed and run on the director.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/platform/AppController.h"
#include "app/platform/HeadlessScript.h"
#include "app/platform/RunnerSettings.h"
#include "cocos-ext.h"
#include "engine/EngineTestSupport.h"
#include "external/vxtrack_sdk/Classes/VXDTCommon.h"
#include "net/CGameHttpSettings.h"

USING_NS_CC;
USING_NS_CC_EXT;

// A layer that comes onto the running scene a while after the script starts, as a scene does
// after a server's reply; named outside any namespace, as the game's classes are.
struct LateArrival : CCLayer {};
struct LateArrivalSpawner : CCNode {
    void spawn(float) {
        auto* arrival = new LateArrival();
        arrival->init();
        arrival->autorelease();
        getParent()->addChild(arrival);
    }
};

// The test's widgets, named as the game's classes are: a menu item that counts its activations,
// a layer that swallows the touches on its part of the screen, and one that gets them as a set.
struct Knob : CCMenuItem {
    int activations = 0;
    void activate() override { ++activations; }
};
struct Cover : CCLayer {
    CCRect area;
    bool ccTouchBegan(CCTouch* touch, CCEvent*) override { return area.containsPoint(touch->getLocation()); }
};
struct Backdrop : CCLayer {};
// A table's row, and three of them in a table that may tell a delegate of touched rows.
struct Row : CCTableViewCell {};
struct ThreeRows : CCObject, CCTableViewDataSource, CCTableViewDelegate {
    CCSize cellSizeForTable(CCTableView*) override { return CCSizeMake(300, 50); }
    unsigned numberOfCellsInTableView(CCTableView*) override { return 3; }
    CCTableViewCell* tableCellAtIndex(CCTableView*, unsigned) override {
        auto* row = new Row();
        row->autorelease();
        return row;
    }
    void tableCellTouched(CCTableView*, CCTableViewCell*) override {}
    void scrollViewDidScroll(CCScrollView*) override {}
    void scrollViewDidZoom(CCScrollView*) override {}
};

namespace {

// Which lines parse is in the lifecycle test's table; here, what the commands carry.
TEST(HeadlessScriptParse, TouchTextAndScreenshotCommandsCarryTheirArguments) {
    HeadlessScript script;
    ASSERT_TRUE(script.parse("tap 10 20\ndrag 1 2 3 4 0.5\ntext hello # world\nscreenshot a.png # comment\n",
                             nullptr));
    const auto& cs = script.commands();
    ASSERT_EQ(cs.size(), 4u);
    EXPECT_EQ(cs[0].kind, HeadlessScript::Command::Tap);
    EXPECT_EQ(cs[0].x1, 10);
    EXPECT_EQ(cs[0].y1, 20);
    EXPECT_EQ(cs[1].kind, HeadlessScript::Command::Drag);
    EXPECT_EQ(cs[1].x2, 3);
    EXPECT_DOUBLE_EQ(cs[1].seconds, 0.5);
    EXPECT_EQ(cs[2].text, "hello # world");  // typed text keeps its '#'
    EXPECT_EQ(cs[3].text, "a.png");
    ASSERT_TRUE(script.parse("text \"two  spaces \\\" and \\\\\"\n", nullptr));
    EXPECT_EQ(script.commands()[0].text, "two  spaces \" and \\");

    ASSERT_TRUE(script.parse("done\nexpect_text 4.5 hello there\nexpect_text 2 \"6 rows\"\n", nullptr));
    ASSERT_EQ(script.commands().size(), 3u);
    EXPECT_EQ(script.commands()[0].kind, HeadlessScript::Command::Done);
    EXPECT_EQ(script.commands()[1].kind, HeadlessScript::Command::ExpectText);
    EXPECT_DOUBLE_EQ(script.commands()[1].seconds, 4.5);
    EXPECT_EQ(script.commands()[1].text, "hello there");
    EXPECT_EQ(script.commands()[2].text, "6 rows");
    std::string error;
    EXPECT_FALSE(script.parse("expect_text soon hello\n", &error));
    EXPECT_FALSE(script.parse("expect_text 3\n", &error));

    // A tap may name the widget it means; a '#' that starts a word starts the comment.
    ASSERT_TRUE(script.parse("tap 1 2 CGameNormalButton # the close button\ntap 3 4 cocos2d::CCMenuItem#-2 #x\n"
                             "tap 5 6 #comment\n",
                             &error))
        << error;
    ASSERT_EQ(script.commands().size(), 3u);
    EXPECT_EQ(script.commands()[0].text, "CGameNormalButton");
    EXPECT_FALSE(script.commands()[0].tagged);
    EXPECT_EQ(script.commands()[1].text, "cocos2d::CCMenuItem");
    EXPECT_TRUE(script.commands()[1].tagged);
    EXPECT_EQ(script.commands()[1].tag, -2);
    EXPECT_EQ(script.commands()[2].text, "");
}

// Notes each touch phase with its point in design space.
struct TouchLog : CCLayer {
    std::vector<std::string> log;
    void note(const char* phase, CCTouch* t) {
        CCPoint p = t->getLocation();
        log.push_back(std::string(phase) + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }
    bool ccTouchBegan(CCTouch* t, CCEvent*) override { return note("began", t), true; }
    void ccTouchMoved(CCTouch* t, CCEvent*) override { note("moved", t); }
    void ccTouchEnded(CCTouch* t, CCEvent*) override { note("ended", t); }
};

class HeadlessScriptRun : public enginetest::DirectorTest {
protected:
    void TearDown() override {
        AppController::purge();
        DirectorTest::TearDown();
    }
    TouchLog* touchLayer() {
        CCScene* scene = runScene();
        auto* layer = new TouchLog();
        layer->init();
        layer->autorelease();
        layer->setTouchMode(kCCTouchesOneByOne);
        layer->setTouchEnabled(true);
        scene->addChild(layer);
        return layer;
    }
};

// A point may name the edge its widget keeps to; on another frame than the script's it keeps its
// scaled distance from that edge (the middle without one), the design's height filling both.
TEST(HeadlessScriptParse, APointKeepsToItsWidgetsEdgeOnAnotherFrame) {
    HeadlessScript script;
    ASSERT_TRUE(script.parse("tap left 50 45 CGameNormalButton\ntap right 894 722\ntap 512 384\n"
                             "drag left 660 640 262 298 0.6\ndrag 1 2 right 3 4 0.5\n",
                             nullptr));
    using C = HeadlessScript::Command;
    const auto& cs = script.commands();
    ASSERT_EQ(cs.size(), 5u);
    EXPECT_EQ(cs[0].anchor, C::Left);
    EXPECT_EQ(cs[0].text, "CGameNormalButton");
    EXPECT_EQ(cs[1].anchor, C::Right);
    EXPECT_EQ(cs[1].x1, 894);
    EXPECT_EQ(cs[2].anchor, C::Middle);
    EXPECT_EQ(cs[3].anchor, C::Left);
    EXPECT_EQ(cs[3].anchor2, C::Middle);
    EXPECT_EQ(cs[3].x2, 262);
    EXPECT_EQ(cs[4].anchor, C::Middle);
    EXPECT_EQ(cs[4].anchor2, C::Right);
    std::string error;
    EXPECT_FALSE(script.parse("tap up 1 2\n", &error));
    EXPECT_FALSE(script.parse("tap left right 1 2\n", &error));
    EXPECT_FALSE(script.parse("drag 1 2 3 4 left 0.5\n", &error));

    // 1024 x 768 taken, 1280 x 720 played: 1365.33 design units wide at 0.9375 pixels a unit.
    const CCSize wide(1280, 720), design(1365.33f, 768), same(1024, 768);
    struct Case {
        C::Anchor anchor;
        float x, y;
        CCSize frame;
        float wantX, wantY;
    } cases[] = {
        {C::Left, 50, 45, wide, 46.875f, 42.1875f},
        {C::Right, 894, 722, wide, 1158.125f, 676.875f},
        {C::Middle, 512, 384, wide, 640, 360},
        {C::Right, 894, 722, CCSize(800, 600), 698.4375f, 564.0625f},  // the design's own shape, smaller
        {C::Right, 894, 722, same, 894, 722},
    };
    for (const Case& c : cases) {
        // The design's height is the fixed one; its width follows the frame.
        const CCSize d(768 * c.frame.width / c.frame.height, 768);
        const CCPoint p = HeadlessScript::onFrame(c.x, c.y, c.anchor, 1024, 768, c.frame, d);
        EXPECT_NEAR(p.x, c.wantX, 0.01f) << c.x << " on " << c.frame.width;
        EXPECT_NEAR(p.y, c.wantY, 0.01f) << c.y << " on " << c.frame.width;
    }
    // Without a script frame the points are the frame's own.
    const CCPoint own = HeadlessScript::onFrame(894, 722, C::Right, 0, 0, wide, design);
    EXPECT_EQ(own.x, 894);
    EXPECT_EQ(own.y, 722);
}

TEST_F(HeadlessScriptRun, TapsAndDragsArriveAsTouchesFromTheTopLeft) {
    TouchLog* layer = touchLayer();
    HeadlessScript script;
    // 30 frames a second: the drag moves in three steps.
    ASSERT_TRUE(script.parse("tap 100 700\ndrag 0 768 30 738 0.1\n", nullptr));
    unsigned before = director->getTotalFrames();
    EXPECT_TRUE(script.run(false));
    EXPECT_EQ(layer->log,
              (std::vector<std::string>{"began 100,68", "ended 100,68", "began 0,0", "moved 10,10",
                                        "moved 20,20", "moved 30,30", "ended 30,30"}));
    EXPECT_EQ(director->getTotalFrames() - before, 2u + 5u);
}

std::vector<std::string>& loggedLines() {
    static std::vector<std::string> lines;
    return lines;
}

// A named tap passes only when the node that takes its touch down is the one it names; a miss
// fails the run, says what took the touch and cancels it, so the wrong widget does not act.
TEST_F(HeadlessScriptRun, ANamedTapChecksTheWidgetThatTakesTheTouch) {
    CCScene* scene = runScene();
    CCMenu* menu = CCMenu::create();
    menu->setPosition(CCPointZero);
    Knob* knobs[2];
    for (int i = 0; i < 2; ++i) {
        knobs[i] = new Knob();
        knobs[i]->initWithTarget(nullptr, nullptr);
        knobs[i]->autorelease();
        knobs[i]->setContentSize(CCSizeMake(100, 100));
        knobs[i]->setPosition(ccp(150 + 200 * i, 600));  // script points 150,168 and 350,168
        knobs[i]->setTag(i + 1);
        menu->addChild(knobs[i]);
    }
    scene->addChild(menu);
    auto* cover = new Cover();
    cover->init();
    cover->autorelease();
    cover->area = CCRectMake(300, 550, 100, 100);  // over the second knob
    cover->setTouchMode(kCCTouchesOneByOne);
    cover->setTouchPriority(kCCMenuHandlerPriority - 1);
    cover->setSwallowsTouches(true);
    cover->setTouchEnabled(true);
    scene->addChild(cover);
    frames(1);
    loggedLines().clear();
    setLogSink([](LogLevel, const std::string& line) { loggedLines().push_back(line); });

    struct Case {
        const char* script;
        int activated;       // the knob that acts (0: none)
        const char* missed;  // the failure's words, null when the tap lands
    } cases[] = {
        {"tap 150 168 Knob", 1, nullptr},
        {"tap 150 168 Knob#1  # the first knob", 1, nullptr},
        {"tap 160 160", 1, nullptr},
        {"tap 150 168 Knob#2", 0, "tap 150 168 Knob#2: the touch went to Knob #1 at 150,168 instead"},
        {"tap 350 168 Knob", 0, "tap 350 168 Knob: the touch went to Cover #-1 at 512,384 instead"},
        {"tap 700 168 Knob", 0, "tap 700 168 Knob: nothing took the touch instead"},
        {"tap 150 168 cocos2d::CCMenu", 0, "tap 150 168 cocos2d::CCMenu: the touch went to Knob #1 at 150,168 instead"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        loggedLines().clear();
        knobs[0]->activations = knobs[1]->activations = 0;
        HeadlessScript script;
        // The player's-eye check hears of each miss, with who took the touch.
        std::vector<std::string> missed;
        script.setTapMissed([&missed](const HeadlessScript::Command& tap, const std::string& takers) {
            missed.push_back(tap.text + (tap.tagged ? "#" + std::to_string(tap.tag) : "") + ": " + takers);
        });
        ASSERT_TRUE(script.parse(std::string("wait 0.1\n") + c.script + "\n", nullptr));
        EXPECT_EQ(script.run(false), c.missed == nullptr);
        ASSERT_EQ(missed.size(), c.missed ? 1u : 0u);
        if (c.missed) {
            EXPECT_NE(std::string(c.missed).find(missed[0]), std::string::npos) << missed[0];
        }
        EXPECT_EQ(knobs[0]->activations, c.activated == 1);
        EXPECT_EQ(knobs[1]->activations, 0);
        if (c.missed) {
            ASSERT_EQ(loggedLines().size(), 1u);
            EXPECT_NE(loggedLines()[0].find(std::string("script line 2: ") + c.missed), std::string::npos)
                << loggedLines()[0];
        }
    }

    // Touches no targeted delegate claims go to the standard ones: each of them takes it.
    auto* backdrop = new Backdrop();
    backdrop->init();
    backdrop->autorelease();
    backdrop->setTouchEnabled(true);
    scene->addChild(backdrop);
    frames(1);
    HeadlessScript script;
    ASSERT_TRUE(script.parse("tap 700 168 Backdrop\n", nullptr));
    EXPECT_TRUE(script.run(false));
    ASSERT_TRUE(script.parse("tap 700 168 Knob\n", nullptr));
    EXPECT_FALSE(script.run(false));
    setLogSink(nullptr);
}

// A table hands a touch to the row under it when it tells a delegate of touched rows.
TEST_F(HeadlessScriptRun, ATableTakesATouchOrHandsItToTheRowItTellsOf) {
    CCScene* scene = runScene();
    ThreeRows rows;
    CCTableView* table = CCTableView::create(&rows, CCSizeMake(300, 150));
    ASSERT_NE(table, nullptr);
    table->reloadData();
    scene->addChild(table);  // the bottom left corner: script points 0,618 to 300,768
    frames(1);
    struct Case {
        bool delegate;
        const char* script;
        bool lands;
    } cases[] = {
        {true, "tap 100 700 Row", true},
        {true, "tap 100 700 cocos2d::extension::CCTableView", false},
        {false, "tap 100 700 cocos2d::extension::CCTableView", true},
        {false, "tap 100 700 Row", false},
    };
    setLogSink([](LogLevel, const std::string&) {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        table->setDelegate(c.delegate ? &rows : nullptr);
        HeadlessScript script;
        ASSERT_TRUE(script.parse(std::string(c.script) + "\n", nullptr));
        EXPECT_EQ(script.run(false), c.lands);
    }
    setLogSink(nullptr);
    table->removeFromParent();
}

TEST_F(HeadlessScriptRun, TextGoesToTheFocusedEditBoxOnly) {
    CCScene* scene = runScene();
    CCEditBox* box = CCEditBox::create(CCSizeMake(200, 40), CCScale9Sprite::create());
    ASSERT_NE(box, nullptr);
    scene->addChild(box);
    HeadlessScript script;
    ASSERT_TRUE(script.parse("text nobody listens\n", nullptr));
    script.run(false);
    EXPECT_STREQ(box->getText(), "");
    box->openKeyboard();
    ASSERT_TRUE(script.parse("text \"name with spaces\"\n", nullptr));
    script.run(false);
    EXPECT_STREQ(box->getText(), "name with spaces");
}

TEST_F(HeadlessScriptRun, ExpectWaitsForANodeOfTheClassAndFailsWithoutOne) {
    CCScene* scene = runScene();
    auto* spawner = new LateArrivalSpawner();
    spawner->autorelease();
    scene->addChild(spawner);
    spawner->scheduleOnce(schedule_selector(LateArrivalSpawner::spawn), 0.5f);
    HeadlessScript script;
    ASSERT_TRUE(script.parse("expect LateArrival 0.2\n", nullptr));
    EXPECT_FALSE(script.run(false)) << "not there within 0.2 s";
    unsigned before = director->getTotalFrames();
    ASSERT_TRUE(script.parse("expect LateArrival 2\nexpect LateArrival\n", nullptr));
    EXPECT_TRUE(script.run(false));
    EXPECT_LT(director->getTotalFrames() - before, 30u) << "stops waiting once it is there";
}

// The window closing stops a run between frames, in a command or in the play after the commands.
TEST_F(HeadlessScriptRun, AStopEndsTheRunAtTheFrameItIsAskedAfter) {
    runScene();
    struct Case {
        const char* script;
        bool keepRunning;
        unsigned stopAfter, frames;
    } cases[] = {
        {"wait 10\ntap 1 1\n", false, 4, 4},  // the tap's frames never come
        {"wait 0.1\n", true, 20, 20},
        {"wait 0.1\n", false, 20, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        HeadlessScript script;
        ASSERT_TRUE(script.parse(c.script, nullptr));
        unsigned before = director->getTotalFrames();
        script.setStopWhen([&] { return director->getTotalFrames() - before >= c.stopAfter; });
        script.setKeepRunning(c.keepRunning);
        EXPECT_TRUE(script.run(false));
        EXPECT_EQ(director->getTotalFrames() - before, c.frames);
        EXPECT_EQ(script.wasStopped(), c.stopAfter == c.frames);
    }
}

TEST_F(HeadlessScriptRun, ScreenshotsNeedADrawingBackEnd) {
    runScene();
    std::string dir = std::filesystem::temp_directory_path() / ("qor-shots-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    HeadlessScript script;
    script.setShotDirectory(dir);
    ASSERT_TRUE(script.parse("wait 0.1\nscreenshot one.png\n", nullptr));
    EXPECT_FALSE(script.run(false));  // headless: nothing to save, reported
    EXPECT_FALSE(std::filesystem::exists(dir + "/one.png"));
    if (CCGLRenderer::start(1024, 768)) {
        EXPECT_TRUE(script.run(false));
        EXPECT_TRUE(std::filesystem::exists(dir + "/one.png"));
        CCGLRenderer::purgeSharedRenderer();
    }
    std::filesystem::remove_all(dir);
}

// Records the frames drawn (by their number from the start of the run) and the draws that reach it.
struct FrameLog : CCRenderer {
    unsigned start = 0;
    std::vector<unsigned> drawn;
    unsigned draws = 0, targetDraws = 0, targets = 0;
    void beginFrame() override { drawn.push_back(CCDirector::sharedDirector()->getTotalFrames() + 1 - start); }
    void pushNode(CCNode*) override {}
    void popNode(CCNode*) override {}
    void applyTransform(CCNode*) override {}
    void drawQuads(CCTexture2D*, const ccBlendFunc&, const ccV3F_C4B_T2F_Quad*, unsigned) override {
        ++(targets ? targetDraws : draws);
    }
    void beginTarget(CCTexture2D*, int, int) override { ++targets; }
    void endTarget(std::vector<unsigned char>*) override { --targets; }
};

// Draws a quad every frame, and a picture into a texture in its update, as stroked labels do.
struct Painter : CCNode {
    void draw() override {
        ccV3F_C4B_T2F_Quad quad{};
        CCDirector::sharedDirector()->getRenderer()->drawQuads(nullptr, ccBlendFunc{}, &quad, 1);
    }
    void update(float) override {
        CCRenderer* renderer = CCDirector::sharedDirector()->getRenderer();
        renderer->beginTarget(nullptr, 4, 4);
        draw();
        renderer->endTarget(nullptr);
    }
};

// Only the frames a picture is taken of are drawn; the others still update, and what code draws
// into textures on them is drawn.
TEST_F(HeadlessScriptRun, OnlyTheFramesOfPicturesAreDrawn) {
    CCScene* scene = runScene();
    auto* painter = new Painter();
    painter->autorelease();
    scene->addChild(painter);
    painter->scheduleUpdate();
    FrameLog log;
    director->setRenderer(&log);
    struct Case {
        const char* script;
        bool everyOther, lastShot;
        std::vector<unsigned> drawn;
    } cases[] = {
        {"wait 0.1\nscreenshot a.png\nwait 0.1\n", false, false, {3}},
        {"wait 0.1\nscreenshot a.png\nwait 0.1\n", false, true, {3, 6}},
        {"tap 1 1\ntext x\ndone\nscreenshot a.png\nwait 0.1\n", false, false, {2}},
        // An expectation may be met at once: the frame before it is drawn, and each of its own.
        {"wait 0.1\nexpect Missing 0.1\nscreenshot a.png\n", false, false, {3, 4, 5, 6}},
        {"wait 0.1\nbackground\nwait 1\nforeground\nscreenshot a.png\n", false, false, {3}},
        {"wait 0.2\n", true, false, {2, 4, 6}},
        {"wait 0.1\nquit\nwait 1\nscreenshot a.png\n", false, true, {3}},
        {"wait 0\nscreenshot a.png\n", false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        HeadlessScript script;
        ASSERT_TRUE(script.parse(c.script, nullptr));
        script.setShotDirectory(std::filesystem::temp_directory_path());
        std::function<bool(unsigned)> everyOther;
        log.start = director->getTotalFrames();
        if (c.everyOther) everyOther = [&log](unsigned frame) { return (frame - log.start) % 2 == 0; };
        script.setDrawOnlyShots(everyOther, c.lastShot);
        log.drawn.clear();
        log.draws = log.targetDraws = 0;
        script.run(false);
        EXPECT_EQ(log.drawn, c.drawn);
        EXPECT_EQ(log.draws, c.drawn.size()) << "the scene's own draws, on drawn frames only";
        EXPECT_EQ(log.targetDraws, director->getTotalFrames() - log.start) << "every frame's picture";
        EXPECT_EQ(director->getRenderer(), &log) << "the renderer is the director's again";
    }
    director->setRenderer(nullptr);
}

// On the fixed clock, frames after which something is on its way take at least their real time.
TEST_F(HeadlessScriptRun, BusyFramesOnTheFixedClockTakeTheirRealTime) {
    runScene();
    HeadlessScript script;
    ASSERT_TRUE(script.parse("wait 0.3\n", nullptr));
    unsigned asked = 0;
    script.setWaitWhile([&] { return ++asked > 3; });  // the last six of nine frames
    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(script.run(false));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(195));
    EXPECT_EQ(asked, 9u);
}

TEST(RunnerSettingsFile, KnownKeysApplyAndProblemsAreReportedWithoutValues) {
    std::vector<std::string> problems;
    RunnerSettings::apply(
        "# client settings\n"
        "http.salt = pepper\n"
        "http.game.2 = http://127.0.0.1:9/game\n"
        "reachability.host=example.org\n"
        "secret.token = hunter2\n"
        "log.level = loud\n"
        "just words\n"
        "http.game.7 = x\n"
        "pomelo.handshake_key = 000102030405060708090a0b0c0d0e0f\n"
        "pomelo.handshake_key = 0001020304zz\n"
        "tracking.gate = 127.0.0.1:4100\n"
        "tracking.gate = 127.0.0.1:port\n",
        &problems);
    EXPECT_EQ(CGameHttpSettings::shared().salt(), "pepper");
    EXPECT_EQ(CGameHttpSettings::shared().gameEndpoint(2), "http://127.0.0.1:9/game");
    EXPECT_EQ(AppController::getReachabilityHost(), "example.org");
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "line 5: unknown setting 'secret.token'", "line 6: bad value for 'log.level'",
                            "line 7: not a key = value line", "line 8: unknown setting 'http.game.7'",
                            "line 10: bad value for 'pomelo.handshake_key'",
                            "line 12: bad value for 'tracking.gate'"}));
    EXPECT_EQ(15, VXDTSettings::GetHandshakeKey()[15]);
    const auto gates = VXDTSettings::GetGateTable(VXDTSettings::kRegion1Gate);
    ASSERT_EQ(gates.size(), 1u);
    EXPECT_EQ(gates[0].host + ":" + std::to_string(gates[0].port), "127.0.0.1:4100");
    VXDTSettings::Reset();
    CGameHttpSettings::reset();
    AppController::setReachabilityHost("www.example.com");
}

TEST(RunnerSettingsFile, ReplySizeLimitIsAWholeNumberOfBytes) {
    std::vector<std::string> problems;
    RunnerSettings::apply("http.max_reply_bytes = 0\nhttp.max_reply_bytes = 1e6\nhttp.max_reply_bytes = -5\n"
                          "http.max_reply_bytes = 65536\n",
                          &problems);
    EXPECT_EQ(problems, (std::vector<std::string>{"line 1: bad value for 'http.max_reply_bytes'",
                                                  "line 2: bad value for 'http.max_reply_bytes'",
                                                  "line 3: bad value for 'http.max_reply_bytes'"}));
    EXPECT_EQ(CCHttpClient::getMaxResponseSize(), 65536u);
    CCHttpClient::setMaxResponseSize(CCHttpClient::kDefaultMaxResponseSize);
}

}  // namespace
