// What a hero does on its own in a frame: buffs, cooldown, attack timer and normal attack,
// the cast from request to release, the slide after a swap, death with the hand-over to the
// second row, revival and the auras of a hero coming onto the field.
#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>


#include "battle/BattleMatchLink.h"
#include "battle/BattleRules.h"
#include "battle/BattleSide.h"
#include "battle/BattleViewDelegate.h"
#include "battle/Commander.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/HeroView.h"
#include "battle/TargetQueries.h"
#include "battle/buffs/Buff.h"
#include "battle/bullets/SharedBullets.h"
#include "battle/skills/Skill.h"
#include "battle/weapons/Weapon.h"
#include "gamedata/ServerReply.h"

namespace {

// Null without a data manager or without a view, as in a headless battle, so callers test the
// result before each use.
BattleViewDelegate* battleView() {
    DataManager* dm = DataManager::getInstance();
    return dm ? dm->getView() : nullptr;
}

int currentFrame() {
    DataManager* dm = DataManager::getInstance();
    return dm ? dm->getFrame() : 0;
}

}  // namespace

// One frame of the battle. The short path below must leave the same state as fullFrame would for
// such a hero, so a change to the cooldown or to the state steps has to be made in both. An
// inactive hero returns before anything of it ticks.
void Hero::update(float dt) {
    const int state = m_state;
    if (state == kInactive) return;
    // Most frames of most heroes: no buffs, no statuses, no skill that needs its frame, no card to
    // draw and no death to test. Such a frame is the full one with nothing to do but the cooldown
    // and the state's own step; it is done here, calling out only at its end.
    if (!(m_buffs.empty() && m_statuses.empty() && m_skillIdle && !m_view && (m_hp > 0 || isOffField(state))))
        return fullFrame(dt);
    // The cooldown as updateSkills runs it for a hero without buffs (nothing freezes it), then
    // the state's step; a fallen hero's frame ends with its cooldown held at zero.
    const unsigned bit = stateBit(state);
    // The cooldown is zeroed before updateCasting because that call may release the cast and put
    // the hero back to idle; the refill then starts from zero on the next frame.
    if (bit & (stateBit(kDead) | stateBit(kCasting))) {
        m_cooldownProgress = 0;
        if (state == kCasting) updateCasting();
        return;
    }
    if (!(bit & (stateBit(kIdle) | stateBit(kMoving) | stateBit(kReviving)))) return;
    // The fill stops at the first value of 1 or more and is not clamped: with a step of 0.3 it
    // runs 0.3, 0.6, 0.9, 1.2 and stays there. The readiness tests therefore ask for >= 1, not for
    // equality.
    if (m_cooldownProgress < 1 && m_activeSkill) m_cooldownProgress += m_cooldownStep;
    if (state == kIdle)
        advanceAttackTimer(dt);
    else if (state == kReviving)
        updateReviving();
    else
        updateMoving();
}

// The death test comes first, so a hero that falls here passes the rest of the frame as a dead
// one: updateSkills holds its cooldown at zero and stepState finds no step for it. Each part reads
// m_state afresh, since the part before may have changed it.
void Hero::fullFrame(float dt) {
    // The rules' life test for a hero on the field (undying may put its HP back here).
    if (!(m_hp > 0) && !isOffField(m_state) && !keptByUndying()) die();
    // Asked after the death test, because dying clears the hero's effects.
    if (!m_buffs.empty() || !m_statuses.empty()) tickEffects(dt);
    updateSkills(dt);
    stepState(dt);
}

// Dead and inactive heroes match no branch and have no step.
inline void Hero::stepState(float dt) {
    // The states by how often a frame meets them.
    if (m_state == kIdle)
        advanceAttackTimer(dt);
    else if (m_state == kReviving)
        updateReviving();
    else if (m_state == kCasting)
        updateCasting();
    else if (m_state == kMoving)
        updateMoving();
}

void Hero::tickEffects(float dt) {
    // The buffs first: a buff's tick may hand this hero a status.
    if (!m_buffs.empty()) tickBuffs(dt);
    if (!m_statuses.empty()) tickStatuses();
}

