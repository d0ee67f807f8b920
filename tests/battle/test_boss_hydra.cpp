// The hydra: each head's countdown and its shot, the shuffle that moves heads and their
// resistances, the wave on resurfacing, and the three kinds of water ball.
#include "BossTestSupport.h"
#include "battle/bosses/BossHydra.h"
#include "battle/bosses/BossHydraBullets.h"

using namespace battletest;

namespace {

constexpr int kHydra = 2002;  // 3000 HP; water ball 20 (x1.5 strong), heal 50, splash 0.5, wave 15

// The tests call castSkill directly, so a dive or a volley starts on the step the test picks.
// Skill 7 arms the five head countdowns and skill 6 starts the dive.
class HydraTest : public BossBattleTest {
protected:
    BossHydra* hydra() const { return bossAs<BossHydra>(); }
    void cast(int skillId) {
        BossSkill s = hydra()->findSkill(skillId);
        hydra()->castSkill(s);
    }
    // The live shots fired from a slot.
    int shotsFrom(int slot) const {
        int n = 0;
        // A bullet that has landed may still be in the list, so the alive flag is tested as well
        // as side and slot.
        for (Bullet* b : dm->getBullets()) n += b->alive && b->sourceSide == 1 && b->sourceSlot == slot;
        return n;
    }
    void kill(int slot) { hero(slot)->takeSkillDamage(1000000, -1, true); }
};

}  // namespace

TEST_F(HydraTest, EachHeadShootsAtSixteenAndRestsAfterOne) {
    startBoss(kHydra);
    cast(7);
    int armed[5];
    for (int k = 0; k < 5; ++k) {
        armed[k] = hydra()->getShotCountdown(k);
        EXPECT_GE(armed[k], 36);
        EXPECT_LE(armed[k], 185);
    }
    // The largest countdown, 185, reaches 16 at step 170 and 1 at step 185, so 190 steps see even
    // the slowest head through its shot and into rest.
    for (int n = 1; n <= 190; ++n) {
        steps(1);
        for (int k = 0; k < 5; ++k) {
            // Step n counts the head down from armed - n + 1: it shoots when that was 16.
            const int c = armed[k] - n + 1;
            if (c == BossHydra::kShootAt) {
                EXPECT_EQ(shotsFrom(k), 1) << "head " << k << " step " << n;
            }
            // Only the time before the shot is checked for silence. Afterwards the count is left
            // open, since a ball that has landed is no longer alive.
            if (c > BossHydra::kShootAt) {
                EXPECT_EQ(shotsFrom(k), 0) << "head " << k << " step " << n;
            }
            // Minus one is the resting value. The dive test expects the same value from heads
            // whose shot was cancelled.
            if (c == BossHydra::kDoneAt) {
                EXPECT_EQ(hydra()->getShotCountdown(k), -1) << k;
            }
        }
    }
}

TEST_F(HydraTest, ADiveCancelsThePendingShotsAndResurfacesWithAWave) {
    startBoss(kHydra);
    cast(7);
    // Countdowns start at 36 or more, so two steps cannot bring one down to 16: all five shots are
    // still pending when the dive comes.
    steps(2);
    cast(6);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(hydra()->getShotCountdown(k), -1);
        EXPECT_FALSE(part(k)->isTargetable());
    }
    int hp = hero(2)->getHp();
    // Stopping one step short pins the resurfacing to its exact frame: the head is still out of
    // reach here and can be targeted one step later.
    steps(hydra()->getResurfaceFrame() - 1);
    EXPECT_FALSE(part(0)->isTargetable());
    steps(1);
    EXPECT_TRUE(part(0)->isTargetable());
    // The wave takes 15. The bound is one-sided, so further damage taken during the dive does not
    // fail the test.
    EXPECT_LE(hero(2)->getHp(), hp - 15);
}

