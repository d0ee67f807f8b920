// The numbers of combat on a hero: the normal hit formula, damage and healing, and the
// admission, merging and removal of buffs and statuses.
#include <algorithm>
#include <cmath>

#include "battle/BattleViewDelegate.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/HeroView.h"
#include "battle/buffs/Buff.h"
#include "battle/skills/Skill.h"
#include "gamedata/ServerReply.h"

// Fills result with the damage and the kind of hit (0 normal, 1 miss, 2 critical), the pair that
// takeNormalDamage reads. A miss returns after one random draw and leaves the attacker's
// last-critical mark as it was; a hit takes a second draw for the critical test. Adding or
// reordering draws here shifts which number decides what.
void calcNormalDamage(int result[2], Hero* attacker, Hero* defender) {
    DataManager* dm = DataManager::getInstance();
    float r = dm ? dm->random() : 0;
    // Dodge is added to the draw: with hit rate 0.95 and dodge rate 0.1, a draw above 0.85 misses.
    if (attacker->getHitRate() < r + defender->getDodgeRate()) {
        result[0] = 0;
        result[1] = 1;
        return;
    }
    float r2 = dm ? dm->random() : 0;
    bool critical = r2 < attacker->getCritRate();
    attacker->setLastHitCritical(critical);
    float f = critical ? attacker->getCritDamage() : 1;
    float d = defender->getDefense();
    // The level is the attacker's, so the same defence stops less of a higher-level hit. Attack
    // 100, critical factor 1.5, defence 100 and level 5 give 150 * (1 - 100 / 200) = 75; a
    // fraction goes up to the next whole point.
    float level = static_cast<float>(attacker->getLevel());
    // Defence d against level L keeps d / (d + 20 L) of the hit away.
    result[0] = ServerReply::heldInt(std::ceil(attacker->getAttack() * f * (1 - d / (d + 20 * level))));
    result[1] = critical ? 2 : 0;
}

void Hero::setHp(int hp) {
    int v = std::max(0, hp);
    // While m_fixedMaxHpOn is set the upper bound is not applied; the lower bound of 0 holds
    // either way.
    if (!m_fixedMaxHpOn) v = std::min(v, getMaxHp());
    m_hp = static_cast<float>(v);
    if (view()) view()->setHpRatio(getHpRatio());
}

void Hero::heal(int amount) {
    if (m_fixedMaxHpOn) {
        if (view()) view()->showHeal(0);
        return;
    }
    setHp(ServerReply::heldInt(m_hp + static_cast<float>(amount)));
    // The card shows the amount asked for, not the HP gained: at 90 of 100 HP, a heal of 30 stops
    // at 100 and shows 30.
    if (view()) view()->showHeal(amount);
}

// Order matters: immunity and flat reduction settle the number, then the skills may swallow the
// hit, and only an unswallowed hit is recorded, taken from HP and shown. The result pair is only
// read, so the caller's copy keeps the unreduced damage.
void Hero::takeNormalDamage(int result[2]) {
    int damage = result[0];
    int kind = result[1];
    if (countBuffs(25) > 0 || !m_targetable) damage = 0;
    // Flat reduction cannot bring a real hit below 1: damage 5 against a sum of 8 ends at 1. A hit
    // already at 0, such as a miss, stays 0.
    if (damage >= 1) damage = std::max(1, ServerReply::heldInt(static_cast<float>(damage) - sumBuffs(8)));

    bool swallowed = false;
    // The first skill to intercept ends the round: later skills are not asked, while earlier ones
    // may already have had onOwnerDamaged.
    forEachSkill([&](Skill* s) {
        if (swallowed) return;
        if (s->interceptDamage(damage))
            swallowed = true;
        else if (damage > 0)
            s->onOwnerDamaged(damage);
    });
    if (!swallowed) {
        DataManager* dm = DataManager::getInstance();
        int self = isVirtual() ? -1 : m_objectId;
        if (dm) {
            // No attacker is passed in, so it is taken to be the hero facing this one: same slot,
            // other side.
            Hero* attacker = dm->getHero(1 - m_side, m_slot);
            if (kind == 1) {
                dm->recordEvent(4, self, -1, -1);
            } else {
                // A virtual or absent attacker goes down as -1. A miss does not get here, so
                // m_lastAttacker keeps its earlier value.
                int attackerId = attacker && !attacker->isVirtual() ? attacker->getObjectId() : -1;
                dm->recordEvent(2, attackerId, self, damage);
                m_lastAttacker = attackerId;
            }
        }
        // The damage is widened before it is negated, so even the smallest int cannot overflow.
        // setHp is virtual, which lets a boss part refill here.
        setHp(ServerReply::clampedSum(ServerReply::heldInt(m_hp), -static_cast<long long>(damage)));
        if (view()) view()->showHit(damage, kind);
    }
    // Buffs hear of the hit even when it missed or was swallowed. The index and the fresh size
    // test keep the loop valid if a callback makes the list grow.
    for (size_t i = 0; i < m_buffs.size(); ++i) m_buffs[i]->onHolderDamaged(damage, kind);
}