// Ticks first and deletes afterwards. A buff that ends during the walk stays in the list as
// inactive until the sweep, so the indices hold. The size is read again each round, so a buff
// appended by a tick gets its own first tick in this same frame.
void Hero::tickBuffs(float dt) {
    if (m_buffs.empty()) return;
    // By index: a buff's tick may hand new buffs to this hero.
    for (size_t i = 0; i < m_buffs.size(); ++i) m_buffs[i]->tick(dt);
    // The hero owns its buffs, and the predicate runs once for each element, so deleting inside it
    // frees each ended buff exactly once.
    std::erase_if(m_buffs, [](Buff* b) {
        if (b->active) return false;
        delete b;
        return true;
    });
}

void Hero::tickStatuses() {
    // Statuses run out with or without a view: headless they would otherwise never end.
    if (m_statuses.empty()) return;
    // A status's tick touches that status only: the walk tells whether any has ended.
    bool ended = false;
    for (Status* s : m_statuses) {
        s->tick();
        ended |= !s->active;
    }
    if (ended) sweepStatuses();
}

// Same sweep as for the buffs; the card's status visuals are redrawn only if something was really
// removed.
void Hero::sweepStatuses() {
    size_t before = m_statuses.size();
    std::erase_if(m_statuses, [](Status* s) {
        if (s->active) return false;
        delete s;
        return true;
    });
    if (m_statuses.size() != before && view()) view()->refreshStatusVisuals();
}

// The idle flag is worked out after the walk because a skill's update may replace the list. With
// two or more skills it stays false and they are walked each frame; an empty list counts as idle.
void Hero::updateSkillSteps(float dt) {
    forEachSkill([dt](Skill* s) { s->update(dt); });
    // A lone skill that said it has nothing to do each frame is not called again, until the
    // list changes (setSkill).
    m_skillIdle = m_skills.empty() || (m_skills.size() == 1 && m_skills.front()->isIdleEachFrame());
}

// Inline in the frame, its only caller.
inline bool Hero::hasCooldownFreezingBuff() const {
    return std::any_of(m_buffs.begin(), m_buffs.end(),
                       [](const Buff* b) { return b->type == 27 || b->freezesCooldown; });
}

// Runs the cooldown, then the skills' frames, then the cast test for the card. The view gets the
// part still to wait: a progress of 0.25 is shown as 0.75.
inline void Hero::updateSkills(float dt) {
    const unsigned state = stateBit(m_state);
    if (state & (stateBit(kIdle) | stateBit(kMoving) | stateBit(kReviving))) {
        if (m_cooldownProgress < 1 && m_activeSkill && !isCooldownFrozen()) {
            m_cooldownProgress += m_cooldownStep;
            if (m_view) m_view->setCooldownRatio(1 - m_cooldownProgress);
        } else if (m_view) {
            m_view->setCooldownRatio(0);
        }
    } else if (state & (stateBit(kDead) | stateBit(kCasting))) {
        m_cooldownProgress = 0;
        if (m_view) m_view->setCooldownRatio(1);
    }
    if (!m_skillIdle) updateSkillSteps(dt);
    // The rules' cast test, for the card's ring and crystals; headless only its life test
    // counts (undying puts HP back), the answer itself goes nowhere.
    if (!m_view) {
        // Called for its side effect alone: an undying hero at HP 0 or below is put back to 1
        // here, so that a headless battle changes HP at the same point as one with a view.
        if (!(m_hp > 0)) isAlive();
        return;
    }
    // The result is dropped on purpose; checkCastReady sets the cost, the crystals and the ring on
    // the card as it runs.
    canCastNow();
    Skill* first = getSkill();
    if (first && !first->isActive() && m_state != kDead && m_state != kReviving) m_view->brightenSkillName();
}

