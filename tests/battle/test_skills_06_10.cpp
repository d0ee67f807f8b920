// Skills 6 to 10: what each trigger does to the field, the draws it takes and its bullets' flights.
#include "SkillArena.h"

using namespace skilltest;

namespace {

class Skills6To10 : public SkillArena {};

void stand(SkillArena& a, int side, int slot, int hp) {
    a.hero(side, slot)->setHp(hp);
}

}  // namespace

TEST_F(Skills6To10, Outcomes) {
    // In the expected changes, e and o are enemy and own slots, b is buff/frames/value and s is
    // status/frames. Seconds become frames at 30 a second: 1.5 gives 45, 4 gives 120. For skill 10
    // a share of 0.5 takes 45, so 0.001 comes to about 0.09 and is raised to 1. Its flight grows
    // with the slots crossed: 9 straight ahead, 10 for one slot aside, 22 for four.
    const Row rows[] = {
        {"6: every living enemy is hit and stunned on the second update", 6, {80, 1}, 2, kCast, -1, -1,
         [](SkillArena& a) { stand(a, 1, 3, 0); }, 0, 0, "2",
         "e0 hp-80 b31/30/0 s36/30, e1 hp-80 b31/30/0 s36/30, e2 hp-80 b31/30/0 s36/30, e4 hp-80 b31/30/0 s36/30"},
        {"7: a critical blows the enemy in front", 7, {80, 1.5f, 0, 0, 0, 0, 0, 2}, 1, kOwnerCritical, -1, -1,
         nullptr, 0, 0, "", "e1 hp-80 b31/45/0 s36/45", 1},
        {"7: a plain hit does nothing", 7, {80, 1.5f, 0, 0, 0, 0, 0, 2}, 1, kOwnerHit, -1, -1, nullptr, 0, 0, "",
         ""},
        {"7: buff 33 keeps it still", 7, {80, 1.5f, 0, 0, 0, 0, 0, 2}, 1, kOwnerCritical, -1, -1,
         [](SkillArena& a) { a.hero(0, 1)->addBuff(Buff::createBuff(33, 0, -1, 0), false); }, 0, 0, "", ""},
        {"8: pattern 3 slows and strips the three in front", 8, {3, 0.4f, 4}, 2, kCast, -1, -1,
         [](SkillArena& a) { a.hero(1, 2)->addBuff(Buff::createBuff(6, 0, -1, 5), false); }, 0, 0, "3 3 3",
         "e1 b47/120/0.4 s46/120, e2 b47/120/0.4 s46/120, e3 b47/120/0.4 s46/120"},
        {"8: pattern 1 flies at the front cell even when it is empty-handed", 8, {1, 0.4f, 4}, 2, kCast, -1, -1,
         [](SkillArena& a) { stand(a, 1, 2, 0); }, 0, 0, "3", ""},
        {"9: freezes two own neighbours and three enemies, never the owner", 9, {2}, 2, kCast, -1, -1, nullptr, 0,
         0, "",
         "o1 b31/60/0 s52/60, o3 b31/60/0 s52/60, e1 b31/60/0 s52/60, e2 b31/60/0 s52/60, e3 b31/60/0 s52/60"},
        {"9: at slot 0", 9, {2}, 0, kCast, -1, -1, nullptr, 0, 0, "",
         "o1 b31/60/0 s52/60, e0 b31/60/0 s52/60, e1 b31/60/0 s52/60"},
        {"10: the raid steals a share of the attack", 10, {100, 0.5f, 5}, 2, kCast, 1, 3, nullptr, 0, 0, "10",
         "o2 b16/150/45 s3/150, e3 hp-100 b48/150/45 s35/150"},
        {"10: a target without attack loses none", 10, {100, 0.5f, 5}, 2, kCast, 1, 2,
         [](SkillArena& a) { a.hero(1, 2)->addAttack(-1000); }, 0, 0, "9",
         "o2 b16/150/0 s3/150, e2 hp-100 b48/150/0 s35/150"},
        {"10: at least 1 from a strong target", 10, {100, 0.001f, 5}, 4, kCast, 1, 0, nullptr, 0, 0, "22",
         "o4 b16/150/1 s3/150, e0 hp-100 b48/150/1 s35/150"},
        {"10: a fallen target gets nothing", 10, {100, 0.5f, 5}, 2, kCast, 1, 2,
         [](SkillArena& a) { stand(a, 1, 2, 0); }, 0, 0, "", ""},
    };
    for (const Row& row : rows) check(row);
}

