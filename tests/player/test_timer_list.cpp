#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "player/CGameTimerList.h"

USING_NS_CC;

namespace {

// Records every call as "<name>:<kind>" and can react to it.
class Probe : public CCObject {
public:
    explicit Probe(std::vector<std::string>* log, const char* name, bool* destroyed = nullptr)
        : m_log(log), m_name(name), m_destroyed(destroyed) {}
    ~Probe() override {
        if (m_destroyed) *m_destroyed = true;
    }
    void onTick() { m_log->push_back(m_name + ":tick"); }
    void onFinish() {
        m_log->push_back(m_name + ":finish");
        if (onFinishHook) onFinishHook();
    }
    std::function<void()> onFinishHook;

private:
    std::vector<std::string>* m_log;
    std::string m_name;
    bool* m_destroyed;
};

class TimerListTest : public ::testing::Test {
protected:
    void SetUp() override {
        a = new Probe(&log, "a");
        b = new Probe(&log, "b");
    }
    void TearDown() override {
        timers.clear();
        a->release();
        b->release();
    }
    void add(Probe* p, int id, float total, float tick, double now = 0) {
        timers.addTimer(now, id, total, p, callfunc_selector(Probe::onFinish), tick, p,
                        callfunc_selector(Probe::onTick));
    }
    // A new timer joins the active list at the end of one update and is armed by the next.
    void settle(double now) {
        timers.update(now);
        timers.update(now);
    }
    int count(const std::string& what) const { return int(std::count(log.begin(), log.end(), what)); }

