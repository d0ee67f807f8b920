// Energy recovery on the timer service, the "energy_full" notification, the background catch-up
// and the potion timers, on the test's clock (energy_max 10, one point every 300 s).
#include "player/PlayerTestSupport.h"

// Drives the player's energy on a clock set by hand, so long waits pass in a few frames. A test
// sets the time with at(), changes energy or a potion, calls settle() so that new timers begin at
// that time, then jumps with runFrameAt() to just before a due time and exactly onto it. Points
// come from two sources: the recovery countdown, which stops at the cap of 10, and an energy
// potion, which goes past it.
USING_NS_CC;

namespace {

using playertest::PlayerStateTest;
using playertest::timerClockMs;

class EnergyTest : public PlayerStateTest {
protected:
    void SetUp() override {
        PlayerStateTest::SetUp();
        start();
    }
    // Moves the clock without running a frame, so no timer can end here; only values worked out
    // from the clock change.
    void at(int second) { timerClockMs() = second * 1000.0; }
    // Lets the timer service take up timers just added, at the current time.
    void settle() {
        director->mainLoop();
        director->mainLoop();
    }
    bool timer(int id) { return timers.hasTimer(id); }
};

// One setEnergy call from before to value. The notification is due once all the lacking points
// have come: energy 4 of 10 lacks 6, so 6 * 300 = 1800 s.
struct SetEnergyCase {
    const char* what;
    int before;
    int value;
    int stored;
    // Expected only when the call itself takes energy from the cap to below it.
    bool countdownStarts;
    int notificationSeconds;  // -1: cancelled
};

TEST_F(EnergyTest, SettingEnergyKeepsCountdownAndNotificationRight) {
    const SetEnergyCase cases[] = {
        {"leaving the cap starts a countdown", 10, 9, 9, true, 300},
        {"below the cap the running countdown goes on", 5, 4, 4, false, 1800},
        {"above the cap is stored and cancels", 5, 12, 12, false, -1},
        {"negative is ignored", 5, -1, 5, false, 1500},
    };
    for (const SetEnergyCase& c : cases) {
        CGamePlayerInfoManager::purge();
        player = CGamePlayerInfoManager::getInstance();
        // The first case leaves a countdown on the timer service. It has to be gone before the
        // next case, which expects none.
        timers.removeTimer(CGamePlayerInfoManager::kEnergyTimerId);
        frames(1);
        at(2000);
        player->setEnergy(c.before);
        // The starting value must not begin a countdown itself, or the later check could not tell
        // which call started it.
        EXPECT_FALSE(timer(CGamePlayerInfoManager::kEnergyTimerId)) << c.what;
        // Observed only from here, so the log holds the posts of the second call alone.
        observe({"MSG_ENERGY_CHANGE"});
        player->setEnergy(c.value);
        EXPECT_EQ(c.stored, player->getEnergy()) << c.what;
        EXPECT_EQ(c.countdownStarts, timer(CGamePlayerInfoManager::kEnergyTimerId)) << c.what;
        if (c.notificationSeconds < 0) {
            EXPECT_EQ(-1, scheduledEnergyFull()) << c.what;
        } else {
            EXPECT_NEAR(c.notificationSeconds, scheduledEnergyFull(), 1) << c.what;
        }
        std::vector<std::pair<std::string, int>> posts;
        // A stored value is posted once, also above the cap; the ignored negative posts nothing.
        if (c.value >= 0) posts.emplace_back("MSG_ENERGY_CHANGE", c.value);
        EXPECT_EQ(posts, log->entries) << c.what;
        if (c.countdownStarts) {
            EXPECT_EQ(300, player->getEnergyCountdown()) << c.what;
        }
    }
}

TEST_F(EnergyTest, CountdownGrantsAPointAndRestartsUntilFull) {
    at(700);
    player->setEnergy(8);
    player->startEnergyTimer(300);
    settle();
    runFrameAt(999);
    EXPECT_EQ(8, player->getEnergy());
    EXPECT_EQ(1, player->getEnergyCountdown());
    runFrameAt(1000);
    EXPECT_EQ(9, player->getEnergy());
    // The next point is due 300 s after the last due time: 700 + 300 = 1000, then 1300.
    EXPECT_EQ(1300, player->getNextRecoveryTime());
    runFrameAt(1300);
    EXPECT_EQ(10, player->getEnergy());
    EXPECT_EQ(0, player->getEnergyCountdown());
    EXPECT_EQ(-1, scheduledEnergyFull());
    runFrameAt(1600);  // the end at the cap grants nothing
    EXPECT_EQ(10, player->getEnergy());
}

TEST_F(EnergyTest, BackgroundCatchUpKeepsTheSchedule) {
    at(700);
    player->setEnergy(2);
    player->startEnergyTimer(300);
    settle();
    // Back at t = 1650: the overdue end grants one, the catch-up 650 / 300 = 2 more.
    player->addForegroundObserver();
    // Registering a second time must still leave the result of a single catch-up.
    player->addForegroundObserver();
    at(1650);
    CCNotificationCenter::sharedNotificationCenter()->postNotification("MSG_WILL_ENTER_FOREGROUND");
    settle();
    EXPECT_EQ(5, player->getEnergy());
    // The schedule stays on its 300 s grid from the first due time: 1000 + 3 * 300 = 1900, which
    // is 250 s after the return at 1650.
    EXPECT_EQ(1900, player->getNextRecoveryTime());
    EXPECT_EQ(250, player->getEnergyCountdown());
    runFrameAt(1899);
    EXPECT_EQ(5, player->getEnergy());
    runFrameAt(1900);
    EXPECT_EQ(6, player->getEnergy());
}

TEST_F(EnergyTest, CatchUpStopsAtTheCap) {
    at(700);
    player->setEnergy(8);
    player->startEnergyTimer(300);
    settle();
    at(5000);
    // The handler is called directly here, without the notification. The due time 1000 is 4000 s
    // past, enough for 1 + 13 points, but only 2 fit below the cap.
    player->onEnterForeground(nullptr);
    settle();
    EXPECT_EQ(10, player->getEnergy());
}

TEST_F(EnergyTest, ReturnBeforeTheDuePointGrantsNothingEarly) {
    at(700);
    player->setEnergy(2);
    player->startEnergyTimer(300);
    settle();
    at(990);
    // Back 10 s before the due time 1000: no whole period has passed, and the running countdown
    // must survive the catch-up.
    player->onEnterForeground(nullptr);
    settle();
    EXPECT_EQ(2, player->getEnergy());
    runFrameAt(1000);
    EXPECT_EQ(3, player->getEnergy());
}

TEST_F(EnergyTest, MainLoopStallInTheForegroundKeepsRecovering) {
    at(700);
    player->setEnergy(2);
    player->startEnergyTimer(300);
    settle();
    // A 3 s stall without any trip to the background: the point comes and the schedule holds.
    runFrameAt(1003);
    EXPECT_EQ(3, player->getEnergy());
    EXPECT_TRUE(timer(CGamePlayerInfoManager::kEnergyTimerId));
    // Counted from the due time 1000, not from the late frame at 1003, so stalls do not add up.
    EXPECT_EQ(1300, player->getNextRecoveryTime());
    runFrameAt(1300);
    EXPECT_EQ(4, player->getEnergy());
}

TEST_F(EnergyTest, EnergyPotionAddsPointsOnItsOwnPeriod) {
    at(1000);
    player->setEnergy(12);
    player->setActivePotion(7, 3590);  // 10 s into a 60 s period: next point after 50 s
    settle();
    EXPECT_EQ(7, player->getActivePotionId());
    EXPECT_TRUE(timer(CGamePlayerInfoManager::kPotionTimerId));
    runFrameAt(1049);
    EXPECT_EQ(12, player->getEnergy());
    runFrameAt(1050);
    EXPECT_EQ(13, player->getEnergy());  // potions ignore the cap
    runFrameAt(1110);
    EXPECT_EQ(14, player->getEnergy());
    EXPECT_EQ(7, player->getActivePotionId());
    // No frame runs after these two clock changes, so the identifier must be checked against the
    // potion's end time, 4590, when it is read.
    at(1000 + 3589);
    EXPECT_EQ(7, player->getActivePotionId());
    at(1000 + 3590);
    EXPECT_EQ(0, player->getActivePotionId());
}

TEST_F(EnergyTest, PotionSchedulesNoPointIntoItsLastSecond) {
    at(1000);
    player->setEnergy(12);
    player->setActivePotion(7, 61);  // elapsed 3539: next point after 60 - 59 = 1 s
    settle();
    runFrameAt(1001);
    EXPECT_EQ(13, player->getEnergy());
    EXPECT_TRUE(timer(CGamePlayerInfoManager::kPotionEnergyTimerId));
    // This second point falls exactly on the potion's end, 1000 + 61, and is still granted. With
    // no time left, no further period is armed.
    runFrameAt(1061);
    EXPECT_EQ(14, player->getEnergy());
    EXPECT_FALSE(timer(CGamePlayerInfoManager::kPotionEnergyTimerId));
}

TEST_F(EnergyTest, PotionValuesThatStartNothing) {
    at(1000);
    // Either a zero identifier or a zero duration is enough to start nothing.
    player->setActivePotion(0, 100);
    player->setActivePotion(7, 0);
    EXPECT_EQ(0, player->getActivePotionId());
    player->setActivePotion(8, 100);  // not an energy potion: only its duration runs
    EXPECT_TRUE(timer(CGamePlayerInfoManager::kPotionTimerId));
    EXPECT_FALSE(timer(CGamePlayerInfoManager::kPotionEnergyTimerId));
}

TEST_F(EnergyTest, PotionPeriodUnderOneSecondCountsWholeSeconds) {
    at(1000);
    player->setEnergy(0);
    player->setActivePotion(9, 50);
    settle();
    ASSERT_TRUE(timer(CGamePlayerInfoManager::kPotionEnergyTimerId));
    runFrameAt(1001);
    runFrameAt(1002);
    // One point for each whole second, at 1001 and 1002: the short period is counted as 1 s.
    EXPECT_EQ(2, player->getEnergy());
}

}  // namespace
