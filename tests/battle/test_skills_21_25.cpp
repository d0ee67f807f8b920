// Skills 21 to 25: what each trigger does to the field, the draws it takes and its bullets' flights.
#include "SkillArena.h"
#include "battle/AutoBattleController.h"

using namespace skilltest;

namespace {

class Skills21To25 : public SkillArena {};

void hp(SkillArena& a, int side, int slot, int value) {
    a.hero(side, slot)->setHp(value);
}

}  // namespace

TEST_F(Skills21To25, Outcomes) {
    // Skill 24 goes by the HP ratio: 300 of 1500 is 0.2, below 0.3, so the target loses its 300 HP
    // unless C is lower, as with 200. A healthy one loses A without its fraction, 50 for 50.7.
    // Skill 25 with an own hero swaps 0.2 and 1.0, so o1 falls to 300 and o2 rises to 1500; with
    // an enemy the cap of 300 limits the enemy's loss, not the owner's gain of 1200.
    const Row rows[] = {
        {"21: frost armour on an own hero", 21, {6, 30, 0.3f, 2}, 2, kCast, 0, 1, nullptr, 0, 0, "",
         "o1 b22/180/30 s14/180"},
        {"21: a fallen target gets nothing", 21, {6, 30, 0.3f, 2}, 2, kCast, 0, 1,
         [](SkillArena& a) { hp(a, 0, 1, 0); }, 0, 0, "", ""},
        {"22: at slot 0 only slots 0 and 1 strike the commander", 22, {4}, 0, kCast, -1, -1, nullptr, 0, 0, "",
         "o0 b23/120/0 s16/120, o1 b23/120/0 s16/120"},
        {"22: a fallen neighbour is skipped", 22, {4}, 2, kCast, -1, -1, [](SkillArena& a) { hp(a, 0, 1, 0); }, 0,
         0, "", "o2 b23/120/0 s16/120, o3 b23/120/0 s16/120"},
        {"23: the neighbours are quickened, the owner marked", 23, {0.3f, 0, 0, 0, 0, 0, 0, 2}, 2, kPassive, -1, -1,
         nullptr, 0, 0, "", "o1 b11/-1/0.3 s9/-1, o2 s17/-1, o3 b11/-1/0.3 s9/-1"},
        {"23: at slot 4 one neighbour", 23, {0.3f, 0, 0, 0, 0, 0, 0, 2}, 4, kPassive, -1, -1, nullptr, 0, 0, "",
         "o3 b11/-1/0.3 s9/-1, o4 s17/-1"},
        {"24: a weakened target loses its HP up to the maximum", 24, {50, 0.3f, 400}, 2, kCast, 1, 3,
         [](SkillArena& a) { hp(a, 1, 3, 300); }, 0, 0, "27", "e3 hp-300"},
        {"24: a healthy target takes the minimum", 24, {50.7f, 0.3f, 400}, 2, kCast, 1, 3, nullptr, 0, 0, "27",
         "e3 hp-50"},
        {"24: the maximum caps the execution", 24, {50, 0.3f, 200}, 2, kCast, 1, 3,
         [](SkillArena& a) { hp(a, 1, 3, 300); }, 0, 0, "27", "e3 hp-200"},
        {"24: A above C clamps between C and A", 24, {500, 0.3f, 100}, 2, kCast, 1, 3, nullptr, 0, 0, "27",
         "e3 hp-100"},
        {"25: with an own hero the ratios are exchanged", 25, {3, 0.3f, 300}, 2, kCast, 0, 1,
         [](SkillArena& a) { hp(a, 0, 2, 300); }, 0, 0, "", "o1 hp-1200, o2 hp+1200"},
        {"25: an enemy loses no more than the cap", 25, {3, 0.3f, 300}, 2, kCast, 1, 2,
         [](SkillArena& a) { hp(a, 0, 2, 300); }, 0, 0, "", "o2 hp+1200, e2 hp-300"},
        {"25: an enemy at or below the floor takes the owner's ratio", 25, {3, 0.3f, 300}, 2, kCast, 1, 2,
         [](SkillArena& a) {
             // Ratios of 0.6 and 0.2 change places: the owner drops to 300 and the enemy rises to
             // 900.
             hp(a, 0, 2, 900);
             hp(a, 1, 2, 300);
         },
         0, 0, "", "o2 hp-600, e2 hp+600"},
    };
    for (const Row& row : rows) check(row);
}

