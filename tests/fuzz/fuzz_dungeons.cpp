// The dungeon panels' replies into their panels, the handler chosen by the first byte: the boss
// panel's status, fight, boss-reward and task-reward replies; the wild dungeon's explore, mop-up
// and task-list replies; the dungeon levels' fight and mop-up replies (a plain and a corps level),
// the supply dungeon's levels and the corps level's info; and the hub's profession reply. Each on
// a running game over the sample data, the panel built over a dungeon of its kind.
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "map/model/MapDungeonArea.h"
#include "map/model/MapDungeonRegistry.h"
#include "map/screens/BossDungeonLevelLayer.h"
#include "map/screens/DungeonLevelsLayer.h"
#include "map/screens/MapScene.h"
#include "map/screens/WildeDungeonLevelLayer.h"
#include "player/CGamePlayerInfoManager.h"

USING_NS_CC;

namespace {

constexpr int kWild = 3, kBoss = 5, kArea = 71, kSupply = 72, kMap = 7;

MapObject* dungeon(int id) {
    MapDungeonRegistry* registry = MapDungeonRegistry::getInstance();
    if (MapObject* found = registry->findDungeon(id)) return found;
    if (id == kWild || id == kBoss) {
        MapWildDungeon* wild = MapWildDungeon::create(id, 1, id == kWild ? 2 : 5);
        wild->setEnergyCost(8);
        registry->registerDungeon(wild);
        return wild;
    }
    MapDungeonArea* area = MapDungeonArea::create(id, kMap, id == kSupply ? 4 : 1, {7101, 7102, 7103});
    TeamLevelRecord single;
    single.levelId = 40071;
    single.levelType = 1;
    single.energy = 4;
    TeamLevelRecord boss = single;
    boss.levelId = 40072;
    boss.levelType = 2;
    boss.commanderId = 1;
    area->teamLevels = {single, boss};
    registry->registerDungeon(area);
    return area;
}

void progress() {
    qorfuzz::wealthyPlayer();
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    player->buildDungeonProgress(1);
    player->buildDungeonProgress(kMap);
}

CCObject* wild() {
    progress();
    return qorfuzz::onScene(WildeDungeonLevelLayer::create(dungeon(kWild), 0));
}
CCObject* wildTasks() {
    progress();
    return qorfuzz::onScene(WildeDungeonLevelLayer::create(dungeon(kWild), 1));
}
CCObject* boss() {
    progress();
    return qorfuzz::onScene(BossDungeonLevelLayer::create(dungeon(kBoss), 0));
}
DungeonLevelsLayer* levels(int id, int tab) {
    progress();
    DungeonLevelsLayer* panel = qorfuzz::onScene(DungeonLevelsLayer::create(dungeon(id), tab));
    if (panel) panel->setCurrentTab(tab);
    return panel;
}
CCObject* plainLevels() { return levels(kArea, 0); }
CCObject* corpsLevels() { return levels(kArea, 1); }
CCObject* supplyLevels() { return levels(kSupply, 0); }
CCObject* supplyTips() { return levels(kSupply, 1); }
CCObject* hub() { return qorfuzz::onScene(MapScene::create()); }

const qorfuzz::ReplyHandler kHandlers[] = {
    {boss, callfuncO_selector(BossTaskPanel::onBossStatusResponse)},
    {boss, callfuncO_selector(BossTaskPanel::onBossFightResponse)},
    {boss, callfuncO_selector(BossTaskPanel::onBossRewardResponse)},
    {wildTasks, callfuncO_selector(BossTaskPanel::onTaskRewardResponse)},
    {wild, callfuncO_selector(WildeDungeonLevelLayer::onExploreResponse)},
    {wild, callfuncO_selector(WildeDungeonLevelLayer::onMopUpResponse)},
    {wildTasks, callfuncO_selector(WildeDungeonLevelLayer::onTaskListResponse)},
    {plainLevels, callfuncO_selector(DungeonLevelsLayer::onFightResponse)},
    {corpsLevels, callfuncO_selector(DungeonLevelsLayer::onFightResponse)},
    {supplyTips, callfuncO_selector(DungeonLevelsLayer::onFightResponse)},
    {plainLevels, callfuncO_selector(DungeonLevelsLayer::onMopUpResponse)},
    {supplyLevels, callfuncO_selector(DungeonLevelsLayer::onSupplyLevelsResponse)},
    {corpsLevels, callfuncO_selector(DungeonLevelsLayer::onCorpsLevelInfoResponse)},
    {hub, callfuncO_selector(MapScene::onProfessionResponse)},
};

}  // namespace

QOR_FUZZ_TARGET(dungeons) {
    qorfuzz::replyIntoHandler(kHandlers, data, size);
}
