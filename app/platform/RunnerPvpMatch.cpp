#include "app/platform/RunnerPvpMatch.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "battle/BattleSetup.h"
#include "battle/DataManager.h"
#include "net/CGameSceneHttpManager.h"
#include "pvp/BattleRecord.h"
#include "pvp/PVPManager.h"
#include "pvp/PvpMatchReport.h"
#include "player/CGamePlayerInfoManager.h"

namespace {
bool s_started = false;
}

bool RunnerPvpMatch::start(const std::string& userId, std::string* error) {
    char* end = nullptr;
    long uid = std::strtol(userId.c_str(), &end, 10);
    if (userId.empty() || *end || uid < 1 || uid > 2147483647L) {
        *error = "the user id must be a positive number";
        return false;
    }
    if (PVPManager::host.empty() || PVPManager::port < 1) {
        *error = "no PvP gate in the settings (pvp.gate = host:port)";
        return false;
    }
    CGameSceneHttpManager* http = CGameSceneHttpManager::getInstance();
    http->userId = int(uid);
    if (http->domainId.empty()) http->domainId = "1";
    // Two players of the sample data: the same heroes in another order, so that mirrored sides
    // tell apart.
    std::vector<int> heroes = {1001, 1002, 1003, 1004, 1005, 1001, 1002, 1003, 1004, 1005};
    if (uid % 2 == 0) heroes = {1005, 1004, 1003, 1002, 1001, 1005, 1004, 1003, 1002, 1001};
    PVPManager* match = PVPManager::createInstance();
    match->setLineup("Player" + userId, 1, heroes);
    match->connect(1);
    s_started = true;
    return true;
}

void RunnerPvpMatch::report() {
    if (!s_started) return;
    PVPManager* match = PVPManager::getInstance();
    DataManager* dm = DataManager::getInstance();
    if (!dm || !match) {
        std::printf("pvp match: no battle (match %s)\n", match ? "unfinished" : "gone");
        return;
    }
    const bool host = battleParams().battle_type == 3;
    std::printf("pvp match: %s board %s, %s, result %d, frame %d, lost connection %s\n", host ? "host" : "guest",
                match->boardId.c_str(), dm->isBattleOver() ? "over" : "running", dm->getResult(), dm->getFrame(),
                match->lostConnection ? "yes" : "no");
    std::printf("pvp match: hash %016" PRIx64 "\n", pvpHostSideHash());
    for (const BattleCommand& c : pvpHostSideCommands())
        std::printf("pvp command: %d %d %d %d at %d\n", c.side, c.slot, c.targetSide, c.targetSlot, c.frame);
    std::string record;
    encodeBattleRecord(record);
    std::printf("pvp record: %s\n", record.c_str());
}
