// Countdown labels: the three formats, the tick sequence on the timer service, restart, ids.
#include <climits>
#include <set>

#include "player/PlayerTestSupport.h"
#include "ui/UiTestSupport.h"
#include "gamedata/CGameJsonHelper.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/text/TranslationDirector.h"
#include "player/CGameTimerLayer.h"
#include "ui/CGameStrokeLabel.h"
#include "ui/TimerLabel.h"

USING_NS_CC;
using uitest::Receiver;

namespace {

TEST(TimerLabelFormatTest, Formats) {
    struct {
        int value;
        int format;
        const char* text;
    } cases[] = {
        {10, 0, "0:10"},     {0, 0, "0:00"},        {-5, 0, "0:00"},      {3600, 0, "60:00"},
        {3661, 0, "1H:01M"}, {86400, 0, "24H:00M"}, {90060, 0, "1D:01H"}, {125, 1, "2M:5S"},
        {3661, 1, "1H:01M"}, {90060, 1, "1D:01H"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, TimerLabel::formatTime(c.value, c.format)) << c.value;
    // Without a localised text the key comes back (its conversions do not match three numbers).
    EXPECT_EQ("Gacha.title.7", TimerLabel::formatTime(100, 2));
    EXPECT_EQ("Gacha.title.6", TimerLabel::formatTime(100000, 2));
    // The lookups opened the texts and the static data on no folder: close them, so that a later
    // test opens its own.
    TranslationDirector::purge();
    CGameJsonHelper::purge();
    CGameSceneDataManager::destroyInstance();
}

class TimerLabelTest : public uitest::UiTestOn<playertest::SceneTest> {
protected:
    void SetUp() override {
        uitest::UiTestOn<playertest::SceneTest>::SetUp();
        TimerLabel::resetTimerIds();
        receiver = new Receiver();
    }
    void TearDown() override {
        receiver->release();
        uitest::UiTestOn<playertest::SceneTest>::TearDown();
    }
    static std::string text(TimerLabel* l) { return l->getText()->getString(); }
    Receiver* receiver = nullptr;
};

TEST_F(TimerLabelTest, CountsDownAndFinishes) {
    TimerLabel* l = TimerLabel::create(10, 20, nullptr, 0, 2);
    root->addChild(l);
    l->setFinishCallback(receiver, callfuncN_selector(Receiver::onNode));
    EXPECT_EQ("0:10", text(l));
    EXPECT_TRUE(l->isRunning());
    seconds(1.02);
    EXPECT_EQ("0:08", text(l));
    seconds(8);
    EXPECT_EQ("0:00", text(l));
    EXPECT_TRUE(receiver->log.empty());
    seconds(1);
    EXPECT_EQ((std::vector<std::string>{"node"}), receiver->log);
    EXPECT_FALSE(l->isRunning());
}

TEST_F(TimerLabelTest, RestartShowsOneLessAtOnce) {
    TimerLabel* l = TimerLabel::create(30, 20, "font", 0, 2);
    root->addChild(l);
    l->restart(5);
    EXPECT_EQ("0:04", text(l));
    seconds(0.2);
    seconds(1);
    EXPECT_EQ("0:03", text(l));
    seconds(3);
    EXPECT_EQ("0:00", text(l));
    // restart(0) goes again from the last value.
    l->restart(0);
    EXPECT_EQ("0:04", text(l));
    seconds(0.2);
    EXPECT_TRUE(l->isRunning());
}

TEST_F(TimerLabelTest, DurationsAtTheIntLimits) {
    TimerLabel* longest = TimerLabel::create(INT_MAX, 20, nullptr, 0, 2);
    root->addChild(longest);
    EXPECT_EQ("24855D:03H", text(longest));
    seconds(1.02);
    EXPECT_EQ("24855D:03H", text(longest));
    EXPECT_TRUE(longest->isRunning());
    // The lowest int is one second less than nothing, not a wrap to the highest.
    TimerLabel* past = TimerLabel::create(INT_MIN, 20, nullptr, 0, 2);
    root->addChild(past);
    EXPECT_EQ("0:00", text(past));
    past->restart(0);
    EXPECT_EQ("0:00", text(past));
}

TEST_F(TimerLabelTest, NullFinishTargetIsIgnored) {
    TimerLabel* l = TimerLabel::create(2, 20, nullptr, 0, 2);
    root->addChild(l);
    l->setFinishCallback(nullptr, callfuncN_selector(Receiver::onNode));
    seconds(3);
    EXPECT_FALSE(l->isRunning());
}

TEST_F(TimerLabelTest, IdsNeverReachTheServiceTimers) {
    std::set<int> reserved = {40001, 98000, 99000, 100000};
    int first = TimerLabel::nextTimerId();
    EXPECT_EQ(TimerLabel::kFirstTimerId, first);
    for (int i = 0; i < 50000; ++i) {
        int id = TimerLabel::nextTimerId();
        ASSERT_GE(id, TimerLabel::kFirstTimerId);
        ASSERT_LT(id, TimerLabel::kTimerIdLimit);
        ASSERT_EQ(0u, reserved.count(id));
    }
    // A wrapped counter skips ids whose countdowns still run.
    TimerLabel::resetTimerIds();
    TimerLabel* l = TimerLabel::create(100, 20, nullptr, 0, 2);
    root->addChild(l);
    EXPECT_EQ(TimerLabel::kFirstTimerId, l->getTimerId());
    TimerLabel::resetTimerIds();
    EXPECT_EQ(TimerLabel::kFirstTimerId + 1, TimerLabel::nextTimerId());
}

}  // namespace
