#pragma once

// One thing a player, a script or the remote player does to a running battle. Eleven ints,
// in the order battle records and the PvP service exchange them.
struct BattleCommand {
    enum Kind { kCast = 0, kTalk = 1, kPause = 2, kScriptedTalk = 3 };

    int side = 0;         // 0 own, 1 enemy, 2 the whole battle (pause)
    int slot = 0;         // active slot 0-4 of the acting hero
    int targetSide = -1;  // -1 when the skill needs no target
    int targetSlot = -1;
    int counter = -1;  // real-time PvP: the operation counter of the acknowledgement
    int reserved = 0;  // the auto battle marks answered enemy commands here
    int kind = kCast;
    int sequenceId = 0;  // real-time PvP: slot + side x 10 + counter x 100
    int timing = 0;      // real-time PvP: the acknowledgement's time as a float's bit pattern
    int frame = 0;       // issued at; in real-time PvP and scripts: executed at
    int extra = 0;       // talk bubbles: the bubble text number

    bool operator==(const BattleCommand&) const = default;
};