// Returns what is left for this hero after its taken rate, the protectors' shares and the type 51
// buffs, in that order. Protectors are really damaged on the way, so it must run once per hit.
// ignoreRate skips only the taken rate.
int Hero::applyDamageShares(int damage, bool ignoreRate) {
    int d = m_targetable && isSelectable() ? damage : 0;
    if (!ignoreRate) d = ServerReply::heldInt(static_cast<float>(d) * m_damageTakenRate);
    DataManager* dm = DataManager::getInstance();
    // The shares are read first: the protector's own damage never touches this hero's list.
    std::vector<std::pair<int, float>> shares;
    for (const Buff* b : m_buffs)
        if (b->type == 1) shares.emplace_back(b->sourceId, b->value);
    // Each share is cut from what the earlier ones left: 100 damage with shares 0.3 and 0.5 sends
    // 30 and then 35 away and leaves 35.
    float left = static_cast<float>(d);
    for (auto [source, v] : shares) {
        Hero* protector = nullptr;
        for (int k = 0; k < 5 && dm && !protector; ++k)
            if (Hero* h = dm->getHero(m_side, k); h && h->getObjectId() == source) protector = h;
        if (protector) {
            // The protector takes its part as skill damage with no attacker (-1), and its own
            // taken rate applies.
            protector->takeSkillDamage(ServerReply::heldInt(left * v), -1, false);
            if (protector->getSprite()) protector->getSprite()->playGuardShield();
        }
        left *= 1 - v;
    }
    d = ServerReply::heldInt(left);
    // Type 51 buffs scale only the remainder: 35 left with a sum of 0.2 becomes 42, and the
    // protectors' parts are unchanged.
    return ServerReply::heldInt(static_cast<float>(d) * (1 + sumBuffs(51)));
}

void Hero::takeSkillDamage(int damage, int attackerId, bool ignoreRate) {
    int d = applyDamageShares(damage, ignoreRate);
    // Stored before the skills can swallow the hit, because HeroVirtual reads it afterwards to
    // tell the boss.
    m_lastSkillDamage = d;
    bool swallowed = false;
    forEachSkill([&](Skill* s) { swallowed = swallowed || s->interceptDamage(d); });
    // A swallowed hit leaves HP, the event record and m_lastAttacker untouched.
    if (swallowed) return;
    setHp(ServerReply::clampedSum(ServerReply::heldInt(m_hp), -static_cast<long long>(d)));
    if (DataManager* dm = DataManager::getInstance())
        dm->recordEvent(3, attackerId, isVirtual() ? -1 : m_objectId, d);
    m_lastAttacker = attackerId;
    if (view()) view()->showSkillHit(d);
}

// Takes ownership: the buff is deleted, merged into one already held, or kept in m_buffs, so the
// caller must not use it after the call. Refusal comes before the switch, so a refused buff cannot
// break a cast or reset timers.
void Hero::addBuff(Buff* buff, bool replace) {
    if (!buff) return;
    if (hasImmunityBuff() ||
        (buff->sourceId > 0 && std::any_of(m_buffs.begin(), m_buffs.end(), [buff](const Buff* b) {
             // Only sources with a positive id count as duplicates; other buffs of the same type
             // can stand side by side unless replace is set.
             return b->type == buff->type && b->sourceId == buff->sourceId;
         }))) {
        delete buff;
        return;
    }
    DataManager* dm = DataManager::getInstance();
    switch (buff->type) {
        case 31:
        case 37:
            // Stun and silence break the channel and the cast; the paid mana is lost.
            removeChannelBuffs();
            if (m_state == kCasting)
                interruptCast();
            else if (m_state == kIdle && buff->type == 31)
                resetActionTimers();
            if (dm && dm->getSelectedHero() == this) dm->clearSelection();
            if (view()) {
                view()->setSkillBarRatio(0);
                view()->setSkillBar2Ratio(0);
                view()->playCastEnd();
            }
            break;
        case 36:
            if (m_state == kIdle) resetActionTimers();
            break;
        // The incoming stacks value is the cap, and value3 and value4 are the steps. With a cap of
        // 3, a held buff at 1 stack goes to 2, then 3; after that only its frames are renewed.
        case 55: {
            bool found = false;
            for (Buff* b : m_buffs) {
                if (b->type != 55) continue;
                found = true;
                b->frames = buff->frames;
                if (b->stacks < buff->stacks) {
                    b->stacks += 1;
                    b->value += buff->value3;
                    b->value2 += buff->value4;
                }
            }
            if (found) {
                delete buff;
                return;
            }
            // The first buff of this type starts at one stack, whatever cap it brought.
            buff->stacks = 1;
            break;
        }
        default:
            break;
    }
    // Must come before the merge, which copies the holder from the new buff.
    buff->setHolder(this);
    if (replace) {
        auto it = std::find_if(m_buffs.begin(), m_buffs.end(),
                               [buff](const Buff* b) { return b->type == buff->type; });
        if (it != m_buffs.end()) {
            // The held object stays in its place in the list and only its fields change, so
            // pointers to it remain valid.
            Buff* kept = *it;
            kept->type = buff->type;
            kept->frames = buff->frames;
            kept->sourceId = buff->sourceId;
            kept->value = buff->value;
            kept->value2 = buff->value2;
            kept->value3 = buff->value3;
            kept->value4 = buff->value4;
            kept->stacks = buff->stacks;
            kept->active = buff->active;
            kept->holder = buff->holder;
            kept->removable = buff->removable;
            kept->freezesCooldown = buff->freezesCooldown;
            // The refreshed buff is the new one in every field: whether it disables its holder
            // and whom it credits with a kill come from the new buff too.
            kept->disabling = buff->disabling;
            kept->creditedId = buff->creditedId;
            delete buff;
            return;
        }
    }
    m_buffs.push_back(buff);
}

