#include "BossSlime.h"

#include "BossSlimeEffects.h"
#include "battle/BattleFrames.h"

// Skill 1: A the slow of the spit, B the seconds of its effects, C the seconds of split idle
// before the attack.
BossSlime::BossSlime(const BossRecord& r, BattleSide* side, int sideIndex, cocos2d::CCNode* layer, int maxHp_,
                     float hp_)
    : BossSlimeBase(r, side, sideIndex, layer, maxHp_, hp_) {
    spitFrames = framesOfSeconds(findSkill(attackSkillId).B);
    createView(layer);
}

Bullet* BossSlime::makeSpit(int slot) {
    return new BulletSmallSlimeAttack(slot, slot, BulletSlimeSpit::kFlightTicks, spitDamage, spitFrames);
}
