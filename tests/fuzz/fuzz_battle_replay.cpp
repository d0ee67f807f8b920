// A battle record as another player's replay brings it, loaded as the replay screen loads it and
// played on the battle rules to its end (or a frame limit): every number of its line-ups and
// every command reaches the battle itself, over the test's static data.
#include "battle/BattleSetup.h"
#include "battle/BattleSetupLoader.h"
#include "battle/BattleStaticData.h"
#include "battle/DataManager.h"
#include "battle/headless/StaticDataFixture.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "pvp/BattleRecord.h"

USING_NS_CC;

namespace {

// Three minutes of battle at 30 frames a second: the longest a stage battle lasts.
constexpr int kMostFrames = 3 * 60 * 30;

}  // namespace

QOR_FUZZ_TARGET(battle_replay) {
    const std::string text = qorfuzz::text(data, size).c_str();
    qorfuzz::runningScene();
    BattleSetup::purge();
    BattleStaticData::install(&qorfuzz::battleStaticData());
    setStageBattleParams(1, 1);
    if (CCDictionary* battle = decodeBattleRecord(text.c_str())) {
        DataManager::loadBattleInfo(battle, false);
        battleParams().is_replay = true;
        double seed = battleParams().random_seed;
        if (!(seed > 0)) seed = 1;
        DataManager* dm = DataManager::create(seed, false);
        dm->beginFighting();
        for (int i = 0; i < kMostFrames && !dm->isBattleOver(); ++i) dm->update(1.0f / 30);
        DataManager::destroyInstance();
    }
    BattleStaticData::install(nullptr);
    BattleSetup::purge();
    qorfuzz::endInput();
}