// The timer runs from 0 to 1 and grows by the attack rate once a frame; the elapsed time is not
// used. At a rate of 0.25 the hero strikes on the fourth frame.
inline void Hero::advanceAttackTimer(float) {
    // Incapacitated, the timer stands; one walk over the buffs tells that and the rate.
    float r = m_baseAttackRate;
    if (!m_buffs.empty()) {
        bool incapacitated = false;
        r = attackRateWithBuffs(&incapacitated);
        if (incapacitated) return;
    }
    float before = m_attackTimer;
    m_attackTimer += r;
    // True only in the frame in which the timer passes the start of the swing. With a start of 0.5
    // and a rate of 0.2, the step from 0.4 to 0.6 plays it and the next one does not. A timer
    // standing exactly on the start still counts, which lets the swing play again after
    // resetActionTimers.
    if (view() && before <= m_attackAnimStart && m_attackAnimStart < m_attackTimer) {
        // No swing at a living foe that cannot be hit (a hidden boss part).
        DataManager* dm = DataManager::getInstance();
        Hero* e = dm ? dm->getHero(1 - m_side, m_slot) : nullptr;
        if (!(e && e->looksAlive() && e->isIdleOrCasting() && !e->isTargetable()))
            view()->playAttack(m_baseAttackRate > 0 ? r / m_baseAttackRate : 1);
    }
    // The surplus is dropped, not carried over: a timer at 1.2 restarts from 0, not from 0.2. It
    // is cleared before the attack, so whatever the attack sets on the timer is kept.
    if (m_attackTimer >= 1) {
        m_attackTimer = 0;
        normalAttack();
    }
}

// Strikes the foe in the same slot of the other side. If no living idle or casting hero stands
// there, or this hero carries a type 23 buff, a siege bullet goes at the other side instead. A
// virtual foe skips those tests and never leads to a siege.
void Hero::normalAttack() {
    DataManager* dm = DataManager::getInstance();
    if (!dm) return;
    Hero* e = dm->getHero(1 - m_side, m_slot);
    bool facesPart = e && e->isVirtual();
    if (!facesPart && (!e || !e->isAlive() || !e->isIdleOrCasting() || countBuffs(23) > 0)) {
        // A virtual attacker goes by -1, the id that stands for no hero.
        int attackerId = isVirtual() ? -1 : m_objectId;
        auto* siege = new BulletSiege(1 - m_side, attackerId);
        dm->addBullet(siege);
        // Adding takes the owner from the source cell, which a siege does not have.
        siege->ownerId = attackerId;
        // Gives up this method's own reference, so the owner id has to be written before it and
        // siege must not be touched after it.
        siege->release();
        if (view()) view()->playSiegeAttack();
        return;
    }
    // The timer was already reset by the caller, so an attack on an untargetable foe is spent
    // without a hit.
    if (!e->isTargetable()) return;
    if (BattleViewDelegate* v = battleView(); v && !isVirtual()) v->playSound(m_attackStyle, false);
    int result[2];
    // This draws battle random numbers, and both early returns come before it. Moving it above
    // them would shift the random sequence for everything that follows in the battle.
    calcNormalDamage(result, this, e);
    onAttackDealt(result[0], result[1]);
    e->takeNormalDamage(result);
}

// Runs before the foe takes the hit, so skills, weapon and life steal work with the damage as
// calculated, not with what the foe ends up losing.
void Hero::onAttackDealt(int damage, int kind) {
    forEachSkill([damage, kind](Skill* s) { s->onOwnerAttack(damage, kind); });
    if (m_weapon) m_weapon->onAttack(damage, kind);
    // The type 10 values add up to a share of the damage: 0.1 and 0.1 on a hit of 50 heal for
    // about 10. A tiny hit still heals 1, while a hit of zero damage heals nothing.
    float steal = sumBuffs(10);
    if (steal > 0 && damage > 0) {
        heal(std::max(1, ServerReply::heldInt(steal * static_cast<float>(damage))));
        if (view()) view()->playDrainBurst();
    }
}

bool Hero::canCastNow() {
    return checkCastReady(true);
}

