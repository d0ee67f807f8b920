/*
 * Holds what the skill classes share: building a skill from its id, reading its numbers from the
 * static data, finding its owner and target, paying its cost and making its card text. Both
 * createSkill overloads meet in one place, where an installed factory goes before the class table.
 * A skill keeps side and slot numbers instead of a hero pointer, so each helper looks the hero up
 * in the current battle when it is called. Card texts need just the id and the numbers, not a
 * skill object.
 */
#include "Skill.h"

#include "battle/BattleFrames.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/TranslationDirector.h"
#include "battle/BattleStaticData.h"
#include "battle/Commander.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/HeroView.h"
#include "battle/AutoBattleAction.h"
#include "battle/CardText.h"
#include "Skills01to05.h"
#include "Skills06to10.h"
#include "Skills11to14.h"
#include "SkillShiGuangDaoLiu.h"
#include "SkillTouTianHuanRi.h"
#include "Skills16to20.h"
#include "Skills21to25.h"
#include "SkillFuZhi.h"
#include "Skills26to30.h"
#include "Skills31to35.h"
#include "Skills36to39.h"
#include "Skills41to45.h"
#include "Skills46to50.h"
#include "Skills51to55.h"
#include "Skills56to60.h"
#include "Skills61to65.h"
#include "Skills66to70.h"
#include "Skills71to76.h"

#include <cstdio>
#include <initializer_list>

USING_NS_CC;

// Takes both times in seconds and keeps them as frames. A to G have no names because the base
// doesn't store them; a subclass that needs one must read it in its own constructor.
Skill::Skill(int skillId, int level, float cost, float cooldown, float castTime, float, float, float, float,
             float, float, float, int side, int slot, int type)
    : m_cost(cost),
      m_cooldownFrames(framesOfSeconds(cooldown)),
      m_level(level),
      m_ownerSide(side),
      m_ownerSlot(slot),
      m_castFrames(framesOfSeconds(castTime)),
      m_type(type) {
    CC_UNUSED_PARAM(skillId);
}

namespace {
// Null means the class table is used. The setting is global and lasts until the next setFactory
// call.
Skill::Factory g_factory = nullptr;
}

void Skill::setFactory(Factory factory) {
    g_factory = factory;
}

namespace {

// Gives every class the same creating function, so that the table can hold plain function
// pointers. The new skill carries the one reference of its creation, which passes to the caller.
template <class T>
Skill* make(const SkillLevelInfo& i) {
    return new T(i.skillId, i.level, i.cost, i.skillCd, i.castTime, i.A, i.B, i.C, i.D, i.E, i.F, i.G, i.side,
                 i.position, i.type);
}

// The skill classes by id. A skill class is one file under battle/skills/ and one line here;
// an id without a line (48 for good) makes no skill.
const struct {
    int id;
    Skill* (*create)(const SkillLevelInfo&);
} kSkillClasses[] = {
    {0, make<Skill>},
    {1, make<SkillFanJiLuoXuan>},
    {2, make<SkillHeiAnShiJian>},
    {3, make<SkillHuaLang>},
    {4, make<SkillHunLuanZhiChui>},
    {5, make<SkillChongShengJiaHu>},
    {6, make<SkillHuiMie>},
    {7, make<SkillZhongJi>},
    {8, make<SkillShiHuaNingShi>},
    {9, make<SkillShiJianJieJie>},
    {10, make<SkillTuXi>},
    {11, make<SkillFuSheTuJi>},
    {12, make<SkillJuDuXinXing>},
    {13, make<SkillShiGuangDaoLiu>},
    {14, make<SkillJiDuJiKe>},
    {15, make<SkillTouTianHuanRi>},
    {16, make<SkillShenZhiZhiShi>},
    {17, make<SkillHuoYanFeiXing>},
    {18, make<SkillShengMingJiQu>},
    {19, make<SkillQuShiELing>},
    {20, make<SkillChaoShengBoGongJi>},
    {21, make<SkillShuangDongHuJia>},
    {22, make<SkillHeiAnZhiMen>},
    {23, make<SkillShenXingTaiBao>},
    {24, make<SkillTaoTaiZhiRen>},
    {25, make<SkillLingHunGeDuan>},
    {26, make<SkillFaLiRanShao>},
    {27, make<SkillBoZang>},
    {28, make<SkillJieXinGuangHuan>},
    {29, make<SkillSiShenLianDao>},
    {30, make<SkillShiNao>},
    {31, make<SkillLiangJiFanZhuan>},
    {32, make<SkillYouLingChuan>},
    {33, make<SkillGouHe>},
    {34, make<SkillDunFan>},
    {35, make<SkillNianChouBiTi>},
    {36, make<SkillShenLongBaiWei>},
    {37, make<SkillChaoJiXinXing>},
    {38, make<SkillQiangGong>},
    {39, make<SkillHuoJianDanMu>},
    {40, make<SkillFuZhi>},
    {41, make<SkillJingHuaZhiRen>},
    {42, make<SkillJianRenFengBao>},
    {43, make<SkillYouBu>},
    {44, make<SkillYueShi>},
    {45, make<SkillYiXingHuanWei>},
    {46, make<SkillJiHanLingYu>},
    {47, make<SkillQuanLingYuJingMo>},
    {49, make<SkillShenMieZhan>},
    {50, make<SkillZiShaGongJi>},
    {51, make<SkillBingHuoJiaoJia>},
    {52, make<SkillShangGuFengYin>},
    {53, make<SkillZhiLiaoFangHu>},
    {54, make<SkillGuoZai>},
    {55, make<SkillShouHuTianShi>},
    {56, make<SkillKuangZhanShiZhiXue>},
    {57, make<SkillZhanYi>},
    {58, make<SkillAnSha>},
    {59, make<SkillJiNu>},
    {60, make<SkillLingNengZhiRen>},
    {61, make<SkillSheShouTianFu>},
    {62, make<SkillZiRanZhiZhu>},
    {63, make<SkillZhiYu>},
    {64, make<SkillYaoShu>},
    {65, make<SkillShiXueShu>},
    {66, make<SkillYuanShiPaoXiao>},
    {67, make<SkillTianDiDuiHuan>},
    {68, make<SkillChongXinTiaoZheng>},
    {69, make<SkillTaoTuoXianJing>},
    {70, make<SkillShenEnZhiChu>},
    {71, make<SkillHuJiaQiangHua>},
    {72, make<SkillTuJiHaoLing>},
    {73, make<SkillBingRenZengQiang>},
    {74, make<SkillJieWangWeiDun>},
    {75, make<SkillKuangReShanDong>},
    {76, make<SkillYinYuShu>},
};

}  // namespace

