#include "app/battle_runner/RunnerBattle.h"
#include "session/CGameBattleFlow.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "battle/BattleSetup.h"
#include "battle/BattleStaticData.h"
#include "battle/DataManager.h"
#include "battle/headless/BattleDriver.h"
#include "battle/headless/HeadlessBattles.h"
#include "battle/skills/Skill.h"
#include "battle/view/BattleScene.h"
#include "pvp/BattleRecord.h"
#include "player/CGamePlayerInfoManager.h"
#include "services/Services.h"
#include "session/CGameSceneManager.h"

USING_NS_CC;

namespace {
// The file and its static data stay installed while the battle runs.
std::unique_ptr<BattleCase> s_case;
// No record list entry: nothing refers back to it.
const int kRunnerRecordId = 0;
const int kStageBattleKind = 1;
const float kFade = 0.25f;
const int kMostRecordedHeroes = 10;

// Watches the running battle every frame, after the scene has stepped it, and keeps its hash
// from the frame it hands over on: the outcome the headless driver reports for the same file.
class EndWatcher : public CCObject {
public:
    void update(float) override {
        DataManager* dm = DataManager::getInstance();
        if (ended || !dm || !dm->isHandedOver()) return;
        ended = true;
        hash = dm->stateHash();
        frames = dm->getFrame();
        result = dm->getResult();
    }
    bool ended = false;
    uint64_t hash = 0;
    int frames = 0;
    int result = 0;
};
EndWatcher* s_watcher = nullptr;

void watchTheEnd() {
    if (s_watcher) return;
    s_watcher = new EndWatcher;
    CCDirector::sharedDirector()->getScheduler()->scheduleUpdateForTarget(s_watcher, 1000, false);
}

// A replay plays what its record carries: at most ten heroes a side, and of the file's scripted
// commands the casts its battle type keeps (a talk bubble changes nothing the battle decides).
bool recordCarries(const BattleCase& c, std::string* why) {
    for (int side = 0; side < 2; ++side) {
        int heroes = 0;
        for (const HeroBattleInfo& h : BattleSetup::shared().sides[side].heroes) heroes += h.heroId > 0;
        if (heroes > kMostRecordedHeroes) {
            *why = "a record carries at most ten heroes a side, and side " + std::to_string(side) + " has " +
                   std::to_string(heroes);
            return false;
        }
    }
    const int type = battleParams().battle_type;
    for (const BattleCommand& command : c.script)
        if (command.kind == BattleCommand::kCast && !DataManager::isCastRecorded(type, command.side)) {
            *why = "a battle of type " + std::to_string(type) + " keeps no record of side " +
                   std::to_string(command.side) + "'s scripted casts";
            return false;
        }
    return true;
}

// While the director still runs: its scheduler lets the watcher go.
void forgetTheEnd() {
    if (!s_watcher) return;
    CCDirector::sharedDirector()->getScheduler()->unscheduleUpdateForTarget(s_watcher);
    s_watcher->release();
    s_watcher = nullptr;
}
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

bool RunnerBattle::recordOfPlayedBattle(const BattleCase& c, std::string& record, std::string* error) {
    record.clear();
    // The played battle's end reports to nobody: no result goes to the game server, and the
    // player state keeps whether a battle is on.
    const Services::Set client = Services::installed();
    HeadlessBattles quiet;
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    const bool wasInBattle = player->isInBattle();
    Services::Set set = client;
    set.battles = &quiet;
    Services::install(set);
    // The driver's end empties a release pool: its own, not the one the scene start fills.
    CCPoolManager::sharedPoolManager()->push();
    bool ok = false;
    {
        BattleDriver driver(c);
        if (driver.setUp(error)) {
            driver.runToEnd();
            encodeBattleRecord(record);
            ok = true;
        }
    }
    Services::install(client);
    player->setInBattle(wasInBattle);
    return ok;
}

bool RunnerBattle::start(const std::string& path, std::string* error, bool asReplay) {
    stop();
    auto c = std::make_unique<BattleCase>();
    std::string why;
    if (!BattleCase::load(path, *c, why)) {
        if (error) *error = why;
        return false;
    }
    // The case holds the static data its description installs: it is kept (or let go) with it.
    s_case = std::move(c);
    if (!BattleDriver::loadDescription(*s_case, &why) || (asReplay && !recordCarries(*s_case, &why))) {
        if (error) *error = why;
        stop();
        return false;
    }
    watchTheEnd();
    if (!asReplay) {
        CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
        player->setBattleKind(kStageBattleKind, 0);
        player->setInBattle(true);
        battleParams().is_replay = false;
        CGameSceneManager::getInstance()->replaceRootScene(BattleScene::getInstance(), kFade);
        return true;
    }
    // The record of the battle as the file plays it: its scripted commands become the casts they
    // led to, at the frames they ran in, as a played battle's record keeps them.
    std::string record;
    if (!recordOfPlayedBattle(*s_case, record, &why) || !BattleDriver::loadDescription(*s_case, &why)) {
        if (error) *error = why;
        stop();
        return false;
    }
    // A record keeps casts only: where the file's battle plays its own replay commands (the
    // file is a replay or a scripted battle), those come back with their kinds; any other file's
    // replay commands played no part in its battle and play none in its replay.
    std::vector<BattleCommand> replay;
    if (DataManager::playsReplayCommands()) replay = BattleSetup::shared().replayCommands;
    // As a replay: no server hears of the result.
    CGameBattleFlow::getInstance()->startReplayBattle(kRunnerRecordId, record.c_str());
    if (!replay.empty()) BattleSetup::shared().replayCommands = replay;
    return true;
}

void RunnerBattle::report() {
    if (!s_watcher) return;
    if (s_watcher->ended)
        std::printf("qor client: battle hash %s (%d frames, result %d)\n",
                    BattleDriver::hashText(s_watcher->hash).c_str(), s_watcher->frames, s_watcher->result);
    else
        std::printf("qor client: the battle did not end\n");
    forgetTheEnd();
}

void RunnerBattle::stop() {
    forgetTheEnd();
    if (!s_case) return;
    BattleStaticData::install(nullptr);
    Skill::setFactory(nullptr);
    s_case.reset();
}