// The life test is run once and its answer handed on, because isAlive may change HP while
// looksAlive does not. The card's cost, crystals and ring are brought up to date on the way,
// whichever test is used.
bool Hero::checkCastReady(bool ruleCall) {
    DataManager* dm = DataManager::getInstance();
    Commander* c = dm ? dm->getCommander(m_side) : nullptr;
    bool alive = ruleCall ? isAlive() : looksAlive();
    if (c && view() && alive) {
        view()->setSkillCost(getSkillCost());
        view()->setLitCrystals(c->getMana());
    }
    bool ready = castConditionsMet(alive);
    if (view()) ready ? view()->showSelectRing() : view()->hideSelectRing();
    return ready;
}

bool Hero::looksReadyToCast() const {
    return castConditionsMet(looksAlive());
}

// Looks at the first skill only. Mana equal to the cost is enough; without a commander mana counts
// as 0, so a skill with a cost above zero fails. Changes nothing, which is why the life test comes
// in as an argument.
bool Hero::castConditionsMet(bool alive) const {
    DataManager* dm = DataManager::getInstance();
    Commander* c = dm ? dm->getCommander(m_side) : nullptr;
    float mana = c ? c->getMana() : 0;
    Skill* s = getSkill();
    return s && s->isActive() && m_state == kIdle && !isCastBlocked() && mana >= getSkillCost() &&
           m_cooldownProgress >= 1 && alive;
}

// A touch on the card. A skill without a target (mode 0) becomes a command in the data manager's
// queue and is not cast here; any other mode marks the cells that may be chosen and leaves the
// hero waiting for a target.
void Hero::requestCast() {
    DataManager* dm = DataManager::getInstance();
    if (!dm) return;
    dm->clearSelection();
    dm->setSelection(m_side, m_slot);
    Commander* c = dm->getCommander(m_side);
    float mana = c ? c->getMana() : 0;
    std::vector<Skill*> skills = m_skills;
    for (Skill* s : skills) {
        if (!s->isActive()) continue;
        // A first check on the skill's own cost, which gives the player on side 0 a message. The
        // cost with the buffs summed in is tested afterwards by checkCastReady.
        if (s->getManaCost() > mana) {
            if (m_side == 0 && dm->getView()) dm->getView()->showNotEnoughMana(0);
            continue;
        }
        // A touch: the test must not change the hero (no undying HP reset here).
        if (!checkCastReady(false)) continue;
        int mode = s->getTargetMode();
        if (mode == 0) {
            dm->clearSelection();
            int turn = -1, seq = 0;
            if (isRealtimePVPBattle()) {
                turn = BattleMatchLink::running()->matchTurn();
                // Packs turn, side and slot into one number: turn 7, side 1, slot 3 gives 713. It
                // stays unique because side is 0 or 1 and slot is below 10. Outside realtime PVP
                // the turn stays -1 and the sequence 0.
                seq = turn * 100 + m_side * 10 + m_slot;
            }
            dm->addCommand(m_side, m_slot, -1, -1, turn, 0, 0, seq, 0, dm->getFrame(), 0);
            continue;
        }
        m_awaitingTarget = true;
        if (view()) view()->pulseBars();
        int other = 1 - m_side;
        for (int k = 0; k < 5; ++k) {
            // Which of the five slots get a mark: 1 the other side, 2 the own side, 3 both sides,
            // 4 the own side without this hero, 5 both sides without this hero.
            switch (mode) {
                case 1:
                    dm->addTargetMark(other, k);
                    break;
                case 2:
                    dm->addTargetMark(m_side, k);
                    break;
                case 3:
                    dm->addTargetMark(0, k);
                    dm->addTargetMark(1, k);
                    break;
                case 4:
                    if (k != m_slot) dm->addTargetMark(m_side, k);
                    break;
                case 5:
                    if (k != m_slot) dm->addTargetMark(m_side, k);
                    dm->addTargetMark(other, k);
                    break;
                default:
                    break;
            }
        }
        dm->refreshTargetMarks();
    }
}

