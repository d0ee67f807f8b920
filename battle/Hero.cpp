/*
 * Keeps one hero's battle state: base values, hp, buffs, statuses, skills and weapon. The
 * constructor turns the hero's data and its side's setup into base values and per-frame steps at
 * 30 frames a second. Permanent changes rewrite the base values, while buffs stay in a list and
 * are summed by type whenever a getter is asked, so an expired buff needs no undoing. Skills are
 * reference-counted because a running skill may replace the list it is in; setSkill and
 * visitSkills keep it valid between them. The view is optional, so calls to it are guarded.
 */
#include "battle/Hero.h"

#include <algorithm>
#include <cstdint>
#include <cmath>

#include "battle/BattleSide.h"
#include "battle/Commander.h"
#include "battle/DataManager.h"
#include "battle/HeroView.h"
#include "battle/StateHash.h"
#include "battle/buffs/Buff.h"
#include "battle/skills/Skill.h"
#include "battle/weapons/Weapon.h"
#include "gamedata/ServerReply.h"

USING_NS_CC;

namespace {

// length goes to the view's attack animation unchanged. lead is how many seconds before the end of
// the attack interval the animation starts.
struct AttackStyle {
    float length;
    float lead;
};

// Styles 1-9 follow camp and type without a weapon; 10-12 belong to their weapons; index 0 is
// the style of anything else (played as style 1).
const AttackStyle kStyles[13] = {
    {1.0f, 0.25f},     {0.783333f, 0.433333f}, {0.816667f, 0.366667f}, {0.883333f, 0.25f}, {0.8f, 0.266667f},
    {0.8f, 0.233333f}, {0.766667f, 0.333333f}, {0.766667f, 0.283333f}, {0.6f, 0.333333f},  {0.4f, 0.216667f},
    {1.1f, 0.5f},      {1.0f, 0.616667f},      {1.5f, 0.983333f},
};

// A weapon decides before camp and type do. Without one, camp 2 and type 3 give (2 - 1) * 3 + 3 =
// 6. A weapon id above 12 gives 0 and doesn't fall back to camp and type.
int styleOf(int weaponId, int camp, int type) {
    if (weaponId >= 1) return weaponId <= 12 ? weaponId : 0;
    if (camp >= 1 && camp <= 3 && type >= 1 && type <= 3) return (camp - 1) * 3 + type;
    return 0;
}

// Null until installMaker is called. Without it heroes are built with no view and the battle logic
// runs alone.
HeroView::Maker* g_viewMaker = nullptr;

}  // namespace

void HeroView::installMaker(Maker* maker) {
    g_viewMaker = maker;
}

HeroView* HeroView::create(Hero* hero, CCNode* layer, int side, int index, const HeroBattleInfo& info,
                           int startReviving) {
    return layer && g_viewMaker ? g_viewMaker->make(hero, layer, side, index, info, startReviving) : nullptr;
}

Hero::Hero() = default;

