#pragma once
#include <vector>

// The running real-time PvP match as the battle rules see it: the lockstep gate of the battle
// loop and the link that carries this player's commands and formation to the opponent. The match
// lives above the rules and registers itself here for as long as it runs.
class BattleMatchLink {
public:
    virtual ~BattleMatchLink() = default;

    // The running match, or null.
    static BattleMatchLink* running();
    // Called by the match as it starts (itself) and as it ends (null).
    static void setRunning(BattleMatchLink* match);
    // The battle that used the match is gone: the match ends with it.
    static void endRunning();

    // 1 when the shared simulation may advance this frame.
    virtual int canAdvance(float dt) = 0;
    virtual void sendOperation(int side, int slot, int targetSide, int targetSlot, int counter, int reserved,
                               int kind, int sequenceId, int timing, int frame, int extra) = 0;
    virtual void sendAdjust(const std::vector<int>& cells) = 0;
    virtual void sendBattleFinish() = 0;
    virtual void stop() = 0;
    // Whether this player may still give a command: once the opponent's battle has ended it runs
    // no command any more, so none may run here either.
    virtual bool takesOwnCommands() const { return true; }
    // The match's turn, which numbers this player's commands.
    virtual int matchTurn() const = 0;
    // The opponent's side of the match ended it (a lost connection, the opponent's finish).
    virtual bool matchOver() const = 0;
    // Whether the battle ended on time or on the opponent's fall, for the finish message.
    virtual void setFinishReason(bool reason) = 0;

protected:
    // Releases the match; the match's own bookkeeping of its single instance goes with it.
    virtual void endMatch() = 0;
};
