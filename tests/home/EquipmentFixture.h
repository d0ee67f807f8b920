#pragma once
// The crafting machines and the rune screen over the home scene's database with rows of their
// own, against the local game server: recipes of the rune line (one locked), equipment of every
// part in two level bands, weapons and the property conversions of level 30. The overlays' tips,
// notices, errors and the loading overlay are recorded.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "HomeSceneFixture.h"
#include "OverlayRecorder.h"
#include "net/CGameHttpSettings.h"
#include "net/GameServerPeer.h"
#include "net/PeerSteps.h"

namespace hometest {

inline const char* equipmentSql() {
    return "INSERT INTO Recipe VALUES (201,300,7,60,3,21,0,4,31,2,4,32,1,0,0,0,3),"
           "(202,100,8,30,3,31,500,4,31,1,0,0,0,0,0,0,5),(203,50,7,20,3,1,0,4,32,1,0,0,0,0,0,0,3);"
           // Parts 1 to 6 and levels 1 and 21: 11-16 rarity 1 at 21, 17 part 1 rarity 3 at 1,
           // 18 part 1 rarity 1 at 25, 19 part 4 rarity 2 at 21, 20 part 6 rarity 1 at 41.
           "INSERT INTO EquipTypeData VALUES (11,1,0,1,21,0,0,0,0,10),(12,2,0,1,21,0,0,0,0,10),"
           "(13,3,0,1,21,0,0,0,0,10),(14,4,0,1,21,0,0,0,0,10),(15,5,0,1,21,0,0,0,0,10),(16,6,0,1,21,0,0,0,0,10),"
           "(17,1,0,3,1,0,0,0,0,10),(18,1,0,1,25,0,0,0,0,10),(19,4,0,2,21,0,0,0,0,10),(20,6,0,1,41,0,0,0,0,10);"
           "INSERT INTO EquipDetailData VALUES (811,11,0,0,40,0,0,0,0),(812,12,0,6,0,0,0,0,0),"
           "(813,13,8,0,0,0,0,0,0),(814,14,0,0,0,0,3,0,0),(815,15,0,0,0,0,0,2,0),(816,16,0,0,0,3,0,0,0),"
           "(817,17,5,0,0,0,0,0,0),(818,18,0,0,35,0,0,0,0),(819,19,0,0,0,0,1.5,0,0),(820,20,0,0,0,0,0,0,0);"
           "INSERT INTO WeaponData VALUES (4,2,20,0,0,0,0,0,40,0,0,0,0,0,0,5),(5,4,20,0,0,0,0,0,90,0,0,0,0,0,0,9);"
           "CREATE TABLE PropertyExchange(level INTEGER, res REAL, spd REAL, cri REAL, hit REAL);"
           "INSERT INTO PropertyExchange VALUES (30,2,1.5,1,4);";
}

class EquipmentPeerTest : public HomeSceneTest {
protected:
    std::string extraSql() override { return equipmentSql(); }
    void SetUp() override {
        HomeSceneTest::SetUp();
        ASSERT_TRUE(peer.running()) << "node could not start the game server";
        for (int env = 0; env < CGameHttpSettings::kFixedEnvironments; ++env)
            CGameHttpSettings::shared().setEndpoints(env, peer.url("/api_open.php"), peer.url("/social.php"));
        recorder.emplace(log, captureBoxes());
    }
    void TearDown() override {
        // The recorder writes into this fixture: the overlays installed before go back before it goes.
        recorder.reset();
        HomeSceneTest::TearDown();
    }
    bool waitUntil(const std::function<bool()>& done) {
        return nettest::framesUntil(done, [this] { frames(1); });
    }
    // Waits for the reply of the request in flight (the loading overlay goes).
    bool waitForReply() {
        return waitUntil([this] { return loading == 0; });
    }
    void answer(const std::string& module, const std::string& action, const std::string& dataJson,
                const std::string& optcode = "true", const std::string& errcode = "0") {
        peer.override(nettest::answerOf(module, action, dataJson, optcode, errcode));
    }
    std::vector<std::string> actionsSeen() { return nettest::actionsSeenBy(peer); }
    std::string lastParamSeen(const char* key) {
        Json::Value all = peer.requests();
        return all.empty() ? "" : nettest::GameServerPeer::param(all[all.size() - 1], key);
    }

    nettest::GameServerPeer peer{"abcdefghijkl123"};
    // Whether message boxes are kept in the log instead of opening.
    virtual bool captureBoxes() const { return false; }

    OverlayLog log;
    std::optional<OverlayRecorder> recorder;
    std::vector<int>& tips = log.tips;
    std::vector<std::pair<std::string, int>>& notices = log.notices;
    std::vector<int>& errors = log.errors;
    int& loading = log.loading;
};

}  // namespace hometest
