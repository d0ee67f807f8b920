// Skills 51 to 55: what each trigger does to the field, the draws it takes and its bullets'
// flights; the seal as an answer, the strike that no reflection turns back, the two skills that
// act only through the base skill.
#include "SkillArena.h"
#include "battle/AutoBattleController.h"

using namespace skilltest;

namespace {

class Skills51To55 : public SkillArena {
public:
    // An active skill of cost 4 that takes a second to cast.
    void giveCaster(int side, int slot) {
        hero(side, slot)->setSkill(2, 1, 4, 5, 1, 0.3f, 5, 0, 0, 0, 0, 0, 1);
    }
    static void reflecting(SkillArena& a) {
        for (int k = 0; k < 5; ++k) a.hero(1, k)->addBuff(Buff::createBuff(18, 0, -1, 0), false);
    }
};

}  // namespace

TEST_F(Skills51To55, Outcomes) {
    const Row rows[] = {
        {"51: the three cells in front", 51, {300.7f, 0.3f, 4}, 2, kCast, -1, -1, nullptr, 0, 0, "15 15 15",
         "e1 hp-300 b47/120/0.3 s43/120, e2 hp-300 b47/120/0.3 s43/120, e3 hp-300 b47/120/0.3 s43/120"},
        {"51: from slot 0 two bullets", 51, {300, 0.3f, 4}, 0, kCast, -1, -1, nullptr, 0, 0, "15 15",
         "e0 hp-300 b47/120/0.3 s43/120, e1 hp-300 b47/120/0.3 s43/120"},
        {"51: a fallen enemy still draws its bullet", 51, {300, 0.3f, 4}, 2, kCast, -1, -1,
         [](SkillArena& a) { a.hero(1, 3)->setHp(0); }, 0, 0, "15 15 15",
         "e1 hp-300 b47/120/0.3 s43/120, e2 hp-300 b47/120/0.3 s43/120"},
        {"51: never reflected", 51, {300, 0.3f, 4}, 4, kCast, -1, -1, reflecting, 0, 0, "15 15",
         "e3 hp-300 b47/120/0.3 s43/120, e4 hp-300 b47/120/0.3 s43/120"},
        {"52: the seal in one tick", 52, {0.3f, 3}, 2, kCast, 1, 4, nullptr, 0, 0, "1",
         "e4 b37/90/0 b51/90/0.3 s37/90 s44/90"},
        {"52: no bullet at a fallen target", 52, {0.3f, 3}, 2, kCast, 1, 4,
         [](SkillArena& a) { a.hero(1, 4)->setHp(0); }, 0, 0, "", ""},
        {"52: an immune target refuses the seal", 52, {0.3f, 3}, 2, kCast, 1, 4,
         [](SkillArena& a) { a.hero(1, 4)->addBuff(Buff::createBuff(28, 0, -1, 0), false); }, 0, 0, "1", ""},
        {"53: nothing", 53, {0.2f}, 2, kCast, -1, -1, nullptr, 0, 0, "", ""},
        {"54: nothing", 54, {2, 1, 1, 1}, 2, kCast, -1, -1, nullptr, 0, 0, "", ""},
        {"55: every living own hero guarded", 55, {30, 5}, 2, kCast, -1, -1,
         [](SkillArena& a) { a.hero(0, 4)->setHp(0); }, 0, 0, "",
         "o0 b25/150/0 b20/150/30 s24/150, o1 b25/150/0 b20/150/30 s24/150, o2 b25/150/0 b20/150/30 s24/150, "
         "o3 b25/150/0 b20/150/30 s24/150"},
    };
    for (const Row& row : rows) check(row);
}

TEST_F(Skills51To55, TheSealIsReflected) {
    Skill* s = give(0, 2, 52, {0.3f, 3});
    reflecting(*this);
    Snapshot before = snapshot();
    cast(s, 1, 4);
    fly();
    std::string c = changes(before);
    EXPECT_NE(c.find("o2 b37/90/0 b51/90/0.3 s37/90 s44/90"), std::string::npos) << c;
}

TEST_F(Skills51To55, Proposals) {
    // 51: needs a living, non-immune hero in front; 8000 more when the weakest there would fall.
    Skill* s = give(0, 0, 51, {300});
    Proposal p = proposeAction(s);
    EXPECT_EQ(p.targetSide, -1);
    EXPECT_NEAR(p.given, 600, 0.01);
    hero(1, 1)->setHp(300);
    EXPECT_NEAR(proposeAction(s).given, 8600, 0.01);
    hero(1, 1)->setHp(50);
    EXPECT_NEAR(proposeAction(s).given, 600, 0.01);
    hero(1, 0)->setHp(0);
    hero(1, 1)->addBuff(Buff::createBuff(28, 0, -1, 0), false);
    EXPECT_FALSE(proposeAction(s).made);

    // 55: grows with the living own heroes.
    build();
    s = give(0, 2, 55, {30, 5});
    EXPECT_NEAR(proposeAction(s).given, 700, 0.01);
    hero(0, 0)->setHp(0);
    EXPECT_NEAR(proposeAction(s).given, 620, 0.01);

    // 52, 53 and 54 propose nothing of their own.
    EXPECT_FALSE(proposeAction(give(0, 1, 52, {0.3f, 3})).made);
    EXPECT_FALSE(proposeAction(give(0, 3, 53, {0.2f})).made);
    EXPECT_FALSE(proposeAction(give(0, 4, 54, {2, 1, 1, 1})).made);
}

TEST_F(Skills51To55, SealAnswersAnEnemyCastOnceAcrossTheSide) {
    give(0, 1, 52, {0.3f, 3});
    give(0, 3, 52, {0.3f, 3});
    giveCaster(1, 4);
    BattleCommand enemy;
    enemy.side = 1;
    enemy.slot = 4;
    enemy.timing = 5;
    enemy.frame = 6;
    enemy.extra = 7;
    dm()->addCommand(enemy);
    AutoBattleController auto0(0);
    auto0.onCommand(&enemy);
    ASSERT_EQ(auto0.getCandidates().size(), 1u);
    const BattleCommand& answer = auto0.getCandidates().front()->getCommand();
    EXPECT_EQ(answer.slot, 1);
    EXPECT_EQ(answer.targetSide, 1);
    EXPECT_EQ(answer.targetSlot, 4);
    EXPECT_EQ(answer.sequenceId, 5);
    EXPECT_NEAR(auto0.getCandidates().front()->getPriority(), 20605, 5);

    // A hero without a cast time is not answered.
    AutoBattleController again(0);
    BattleCommand quick;
    quick.side = 1;
    quick.slot = 0;
    again.onCommand(&quick);
    EXPECT_TRUE(again.getCandidates().empty());
}
