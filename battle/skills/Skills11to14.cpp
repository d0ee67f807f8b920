/*
 * Casts skills 11, 12 and 14 and rates them for the auto battle. The two attacks copy their
 * numbers into bullets, so nothing is inflicted until hit() runs and finds a living hero in the
 * target slot; skill 14 buffs its owner at once. proposeAction() weighs the same numbers against
 * the enemies and returns null when no cast is worth proposing. The bullets add their numbers to
 * the state hash, so a new field that hit() uses belongs there too.
 */
#include "Skills11to14.h"

#include "battle/StateHash.h"
#include "battle/TargetQueries.h"
#include "SkillSupport.h"

using namespace skillsupport;
using statehash::mix;

// Skill 11 -----------------------------------------------------------------------------------

SkillFuSheTuJi::SkillFuSheTuJi(QOR_SKILL_PARAMS)
    : Skill(QOR_SKILL_ARGS), m_slow(A), m_poison(B), m_frames(frames(C)) {
    m_targetMode = 1;
}

bool SkillFuSheTuJi::isTargetValid() {
    return isTargetAlive();
}

void SkillFuSheTuJi::cast() {
    // The target can have fallen since it was chosen; leaving here skips the particles and the
    // sound as well as the bolt.
    if (!isLiving(heroAt(m_targetSide, m_targetSlot))) return;
    if (BattleViewDelegate* v = view()) {
        bool own = m_ownerSide == 0;
        v->playParticles("BattleEffect/b_skill_11_sender_par.plist", m_ownerSide, m_ownerSlot, 0, own ? -20.0f : 20.0f,
                         own ? 0.0f : 180.0f, 1.0f);
        v->playSound(54, false);
    }
    launch(new BulletFuSheTuJi(m_ownerSide, m_ownerSlot, m_targetSide, m_targetSlot,
                               flightTicks(m_ownerSlot, m_targetSlot, 0.3f), m_slow, m_poison, m_frames));
}

AutoBattleAction* SkillFuSheTuJi::proposeAction() {
    if (!ownerReady()) return nullptr;
    int h = 0;
    int slot = lowestHpFoe(enemySide(), &h);
    if (slot < 0) return nullptr;
    float p = static_cast<float>(m_level * 100 + 500);
    int target = slot;
    // A slot from selectUnopposedSlot() takes precedence over the lowest HP and replaces it as
    // target. Otherwise the HP decides: poison 10 over 300 frames gives 10 * 300 * 1.4 = 4200, so
    // an enemy with 140 HP or less (140 * 30 = 4200) earns the 6400.
    if (int unopposed = selectUnopposedSlot(enemySide()); unopposed >= 0) {
        target = unopposed;
        p += 13500;
    } else if (static_cast<float>(h * 30) <= m_poison * static_cast<float>(m_frames) * 1.4f) {
        // The poison's whole damage would nearly finish it.
        p += 6400;
    }
    return propose(enemySide(), target, p);
}

BulletFuSheTuJi::BulletFuSheTuJi(int srcSide, int srcSlot, int dstSide, int dstSlot, int ticks, float s, float p,
                                 int f)
    : Bullet(srcSide, srcSlot, dstSide, dstSlot, ticks, -1), slow(s), poison(p), frames(f) {
    reflectable = true;
    targetBound = true;
}

void BulletFuSheTuJi::launch() {
    if (BattleViewDelegate* v = view()) {
        // The picture flies for ticks / 30, so 15 ticks give 0.5, to keep step with the bullet's
        // own flight.
        v->playFlyingParticles("BattleEffect/b_skill_11_bullet_par.plist", sourceSide, sourceSlot, targetSide,
                               targetSlot, static_cast<float>(flightTicks) / 30, true);
        v->playSound(55, false);
    }
}

void BulletFuSheTuJi::hit() {
    Hero* h = heroAt(targetSide, targetSlot);
    if (!isLiving(h)) return;
    // Poison, slow and status get the same number of frames and so run side by side. Only the
    // poison deals damage, so only it carries ownerId.
    giveCreditedBuff(h, 50, frames, poison, ownerId);
    giveBuff(h, 47, frames, slow);
    giveStatus(h, 41, frames);
    if (BattleViewDelegate* v = view())
        v->playParticles("BattleEffect/b_skill_11_receiver_par.plist", targetSide, targetSlot, 0,
                         targetSide == 0 ? -20.0f : 20.0f, 0, 1.0f);
}

