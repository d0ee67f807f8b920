#pragma once
// A real-time match on a fake PvP link: the test plays the server and the opponent's client,
// the battle (when there is one) runs without a view, and the clock is the test's.
#include <functional>
#include <string>
#include <vector>

#include "FakePvpConnection.h"
#include "external/vxtrack_sdk/Classes/VXGameMessageInfo.h"
#include "gamedata/MessageObj.h"
#include "net/CGameSceneHttpManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "pvp/PVPManager.h"
#include "pvp/PvpMatchSeams.h"
#include "pvp/PvpMessage.h"
#include "support/RecordingServices.h"
#include "support/TestClock.h"
#include "tests/battle/BattleTestSupport.h"

namespace pvptest {

inline double s_nowMs = 1000000;

// The battle scene as the match reaches it: each call recorded, the preparation's end making both
// players ready and the Fight button sending the start; the player's own side is the test's.
struct MatchBattles : recording::Battles {
    using Battles::Battles;
    void startPvpBattle(PvpMode mode, bool isHost, cocos2d::CCDictionary* d) override {
        started.push_back({int(mode), isHost});
        if (d) d->retain();
        descriptions.push_back(d);
    }
    cocos2d::CCDictionary* localSide() override { return side ? side() : nullptr; }
    void endPreparation() override {
        ++preparationsEnded;
        if (PVPManager* m = PVPManager::getInstance()) m->selfReady = m->opponentReady = true;
    }
    void setSpeedFactor(float f) override { speedFactors.push_back(f); }
    void startReplayBattle(int recordId, const char* record) override {
        replays.push_back({recordId, record ? record : ""});
    }
    void pressFight() override {
        ++fightsPressed;
        if (PVPManager* m = PVPManager::getInstance()) m->sendStartGame();
    }

    std::function<cocos2d::CCDictionary*()> side;
    std::vector<std::pair<int, bool>> started;
    std::vector<cocos2d::CCDictionary*> descriptions;
    std::vector<float> speedFactors;
    std::vector<std::pair<int, std::string>> replays;
    int preparationsEnded = 0;
    int fightsPressed = 0;
};

class PvpMatchTest : public battletest::BattleTest {
public:
    static constexpr int kOwnUid = 42;

    void SetUp() override {
        BattleTest::SetUp();
        CGameSceneHttpManager* http = CGameSceneHttpManager::getInstance();
        http->userId = kOwnUid;
        http->domainId = "12";
        s_nowMs = 1000000;
        testsupport::installClock([] { return s_nowMs; });
        CGamePlayerInfoManager::purge();
    }
    void TearDown() override {
        for (cocos2d::CCDictionary* d : descriptions)
            if (d) d->release();
        PVPManager::destroyInstance();
        testsupport::uninstallClock();
        CGamePlayerInfoManager::purge();
        BattleTest::TearDown();
    }

    // Records as the facade queues them, then one update of the match.
    void event(const std::string& text, const std::string& state) {
        link.queueRecord(VXGameMessageInfo::kClientEvent, text, state);
        pump();
    }
    void response(const std::string& route, const std::string& body) {
        link.queueRecord(VXGameMessageInfo::kResponse, body, route);
        pump();
    }
    void push(const std::string& route, const std::string& body) {
        link.queueRecord(VXGameMessageInfo::kServerPush, body, route);
        pump();
    }
    void error(const std::string& route) {
        link.queueRecord(VXGameMessageInfo::kError, "PC_RC_TIMEOUT", route);
        pump();
    }
    // A move text of the opponent, relayed by the server.
    void peer(const std::string& move) { push("onMOVE", "{\"move\":\"" + move + "\"}"); }
    void peer(const PvpMessage& m) { peer(encodePvpMessage(m)); }
    void pump() {
        if (PVPManager* m = PVPManager::getInstance()) m->update(1.0f / 30);
    }

    // Connected, entered, paired (host when hostFirst) in normal mode.
    PVPManager* pairedMatch(bool host = true) {
        PVPManager* m = PVPManager::createInstance();
        m->setLineup("Me", 3, {1001, 1002, 1003, 1004, 1005, 1001, 1002, 1003, 1004, 1005, 1001});
        m->connect(1);
        event("PC_EV_CONNECTED", "PC_ST_CONNECTED");
        response("pvp.qor.entry", "{\"optcode\":\"true\"}");
        response("pvp.qor.pair", "{\"optcode\":true}");
        push("onPAIR", host ? "{\"uids\":[\"42\",\"77\"],\"board_id\":\"b9\"}"
                            : "{\"uids\":[\"77\",\"42\"],\"board_id\":\"b9\"}");
        return m;
    }

    static PvpMessage ally(int seed) {
        PvpMessage a;
        a.kind = PvpMessageKind::kSendAlly;
        a.seed = seed;
        a.commanderName = "Rival";
        a.commanderId = "5";
        a.heroIds = {1005, 1004, 1003, 1002, 1001, 1005, 1004, 1003, 1002, 1001};
        return a;
    }
    static PvpMessage simple(PvpMessageKind kind) {
        PvpMessage m;
        m.kind = kind;
        return m;
    }
    static PvpMessage step(int count) {
        PvpMessage m = simple(PvpMessageKind::kStep);
        m.stepCount = count;
        return m;
    }
    static PvpMessage adjust() {
        PvpMessage m = simple(PvpMessageKind::kAdjust);
        m.cells = {0, 1, 2, 3, 4, -1, -1, -1, -1, -1};
        return m;
    }
    static PvpMessage op(int key, int side, int slot, int frame) {
        PvpMessage m = simple(PvpMessageKind::kOp);
        m.key = key;
        m.side = side;
        m.slot = slot;
        m.frame = frame;
        return m;
    }

    // The last move the match sent, decoded.
    PvpMessage lastMove() const {
        return link.moves.empty() ? PvpMessage() : decodePvpMessage(link.moves.back());
    }

    // A paired match with its battle running (host, type 3), both players ready and the
    // opponent's formation known.
    DataManager* runningMatch(PVPManager*& m) {
        m = pairedMatch(true);
        peer(ally(-1));
        DataManager* dm = startBattle(battletest::fiveHeroes(0), battletest::fiveHeroes(10),
                                      info({{"skip_ready_go", "true"}, {"battle_type", "3"}}));
        m->selfReady = m->opponentReady = true;
        peer(adjust());
        toRunning(dm);
        return dm;
    }

    FakePvpConnection link;
    // Every service recorded, the battles by the match's own fake.
    struct MatchServices : RecordingServices {
        MatchServices() { use(match); }
        MatchBattles match{*this};
    } recorded;
    MatchBattles& services = recorded.match;
    std::vector<std::pair<int, bool>>& started = services.started;
    std::vector<cocos2d::CCDictionary*>& descriptions = services.descriptions;
    std::vector<float>& speedFactors = services.speedFactors;
    int& preparationsEnded = services.preparationsEnded;
    int& fightsPressed = services.fightsPressed;
};

}  // namespace pvptest
