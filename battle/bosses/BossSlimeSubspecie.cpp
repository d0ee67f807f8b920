#include "BossSlimeSubspecie.h"

#include "BossSlimeEffects.h"
#include "battle/BattleFrames.h"
#include "battle/StateHash.h"

// Skill 1: A the slow, B the poison per second, C the seconds of split idle before the attack
// and of the spit's effects.
BossSlimeSubspecie::BossSlimeSubspecie(const BossRecord& r, BattleSide* side, int sideIndex,
                                       cocos2d::CCNode* layer, int maxHp_, float hp_)
    : BossSlimeBase(r, side, sideIndex, layer, maxHp_, hp_) {
    BossSkill attack = findSkill(attackSkillId);
    spitFrames = framesOfSeconds(attack.C);
    spitPoison = attack.B;
    createView(layer);
}

Bullet* BossSlimeSubspecie::makeSpit(int slot) {
    return new BulletSmallSlimeSubspecieAttack(slot, slot, BulletSlimeSpit::kFlightTicks, spitDamage, spitFrames,
                                               spitPoison);
}

uint64_t BossSlimeSubspecie::hashState(uint64_t h) const {
    return statehash::mix(BossSlimeBase::hashState(h), spitPoison);
}
