/*
 * Loads a skill's level data, builds the skill from it and does the shared work of paying its cost
 * and ending its cast. loadLevelData fills a SkillLevelInfo, which createSkill turns into an
 * object through the installed factory or else the class table. A skill keeps its owner's side and
 * slot instead of a pointer, so payCost and onCastEnd look the hero up at each call and do nothing
 * if there is none.
 */
#include "combat/Skill.h"

#include "battle/BattleStaticData.h"
#include "battle/Commander.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/HeroView.h"

USING_NS_CC;

// Times become frames at 30 a second, truncated: 0.25 gives 7. The base ignores the seven unnamed
// values, A to G.
Skill::Skill(int skillId, int level, float cost, float cooldown, float castTime, float, float, float, float,
             float, float, float, int side, int slot, int type)
    : m_cost(cost),
      m_cooldownFrames(static_cast<int>(cooldown * 30)),
      m_level(level),
      m_ownerSide(side),
      m_ownerSlot(slot),
      m_castFrames(static_cast<int>(castTime * 30)),
      m_type(type) {
    CC_UNUSED_PARAM(skillId);
}

namespace {
Skill::Factory g_factory = nullptr;
}

void Skill::setFactory(Factory factory) {
    g_factory = factory;
}

namespace {

template <class T>
Skill* make(const SkillLevelInfo& i) {
    return new T(i.skillId, i.level, i.cost, i.skillCd, i.castTime, i.A, i.B, i.C, i.D, i.E, i.F, i.G, i.side,
                 i.position, i.type);
}

// The skill classes by id. A skill class is one file under combat/skills/ and one line here;
// an id without a line (48 for good) makes no skill.
const struct {
    int id;
    Skill* (*create)(const SkillLevelInfo&);
} kSkillClasses[] = {
    {0, make<Skill>},
};

}  // namespace

Skill* Skill::createSkill(int skillId, int level, float cost, float cooldown, float castTime, float A,
                          float B, float C, float D, float E, float F, float G, int side, int slot,
                          int type) {
    SkillLevelInfo i{skillId, level, cost, cooldown, castTime, A, B, C, D, E, F, G, side, slot, type};
    // An installed factory replaces the table entirely: even a null from it is final.
    if (g_factory) return g_factory(i);
    for (const auto& c : kSkillClasses)
        if (c.id == skillId) return c.create(i);
    return nullptr;
}

void Skill::onCastEnd() {
    DataManager* dm = DataManager::getInstance();
    Hero* owner = dm && dm->getView() ? dm->getHero(m_ownerSide, m_ownerSlot) : nullptr;
    if (owner && owner->getSprite()) owner->getSprite()->playCastEnd();
}

Skill* Skill::createSkill(const SkillLevelInfo& i) {
    return createSkill(i.skillId, i.level, i.cost, i.skillCd, i.castTime, i.A, i.B, i.C, i.D, i.E, i.F, i.G,
                       i.side, i.position, i.type);
}

// Leaves side and position untouched; createSkill needs them set by the caller.
void Skill::loadLevelData(SkillLevelInfo& out, int skillId, int level) {
    out.skillId = skillId;
    out.level = level;
    // Ids below 1 get a zeroed record without touching the database.
    if (skillId < 1) {
        out.level = 0;
        out.type = 2;
        out.cost = out.skillCd = out.castTime = 0;
        out.A = out.B = out.C = out.D = out.E = out.F = out.G = 0;
        return;
    }
    auto type = BattleStaticData::queryRow("select type from SkillStaticData where id = %d", skillId);
    out.type = type.empty() ? 0 : atoi(type[0].c_str());
    auto row = BattleStaticData::queryRow(
        "select cast_time, A, B, C, D, E, F, G, skill_cd, cost from SkillLevelData where skill_id = %d and "
        "level "
        "= %d",
        skillId, level);
    // Without a full row, cost, times and A to G keep what the caller had in them, though id,
    // level and type are already written.
    if (row.size() < 10) return;
    // The order must match the columns of the select above.
    float* dst[10] = {&out.castTime, &out.A, &out.B, &out.C,       &out.D,
                      &out.E,        &out.F, &out.G, &out.skillCd, &out.cost};
    for (int i = 0; i < 10; ++i) *dst[i] = static_cast<float>(atof(row[i].c_str()));
}

void Skill::payCost() {
    DataManager* dm = DataManager::getInstance();
    if (!dm) return;
    Commander* c = dm->getCommander(m_ownerSide);
    Hero* owner = dm->getHero(m_ownerSide, m_ownerSlot);
    // The amount comes from the hero, not from m_cost.
    if (c && owner) c->spendMana(owner->getSkillCost());
}
