/*
 * Implements skills 66 to 70: a stance with a damaging shot, two ways of moving heroes between
 * slots, an escape from death and a plain heal. Blows and moves travel as launched bullets, while
 * heals and the stance apply at once. The proposal methods rate each skill for the auto battle,
 * and those of skill 68 that react to a bullet or a command rate highest. Random picks belong to
 * the replayed course of the battle, so their order and number matter.
 */
#include "Skills66to70.h"

#include "SkillSupport.h"
#include "battle/BattleSetup.h"
#include "battle/StateHash.h"
#include "battle/TargetQueries.h"
#include "battle/bullets/SharedBullets.h"

using namespace skillsupport;
using statehash::mix;

// Skill 66 -----------------------------------------------------------------------------------

SkillYuanShiPaoXiao::SkillYuanShiPaoXiao(QOR_SKILL_PARAMS)
    : Skill(QOR_SKILL_ARGS), m_damage(whole(A)), m_weakness(B), m_frames(frames(C)) {}

void SkillYuanShiPaoXiao::cast() {
    if (Hero* o = owner()) {
        giveBuff(o, 23, m_frames, 0);
        giveStatus(o, 16, m_frames);
    }
    if (BattleViewDelegate* v = view()) {
        float turn = m_ownerSide == 1 ? 180.0f : 0.0f;
        registerArmature(v, "BattleEffect/b_skill_66_sender_armature");
        v->playArmature("b_skill_66_sender_armature", 0, m_ownerSide, m_ownerSlot, 0, 0, 0.4f, turn, 0.7f);
        registerArmature0(v, "BattleEffect/b_skill_66_sender_2_arm");
        v->playArmature("b_skill_66_sender_2_arm", 0, m_ownerSide, m_ownerSlot, 0, 0, 1, 0, 1.0f);
        v->playSound(125, false);
    }
    // Into an empty cell too: the stance is what counts.
    launch(new BulletYuanShiPaoXiao(m_ownerSide, m_ownerSlot, enemySide(), m_ownerSlot, 12, m_damage, m_weakness,
                                    m_frames));
}

AutoBattleAction* SkillYuanShiPaoXiao::proposeAction() {
    if (!ownerReady()) return nullptr;
    Hero* e = heroAt(enemySide(), m_ownerSlot);
    if (!isLiving(e)) return nullptr;
    float h = static_cast<float>(e->getHp()), d = static_cast<float>(m_damage);
    float p = static_cast<float>(m_level * 100 + 500);
    // An enemy this blow can kill or nearly kill gets 8000 more, but not one so weak that most of
    // the damage would be wasted. With m_damage 100 the range is above 20 and up to 150 HP.
    if (h <= 1.5f * d && h > 0.2f * d) p += 8000;
    return propose(-1, -1, p);
}

BulletYuanShiPaoXiao::BulletYuanShiPaoXiao(int srcSide, int srcSlot, int dstSide, int dstSlot, int ticks, int d,
                                           float w, int wf)
    : Bullet(srcSide, srcSlot, dstSide, dstSlot, ticks, -1), damage(d), weaknessValue(w), weaknessFrames(wf) {
    reflectable = false;
    targetBound = false;
}

// The cell is looked up on arrival, so the damage and the weakness go to whoever stands there
// then, or to nobody.
void BulletYuanShiPaoXiao::hit() {
    Hero* h = heroAt(targetSide, targetSlot);
    if (!isLiving(h)) return;
    h->takeSkillDamage(damage, ownerId, false);
    giveBuff(h, 47, weaknessFrames, weaknessValue);
    giveStatus(h, 40, weaknessFrames);
}

uint64_t BulletYuanShiPaoXiao::hashState(uint64_t h) const {
    return mix(mix(mix(Bullet::hashState(h), damage), weaknessValue), weaknessFrames);
}

// Skill 67 -----------------------------------------------------------------------------------

SkillTianDiDuiHuan::SkillTianDiDuiHuan(QOR_SKILL_PARAMS) : Skill(QOR_SKILL_ARGS) {}

