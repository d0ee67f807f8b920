/*
 * Runs the slime's cycle on the ids of its actions: split, split idle with attacks, merge, heal,
 * merged idle, and split again. onActionEnd links one action to the next, while canUseSkill times
 * the attack and the split by the two idle counters. takesBossDamage reads the same id, so the
 * running action also decides whether a hit reaches the boss's HP.
 */
#include "BossSlimeBase.h"

#include "BossRules.h"
#include "BossView.h"
#include "battle/DataManager.h"
#include "battle/HeroVirtual.h"
#include "battle/StateHash.h"
#include "gamedata/ServerReply.h"

BossSlimeBase::BossSlimeBase(const BossRecord& r, BattleSide* side, int sideIndex, cocos2d::CCNode* layer,
                             int maxHp_, float hp_)
    : Boss(r, side, sideIndex, layer, maxHp_, hp_) {
    BossSkill split = findSkill(splitSkillId);
    for (HeroVirtual* p : parts) {
        // The parts' own HP and defence come from the split skill; the end of a merge sets them
        // again.
        p->setPartMaxHp(ServerReply::heldInt(split.B));
        p->setPartDefence(ServerReply::heldInt(split.C));
    }
    addAction(BossAction(this, kSplitLength, kSplit));
    addAction(BossAction(this, -1, kSplitIdle));
    BossAction attack(this, kAttackLength, kAttack);
    // Small slimes 5 to 1 wobble, then parts 4 to 0 spit, nine steps apart.
    attack.addPoint(9, &BossSlimeBase::wobble<5>);
    attack.addPoint(18, &BossSlimeBase::wobble<4>);
    attack.addPoint(27, &BossSlimeBase::wobble<3>);
    attack.addPoint(36, &BossSlimeBase::wobble<2>);
    attack.addPoint(45, &BossSlimeBase::wobble<1>);
    // A part spits 30 steps after its small slime wobbled: slime 5 is part 4, so 9 + 30 = 39. The
    // last spit, at 75, still fits in the action's 78 steps.
    attack.addPoint(39, &BossSlimeBase::spitFrom<4>);
    attack.addPoint(48, &BossSlimeBase::spitFrom<3>);
    attack.addPoint(57, &BossSlimeBase::spitFrom<2>);
    attack.addPoint(66, &BossSlimeBase::spitFrom<1>);
    attack.addPoint(75, &BossSlimeBase::spitFrom<0>);
    addAction(attack);
    addAction(BossAction(this, kMergeLength, kMerge));
    addAction(BossAction(this, kHealLength, kHeal));
    addAction(BossAction(this, -1, kMergedIdle));
    // The battle opens in the split form, without playing the split action.
    currentActionId = kSplitIdle;
    spitDamage = findSkill(attackSkillId).A;
}

void BossSlimeBase::update(float dt) {
    if (dead) return;
    Boss::update(dt);
    if (view()) updateDebugText();
    // Counted after the base update, so the id tested is the one that update left behind.
    if (action.id == kSplitIdle) ++splitIdleFrames;
    if (action.id == kMergedIdle) ++mergedIdleFrames;
}

// Drops the hit unless the slime is healing or in merged idle; during the split and merge actions
// it is lost as well.
void BossSlimeBase::takeNormalDamage(float damage, int part) {
    if (takesBossDamage()) Boss::takeNormalDamage(damage, part);
}

void BossSlimeBase::takeSkillDamage(float damage, int part) {
    if (takesBossDamage()) Boss::takeSkillDamage(damage, part);
}

void BossSlimeBase::onPartDepleted(int) {
    // A merge starts only from split idle or the attack. A second slime running out while the
    // merge plays must not restart it.
    if (action.id != kSplitIdle && action.id != kAttack) return;
    clearReady();
    playAction(kMerge);
}

void BossSlimeBase::showPartNode(int index) {
    if (view()) view()->showPartNode(index);
}

void BossSlimeBase::setPartsTargetable(bool on) {
    for (HeroVirtual* p : parts) {
        p->setTargetable(on);
        p->setSelectable(on);
    }
}