// An installed factory answers for every id, and its null is returned without a look at the table.
// The braces fill SkillLevelInfo by position, so the order here must follow the order of its
// fields.
Skill* Skill::createSkill(int skillId, int level, float cost, float cooldown, float castTime, float A,
                          float B, float C, float D, float E, float F, float G, int side, int slot,
                          int type) {
    SkillLevelInfo i{skillId, level, cost, cooldown, castTime, A, B, C, D, E, F, G, side, slot, type};
    if (g_factory) return g_factory(i);
    for (const auto& c : kSkillClasses)
        if (c.id == skillId) return c.create(i);
    return nullptr;
}

// The hero is looked up only when the battle has a view, so without one this does nothing.
void Skill::onCastEnd() {
    DataManager* dm = DataManager::getInstance();
    Hero* owner = dm && dm->getView() ? dm->getHero(m_ownerSide, m_ownerSlot) : nullptr;
    if (owner && owner->getSprite()) owner->getSprite()->playCastEnd();
}

// Goes through the long overload, so an installed factory sees these calls too.
Skill* Skill::createSkill(const SkillLevelInfo& i) {
    return createSkill(i.skillId, i.level, i.cost, i.skillCd, i.castTime, i.A, i.B, i.C, i.D, i.E, i.F, i.G,
                       i.side, i.position, i.type);
}

// Fills the record in place from two tables: the type depends on the skill alone, the other
// numbers on skill and level. The side and position are left as the caller set them.
void Skill::loadLevelData(SkillLevelInfo& out, int skillId, int level) {
    out.skillId = skillId;
    out.level = level;
    // An id below 1 stands for no skill: level 0, all numbers 0 and type 2, which isActive()
    // counts as not active.
    if (skillId < 1) {
        out.level = 0;
        out.type = 2;
        out.cost = out.skillCd = out.castTime = 0;
        out.A = out.B = out.C = out.D = out.E = out.F = out.G = 0;
        return;
    }
    const auto& type = BattleStaticData::queryRow("select type from SkillStaticData where id = ?1", {skillId});
    out.type = type.empty() ? 0 : ServerReply::boundedInt(std::string_view(type[0]), 0);
    const auto& row = BattleStaticData::queryRow(
        "select cast_time, A, B, C, D, E, F, G, skill_cd, cost from SkillLevelData where skill_id = ?1 and "
        "level = ?2",
        {skillId, level});
    // Without a full level row the ten numbers keep what the record held before, which is 0 for a
    // fresh one, while the id, level and type are already set.
    if (row.size() < 10) return;
    // The targets stand in the order of the selected columns; a column added or moved in the query
    // has to move here as well, and the 10 has to follow.
    float* dst[10] = {&out.castTime, &out.A, &out.B, &out.C,       &out.D,
                      &out.E,        &out.F, &out.G, &out.skillCd, &out.cost};
    for (int i = 0; i < 10; ++i) *dst[i] = ServerReply::boundedReal(std::string_view(row[i]), 0.f);
}