void Hero::cancelTargetSelection() {
    m_awaitingTarget = false;
    if (view()) view()->stopPulseBars();
}

void Hero::markAsTarget() {
    m_targetMarked = true;
    if (view()) view()->showTargetMarks();
}

void Hero::unmarkAsTarget() {
    m_targetMarked = false;
    if (view()) view()->hideTargetMarks();
}

// Pays first and refreshes readiness next, so that the refresh sees the mana left by the payment.
// The cast itself begins after that.
void Hero::startCast() {
    m_awaitingTarget = false;
    forEachSkill([](Skill* s) { s->payCost(); });
    DataManager* dm = DataManager::getInstance();
    if (dm) dm->refreshCastReadiness();
    if (BattleViewDelegate* v = battleView()) {
        v->pauseForCast();
        if (view()) {
            view()->resumeCardVisuals();
            view()->playCastStart();
        }
        v->playSound(15, false);
    }
    if (view()) view()->setSkillBarRatio(0);
    beginCasting();
    // Type 54 buffs turn the cost into damage to the caster: a sum of 2 with a cost of 30 deals
    // 60, before the shares and rates of skill damage. The attacker is -1, so no hero is named as
    // its source.
    float costUp = sumBuffs(54);
    if (costUp > 0) {
        takeSkillDamage(ServerReply::heldInt(costUp * getSkillCost()), -1, false);
        if (view()) view()->playSkill26Receiver();
    }
}

// The sound handle is kept because releasing, interrupting or moving has to stop that same sound.
void Hero::beginCasting() {
    if (BattleViewDelegate* v = battleView()) m_castSound = v->playSound(14, true);
    m_actionProgress = 0;
    m_cooldownProgress = 0;
    forEachSkill([](Skill* s) { s->onCastBegin(); });
    DataManager* dm = DataManager::getInstance();
    // A step of 1 or more would fill the cast in a single frame, so the release is queued and the
    // hero never enters kCasting. With a step of 0.25 updateCasting releases on its fourth step.
    if (m_castStep >= 1) {
        if (dm) dm->queueCastRelease(this);
    } else {
        m_state = kCasting;
    }
}

// A blocking buff (type 31 or 37) pauses the cast; the progress is kept and goes on when the block
// ends.
void Hero::updateCasting() {
    if (isCastBlocked()) return;
    m_actionProgress += m_castStep;
    if (view()) view()->setSkillBarRatio(m_actionProgress);
    if (m_actionProgress >= 1) releaseCast();
}

namespace {

// The class name of a skill as the code names it, demangled once per class and thread.
const char* skillClassName(const Skill& skill) {
    // Map nodes do not move when the table grows, so the returned pointer stays valid until the
    // thread ends.
    thread_local std::unordered_map<std::type_index, std::string> names;
    auto [it, added] = names.try_emplace(std::type_index(typeid(skill)));
    if (added) {
        const char* mangled = typeid(skill).name();
        int status = -1;
        char* name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
        // If demangling fails the raw name is used. The demangled text comes from malloc and is
        // freed after the copy; freeing null does nothing.
        it->second = status == 0 && name ? name : mangled;
        std::free(name);
    }
    return it->second.c_str();
}

}  // namespace

void Hero::logCast(const char* note) const {
    // Returns before any name is looked up, so a quiet log costs almost nothing.
    if (cocos2d::getLogLevel() > cocos2d::LogLevel::Info) return;
    const Skill* skill = getSkill();
    // A hero whose skill took another's (a copy) says which one it came with.
    char copied[48] = "";
    if (m_originalInfo.skill.skillId != m_info.skill.skillId)
        std::snprintf(copied, sizeof copied, ", copied by its skill %d", m_originalInfo.skill.skillId);
    cocos2d::CCLogLevel(cocos2d::LogLevel::Info, "battle: side %d slot %d casts skill %d (%s)%s%s", m_side, m_slot,
                        m_info.skill.skillId, skill ? skillClassName(*skill) : "no class", copied,
                        note ? note : "");
}