// Owns the status as addBuff owns a buff. The visuals are refreshed after a merge or an addition,
// but not after a refusal.
void Hero::addStatus(Status* status, bool replace) {
    if (!status) return;
    if (hasImmunityBuff() ||
        (status->sourceId > 0 && std::any_of(m_statuses.begin(), m_statuses.end(), [status](const Status* s) {
             return s->type == status->type && s->sourceId == status->sourceId;
         }))) {
        delete status;
        return;
    }
    auto it = replace ? std::find_if(m_statuses.begin(), m_statuses.end(),
                                     [status](const Status* s) { return s->type == status->type; })
                      : m_statuses.end();
    if (it != m_statuses.end()) {
        (*it)->frames = status->frames;
        (*it)->sourceId = status->sourceId;
        (*it)->active = status->active;
        (*it)->removable = status->removable;
        delete status;
    } else {
        m_statuses.push_back(status);
    }
    if (view()) view()->refreshStatusVisuals();
}

namespace {

// Deletes the matching entries and tells whether any went. Deleting inside the test works because
// erase_if asks about each pointer once and does not look into it again.
template <class T, class Pred>
bool removeWhere(std::vector<T*>& list, Pred pred) {
    size_t before = list.size();
    std::erase_if(list, [&pred](T* x) {
        if (!pred(x)) return false;
        delete x;
        return true;
    });
    return list.size() != before;
}

}  // namespace

void Hero::removeBuffs() {
    // Types up to 28 go here and types from 30 in removeDebuffs, so type 29 is left by both; among
    // statuses it is 34.
    removeWhere(m_buffs, [](const Buff* b) { return b->removable && b->type <= 28; });
    removeWhere(m_statuses, [](const Status* s) { return s->removable && s->type <= 33; });
    if (view()) view()->refreshStatusVisuals();
}

void Hero::removeDebuffs() {
    removeWhere(m_buffs, [](const Buff* b) { return b->removable && b->type >= 30; });
    removeWhere(m_statuses, [](const Status* s) { return s->removable && s->type >= 35; });
    if (view()) view()->refreshStatusVisuals();
}

// Unlike the two sweeps above, this ignores the removable flag.
void Hero::removeBuffsOfType(int type) {
    removeWhere(m_buffs, [type](const Buff* b) { return b->type == type; });
}

void Hero::removeStatusesOfType(int type) {
    // The removal stands first in the condition so that it also runs when there is no view.
    if (removeWhere(m_statuses, [type](const Status* s) { return s->type == type; }) && view())
        view()->refreshStatusVisuals();
}

void Hero::removeBuffsFromSource(int objectId) {
    removeWhere(m_buffs, [objectId](const Buff* b) { return b->sourceId == objectId; });
}

void Hero::removeStatusesFromSource(int objectId) {
    if (removeWhere(m_statuses, [objectId](const Status* s) { return s->sourceId == objectId; }) && view())
        view()->refreshStatusVisuals();
}

// Besides its own lists, the hero's effects on others are taken back: both sides' cells are
// searched for its object id. A type 1 share it gave a neighbour ends here too.
void Hero::clearEffects() {
    removeWhere(m_buffs, [](const Buff*) { return true; });
    removeWhere(m_statuses, [](const Status*) { return true; });
    if (DataManager* dm = DataManager::getInstance())
        for (int s = 0; s < 2; ++s)
            for (int k = 0; k < 5; ++k)
                if (Hero* h = dm->getHero(s, k)) {
                    h->removeBuffsFromSource(m_objectId);
                    h->removeStatusesFromSource(m_objectId);
                }
    if (view()) view()->refreshStatusVisuals();
}