    std::vector<std::string> log;
    CGameTimerList timers;
    Probe* a = nullptr;
    Probe* b = nullptr;
};

TEST_F(TimerListTest, TenSecondsWithSecondTicksFiresNineTicksThenTheFinish) {
    add(a, 100000, 10, 1);
    settle(0);
    EXPECT_TRUE(log.empty());
    for (int s = 1; s <= 10; ++s) timers.update(s * 1000.0);
    ASSERT_EQ(log.size(), 10u);
    EXPECT_EQ(count("a:tick"), 9);
    EXPECT_EQ(log.back(), "a:finish");
    EXPECT_FALSE(timers.hasTimer(100000));
    EXPECT_EQ(timers.activeCount(), 0u);
    timers.update(20000);
    EXPECT_EQ(log.size(), 10u);
}

TEST_F(TimerListTest, TheFirstUpdateAfterTheBackgroundCatchesUp) {
    add(a, 1, 1000, 1);  // total not yet passed after 600 s
    add(b, 2, 300, 1);   // total passed while away
    settle(0);
    timers.update(600000);
    EXPECT_EQ(count("a:tick"), 600);
    EXPECT_EQ(count("a:finish"), 0);
    EXPECT_EQ(count("b:tick"), 0);
    EXPECT_EQ(count("b:finish"), 1);
}

TEST_F(TimerListTest, RemovedBeforeItsFirstUpdateNeverFires) {
    add(a, 7, 1, 0.5f);
    timers.removeTimer(7);
    timers.removeTimer(12345);  // unknown ids are ignored
    for (int s = 0; s <= 3; ++s) timers.update(s * 1000.0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(timers.activeCount() + timers.pendingCount(), 0u);
}

TEST_F(TimerListTest, RestartFromItsOwnFinishRepeatsOneFullPeriodLater) {
    double now = 0;
    a->onFinishHook = [&] {
        timers.addTimer(now, 40001, 5, a, callfunc_selector(Probe::onFinish), 0, nullptr, nullptr);
    };
    timers.addTimer(now, 40001, 5, a, callfunc_selector(Probe::onFinish), 0, nullptr, nullptr);
    std::vector<double> finishes;
    for (now = 0; now <= 16000; now += 1000) {
        size_t before = log.size();
        timers.update(now);
        if (log.size() > before) finishes.push_back(now);
    }
    // Restarted at 5 s; the update at 6 s only arms it again.
    EXPECT_EQ(finishes, (std::vector<double>{5000, 10000, 15000}));
    EXPECT_TRUE(timers.hasTimer(40001));
}

TEST_F(TimerListTest, NonPositiveTotalsAddNothingAndRestartNothing) {
    for (float total : {0.0f, -3.0f}) add(a, 9, total, 1);
    EXPECT_EQ(timers.pendingCount(), 0u);

    add(a, 9, 2, 1);
    settle(0);
    timers.update(1000);
    add(b, 9, 0, 1, 1000);
    add(b, 9, -1, 1, 1000);
    timers.update(2000);
    EXPECT_EQ(log, (std::vector<std::string>{"a:tick", "a:finish"}));
}

// Readings: start at `from`, one update there to arm, then the clock moves to `to`.
struct ClockStep {
    const char* what;
    double from, to;
    float total;
    bool finishes;
};

class TimerClockTest : public TimerListTest, public ::testing::WithParamInterface<ClockStep> {};

TEST_P(TimerClockTest, BackwardReadings) {
    const ClockStep& c = GetParam();
    add(a, 1, c.total, 0, c.from);
    settle(c.from);
    timers.update(c.from + 1000);
    timers.update(c.to);
    EXPECT_EQ(count("a:finish"), c.finishes ? 1 : 0) << c.what;
}

const double kHour = 3600000.0;
INSTANTIATE_TEST_SUITE_P(Steps, TimerClockTest,
                         ::testing::Values(
                             // A clock corrected back by an hour loses no time and gains none.
                             ClockStep{"set back an hour", 10 * kHour, 9 * kHour, 2 * 3600, false},
                             ClockStep{"set back a second", 10 * kHour, 10 * kHour, 5, false},
                             // A time-of-day reading passing midnight counts the real 3 s, no more.
                             ClockStep{"midnight, short", CGameTimerList::kDayMs - 2000, 1000, 3, true},
                             ClockStep{"midnight, long", CGameTimerList::kDayMs - 2000, 1000, 4, false}),
                         [](const auto& info) {
                             std::string n = info.param.what;
                             for (char& ch : n)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

TEST_F(TimerListTest, AfterABackwardCorrectionTheCountdownResumesWhereItWas) {
    add(a, 1, 10, 1, 5000);
    settle(5000);
    timers.update(8000);  // 3 s in
    timers.update(2000);  // clock set back 6 s: still 3 s in
    EXPECT_EQ(count("a:tick"), 3);
    timers.update(8000);  // 9 s in
    EXPECT_EQ(count("a:tick"), 9);
    EXPECT_EQ(count("a:finish"), 0);
    timers.update(9000);  // 10 s in
    EXPECT_EQ(count("a:finish"), 1);
}

TEST_F(TimerListTest, ATimerWhoseOwnerIsGoneNeverCallsAndLetsItGo) {
    bool destroyed = false;
    Probe* owner = new Probe(&log, "owner", &destroyed);
    add(owner, 5, 3, 1);
    settle(0);
    timers.update(1000);
    owner->release();  // the owner lets go without removing its timer
    EXPECT_FALSE(destroyed);
    timers.update(2000);
    timers.update(5000);
    EXPECT_EQ(log, (std::vector<std::string>{"owner:tick"}));
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(timers.hasTimer(5));
}

TEST_F(TimerListTest, CallbacksMayAddAndRemoveWhileTheListIsWalked) {
    a->onFinishHook = [&] {
        timers.removeTimer(2);  // a later active timer: dropped without its finish
        timers.addTimer(1000, 3, 1, b, callfunc_selector(Probe::onFinish), 0, nullptr, nullptr);
    };
    add(a, 1, 1, 0);
    add(b, 2, 1, 0);
    settle(0);
    timers.update(1000);
    EXPECT_EQ(log, (std::vector<std::string>{"a:finish"}));
    EXPECT_EQ(timers.activeCount(), 1u);  // the new timer joined at the end of the update
    timers.update(1500);                  // only arms it
    timers.update(2000);
    EXPECT_EQ(log, (std::vector<std::string>{"a:finish", "b:finish"}));
}

}  // namespace