Hero::Hero(int side, int index, CCNode* layer, const HeroBattleInfo& info, int startReviving)
    : m_info(info), m_originalInfo(info) {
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
    // A negative initialHp means a full start. Only the maximum is scaled by the side's hpScale; a
    // given initialHp is taken as it stands.
    m_hp = info.initialHp >= 0 ? static_cast<float>(info.initialHp) : m_baseMaxHp;

    // The combat-value offset moves the hit rate into 0.45..1; what does not fit goes to criticals.
    float o = sideSetup.cvOffset;
    if (o != 0) {
        o = std::clamp(o, -1.0f, 1.0f);
        float h = m_baseHit;
        if (0.45f - h <= o && o <= 1 - h) {
            m_baseHit = h + o;
        } else {
            // Keeps hit * (1 + crit) at its value times 1 + o when the hit rate reaches a limit.
            // With hit 0.9, crit 0.1 and offset 0.3, hit becomes 1 and crit 1.3 * 0.9 * 1.1 / 1 -
            // 1 = 0.287.
            m_baseHit = o < 0.45f - h ? 0.45f : 1.0f;
            m_baseCrit = std::clamp((1 + o) * h * (1 + m_baseCrit) / m_baseHit - 1, 0.0f, 1.0f);
        }
    }

    float interval = info.speed;
    // Share of one attack per frame: an interval of 2 s gives 1/60. An interval of 0 or less gives
    // a rate of 0, a hero that doesn't attack by itself, and avoids the division.
    m_baseAttackRate = interval > 0 ? 1.0f / (interval * 30) : 0;
    m_castStep = info.skill.castTime == 0 ? 1.0f : 1.0f / (info.skill.castTime * 30);
    m_reviveStep = setup.constants.recover_hpps / 30;
    // No cooldown (0 s) is ready again after one frame, as the quotient's infinity would be.
    m_cooldownStep = info.skill.skillCd > 0 ? 1.0f / (info.skill.skillCd * 30) : 1.0f;

    m_side = side;
    // A positive uid becomes the object id as it is; otherwise the next free number is taken.
    m_objectId = DataManager::allocObjectId(info.uid);

    m_weaponId = info.weaponId;
    int style = styleOf(m_weaponId, m_camp, m_type);
    m_attackStyle = style == 0 ? 1 : style;
    m_attackAnimLength = kStyles[style].length;
    // Point on the 0 to 1 attack timer at which the animation starts. A lead of 0.433333 s in an
    // interval of 2 s gives about 0.78; a lead longer than the interval starts it at 0.
    m_attackAnimStart = interval > 0 ? std::max(0.0f, 1 - kStyles[style].lead / interval) : 0;

    if (m_weaponId >= 1) m_weapon = Weapon::createFromData(m_weaponId);
    if (Skill* s = Skill::createSkill(info.skill)) m_skills.push_back(s);
    m_activeSkill = !m_skills.empty() && m_skills.front()->isActive();
    // The view is made before the starting state is set below, so startReviving is what tells it
    // about a reviving start.
    m_view = HeroView::create(this, layer, side, index, info, startReviving);

    m_state = kIdle;
    if (startReviving == 1) {
        m_state = kReviving;
        m_hp = 0;
    }
}

// Skills are shared by reference count and only released, the retired ones included. Buffs,
// statuses and the weapon belong to the hero alone and are deleted, so no other object may delete
// them.
Hero::~Hero() {
    for (Skill* s : m_skills) s->release();
    for (Skill* s : m_retiredSkills) s->release();
    for (Buff* b : m_buffs) delete b;
    for (Status* s : m_statuses) delete s;
    delete m_weapon;
    if (m_view) m_view->releaseView();
}

void Hero::visitSkills(SkillVisitor fn) {
    // The walk holds a reference to each skill it visits: a skill's step may replace the list
    // (setSkill). It walks a snapshot, on the stack for a few skills (forEachSkill walks the
    // usual single one itself).
    const size_t n = m_skills.size();
    if (n == 0) return;
    constexpr size_t kOnStack = 4;
    Skill* onStack[kOnStack];
    std::vector<Skill*> onHeap;
    Skill** skills = onStack;
    if (n > kOnStack) {
        onHeap = m_skills;
        skills = onHeap.data();
    } else {
        std::copy(m_skills.begin(), m_skills.end(), onStack);
    }
    // All references are taken before the first call. If that call replaces the skills, the later
    // ones in the snapshot are still valid and still visited.
    for (size_t i = 0; i < n; ++i) skills[i]->retain();
    for (size_t i = 0; i < n; ++i) fn(skills[i]);
    for (size_t i = 0; i < n; ++i) skills[i]->release();
}

void Hero::releaseRetiredSkills() {
    std::vector<Skill*> retired;
    // The list is emptied before anything is released, so a release that leads back to this hero
    // can't change the list being walked.
    retired.swap(m_retiredSkills);
    for (Skill* s : retired) s->release();
}

void Hero::setGridPosition(int row, int col, bool setCellId) {
    m_row = row;
    m_col = col;
    // Five columns to a row: row 2, column 3 is cell 13. Without setCellId the hero moves but
    // keeps its earlier cell id.
    if (setCellId) m_cellId = row * 5 + col;
    if (view()) view()->setRowCol(row, col);
}

void Hero::setSlotIndex(int slot) {
    m_slot = slot;
    for (Skill* s : m_skills) s->setOwnerSlot(slot);
    if (m_weapon) m_weapon->setOwner(m_side, slot);
    if (view()) view()->setSlot(slot);
}

