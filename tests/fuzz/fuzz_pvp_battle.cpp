// A real-time match's messages into a running battle: a paired match (this client the host) over
// a battle of the test's static data, fought on the battle rules, and each line of the input a
// move text of the opponent relayed by the server, followed by a few frames of the battle with
// the lockstep gate and the match's clocks.
#include "battle/BattleSetup.h"
#include "battle/BattleSetupLoader.h"
#include "battle/BattleStaticData.h"
#include "battle/DataManager.h"
#include "battle/headless/StaticDataFixture.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "net/CGameSceneHttpManager.h"
#include "pvp/FakePvpConnection.h"
#include "pvp/PVPManager.h"

USING_NS_CC;

namespace {

constexpr int kFramesPerMove = 3;
constexpr size_t kMostMoves = 2000;

CCDictionary* side(int firstHero) {
    CCDictionary* s = CCDictionary::create();
    CCDictionary* commander = CCDictionary::create();
    commander->setObject(CCString::create("1"), "commander_id");
    commander->setObject(CCString::create("C"), "commander_name");
    s->setObject(commander, "commander");
    CCArray* cards = CCArray::create();
    for (int i = 0; i < 5; ++i) {
        CCDictionary* hero = CCDictionary::create();
        hero->setObject(CCString::createWithFormat("%d", 101 + (firstHero + i) % 4), "hero_id");
        hero->setObject(CCString::create("5"), "hero_level");
        hero->setObject(CCString::create("1"), "skill_level");
        cards->addObject(hero);
    }
    s->setObject(cards, "fight_card_list");
    return s;
}

void record(PVPManager* m, int kind, const std::string& text, const std::string& route) {
    m->dispatch(VXGameMessageInfo(kind, text, route, ""));
}

}  // namespace

QOR_FUZZ_TARGET(pvp_battle) {
    const std::string input = qorfuzz::text(data, size);
    qorfuzz::startGame();
    FakePvpConnection link;
    BattleSetup::purge();
    BattleStaticData::install(&qorfuzz::battleStaticData());
    CGameSceneHttpManager::getInstance()->userId = 42;

    PVPManager* m = PVPManager::createInstance();
    m->setLineup("Me", 1, {101, 102, 103, 104, 101, 102, 103, 104, 101, 102});
    m->connect(1);
    record(m, VXGameMessageInfo::kClientEvent, "PC_EV_CONNECTED", "PC_ST_CONNECTED");
    record(m, VXGameMessageInfo::kResponse, "{\"optcode\":\"true\"}", "pvp.qor.entry");
    record(m, VXGameMessageInfo::kServerPush, "{\"uids\":[\"42\",\"77\"],\"board_id\":\"f1\"}", "onPAIR");
    if (m->state != PVPManager::kMatched || !m->isHost) __builtin_trap();  // the harness pairs no more

    // The battle the opponent's line-up would have started, begun past its preparation.
    setStageBattleParams(7, 1);
    CCDictionary* description = CCDictionary::create();
    description->setObject(side(0), "local");
    description->setObject(side(2), "remote");
    DataManager::loadBattleInfo(description, false);
    battleParams().battle_type = 3;
    DataManager* dm = DataManager::create(m->seed > 0 ? m->seed : 1, false);
    m->allyReceived = true;
    m->localStep = m->remoteStep = 0;
    m->selfReady = m->opponentReady = true;
    dm->beginFighting();

    size_t start = 0, moves = 0;
    while (start < input.size() && moves++ < kMostMoves) {
        size_t end = input.find('\n', start);
        if (end == std::string::npos) end = input.size();
        const std::string move = input.substr(start, end - start);
        start = end + 1;
        if (PVPManager::getInstance() != m) break;
        m->handleMove(move);
        for (int i = 0; i < kFramesPerMove && DataManager::getInstance() == dm && !dm->isBattleOver(); ++i) {
            dm->update(1.0f / 30);
            if (PVPManager::getInstance() == m) m->update(1.0f / 30);
        }
    }
    DataManager::destroyInstance();
    PVPManager::destroyInstance();
    BattleStaticData::install(nullptr);
    BattleSetup::purge();
    CGameSceneHttpManager::getInstance()->userId = 0;
    qorfuzz::endGame();
}
