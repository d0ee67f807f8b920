// Skills 11 to 15: what each trigger does to the field, the draws it takes and its bullets'
// flights; the HP history of skill 13 and the skill that skill 15 takes over.
#include "SkillArena.h"
#include "battle/skills/SkillShiGuangDaoLiu.h"
#include "battle/skills/SkillTouTianHuanRi.h"
#include "battle/skills/Skills11to14.h"

using namespace skilltest;

namespace {

class Skills11To15 : public SkillArena {
public:
    // Every enemy hero carries the skill at level 3 (its numbers from the static data).
    void giveEnemies(int skillId) {
        for (int k = 0; k < 5; ++k) {
            SkillLevelInfo i;
            Skill::loadLevelData(i, skillId, 3);
            hero(1, k)->setSkill(skillId, 3, i.cost, i.skillCd, i.castTime, i.A, i.B, i.C, i.D, i.E, i.F, i.G,
                                 i.type);
        }
    }
};

}  // namespace

TEST_F(Skills11To15, Outcomes) {
    const Row rows[] = {
        {"11: venom on one enemy, poison credited to the caster", 11, {0.3f, 20, 5}, 2, kCast, 1, 3, nullptr, 0, 0,
         "10", "e3 b50/150/20 b47/150/0.3 s41/150"},
        {"11: a fallen target gets nothing", 11, {0.3f, 20, 5}, 2, kCast, 1, 3,
         [](SkillArena& a) { a.hero(1, 3)->setHp(0); }, 0, 0, "", ""},
        {"11: the poison ticks every 30 frames", 11, {0.3f, 20, 2}, 2, kCast, 1, 2, nullptr, 60, 0, "9",
         "e2 hp-40"},
        {"12: pattern 3 at slot 4 reaches slots 3 and 4", 12, {3, 25, 5}, 4, kCast, -1, -1, nullptr, 0, 0, "15 15",
         "e3 b53/150/25 s42/150, e4 b53/150/25 s42/150"},
        {"12: the star never takes the last HP", 12, {1, 25, 2}, 2, kCast, -1, -1,
         [](SkillArena& a) { a.hero(1, 2)->setHp(30); }, 60, 0, "15", "e2 hp-29"},
        {"14: blood frenzy on the owner", 14, {40, 0.3f, 6}, 2, kCast, -1, -1, nullptr, 0, 0, "",
         "o2 b16/180/40 b10/180/0.3 s1/180"},
    };
    for (const Row& row : rows) check(row);
}

TEST_F(Skills11To15, TimeReversalRestoresTheOldestKeptHp) {
    auto* s = dynamic_cast<SkillShiGuangDaoLiu*>(give(0, 2, 13, {0.1f}));
    ASSERT_NE(s, nullptr);
    Hero* o = hero(0, 2);
    EXPECT_TRUE(s->getHistory().empty());
    // An empty history restores the maximum.
    o->setHp(100);
    cast(s);
    EXPECT_EQ(o->getHp(), 1500);
    // Three frames are kept; the cast goes back to the oldest of them.
    for (int hp : {1200, 900, 600, 300}) {
        o->setHp(hp);
        s->update(0);
    }
    EXPECT_EQ(s->getHistory().size(), 3u);
    EXPECT_EQ(cast(s), 0);
    EXPECT_EQ(o->getHp(), 900);
    // Less than the length into the battle: the first recorded frame.
    build();
    s = dynamic_cast<SkillShiGuangDaoLiu*>(give(0, 2, 13, {5}));
    o = hero(0, 2);
    step(3);
    o->setHp(200);
    step(3);
    cast(s);
    EXPECT_EQ(o->getHp(), 1500);
    // An HP below 1 back then restores the maximum.
    build();
    s = dynamic_cast<SkillShiGuangDaoLiu*>(give(0, 2, 13, {0.1f}));
    o = hero(0, 2);
    o->setHp(0);
    for (int i = 0; i < 3; ++i) s->update(0);
    o->setHp(700);
    cast(s);
    EXPECT_EQ(o->getHp(), 1500);
}

