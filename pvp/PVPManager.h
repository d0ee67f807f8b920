#pragma once
#include <string>
#include <vector>

#include "battle/BattleCommand.h"
#include "battle/BattleMatchLink.h"
#include "cocos2d.h"

// The running real-time PvP match: the lockstep gate of the battle loop and the link that
// carries each player's commands and formation to the other. Exists only while a match runs, and
// is the battle rules' running match meanwhile.
class PVPManager : public cocos2d::CCObject, public BattleMatchLink {
public:
    // The running match, or null; never creates one.
    static PVPManager* getInstance();
    // Starts the match instance (the pairing flow does this); replaces a previous one.
    static PVPManager* createInstance();
    static void destroyInstance();

    // 1 when the shared simulation may advance this frame.
    int canAdvance(float dt) override;
    void sendOperation(int side, int slot, int targetSide, int targetSlot, int counter, int reserved,
                       int kind, int sequenceId, int timing, int frame, int extra) override;
    void sendAdjust(const std::vector<int>& cells) override;
    void sendStartGame();
    void sendBattleFinish() override;
    void startCountDown() {}
    void stop() override { m_stopped = true; }
    int matchTurn() const override { return currentTurn; }
    bool matchOver() const override { return matchEnded; }
    void setFinishReason(bool reason) override { finishReason = reason; }

    int currentTurn = 0;
    double randomSeed = 0;
    int pvpNumber = 0;
    bool ownReady = false;
    bool opponentReady = false;
    bool opponentStarted = false;
    bool inBattle = false;
    bool connectionLost = false;
    bool matchEnded = false;
    bool finishReason = false;
    std::string opponentUserId;
    int mode = 1;  // 1 normal PvP, 2 ranked
    std::string boardId;
    bool doubleLose = false;

    // What went out, in order, until the connection carries it.
    std::vector<BattleCommand> sentOperations;
    std::vector<std::vector<int>> sentFormations;
    int sentFinishes = 0;
    bool isStopped() const { return m_stopped; }

    // The game going to the background and coming back: the opponent is told with a move
    // message ("MT" "ebg" / "efg"); away for longer than 15000 ms ends the match as a lost
    // connection.
    void onEnterBackground();
    void onEnterForeground();
    std::vector<std::string> sentMoves;  // the "MT" value of each move message sent
    // Milliseconds of the wall clock; tests set their own (null restores).
    static void setClock(double (*clock)());

protected:
    void endMatch() override { destroyInstance(); }

private:
    bool m_stopped = false;
    double m_backgroundAt = 0;
};
