/*
 * Carries out skills 16 to 20, which reach the enemy in three ways. Skills 16, 19 and 20 launch
 * bullets from cast(), one for each pattern slot or bolt; skill 17 launches from onOwnerAttack();
 * skill 18 uses no bullet and drains from update() while its owner holds a channel buff. Skill 18
 * therefore has state that changes from frame to frame and hashes it itself, while the bullets
 * defined here hash the numbers they carry.
 */
#include "Skills16to20.h"

#include "BulletQuShiELing.h"
#include "SkillSupport.h"
#include "battle/Commander.h"
#include "battle/StateHash.h"
#include "battle/TargetQueries.h"

using namespace skillsupport;
using statehash::mix;

// Skill 16 -----------------------------------------------------------------------------------

SkillShenZhiZhiShi::SkillShenZhiZhiShi(QOR_SKILL_PARAMS)
    : Skill(QOR_SKILL_ARGS), m_pattern(whole(A)), m_factor(B), m_reward(C) {}

void SkillShenZhiZhiShi::cast() {
    if (BattleViewDelegate* v = view()) {
        v->playSkillEffect(16, 0, m_ownerSide, m_ownerSlot, enemySide(), m_ownerSlot);
        v->playSound(63, false);
    }
    for (int k : patternSlots(m_pattern, enemySide(), m_ownerSlot, false))
        launch(new BulletShenZhiZhiShi(m_ownerSide, m_ownerSlot, enemySide(), k, 6, m_factor, m_reward));
}

AutoBattleAction* SkillShenZhiZhiShi::proposeAction() {
    if (!ownerReady() || countLivingHeroes(enemySide()) == 0) return nullptr;
    int count = 0;
    // Only enemies whose skill costs something count, since the damage is a multiple of that cost.
    // Each adds 80: level 1 with two of them gives 600 + 160 = 760.
    for (int k : livingSlotsBetween(enemySide(), m_ownerSlot - 1, m_ownerSlot + 1, false))
        count += heroAt(enemySide(), k)->getSkillCost() > 0;
    if (count == 0) return nullptr;
    return propose(-1, -1, static_cast<float>(m_level * 100 + 500 + count * 80));
}

BulletShenZhiZhiShi::BulletShenZhiZhiShi(int srcSide, int srcSlot, int dstSide, int dstSlot, int ticks, float f,
                                         float reward)
    : Bullet(srcSide, srcSlot, dstSide, dstSlot, ticks, -1), factor(f), manaReward(reward) {
    reflectable = false;
    targetBound = false;
}

void BulletShenZhiZhiShi::hit() {
    Hero* h = heroAt(targetSide, targetSlot);
    if (!isLiving(h) || h->isVirtual()) return;
    Skill* s = h->getSkill();
    // A factor of 30 against a skill of mana cost 4 deals 120; a hero without a skill counts as
    // cost 0.
    h->takeSkillDamage(whole(factor * (s ? s->getManaCost() : 0)), ownerId, false);
    playSound(64);
    // The reward depends on the blow above, so the hero's life is tested after the damage and not
    // before. It goes to the commander of the side that sent the bullet.
    Commander* c = battle()->getCommander(sourceSide);
    if (c && !h->isAlive()) c->addMana(manaReward);
}

uint64_t BulletShenZhiZhiShi::hashState(uint64_t h) const {
    return mix(mix(Bullet::hashState(h), factor), manaReward);
}

// Skill 17 -----------------------------------------------------------------------------------

SkillHuoYanFeiXing::SkillHuoYanFeiXing(QOR_SKILL_PARAMS) : Skill(QOR_SKILL_ARGS), m_burn(A), m_frames(frames(B)) {}

