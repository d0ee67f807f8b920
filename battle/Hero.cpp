#include "battle/Hero.h"

#include <algorithm>

#include "battle/BattleSide.h"
#include "battle/Commander.h"
#include "battle/DataManager.h"
#include "battle/StateHash.h"
#include "combat/Buff.h"
#include "combat/Skill.h"
#include "combat/Weapon.h"

USING_NS_CC;

namespace {

struct AttackStyle {
    float length;
    float lead;
};

// Styles 1-9 follow camp and type without a weapon; 10-12 belong to their weapons.
const AttackStyle kStyles[13] = {
    {1.0f, 0.25f},     {0.783333f, 0.433333f}, {0.816667f, 0.366667f}, {0.883333f, 0.25f}, {0.8f, 0.266667f},
    {0.8f, 0.233333f}, {0.766667f, 0.333333f}, {0.766667f, 0.283333f}, {0.6f, 0.333333f},  {0.4f, 0.216667f},
    {1.1f, 0.5f},      {1.0f, 0.616667f},      {1.5f, 0.983333f},
};

int styleOf(int weaponId, int camp, int type) {
    if (weaponId >= 1) return weaponId <= 12 ? weaponId : 0;
    if (camp >= 1 && camp <= 3 && type >= 1 && type <= 3) return (camp - 1) * 3 + type;
    return 0;
}

}  // namespace

Hero::Hero() = default;

Hero::Hero(int side, int index, CCNode* layer, const HeroBattleInfo& info, int startReviving)
    : m_info(info), m_originalInfo(info) {
    CC_UNUSED_PARAM(index);
    CC_UNUSED_PARAM(layer);  // the card view is made by the scene's hero layer
    BattleSetup& setup = BattleSetup::shared();
    const SideSetup& sideSetup = setup.sides[side == 1 ? 1 : 0];

    m_camp = info.camp;
    m_type = info.type;
    m_level = info.level;
    m_heroId = info.heroId;
    m_baseAttack = info.attack;
    m_baseDefence = info.defence;
    m_baseHit = info.hit;
    m_baseCrit = info.critRate;
    m_critDamage = info.critDamage;
    m_damageTakenRate = info.damageTakenRate;
    m_baseMaxHp = info.hp * sideSetup.hpScale;
    m_hp = info.initialHp >= 0 ? static_cast<float>(info.initialHp) : m_baseMaxHp;

    // The combat-value offset moves the hit rate into 0.45..1; what does not fit goes to criticals.
    float o = sideSetup.cvOffset;
    if (o != 0) {
        o = std::clamp(o, -1.0f, 1.0f);
        float h = m_baseHit;
        if (0.45f - h <= o && o <= 1 - h) {
            m_baseHit = h + o;
        } else {
            m_baseHit = o < 0.45f - h ? 0.45f : 1.0f;
            m_baseCrit = std::clamp((1 + o) * h * (1 + m_baseCrit) / m_baseHit - 1, 0.0f, 1.0f);
        }
    }

    float interval = info.speed;
    m_baseAttackRate = interval > 0 ? 1.0f / (interval * 30) : 0;
    m_castStep = info.skill.castTime == 0 ? 1.0f : 1.0f / (info.skill.castTime * 30);
    m_reviveStep = setup.constants.recover_hpps / 30;
    m_cooldownStep = info.skill.skillCd > 0 ? 1.0f / (info.skill.skillCd * 30) : 1.0f;

    m_side = side;
    m_objectId = DataManager::allocObjectId(info.uid);

    m_weaponId = info.weaponId;
    m_attackStyle = styleOf(m_weaponId, m_camp, m_type);
    const AttackStyle& st = kStyles[m_attackStyle];
    if (m_attackStyle == 0) m_attackStyle = 1;
    m_attackAnimLength = st.length;
    m_attackAnimStart = interval > 0 ? std::max(0.0f, 1 - st.lead / interval) : 0;

    if (m_weaponId >= 1) m_weapon = Weapon::createFromData(m_weaponId);
    if (Skill* s = Skill::createSkill(info.skill)) m_skills.push_back(s);

    m_state = kIdle;
    if (startReviving == 1) {
        m_state = kReviving;
        m_hp = 0;
    }
}

Hero::~Hero() {
    for (Skill* s : m_skills) s->release();
    for (Buff* b : m_buffs) b->release();
    for (Status* s : m_statuses) s->release();
    CC_SAFE_RELEASE(m_weapon);
}

