// Skills 36 to 40: what each trigger does to the field, the draws it takes and its bullets'
// flights; the nova's pulses, the cleanse, the rocket barrage's beat and the copied skill.
#include "SkillArena.h"
#include "battle/AutoBattleController.h"
#include "battle/skills/SkillFuZhi.h"
#include "battle/skills/Skills26to30.h"
#include "battle/skills/Skills36to39.h"

using namespace skilltest;

namespace {

class Skills36To40 : public SkillArena {
public:
    // An active skill of cost 4 that takes a second to cast.
    void giveCaster(int side, int slot) { hero(side, slot)->setSkill(2, 1, 4, 5, 1, 0.3f, 5, 0, 0, 0, 0, 0, 1); }
};

}  // namespace

TEST_F(Skills36To40, Outcomes) {
    const Row rows[] = {
        {"36: the tail strikes and stuns straight ahead", 36, {150, 1.5f}, 2, kCast, -1, -1, nullptr, 0, 0, "9",
         "e2 hp-150 b31/45/0 s36/45"},
        {"36: a fallen hero ahead takes nothing", 36, {150, 1.5f}, 2, kCast, -1, -1,
         [](SkillArena& a) { a.hero(1, 2)->setHp(0); }, 0, 0, "9", ""},
        {"37: the caster freezes at the fixed HP", 37, {800, 60, 4}, 2, kCast, -1, -1, nullptr, 0, 0, "",
         "o2 hp-700 b31/120/0 b24/120/60 s23/120"},
        {"38: speed and regeneration on an own hero", 38, {0.3f, 40, 5}, 2, kCast, 0, 1, nullptr, 0, 0, "",
         "o1 b11/150/0.3 b20/150/40 s15/150"},
        {"39: the channel and the first rocket at the cast", 39, {3, 4, 1, 70}, 2, kCast, -1, -1, nullptr, 0, 1,
         "15", "o2 b27/90/0, e2 hp-70"},
        {"39: aim mode 3 from slot 4 reaches slots 3 and 4", 39, {3, 4, 3, 70}, 4, kCast, -1, -1,
         [](SkillArena& a) { a.hero(1, 3)->setHp(0); }, 0, 1, "15", "o4 b27/90/0, e4 hp-70"},
    };
    for (const Row& row : rows) check(row);
}

TEST_F(Skills36To40, NovaPulsesAtTheCellsInFrontAndRestoresTheCaster) {
    Skill* s = give(0, 0, 37, {800, 60, 4});
    cast(s);
    Hero* o = hero(0, 0);
    EXPECT_EQ(o->getMaxHp(), 800);
    // Healing does nothing while the maximum is fixed.
    o->heal(100);
    EXPECT_EQ(o->getHp(), 800);
    step(140);
    // Pulses on the frames with 90, 60, 30 and 0 left, at slots 0 and 1 only.
    EXPECT_EQ(hero(1, 0)->getHp(), 1500 - 4 * 60);
    EXPECT_EQ(hero(1, 1)->getHp(), 1500 - 4 * 60);
    EXPECT_EQ(hero(1, 2)->getHp(), 1500);
    EXPECT_FALSE(o->hasFixedMaxHp());
    EXPECT_EQ(o->getHp(), o->getMaxHp());
    EXPECT_EQ(o->getMaxHp(), 1500);
}

TEST_F(Skills36To40, CleanseKeepsTheFreshBonuses) {
    Hero* t = hero(0, 1);
    t->addBuff(Buff::createBuff(31, 90, -1, 0), false);
    t->addBuff(Buff::createBuff(47, 90, -1, 0.5f), false);
    t->addStatus(Status::createStatus(36, 90, -1), false);
    Skill* s = give(0, 2, 38, {0.3f, 40, 5});
    cast(s, 0, 1);
    EXPECT_EQ(t->countBuffs(31), 0);
    EXPECT_EQ(t->countBuffs(47), 0);
    EXPECT_EQ(t->countStatuses(36), 0);
    EXPECT_EQ(t->countBuffs(11), 1);
    EXPECT_EQ(t->countBuffs(20), 1);
}

TEST_F(Skills36To40, RocketsSpreadOverTheChannel) {
    struct Case {
        const char* name;
        float rockets;
        int interval;
        int fired;
    } cases[] = {
        {"four rockets over 90 frames: one every 29", 4, 29, 4},
        {"two rockets: the second at the channel's last frame", 2, 89, 2},
        // One rocket has no count minus one to divide by: it leaves at the cast and is the only one.
        {"one rocket", 1, -1, 1},
        {"no rocket count", 0, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build();
        auto* s = dynamic_cast<SkillHuoJianDanMu*>(give(0, 2, 39, {3, c.rockets, 1, 70}));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getInterval(), c.interval);
        cast(s);
        step(120);
        EXPECT_EQ(1500 - hero(1, 2)->getHp(), c.fired * 70);
        EXPECT_FALSE(hero(0, 2)->hasChannelBuff());
    }

    // A channel broken early stops the barrage.
    build();
    Skill* s = give(0, 2, 39, {3, 4, 1, 70});
    cast(s);
    step(30);
    hero(0, 2)->removeChannelBuffs();
    step(90);
    EXPECT_EQ(hero(1, 2)->getHp(), 1500 - 2 * 70);
}