void SkillHuoYanFeiXing::onOwnerAttack(int, int kind) {
    Hero* o = owner();
    // Attacks of another kind, a fallen owner and an owner under buff 33 all stop here, before the
    // random pick, so they draw no target.
    if (kind != 2 || !isLiving(o) || o->countBuffs(33) > 0) return;
    // Immune heroes are taken out first, so the random pick cannot waste the bolt on one; with no
    // candidate left nothing is recorded or launched.
    SlotList cands = nonImmuneSlots(enemySide());
    int slot = selectRandomLivingSlot(enemySide(), &cands);
    if (slot < 0 || !isLiving(heroAt(enemySide(), slot))) return;
    battle()->recordEvent(6, o->getObjectId(), -1, -1);
    if (BattleViewDelegate* v = view()) v->showSkillName(m_ownerSide, m_ownerSlot);
    launch(new BulletHuoYanFeiXing(m_ownerSide, m_ownerSlot, enemySide(), slot,
                                   flightTicks(m_ownerSlot, slot, 0.26f), m_burn, m_frames));
}

BulletHuoYanFeiXing::BulletHuoYanFeiXing(int srcSide, int srcSlot, int dstSide, int dstSlot, int ticks, float b,
                                         int f)
    : Bullet(srcSide, srcSlot, dstSide, dstSlot, ticks, -1), burn(b), frames(f) {
    reflectable = false;
    targetBound = true;
}

void BulletHuoYanFeiXing::launch() {
    if (BattleViewDelegate* v = view()) {
        v->playFlyingSprite("b_skill_17_bullet_ani", 9, sourceSide, sourceSlot, targetSide, targetSlot,
                            static_cast<float>(flightTicks) / 30);
        v->playSound(65, false);
    }
}

void BulletHuoYanFeiXing::hit() {
    Hero* h = heroAt(targetSide, targetSlot);
    if (!isLiving(h)) return;
    // The burn carries ownerId for the credit of its damage; the status runs for the same frames
    // beside it.
    giveCreditedBuff(h, 49, frames, burn, ownerId);
    giveStatus(h, 39, frames);
}

uint64_t BulletHuoYanFeiXing::hashState(uint64_t h) const {
    return mix(mix(Bullet::hashState(h), burn), frames);
}

// Skill 18 -----------------------------------------------------------------------------------

SkillShengMingJiQu::SkillShengMingJiQu(QOR_SKILL_PARAMS)
    : Skill(QOR_SKILL_ARGS), m_damage(whole(A)), m_channelFrames(frames(B) + 1) {}

// Fixes the victim for the whole channel: the enemy with the lowest HP now, even if another
// becomes weaker later. The counter restarts so that each channel waits a full 30 updates for its
// first drain. If no enemy is found the slot is negative, and the next update() ends the channel.
void SkillShengMingJiQu::cast() {
    playSound(66);
    m_drainSide = enemySide();
    m_counter = 0;
    m_drainSlot = lowestHpFoe(m_drainSide);
    // A channel buff is never removable and freezes the cooldown of its own.
    if (Hero* o = owner()) o->addBuff(Buff::createBuff(27, m_channelFrames, -1, 0), false);
}

void SkillShengMingJiQu::update(float) {
    Hero* o = owner();
    if (!o) return;
    // Status 29 is given without a time limit, so it must be taken off by hand wherever the
    // channel ends: here when the buff has run out or was removed, and below when the victim has
    // fallen.
    if (!o->hasChannelBuff()) {
        o->removeStatusesOfType(29);
        return;
    }
    Hero* t = m_drainSlot >= 0 ? heroAt(m_drainSide, m_drainSlot) : nullptr;
    if (!isLiving(t)) {
        o->removeChannelBuffs();
        o->removeStatusesOfType(29);
        return;
    }
    // Given on the first update of the channel and again if something took it off; the count keeps
    // it from piling up.
    if (o->countStatuses(29) == 0) giveStatus(o, 29, -1, kRemovable, o->getObjectId());
    // Every 30th frame of the channel.
    if (m_counter++ < 29) return;
    m_counter = 0;
    int d = m_damage;
    // A victim with less HP than the damage takes its HP plus one: with damage 100 and 40 HP left,
    // d is 41. The heal below uses the same d.
    if (t->getHp() < d) d = t->getHp() + 1;
    t->takeSkillDamage(d, o->getObjectId(), false);
    playSound(67);
    // The owner is healed only if the victim can be selected and targeted; the damage above is
    // dealt in either case.
    if (t->isSelectable() && t->isTargetable()) o->heal(d);
}