TEST_F(Skills21To25, FrostArmourRenewsInsteadOfStacking) {
    Skill* s = give(0, 2, 21, {6, 30, 0.3f, 2});
    hero(0, 1)->addBuff(Buff::createBuff(22, 10, -1, 5), false);
    cast(s, 0, 1);
    // The assertion must stop the test here, since front() needs a buff in the list. The old value
    // of 5 is replaced by 30, and D = 2 seconds becomes 60 frames in value3.
    ASSERT_EQ(hero(0, 1)->countBuffs(22), 1);
    const Buff* armour = hero(0, 1)->getBuffs().front();
    EXPECT_EQ(armour->frames, 180);
    EXPECT_FLOAT_EQ(armour->value, 30);
    EXPECT_FLOAT_EQ(armour->value2, 0.3f);
    EXPECT_FLOAT_EQ(armour->value3, 60);
}

TEST_F(Skills21To25, NeighbourBonusOnceHoweverOftenItReenters) {
    Skill* s = give(0, 2, 23, {0.3f, 0, 0, 0, 0, 0, 0, 2});
    hero(0, 2)->applyPassiveSkills(1);
    // Slot 3 already has the bonus from applyPassiveSkills, so two more entries must leave it at
    // one buff. Side 1 is not the owner's, and slot 4 is no neighbour of slot 2.
    s->onHeroEnter(0, 3);
    s->onHeroEnter(0, 3);
    s->onHeroEnter(1, 3);
    s->onHeroEnter(0, 4);
    EXPECT_EQ(hero(0, 3)->countBuffs(11), 1);
    EXPECT_EQ(hero(1, 3)->countBuffs(11), 0);
    EXPECT_EQ(hero(0, 4)->countBuffs(11), 0);
}

TEST_F(Skills21To25, ArmourWithNobodyToArmourDoesNotHoldTheAutoBattle) {
    give(0, 1, 21, {6, 30, 0.3f, 2});
    give(0, 3, 14, {40, 0.3f, 6});
    // The whole own side already wears buff 22, so skill 21 has no target left and slot 3's skill
    // 14 becomes the one candidate.
    for (int k = 0; k < 5; ++k) hero(0, k)->addBuff(Buff::createBuff(22, 0, -1, 1), false);
    EXPECT_FALSE(proposeAction(hero(0, 1)->getSkill()).made);
    AutoBattleController auto0(0);
    auto0.refill();
    ASSERT_EQ(auto0.getCandidates().size(), 1u);
    EXPECT_EQ(auto0.getCandidates().front()->getCommand().slot, 3);
    // update() takes the command out of the candidates, but the skill acts in the battle's next
    // step: buff 16 is absent before step(1) and present after it.
    auto0.update();
    EXPECT_TRUE(auto0.getCandidates().empty());
    EXPECT_EQ(hero(0, 3)->countBuffs(16), 0);
    step(1);
    EXPECT_EQ(hero(0, 3)->countBuffs(16), 1);
}

TEST_F(Skills21To25, Proposals) {
    // 21: the weakest own hero without armour.
    Skill* s = give(0, 2, 21, {6, 30, 0.3f, 2});
    hp(*this, 0, 4, 700);
    Proposal p = proposeAction(s);
    EXPECT_EQ(p.targetSide, 0);
    EXPECT_EQ(p.targetSlot, 4);
    EXPECT_NEAR(p.given, 600, 0.01);

    // 22: only with a living enemy in front.
    build();
    s = give(0, 2, 22, {4});
    EXPECT_NEAR(proposeAction(s).given, 600, 0.01);
    for (int k = 1; k <= 3; ++k) hp(*this, 1, k, 0);
    EXPECT_FALSE(proposeAction(s).made);

    // 24: the weakest by ratio gains 8000 at or below the threshold; otherwise a random target.
    build();
    s = give(0, 2, 24, {50, 0.3f, 400});
    // 450 of 1500 is exactly 0.3, so the threshold itself still earns the 8000.
    hp(*this, 1, 4, 450);
    p = proposeAction(s);
    EXPECT_EQ(p.targetSlot, 4);
    EXPECT_NEAR(p.given, 8400, 0.01);
    hp(*this, 1, 4, 1000);
    // The counts enclose a single proposeAction() call; the random choice costs two draws, so the
    // slot is checked just for not being negative.
    int d = draws();
    p = proposal(s->proposeAction(), 0);
    EXPECT_EQ(draws() - d, 2);
    EXPECT_GE(p.targetSlot, 0);

    // 25: only when the highest ratio within reach is more than 0.5 above the owner's.
    build();
    s = give(0, 0, 25, {2, 0.3f, 300});
    EXPECT_FALSE(proposeAction(s).made);
    hp(*this, 0, 0, 600);
    // The owner stands at 0.4. Enemy 0 has 0.93 and enemy 1 the full 1.0, so the highest ratio is
    // 0.6 above the owner's and slot 1 wins over slot 0.
    hp(*this, 1, 0, 1400);
    p = proposeAction(s);
    EXPECT_EQ(p.targetSlot, 1);
    EXPECT_NEAR(p.given, 600, 0.01);
}
