#pragma once
#include "battle/BattleSetup.h"

namespace battlerules {
// Whether a match instance exists (BattleMatchLink::running()).
bool matchRunning();
}  // namespace battlerules

// Whether the player commands that side in this battle type.
bool isManualSide(int side, int battleType);
// A live real-time PvP battle: type 3 or 4, not a replay, and a match instance exists.
// Asked several times a frame: inline, the match looked up only for the two types.
inline bool isRealtimePVPBattle() {
    const BattleParams& p = battleParams();
    return (p.battle_type == 3 || p.battle_type == 4) && !p.is_replay && battlerules::matchRunning();
}
