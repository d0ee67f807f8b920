#pragma once
// The world map's drag, fling and inertia, apart from its nodes: what a touch was and how the
// strip coasts after a drag.

namespace mapscroll {

// A touch that moved more than this from its start point was a drag; up to it, a tap.
constexpr float kTapSlop = 50;

bool isDrag(float startX, float startY, float endX, float endY);
// Speed of a fling in points per second from the last move's delta and the milliseconds since it:
// 3000 when no time passed, else clamped to -4000 .. 4000.
float flingSpeed(float lastDeltaX, long long elapsedMs);
// -3000 for a negative speed, 3000 otherwise.
float deceleration(float speed);

struct Inertia {
    float x = 0;          // the strip's position
    float lastDelta = 0;  // the last step's move
    float speed = 0;
    float decel = 0;
    bool running = false;
};

// One frame of coasting: each step moves 0.85 of the one before; it stops at either end of the
// strip (minX = window width - strip width), below a 5-point step or once the speed has crossed
// zero against the deceleration.
void step(Inertia& inertia, float dt, float minX);

}  // namespace mapscroll
