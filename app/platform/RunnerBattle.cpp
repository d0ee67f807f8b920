#include "app/platform/RunnerBattle.h"
#include "session/CGameBattleFlow.h"

#include <memory>
#include <vector>

#include "battle/BattleSetup.h"
#include "battle/BattleStaticData.h"
#include "battle/DataManager.h"
#include "battle/headless/BattleDriver.h"
#include "battle/skills/Skill.h"
#include "battle/view/BattleScene.h"
#include "pvp/BattleRecord.h"
#include "player/CGamePlayerInfoManager.h"
#include "session/CGameSceneManager.h"

namespace {
// The file and its static data stay installed while the battle runs.
std::unique_ptr<BattleCase> s_case;
// No record list entry: nothing refers back to it.
const int kRunnerRecordId = 0;
const int kStageBattleKind = 1;
const float kFade = 0.25f;
}  // namespace

std::string RunnerBattle::recordOfLoadedDescription() {
    BattleSetup& setup = BattleSetup::shared();
    // A battle state takes the injected commands over; they belong to the battle the scene runs.
    std::vector<BattleCommand> injected = setup.injectedCommands;
    DataManager::create(battleParams().random_seed, false, nullptr);
    std::string record;
    encodeBattleRecord(record);
    DataManager::destroyInstance();
    setup.injectedCommands = injected;
    return record;
}

bool RunnerBattle::start(const std::string& path, std::string* error, bool asReplay) {
    auto c = std::make_unique<BattleCase>();
    std::string why;
    if (!BattleCase::load(path, *c, why) || !BattleDriver::loadDescription(*c, &why)) {
        if (error) *error = why;
        return false;
    }
    s_case = std::move(c);
    if (!asReplay) {
        CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
        player->setBattleKind(kStageBattleKind, 0);
        player->setInBattle(true);
        battleParams().is_replay = false;
        CGameSceneManager::getInstance()->replaceRootScene(BattleScene::getInstance(), kFade);
        return true;
    }
    std::string record = recordOfLoadedDescription();
    // A record keeps casts only; the file's own replay commands keep their kinds.
    std::vector<BattleCommand> replay = BattleSetup::shared().replayCommands;
    // As a replay: no server hears of the result.
    CGameBattleFlow::getInstance()->startReplayBattle(kRunnerRecordId, record.c_str());
    if (!replay.empty()) BattleSetup::shared().replayCommands = replay;
    return true;
}

void RunnerBattle::stop() {
    if (!s_case) return;
    BattleStaticData::install(nullptr);
    Skill::setFactory(nullptr);
    s_case.reset();
}
