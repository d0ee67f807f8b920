/*
 * Maps status types to card visuals and works out which visuals to add, remove, stop or restart,
 * without touching a node itself. plan walks kRows in order, asks the caller's present and active
 * functions about each container and tag, and returns the changes for the caller to apply. The
 * rows are constant, so the row pointers in a Change stay valid while the program runs.
 */
#include "battle/view/StatusVisualTable.h"

#include <algorithm>

namespace {
using Row = StatusVisualTable::Row;
const int P = StatusVisualTable::kPlain;

// In the order visuals are refreshed. Types 20, 22, 25, 26, 27, 34, 48, 55 and above 57 show
// nothing.
const std::vector<Row> kRows = {
    {{17}, 2, 4056, P},
    {{10}, 1, 4066, P},
    {{0}, 1, 4028, P},
    {{47}, 0, 4075, P},
    {{31}, 0, 4069, P},
    {{7}, 0, 4043, P},
    {{30}, 3, 4055, P},
    {{8}, 0, 4044, P},
    {{15}, 0, 4049, P},
    {{21}, 2, 4070, P},
    {{32}, 0, 4072, P},
    {{33}, 0, 4073, P},
    {{11}, 0, 4071, P},
    {{51}, 0, 4064, P},
    {{18}, 2, 4067, P},
    {{19}, 2, 4068, P},
    {{23}, 0, 4060, P},
    {{52}, 0, 4065, StatusVisualTable::kEndBurst},
    {{16}, 0, 4057, StatusVisualTable::kCrossLink},
    {{24}, 0, 4061, P},
    {{28}, 0, 4051, P},
    {{29}, 4, 4053, StatusVisualTable::kLinkLine},
    {{1}, 0, 4050, P},
    {{9, 12}, 1, 4045, P},
    {{43}, 0, 4040, P},
    {{45}, 0, 4041, P},
    {{46}, 0, 4042, StatusVisualTable::kEndBurst},
    {{13}, 0, 4046, P},
    {{14}, 0, 4048, P},
    {{49}, 0, 4074, P},
    {{44}, 2, 4047, P},
    {{2}, 0, 4029, P},
    {{3, 4}, 1, 4030, P},
    {{35}, 1, 4031, P},
    {{37}, 0, 4032, P},
    {{38}, 0, 4008, P},
    {{36}, 0, 4034, P},
    {{5}, 0, 4033, P},
    {{50}, 0, 4062, StatusVisualTable::kEndBurst},
    {{39}, 1, 4035, P},
    {{6}, 0, 4036, P},
    {{41}, 1, 4037, P},
    {{42}, 1, 4038, P},
    {{40}, 1, 4039, P},
    {{53}, StatusVisualTable::kNodeLayer, 1000, StatusVisualTable::kSlime},
    {{54}, StatusVisualTable::kNodeLayer, 1100, StatusVisualTable::kSlime},
    {{56}, 1, 2000, StatusVisualTable::kDragonFire},
    {{57}, 1, 3000, StatusVisualTable::kDragonFire},
};

// Row {9, 12} matches 9 and 12. In row {17} the second entry is filled with 0, and the test
// against 0 keeps that row from matching type 0.
bool rowHasType(const Row& r, int type) {
    // The first entry is always a type (type 0 included); the second is a type only when set.
    return r.types[0] == type || (r.types[1] != 0 && r.types[1] == type);
}
}  // namespace

const std::vector<StatusVisualTable::Row>& StatusVisualTable::rows() {
    return kRows;
}

// Gives null for a type that shows nothing, such as 20, so the result has to be tested.
const StatusVisualTable::Row* StatusVisualTable::rowForType(int type) {
    for (const Row& r : kRows)
        if (rowHasType(r, type)) return &r;
    return nullptr;
}

// A slime mark of base 1000 for side 1, slot 3 gets tag 1013. Marks of all heroes share one layer,
// so the tag must tell heroes apart; slots below 10 keep the two sides from colliding.
int StatusVisualTable::tagOf(const Row& row, int side, int slot) {
    return row.special == kSlime ? slot + 10 * side + row.tag : row.tag;
}

std::vector<StatusVisualTable::Change> StatusVisualTable::plan(const std::vector<int>& types, int side,
                                                               int slot,
                                                               const std::function<bool(int, int)>& present,
                                                               const std::function<bool(int, int)>& active) {
    std::vector<Change> out;
    for (const Row& r : kRows) {
        // Types that share a row want one visual between them: with 3 and 4 both present one is
        // added, and losing only one of the two removes nothing.
        bool wanted = std::any_of(types.begin(), types.end(), [&](int t) { return rowHasType(r, t); });
        int tag = tagOf(r, side, slot);
        bool there = present(r.container, tag);
        // Without an active function a fire already there is never restarted, and it is told to
        // stop on each call that does not want it. With one, a fire that has already stopped gives
        // no further change.
        if (r.special == kDragonFire) {
            // The fire particle is never removed: it stops emitting and starts again in place.
            if (wanted && !there)
                out.push_back({kAdd, &r, r.container, tag});
            else if (wanted && active && !active(r.container, tag))
                out.push_back({kRestart, &r, r.container, tag});
            else if (!wanted && there && (!active || active(r.container, tag)))
                out.push_back({kStopEmitting, &r, r.container, tag});
            continue;
        }
        if (wanted && !there)
            out.push_back({kAdd, &r, r.container, tag});
        else if (!wanted && there)
            out.push_back({kRemove, &r, r.container, tag});
    }
    return out;
}
