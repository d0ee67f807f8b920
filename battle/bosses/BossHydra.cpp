/*
 * Runs a five-headed boss whose attack action only starts a countdown on each head, while the
 * shots themselves come from update, step by step. A dive clears those countdowns, takes the parts
 * out of reach, shuffles them around the slots and brings them back with a wave. Slot, part object
 * and head kind have to move together in the shuffle, because shots are chosen by slot while
 * resistances sit on the part objects.
 */
#include "BossHydra.h"

#include <iterator>
#include <cstring>
#include <utility>

#include "BossHydraBullets.h"
#include "BossRules.h"
#include "BossView.h"
#include "battle/BattleFrames.h"
#include "battle/BattleSide.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/HeroVirtual.h"
#include "battle/StateHash.h"
#include "gamedata/ServerReply.h"

BossHydra::BossHydra(const BossRecord& r, BattleSide* side, int sideIndex, cocos2d::CCNode* layer, int maxHp_,
                     float hp_)
    : Boss(r, side, sideIndex, layer, maxHp_, hp_) {
    const char* names[] = {"发呆", "攻击", "潜水"};
    for (int i = 0; i < 3; ++i) std::strncpy(behaviourNames[i], names[i], sizeof behaviourNames[i] - 1);

    addAction(BossAction(this, -1, kIdle));
    addAction(BossAction(this, 1, kAttack));
    // The dive's timeline hangs on the skill's A: if that comes to 60 frames, the heads shuffle at
    // 30, resurface at 90 and the action ends at 120.
    const int under = framesOfSeconds(findSkill(diveSkillId).A);
    BossAction dive(this, under + 60, kDive);
    dive.addPoint(kShuffleFrame, &BossHydra::shuffle);
    dive.addPoint(under + 30, &BossHydra::resurface);
    addAction(dive);
    currentActionId = kIdle;

    // The resistances belong to the heads' part objects and move with them.
    const float strong = findSkill(strongSkillId).B;
    // Fixed indices are right only here, while head kind k still sits in slot k.
    parts[0]->setDamageTakenRate(0);     // skills do not hurt it
    parts[1]->setFixedNormalDamage(0);   // normal attacks do not hurt it
    parts[2]->setDamageScale(strong);
    parts[2]->setDamageTakenRate(strong);
    createView(layer);
}

// Must give the same frame as the resurface point set in the constructor, since the view is told
// of that point by this number.
int BossHydra::getResurfaceFrame() const {
    return framesOfSeconds(findSkill(diveSkillId).A) + 30;
}

void BossHydra::update(float dt) {
    if (dead) return;
    Boss::update(dt);
    if (view()) updateDebugText();
    // Runs after the base update, so heads armed by an action started in this step already count
    // down in it.
    stepHeads();
}

void BossHydra::castSkill(BossSkill& skill) {
    if (skill.skillId == attackSkillId)
        playAction(kAttack);
    else if (skill.skillId == diveSkillId)
        playAction(kDive);
}

void BossHydra::onActionStart(int actionId) {
    if (view()) view()->onActionStart(actionId);
    if (actionId == kAttack) {
        armHeads();
    } else if (actionId == kDive) {
        // Drops shots still pending, so no head winds up or spits from under water.
        for (int& c : shotCountdown) c = -1;
        for (HeroVirtual* p : parts) {
            p->setTargetable(false);
            p->setSelectable(false);
        }
    }
}

void BossHydra::onActionEnd(int actionId) {
    if (actionId == kAttack || actionId == kDive) {
        startCooldown();
        playAction(kIdle);
    }
}

// Gives a delay to idle heads only; one still counting keeps its own. A random value of 0.5 gives
// 75 + 36 = 111, so that head winds up on its 75th step and shoots on its 96th, 21 steps later.
void BossHydra::armHeads() {
    DataManager* dm = DataManager::getInstance();
    for (int& c : shotCountdown)
        if (c < 0 && dm) c = ServerReply::heldInt(dm->random() * 5 * 30) + 36;
}