void Hero::releaseCast() {
    DataManager* dm = DataManager::getInstance();
    if (BattleViewDelegate* v = battleView()) v->stopSound(m_castSound);
    if (view()) {
        view()->playCastEnd();
        view()->setSkillBarRatio(0);
    }
    if (dm) dm->countCast(getSkillId());
    // Each skill finishes its cast and its end hook before the others are told of it, so listeners
    // see the effect already done.
    forEachSkill([dm](Skill* s) {
        s->cast();
        s->onCastEnd();
        if (dm) dm->notifySkillCast(s);
    });
    // The cast may itself have moved this hero through moveToSlot. In that case the slide owns the
    // state and m_actionProgress, and resetting them here would cut it short.
    if (m_state != kMoving) {
        m_state = kIdle;
        resetActionTimers();
    }
}

// The cast is lost: the cooldown starts again from zero, and nothing here gives the paid cost
// back.
void Hero::interruptCast() {
    if (BattleViewDelegate* v = battleView()) v->stopSound(m_castSound);
    m_state = kIdle;
    resetActionTimers();
    m_cooldownProgress = 0;
    if (view()) view()->setCooldownRatio(1);
}

void Hero::notifySkillCast(Skill* skill) {
    forEachSkill([skill](Skill* s) { s->onAnySkillCast(skill); });
}

void Hero::notifyNeighbourEntered(int side, int slot) {
    forEachSkill([side, slot](Skill* s) { s->onHeroEnter(side, slot); });
}

// Moves the hero in the rules at once; the slide only keeps it off the field for a while. A
// casting hero loses its cast and its cooldown, an idle one keeps its cooldown, and in any other
// state the state stays as it is while the slot still changes.
void Hero::moveToSlot(int slot) {
    if (m_state == kCasting) {
        if (BattleViewDelegate* v = battleView()) v->stopSound(m_castSound);
        m_state = kMoving;
        resetActionTimers();
        m_cooldownProgress = 0;
        if (view()) view()->setCooldownRatio(1);
    } else if (m_state == kIdle) {
        m_state = kMoving;
        resetActionTimers();
    }
    removeChannelBuffs();
    DataManager* dm = DataManager::getInstance();
    if (dm) {
        // What this hero gave the cells of both sides' slots, and what their heroes gave it.
        for (int i = 0; i < 5; ++i)
            for (int s : {m_side, 1 - m_side})
                if (Hero* h = dm->getHero(s, i)) {
                    // Effects between heroes are dropped in both directions, since they may depend
                    // on the old cell. The auras are given again by reapplyAuras when the slide
                    // ends.
                    h->removeBuffsFromSource(m_objectId);
                    h->removeStatusesFromSource(m_objectId);
                }
        for (int i = 0; i < 5; ++i)
            for (int s : {m_side, 1 - m_side})
                if (Hero* h = dm->getHero(s, i)) {
                    removeBuffsFromSource(h->getObjectId());
                    removeStatusesFromSource(h->getObjectId());
                }
        if (dm->getSelectedHero() == this) dm->clearSelection();
    }
    if (view()) {
        view()->setSkillBarRatio(0);
        view()->setSkillBar2Ratio(0);
        view()->playCastEnd();
    }
    // Has to come before m_slot changes, because the bullets are looked up by the old slot.
    if (dm) dm->detachBulletsFrom(m_side, m_slot);
    m_slot = slot;
    // Skills and weapon are told the slot separately, so they must be updated together with m_slot
    // or they would act from the old cell.
    for (Skill* s : m_skills) s->setOwnerSlot(slot);
    if (m_weapon) m_weapon->setOwner(m_side, slot);
    if (view()) view()->moveToSlot(slot, 0.5f);
}

// Steps of 1/15 take about fifteen frames, which at 30 frames a second match the 0.5 seconds given
// to the view. The state turns idle before the auras are applied, so that skills find the hero on
// the field.
void Hero::updateMoving() {
    m_actionProgress += 1.0f / 15;
    if (m_actionProgress >= 1) {
        m_state = kIdle;
        reapplyAuras();
        resetActionTimers();
    }
}

