// Skills 71 to 76: the neighbour auras carried once, the side-wide timed buffs, the periodic heals
// of both neighbours.
#include "SkillArena.h"

using namespace skilltest;

namespace {

// Checks skills that support their own side: auras on neighbours, timed buffs for the whole side
// and heals that repeat on a counter. The table compares the full change text of one trigger,
// which also shows that heroes left out of the text received nothing. The other tests call the
// hooks several times in a row, because repetition is where auras must not double, timed buffs
// must add up and the heal counter must keep its pace.
class Skills71To76 : public SkillArena {};

}  // namespace

TEST_F(Skills71To76, Outcomes) {
    // Amounts lose their fraction, so 20.7 is stored as 20 and 30.5 as 30, while the 0.25 of skill
    // 75 is kept. A time of 5 seconds becomes 150 frames, and -1 marks a bonus without an end.
    const Row rows[] = {
        {"71: armour for both neighbours", 71, {20.7f, 0, 0, 0, 0, 0, 0, 2}, 2, kPassive, -1, -1, nullptr, 0, 0, "",
         "o1 b6/-1/20 s10/-1, o2 s18/-1, o3 b6/-1/20 s10/-1"},
        {"73: from slot 0 only slot 1", 73, {25, 0, 0, 0, 0, 0, 0, 2}, 0, kPassive, -1, -1, nullptr, 0, 0, "",
         "o0 s19/-1, o1 b16/-1/25 s3/-1"},
        {"72: attack for every living own hero", 72, {30.5f, 5}, 2, kCast, -1, -1,
         [](SkillArena& a) { a.hero(0, 0)->setHp(0); }, 0, 0, "",
         "o1 b16/150/30 s3/150, o2 b16/150/30 s3/150, o3 b16/150/30 s3/150, o4 b16/150/30 s3/150"},
        {"74: armour for every own hero", 74, {20, 5}, 4, kCast, -1, -1, nullptr, 0, 0, "",
         "o0 b6/150/20 s10/150, o1 b6/150/20 s10/150, o2 b6/150/20 s10/150, o3 b6/150/20 s10/150, "
         "o4 b6/150/20 s10/150"},
        {"75: the frenzy keeps its fraction", 75, {0.25f, 5}, 1, kCast, -1, -1,
         [](SkillArena& a) {
             for (int k : {0, 2, 3}) a.hero(0, k)->setHp(0);
         },
         0, 0, "", "o1 b11/150/0.25 s9/150, o4 b11/150/0.25 s9/150"},
        {"76: the passive marks the owner", 76, {3, 60, 0, 0, 0, 0, 0, 2}, 2, kPassive, -1, -1, nullptr, 0, 0, "",
         "o2 s20/-1"},
    };
    for (const Row& row : rows) check(row);
}

TEST_F(Skills71To76, AurasAreCarriedOnceAndNeedALivingOwner) {
    Skill* s = give(0, 2, 71, {20, 0, 0, 0, 0, 0, 0, 2});
    // This already gives slots 1 and 3 the aura, so the entries reported next must not add a
    // second one.
    hero(0, 2)->applyPassiveSkills(1);
    s->onHeroEnter(0, 1);
    s->onHeroEnter(0, 3);
    s->onHeroEnter(0, 4);  // not a neighbour
    s->onHeroEnter(1, 1);  // not the own side
    EXPECT_EQ(hero(0, 1)->countBuffs(6), 1);
    EXPECT_EQ(hero(0, 4)->countBuffs(6), 0);
    EXPECT_EQ(hero(1, 1)->countBuffs(6), 0);
    build();
    s = give(0, 2, 73, {25, 0, 0, 0, 0, 0, 0, 2});
    // Slot 1 is a neighbour, so only the owner's fall can keep the aura away.
    hero(0, 2)->setHp(0);
    s->onHeroEnter(0, 1);
    EXPECT_EQ(hero(0, 1)->countBuffs(16), 0);
}

TEST_F(Skills71To76, TimedBuffsStackAcrossCasts) {
    Skill* s = give(0, 2, 72, {30, 5});
    cast(s);
    cast(s);
    EXPECT_EQ(hero(0, 0)->countBuffs(16), 2);
    Proposal p = proposeAction(s);
    EXPECT_NEAR(p.given, 1000, 0.01);  // level 1: 100 + 500 + 80 x 5
    s = give(0, 3, 74, {20, 5});
    EXPECT_NEAR(proposeAction(s).given, 700, 0.01);
}

TEST_F(Skills71To76, PeriodicHealsForBothNeighbours) {
    Skill* s = give(0, 2, 76, {3, 60, 0, 0, 0, 0, 0, 2});
    hero(0, 1)->setHp(1000);
    hero(0, 3)->setHp(1000);
    // 3 seconds are 90 frames: the 89th must still be quiet and the next one sends both heals.
    // They land after 13 ticks and lift 1000 HP to 1060.
    for (int i = 0; i < 89; ++i) s->update(1.0f / 30);
    EXPECT_TRUE(dm()->getBullets().empty());
    s->update(1.0f / 30);
    EXPECT_EQ(join(fly()), "13 13");
    EXPECT_EQ(hero(0, 1)->getHp(), 1060);
    EXPECT_EQ(hero(0, 3)->getHp(), 1060);

    // Silenced, the counter stands still; in slot 4 only slot 3 is healed.
    build();
    s = give(0, 4, 76, {3, 60, 0, 0, 0, 0, 0, 2});
    hero(0, 4)->addBuff(Buff::createBuff(33, 30, -1, 0), false);
    for (int i = 0; i < 90; ++i) s->update(1.0f / 30);
    EXPECT_TRUE(dm()->getBullets().empty());
    hero(0, 4)->removeBuffsOfType(33);
    // A full 90 frames are needed again, as none were counted under silence. The heal flies even
    // though nobody's HP was lowered here.
    for (int i = 0; i < 90; ++i) s->update(1.0f / 30);
    EXPECT_EQ(join(fly()), "13");
}
