/*
 * Implements skills 61 to 65 and the healing orb that skill 62 launches. Skill 61 gives its owner
 * lasting buffs and then watches on each update whether an enemy stands opposite. The others act
 * when cast, and those with a target look it up again then, since it may have fallen meanwhile.
 * The proposal methods serve the auto battle: null when nothing is worth casting, otherwise a
 * priority that grows by 100 per level. Durations are held in frames, 30 to the second.
 */
#include "Skills61to65.h"

#include "SkillSupport.h"
#include "battle/StateHash.h"
#include "battle/TargetQueries.h"

using namespace skillsupport;
using statehash::mix;

// Skill 61 -----------------------------------------------------------------------------------

SkillSheShouTianFu::SkillSheShouTianFu(QOR_SKILL_PARAMS)
    : Skill(QOR_SKILL_ARGS), m_attackBonus(whole(A)), m_damageBonus(B) {}

void SkillSheShouTianFu::applyPassive(int) {
    Hero* o = owner();
    if (!o) return;
    logPassive();
    // Owned: a second application finds them there and adds nothing.
    int id = o->getObjectId();
    giveStatus(o, 26, -1, kNotRemovable, id);
    giveBuff(o, 11, -1, m_damageBonus, kNotRemovable, id);
    giveStatus(o, 9, -1, kNotRemovable, id);
    giveBuff(o, 16, -1, static_cast<float>(m_attackBonus), kNotRemovable, id);
    giveStatus(o, 3, -1, kNotRemovable, id);
}

// Buff 12 itself records whether the bonus is on, so only a change acts. Without that count the
// skill name, animation and sound would start again on each update while nobody stands opposite.
void SkillSheShouTianFu::update(float) {
    Hero* o = owner();
    if (!isLiving(o)) return;
    int c = o->countBuffs(12);
    bool opposed = isLiving(heroAt(enemySide(), m_ownerSlot));
    if (opposed && c > 0) {
        o->removeBuffsOfType(12);
        o->removeStatusesOfType(11);
    } else if (!opposed && c == 0) {
        if (BattleViewDelegate* v = view()) {
            v->showSkillName(m_ownerSide, m_ownerSlot);
            registerArmature0(v, "BattleEffect/b_skill_61_sender_arm");
            v->playArmature("b_skill_61_sender_arm", 0, m_ownerSide, m_ownerSlot, 0, 0, 1,
                            m_ownerSide == 1 ? 180.0f : 0.0f, 0.5f);
            v->playSound(120, false);
        }
        // Comes on top of buff 11 from applyPassive: with m_damageBonus 0.2 the owner has 0.2
        // there and 0.4 here. It stays outside the view block because the battle must run the same
        // without a view.
        giveBuff(o, 12, -1, 2 * m_damageBonus, kNotRemovable, o->getObjectId());
        giveStatus(o, 11, -1, kNotRemovable, o->getObjectId());
    }
}

// Skill 62 -----------------------------------------------------------------------------------

SkillZiRanZhiZhu::SkillZiRanZhiZhu(QOR_SKILL_PARAMS)
    : Skill(QOR_SKILL_ARGS), m_orbs(whole(A)), m_heal(whole(B)), m_lifetime(frames(C)) {}

void SkillZiRanZhiZhu::cast() {
    playSound(121);
    for (int i = 0; i < m_orbs; ++i) launch(new BulletZiRanZhiZhu(m_ownerSide, m_ownerSlot, m_heal, m_lifetime));
}

AutoBattleAction* SkillZiRanZhiZhu::proposeAction() {
    if (!ownerReady() || countLivingHeroes(enemySide()) == 0) return nullptr;
    return propose(-1, -1, static_cast<float>(m_level * 100 + 500));
}

BulletZiRanZhiZhu::BulletZiRanZhiZhu(int side, int slot, int h, int frames)
    : heal(h), lifetime(frames), m_carrier(heroAt(side, slot)) {
    sourceSide = side;
    sourceSlot = slot;
    alive = true;
    // The orb checks its carrier on each update, so it holds a reference of its own. The hops stay
    // around the slot it was cast from, even if the carrier changes cells.
    if (m_carrier) m_carrier->retain();
    if (BattleViewDelegate* v = view()) {
        m_icon = v->addTrackedSprite("BattleEffect/b_skill_62_bullet_icon.png", 1);
        v->moveTrackedSprite(m_icon, BattleViewDelegate::kBoltPlace, side, slot, 0);
    }
    // Comes last because the first hop moves the icon, which needs alive set and m_icon filled in.
    chooseHop();
}

BulletZiRanZhiZhu::~BulletZiRanZhiZhu() {
    if (m_carrier) m_carrier->release();
}

