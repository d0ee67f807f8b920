#include "app/platform/RunnerBattle.h"

#include <memory>

#include "app/CGamePlayerInfoManager.h"
#include "app/CGameSceneManager.h"
#include "battle/BattleSetup.h"
#include "battle/BattleStaticData.h"
#include "battle/headless/BattleDriver.h"
#include "battle/view/BattleScene.h"
#include "combat/Skill.h"

namespace {
// The file and its static data stay installed while the battle runs.
std::unique_ptr<BattleCase> s_case;
const int kReplayKind = 12;
}  // namespace

bool RunnerBattle::start(const std::string& path, std::string* error) {
    auto c = std::make_unique<BattleCase>();
    std::string why;
    if (!BattleCase::load(path, *c, why) || !BattleDriver::loadDescription(*c, &why)) {
        if (error) *error = why;
        return false;
    }
    s_case = std::move(c);
    // As a replay: no server hears of the result.
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    player->setBattleKind(kReplayKind, 0);
    player->setInBattle(true);
    CGameSceneManager::getInstance()->replaceRootScene(BattleScene::getInstance(), 0.25f);
    return true;
}

void RunnerBattle::stop() {
    if (!s_case) return;
    BattleStaticData::install(nullptr);
    Skill::setFactory(nullptr);
    s_case.reset();
}
