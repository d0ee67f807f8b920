// The first battle's closing texts: their timing, the eight-fold speed while a finger is down,
// and the close of the tutorial battle after the last one.
#include "support/TalkTestSupport.h"
#include "battle/BattleSetup.h"
#include "battle/view/BattleFTUETextLayer.h"
#include "battle/view/BattleScene.h"

USING_NS_CC;

namespace {

class Closer : public CCObject {
public:
    int closes = 0;
    void onClose() { ++closes; }
};

class BattleTextTest : public apptest::TextTest {
protected:
    void startTexts(const char* count) {
        writeTexts({{"FTUE_TEXT.count", count},
                    {"FTUE_TEXT.0", "Long ago"},
                    {"FTUE_TEXT.1", "the titans"},
                    {"FTUE_TEXT.2", "fell"}});
        // Not the first battle: its loading screen waits for a tap instead of starting a battle.
        battleParams().ftue_status = -1;
        scene = BattleScene::create();
        if (director->getRunningScene()) {
            director->replaceScene(scene);
        } else {
            director->runWithScene(scene);
        }
        layer = BattleFTUETextLayer::create();
        scene->addChild(layer, 2200, BattleScene::kFTUETextTag);
        layer->setFinishCallback(&closer, callfunc_selector(Closer::onClose));
        frames(1);
        layer->startText();
    }
    // A finger put down (or lifted) on the window.
    void finger(bool down) {
        int id = 1;
        float x = 500, y = 300;
        if (down) {
            CCEGLView::sharedOpenGLView()->handleTouchesBegin(1, &id, &x, &y);
        } else {
            CCEGLView::sharedOpenGLView()->handleTouchesEnd(1, &id, &x, &y);
        }
    }
    int labels() { return int(layer->getChildrenCount()) - 1; }  // less the black screen

    BattleScene* scene = nullptr;
    BattleFTUETextLayer* layer = nullptr;
    Closer closer;
};

TEST_F(BattleTextTest, ThreeTextsTakeTheirTimeAndTheLastClosesTheBattle) {
    startTexts("3");
    EXPECT_EQ(-3000, priorityOf(layer));
    EXPECT_NEAR(0.2, secondsUntil([&] { return labels() == 1; }), 0.05);
    EXPECT_EQ(255, layer->getBlackScreen()->getOpacity());
    EXPECT_NEAR(4.6, secondsUntil([&] { return labels() == 2; }), 0.05);
    EXPECT_NEAR(4.6, secondsUntil([&] { return labels() == 3; }), 0.05);
    EXPECT_NEAR(5.8, secondsUntil([&] { return closer.closes == 1; }), 0.05);
    EXPECT_EQ(kNotRegistered, priorityOf(layer));
    EXPECT_FLOAT_EQ(1, scene->getTimeScale());
    seconds(2);
    EXPECT_EQ(1, closer.closes);
    EXPECT_EQ(3, labels());  // faded texts stay until the scene goes
}

TEST_F(BattleTextTest, AFingerHeldDownRunsEverythingEightTimesFaster) {
    startTexts("3");
    finger(true);
    EXPECT_FLOAT_EQ(8, scene->getTimeScale());
    EXPECT_NEAR(15.2 / 8, secondsUntil([&] { return closer.closes == 1; }), 0.1);
    // The end puts the speed back even with the finger still down.
    EXPECT_FLOAT_EQ(1, scene->getTimeScale());
    finger(false);
    EXPECT_FLOAT_EQ(1, scene->getTimeScale());
}

TEST_F(BattleTextTest, LiftingTheFingerRestoresNormalSpeed) {
    startTexts("3");
    finger(true);
    seconds(1);
    finger(false);
    EXPECT_FLOAT_EQ(1, scene->getTimeScale());
    // Nearly 8 s of texts went by in the first second (each new text starts on the frame after
    // the last one ended, which at eight times speed is 0.27 s); the rest runs at normal speed.
    EXPECT_NEAR(15.2 - 8 + 0.27, secondsUntil([&] { return closer.closes == 1; }), 0.1);
}

TEST_F(BattleTextTest, ASingleOrMissingTextIsTheLastText) {
    for (const char* count : {"1", "0", "none"}) {
        SCOPED_TRACE(count);
        startTexts(count);
        EXPECT_EQ(1, layer->getTextCount());
        EXPECT_NEAR(6.0, secondsUntil([&] { return closer.closes == 1; }), 0.05);
        EXPECT_EQ(1, labels());
        closer.closes = 0;
    }
}

}  // namespace
