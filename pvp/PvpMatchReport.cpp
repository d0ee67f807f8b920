/*
 * Reads the current battle through DataManager and turns it into a command list and a 64-bit hash
 * in the host's numbering. The hash takes in the list as well, so both depend on the same guest
 * test, and both need the battle to exist still.
 */
#include "pvp/PvpMatchReport.h"

#include <cstring>

#include "battle/BattleSetup.h"
#include "battle/BattleSide.h"
#include "battle/CGameRandom.h"
#include "battle/Commander.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "pvp/PvpMessage.h"

namespace {

bool isGuest() {
    return battleParams().battle_type == 4;
}

// FNV-1a over the bytes of each value.
struct Hash {
    uint64_t h = 1469598103934665603ull;
    template <class T>
    void add(const T& v) {
        unsigned char bytes[sizeof v];
        std::memcpy(bytes, &v, sizeof v);
        // Each byte changes all later mixing, so the order and width of the added values are part
        // of the result.
        for (unsigned char b : bytes) h = (h ^ b) * 1099511628211ull;
    }
};

}  // namespace

std::vector<BattleCommand> pvpHostSideCommands() {
    DataManager* dm = DataManager::getInstance();
    if (!dm) return {};
    // A copy, so turning the sides leaves the battle's own log as it was.
    std::vector<BattleCommand> log = dm->getReplayLog();
    if (isGuest())
        for (BattleCommand& c : log) {
            c.side = mirrorPvpSide(c.side);
            c.targetSide = mirrorPvpSide(c.targetSide);
        }
    return log;
}

uint64_t pvpHostSideHash() {
    DataManager* dm = DataManager::getInstance();
    if (!dm) return 0;
    Hash h;
    h.add(dm->getFrame());
    h.add(dm->getFramesLeft());
    h.add(dm->isBattleOver());
    if (CGameRandom* r = dm->getRandom()) {
        h.add(r->getState());
        h.add(r->getDraws());
    }
    // The guest visits side 1 and then 0, the host 0 and then 1, so both hash the host's side
    // first.
    const unsigned first = isGuest() ? 1 : 0;
    for (unsigned side : {first, 1 - first}) {
        BattleSide* s = dm->getSide(side);
        if (!s) continue;
        if (Commander* c = s->getCommander()) {
            h.add(c->getHp());
            h.add(c->getMana());
        }
        std::vector<Hero*> heroes;
        s->getAllHeroes(heroes);
        for (Hero* hero : heroes) {
            h.add(hero->getHeroId());
            h.add(hero->getRow());
            h.add(hero->getCellId());
            h.add(hero->getState());
            h.add(hero->getHp());
        }
    }
    // The sequence id stays out: a peer's command carries -2 here but its own number on the client
    // that gave it.
    for (const BattleCommand& c : pvpHostSideCommands()) {
        h.add(c.side);
        h.add(c.slot);
        h.add(c.targetSide);
        h.add(c.targetSlot);
        h.add(c.frame);
    }
    return h.h;
}