void SkillTianDiDuiHuan::cast() {
    launch(new BulletShuffle(m_ownerSide));
    // The enemy side is left out when a virtual hero stands opposite the owner; an empty cell
    // there does not stop the shuffle.
    Hero* opposite = heroAt(enemySide(), m_ownerSlot);
    if (!(opposite && opposite->isVirtual())) launch(new BulletShuffle(enemySide()));
}

AutoBattleAction* SkillTianDiDuiHuan::proposeAction() {
    if (!ownerReady()) return nullptr;
    // Pays off when outnumbered: 3 living against 4 gives 11900, equal numbers give -100. The
    // level plays no part.
    bool behind = countLivingHeroes(m_ownerSide) < countLivingHeroes(enemySide());
    return propose(-1, -1, behind ? 11900.0f : -100.0f);
}

// Skill 68 -----------------------------------------------------------------------------------

SkillChongXinTiaoZheng::SkillChongXinTiaoZheng(QOR_SKILL_PARAMS) : Skill(QOR_SKILL_ARGS) {
    m_targetMode = battleParams().enemy_type == 2 ? 2 : 3;
}

bool SkillChongXinTiaoZheng::isTargetValid() {
    return isLiving(heroAt(m_targetSide, m_targetSlot));
}

// Any other living hero of the target's side can be drawn, near or far. With heroes in slots 0, 1
// and 4 and the target in 1, the list is 0 and 4, and a draw of 0.6 gives index 1, slot 4. A
// target standing alone ends the cast without a draw.
void SkillChongXinTiaoZheng::cast() {
    std::vector<int> cands;
    for (int k = 0; k < 5; ++k)
        if (k != m_targetSlot && isLiving(heroAt(m_targetSide, k))) cands.push_back(k);
    if (cands.empty()) return;
    // Drawn even when the target has fallen meanwhile: the replay counts on the draw.
    int drawn = cands[static_cast<size_t>(whole(battleRandom() * static_cast<float>(cands.size())))];
    if (isLiving(heroAt(m_targetSide, m_targetSlot)) && isLiving(heroAt(m_targetSide, drawn)))
        launch(new BulletSwapPosition(m_targetSide, m_targetSlot, drawn));
}

AutoBattleAction* SkillChongXinTiaoZheng::proposeAction() {
    if (!ownerReady()) return nullptr;
    if (countLivingHeroes(m_ownerSide) <= 1 && countLivingHeroes(enemySide()) <= 1) return nullptr;
    // Starts at -4700 for level 3, so one of the two cases below has to lift it above zero: 10300
    // for an unopposed own hero with the lowest attack rate, 4300 for an unopposed enemy with the
    // highest. The swap then gives the free place to somebody else.
    float p = static_cast<float>(m_level * 100 - 5000);
    int side = -1, slot = -1;
    SlotList own = nonImmuneSlots(m_ownerSide);
    int u = selectUnopposedSlot(m_ownerSide);
    if (u >= 0 && selectLowestAttackRateSlot(m_ownerSide, nullptr, &own) == u) {
        side = m_ownerSide;
        slot = u;
        p += 15000;
    } else {
        SlotList foes = nonImmuneSlots(enemySide());
        int s = selectHighestAttackRateSlot(enemySide(), nullptr, &foes);
        if (s >= 0 && selectUnopposedSlot(enemySide()) == s) {
            side = enemySide();
            slot = s;
            p += 9000;
        }
    }
    if (p <= 0) return nullptr;
    return propose(side, slot, p);
}

AutoBattleAction* SkillChongXinTiaoZheng::proposeDefence(Bullet* b) {
    if (!b || !ownerReady() || b->sourceSide != enemySide() || b->targetSide != m_ownerSide || b->defended)
        return nullptr;
    if (!isLiving(heroAt(b->targetSide, b->targetSlot))) return nullptr;
    // Set only after the checks have passed, so that no second proposal answers the same bullet
    // and a refused one stays open to others.
    b->defended = true;
    return propose(m_ownerSide, b->targetSlot, 20000);
}

// Aims at the very hero whose command it answers. The command must not be null; one that is
// reserved or whose caster has no cast time is left alone.
AutoBattleAction* SkillChongXinTiaoZheng::proposeCounter(BattleCommand* c) {
    if (!ownerReady() || c->reserved != 0) return nullptr;
    if (!(getHeroCastTime(c->side, c->slot) > 0)) return nullptr;
    return answerCommand(c, m_ownerSide, m_ownerSlot, c->side, c->slot, static_cast<float>(m_level * 100 + 20000));
}