TEST_F(Skills36To40, CopyTakesTheTargetsSkillAtTheOwnersLevel) {
    hero(1, 2)->setSkill(30, 3, 0, 0, 0, 50, 0, 0, 0, 0, 0, 0, 1);
    give(0, 2, 40, {0, 0, 0, 0, 0, 0, 0, 1, 2});
    Skill* s = hero(0, 2)->getSkill();
    s->setTarget(1, 2);
    ASSERT_TRUE(s->isTargetValid());
    s->cast();
    Skill* copied = hero(0, 2)->getSkill();
    ASSERT_NE(dynamic_cast<SkillShiNao*>(copied), nullptr);
    EXPECT_EQ(copied->getLevel(), 2);
    EXPECT_EQ(hero(0, 2)->getBattleInfo().skill.skillId, 30);

    // Aimed at a fallen hero nothing changes; a cast through the hero's own release (which
    // walks its skill list) survives the replacement.
    build();
    hero(1, 2)->setSkill(30, 3, 0, 0, 0, 50, 0, 0, 0, 0, 0, 0, 1);
    hero(1, 3)->setHp(0);
    give(0, 2, 40, {});
    s = hero(0, 2)->getSkill();
    s->setTarget(1, 3);
    s->cast();
    EXPECT_EQ(hero(0, 2)->getSkill(), s);
    dm()->executeCommand(0, 2, 1, 2, -1, 0, 0, 0, 0, 0, 0);
    step(2);
    EXPECT_NE(dynamic_cast<SkillShiNao*>(hero(0, 2)->getSkill()), nullptr);
}

TEST_F(Skills36To40, Proposals) {
    // 36: 8000 more for a blow that finishes the enemy ahead; only with one there.
    Skill* s = give(0, 2, 36, {150, 1.5f});
    EXPECT_NEAR(proposeAction(s).given, 600, 0.01);
    hero(1, 2)->setHp(200);
    EXPECT_NEAR(proposeAction(s).given, 8600, 0.01);
    hero(1, 2)->setHp(0);
    EXPECT_FALSE(proposeAction(s).made);

    // 37: only at or below the fixed HP.
    build();
    s = give(0, 2, 37, {800, 60, 4});
    EXPECT_FALSE(proposeAction(s).made);
    hero(0, 2)->setHp(800);
    EXPECT_NEAR(proposeAction(s).given, 1100, 0.01);

    // 38: the weakest incapacitated own hero.
    build();
    s = give(0, 2, 38, {0.3f, 40, 5});
    EXPECT_FALSE(proposeAction(s).made);
    hero(0, 4)->addBuff(Buff::createBuff(36, 90, -1, 0), false);
    Proposal p = proposeAction(s);
    EXPECT_EQ(p.targetSlot, 4);
    EXPECT_NEAR(p.given, 5600, 0.01);

    // 39: with a living enemy in front.
    build();
    s = give(0, 0, 39, {3, 4, 1, 70});
    EXPECT_NEAR(proposeAction(s).given, 600, 0.01);
    hero(1, 0)->setHp(0);
    hero(1, 1)->setHp(0);
    EXPECT_FALSE(proposeAction(s).made);

    // 40: a cell with the top skill level.
    build();
    s = give(0, 2, 40, {});
    hero(1, 3)->setSkill(30, 5, 0, 0, 0, 50, 0, 0, 0, 0, 0, 0, 1);
    int d = draws();
    p = proposal(s->proposeAction(), 0);
    // One draw picks among the cells of the top level, one goes to the candidate.
    EXPECT_EQ(draws() - d, 2);
    EXPECT_EQ(p.targetSide, 1);
    EXPECT_EQ(p.targetSlot, 3);
    EXPECT_NEAR(p.given, 10105, 5);
}

TEST_F(Skills36To40, TailAnswersACastStraightOpposite) {
    give(0, 2, 36, {150, 1.5f});
    giveCaster(1, 2);
    giveCaster(1, 3);
    for (int slot : {3, 2}) {
        BattleCommand enemy;
        enemy.side = 1;
        enemy.slot = slot;
        AutoBattleController auto0(0);
        auto0.onCommand(&enemy);
        EXPECT_EQ(auto0.getCandidates().size(), slot == 2 ? 1u : 0u) << slot;
    }
}
