/*
 * Drives a boss through two phases split at half HP. Each hit passes through the base class first,
 * then checkWakeUp compares HP before and after it and may play the wake-up. The end of that
 * action sets enraged, which opens both the ground heat in update and the fire action in
 * castSkill. The fire action's timeline then calls chargeFireball and fireVolley. Random draws
 * come from DataManager's generator, so their number and order decide the battle's course.
 */
#include "BossLavaGiant.h"

#include <iterator>
#include <cstring>
#include <vector>

#include "BossLavaGiantBullets.h"
#include "BossRules.h"
#include "BossView.h"
#include "battle/CGameRandom.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/HeroVirtual.h"
#include "battle/StateHash.h"
#include "gamedata/ServerReply.h"

BossLavaGiant::BossLavaGiant(const BossRecord& r, BattleSide* side, int sideIndex, cocos2d::CCNode* layer,
                             int maxHp_, float hp_)
    : Boss(r, side, sideIndex, layer, maxHp_, hp_) {
    BossSkill reflect = findSkill(reflectSkillId);
    BossSkill backFire = findSkill(backFireSkillId);
    // A is the share taken off, so an A of 0.3 leaves the parts a rate of 0.7.
    partSkillDamageRate = 1 - reflect.A;
    reflectDamage = reflect.B;
    backFireballDamage = backFire.A;
    backFireballSplash = backFire.B;
    heatDamage = findSkill(heatSkillId).A;
    for (HeroVirtual* p : parts) p->setDamageTakenRate(partSkillDamageRate);

    addAction(BossAction(this, -1, kSleep));
    addAction(BossAction(this, -1, kIdle));
    addAction(BossAction(this, kWakeUpLength, kWakeUp));
    BossAction fire(this, kFireLength, kFire);
    fire.addPoint(kChargeFrame, &BossLavaGiant::chargeFireball);
    fire.addPoint(kVolleyFrame, &BossLavaGiant::fireVolley);
    addAction(fire);

    // A giant created at half HP or less starts awake. It must be settled here, because
    // checkWakeUp reacts only to a hit that crosses the half and would not fire for it later.
    enraged = hp <= maxHp / 2;
    currentActionId = enraged ? kIdle : kSleep;
    const char* names[] = {"SLEEP", "IDLE", "WAKEUP", "FIRE"};
    // Copying one byte less than the buffer keeps the terminator, since the array starts zeroed.
    for (int i = 0; i < 4; ++i) std::strncpy(behaviourNames[i], names[i], sizeof behaviourNames[i] - 1);
    heatCounter = 0;
    createView(layer);
}

void BossLavaGiant::update(float dt) {
    if (dead) return;
    Boss::update(dt);
    if (view()) {
        view()->onStep();
        updateDebugText();
    }
    if (enraged) heatGround();
}

// Called once per update while enraged. The counter starts at 0, so the first burn comes on the
// 31st call. The increment after the reset leaves it at 1, so later burns follow every 30 calls:
// 31, 61, 91.
void BossLavaGiant::heatGround() {
    if (heatCounter == kHeatInterval) {
        heatCounter = 0;
        DataManager* dm = DataManager::getInstance();
        for (int slot = 0; slot < 5 && dm; ++slot) bossrules::burnIfHittable(dm->getHero(0, slot), heatDamage);
    }
    ++heatCounter;
}

// Fires on the crossing alone: with a maximum of 1000, a hit from 600 to 500 wakes the giant,
// while one from 500 to 400 does not.
void BossLavaGiant::checkWakeUp(float hpBefore) {
    // A killing blow crosses half too, but a dead giant does not get up.
    if (!dead && hpBefore > maxHp / 2 && hp <= maxHp / 2) playAction(kWakeUp);
}

void BossLavaGiant::takeNormalDamage(float damage, int part) {
    // Read before the base call, which lowers hp; checkWakeUp needs both values.
    float before = hp;
    Boss::takeNormalDamage(damage, part);
    checkWakeUp(before);
    DataManager* dm = DataManager::getInstance();
    // The part number doubles as the attacker's slot: the hero of side 0 in the same column gets
    // the answer.
    Hero* attacker = dm ? dm->getHero(0, part) : nullptr;
    if (!attacker) return;
    attacker->takeSkillDamage(ServerReply::heldInt(reflectDamage), -1, false);
    attacker->addStatus(Status::createStatus(kBurnStatusType, kBurnStatusFrames, -1), false);
}