void BossSlimeBase::onActionStart(int actionId) {
    if (view()) view()->onActionStart(actionId);
    switch (actionId) {
        case kSplit:
            setPartsTargetable(false);
            // Refills the small slimes while they cannot be targeted, so none enters the new split
            // with the HP it had lost.
            for (HeroVirtual* p : parts) p->setHp(p->getMaxHp());
            break;
        case kSplitIdle:
            splitIdleFrames = 0;
            break;
        case kMerge:
            setPartsTargetable(false);
            for (HeroVirtual* p : parts) p->clearAttackWindup();
            break;
        case kHeal:
            // A is a share of the maximum, and the sum is capped: with a maximum of 1000, HP 900
            // and A 0.2, 1100 becomes 1000.
            hp = std::min(hp + maxHp * findSkill(healSkillId).A, maxHp);
            if (view()) view()->onHealed(hp / maxHp);
            break;
        default:
            break;
    }
}

void BossSlimeBase::onActionEnd(int actionId) {
    switch (actionId) {
        case kSplit:
            setPartsTargetable(true);
            if (view()) view()->onActionEnd(actionId);
            // Entering merged idle does not clear this count, so a heal cast in between lets it
            // run on. It is cleared here for the next merged form.
            mergedIdleFrames = 0;
            startCooldown();
            playAction(kSplitIdle);
            break;
        case kAttack:
            startCooldown();
            playAction(kSplitIdle);
            break;
        case kMerge: {
            BossSkill split = findSkill(splitSkillId);
            for (HeroVirtual* p : parts) {
                p->setPartMaxHp(ServerReply::heldInt(split.B));
                p->setPartDefence(ServerReply::heldInt(split.C));
            }
            // The parts are the targets of the big slime too; their hits count against the boss
            // once the heal runs.
            setPartsTargetable(true);
            if (view()) view()->onActionEnd(actionId);
            startCooldown();
            // A merge leads straight into a heal, without a cast.
            playAction(kHeal);
            break;
        }
        case kHeal:
            playAction(kMergedIdle);
            break;
        default:
            break;
    }
}

void BossSlimeBase::castSkill(BossSkill& skill) {
    if (skill.skillId == attackSkillId)
        playAction(kAttack);
    else if (skill.skillId == healSkillId)
        playAction(kHeal);
    else if (skill.skillId == splitSkillId)
        playAction(kSplit);
}

// Not a plain query: answering 1 also clears the counter, so asking again at once gives 0. Skill
// times are in seconds, 30 steps each. The attack needs more than its time and the split at least
// its time: for 2 seconds, 61 steps against 60. Other skills get 0.
int BossSlimeBase::canUseSkill(BossSkill& skill) {
    if (skill.skillId == attackSkillId && action.id == kSplitIdle &&
        static_cast<float>(splitIdleFrames) > skill.C * 30) {
        splitIdleFrames = 0;
        return 1;
    }
    if (skill.skillId == splitSkillId && action.id == kMergedIdle &&
        static_cast<float>(mergedIdleFrames) >= skill.A * 30) {
        mergedIdleFrames = 0;
        return 1;
    }
    return 0;
}

// Touches the view alone, so the wobble has no effect on the battle's state.
void BossSlimeBase::onAttackPoint(int smallSlime) {
    if (view()) view()->onActionPoint(kAttack, smallSlime);
}

void BossSlimeBase::spit(int slot) {
    // The subclass chooses the projectile; launch takes over the reference that makeSpit returns.
    bossrules::launch(makeSpit(slot));
}

void BossSlimeBase::updateDebugText() {
    setCommonDebugLines();
    static const char* const kPartNames[kPartCount] = {"史莱姆1", "史莱姆2", "史莱姆3", "史莱姆4", "史莱姆5"};
    setPartDebugLines(6, kPartNames);
    showDebugLines(11);
}

// Both counters decide when the next attack or split may come, so two battles that differ in them
// would drift apart.
uint64_t BossSlimeBase::hashState(uint64_t h) const {
    using statehash::mix;
    return mix(mix(Boss::hashState(h), splitIdleFrames), mergedIdleFrames);
}