TEST_F(HydraTest, ResistancesTravelWithTheHeadsWhenTheyAreShuffled) {
    for (float r : {0.13f, 0.57f, 0.91f}) {
        startBoss(kHydra);
        nextRandomIs(r);
        hydra()->shuffle();
        std::set<int> kinds;
        for (int slot = 0; slot < 5; ++slot) {
            kinds.insert(hydra()->getHeadKind(slot));
            EXPECT_EQ(hydra()->getPart(slot), part(slot)) << "the side and the boss agree on slot " << slot;
            EXPECT_EQ(part(slot)->getSlot(), slot);
        }
        // Five different kinds in five slots mean that the shuffle neither lost nor doubled a
        // head. The damage checks below choose their expectation by kind, so they run only once
        // this holds.
        ASSERT_EQ(kinds.size(), 5u);
        for (int slot = 0; slot < 5; ++slot) {
            const int kind = hydra()->getHeadKind(slot);
            // Damage to a part is read from the boss's own HP. The value after the skill hit is
            // also the start for the normal hit, so each loss stands alone: for kind 2, two hits
            // of 100 take 50 each.
            float before = hydra()->getHp();
            part(slot)->takeSkillDamage(100, -1, false);  // a skill that heeds the rates
            float afterSkill = hydra()->getHp();
            int normal[2] = {100, 0};
            part(slot)->takeNormalDamage(normal);
            float afterNormal = hydra()->getHp();
            const float skillLoss = before - afterSkill, normalLoss = afterSkill - afterNormal;
            if (kind == 0) {
                EXPECT_FLOAT_EQ(skillLoss, 0) << "kind 0 in slot " << slot;
            }
            if (kind == 1) {
                EXPECT_FLOAT_EQ(normalLoss, 0) << "kind 1 in slot " << slot;
            }
            if (kind == 2) {
                EXPECT_FLOAT_EQ(skillLoss, 50) << slot;
                EXPECT_FLOAT_EQ(normalLoss, 50) << slot;
            }
            // For the remaining kinds only some loss from a normal hit is required; their exact
            // rates are not pinned here.
            if (kind >= 3) {
                EXPECT_GT(normalLoss, 0) << slot;
            }
        }
        DataManager::destroyInstance();
    }
}

TEST_F(HydraTest, AHealingShotAtADeadHeroNeitherHurtsNorHeals) {
    startBoss(kHydra);
    // Brings the boss from 3000 to 2500, so that a heal of 50 has room to show.
    hydra()->takeSkillDamage(500, 2);
    kill(3);
    // The balls are local objects and hit() is called on them directly, so no flight is involved.
    // The one at the living hero takes 1 HP and heals the boss to 2550; the one at the dead hero
    // leaves it at 2500.
    BulletBossHydraWaterballRecover atDead(3, 15, 50), atLiving(1, 15, 50);
    atDead.hit();
    EXPECT_FLOAT_EQ(hydra()->getHp(), 2500);
    int hp = hero(1)->getHp();
    atLiving.hit();
    EXPECT_FLOAT_EQ(hydra()->getHp(), 2550);
    EXPECT_EQ(hero(1)->getHp(), hp - 1);
}

TEST_F(HydraTest, ASplashingShotReachesOnlyTheCellsBesideItsTarget) {
    const struct {
        int target;
        std::vector<int> splashed;
    } cases[] = {{0, {1}}, {4, {3}}, {2, {1, 3}}};
    // Slots 0 and 4 are the ends of the row and have one neighbour each, while slot 2 has two.
    for (const auto& c : cases) {
        startBoss(kHydra);
        int hp[5];
        for (int s = 0; s < 5; ++s) hp[s] = hero(s)->getHp();
        BulletBossHydraWaterballSputtering ball(c.target, 15, 20, 0.5f);
        ball.hit();
        for (int s = 0; s < 5; ++s) {
            bool splashed = std::find(c.splashed.begin(), c.splashed.end(), s) != c.splashed.end();
            // Both sides are truth values, so the check works in both directions: the target and
            // its neighbours must lose HP, and the other heroes must not.
            EXPECT_EQ(hp[s] > hero(s)->getHp(), s == c.target || splashed) << c.target << " " << s;
        }
        DataManager::destroyInstance();
    }
}