// Takes the timer back to the start of the swing at most: with a start of 0.6, 0.8 becomes 0.6 and
// 0.3 stays. A swing that was broken off is thus played again in full before its hit.
void Hero::resetActionTimers() {
    m_actionProgress = 0;
    m_attackTimer = std::min(m_attackTimer, m_attackAnimStart);
}

// Applies the hero's own passives, then tells the skills of both sides that this cell has been
// entered, so that their auras can reach the hero again.
void Hero::reapplyAuras() {
    applyPassiveSkills(0);
    if (DataManager* dm = DataManager::getInstance())
        for (int s = 0; s < 2; ++s)
            if (BattleSide* side = dm->getSide(s)) side->notifyNeighbourSkills(m_side, m_slot);
    if (view()) view()->refreshStatusVisuals();
}

void Hero::applyPassiveSkills(int phase) {
    forEachSkill([phase](Skill* s) { s->applyPassive(phase); });
}

void Hero::applyWeaponBonus() {
    if (m_weapon) m_weapon->applyStatBonus();
}

void Hero::randomizeAttackTimer() {
    DataManager* dm = DataManager::getInstance();
    m_attackTimer = m_attackAnimStart * (dm ? dm->random() : 0) * 0.5f;
}

// A hero without a slot, or any hero in battle types 3 and 4, skips the passives, the weapon bonus
// and the random draw; its view still switches to battle touch.
void Hero::prepareForBattle() {
    int type = battleParams().battle_type;
    if (m_slot >= 0 && type != 3 && type != 4) {
        applyPassiveSkills(1);
        applyWeaponBonus();
        randomizeAttackTimer();
    }
    if (view()) view()->useBattleTouch();
}

// Asks whether the death goes through. A type 19 buff answers first: it brings the hero back on
// the spot and the skills are not asked.
bool Hero::mayDie() {
    if (countBuffs(19) > 0) {
        float v = 0;
        for (Buff* b : m_buffs)
            if (b->type == 19) {
                if (battleView()) b->onTrigger();
                // With several such buffs the last one in the list sets the share.
                v = b->value;
            }
        // The order matters. The share is read before clearEffects drops the buffs, the reviving
        // one included. HP is set to zero first, so that negative HP does not eat into the heal. A
        // value of 0.3 with a maximum of 1000 heals for 300.
        setHp(0);
        clearEffects();
        heal(ServerReply::heldInt(v * static_cast<float>(getMaxHp())));
        m_state = kIdle;
        m_attackTimer = 0;
        reapplyAuras();
        return false;
    }
    bool allowed = true;
    // allowDeath stands on the left of && so that every skill is asked even after one has refused;
    // the other way round the later ones would be skipped.
    forEachSkill([&allowed](Skill* s) { allowed = s->allowDeath() && allowed; });
    return allowed;
}