// Picks the next stop among the source slot and its direct neighbours: slot 0 looks at 0 and 1,
// slot 2 at 1 to 3, slot 4 at 3 and 4. Without a wounded living hero free of immunity, the orb
// idles for one hop and looks again.
void BulletZiRanZhiZhu::chooseHop() {
    std::vector<int> cands;
    int from = sourceSlot == 0 ? 0 : sourceSlot == 4 ? 3 : sourceSlot - 1;
    int to = sourceSlot == 0 ? 1 : sourceSlot == 4 ? 4 : sourceSlot + 1;
    for (int k = from; k <= to; ++k) {
        Hero* h = heroAt(sourceSide, k);
        if (isLiving(h) && !h->hasImmunityBuff() && h->getHp() < h->getMaxHp()) cands.push_back(k);
    }
    int previous = currentTarget;
    currentTarget = cands.empty() ? -1 : selectLowestHpSlot(sourceSide, nullptr, &cands);
    // Drawn even when no target was found, so wounds do not alter the number of draws per hop. A
    // draw of 0.5 gives (0.2 + 0.8) * 30 = 30 frames.
    hopFrames = whole((battleRandom() * 0.4f + 0.8f) * 30);
    if (BattleViewDelegate* v = alive ? view() : nullptr) {
        // Wandering in place, or drifting on to the same one, looks the same: a loose loop.
        bool loop = currentTarget < 0 || currentTarget == previous || (previous < 0 && currentTarget == sourceSlot);
        int slot = currentTarget < 0 ? sourceSlot : currentTarget;
        v->moveTrackedSprite(m_icon, loop ? BattleViewDelegate::kBoltWobble : BattleViewDelegate::kBoltCurve,
                             sourceSide, slot, static_cast<float>(hopFrames) / 30);
    }
}

// Runs two countdowns: lifetime decides when the orb ends, hopFrames when it arrives. Lifetime
// falls in both branches, whether or not the carrier still lives. With hopFrames 30 the thirtieth
// update sees 1 and lands.
void BulletZiRanZhiZhu::update(float) {
    if (isLiving(m_carrier) && lifetime > 0) {
        --lifetime;
    } else {
        if (alive)
            if (BattleViewDelegate* v = view()) v->removeTrackedSprite(m_icon, 0.5f);
        alive = false;
        if (lifetime >= 1) --lifetime;
    }
    int was = hopFrames;
    if (hopFrames >= 1) --hopFrames;
    if (was > 1) return;
    // An orb ending in this frame still heals on arrival.
    Hero* h = heroAt(sourceSide, currentTarget);
    // Whoever stands in the chosen slot on arrival is healed; after an idle hop currentTarget is
    // -1 and nobody is.
    if (isLiving(h)) {
        h->heal(heal);
        if (BattleViewDelegate* v = view())
            v->playParticles("BattleEffect/b_skill_63_receiver_par.plist", sourceSide, currentTarget, 0, 0, 0, 1.0f);
    }
    chooseHop();
}

// Covers the values that steer later frames. The icon belongs to the view and must stay out, or a
// battle without one would hash differently.
uint64_t BulletZiRanZhiZhu::hashState(uint64_t h) const {
    return mix(mix(mix(mix(Bullet::hashState(h), heal), lifetime), hopFrames), currentTarget);
}

// Skill 63 -----------------------------------------------------------------------------------

SkillZhiYu::SkillZhiYu(QOR_SKILL_PARAMS) : Skill(QOR_SKILL_ARGS), m_regeneration(A), m_frames(frames(B)) {
    m_targetMode = 2;
}

bool SkillZhiYu::isTargetValid() {
    return isLiving(heroAt(m_targetSide, m_targetSlot));
}

void SkillZhiYu::cast() {
    if (BattleViewDelegate* v = view())
        v->playParticles("BattleEffect/b_skill_63_sender_par.plist", m_ownerSide, m_ownerSlot, 0, 0, 0, 1.0f);
    Hero* t = heroAt(m_targetSide, m_targetSlot);
    if (!isLiving(t)) return;
    giveBuff(t, 20, m_frames, m_regeneration);
    giveStatus(t, 7, m_frames);
    playSound(122);
}

AutoBattleAction* SkillZhiYu::proposeAction() {
    if (!ownerReady()) return nullptr;
    SlotList cands = nonImmuneSlots(m_ownerSide);
    int h = 0;
    int s = selectLowestHpSlot(m_ownerSide, &h, &cands);
    if (s < 0) return nullptr;
    // The need is measured against the owner's own maximum HP, as the data was tuned.
    float need = static_cast<float>(owner()->getMaxHp() - h);
    // Waits until the missing HP exceeds 80 percent of what the whole effect would restore. With
    // 50 per second over 300 frames that is 50 * 300 / 30 * 0.8 = 400.
    if (!(need > m_regeneration * static_cast<float>(m_frames) / 30 * 0.8f)) return nullptr;
    return propose(m_ownerSide, s, static_cast<float>(m_level * 100 + 500));
}