// Same bookkeeping as setSlotIndex, but the view moves to the slot over a short time instead of
// just being given it. Skills and weapon must learn the slot in both, as they find their owner by
// it.
void Hero::setSlot(int slot) {
    m_slot = slot;
    for (Skill* s : m_skills) s->setOwnerSlot(slot);
    if (m_weapon) m_weapon->setOwner(m_side, slot);
    if (view()) view()->moveToSlot(slot, 0.1f);
}

// Type 14 buffs are shares of the base, type 15 flat points: a base of 1000 with 0.2 and 50 gives
// 1250. A fixed maximum ignores both.
int Hero::getMaxHp() const {
    if (m_fixedMaxHpOn) return m_fixedMaxHp;
    return ServerReply::heldInt(sumBuffs(15) + (1 + sumBuffs(14)) * m_baseMaxHp);
}

// m_hp may exceed the maximum, for instance after a type 14 or 15 buff has ended; only the reading
// is capped. A remainder below 1 reads as 0 here although looksAlive still counts it as alive.
int Hero::getHp() const {
    if (m_hp < 1) return 0;
    return std::min(ServerReply::heldInt(m_hp), getMaxHp());
}

float Hero::getHpRatio() const {
    int maxHp = getMaxHp();
    if (maxHp <= 0) return 0;
    return std::clamp(m_hp / static_cast<float>(maxHp), 0.0f, 1.0f);
}

// From here on buffs and addMaxHp no longer change what getMaxHp returns.
void Hero::setFixedHp(int hp) {
    m_hp = static_cast<float>(hp);
    m_fixedMaxHpOn = true;
    m_fixedMaxHp = hp;
    if (view()) view()->setHpRatio(getHpRatio());
}

void Hero::addMaxHp(int delta) {
    // Current and maximum hp move together, and a large negative delta stops at 1, so this can't
    // kill.
    m_hp = std::max(1.0f, std::trunc(m_hp + static_cast<float>(delta)));
    m_baseMaxHp = std::max(1.0f, std::trunc(m_baseMaxHp + static_cast<float>(delta)));
}

float Hero::sumBuffsOf(int type) const {
    float s = 0;
    for (const Buff* b : m_buffs)
        if (b->type == type) s += b->value;
    return s;
}

float Hero::getAttack() const {
    // Types 2 and 38 are shares of the base, 16, 17 and 48 flat points. A base of 100 with 0.5 of
    // type 2, 0.2 of type 38 and 10 of type 16 gives 1.3 * 100 + 10 = 140.
    float a = (1 + sumBuffs(2) - sumBuffs(38)) * m_baseAttack + sumBuffs(16) + sumBuffs(17) - sumBuffs(48);
    return std::max(0.0f, a);
}

float Hero::getDefense() const {
    float stackedWeakness = 0;
    // Type 55 lowers defence by value2, because its value already lowers the attack rate in
    // attackRateWithBuffs.
    for (const Buff* b : m_buffs)
        if (b->type == 55) stackedWeakness += b->value2;
    float d = (1 + sumBuffs(7) - sumBuffs(39)) * m_baseDefence + sumBuffs(6) + sumBuffs(22) - sumBuffs(40) -
              stackedWeakness;
    return std::max(0.0f, d);
}

float Hero::getHitRate() const {
    // One buff of type 30 outweighs any bonus. Otherwise the rate has no upper limit and may pass
    // 1.
    if (countBuffs(30) > 0) return 0;
    return std::max(0.0f, sumBuffs(5) + m_baseHit);
}

float Hero::getDodgeRate() const {
    return std::max(0.0f, sumBuffs(9));
}

float Hero::getCritRate() const {
    return std::max(0.0f, (1 - sumBuffs(41)) * m_baseCrit - sumBuffs(42));
}

float Hero::getCritDamage() const {
    return std::max(1.0f, m_critDamage - sumBuffs(44));
}

