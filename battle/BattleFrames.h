#pragma once
#include <climits>
#include <cmath>

// Seconds of the static data as battle frames (30 a second), truncated toward zero. The product
// is the float one the battle rules have always taken (replays depend on it), held to the int
// range: a duration from the database far beyond any battle cannot overflow, and one that is not
// a number counts no frames.
inline int framesOfSeconds(float seconds) {
    const double frames = std::trunc(double(seconds * 30));
    if (std::isnan(frames)) return 0;
    if (frames >= double(INT_MAX)) return INT_MAX;
    if (frames <= double(INT_MIN)) return INT_MIN;
    return int(frames);
}