void Hero::update(float dt) {
    if (m_state == kInactive) return;
    if (!isAlive() && m_state != kDead && m_state != kMoving && m_state != kReviving) die();

    for (Buff* b : m_buffs) b->tick(dt);
    std::erase_if(m_buffs, [](Buff* b) {
        if (b->active) return false;
        b->release();
        return true;
    });
    // Statuses tick with or without a view, so that they run out headless too.
    for (Status* s : m_statuses) s->tick();
    std::erase_if(m_statuses, [](Status* s) {
        if (s->active) return false;
        s->release();
        return true;
    });

    Skill* first = getSkill();
    if (m_state == kIdle || m_state == kMoving || m_state == kReviving) {
        bool frozen = countBuffs(27) > 0 ||
                      std::any_of(m_buffs.begin(), m_buffs.end(), [](Buff* b) { return b->freezeCooldown; });
        if (first && first->isActive() && m_cooldownProgress < 1 && !frozen)
            m_cooldownProgress += m_cooldownStep;
    } else if (m_state == kDead || m_state == kCasting) {
        m_cooldownProgress = 0;
    }
    for (size_t i = 0; i < m_skills.size(); ++i) m_skills[i]->update(dt);

    switch (m_state) {
        case kIdle:
            advanceAttackTimer(dt);
            break;
        case kCasting:
            updateCasting();
            break;
        case kMoving:
            updateMoving();
            break;
        default:
            break;
    }
}

void Hero::setHp(int hp) {
    int maxHp = getMaxHp();
    m_hp = static_cast<float>(std::min(hp, maxHp));
}

void Hero::advanceAttackTimer(float) {
    bool incapacitated = countBuffs(31) > 0 || countBuffs(36) > 0 ||
                         std::any_of(m_buffs.begin(), m_buffs.end(), [](Buff* b) { return b->disabling; });
    if (incapacitated) return;
    m_attackTimer += m_baseAttackRate;
    if (m_attackTimer >= 1) {
        m_attackTimer = 0;
        normalAttack();
    }
}

void Hero::setGridPosition(int row, int col, bool setCellId) {
    m_row = row;
    m_col = col;
    if (setCellId) m_cellId = row * 5 + col;
}

void Hero::setSlotIndex(int slot) {
    m_slot = slot;
    for (Skill* s : m_skills) s->setOwnerSlot(slot);
    if (m_weapon) m_weapon->setOwner(m_side, slot);
}

void Hero::setSlot(int slot) {
    setSlotIndex(slot);
}

void Hero::moveToSlot(int slot) {
    if (m_state == kCasting) {
        m_state = kMoving;
        resetActionTimers();
        m_cooldownProgress = 0;
    } else if (m_state == kIdle) {
        m_state = kMoving;
        resetActionTimers();
    }
    DataManager* dm = DataManager::getInstance();
    if (dm) {
        if (dm->getSelectedHero() == this) dm->clearSelection();
        dm->detachBulletsFrom(m_side, m_slot);
    }
    setSlotIndex(slot);
}

int Hero::getMaxHp() const {
    return static_cast<int>(m_baseMaxHp);
}

int Hero::getHp() const {
    int hp = static_cast<int>(m_hp);
    if (m_hp < 1) return 0;
    return std::min(hp, getMaxHp());
}

float Hero::getHpRatio() const {
    int maxHp = getMaxHp();
    if (maxHp <= 0) return 0;
    return std::clamp(m_hp / static_cast<float>(maxHp), 0.0f, 1.0f);
}

float Hero::getSkillCost() const {
    if (m_info.skill.type != 1 || countBuffs(33) > 0) return 0;
    return m_info.skill.cost + static_cast<float>(countBuffs(54));
}

bool Hero::isAlive() {
    if (m_state == kDead || m_state == kMoving || m_state == kReviving) return false;
    if (m_hp > 0) return true;
    if (hasUndyingBuff()) {
        m_hp = 1;
        return true;
    }
    return false;
}

bool Hero::canCastNow() {
    DataManager* dm = DataManager::getInstance();
    Commander* c = dm ? dm->getCommander(m_side) : nullptr;
    float mana = c ? c->getMana() : 0;
    Skill* s = getSkill();
    return s && s->isActive() && m_state == kIdle && !isCastBlocked() && mana >= getSkillCost() &&
           m_cooldownProgress >= 1 && isAlive();
}

void Hero::addBuff(Buff* buff) {
    if (!buff) return;
    buff->retain();
    buff->setHolder(this);
    m_buffs.push_back(buff);
}

int Hero::countBuffs(int type) const {
    return static_cast<int>(
        std::count_if(m_buffs.begin(), m_buffs.end(), [type](Buff* b) { return b->type == type; }));
}

