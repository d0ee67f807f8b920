// The slime and its subspecies: the split and merged forms, the spit and its effects.
#include "BossTestSupport.h"
#include "battle/Commander.h"
#include "battle/bosses/BossSlime.h"
#include "battle/bosses/BossSlimeEffects.h"
#include "battle/bosses/BossSlimeSubspecie.h"

using namespace battletest;

namespace {

// 2500 HP. Skill 1: slow 0.3, split idle 2 s before the attack (the slime's effects 3 s; the
// subspecies' poison 20 a second, its effects 3 s). Skill 2 heals 2 %. Skill 3: merged idle
// 6 s before the split, small slimes of 400 HP and defence 10.
constexpr int kSlime = 5001;
constexpr int kSubspecie = 6001;

// Runs the same tests on the slime and the subspecies through their common base. The cycle under
// test goes from split idle to the attack; a depleted small slime then leads to merge, heal,
// merged idle, split and back to split idle.
class SlimeTest : public BossBattleTest, public ::testing::WithParamInterface<int> {
protected:
    BossSlimeBase* slime() const { return bossAs<BossSlimeBase>(); }
    int state() const { return slime()->getState(); }
    // One point more than the part has left, with the flag set that the other tests use for
    // certain kills, so a single hit empties it.
    void deplete(int k) { part(k)->takeSkillDamage(part(k)->getHp() + 1, -1, true); }
    // Steps until the state is reached; the steps taken.
    int stepsTo(int wanted, int limit = 1000) {
        return stepUntil([&] { return state() == wanted; }, limit);
    }
    int spitsInFlight() const {
        int n = 0;
        // Both bosses' spits derive from BulletSlimeSpit, so one cast counts either kind.
        for (Bullet* b : dm->getBullets()) n += dynamic_cast<BulletSlimeSpit*>(b) && b->alive ? 1 : 0;
        return n;
    }
};

}  // namespace

// While split, each small slime has its own 400 HP. Hits on part 2 must lower that alone, leaving
// the boss at 2500 and the recorded boss damage at 0.
TEST_P(SlimeTest, SplitSlimesTakeTheirOwnDamageOnly) {
    startBoss(GetParam());
    ASSERT_TRUE(slime());
    EXPECT_EQ(state(), BossSlimeBase::kSplitIdle);
    EXPECT_EQ(part(2)->getMaxHp(), 400);
    skillHit(2, 150);
    int normal[2] = {30, 0};
    part(2)->takeNormalDamage(normal);
    EXPECT_LT(part(2)->getHp(), 400);
    EXPECT_FLOAT_EQ(slime()->getHp(), 2500);
    EXPECT_EQ(dm->getBossDamage(), 0);
}

TEST_P(SlimeTest, AttackComesFromTheSixtySecondStepOfSplitIdle) {
    startBoss(GetParam());
    // The counter must pass C x 30 = 60 (subspecies: 90) before the attack may fire.
    int wait = GetParam() == kSlime ? 62 : 92;
    // An exact count fails for an attack that comes early as well as for one that comes late.
    EXPECT_EQ(stepsTo(BossSlimeBase::kAttack), wait);
}