TEST_F(Skills11To15, TakeOverReplacesTheSkillSafely) {
    giveEnemies(14);
    Skill* copier = give(0, 2, 15, {0, 0, 0, 0, 0, 0, 0, 2, 3});
    copier->retain();
    Snapshot before = snapshot();
    int d = draws(), events = castEvents();
    hero(0, 2)->applyPassiveSkills(1);
    EXPECT_EQ(draws() - d, 1);
    EXPECT_EQ(castEvents() - events, 1);
    // The owner now carries the copied skill with the level-3 numbers, and let go of the copier.
    EXPECT_EQ(hero(0, 2)->getSkillId(), 14);
    EXPECT_NE(dynamic_cast<SkillJiDuJiKe*>(hero(0, 2)->getSkill()), nullptr);
    EXPECT_TRUE(hero(0, 2)->getSkill()->isActive());
    EXPECT_GE(dynamic_cast<SkillTouTianHuanRi*>(copier)->getChosenSlot(), 0);
    EXPECT_EQ(copier->retainCount(), 1u);
    copier->release();
    EXPECT_EQ(changes(before), "");
}

TEST_F(Skills11To15, TakeOverAppliesACopiedPassiveAtOnce) {
    giveEnemies(23);
    give(0, 2, 15, {0, 0, 0, 0, 0, 0, 0, 2, 3});
    Snapshot before = snapshot();
    hero(0, 2)->applyPassiveSkills(1);
    EXPECT_EQ(hero(0, 2)->getSkillId(), 23);
    // The copied neighbour bonus: the owner's mark and its neighbours' attack speed.
    EXPECT_EQ(changes(before), "o1 b11/-1/0.3 s9/-1, o2 s17/-1, o3 b11/-1/0.3 s9/-1");
}

TEST_F(Skills11To15, TakeOverFindsNothingAmongCopiers) {
    giveEnemies(15);
    give(0, 2, 15, {0, 0, 0, 0, 0, 0, 0, 2, 3});
    int d = draws(), events = castEvents();
    hero(0, 2)->applyPassiveSkills(1);
    EXPECT_EQ(draws(), d);
    EXPECT_EQ(castEvents(), events);
    EXPECT_EQ(hero(0, 2)->getSkillId(), 15);
}

TEST_F(Skills11To15, Proposals) {
    // 11: an unopposed enemy first (13500); else the weakest, 6400 when the poison would nearly do.
    Skill* s = give(0, 2, 11, {0.3f, 20, 5});
    hero(1, 1)->setHp(200);
    Proposal p = proposeAction(s);
    EXPECT_EQ(p.targetSlot, 1);
    EXPECT_NEAR(p.given, 600, 0.01);
    hero(1, 1)->setHp(60);
    EXPECT_NEAR(proposeAction(s).given, 7000, 0.01);
    hero(0, 4)->setHp(0);
    p = proposeAction(s);
    EXPECT_EQ(p.targetSlot, 4);
    EXPECT_NEAR(p.given, 14100, 0.01);

    // 12: 8000 when the weakest in front has between 0.2 and 1.2 of the whole poison.
    build();
    s = give(0, 2, 12, {3, 25, 4});
    EXPECT_NEAR(proposeAction(s).given, 600, 0.01);
    hero(1, 3)->setHp(100);
    EXPECT_NEAR(proposeAction(s).given, 8600, 0.01);
    hero(1, 3)->setHp(19);
    EXPECT_NEAR(proposeAction(s).given, 600, 0.01);

    // 13: nothing before the first frame is kept; 15000 for a gain above 40 %.
    build();
    s = give(0, 2, 13, {5});
    EXPECT_FALSE(proposeAction(s).made);
    step(1);
    EXPECT_NEAR(proposeAction(s).given, 200, 0.01);
    hero(0, 2)->setHp(500);
    EXPECT_NEAR(proposeAction(s).given, 15200, 0.01);

    // 14: only with an enemy in front.
    build();
    s = give(0, 2, 14, {40, 0.3f, 6});
    hero(0, 2)->setHp(750);
    EXPECT_NEAR(proposeAction(s).given, 625, 0.01);
    hero(1, 2)->setHp(0);
    EXPECT_FALSE(proposeAction(s).made);
}