void Hero::startCast() {
    m_awaitingTarget = false;
    for (Skill* s : m_skills) s->payCost();
    DataManager* dm = DataManager::getInstance();
    if (dm) dm->refreshCastReadiness();
    m_actionProgress = 0;
    m_cooldownProgress = 0;
    for (size_t i = 0; i < m_skills.size(); ++i) m_skills[i]->onCastBegin();
    if (m_castStep >= 1) {
        if (dm) dm->queueCastRelease(this);
    } else {
        m_state = kCasting;
    }
}

void Hero::updateCasting() {
    if (isCastBlocked()) return;
    m_actionProgress += m_castStep;
    if (m_actionProgress >= 1) releaseCast();
}

void Hero::releaseCast() {
    DataManager* dm = DataManager::getInstance();
    // A skill may replace the list while it is walked; walk a retained copy.
    std::vector<Skill*> skills = m_skills;
    for (Skill* s : skills) s->retain();
    for (Skill* s : skills) {
        s->cast();
        s->onCastEnd();
        if (dm) dm->notifySkillCast(s);
    }
    for (Skill* s : skills) s->release();
    if (m_state != kMoving) {
        m_state = kIdle;
        resetActionTimers();
    }
}

void Hero::notifySkillCast(Skill* skill) {
    for (size_t i = 0; i < m_skills.size(); ++i) m_skills[i]->onAnySkillCast(skill);
}

void Hero::notifyNeighbourEntered(int side, int slot) {
    for (size_t i = 0; i < m_skills.size(); ++i) m_skills[i]->onHeroEnter(side, slot);
}

void Hero::updateMoving() {
    m_actionProgress += 1.0f / 15;
    if (m_actionProgress >= 1) {
        m_state = kIdle;
        resetActionTimers();
    }
}

void Hero::resetActionTimers() {
    m_actionProgress = 0;
    m_attackTimer = std::min(m_attackTimer, m_attackAnimStart);
}

void Hero::applyPassiveSkills(int flag) {
    for (size_t i = 0; i < m_skills.size(); ++i) m_skills[i]->applyPassive(flag);
}

void Hero::applyWeaponBonus() {
    if (m_weapon) m_weapon->applyStatBonus();
}

void Hero::randomizeAttackTimer() {
    DataManager* dm = DataManager::getInstance();
    m_attackTimer = m_attackAnimStart * (dm ? dm->random() : 0) * 0.5f;
}

void Hero::prepareForBattle() {
    int type = battleParams().battle_type;
    if (m_slot >= 0 && type != 3 && type != 4) {
        applyPassiveSkills(1);
        applyWeaponBonus();
        randomizeAttackTimer();
    }
}

void Hero::die() {
    unmarkAsTarget();
    DataManager* dm = DataManager::getInstance();
    if (dm && dm->getSelectedHero() == this) dm->clearSelection();
    for (Skill* s : m_skills)
        if (!s->allowDeath()) return;
    m_state = kDead;
    if (!dm) return;
    dm->recordEvent(1, m_lastAttacker, isVirtual() ? -1 : m_objectId, -1);
    dm->recordEvent(7, m_objectId, -1, (dm->getFrame() - m_entryFrame) / 30);
    if (m_side == 0) {
        dm->addFallenHero(0, m_heroId);
        dm->onOwnHeroDied(m_slot);
    } else {
        if (!isVirtual()) dm->addFallenHero(1, m_heroId);
        dm->onEnemyHeroDied(m_slot);
    }
}

uint64_t Hero::hashState(uint64_t h) const {
    using statehash::mix;
    h = mix(h, m_objectId);
    h = mix(h, m_state);
    h = mix(h, m_hp);
    h = mix(h, m_baseMaxHp);
    h = mix(h, m_slot);
    h = mix(h, m_row);
    h = mix(h, m_col);
    h = mix(h, m_attackTimer);
    h = mix(h, m_actionProgress);
    h = mix(h, m_cooldownProgress);
    h = mix(h, m_baseAttack);
    h = mix(h, m_baseDefence);
    h = mix(h, m_baseHit);
    h = mix(h, m_baseCrit);
    h = mix(h, m_lastAttacker);
    h = mix(h, m_replacement);
    h = mix(h, static_cast<int>(m_buffs.size()));
    for (Buff* b : m_buffs) {
        h = mix(h, b->type);
        h = mix(h, b->framesLeft);
        h = mix(h, b->value);
    }
    h = mix(h, static_cast<int>(m_statuses.size()));
    for (Status* s : m_statuses) {
        h = mix(h, s->type);
        h = mix(h, s->framesLeft);
    }
    return h;
}
