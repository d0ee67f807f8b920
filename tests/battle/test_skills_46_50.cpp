// Skills 46 to 50 (48 has no class): what each trigger does to the field, the draws it takes and
// its bullets' flights; the silence as an answer and the sacrifice.
#include "SkillArena.h"
#include "battle/AutoBattleController.h"

using namespace skilltest;

namespace {

// Casts skills 46, 47, 49 and 50 on a prepared battlefield and compares the HP, buffs, statuses
// and bullet flights that follow. Later tests ask the same skills for their automatic proposals,
// and finally let a side 0 controller answer an enemy cast. Heroes and skills live in the shared
// arena, so a test calls build() when it needs a fresh field.
class Skills46To50 : public SkillArena {
public:
    // An active skill of cost 4 that takes a second to cast.
    void giveCaster(int side, int slot) {
        hero(side, slot)->setSkill(2, 1, 4, 5, 1, 0.3f, 5, 0, 0, 0, 0, 0, 1);
    }
};

}  // namespace

TEST_F(Skills46To50, Outcomes) {
    // In the expected changes, o is an own hero and e an enemy, each with its slot; b37/60/0 is
    // buff 37 for 60 frames at value 0, and s37/60 the matching status. Skill 47's parameter of 2
    // seconds becomes 60 frames at 30 a second. Damage drops its fraction: 250.9 takes 250 HP.
    const Row rows[] = {
        {"46: the frost domain changes nothing", 46, {1, 2}, 2, kCast, -1, -1, nullptr, 0, 0, "", ""},
        {"47: every living enemy silenced",
         47,
         {2},
         2,
         kCast,
         -1,
         -1,
         [](SkillArena& a) { a.hero(1, 0)->setHp(0); },
         0,
         0,
         "1 1 1 1",
         "e1 b37/60/0 s37/60, e2 b37/60/0 s37/60, e3 b37/60/0 s37/60, e4 b37/60/0 s37/60"},
        {"49: the slash across four slots flies 22 ticks",
         49,
         {250.9f},
         0,
         kCast,
         1,
         4,
         nullptr,
         0,
         0,
         "22",
         "e4 hp-250"},
        {"49: straight ahead 9 ticks", 49, {250}, 2, kCast, 1, 2, nullptr, 0, 0, "9", "e2 hp-250"},
        {"50: the caster falls and its strike still lands",
         50,
         {400.5f},
         2,
         kCast,
         -1,
         -1,
         nullptr,
         0,
         0,
         "12",
         "o2 hp-1500, e2 hp-400"},
        {"50: undying does not save the caster",
         50,
         {400},
         2,
         kCast,
         -1,
         -1,
         [](SkillArena& a) { a.hero(0, 2)->addBuff(Buff::createBuff(21, 0, -1, 0), false); },
         0,
         0,
         "12",
         "o2 hp-1500, e2 hp-400"},
        {"50: an immune caster takes nothing of its sacrifice",
         50,
         {400},
         2,
         kCast,
         -1,
         -1,
         [](SkillArena& a) { a.hero(0, 2)->addBuff(Buff::createBuff(28, 0, -1, 0), false); },
         0,
         0,
         "12",
         "e2 hp-400"},
    };
    for (const Row& row : rows) check(row);
}