uint64_t BulletFuSheTuJi::hashState(uint64_t h) const {
    return mix(mix(mix(Bullet::hashState(h), slow), poison), frames);
}

// Skill 12 -----------------------------------------------------------------------------------

SkillJuDuXinXing::SkillJuDuXinXing(QOR_SKILL_PARAMS)
    : Skill(QOR_SKILL_ARGS), m_pattern(whole(A)), m_damage(B), m_frames(frames(C)) {}

void SkillJuDuXinXing::cast() {
    if (BattleViewDelegate* v = view()) {
        v->playSound(57, false);
        v->playSkillEffect(12, 0, m_ownerSide, m_ownerSlot, enemySide(), m_ownerSlot);
    }
    for (int k : patternSlots(m_pattern, enemySide(), m_ownerSlot, false))
        launch(new BulletJuDuXinXing(m_ownerSide, m_ownerSlot, enemySide(), k, 15, m_damage, m_frames));
}

AutoBattleAction* SkillJuDuXinXing::proposeAction() {
    if (!ownerReady()) return nullptr;
    std::vector<int> cands = livingSlotsBetween(enemySide(), m_ownerSlot - 1, m_ownerSlot + 1, true);
    if (cands.empty()) return nullptr;
    // The damage counts per 30 frames: 20 over 150 frames make 100 in all. The bonus then goes to
    // a lowest HP from 20 to 120: above that the poison leaves too much standing, below it much of
    // the poison is wasted.
    float total = m_damage * static_cast<float>(m_frames) / 30;
    int h = 0;
    selectLowestHpSlot(enemySide(), &h, &cands);
    float p = static_cast<float>(m_level * 100 + 500);
    if (static_cast<float>(h) <= total * 1.2f && static_cast<float>(h) >= total * 0.2f) p += 8000;
    return propose(-1, -1, p);
}

BulletJuDuXinXing::BulletJuDuXinXing(int srcSide, int srcSlot, int dstSide, int dstSlot, int ticks, float d, int f)
    : Bullet(srcSide, srcSlot, dstSide, dstSlot, ticks, -1), damage(d), frames(f) {
    // The star is aimed at a slot of the pattern, not at a chosen hero; hit() looks the slot up on
    // arrival and does nothing if no living hero is there.
    reflectable = false;
    targetBound = false;
}

void BulletJuDuXinXing::hit() {
    Hero* h = heroAt(targetSide, targetSlot);
    if (!isLiving(h)) return;
    giveCreditedBuff(h, 53, frames, damage, ownerId);
    giveStatus(h, 42, frames);
}

uint64_t BulletJuDuXinXing::hashState(uint64_t h) const {
    return mix(mix(Bullet::hashState(h), damage), frames);
}

// Skill 14 -----------------------------------------------------------------------------------

SkillJiDuJiKe::SkillJiDuJiKe(QOR_SKILL_PARAMS)
    : Skill(QOR_SKILL_ARGS), m_attack(A), m_drain(B), m_frames(frames(C)) {}

void SkillJiDuJiKe::cast() {
    playSound(60);
    Hero* o = owner();
    if (!o) return;
    giveBuff(o, 16, m_frames, m_attack);
    giveBuff(o, 10, m_frames, m_drain);
    giveStatus(o, 1, m_frames);
}

AutoBattleAction* SkillJiDuJiKe::proposeAction() {
    // Proposed only against a living enemy in the slot opposite. Lost HP adds at most 50, half of
    // what one level adds: level 2 at 40% HP gives 700 + 30 = 730.
    if (!ownerReady() || !isLiving(heroAt(enemySide(), m_ownerSlot))) return nullptr;
    return propose(-1, -1, static_cast<float>(m_level * 100 + 500) + (1 - owner()->getHpRatio()) * 50);
}
