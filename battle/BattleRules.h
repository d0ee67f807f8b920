#pragma once

// Whether the player commands that side in this battle type.
bool isManualSide(int side, int battleType);
// A live real-time PvP battle: type 3 or 4, not a replay, and a match instance exists.
bool isRealtimePVPBattle();