// Skill 64 -----------------------------------------------------------------------------------

SkillYaoShu::SkillYaoShu(QOR_SKILL_PARAMS) : Skill(QOR_SKILL_ARGS), m_frames(frames(A)) {
    m_targetMode = 1;
}

bool SkillYaoShu::isTargetValid() {
    return isLiving(heroAt(m_targetSide, m_targetSlot));
}

void SkillYaoShu::cast() {
    Hero* t = heroAt(m_targetSide, m_targetSlot);
    if (!isLiving(t) || t->isVirtual()) return;
    if (BattleViewDelegate* v = view()) {
        v->registerArmature("BattleEffect/b_buff_64_arm0.png", "BattleEffect/b_buff_64_arm0.plist",
                            "BattleEffect/b_buff_64_arm.ExportJson");
        v->registerArmature("BattleEffect/b_buff_64_arm0.png", "BattleEffect/b_skill_64_receiver_par.plist",
                            "BattleEffect/b_buff_64_arm.ExportJson");
        v->playArmature("b_buff_64_arm", 1, m_ownerSide, m_ownerSlot, 0, 0, 1, 0, 0.6f);
        v->playSound(123, false);
    }
    // Buff 33, given below, reaches beyond this skill: while a hero has it, the escape trap of
    // skill 69 lets it die and the periodic heal of skill 76 stands still.
    giveBuff(t, 31, m_frames, 0);
    giveStatus(t, 50, m_frames);
    giveBuff(t, 33, m_frames, 0);
    t->removeBuffs();
}

AutoBattleAction* SkillYaoShu::proposeAction() {
    if (!ownerReady()) return nullptr;
    SlotList cands = nonImmuneSlots(enemySide());
    float d = 0;
    int s = selectHighestNormalDamageSlot(enemySide(), &d, &cands);
    // This pick has to succeed even if an unopposed enemy then replaces it. At level 2 the
    // priority is 700, or 11500 for an unopposed enemy.
    if (s < 0 || d == 0) return nullptr;
    float p = static_cast<float>(m_level * 100 + 500);
    int target = selectUnopposedSlot(enemySide());
    if (target >= 0)
        p += 10800;
    else
        target = s;
    return propose(enemySide(), target, p);
}

// Passes over a command that is already reserved or whose caster has no cast time, which leaves no
// moment to answer in. The command must not be null. At level 2 the priority is 20700, above the
// 11500 proposeAction can reach.
AutoBattleAction* SkillYaoShu::proposeCounter(BattleCommand* c) {
    if (!ownerReady() || c->reserved != 0) return nullptr;
    if (!(getHeroCastTime(c->side, c->slot) > 0)) return nullptr;
    return answerCommand(c, m_ownerSide, m_ownerSlot, enemySide(), c->slot,
                         static_cast<float>(m_level * 100 + 20500));
}

// Skill 65 -----------------------------------------------------------------------------------

SkillShiXueShu::SkillShiXueShu(QOR_SKILL_PARAMS) : Skill(QOR_SKILL_ARGS), m_damageBonus(A), m_frames(frames(B)) {
    m_targetMode = 2;
}

bool SkillShiXueShu::isTargetValid() {
    return isLiving(heroAt(m_targetSide, m_targetSlot));
}

void SkillShiXueShu::cast() {
    BattleViewDelegate* v = view();
    if (v) {
        registerArmature(v, "BattleEffect/b_skill_65_receiver_armature");
        v->playArmature("b_skill_65_receiver_armature", 1, m_ownerSide, m_ownerSlot, 0, 0, 1, 0, 0.5333f);
    }
    Hero* t = heroAt(m_targetSide, m_targetSlot);
    if (!isLiving(t)) return;
    giveBuff(t, 11, m_frames, m_damageBonus);
    giveStatus(t, 8, m_frames);
    if (v) {
        v->playArmature("b_skill_65_receiver_armature", 0, m_targetSide, m_targetSlot, 0, 0, 1, 0, 1.5333f);
        v->playSkillEffect(65, 0, m_targetSide, m_targetSlot, m_ownerSide, m_ownerSlot);
        v->playSound(124, false);
    }
}

AutoBattleAction* SkillShiXueShu::proposeAction() {
    if (!ownerReady()) return nullptr;
    SlotList cands = nonImmuneSlots(m_ownerSide);
    // The damage factor is the attack rate the buffs scale.
    int s = selectHighestAttackRateSlot(m_ownerSide, nullptr, &cands);
    if (s < 0) return nullptr;
    // An unopposed own hero goes ahead of the one with the highest attack rate: at level 1 it
    // rates 300 + 12000 = 12300 against 300.
    float p = static_cast<float>(m_level * 100 + 200);
    int target = selectUnopposedSlot(m_ownerSide);
    if (target >= 0)
        p += 12000;
    else
        target = s;
    return propose(m_ownerSide, target, p);
}