// Carries out a death in a fixed order: the chance to survive, the event records, the clean-up,
// the hand-over to the back row. The records come before clearEffects because they read the buffs
// on the fallen hero.
void Hero::die() {
    unmarkAsTarget();
    if (view()) view()->playCastEnd();
    DataManager* dm = DataManager::getInstance();
    if (dm && dm->getSelectedHero() == this) dm->clearSelection();
    if (!mayDie() || !dm) return;

    int self = isVirtual() ? -1 : m_objectId;
    dm->recordEvent(1, m_lastAttacker, self, -1);
    if (m_side == 1 && !isVirtual())
        dm->addFallenHero(1, m_heroId);
    else if (m_side == 0)
        dm->addFallenHero(0, m_heroId);
    // Event 8 credits heroes of the other side whose buffs lie on the fallen one, once per buff:
    // two buffs from the same hero record two events.
    for (Buff* b : m_buffs) {
        Hero* credited = b->creditedId >= 0 ? dm->findHeroByObjectId(b->creditedId) : nullptr;
        if (credited && credited->getSide() != m_side) dm->recordEvent(8, b->creditedId, self, -1);
    }
    Hero* killer = m_lastAttacker >= 0 ? dm->findHeroByObjectId(m_lastAttacker) : nullptr;
    // Event 9 credits those who strengthened the killer: owners of buffs on it that belong to the
    // killer's own side.
    if (killer && !killer->isVirtual())
        for (Buff* b : killer->getBuffs()) {
            Hero* credited = b->creditedId >= 0 ? dm->findHeroByObjectId(b->creditedId) : nullptr;
            if (credited && credited->getSide() == killer->getSide())
                dm->recordEvent(9, b->creditedId, self, -1);
        }
    // Whole seconds on the field at 30 frames a second: entered at frame 300 and fallen at frame
    // 1200 gives 30.
    dm->recordEvent(7, m_objectId, -1, (dm->getFrame() - m_entryFrame) / 30);

    clearEffects();
    if (view()) {
        view()->setSkillBarRatio(m_actionProgress);
        view()->setSkillBar2Ratio(0);
    }
    // Set before the living are counted below, so that this hero is no longer among them.
    m_state = kDead;
    m_actionProgress = m_attackTimer = m_cooldownProgress = 0;
    m_fixedMaxHpOn = false;
    setHp(0);
    if (view()) {
        view()->playDeath();
        view()->refreshStatusVisuals();
    }

    if (m_side == 1) {
        dm->onEnemyHeroDied(m_slot);
        // Exactly one living hero left calls the last stand; with none left it is not called.
        if (countLivingHeroes(1) == 1) dm->onEnemyLastStand();
    } else {
        dm->onOwnHeroDied(m_slot);
        if (countLivingHeroes(0) == 1) dm->onOwnLastStand();
    }

    BattleSide* side = dm->getSide(m_side);
    // The replacement is the back row hero of the same column, and only for a side set up with a
    // back row.
    Hero* next =
        side && BattleSetup::shared().sides[m_side].hasBackRow ? side->getBackRowHero(m_col) : nullptr;
    if (!next) return;
    if (!isRealtimePVPBattle() && dm->getView() && dm->getView()->startReplacementTutorial(m_side, m_slot) &&
        view())
        view()->moveAsideForReplacement(m_side == 0 ? -400.0f : 400.0f);
    // The slot is set before the hero is made active in it, and the revival starts last, once it
    // is in place.
    next->m_replacement = true;
    next->setSlot(m_slot);
    side->setActiveHero(next, static_cast<unsigned>(m_slot));
    next->enterAsReplacement();
    // With undying disabled, the replacement comes in at full HP and with its revival bar already
    // full, so its next revival step can finish it. This has to follow enterAsReplacement, which
    // sets HP to 0.
    if (m_undyingDisabled) {
        next->setHp(next->getMaxHp());
        next->m_actionProgress = 1;
        m_undyingDisabled = false;
    }
}

// kReviving counts as off the field, so the HP of 0 does not set off the death test while the hero
// comes in.
void Hero::enterAsReplacement() {
    m_state = kReviving;
    m_hp = 0;
    if (view()) {
        view()->shrinkToReserve();
        view()->enableTouch();
    }
}

// HP follows the bar: 0.25 with a base maximum of 1000 gives 250. The end needs more than 1, so
// with steps of 0.25 the fourth gives exactly 1 and the fifth finishes; finishRevive then corrects
// the HP that ran past the maximum.
inline void Hero::updateReviving() {
    m_actionProgress += m_reviveStep;
    m_hp = m_actionProgress * m_baseMaxHp;
    if (view()) view()->setHpRatio(m_actionProgress);
    if (m_actionProgress > 1) finishRevive();
}

void Hero::finishRevive() {
    m_hp = m_baseMaxHp;
    m_state = kIdle;
    m_actionProgress = 0;
    m_attackTimer = 0;
    // The time on the field reported at death counts from here, not from the start of the revival.
    m_entryFrame = currentFrame();
    reapplyAuras();
    if (view()) view()->restoreFromReserve();
}
