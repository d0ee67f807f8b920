// Skills 26 to 30: what each trigger does to the field, the draws it takes and its bullets'
// flights; the aura's beat, the scythe's blow at the end of its stun and the counters.
#include "SkillArena.h"
#include "battle/AutoBattleController.h"
#include "battle/Commander.h"

using namespace skilltest;

namespace {

class Skills26To30 : public SkillArena {
public:
    // An active skill of cost 4 that takes a second to cast.
    void giveCaster(int side, int slot) {
        hero(side, slot)->setSkill(2, 1, 4, 5, 1, 0.3f, 5, 0, 0, 0, 0, 0, 1);
    }
};

void hp(SkillArena& a, int side, int slot, int value) {
    a.hero(side, slot)->setHp(value);
}

}  // namespace

TEST_F(Skills26To30, Outcomes) {
    const Row rows[] = {
        {"26: a caster's skill costs more and burns it",
         26,
         {2, 20.7f},
         2,
         kCast,
         1,
         3,
         [](SkillArena& a) { static_cast<Skills26To30&>(a).giveCaster(1, 3); },
         0,
         0,
         "3",
         "e3 b54/60/20 s47/60"},
        {"26: a hero whose skill costs nothing is left alone",
         26,
         {2, 20},
         2,
         kCast,
         1,
         3,
         nullptr,
         0,
         0,
         "3",
         ""},
        {"27: an own hero that cannot die",
         27,
         {6},
         2,
         kCast,
         0,
         1,
         nullptr,
         0,
         0,
         "",
         "o1 b21/180/0 s13/180"},
        {"27: a fallen hero gets nothing",
         27,
         {6},
         2,
         kCast,
         0,
         1,
         [](SkillArena& a) { hp(a, 0, 1, 0); },
         0,
         0,
         "",
         ""},
        {"28: the aura marks the owner",
         28,
         {0.1f, 100, 0, 0, 0, 0, 0, 2},
         0,
         kPassive,
         -1,
         -1,
         nullptr,
         0,
         0,
         "",
         "o0 s21/-1"},
        {"29: stun and the blow to come",
         29,
         {2, 0.5f, 200},
         2,
         kCast,
         1,
         2,
         nullptr,
         0,
         0,
         "9",
         "e2 b31/60/0 b32/60/0.5 s36/60 s51/60"},
        {"29: across four slots the scythe flies 22 ticks",
         29,
         {2, 0.5f, 200},
         0,
         kCast,
         1,
         4,
         nullptr,
         0,
         0,
         "22",
         "e4 b31/60/0 b32/60/0.5 s36/60 s51/60"},
        {"29: a fallen target gets nothing",
         29,
         {2, 0.5f, 200},
         2,
         kCast,
         1,
         2,
         [](SkillArena& a) { hp(a, 1, 2, 0); },
         0,
         0,
         "9",
         ""},
        {"30: a blow beyond the HP takes HP + 1 and heals as much",
         30,
         {50.9f},
         2,
         kCast,
         1,
         2,
         [](SkillArena& a) {
             hp(a, 0, 2, 1000);
             hp(a, 1, 2, 10);
         },
         0,
         0,
         "",
         "o2 hp+11, e2 hp-10"},
        {"30: a healthy target loses the damage",
         30,
         {50.9f},
         2,
         kCast,
         1,
         2,
         [](SkillArena& a) { hp(a, 0, 2, 1000); },
         0,
         0,
         "",
         "o2 hp+50, e2 hp-50"},
    };
    for (const Row& row : rows) check(row);
}

TEST_F(Skills26To30, ManaBurnStacksAndBurnsAtTheCast) {
    giveCaster(1, 3);
    Hero* t = hero(1, 3);
    float cost = t->getSkillCost();
    Skill* s = give(0, 2, 26, {2, 20});
    cast(s, 1, 3);
    fly();
    cast(s, 1, 3);
    fly();
    EXPECT_EQ(t->countCostUpBuffs(), 2);
    EXPECT_FLOAT_EQ(t->getSkillCost(), cost + 2);
    // Starting a cast burns the sum of the values times the raised cost.
    int before = t->getHp();
    dm()->getCommander(1)->addMana(100);
    t->startCast();
    EXPECT_EQ(before - t->getHp(), static_cast<int>(40 * (cost + 2) * t->getDamageTakenRate()));
}