AutoBattleAction* SkillShengMingJiQu::proposeAction() {
    if (!ownerReady() || countLivingHeroes(enemySide()) == 0) return nullptr;
    // No target is proposed, because cast() picks the victim itself.
    return propose(-1, -1, static_cast<float>(m_level * 100 + 500));
}

// These three are the fields that change after construction; without them two battles at different
// points of a drain would hash alike.
uint64_t SkillShengMingJiQu::hashState(uint64_t h) const {
    return mix(mix(mix(h, m_counter), m_drainSide), m_drainSlot);
}

// Skill 19 -----------------------------------------------------------------------------------

SkillQuShiELing::SkillQuShiELing(QOR_SKILL_PARAMS)
    : Skill(QOR_SKILL_ARGS), m_bolts(whole(A)), m_damage(whole(B)), m_lifetime(frames(C)), m_heal(D) {}

void SkillQuShiELing::cast() {
    playSound(68);
    // The bolts start with the same numbers and no target; each is a bullet of its own from here
    // on.
    for (int i = 0; i < m_bolts; ++i)
        launch(new BulletQuShiELing(m_ownerSide, m_ownerSlot, m_damage, m_lifetime, m_heal));
}

AutoBattleAction* SkillQuShiELing::proposeAction() {
    if (!ownerReady() || countLivingHeroes(enemySide()) == 0) return nullptr;
    return propose(-1, -1, static_cast<float>(m_level * 100 + 600));
}

// Skill 20 -----------------------------------------------------------------------------------

SkillChaoShengBoGongJi::SkillChaoShengBoGongJi(QOR_SKILL_PARAMS)
    : Skill(QOR_SKILL_ARGS), m_pattern(whole(A)), m_damage(B) {}

void SkillChaoShengBoGongJi::cast() {
    if (BattleViewDelegate* v = view()) {
        // The wave is drawn to the right for side 0 and turned by 180 degrees for the other side,
        // so it faces the enemy.
        bool own = m_ownerSide == 0;
        registerArmature(v, "BattleEffect/b_skill_20_sender_armature");
        v->playArmature("b_skill_20_sender_armature", 0, m_ownerSide, m_ownerSlot, 0, own ? -10.0f : 20.0f, 1,
                        own ? 0.0f : 180.0f, 0.7f);
        v->playSound(71, false);
    }
    for (int k : patternSlots(m_pattern, enemySide(), m_ownerSlot, false))
        launch(new BulletChaoShengBoGongJi(m_ownerSide, m_ownerSlot, enemySide(), k, 12, m_damage));
}

AutoBattleAction* SkillChaoShengBoGongJi::proposeAction() {
    if (!ownerReady()) return nullptr;
    float p = frontStrikePriority(enemySide(), m_ownerSlot, m_level, m_damage, 1.2f);
    // A negative priority from frontStrikePriority() means there is no strike to propose, so it
    // must not reach propose().
    return p < 0 ? nullptr : propose(-1, -1, p);
}

BulletChaoShengBoGongJi::BulletChaoShengBoGongJi(int srcSide, int srcSlot, int dstSide, int dstSlot, int ticks,
                                                 float d)
    : Bullet(srcSide, srcSlot, dstSide, dstSlot, ticks, -1), damage(d) {
    reflectable = false;
    targetBound = false;
}

void BulletChaoShengBoGongJi::hit() {
    hurtTarget(*this, damage);
}

uint64_t BulletChaoShengBoGongJi::hashState(uint64_t h) const {
    return mix(Bullet::hashState(h), damage);
}
