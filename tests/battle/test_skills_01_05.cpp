// Skills 1 to 5: what each trigger does to the field, the draws it takes and its bullets' flights.
#include "SkillArena.h"
#include "battle/skills/Skills01to05.h"

using namespace skilltest;

namespace {

class Skills1To5 : public SkillArena {};

}  // namespace

TEST_F(Skills1To5, Outcomes) {
    // Durations are given in seconds and expected in frames, 30 to the second: skill 2 with 5
    // gives 150, skill 3 with 6 gives 180 and skill 5 with 8 gives 240. The draws are part of the
    // expectation because each one shifts the random numbers that follow: a failed chance still
    // takes its draw, while an owner held by buff 33 takes none.
    const Row rows[] = {
        {"1: pattern 3 spins back at the three in front", 1, {1, 3, 50, 0, 0, 0, 0, 2}, 2, kOwnerDamaged, -1, -1,
         nullptr, 0, 1, "6 6 6", "e1 hp-50, e2 hp-50, e3 hp-50", 1},
        {"1: pattern 5 at slot 0 reaches slots 0 to 2", 1, {1, 5, 50, 0, 0, 0, 0, 2}, 0, kOwnerDamaged, -1, -1,
         nullptr, 0, 1, "6 6 6", "e0 hp-50, e1 hp-50, e2 hp-50", 1},
        {"1: pattern 1 skips a fallen hero in front", 1, {1, 1, 50, 0, 0, 0, 0, 2}, 2, kOwnerDamaged, -1, -1,
         [](SkillArena& a) { a.hero(1, 2)->setHp(0); }, 0, 1, "", "", 1},
        {"1: pattern 2 records the cast and sends nothing", 1, {1, 2, 50, 0, 0, 0, 0, 2}, 2, kOwnerDamaged, -1,
         -1, nullptr, 0, 1, "", "", 1},
        {"1: a failed chance still draws", 1, {0, 3, 50, 0, 0, 0, 0, 2}, 2, kOwnerDamaged, -1, -1, nullptr, 0, 1,
         "", "", 0},
        {"1: buff 33 on the owner keeps it still", 1, {1, 3, 50, 0, 0, 0, 0, 2}, 2, kOwnerDamaged, -1, -1,
         [](SkillArena& a) { a.hero(0, 2)->addBuff(Buff::createBuff(33, 0, -1, 0), false); }, 0, 0, "", "", 0},
        {"2: life drain on every living own hero", 2, {0.3f, 5}, 2, kCast, -1, -1,
         [](SkillArena& a) { a.hero(0, 4)->setHp(0); }, 0, 0, "",
         "o0 b10/150/0.3 s0/150, o1 b10/150/0.3 s0/150, o2 b10/150/0.3 s0/150, o3 b10/150/0.3 s0/150"},
        {"3: the owner transforms", 3, {300, 20, 0.3f, 0.1f, 0.2f, 6}, 2, kCast, -1, -1, nullptr, 0, 0, "",
         "o2 hp+300 b15/180/300 b6/180/20 b11/180/0.3 b3/180/0.1 b4/180/0.2 s2/180"},
        {"3: a fixed maximum caps the HP", 3, {300, 20, 0.3f, 0.1f, 0.2f, 6}, 2, kCast, -1, -1,
         [](SkillArena& a) { a.hero(0, 2)->setFixedHp(1000); }, 0, 0, "",
         "o2 b15/180/300 b6/180/20 b11/180/0.3 b3/180/0.1 b4/180/0.2 s2/180"},
        {"4: A = B = 300 always deals 300, a one-second stun", 4, {300, 300, 1, 1}, 2, kCast, 1, 4, nullptr, 0, 2,
         "13", "e4 hp-300 b31/30/0 s36/30"},
        {"4: flight by distance", 4, {300, 300, 1, 1}, 0, kCast, 1, 4, nullptr, 0, 2, "22",
         "e4 hp-300 b31/30/0 s36/30"},
        {"5: the rebirth blessing", 5, {8, 0.5f}, 2, kCast, -1, -1, nullptr, 0, 0, "", "o2 b19/240/0.5 s6/240"},
    };
    for (const Row& row : rows) check(row);
}

TEST_F(Skills1To5, HammerStunsWholeSecondsBetweenCAndD) {
    // C = 1, D = 2: a draw below 0.5 gives 30 frames, from 0.5 on 60.
    for (int i = 0; i < 6; ++i) {
        build();
        Skill* s = give(0, 2, 4, {10, 10, 1, 2});
        // Using up i draws first moves each pass to a later place in the random sequence, so the
        // six casts meet different numbers.
        for (int k = 0; k < i; ++k) dm()->random();
        // A second generator started from the same state shows the coming numbers without using
        // them up. It has to be made after the discarded draws and before the cast.
        CGameRandom* r = CGameRandom::create(dm()->getRandom()->getState());
        // The hammer takes two draws, and the length of the stun comes from the second, so the
        // first is skipped. With A = B = 10 it has no effect on the damage.
        r->nextFloat();
        float r2 = r->nextFloat();
        cast(s, 1, 2);
        fly();
        int expected = r2 < 0.5f ? 30 : 60;
        EXPECT_EQ(hero(1, 2)->getBuffs().back()->frames, expected) << r2;
    }
}

