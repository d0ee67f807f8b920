#pragma once
#include "battle/BattleCommand.h"

// A candidate of the auto battle: a ready-made battle command and its priority. Building one
// draws a battle random number (the priority's fraction), whether or not it is kept.
class AutoBattleAction {
public:
    AutoBattleAction(int side, int slot, int targetSide, int targetSlot, int p4, int p5, int kind, int seq,
                     int p8, int frame, int extra, float givenPriority);

    // Runs the command now; an accepted one is no longer pending.
    void execute();
    float getPriority() const { return m_priority; }
    bool isPending() const { return m_pending; }
    const BattleCommand& getCommand() const { return m_command; }

private:
    bool m_pending = true;
    BattleCommand m_command;
    float m_priority;
};
