/*
 * Implements skills 71 to 76 on two shared bases and one separate class. The neighbour aura behind
 * 71 and 73 gives the heroes beside its owner a lasting buff, both when the passive is applied and
 * when one enters later. The side-wide buff behind 72, 74 and 75 differs only in the values their
 * constructors pass. Skill 76 counts updates and sends a healing bullet to each adjoining slot
 * when its period is up.
 */
#include "Skills71to76.h"

#include "SkillSupport.h"
#include "battle/StateHash.h"
#include "battle/TargetQueries.h"

using namespace skillsupport;
using statehash::mix;

// Skills 71 and 73 ---------------------------------------------------------------------------

SkillNeighbourAura::SkillNeighbourAura(QOR_SKILL_PARAMS, Types types)
    : Skill(QOR_SKILL_ARGS), m_bonus(whole(A)), m_types(types) {}

void SkillNeighbourAura::applyPassive(int) {
    Hero* o = owner();
    if (!o) return;
    logPassive();
    giveStatus(o, m_types.ownerStatus, -1, kNotRemovable, o->getObjectId());
    // Neighbours already in place take the same path as later arrivals. At the ends of the row
    // this asks for slot -1 or 5, for which heroAt has to return null.
    onHeroEnter(m_ownerSide, m_ownerSlot - 1);
    onHeroEnter(m_ownerSide, m_ownerSlot + 1);
}

void SkillNeighbourAura::onHeroEnter(int side, int slot) {
    Hero* o = owner();
    if (!isLiving(o) || side != m_ownerSide || (slot != m_ownerSlot - 1 && slot != m_ownerSlot + 1)) return;
    Hero* h = heroAt(side, slot);
    // A hero on the move counts as present even while isAlive is false.
    if (!h || !(h->isAlive() || h->isMoving())) return;
    // The owner's id lets a neighbour that enters again keep the one buff it has, as with the
    // passive of skill 61.
    giveBuff(h, m_types.neighbourBuff, -1, static_cast<float>(m_bonus), kNotRemovable, o->getObjectId());
    giveStatus(h, m_types.neighbourStatus, -1, kNotRemovable, o->getObjectId());
}

SkillHuJiaQiangHua::SkillHuJiaQiangHua(QOR_SKILL_PARAMS) : SkillNeighbourAura(QOR_SKILL_ARGS, {18, 6, 10}) {}

SkillBingRenZengQiang::SkillBingRenZengQiang(QOR_SKILL_PARAMS) : SkillNeighbourAura(QOR_SKILL_ARGS, {19, 16, 3}) {}

// Skills 72, 74 and 75 -----------------------------------------------------------------------

SkillSideWideBuff::SkillSideWideBuff(QOR_SKILL_PARAMS, Kind kind)
    : Skill(QOR_SKILL_ARGS),
      m_bonus(kind.wholeBonus ? static_cast<float>(whole(A)) : A),
      m_frames(frames(B)),
      m_kind(kind) {}

void SkillSideWideBuff::cast() {
    BattleViewDelegate* v = view();
    // The caster's effect: 72's icons (the flip an orbit camera makes) and 75's animation come
    // first, 74's icon after the buffs.
    if (v && m_kind.skillId == 72) v->playSkillEffect(72, 0, m_ownerSide, m_ownerSlot, -1, -1);
    if (v && m_kind.skillId == 75) v->playFrameAnimation("b_skill_75_sender_ani", 8, 0.03f, m_ownerSide, m_ownerSlot, 0, 0, 0);
    for (int k = 0; k < 5; ++k) {
        Hero* h = heroAt(m_ownerSide, k);
        if (!isLiving(h)) continue;
        giveBuff(h, m_kind.buffType, m_frames, m_bonus);
        giveStatus(h, m_kind.statusType, m_frames);
        // The buff is already given at this point; a virtual hero only goes without the animation.
        if (!v || (m_kind.skillId == 72 && h->isVirtual())) continue;
        static const struct {
            int id;
            const char* name;
            int frames;
        } kReceivers[] = {{72, "b_skill_72_receiver_ani", 7}, {74, "b_skill_74_receiver_ani", 19},
                          {75, "b_skill_75_receiver_ani", 20}};
        for (const auto& r : kReceivers)
            if (r.id == m_kind.skillId) v->playFrameAnimation(r.name, r.frames, 0.03f, m_ownerSide, k, 0, 0, 0);
    }
    if (v && m_kind.skillId == 74) v->playSkillEffect(74, 0, m_ownerSide, m_ownerSlot, -1, -1);
}