void BossHydra::stepHeads() {
    for (int slot = 0; slot < kPartCount; ++slot) {
        // The tests below use the value from before the decrement.
        const int c = shotCountdown[slot];
        if (c < 0) continue;
        shotCountdown[slot] = c - 1;
        if (c == kDoneAt) {
            // Goes from 1 straight to -1, because armHeads takes any countdown of 0 or more for a
            // busy head.
            shotCountdown[slot] = -1;
            if (view()) view()->onPartEvent(slot, kHeadIdle);
        } else if (c == kShootAt) {
            shoot(slot);
        } else if (c == kWindUpAt) {
            if (view()) view()->onPartEvent(slot, kHeadWindUp);
        }
    }
}

// The slot sets the column and the kind found there sets the ball. Kinds 0 and 1 share the plain
// one; kind 2 multiplies the damage, so a base of 100 with A at 1.5 gives 150; kind 3 carries a
// heal amount and ignores the base.
void BossHydra::shoot(int slot) {
    const float base = findSkill(attackSkillId).A;
    switch (headKind[slot]) {
        case 2:
            bossrules::launch(new BulletBossHydraWaterball(slot, kShotFlightTicks, base * findSkill(strongSkillId).A));
            break;
        case 3:
            bossrules::launch(new BulletBossHydraWaterballRecover(slot, kShotFlightTicks, findSkill(healingSkillId).A));
            break;
        case 4:
            bossrules::launch(
                new BulletBossHydraWaterballSputtering(slot, kShotFlightTicks, base, findSkill(splashSkillId).A));
            break;
        default:
            bossrules::launch(new BulletBossHydraWaterball(slot, kShotFlightTicks, base));
            break;
    }
}

// Makes ten attempts rather than ten sure swaps. Both numbers are drawn before the test, so a
// skipped attempt uses up as many random values as a real one. Shot countdowns need no swap, since
// the start of the dive set them all to -1.
void BossHydra::shuffle() {
    DataManager* dm = DataManager::getInstance();
    BattleSide* side = dm ? dm->getSide(1) : nullptr;
    if (!side) return;
    for (int i = 0; i < kShuffleSwaps; ++i) {
        const int a = ServerReply::heldInt(dm->random() * 5);
        const int b = ServerReply::heldInt(dm->random() * 5);
        // Slots end at 4, and a random value of exactly 1 would give 5.
        if (a == b || a > 4 || b > 4) continue;
        side->swapSlotsInstant(a, b);
        std::swap(parts[a], parts[b]);
        std::swap(headKind[a], headKind[b]);
        if (view()) view()->onPartsSwapped(a, b);
    }
}

// Gives back both flags that the start of the dive took from the parts. The wave then strikes
// heroes that are alive and idle or casting; in any other state they escape it.
void BossHydra::resurface() {
    if (view()) view()->onActionPoint(kDive, getResurfaceFrame());
    for (HeroVirtual* p : parts) {
        p->setTargetable(true);
        p->setSelectable(true);
    }
    DataManager* dm = DataManager::getInstance();
    const int wave = ServerReply::heldInt(findSkill(diveSkillId).B);
    for (int slot = 0; dm && slot < 5; ++slot) {
        Hero* h = dm->getHero(0, slot);
        if (h && h->isAlive() && h->isIdleOrCasting()) h->takeSkillDamage(wave, -1, false);
    }
}

void BossHydra::updateDebugText() {
    static const char* const kPartNames[kPartCount] = {"头", "前爪", "翅膀", "后爪", "尾"};
    showPartsAndBehaviour(kPartNames, behaviourNames, static_cast<int>(std::size(behaviourNames)));
}

uint64_t BossHydra::hashState(uint64_t h) const {
    using statehash::mix;
    h = Boss::hashState(h);
    for (int k = 0; k < kPartCount; ++k) h = mix(mix(h, headKind[k]), shotCountdown[k]);
    return h;
}