TEST_F(Skills46To50, NoClassForSkill48) {
    EXPECT_EQ(Skill::createSkill(48, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1), nullptr);
    for (int id = 26; id <= 50; ++id) {
        Skill* s = Skill::createSkill(id, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
        EXPECT_EQ(s != nullptr, id != 48) << id;
        // Skills made here belong to no hero, so the test releases them itself; id 48 gives null
        // and is skipped.
        if (s) s->release();
    }
}

TEST_F(Skills46To50, SacrificeKillsTheCasterAndCreditsItsStrike) {
    Skill* s = give(0, 2, 50, {400});
    hero(0, 2)->addBuff(Buff::createBuff(21, 0, -1, 0), false);
    // The id is read before the cast because the damage totals are looked up by it after the hero
    // has fallen.
    int id = hero(0, 2)->getObjectId();
    cast(s);
    // Checked before fly(): the caster dies at the cast, not when its bullet lands.
    EXPECT_FALSE(hero(0, 2)->isAlive());
    fly();
    int dealt = 0, taken = 0;
    dm()->getDamageTotals(id, dealt, taken);
    // Only the strike's 400 is credited; the 1500 HP the caster gives up is not counted as dealt.
    EXPECT_EQ(dealt, 400);
}

TEST_F(Skills46To50, Proposals) {
    // 46 and 47 propose nothing of their own.
    EXPECT_FALSE(proposeAction(give(0, 1, 46, {1, 2})).made);
    EXPECT_FALSE(proposeAction(give(0, 2, 47, {2})).made);

    // 49: a slash that finishes gains 8000; otherwise a random target.
    Skill* s = give(0, 3, 49, {250});
    // The bonus reaches somewhat past the plain damage: 300 HP against a slash of 250 still earns
    // 600 + 8000.
    hero(1, 1)->setHp(300);
    Proposal p = proposeAction(s);
    EXPECT_EQ(p.targetSlot, 1);
    EXPECT_NEAR(p.given, 8600, 0.01);
    // At 40 HP the target no longer earns the bonus, so the pick falls back to chance. The random
    // share stays in the value here, hence 600 to 610.
    hero(1, 1)->setHp(40);
    int d = draws();
    p = proposal(s->proposeAction(), 0);
    EXPECT_EQ(draws() - d, 2);
    EXPECT_NEAR(p.given, 605, 5);

    // 50: only when the owner has less HP than the enemy ahead and the strike finishes it, or
    // the owner is nearly gone.
    build();
    s = give(0, 2, 50, {400});
    EXPECT_FALSE(proposeAction(s).made);
    hero(0, 2)->setHp(300);
    hero(1, 2)->setHp(400);
    EXPECT_NEAR(proposeAction(s).given, 1600, 0.01);
    hero(1, 2)->setHp(1000);
    EXPECT_FALSE(proposeAction(s).made);
    // The strike of 400 cannot finish 1000 HP, yet at 60 HP the owner proposes it anyway.
    hero(0, 2)->setHp(60);
    EXPECT_NEAR(proposeAction(s).given, 1600, 0.01);
    hero(0, 2)->setHp(1200);
    EXPECT_FALSE(proposeAction(s).made);
}

TEST_F(Skills46To50, SilenceAnswersAnEnemyCastOnceAcrossTheSide) {
    give(0, 1, 47, {2});
    give(0, 3, 47, {2});
    giveCaster(1, 0);
    BattleCommand enemy;
    enemy.side = 1;
    enemy.slot = 0;
    // Three different values show which field the answer copies: its sequenceId of 5 comes from
    // timing, not from frame or extra.
    enemy.timing = 5;
    enemy.frame = 6;
    enemy.extra = 7;
    dm()->addCommand(enemy);
    AutoBattleController auto0(0);
    auto0.onCommand(&enemy);
    // Two own heroes hold the silence, but only the one in slot 1 answers.
    ASSERT_EQ(auto0.getCandidates().size(), 1u);
    const BattleCommand& answer = auto0.getCandidates().front()->getCommand();
    EXPECT_EQ(answer.slot, 1);
    EXPECT_EQ(answer.targetSide, -1);
    EXPECT_EQ(answer.sequenceId, 5);
    EXPECT_NEAR(auto0.getCandidates().front()->getPriority(), 20205, 5);
    // The battle's own command keeps its mark clear.
    for (const BattleCommand& c : dm()->getPendingCommands()) EXPECT_EQ(c.reserved, 0);
    EXPECT_EQ(enemy.reserved, 0);
}
