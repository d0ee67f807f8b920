/*
 * Tells taps from drags and moves the strip after a release. Position and speed are handled apart:
 * the shrinking step moves the strip, while the speed only decides when the coasting has to end.
 */
#include "map/MapScrollPhysics.h"

#include <algorithm>
#include <cmath>

namespace mapscroll {

namespace {

constexpr float kSameMillisecondSpeed = 3000;
constexpr float kMaxSpeed = 4000;
constexpr float kDeceleration = 3000;
constexpr float kDamping = 0.85f;
constexpr float kStopStep = 5;

}  // namespace

bool isDrag(float startX, float startY, float endX, float endY) {
    const float dx = endX - startX;
    const float dy = endY - startY;
    return std::sqrt(dx * dx + dy * dy) > kTapSlop;
}

float flingSpeed(float lastDeltaX, long long elapsedMs) {
    // Avoids a division by zero. Otherwise 12 points in 16 ms give 750 points per second, and 100
    // points in 16 ms give 6250, cut to 4000.
    if (elapsedMs <= 0) return kSameMillisecondSpeed;
    const float speed = lastDeltaX / float(elapsedMs) * 1000;
    return std::clamp(speed, -kMaxSpeed, kMaxSpeed);
}

float deceleration(float speed) {
    return speed < 0 ? -kDeceleration : kDeceleration;
}

void step(Inertia& in, float dt, float minX) {
    if (!in.running) return;
    const float d = in.lastDelta * kDamping;
    in.lastDelta = d;
    // The end is tested before the move, so the strip never passes it: at x = -10 a step of 17
    // would reach 7, and x becomes 0.
    if (in.x + d > 0) {
        in.x = 0;
        in.running = false;
        return;
    }
    if (in.x + d < minX) {
        in.x = minX;
        in.running = false;
        return;
    }
    in.x += d;
    in.speed -= dt * in.decel;
    const bool crossed = in.decel > 0 ? in.speed < 0 : in.speed > 0;
    // The last short step is still applied. From a delta of 20 the steps are 17, 14.45 and so on,
    // and the ninth, about 4.6, ends the run.
    if (std::fabs(d) < kStopStep || crossed) in.running = false;
}

}  // namespace mapscroll