TEST_F(Skills6To10, Proposals) {
    // 6: level x 100 + 200 + living enemies x 80 + fallen own x 80.
    Skill* s = give(0, 2, 6, {80, 1});
    stand(*this, 0, 0, 0);
    stand(*this, 1, 4, 0);
    // Level 1 gives 100, the four enemies left give 320 and the fallen own hero 80, 700 in total.
    EXPECT_NEAR(proposeAction(s).given, 100 + 200 + 4 * 80 + 80, 0.01);

    // 8: level x 100 + 500 + 500 per beneficial buff in front.
    build();
    // build() sets up a new field with the fallen heroes back, so the skill has to be given again
    // before it is asked.
    s = give(0, 2, 8, {3, 0.4f, 4});
    hero(1, 1)->addBuff(Buff::createBuff(6, 0, -1, 5), false);
    hero(1, 3)->addBuff(Buff::createBuff(11, 0, -1, 0.1f), false);
    EXPECT_NEAR(proposeAction(s).given, 600 + 1000, 0.01);
    // With the three cells in front empty nothing is proposed, although enemies 0 and 4 still
    // live.
    for (int k = 1; k <= 3; ++k) stand(*this, 1, k, 0);
    EXPECT_FALSE(proposeAction(s).made);

    // 9: level x 100 + 300 + 80 per enemy in front - 100 per own neighbour.
    build();
    s = give(0, 0, 9, {2});
    // Slot 0 faces two enemies and has one neighbour, hence 2 x 80 and a single 100 taken off.
    EXPECT_NEAR(proposeAction(s).given, 400 + 160 - 100, 0.01);

    // 10: the weak enemy within reach gains 8000; else an unopposed one 7200; else the strongest.
    build();
    s = give(0, 2, 10, {100, 0.5f, 5});
    stand(*this, 1, 1, 140);
    Proposal p = proposeAction(s);
    EXPECT_EQ(p.targetSlot, 1);
    EXPECT_NEAR(p.given, 8700, 0.01);
    // Back at 1500 HP slot 1 no longer counts as weak, and the added attack makes slot 4 the
    // strongest, which earns nothing beyond the basic 700.
    stand(*this, 1, 1, 1500);
    hero(1, 4)->addAttack(100);
    p = proposeAction(s);
    EXPECT_EQ(p.targetSlot, 4);
    EXPECT_NEAR(p.given, 700, 0.01);
    // With own slot 3 fallen, enemy 3 has nobody opposite; its 7200 on top of 700 beats the
    // stronger slot 4.
    stand(*this, 0, 3, 0);
    p = proposeAction(s);
    EXPECT_EQ(p.targetSlot, 3);
    EXPECT_NEAR(p.given, 7900, 0.01);
}

TEST_F(Skills6To10, AnnihilationCreditsTheCaster) {
    Skill* s = give(0, 2, 6, {2000, 1});
    cast(s);
    fly();
    int credited = 0;
    // Each record of kind 3 adds 1 when it carries the caster's object id; 2000 damage exceeds the
    // 1500 HP of the enemies, so five are expected.
    for (const BattleStatRecord& r : dm()->getStatistics())
        if (r.kind == 3) credited += r.heroObjectId == hero(0, 2)->getObjectId();
    EXPECT_EQ(credited, 5);
}
