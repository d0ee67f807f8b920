/*
 * Carries out battle actions after a delay counted in updates. Every update lowers a counter; when
 * it reaches zero the bullet marks itself dead and acts once on the side it names, found through
 * the DataManager singleton. The hashes add the remaining countdown and the targets to the base
 * bullet's hash, so a pending action counts as part of the bullet's state.
 */
#include "SharedBullets.h"

#include "battle/BattleSide.h"
#include "battle/Commander.h"
#include "battle/DataManager.h"
#include "battle/StateHash.h"

BulletSiege::BulletSiege(int targetSide, int attackerObjectId) : siegeSide(targetSide) {
    ownerId = attackerObjectId;
}

void BulletSiege::update(float) {
    // Counting down before the test makes a start value of 18 reach 0 within the 18th call itself,
    // not one call later.
    if (countdown > 0) --countdown;
    if (countdown > 0) return;
    land();
}

void BulletSiege::land() {
    alive = false;
    DataManager* dm = DataManager::getInstance();
    // A boss side has no commander: the siege only ends.
    if (Commander* c = dm ? dm->getCommander(siegeSide) : nullptr) {
        c->hurt();
        dm->recordEvent(5, ownerId, -1, -1);
    }
}

BulletSwapPosition::BulletSwapPosition(int side_, int a, int b) : side(side_), slotA(a), slotB(b) {}

void BulletSwapPosition::update(float) {
    if (countdown > 0) --countdown;
    if (countdown > 0) return;
    alive = false;
    DataManager* dm = DataManager::getInstance();
    // With no battle or no such side the bullet has still ended; just the swap is left out.
    if (BattleSide* s = dm ? dm->getSide(static_cast<unsigned>(side)) : nullptr) s->swapSlots(slotA, slotB);
}

BulletShuffle::BulletShuffle(int side_) : side(side_) {}

void BulletShuffle::update(float) {
    if (countdown > 0) --countdown;
    if (countdown > 0) return;
    alive = false;
    DataManager* dm = DataManager::getInstance();
    if (BattleSide* s = dm ? dm->getSide(static_cast<unsigned>(side)) : nullptr) s->shuffleSlots();
}

uint64_t BulletSiege::hashState(uint64_t h) const {
    return statehash::mix(statehash::mix(Bullet::hashState(h), countdown), siegeSide);
}

uint64_t BulletSwapPosition::hashState(uint64_t h) const {
    h = statehash::mix(statehash::mix(Bullet::hashState(h), countdown), side);
    return statehash::mix(statehash::mix(h, slotA), slotB);
}

uint64_t BulletShuffle::hashState(uint64_t h) const {
    return statehash::mix(statehash::mix(Bullet::hashState(h), countdown), side);
}
