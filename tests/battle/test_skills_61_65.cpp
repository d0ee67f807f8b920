// Skills 61 to 65: the marksman's gift frame by frame, the hopping heal orbs and their draws, the
// cure's measure of need, the demon art and its answer, the bloodlust's choice.
#include "SkillArena.h"
#include "battle/AutoBattleController.h"
#include "battle/skills/Skills61to65.h"

using namespace skilltest;

namespace {

class Skills61To65 : public SkillArena {
public:
    void giveCaster(int side, int slot) {
        hero(side, slot)->setSkill(2, 1, 4, 5, 1, 0.3f, 5, 0, 0, 0, 0, 0, 1);
    }
    // The orbs in the air.
    std::vector<BulletZiRanZhiZhu*> orbs() const {
        std::vector<BulletZiRanZhiZhu*> out;
        for (Bullet* b : dm()->getBullets())
            if (auto* o = dynamic_cast<BulletZiRanZhiZhu*>(b); o && o->alive) out.push_back(o);
        return out;
    }
    void updateOrbs(int frames) {
        for (int i = 0; i < frames; ++i)
            for (BulletZiRanZhiZhu* o : orbs()) o->update(1.0f / 30);
    }
};

const char* kStrip = "e2 b31/90/0 b33/90/0 s50/90";

}  // namespace

TEST_F(Skills61To65, Outcomes) {
    const Row rows[] = {
        {"61: the passive's lasting bonuses", 61, {20, 0.1f, 0, 0, 0, 0, 0, 2}, 2, kPassive, -1, -1, nullptr, 0, 0,
         "", "o2 b11/-1/0.1 b16/-1/20 s26/-1 s9/-1 s3/-1"},
        {"63: regeneration on an own hero", 63, {40, 5}, 2, kCast, 0, 4, nullptr, 0, 0, "", "o4 b20/150/40 s7/150"},
        {"63: nothing on a fallen one", 63, {40, 5}, 2, kCast, 0, 4, [](SkillArena& a) { a.hero(0, 4)->setHp(0); }, 0,
         0, "", ""},
        {"64: stun, silence, strip", 64, {3}, 2, kCast, 1, 2,
         [](SkillArena& a) { a.hero(1, 2)->addBuff(Buff::createBuff(11, 60, -1, 0.2f), false); }, 0, 0, "", kStrip},
        {"65: bloodlust on an own hero", 65, {0.3f, 4}, 2, kCast, 0, 0, nullptr, 0, 0, "", "o0 b11/120/0.3 s8/120"},
    };
    for (const Row& row : rows) check(row);
}

TEST_F(Skills61To65, MarksmanDoublesWhileTheLaneIsFree) {
    Skill* s = give(0, 2, 61, {20, 0.1f, 0, 0, 0, 0, 0, 2});
    Hero* o = hero(0, 2);
    o->applyPassiveSkills(1);
    o->applyPassiveSkills(1);
    EXPECT_EQ(o->countBuffs(11), 1);  // owned: a second application adds nothing
    s->update(1.0f / 30);
    EXPECT_EQ(o->countBuffs(12), 0);
    hero(1, 2)->setHp(0);
    s->update(1.0f / 30);
    EXPECT_EQ(o->countBuffs(12), 1);
    EXPECT_EQ(o->countStatuses(11), 1);
    s->update(1.0f / 30);
    EXPECT_EQ(o->countBuffs(12), 1);
    hero(1, 2)->setHp(500);
    s->update(1.0f / 30);
    EXPECT_EQ(o->countBuffs(12), 0);
    EXPECT_EQ(o->countStatuses(11), 0);
}