TEST_F(Skills26To30, AuraBurnsTheCellsInFrontOnceASecond) {
    // From slot 0 only enemy slots 0 and 1; never less than 1, never more than the cap.
    give(0, 0, 28, {0.1f, 100, 0, 0, 0, 0, 0, 2});
    hero(1, 1)->setHp(0);
    step(29);
    EXPECT_TRUE(dm()->getBullets().empty());
    step(1);
    EXPECT_EQ(dm()->getBullets().size(), 2u);
    EXPECT_EQ(join(fly()), "18 18");
    EXPECT_EQ(hero(1, 0)->getHp(), 1400);
    EXPECT_EQ(hero(1, 1)->getHp(), 0);
    EXPECT_EQ(hero(1, 2)->getHp(), 1500);

    // A share below one HP still takes 1; a fallen owner leaves the beat where it was.
    build();
    give(0, 2, 28, {0.0001f, 100, 0, 0, 0, 0, 0, 2});
    step(10);
    hero(0, 2)->setHp(0);
    step(1);
    ASSERT_FALSE(hero(0, 2)->isAlive());
    step(100);
    EXPECT_TRUE(dm()->getBullets().empty());
}

TEST_F(Skills26To30, AuraIgnoresTheDamageRate) {
    give(0, 2, 28, {0.1f, 500, 0, 0, 0, 0, 0, 2});
    hero(1, 2)->reduceDamageTaken(0.5f);
    step(30);
    fly();
    // The aura ignores the damage-taken rate.
    EXPECT_EQ(hero(1, 2)->getHp(), 1350);
}

TEST_F(Skills26To30, JieXinDebuffTakesItsShareOnceASecond) {
    Hero* h = hero(1, 2);
    Buff* b = Buff::createBuff(45, 0, -1, 0.1f);
    h->addBuff(b, false);
    // Its beat is part of the battle's state even before it deals anything.
    uint64_t before = dm()->stateHash();
    b->tick(0);
    EXPECT_NE(dm()->stateHash(), before);
    for (int i = 1; i < 29; ++i) b->tick(0);
    EXPECT_EQ(h->getHp(), 1500);
    b->tick(0);
    EXPECT_EQ(h->getHp(), 1500 - static_cast<int>(150 * h->getDamageTakenRate()));
}