float Hero::attackRateWithBuffs(bool* incapacitated) const {
    // With no buffs the factor is exactly 1 and the rate the base rate (getAttackRate).
    // The nine sums of one walk, each added up in the buffs' order as sumBuffs would. Asked
    // (advanceAttackTimer), the walk also finds an incapacitating buff and stops there.
    float up11 = 0, up12 = 0, up13 = 0, down47 = 0, down52 = 0, down55 = 0, down56 = 0, down57 = 0, down58 = 0;
    bool rated = false;  // a buff of the nine types: without one the factor is exactly 1
    // The nine types as bits: most buffs are of none of them and skip the switch.
    constexpr uint64_t kRateTypes = 1ull << 11 | 1ull << 12 | 1ull << 13 | 1ull << 47 | 1ull << 52 | 1ull << 55 |
                                    1ull << 56 | 1ull << 57 | 1ull << 58;
    for (const Buff* b : m_buffs) {
        if (incapacitated && incapacitates(b)) {
            *incapacitated = true;
            return 0;
        }
        // The range test must come before the shift, since shifting a 64-bit value by a negative
        // count or by 64 and more is undefined.
        if (b->type < 0 || b->type > 63 || !((kRateTypes >> b->type) & 1)) continue;
        rated = true;
        switch (b->type) {
            case 11: up11 += b->value; break;
            case 12: up12 += b->value; break;
            case 13: up13 += b->value; break;
            case 47: down47 += b->value; break;
            case 52: down52 += b->value; break;
            case 55: down55 += b->value; break;
            case 56: down56 += b->value; break;
            case 57: down57 += b->value; break;
            case 58: down58 += b->value; break;
            default: break;
        }
    }
    if (!rated) return m_baseAttackRate;
    // The shares are added, not multiplied: +0.3, +0.2 and -0.4 give a factor of 1.1. The floor at
    // 0 below keeps strong slowing from turning the rate negative.
    float f = 1 + up11 + up12 + up13 - down47 - down52 - down55 - down56 - down57 - down58;
    return std::max(0.0f, f) * m_baseAttackRate;
}

float Hero::getNormalDamageRate() const {
    return isIncapacitated() ? 0 : getAttackRate() * getAttack();
}

float Hero::getSkillCost() const {
    // A hero the skill factory gave nothing to cast has nothing to pay either.
    if (m_skills.empty() || m_info.skill.type != 1 || countBuffs(33) > 0) return 0;
    // Each type 54 buff adds 1 whatever its value: a cost of 3 with two of them is 5.
    return m_info.skill.cost + static_cast<float>(countBuffs(54));
}

void Hero::addAttack(int delta) {
    // Changes the base, so percentage buffs apply to the added points too. The result loses its
    // fraction: 10.9 plus 2 becomes 12.
    m_baseAttack = std::max(0.0f, std::trunc(m_baseAttack + static_cast<float>(delta)));
}

void Hero::addDefense(int delta) {
    m_baseDefence = std::max(0.0f, std::trunc(m_baseDefence + static_cast<float>(delta)));
}

void Hero::scaleAttackRate(float x) {
    // Repeated calls compound: 0.5 twice gives 2.25 times the rate. -1 makes it 0, and no later
    // scaling can raise it again.
    m_baseAttackRate *= 1 + std::clamp(x, -1.0f, 1.0f);
}

void Hero::reduceDamageTaken(float x) {
    m_damageTakenRate = std::clamp(m_damageTakenRate - x, 0.0f, 1.0f);
}

// Unlike looksAlive, this changes the hero: with an undying buff, hp is set to 1 whatever it was.
// Ask it only where a death is being decided.
bool Hero::keptByUndyingBuff() {
    if (hasUndyingBuff()) {
        m_hp = 1;
        return true;
    }
    return false;
}

bool Hero::looksAlive() const {
    // The state is tested first: a hero off the field doesn't look alive even with hp left or an
    // undying buff.
    if (isOffField(m_state)) return false;
    return m_hp > 0 || hasUndyingBuff();
}

bool Hero::incapacitates(const Buff* b) {
    // A buff of type 31 or 36, or any disabling one.
    return b->type == 31 || b->type == 36 || b->disabling;
}

bool Hero::hasIncapacitatingBuff() const {
    return std::any_of(m_buffs.begin(), m_buffs.end(), incapacitates);
}

bool Hero::isShortOfManaOnly() const {
    DataManager* dm = DataManager::getInstance();
    Commander* c = dm ? dm->getCommander(m_side) : nullptr;
    if (!c) return false;
    // True only when every other condition for casting holds and mana alone is missing. With a
    // cost of 5 and 4 mana it is true; during the cooldown it is false, however little mana there
    // is.
    return m_info.skill.type == 1 && m_state == kIdle && !isCastBlocked() && m_cooldownProgress >= 1 &&
           looksAlive() && c->getMana() < getSkillCost();
}

