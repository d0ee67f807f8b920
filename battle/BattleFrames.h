#pragma once
#include "gamedata/ServerReply.h"

// Seconds of the static data as battle frames (30 a second), truncated toward zero. The product
// is the float one the battle rules have always taken (replays depend on it), held to the int
// range: a duration from the database far beyond any battle cannot overflow, and one that is not
// a number counts no frames.
inline int framesOfSeconds(float seconds) {
    return ServerReply::heldInt(double(seconds * 30), 0);
}
