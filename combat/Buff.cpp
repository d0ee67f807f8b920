/*
 * Counts buffs and statuses down in frames, not seconds, and only clears their active flag at the
 * end.
 */
#include "combat/Buff.h"

Buff::Buff(int type_, int frames, int sourceId_, float value_)
    : type(type_), framesLeft(frames), sourceId(sourceId_), value(value_) {}

void Buff::tick(float) {
    if (framesLeft > 0) --framesLeft;
    // A starting count of 1, 0 or less ends on the first tick.
    if (framesLeft <= 0) active = false;
}

Status::Status(int type_, int frames, int sourceId_) : type(type_), framesLeft(frames), sourceId(sourceId_) {}

void Status::tick() {
    if (framesLeft > 0) --framesLeft;
    if (framesLeft <= 0) active = false;
}