TEST_F(Skills1To5, Proposals) {
    // 2: level x 100 + living x 80 + (1 - average ratio) x 50.
    Skill* s = give(0, 1, 2, {0.3f, 5, 0, 0, 0, 0, 0, 1, 2});
    hero(0, 4)->setHp(0);
    // The average covers living heroes only. Full HP is 1500, so this hero stands at 0.5 and the
    // other three at 1: 3.5 / 4 = 0.875. The total is 200 + 320 + 6.25 = 526.25.
    hero(0, 0)->setHp(750);
    Proposal p = proposeAction(s);
    EXPECT_TRUE(p.made);
    EXPECT_EQ(p.targetSide, -1);
    EXPECT_NEAR(p.given, 200 + 4 * 80 + (1 - 0.875f) * 50, 0.01);

    // 3: level x 100 + 500 + (1 - own ratio) x 50.
    build();
    s = give(0, 2, 3, {300, 0, 0, 0, 0, 6});
    hero(0, 2)->setHp(300);
    // 300 of 1500 HP is a ratio of 0.2, which gives 600 + 40 = 640.
    EXPECT_NEAR(proposeAction(s).given, 600 + 0.8f * 50, 0.01);

    // 5: the 15000 only below 15 % HP.
    build();
    s = give(0, 2, 5, {8, 0.5f});
    EXPECT_NEAR(proposeAction(s).given, 200, 0.01);
    // 200 of 1500 HP is about 13 %, just under the limit, so the 15000 come on top of the 200
    // found at full HP.
    hero(0, 2)->setHp(200);
    EXPECT_NEAR(proposeAction(s).given, 15200, 0.01);

    // 4: a weakened enemy within the damage range gains 8000; else an unopposed enemy 9000.
    build();
    s = give(0, 2, 4, {100, 200, 1, 2});
    // 150 lies between the damage bounds 100 and 200, so the enemy in slot 3 gains the 8000, on
    // top of a base of 600.
    hero(1, 3)->setHp(150);
    p = proposeAction(s);
    EXPECT_EQ(p.targetSide, 1);
    EXPECT_EQ(p.targetSlot, 3);
    EXPECT_NEAR(p.given, 8600, 0.01);
    // Back at 1000 the enemy is out of the damage range, which leaves the rule for unopposed
    // enemies to decide.
    hero(1, 3)->setHp(1000);
    hero(0, 1)->setHp(0);  // the enemy in slot 1 now stands unopposed
    p = proposeAction(s);
    EXPECT_EQ(p.targetSlot, 1);
    EXPECT_NEAR(p.given, 9600, 0.01);

    // A cooling skill proposes nothing.
    build();
    s = give(0, 2, 5, {8, 0.5f});
    hero(0, 2)->setHp(0);
    EXPECT_FALSE(proposeAction(s).made);
}

TEST_F(Skills1To5, HammerAnswersACastThatTakesTimeOnce) {
    Skill* s = give(0, 2, 4, {100, 200, 1, 2, 0, 0, 0, 1});
    // A second hero with the same skill is there to show that one cast gets one answer.
    give(0, 3, 4, {100, 200, 1, 2, 0, 0, 0, 1});
    Hero* caster = hero(1, 1);
    caster->setSkill(2, 1, 0, 5, 1.5f, 0.3f, 5, 0, 0, 0, 0, 0, 1);
    BattleCommand c{1, 1, -1, -1, -1, 0, 0, 0, 7, 8, 9};
    // The next random number is read before proposeCounter runs, as the proposal is worked out
    // from it.
    float r = peekRandom();
    Proposal p = proposal(s->proposeCounter(&c), r);
    ASSERT_TRUE(p.made);
    // The mark is written into the caster's own command. That is how the hero asked next knows the
    // cast is already answered.
    EXPECT_EQ(c.reserved, 1);
    EXPECT_EQ(p.targetSlot, 1);
    // The answer carries over the last three values of the command it replies to: 7, 8 and 9.
    EXPECT_EQ(p.command.sequenceId, 7);
    EXPECT_EQ(p.command.timing, 8);
    EXPECT_EQ(p.command.frame, 9);
    EXPECT_NEAR(p.given, 20600, 0.01);
    // Answered: the next hero lets it be.
    EXPECT_EQ(hero(0, 3)->proposeCounter(&c), nullptr);
    // An instant cast is not answered.
    BattleCommand instant{1, 0, -1, -1, -1, 0, 0, 0, 0, 0, 0};
    // This command is a new one, so the refusal can't come from the mark left on the first.
    EXPECT_EQ(s->proposeCounter(&instant), nullptr);
}
