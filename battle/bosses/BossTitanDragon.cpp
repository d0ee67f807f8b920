/*
 * Runs a boss on a step counter: castSkill stores the skill's numbers and enters an attack, then
 * phaseStep, called once per update, counts down, lands the hit at a set count and moves through
 * recovery back to idle. After construction, enter is the one place that changes attackState,
 * which keeps the state, its step count and the view together. The numbers are stored because a
 * hit lands many steps after its cast.
 */
#include "BossTitanDragon.h"

#include "BossDragonEffects.h"
#include "BossRules.h"
#include "BossView.h"
#include "battle/BattleFrames.h"
#include "battle/BattleSetup.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/StateHash.h"
#include "gamedata/ServerReply.h"

namespace {
constexpr int kSilenceType = 37;
constexpr int kStunBuffType = 31, kStunStatusType = 36;
}  // namespace

BossTitanDragon::BossTitanDragon(const BossRecord& r, BattleSide* side, int sideIndex, cocos2d::CCNode* layer,
                                 int maxHp_, float hp_)
    : Boss(r, side, sideIndex, layer, maxHp_, hp_) {
    stepsLeft = kIdleSteps;
    attackState = kIdle;
    // The scripted battle sets the minimum and maximum cooldown alike, so the pause is fixed at
    // 105, and sets the running cooldown too, so the first pause matches.
    special = battleParams().special_boss;
    if (special) {
        cooldownMin = cooldownMax = kScriptedPause;
        cooldownTotal = cooldownLeft = kScriptedPause;
    }
    createView(layer);
}

void BossTitanDragon::update(float dt) {
    if (dead) return;
    Boss::update(dt);
    if (view()) updateDebugText();
    phaseStep();
}

void BossTitanDragon::enter(int state, int steps) {
    attackState = state;
    stepsLeft = steps;
    if (view()) view()->onActionStart(state);
}

void BossTitanDragon::castSkill(BossSkill& skill) {
    const int id = skill.skillId;
    if (special && id != fireSkillId) {
        resetSkillTimer();
        return;
    }
    if (id == stampSkillId) {
        stampDamage = skill.A;
        stunSeconds = skill.B;
        float r = 0;
        // Without a DataManager r stays 0, which picks the right stamp; a draw of exactly 0.5 does
        // too.
        if (DataManager* dm = DataManager::getInstance()) r = dm->random();
        enter(r > 0.5f ? kLeftStamp : kRightStamp, kAttackSteps);
    } else if (id == fireSkillId) {
        fireDamage = skill.A;
        burnDamage = skill.B;
        burnSeconds = skill.C;
        enter(kFire, kAttackSteps);
    } else if (id == roarSkillId) {
        silenceSeconds = skill.A;
        enter(kRoar, kAttackSteps);
    }
}

void BossTitanDragon::phaseStep() {
    const int s = stepsLeft;
    if (s < 1) {
        if (attackState == kFire || attackState == kRoar || attackState == kLeftStamp || attackState == kRightStamp) {
            // Each recovery state follows its attack in the enum, so adding 1 to kRoar, 3, gives
            // kRoarRecovery, 4.
            enter(attackState + 1, kRecoverySteps);
        } else {
            // Idle running out comes here too, so idle re-enters itself and calls startCooldown
            // again.
            enter(kIdle, kIdleSteps);
            startCooldown();
        }
        return;
    }
    // The tests below use the count before this decrement: starting from 90, fire or roar lands on
    // the 30th step and a stamp on the 57th. The count passes each value once, so an attack hits
    // once.
    stepsLeft = s - 1;
    if (s == kBreathHitAt && attackState == kFire) breatheFire();
    if (s == kBreathHitAt && attackState == kRoar) roar();
    // Slot 2 lies in both ranges, so either stamp reaches the middle hero.
    if (s == kStampHitAt && attackState == kLeftStamp) stamp(0, 2);
    if (s == kStampHitAt && attackState == kRightStamp) stamp(2, 4);
}

void BossTitanDragon::breatheFire() {
    if (view()) view()->onActionPoint(kFire, kBreathHitAt);
    DataManager* dm = DataManager::getInstance();
    const int frames = framesOfSeconds(burnSeconds);
    for (int slot = 0; dm && slot < 5; ++slot) {
        Hero* h = dm->getHero(0, slot);
        if (!bossrules::isHittable(h)) continue;
        h->takeSkillDamage(ServerReply::heldInt(fireDamage), -1, false);
        h->addBuff(Buff::createBuff(BuffBossDragonBurn::kType, frames, -1, burnDamage), false);
        h->addStatus(Status::createStatus(StatusBossDragonBurn::kType, frames, -1), false);
    }
}

void BossTitanDragon::roar() {
    if (view()) view()->onActionPoint(kRoar, kBreathHitAt);
    DataManager* dm = DataManager::getInstance();
    const int frames = framesOfSeconds(silenceSeconds);
    for (int slot = 0; dm && slot < 5; ++slot) {
        Hero* h = dm->getHero(0, slot);
        if (!bossrules::isHittable(h)) continue;
        if (view()) view()->onHeroAffected(slot);  // the silence on that hero
        // Type 37 has no entry in the class tables of createBuff and createStatus, so both objects
        // are plain ones that only carry the type and the time.
        h->addBuff(Buff::createBuff(kSilenceType, frames, -1, 0), false);
        h->addStatus(Status::createStatus(kSilenceType, frames, -1), false);
    }
}

void BossTitanDragon::stamp(int firstSlot, int lastSlot) {
    if (view()) view()->onActionPoint(attackState, kStampHitAt);
    DataManager* dm = DataManager::getInstance();
    const int frames = framesOfSeconds(stunSeconds);
    for (int slot = firstSlot; dm && slot <= lastSlot; ++slot) {
        Hero* h = dm->getHero(0, slot);
        if (!bossrules::isHittable(h)) continue;
        h->takeSkillDamage(ServerReply::heldInt(stampDamage), -1, false);
        h->addBuff(Buff::createBuff(kStunBuffType, frames, -1, 0), false);
        h->addStatus(Status::createStatus(kStunStatusType, frames, -1), false);
    }
}

void BossTitanDragon::updateDebugText() {
    setCommonDebugLines();
    static const char* const kPartNames[kPartCount] = {"左翅", "左腿", "头", "右腿", "右翅"};
    setPartDebugLines(6, kPartNames);
    setDebugLine(11, "%s", "");
    showDebugLines(12);
}

uint64_t BossTitanDragon::hashState(uint64_t h) const {
    using statehash::mix;
    // The stored skill numbers are mixed in because a hit still to come depends on them.
    h = mix(mix(mix(Boss::hashState(h), stepsLeft), attackState), special);
    h = mix(mix(mix(h, stampDamage), stunSeconds), fireDamage);
    return mix(mix(mix(h, burnDamage), burnSeconds), silenceSeconds);
}
