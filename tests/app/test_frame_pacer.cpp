// The real-time frame loop's schedule, on a clock that only the test moves: each frame takes the
// time given, the pacer says when the next one starts.
#include <gtest/gtest.h>

#include <vector>

#include "app/platform/FramePacer.h"

namespace {

constexpr double kInterval = 1.0 / 30;

struct Paced {
    std::vector<double> starts, shown;
};

// Frames of the given durations from t = 100, paced as the loop paces them.
Paced play(const std::vector<double>& durations) {
    FramePacer pacer(kInterval);
    double clock = 100;
    pacer.restart(clock);
    Paced run;
    for (double d : durations) {
        run.starts.push_back(clock);
        clock += d;
        run.shown.push_back(clock);
        const double next = pacer.next(clock);
        if (next > clock) clock = next;  // the loop sleeps until then; a past time does not wait
    }
    return run;
}

TEST(FramePacer, FastFramesKeepTheSchedule) {
    Paced run = play(std::vector<double>(10, 0.004));
    for (size_t i = 0; i < run.starts.size(); ++i) EXPECT_NEAR(run.starts[i], 100 + double(i) * kInterval, 1e-9);
}

TEST(FramePacer, AfterASlowFrameNoFramesCatchUp) {
    // A frame of a tenth of a second among quick ones: what follows is not run back to back to
    // make up the three intervals it cost; the schedule starts again from where it was shown.
    Paced run = play({0.004, 0.1, 0.004, 0.004, 0.004, 0.004});
    const double slowShown = run.shown[1];
    EXPECT_NEAR(run.starts[2], slowShown + kInterval / 2, 1e-9);
    for (size_t i = 3; i < run.starts.size(); ++i) EXPECT_NEAR(run.starts[i] - run.starts[i - 1], kInterval, 1e-9);
}

TEST(FramePacer, NoTwoFramesAreShownCloserThanHalfAnInterval) {
    // Slowdowns of every kind: steady late frames, a late one followed by a quick one, frames
    // just under and just over the interval, mixed.
    const std::vector<std::vector<double>> cases = {
        {0.05, 0.05, 0.05, 0.05},
        {0.2, 0.001, 0.001, 0.001},
        {0.032, 0.001, 0.032, 0.001, 0.034, 0.001},
        {0.02, 0.06, 0.002, 0.045, 0.0, 0.09, 0.0, 0.0},
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        Paced run = play(cases[c]);
        for (size_t i = 1; i < run.shown.size(); ++i)
            EXPECT_GE(run.shown[i] - run.shown[i - 1], kInterval / 2 - 1e-9) << "case " << c << " frame " << i;
    }
}

TEST(FramePacer, SustainedSlowdownRunsNoFasterThanTheInterval) {
    // Frames that take 1.5 intervals: never a burst above the frame rate once they are quick again.
    std::vector<double> durations(6, 1.5 * kInterval);
    durations.insert(durations.end(), 6, 0.002);
    Paced run = play(durations);
    for (size_t i = 7; i < run.starts.size(); ++i)
        EXPECT_GE(run.starts[i] - run.starts[i - 1], kInterval - 1e-9) << "frame " << i;
}

TEST(FramePacer, TimeAwayMovesTheSchedule) {
    FramePacer pacer(kInterval);
    pacer.restart(10);
    EXPECT_NEAR(pacer.pass(2.0), 12.0, 1e-12);
    EXPECT_NEAR(pacer.next(12.001), 12.0 + kInterval, 1e-12);
}

}  // namespace
