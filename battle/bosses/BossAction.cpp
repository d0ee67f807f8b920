#include "BossAction.h"

#include "Boss.h"

void BossAction::play() {
    playing = true;
    if (owner) owner->onActionStart(id);
}

void BossAction::update() {
    ++frame;
    // A point may play another action in this one's place (a fresh copy, at frame 0): then the
    // rest of this timeline is gone with it.
    Boss* who = owner;
    const int at = frame;
    std::vector<BossActionPoint> due;
    for (const BossActionPoint& p : points)
        if (p.frame == at) due.push_back(p);
    for (const BossActionPoint& p : due) {
        if (!who || frame != at) break;
        (who->*p.callback)();
    }
    if (frame == at && at > length) finish();
}

void BossAction::finish() {
    playing = false;
    frame = 0;
    if (owner) owner->onActionEnd(id);
}

void BossAction::stop() {
    playing = false;
    frame = 0;
    if (owner) owner->onActionStop(id);
}