int Hero::countBuffsOf(int type) const {
    return static_cast<int>(
        std::count_if(m_buffs.begin(), m_buffs.end(), [type](const Buff* b) { return b->type == type; }));
}

int Hero::countStatuses(int type) const {
    return static_cast<int>(std::count_if(m_statuses.begin(), m_statuses.end(),
                                          [type](const Status* s) { return s->type == type; }));
}

int Hero::countBeneficialBuffs() const {
    static const int kBeneficial[] = {2, 3, 4, 6, 7, 10, 11, 16, 18, 19, 20, 21, 22, 23, 25};
    // Counts buffs, not kinds: two buffs of type 2 count twice.
    return static_cast<int>(std::count_if(m_buffs.begin(), m_buffs.end(), [](const Buff* b) {
        return std::find(std::begin(kBeneficial), std::end(kBeneficial), b->type) != std::end(kBeneficial);
    }));
}

void Hero::setSkill(int skillId, int level, float cost, float cooldown, float castTime, float A, float B,
                    float C, float D, float E, float F, float G, int type) {
    SkillLevelInfo& s = m_info.skill;
    // The values are given by position, so their order must match the fields of SkillLevelInfo.
    // Side and slot are the hero's current ones.
    s = SkillLevelInfo{skillId, level, cost, cooldown, castTime, A, B, C, D, E, F, G, m_side, m_slot, type};
    // A walk over the list (forEachSkill) keeps the skill whose cast called this valid until it
    // is done: a walk of several holds its own references, a single-skill walk retires it here.
    for (Skill* old : m_skills) {
        if (m_skillWalks > 0)
            m_retiredSkills.push_back(old);
        else
            old->release();
    }
    m_skills.clear();
    m_skillIdle = false;
    // Same rules as in the constructor. Only the steps change: the cooldown progress reached so
    // far stays and goes on at the new speed.
    m_castStep = castTime == 0 ? 1.0f : 1.0f / (castTime * 30);
    m_cooldownStep = cooldown > 0 ? 1.0f / (cooldown * 30) : 1.0f;
    if (Skill* created = Skill::createSkill(s)) m_skills.push_back(created);
    m_activeSkill = !m_skills.empty() && m_skills.front()->isActive();
    if (view()) view()->setSkillInfoAndCost(s);
}

// This and the next two pass the question to the hero's skill; a null answer means no proposal, as
// for a hero without a skill.
AutoBattleAction* Hero::proposeAction() {
    Skill* s = getSkill();
    return s ? s->proposeAction() : nullptr;
}

AutoBattleAction* Hero::proposeDefence(Bullet* bullet) {
    Skill* s = getSkill();
    return s ? s->proposeDefence(bullet) : nullptr;
}

AutoBattleAction* Hero::proposeCounter(BattleCommand* command) {
    Skill* s = getSkill();
    return s ? s->proposeCounter(command) : nullptr;
}

// Each value is mixed into the result of the ones before it, so the order of lines and of list
// entries is part of the hash. Two states can be compared only if both were hashed with the same
// sequence. State that isn't mixed in, such as m_cellId, can differ without showing.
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
    h = mix(h, m_baseAttackRate);
    h = mix(h, m_damageTakenRate);
    h = mix(h, m_lastAttacker);
    h = mix(h, m_replacement);
    h = mix(h, m_fixedMaxHpOn);
    h = mix(h, m_fixedMaxHp);
    h = mix(h, m_undyingDisabled);
    h = mix(h, m_targetable);
    h = mix(h, m_selectable);
    // List sizes go in before the entries, so a missing entry shows by itself and can't be covered
    // by the values that follow.
    h = mix(h, static_cast<int>(m_skills.size()));
    h = mix(h, m_info.skill.skillId);
    for (const Skill* s : m_skills) h = s->hashState(h);
    h = mix(h, static_cast<int>(m_buffs.size()));
    for (const Buff* b : m_buffs) {
        h = mix(h, b->type);
        h = mix(h, b->frames);
        h = mix(h, b->sourceId);
        h = mix(h, b->value);
        h = mix(h, b->value2);
        h = mix(h, b->stacks);
        h = b->hashState(h);
    }
    h = mix(h, static_cast<int>(m_statuses.size()));
    for (const Status* s : m_statuses) {
        h = mix(h, s->type);
        h = mix(h, s->frames);
    }
    return h;
}