TEST_P(SlimeTest, ADepletedSmallSlimeStopsTheAttackAndTheFormsMerge) {
    startBoss(GetParam());
    stepsTo(BossSlimeBase::kAttack);
    steps(40);  // the first spit (part 4, at frame 39) is out
    int spits = spitsInFlight();
    EXPECT_GE(spits, 1);
    deplete(0);
    EXPECT_EQ(state(), BossSlimeBase::kMerge);
    steps(40);
    // Spits already in the air may land during these 40 steps, so the number may fall, but it must
    // not rise.
    EXPECT_LE(spitsInFlight(), spits);  // the rest are never fired
    for (int k = 0; k < 5; ++k) EXPECT_EQ(part(k)->getActionProgress(), 0);

    // Merge (30 steps), heal (6 steps), then the big slime takes the damage into the boss's HP.
    startBoss(GetParam(), 2000);
    // The boss starts at 2000 of 2500 so that the heal shows, and so that 2 % of the maximum (50)
    // differs from 2 % of the current HP (40).
    deplete(3);
    ASSERT_EQ(state(), BossSlimeBase::kMerge);
    EXPECT_FALSE(part(3)->isTargetable());
    // The state lasts its full length and changes on the step after, so a merge of 30 steps is
    // left on the 31st. The heal and the split are counted the same way.
    EXPECT_EQ(stepsTo(BossSlimeBase::kHeal), BossSlimeBase::kMergeLength + 1);
    EXPECT_FLOAT_EQ(slime()->getHp(), 2050);  // 2 % of 2500
    EXPECT_TRUE(part(3)->isTargetable());
    // The depleted slime is back at its full 400 HP as soon as the heal begins, before the merged
    // idle.
    EXPECT_EQ(part(3)->getHp(), 400);
    EXPECT_EQ(stepsTo(BossSlimeBase::kMergedIdle), BossSlimeBase::kHealLength + 1);
    float hp = slime()->getHp();
    // The total is compared as a difference, so whatever was recorded before this hit does not
    // matter.
    int total = dm->getBossDamage();
    skillHit(1, 100);
    EXPECT_FLOAT_EQ(slime()->getHp(), hp - 100);
    EXPECT_EQ(dm->getBossDamage(), total + 100);
}

TEST_P(SlimeTest, TheMergedSlimeSplitsAgainAfterItsIdle) {
    startBoss(GetParam());
    deplete(1);
    stepsTo(BossSlimeBase::kMergedIdle);
    // A x 30 = 180: the counter counts the step that entered merged idle too, so the split
    // comes 180 steps later.
    EXPECT_EQ(stepsTo(BossSlimeBase::kSplit), 180);
    // During the split no part may be selected; all five can be targeted again once split idle
    // returns.
    for (int k = 0; k < 5; ++k) EXPECT_FALSE(part(k)->isSelectable());
    EXPECT_EQ(stepsTo(BossSlimeBase::kSplitIdle), BossSlimeBase::kSplitLength + 1);
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(part(k)->isTargetable());
    // The idle counter must be back at zero, or the next merged form would split too early.
    EXPECT_EQ(slime()->getMergedIdleFrames(), 0);
}

TEST_P(SlimeTest, ASpitAtAFallenHeroFliesOnAtTheCommander) {
    startBoss(GetParam());
    Commander* c = dm->getCommander(0);
    ASSERT_TRUE(c);
    int lives = c->getHp();
    hero(2)->takeSkillDamage(100000, -1, true);
    BulletSlimeSpit* spit = nullptr;
    if (GetParam() == kSlime)
        spit = new BulletSmallSlimeAttack(2, 2, 6, 0.3f, 90);
    else
        spit = new BulletSmallSlimeSubspecieAttack(2, 2, 6, 0.3f, 90, 20);
    // The spit is handed to the battle before its release, and the test does not delete it, unlike
    // the buffs that are ticked by hand further down.
    dm->addBullet(spit);
    spit->release();
    // Six steps of flight to the fallen hero's cell, 18 more to the commander and one for the
    // landing. The commander then loses a single point.
    steps(6 + 18 + 1);
    EXPECT_EQ(c->getHp(), lives - 1);
}

TEST_P(SlimeTest, SpitSlowsAndMarksTheHeroItHits) {
    startBoss(GetParam());
    int hp = hero(1)->getHp();
    // The two spit classes are unrelated pointer types to the conditional operator, so one branch
    // is cast to the base and the other converts to it.
    BulletSlimeSpit* spit = GetParam() == kSlime
                                ? static_cast<BulletSlimeSpit*>(new BulletSmallSlimeAttack(1, 1, 6, 0.3f, 90))
                                : new BulletSmallSlimeSubspecieAttack(1, 1, 6, 0.3f, 90, 20);
    dm->addBullet(spit);
    spit->release();
    steps(7);
    int buff = GetParam() == kSlime ? BuffBossSlime::kType : BuffBossSlimeSubspecie::kType;
    // The subspecies keeps its status number on its buff class, while the slime has a separate
    // status class.
    int status = GetParam() == kSlime ? StatusBossSlime::kType : BuffBossSlimeSubspecie::kStatusType;
    EXPECT_EQ(hero(1)->countBuffs(buff), 1);
    EXPECT_EQ(hero(1)->countStatuses(status), 1);
    EXPECT_LE(hero(1)->getHp(), hp);
}

