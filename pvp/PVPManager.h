#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "battle/BattleMatchLink.h"
#include "cocos2d.h"

struct PvpMessage;
struct VXGameMessageInfo;

// One real-time match between two players over the PvP server: connection, entry and pairing,
// the exchange of line-ups, seed and formations, and then the lockstep of the two battle
// simulations (step counts, commands at agreed frames, the gate the battle loop asks before each
// update), the battle end and every time-out. Exists from the arena's start of a match until the
// battle state goes, and is the battle rules' running match meanwhile.
class PVPManager : public cocos2d::CCObject, public BattleMatchLink {
public:
    enum State { kIdle = 0, kConnecting = 1, kConnected = 2, kEntered = 3, kPairing = 4, kMatched = 5 };

    // The running match, or null; never creates one.
    static PVPManager* getInstance();
    // Replaces any current match by a new one in its reset state.
    static PVPManager* createInstance();
    static void destroyInstance();
    // The host's seed for a draw of the generator (0 to RAND_MAX): from 1 to 99999. Never 0: a
    // battle seeded with 0 seeds itself from its own clock, and the two ends would differ.
    static int seedOfDraw(int draw);

    // The Pomelo gate of the PvP server (the server list sets it).
    static std::string host;
    static int port;
    // Peer messages out of bounds tolerated before the match ends as a lost connection.
    static int violationLimit;
    // Peer commands waiting at most at once; more are out of bounds.
    static int mostPeerCommands;

    void setLineup(const std::string& commanderName, int commanderId, const std::vector<int>& heroIds);
    void connect(int mode);
    void unpair();
    void stop() override;
    void update(float dt) override;

    // The battle's side of the match.
    int canAdvance(float dt) override;
    void sendOperation(int side, int slot, int targetSide, int targetSlot, int p4, int p5, int kind,
                       int sequenceId, int p8, int frame, int extra) override;
    void sendAdjust(const std::vector<int>& cells) override;
    void sendStartGame();
    void sendBattleFinish() override;
    void startCountDown();
    void onEnterBackground();
    void onEnterForeground();

    bool takesOwnCommands() const override { return peerFinishFrame < 0; }
    int matchTurn() const override { return localStep; }
    bool matchOver() const override { return lostConnection; }
    void setFinishReason(bool reason) override { finishReason = reason; }

    // Fields in the order of the match's record.
    int state = kIdle;
    int mode = 0;
    std::string boardId;
    bool isHost = false;
    std::string opponentUid;
    // Both players lost: the time ran out with the opponent's commander still standing. Settled
    // as the own battle ends; a match won on the opponent's fall is no double loss.
    bool doubleLose = false;
    double seed = -1.0;
    bool opponentReady = false;
    bool allyReceived = false;
    bool formationReceived = false;
    bool selfReady = false;
    bool preparationStarted = false;
    int localStep = -1;
    int catchUpTarget = -1;
    int remoteStep = -1;
    int peerFinishFrame = -1;
    bool lostConnection = false;
    std::vector<int> pendingKeys;
    // Send times of each move text still unanswered, oldest first: a text sent twice (a step
    // count repeated after a reconnection, say) is answered twice.
    std::map<std::string, std::deque<double>> sendTimes;
    float stepClock = 0;
    std::string commanderName;
    int commanderId = -1;
    std::vector<int> heroIds;
    double rtt = -1.0;
    // Clocks in milliseconds; 0 while not running.
    double preparationStart = 0;
    int shownSeconds = 0;
    double formationWaitStart = 0;
    double peerBackgroundTime = 0;
    double ownBackgroundTime = 0;
    double lastSendTime = 0;
    double stallStart = 0;

    // The battle rules' last word on how the battle stands: the time is up or the opponent's
    // side has fallen.
    bool finishReason = false;

    // Peer messages refused so far (out of bounds or out of place).
    int violations = 0;
    // A move of the match found the link down: the next update ends the match as a lost
    // connection (not at once, since the battle may be in the middle of its own step).
    bool sendFailed = false;

    // The dispatcher of one record of the facade (public for tests).
    void dispatch(const VXGameMessageInfo& record);
    // One move text of the peer.
    void handleMove(const std::string& text);

protected:
    void endMatch() override { destroyInstance(); }

private:
    void reset();
    bool routeIs(const std::string& route, const char* operation) const;
    void sendPair();
    void onPaired(const std::string& body);
    void sendAlly();
    void startMatch(const PvpMessage& ally);
    void onStartGame();
    void onAdjust(const PvpMessage& m);
    void onStep(int count);
    void onPeerCommand(const PvpMessage& m);
    void onAgreedFrame(const PvpMessage& m);
    void onPeerFinish(const PvpMessage& m);
    void onReplyTime(const std::string& body);
    void sendMove(const PvpMessage& m);
    void checkClocks();
    void opponentLeft();
    void connectionLost();
    void endPreparation();
    // A peer message out of bounds; enough of them end the match.
    void violation(const char* what);
};
