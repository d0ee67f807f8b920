#pragma once
#include <algorithm>

// When the frames of a real-time stretch start, in seconds on a steady clock. Each frame is due
// one interval after the one before it; a frame that ran late does not make the next ones hurry
// to make up the time (no frames back to back), the schedule goes on from where the late one
// was shown. However the frames fall, a frame starts at least half an interval after the last
// one was shown, so no two frames are shown closer than that.
class FramePacer {
public:
    explicit FramePacer(double interval) : m_interval(interval) {}

    // A paced stretch starts with a frame that begins at `now`.
    void restart(double now) { m_due = now; }

    // The frame that began when it was due was shown at `shownAt`: when the next one begins.
    double next(double shownAt) {
        m_due = std::max(m_due + m_interval, shownAt + m_interval / 2);
        return m_due;
    }

    // Time that passes without frames (the game away in the background): when it is over.
    double pass(double seconds) {
        m_due += seconds;
        return m_due;
    }

    double interval() const { return m_interval; }

private:
    double m_interval;
    double m_due = 0;
};