// Skill 69 -----------------------------------------------------------------------------------

SkillTaoTuoXianJing::SkillTaoTuoXianJing(QOR_SKILL_PARAMS)
    : Skill(QOR_SKILL_ARGS), m_heal(whole(A)), m_cooldown(frames(B)) {}

void SkillTaoTuoXianJing::update(float) {
    if (m_counter > 0) --m_counter;
}

// Returning true lets the owner die. The ally is picked before buff 33 is checked, and swapping
// those steps could change the random draws of a replay. The cooldown starts only after a
// successful escape, so a refused one costs nothing.
bool SkillTaoTuoXianJing::allowDeath() {
    if (m_counter > 0 || countLivingHeroes(m_ownerSide) == 0) return true;
    SlotList cands = nonImmuneSlots(m_ownerSide);
    int drawn = selectRandomLivingSlot(m_ownerSide, &cands);
    if (drawn < 0 || drawn == m_ownerSlot) return true;
    Hero* o = owner();
    if (!o || o->countBuffs(33) > 0) return true;
    o->removeDebuffs();
    // Makes the heal count from zero: an owner at -40 with m_heal 300 would otherwise come back
    // with 260.
    o->setHp(0);
    o->heal(m_heal);
    launch(new BulletSwapPosition(m_ownerSide, m_ownerSlot, drawn));
    m_counter = m_cooldown;
    battle()->recordEvent(6, o->getObjectId(), -1, -1);
    if (BattleViewDelegate* v = view()) {
        v->showSkillName(m_ownerSide, m_ownerSlot);
        v->playFrameAnimation("b_skill_69_sender_ani", 13, 0.03f, m_ownerSide, m_ownerSlot, 0, 0,
                              m_ownerSide == 1 ? 180.0f : 0.0f);
        v->playSound(126, false);
    }
    return false;
}

// The counter is the only field of this class that changes after construction, so it alone is
// hashed.
uint64_t SkillTaoTuoXianJing::hashState(uint64_t h) const {
    return mix(h, m_counter);
}

// Skill 70 -----------------------------------------------------------------------------------

SkillShenEnZhiChu::SkillShenEnZhiChu(QOR_SKILL_PARAMS) : Skill(QOR_SKILL_ARGS), m_heal(A) {
    m_targetMode = 2;
}

bool SkillShenEnZhiChu::isTargetValid() {
    return isLiving(heroAt(m_targetSide, m_targetSlot));
}

void SkillShenEnZhiChu::cast() {
    BattleViewDelegate* v = view();
    if (v) v->playParticles("BattleEffect/b_skill_70_sender_par.plist", m_ownerSide, m_ownerSlot, 0, 0, 0, 1.0f);
    Hero* t = heroAt(m_targetSide, m_targetSlot);
    if (!isLiving(t)) return;
    t->heal(whole(m_heal));
    if (v) {
        registerArmature(v, "BattleEffect/b_skill_70_receiver_armature");
        v->playArmature("b_skill_70_receiver_armature", 0, m_targetSide, m_targetSlot, 0, 0, 1,
                        m_targetSide == 1 ? 180.0f : 0.0f, 0.75f);
        v->playParticles("BattleEffect/b_skill_70_receiver_par.plist", m_targetSide, m_targetSlot, 0, 0, 0, 1.0f);
        v->playSound(127, false);
    }
}

AutoBattleAction* SkillShenEnZhiChu::proposeAction() {
    if (!ownerReady()) return nullptr;
    SlotList cands = nonImmuneSlots(m_ownerSide);
    int h = 0;
    int s = selectLowestHpSlot(m_ownerSide, &h, &cands);
    if (s < 0) return nullptr;
    // Holds the heal back until all of it is needed, measured against the owner's maximum HP. With
    // m_heal 400 and a maximum of 1000, a lowest HP of 599 qualifies and 600 does not.
    if (!(m_heal < static_cast<float>(owner()->getMaxHp() - h))) return nullptr;
    return propose(m_ownerSide, s, static_cast<float>(m_level * 100 + 500));
}