void BossLavaGiant::takeSkillDamage(float damage, int part) {
    float before = hp;
    Boss::takeSkillDamage(damage, part);
    checkWakeUp(before);
    throwBackFireball(part);
    if (view()) view()->onSkillHit(part);
}

void BossLavaGiant::throwBackFireball(int part) {
    DataManager* dm = DataManager::getInstance();
    if (!dm) return;
    // A draw of 0.5 gives 2.5, truncated to slot 2. The draw is made before the cell is looked up,
    // so an empty cell still uses one up. Whether the hero can be burned is tested on landing.
    int target = ServerReply::heldInt(dm->random() * 5);
    if (!dm->getHero(0, target)) return;
    bossrules::launch(new BossLavaGiantBackFireball(part, target, bossrules::flightTicks(target, 0.3f),
                                                    backFireballDamage, backFireballSplash));
}

void BossLavaGiant::castSkill(BossSkill& skill) {
    if (skill.skillId == fireSkillId) {
        // The cooldown is not restarted here: fireVolley does it when the fireballs leave.
        if (enraged)
            playAction(kFire);
        else
            resetSkillTimer();  // asleep: the choice is spent and the timer is ready again
        return;
    }
    // Only the volley is cast: any other timed skill does nothing and leaves the timer stopped.
}

void BossLavaGiant::onActionStart(int actionId) {
    if (view()) view()->onActionStart(actionId);
}

void BossLavaGiant::onActionEnd(int actionId) {
    switch (actionId) {
        case kWakeUp:
            // Set at the end of the wake-up, so for its 62 steps the giant neither heats the
            // ground nor fires.
            enraged = true;
            startCooldown();
            playAction(kIdle);
            break;
        case kFire:
            // No startCooldown here: the volley already started it at step 78 of 210.
            playAction(kIdle);
            break;
        default:
            break;
    }
}

void BossLavaGiant::chargeFireball() {
    if (view()) view()->onActionPoint(kFire, kChargeFrame);
}

void BossLavaGiant::fireVolley() {
    if (view()) view()->onActionPoint(kFire, kVolleyFrame);
    DataManager* dm = DataManager::getInstance();
    if (!dm) return;
    float total = findSkill(fireSkillId).A;
    float r = dm->random();
    std::vector<int> slots;
    for (int slot = 0; slot < 5; ++slot)
        if (Hero* h = dm->getHero(0, slot); h && h->isAlive()) slots.push_back(slot);
    // The draw picks how many fireballs fly, capped by the living heroes: 0.6 gives 2.4, truncated
    // to 2, plus 1 makes 3, or 2 if just two heroes live. With nobody alive n is 0, so the loop
    // and its division are skipped.
    int n = std::min(ServerReply::heldInt(r * 4) + 1, static_cast<int>(slots.size()));
    for (int i = 0; i < n; ++i) {
        // The pick draws from the battle's generator too, so a replay throws at the same heroes.
        int k = randomIndex(dm->random(), static_cast<int>(slots.size()));
        int slot = slots[static_cast<size_t>(k)];
        // Removing the chosen slot keeps the targets distinct.
        slots.erase(slots.begin() + k);
        // The skill's damage is shared out, not repeated: a total of 300 over 3 fireballs is 100
        // each.
        bossrules::launch(new BossLavaGiantFireball(0, slot, bossrules::flightTicks(slot, 0.6f), total / n));
    }
    startCooldown();
}

void BossLavaGiant::updateDebugText() {
    static const char* const kPartNames[kPartCount] = {"左手", "左臂", "头", "右臂", "右手"};
    showPartsAndBehaviour(kPartNames, behaviourNames, static_cast<int>(std::size(behaviourNames)));
}

// Adds the two values of this class that change during a battle and steer later steps. The damage
// numbers stay as the constructor set them.
uint64_t BossLavaGiant::hashState(uint64_t h) const {
    using statehash::mix;
    return mix(mix(Boss::hashState(h), enraged), heatCounter);
}