// The name generator makes results end in Slime or Subspecie instead of an index. The names must
// stay unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Both, SlimeTest, ::testing::Values(kSlime, kSubspecie),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return i.param == kSlime ? std::string("Slime") : std::string("Subspecie");
                         });

TEST_F(BossBattleTest, SubspecieSpitLastsNinetyStepsAndPoisonsThreeTimes) {
    startBoss(kSubspecie);
    auto* s = bossAs<BossSlimeSubspecie>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getSpitFrames(), 90);
    EXPECT_FLOAT_EQ(s->getSpitPoison(), 20);

    Hero* h = hero(0);
    // The buff is given its holder but not added to the hero's list, so only the ticks below
    // advance it and the test deletes it itself.
    auto* buff = new BuffBossSlimeSubspecie(57, 90, -1, 0.3f, 20);
    buff->setHolder(h);
    int hp = h->getHp();
    std::vector<int> poisonedAt;
    // Five ticks beyond the 90 would expose a fourth poisoning after the buff has run out.
    for (int t = 1; t <= 95; ++t) {
        int before = h->getHp();
        buff->tick(1.0f / 30);
        if (h->getHp() < before) poisonedAt.push_back(t);
    }
    // Poison falls on every 30th tick, including the last one at 90, which makes 3 x 20 = 60 HP.
    EXPECT_EQ(poisonedAt, (std::vector<int>{30, 60, 90}));
    EXPECT_EQ(h->getHp(), hp - 60);
    EXPECT_FALSE(buff->active);
    delete buff;

    Hero* fallen = hero(4);
    fallen->takeSkillDamage(100000, -1, true);
    auto* late = new BuffBossSlimeSubspecie(57, 40, -1, 0.3f, 20);
    late->setHolder(fallen);
    // Forty ticks pass the first poisoning at 30: a fallen hero's HP must stay at 0 and not go
    // below, while the buff still runs out.
    for (int t = 0; t < 40; ++t) late->tick(1.0f / 30);
    EXPECT_EQ(fallen->getHp(), 0);
    EXPECT_FALSE(late->active);
    delete late;
}

TEST(SlimeEffectTest, ShortenTakesOneHundredFiftyStepsAndDispelAll) {
    // Shortening does not clamp: 90 frames become -60 and the effect ends, as it does at exactly
    // 0. An effect that starts with 0 frames is left active and unchanged by both shorten and
    // dispel.
    const struct {
        int frames;
        bool dispel;
        int left;
        bool active;
    } cases[] = {{300, false, 150, true}, {150, false, 0, false}, {90, false, -60, false},
                 {300, true, 0, false},   {0, false, 0, true},    {0, true, 0, true}};
    for (const auto& c : cases) {
        BuffBossSlime a(56, c.frames, -1, 0.3f);
        StatusBossSlime b(53, c.frames, -1);
        BuffBossSlimeSubspecie d(57, c.frames, -1, 0.3f, 20);
        if (c.dispel)
            a.dispel(), b.dispel(), d.dispel();
        else
            a.shorten(), b.shorten(), d.shorten();
        EXPECT_EQ(a.frames, c.left) << c.frames;
        EXPECT_EQ(b.frames, c.left);
        EXPECT_EQ(d.frames, c.left);
        EXPECT_EQ(a.active && b.active && d.active, c.active) << c.frames;
    }
    // The factories return base pointers that the caller owns. The casts check that type numbers
    // 56 and 53 are mapped to the slime's own classes.
    std::unique_ptr<Buff> made(Buff::createBuff(56, 30, -1, 0.3f));
    EXPECT_TRUE(dynamic_cast<BuffBossSlime*>(made.get()));
    std::unique_ptr<Status> mark(Status::createStatus(53, 30, -1));
    EXPECT_TRUE(dynamic_cast<StatusBossSlime*>(mark.get()));
}
