/*
 * Runs the bolt as a small state machine driven by a tick counter. The constructor already makes
 * the first arrival; after that update counts down, and when the ticks run out arrive hands over
 * to the step of the current state, which picks the next target, state and flight time. Damage
 * adds up in m_dealt until the bolt ends and heals its owner from it. The battle knows the bolt by
 * slots and ticks alone, and the view just draws the flights.
 */
#include "BulletQuShiELing.h"

#include <vector>

#include "SkillSupport.h"
#include "battle/StateHash.h"
#include "battle/TargetQueries.h"

using namespace skillsupport;

// The owner's id and the sprite must be in place before arrive() at the end, because seek() uses
// both and chooses the first target there. A lifetime of 0 or less therefore ends the bolt inside
// the constructor, with a heal of 0.
BulletQuShiELing::BulletQuShiELing(int side, int slot, int damage, int lifetime, float heal)
    : m_damage(damage), m_lifetime(lifetime), m_heal(heal) {
    sourceSide = side;
    sourceSlot = slot;
    targetSide = 1 - side;
    reflectable = false;
    targetBound = false;
    Hero* o = heroAt(side, slot);
    m_ownerObjectId = o ? o->getObjectId() : -1;
    if (BattleViewDelegate* v = view()) m_sprite = v->addTrackedSprite("BattleEffect/b_skill_19_bullet_icon.png", 180);
    arrive();
}

int BulletQuShiELing::ownerSlot() const {
    DataManager* dm = battle();
    Hero* o = dm && m_ownerObjectId >= 0 ? dm->findHeroByObjectId(m_ownerObjectId) : nullptr;
    return o ? o->getSlot() : sourceSlot;
}

void BulletQuShiELing::update(float) {
    if (!alive) return;
    DataManager* dm = battle();
    Hero* o = dm && m_ownerObjectId >= 0 ? dm->findHeroByObjectId(m_ownerObjectId) : nullptr;
    if (!isLiving(o)) {
        alive = false;
        if (BattleViewDelegate* v = view()) v->removeTrackedSprite(m_sprite, 0);
        return;
    }
    if (m_lifetime > 0) --m_lifetime;
    int before = m_ticks;
    if (m_ticks > 0) --m_ticks;
    // Testing the value from before the decrement makes a hop of 15 ticks arrive on its 15th
    // update, and a count already at 0 arrive at once.
    if (before <= 1) arrive();
}

void BulletQuShiELing::arrive() {
    switch (m_state) {
        case kHome:
            home();
            break;
        case kToEnemy:
            atEnemy();
            break;
        default:
            seek();
            break;
    }
}

int BulletQuShiELing::chooseTarget() const {
    SlotList cands = nonImmuneSlots(targetSide);
    return selectRandomLivingSlot(targetSide, &cands);
}

void BulletQuShiELing::healOwner() {
    DataManager* dm = battle();
    Hero* o = dm && m_ownerObjectId >= 0 ? dm->findHeroByObjectId(m_ownerObjectId) : nullptr;
    if (o) o->heal(whole(static_cast<float>(m_dealt) * m_heal));
}

// Turns ticks into seconds at 30 a second, so m_ticks must be set before the call: 15 ticks give a
// flight of 0.5.
void BulletQuShiELing::moveSprite(int path, int side, int slot) {
    if (BattleViewDelegate* v = view())
        v->moveTrackedSprite(m_sprite, path, side, slot, static_cast<float>(m_ticks) / 30);
}

void BulletQuShiELing::home() {
    DataManager* dm = battle();
    Hero* o = dm && m_ownerObjectId >= 0 ? dm->findHeroByObjectId(m_ownerObjectId) : nullptr;
    BattleViewDelegate* v = view();
    if (isLiving(o)) {
        if (v) v->playSkillEffect(19, 0, o->getSide(), o->getSlot(), -1, -1);
        healOwner();
    }
    if (v) v->removeTrackedSprite(m_sprite, 0);
    alive = false;
}

void BulletQuShiELing::atEnemy() {
    Hero* h = heroAt(targetSide, m_targetSlot);
    if (isLiving(h) && h->isTargetable() && h->isSelectable()) {
        h->takeSkillDamage(m_damage, ownerId, false);
        playSound(70);
        // Adds the full damage handed over, whatever the hero made of it; a target that can't be
        // hit on arrival adds nothing.
        m_dealt += m_damage;
    }
    int previous = m_targetSlot;
    if (m_lifetime <= 0) {
        m_state = kHome;
        m_ticks = skillsupport::flightTicks(ownerSlot(), previous, 0.5f);
        moveSprite(BattleViewDelegate::kBoltStraight, sourceSide, ownerSlot());
        return;
    }
    int next = chooseTarget();
    // With nobody to hop to, the bolt flies back in the seeking state, so seek() decides on
    // arrival whether to look again or to heal and end.
    if (next < 0) {
        m_state = kSeeking;
        m_ticks = skillsupport::flightTicks(ownerSlot(), previous, 0.5f);
        moveSprite(BattleViewDelegate::kBoltStraight, sourceSide, ownerSlot());
        return;
    }
    // A hop costs 15 ticks per slot: from slot 1 to slot 4 it takes 45. Hitting the same hero
    // again takes 15 rather than 0.
    int d = next > previous ? next - previous : previous - next;
    m_targetSlot = next;
    m_ticks = d == 0 ? 15 : 15 * d;
    m_state = kToEnemy;
    moveSprite(d == 0 ? BattleViewDelegate::kBoltWobble : BattleViewDelegate::kBoltCurve, targetSide, next);
}

void BulletQuShiELing::seek() {
    BattleViewDelegate* v = view();
    if (m_lifetime <= 0) {
        healOwner();
        if (v && m_sprite) {
            v->playSound(69, false);
            v->removeTrackedSprite(m_sprite, 0.1f);
            v->playSkillEffect(19, 0, sourceSide, ownerSlot(), -1, -1);
        }
        alive = false;
        return;
    }
    int next = chooseTarget();
    if (v) v->moveTrackedSprite(m_sprite, BattleViewDelegate::kBoltPlace, sourceSide, ownerSlot(), 0);
    if (next < 0) {
        // Nobody to seek: circle the owner a while and look again.
        m_ticks = whole(battleRandom() * 20 + 39);
        moveSprite(BattleViewDelegate::kBoltCircle, sourceSide, ownerSlot());
        return;
    }
    m_targetSlot = next;
    m_state = kToEnemy;
    // The first hop from home is quicker than the hops between enemies.
    m_ticks = whole(distanceFactorByDifference(ownerSlot(), next) * 0.5f * 30 * 0.6f);
    moveSprite(BattleViewDelegate::kBoltStraight, targetSide, next);
}

// Leaves out m_sprite, which differs between a battle with a view and one without.
uint64_t BulletQuShiELing::hashState(uint64_t h) const {
    using statehash::mix;
    h = mix(mix(mix(Bullet::hashState(h), m_damage), m_lifetime), m_dealt);
    h = mix(mix(mix(h, m_heal), m_ownerObjectId), m_targetSlot);
    return mix(mix(h, m_ticks), m_state);
}