// The side is tested first because it selects a side of the battle in getHero, and just 0 and 1
// exist.
Hero* Skill::owner() const {
    DataManager* dm = DataManager::getInstance();
    return dm && (m_ownerSide == 0 || m_ownerSide == 1) ? dm->getHero(m_ownerSide, m_ownerSlot) : nullptr;
}

// The hero in the owner cell may hold a different skill by now, for example after copying another
// hero's with skill 40. The comparison keeps a replaced skill from logging in its name.
void Skill::logPassive() const {
    if (Hero* o = owner(); o && o->getSkill() == this) o->logCast(" as a passive");
}

bool Skill::ownerReady() const {
    Hero* o = owner();
    return o && o->isSkillReady();
}

// The target starts as (-1, -1), and a proposal without a cell passes the same pair; the side test
// turns both into false before getHero is asked.
bool Skill::isTargetAlive() const {
    DataManager* dm = DataManager::getInstance();
    bool cell = dm && (m_targetSide == 0 || m_targetSide == 1);
    Hero* t = cell ? dm->getHero(static_cast<unsigned>(m_targetSide), m_targetSlot) : nullptr;
    return t && t->isAlive();
}

// Makes a new action on each call. The priority ranks it among proposals and is passed on as
// given; skill 40 at level 3, for instance, sends 10300.
AutoBattleAction* Skill::propose(int side, int slot, float priority) const {
    return new AutoBattleAction(m_ownerSide, m_ownerSlot, side, slot, -1, 0, 0, 0, 0, 0, 0, priority);
}

// Spends the cost the hero reports, not m_cost, from the commander of the owner's side. If the
// battle, the commander or the hero is missing, nothing is spent.
void Skill::payCost() {
    DataManager* dm = DataManager::getInstance();
    if (!dm) return;
    Commander* c = dm->getCommander(m_ownerSide);
    Hero* owner = dm->getHero(m_ownerSide, m_ownerSlot);
    if (c && owner) c->spendMana(owner->getSkillCost());
}

namespace {

// The numbers each skill's card text takes, in order (see formatCardText).
const struct {
    // Each word names one of the values A to G by its capital letter. A row may skip a value, as
    // for skill 25, or use one twice, as for skill 37.
    const char* args;
    std::initializer_list<int> ids;
} kDescriptionArgs[] = {
    {"rA", {9, 13, 22, 27, 34, 43, 47, 53, 64}},
    {"pA", {23, 31, 60}},
    {"nA", {30, 49, 50, 58, 70, 71, 73}},
    {"nA nB", {20}},
    {"nA rB", {6, 7, 17, 18, 33, 36, 42, 55, 63, 69, 72, 74}},
    {"nA pB", {61}},
    {"rA rB", {26, 48}},
    {"rA pB", {5}},
    {"rA nB", {76}},
    {"pA rB", {2, 40, 41, 46, 52, 59, 65, 75}},
    {"pA nB", {28}},
    {"pB nC", {25}},
    {"nA nB rC", {12, 16, 62}},
    {"nA pB rC", {8, 10, 14, 51, 66}},
    {"nA pB nC", {24}},
    {"rA rB nC", {29}},
    {"rA nB nC", {44}},
    {"pA nB nC", {1}},
    {"pA nB rC", {11, 38}},
    {"pA pB nC", {56}},
    {"nA nB rC rD", {4}},
    {"nA nB rC rC", {37}},
    {"nA nB rC pD", {19}},
    {"nA rB pC rD", {32}},
    {"nA pB pC rD", {54}},
    {"nA pB rC nD", {57}},
    {"rA nB pC rD", {21}},
    {"rA nB nC nD", {39}},
    {"nA nB pC pD pE rF", {3}},
    {"pA nB rC pD nE nF", {35}},
};

}  // namespace

// Looks up the text by a key made from the id, such as skill_desc_19, and fills in the numbers its
// row names. Skill 48 gets a text this way although it has no class.
char* Skill::getDescription(int skillId, int level, float cost, float cooldown, float castTime, float A,
                            float B, float C, float D, float E, float F, float G) {
    CC_UNUSED_PARAM(level), CC_UNUSED_PARAM(cost), CC_UNUSED_PARAM(cooldown), CC_UNUSED_PARAM(castTime);
    // The class table ends at 76, so a skill with a higher id needs this bound raised before its
    // text can show.
    if (skillId >= 77) return formatCardText("No skill info yet", "", nullptr);
    char key[32];
    snprintf(key, sizeof key, "skill_desc_%d", skillId);
    const char* args = "";  // 0, 15, 45, 67, 68: the text as it stands
    for (const auto& row : kDescriptionArgs)
        for (int id : row.ids)
            if (id == skillId) args = row.args;
    // The order is fixed: A is at index 0 and G at index 6.
    const float values[7] = {A, B, C, D, E, F, G};
    return formatCardText(TranslationDirector::getText(key), args, values);
}
