/*
 * Shared helpers for boss attacks: testing and burning heroes, timing flights, handing over
 * projectiles and looking up the view or a hero. The lookups return null when there is nothing to
 * find, and callers must test for it or pass the result to a helper that does.
 */
#include "BossRules.h"

#include <cstdlib>

#include "Boss.h"
#include "BossView.h"
#include "battle/BattleFrames.h"
#include "battle/Bullet.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "gamedata/ServerReply.h"

namespace bossrules {

// Null is accepted, so a lookup's result can be passed straight in.
bool isHittable(Hero* hero) {
    return hero && hero->isAlive() && hero->isIdleOrCasting() && hero->isTargetable();
}

void burnIfHittable(Hero* hero, float damage) {
    if (isHittable(hero)) hero->takeSkillDamage(ServerReply::heldInt(damage), -1, false);
}

int flightTicks(int toSlot, float secondsPerUnit) {
    // The factor by the number of columns between the two cells.
    static const float kDistanceFactors[] = {1.0f, 1.147f, 1.518f, 1.988f, 2.517f};
    int d = std::abs(toSlot);
    // A distance beyond the table falls back to 1 instead of reading past its end. Slot 2 at 0.3
    // seconds gives 1.518 * 0.3, about 0.455 seconds.
    float factor = d <= 4 ? kDistanceFactors[d] : 1.0f;
    return framesOfSeconds(factor * secondsPerUnit);
}

void launch(Bullet* bullet) {
    if (!bullet) return;
    if (DataManager* dm = DataManager::getInstance()) dm->addBullet(bullet);
    // Drops the creator's reference, with or without a battle to take the bullet. Callers must not
    // touch it after this call.
    bullet->release();
}

BossView* bossView() {
    DataManager* dm = DataManager::getInstance();
    Boss* boss = dm && dm->hasView() ? dm->getBoss(1) : nullptr;
    return boss ? boss->getSprite() : nullptr;
}

Hero* heroAt(int side, int slot) {
    DataManager* dm = DataManager::getInstance();
    return dm && side >= 0 && slot >= 0 && slot <= 4 ? dm->getHero(static_cast<unsigned>(side), slot) : nullptr;
}

}  // namespace bossrules
