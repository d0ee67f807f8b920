/*
 * Drives one flight by counting steps: update launches, counts down, warns and lands, while launch
 * and hit are left to subclasses. A reflection reuses the same object with its two ends swapped,
 * so update clears alive only at a landing that is not sent back.
 */
#include "battle/Bullet.h"

#include <utility>

#include "battle/AutoBattleController.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/StateHash.h"

Bullet::Bullet(int sSide, int sSlot, int tSide, int tSlot, int ticks, int owner)
    : ticksLeft(ticks),
      sourceSide(sSide),
      sourceSlot(sSlot),
      targetSide(tSide),
      targetSlot(tSlot),
      flightTicks(ticks),
      reflectable(true),
      ownerId(owner),
      targetBound(true) {}

Bullet::Bullet() = default;

void Bullet::update(float) {
    if (!alive) return;
    if (!launched) {
        launch();
        launched = true;
    }
    --ticksLeft;
    // The launching step is counted too, so a flight of 10 warns on its 7th update and lands on
    // its 10th. One of 3 or fewer skips the mark and gives no warning.
    if (ticksLeft == 3) AutoBattleController::notifyBulletAll(AutoBattleController::getList(), this);
    if (ticksLeft > 0) return;

    DataManager* dm = DataManager::getInstance();
    Hero* target =
        dm && targetSide >= 0 ? dm->getHero(static_cast<unsigned>(targetSide), targetSlot) : nullptr;
    if (target && target->isAlive() && !target->hasImmunityBuff() && !reflectionBlocked && reflectable &&
        target->hasReflectBuff()) {
        // This hit runs before the swap, while the target fields still name the reflecting hero.
        hit();
        if (dm && dm->hasView()) playReflectEffect();
        std::swap(sourceSide, targetSide);
        std::swap(sourceSlot, targetSlot);
        ticksLeft = flightTicks;
        launch();
        return;
    }
    hit();
    alive = false;
}

uint64_t Bullet::hashState(uint64_t h) const {
    using statehash::mix;
    h = mix(h, alive);
    h = mix(h, launched);
    h = mix(h, reflectionBlocked);
    h = mix(h, ticksLeft);
    h = mix(h, sourceSide);
    h = mix(h, sourceSlot);
    h = mix(h, targetSide);
    h = mix(h, targetSlot);
    h = mix(h, flightTicks);
    h = mix(h, defended);
    return mix(h, ownerId);
}