TEST_F(Skills26To30, ScytheBlowByTheMissingHpAtTheEndOfTheStun) {
    struct Case {
        const char* name;
        int hp;
        float share, cap;
        int lost;
    } cases[] = {
        {"half the missing HP", 1300, 0.5f, 200, 100},
        {"the cap", 500, 0.5f, 200, 200},
        {"full HP: nothing", 1500, 0.5f, 200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build();
        hero(1, 2)->setHp(c.hp);
        Skill* s = give(0, 2, 29, {1, c.share, c.cap});
        cast(s, 1, 2);
        fly();
        step(29);
        EXPECT_EQ(hero(1, 2)->getHp(), c.hp);
        step(1);
        EXPECT_EQ(c.hp - hero(1, 2)->getHp(),
                  static_cast<int>(static_cast<float>(c.lost) * hero(1, 2)->getDamageTakenRate()));
        EXPECT_EQ(hero(1, 2)->countBuffs(32), 0);
    }

    // A stun dispelled before its end deals nothing; nor does one whose holder fell meanwhile.
    build();
    hero(1, 2)->setHp(500);
    Skill* s = give(0, 2, 29, {1, 0.5f, 200});
    cast(s, 1, 2);
    fly();
    hero(1, 2)->removeDebuffs();
    step(30);
    EXPECT_EQ(hero(1, 2)->getHp(), 500);
}

TEST_F(Skills26To30, Proposals) {
    // 26: the dearest caster without the debuff; nothing when no skill costs more than 0.5.
    Skill* s = give(0, 2, 26, {2, 20});
    EXPECT_FALSE(proposeAction(s).made);
    giveCaster(1, 1);
    Proposal p = proposeAction(s);
    EXPECT_EQ(p.targetSlot, 1);
    EXPECT_NEAR(p.given, hero(1, 1)->getSkillCost() * 100 + 600, 0.01);
    hero(1, 1)->addBuff(Buff::createBuff(54, 0, -1, 1), false);
    EXPECT_FALSE(proposeAction(s).made);

    // 27: only a hero at 10 % or less gets a positive priority; with nobody left, slot -1.
    build();
    s = give(0, 2, 27, {6});
    p = proposeAction(s);
    EXPECT_NEAR(p.given, -4900, 0.01);
    hp(*this, 0, 4, 150);
    p = proposeAction(s);
    EXPECT_EQ(p.targetSlot, 4);
    EXPECT_NEAR(p.given, 10100, 0.01);
    for (int k = 0; k < 5; ++k) hero(0, k)->addBuff(Buff::createBuff(21, 0, -1, 0), false);
    p = proposeAction(s);
    EXPECT_EQ(p.targetSlot, -1);
    EXPECT_LT(p.given, 0);

    // 29: a weakened target within reach of the blow gains 8000; otherwise a random one.
    build();
    s = give(0, 2, 29, {2, 0.5f, 200});
    hp(*this, 1, 3, 600);
    p = proposeAction(s);
    EXPECT_EQ(p.targetSlot, 3);
    EXPECT_NEAR(p.given, 8600, 0.01);
    hp(*this, 1, 3, 150);
    int d = draws();
    p = proposal(s->proposeAction(), 0);
    EXPECT_EQ(draws() - d, 2);

    // 30: a target that the blow finishes gains 8000.
    build();
    s = give(0, 2, 30, {50});
    hp(*this, 1, 0, 55);
    p = proposeAction(s);
    EXPECT_EQ(p.targetSlot, 0);
    EXPECT_NEAR(p.given, 8600, 0.01);
    hp(*this, 1, 0, 5);
    d = draws();
    p = proposal(s->proposeAction(), 0);
    EXPECT_EQ(draws() - d, 2);
    EXPECT_NEAR(p.given, 600, 10.01);
}

TEST_F(Skills26To30, ScytheAnswersACastOnceAndLeavesTheBattlesCommandAlone) {
    give(0, 1, 29, {2, 0.5f, 200});
    give(0, 3, 29, {2, 0.5f, 200});
    giveCaster(1, 4);
    BattleCommand enemy;
    enemy.side = 1;
    enemy.slot = 4;
    enemy.timing = 7;
    enemy.frame = 8;
    enemy.extra = 9;
    AutoBattleController auto0(0);
    auto0.onCommand(&enemy);
    ASSERT_EQ(auto0.getCandidates().size(), 1u);
    const BattleCommand& answer = auto0.getCandidates().front()->getCommand();
    EXPECT_EQ(answer.slot, 1);
    EXPECT_EQ(answer.targetSide, 1);
    EXPECT_EQ(answer.targetSlot, 4);
    EXPECT_EQ(answer.sequenceId, 7);
    EXPECT_EQ(answer.timing, 8);
    EXPECT_EQ(answer.frame, 9);
    EXPECT_EQ(enemy.reserved, 0);

    // A cast that takes no time is not answered.
    hero(1, 4)->setSkill(2, 1, 4, 5, 0, 0.3f, 5, 0, 0, 0, 0, 0, 1);
    AutoBattleController auto1(0);
    auto1.onCommand(&enemy);
    EXPECT_TRUE(auto1.getCandidates().empty());
}