TEST_F(Skills61To65, OrbsHopAmongTheHurtNeighbours) {
    Skill* s = give(0, 0, 62, {2, 50, 10});
    hero(0, 1)->setHp(1000);
    hero(0, 2)->setHp(800);  // out of reach from slot 0
    EXPECT_EQ(cast(s), 2);   // one draw per orb for its first hop
    ASSERT_EQ(orbs().size(), 2u);
    for (BulletZiRanZhiZhu* o : orbs()) {
        EXPECT_EQ(o->currentTarget, 1);
        EXPECT_GE(o->hopFrames, 24);
        EXPECT_LE(o->hopFrames, 35);
    }
    int d = draws();
    updateOrbs(36);
    EXPECT_EQ(draws() - d, 2);  // each orb arrived once and chose again
    EXPECT_EQ(hero(0, 1)->getHp(), 1100);
    EXPECT_EQ(hero(0, 2)->getHp(), 800);

    // At full HP they wander and heal nobody, still drawing at each hop.
    build();
    s = give(0, 0, 62, {1, 50, 10});
    EXPECT_EQ(cast(s), 1);
    ASSERT_EQ(orbs().size(), 1u);
    EXPECT_EQ(orbs()[0]->currentTarget, -1);
    d = draws();
    Snapshot before = snapshot();
    updateOrbs(36);
    EXPECT_EQ(draws() - d, 1);
    EXPECT_EQ(changes(before), "");
}

TEST_F(Skills61To65, AnOrbEndsWithItsCarrierAndStillHealsOnArrival) {
    Skill* s = give(0, 2, 62, {1, 50, 10});
    hero(0, 3)->setHp(1000);
    cast(s);
    ASSERT_EQ(orbs().size(), 1u);
    BulletZiRanZhiZhu* o = orbs()[0];
    o->retain();
    while (o->hopFrames > 1) o->update(1.0f / 30);
    hero(0, 2)->setHp(0);
    o->update(1.0f / 30);
    EXPECT_FALSE(o->alive);
    EXPECT_EQ(hero(0, 3)->getHp(), 1050);
    o->release();

    // Its lifetime over, it ends too.
    build();
    s = give(0, 2, 62, {1, 50, 1});
    cast(s);
    updateOrbs(31);
    EXPECT_TRUE(orbs().empty());
}

TEST_F(Skills61To65, Proposals) {
    // 62: any living enemy.
    Skill* s = give(0, 0, 62, {2, 50, 10});
    EXPECT_NEAR(proposeAction(s).given, 600, 0.01);

    // 63: the need is the owner's maximum HP minus the lowest HP among the own heroes.
    s = give(0, 1, 63, {40, 5});
    EXPECT_FALSE(proposeAction(s).made);  // 1500 - 1500 is no need
    hero(0, 3)->setHp(1400);
    EXPECT_FALSE(proposeAction(s).made);  // 100 is not above 40 x 5 x 0.8
    hero(0, 3)->setHp(1000);
    Proposal p = proposeAction(s);
    EXPECT_EQ(p.targetSide, 0);
    EXPECT_EQ(p.targetSlot, 3);
    EXPECT_NEAR(p.given, 600, 0.01);

    // 64: the arena's heroes deal no normal damage (they stand at rest), so there is nobody to stop.
    build();
    s = give(0, 2, 64, {3});
    EXPECT_FALSE(proposeAction(s).made);

    // 65: an own hero with a free lane before the strongest (all equal here: the first).
    build();
    s = give(0, 2, 65, {0.3f, 4});
    p = proposeAction(s);
    EXPECT_EQ(p.targetSlot, 0);
    EXPECT_NEAR(p.given, 300, 0.01);
    hero(1, 3)->setHp(0);
    p = proposeAction(s);
    EXPECT_EQ(p.targetSlot, 3);
    EXPECT_NEAR(p.given, 12300, 0.01);
}

TEST_F(Skills61To65, DemonArtAnswersEnemyCasts) {
    give(0, 2, 64, {3});
    giveCaster(1, 4);
    BattleCommand enemy;
    enemy.side = 1;
    enemy.slot = 4;
    enemy.timing = 5;
    dm()->addCommand(enemy);
    AutoBattleController auto0(0);
    auto0.onCommand(&enemy);
    ASSERT_EQ(auto0.getCandidates().size(), 1u);
    const BattleCommand& answer = auto0.getCandidates().front()->getCommand();
    EXPECT_EQ(answer.targetSide, 1);
    EXPECT_EQ(answer.targetSlot, 4);
    EXPECT_EQ(answer.sequenceId, 5);
    EXPECT_NEAR(auto0.getCandidates().front()->getPriority(), 20605, 5);
}