// Rates higher the more heroes it reaches, 80 for each living one. Skill 74 at level 2 with 3
// heroes gives 200 + 200 + 240 = 640.
AutoBattleAction* SkillSideWideBuff::proposeAction() {
    if (!ownerReady()) return nullptr;
    return propose(-1, -1,
                   static_cast<float>(m_level * 100 + m_kind.priorityBase + 80 * countLivingHeroes(m_ownerSide)));
}

SkillTuJiHaoLing::SkillTuJiHaoLing(QOR_SKILL_PARAMS) : SkillSideWideBuff(QOR_SKILL_ARGS, {72, 16, 3, 500, true}) {}

SkillJieWangWeiDun::SkillJieWangWeiDun(QOR_SKILL_PARAMS)
    : SkillSideWideBuff(QOR_SKILL_ARGS, {74, 6, 10, 200, true}) {}

// The final false keeps the bonus fractional, so an A of 0.15 stays 0.15, whereas 72 and 74 make
// theirs whole.
SkillKuangReShanDong::SkillKuangReShanDong(QOR_SKILL_PARAMS)
    : SkillSideWideBuff(QOR_SKILL_ARGS, {75, 11, 9, 500, false}) {}

// Skill 76 -----------------------------------------------------------------------------------

SkillYinYuShu::SkillYinYuShu(QOR_SKILL_PARAMS) : Skill(QOR_SKILL_ARGS), m_period(frames(A)), m_heal(whole(B)) {}

void SkillYinYuShu::applyPassive(int) {
    Hero* o = owner();
    if (!o) return;
    logPassive();
    giveStatus(o, 20, -1, kNotRemovable, o->getObjectId());
}

// While the owner is down or has buff 33 the count is held, not reset, and later goes on from
// where it stood. With m_period 90 the ninetieth counted update launches. Slots 0 and 4 send one
// bullet, the others two, and empty cells are aimed at as well.
void SkillYinYuShu::update(float) {
    Hero* o = owner();
    if (!isLiving(o) || o->countBuffs(33) > 0) return;
    if (++m_counter < m_period) return;
    m_counter = 0;
    float heal = static_cast<float>(m_heal);
    if (m_ownerSlot > 0)
        launch(new BulletYinYuShu(m_ownerSide, m_ownerSlot, m_ownerSide, m_ownerSlot - 1, 13, heal));
    if (m_ownerSlot + 1 <= 4)
        launch(new BulletYinYuShu(m_ownerSide, m_ownerSlot, m_ownerSide, m_ownerSlot + 1, 13, heal));
    playSound(131);
}

uint64_t SkillYinYuShu::hashState(uint64_t h) const {
    return mix(h, m_counter);
}

BulletYinYuShu::BulletYinYuShu(int srcSide, int srcSlot, int dstSide, int dstSlot, int ticks, float h)
    : Bullet(srcSide, srcSlot, dstSide, dstSlot, ticks, -1), heal(h) {
    reflectable = false;
    targetBound = false;
}

void BulletYinYuShu::launch() {
    if (BattleViewDelegate* v = view())
        v->playFrameAnimation("b_skill_76_sender_ani", 11, 0.04f, sourceSide, sourceSlot, 0, 0, 0);
}

// Heals whoever stands in the cell on arrival, as the bullet is not bound to the hero it was sent
// to.
void BulletYinYuShu::hit() {
    Hero* h = heroAt(targetSide, targetSlot);
    if (!isLiving(h)) return;
    h->heal(whole(heal));
    if (BattleViewDelegate* v = view())
        v->playParticles("BattleEffect/b_skill_63_receiver_par.plist", targetSide, targetSlot, 0, 0, 0, 1.0f);
}

uint64_t BulletYinYuShu::hashState(uint64_t h) const {
    return mix(Bullet::hashState(h), heal);
}
