// The lava giant: asleep until half HP, its wake-up, the heat, the volleys and the answers to
// hits.
#include "BossTestSupport.h"
#include "battle/bosses/BossLavaGiant.h"
#include "battle/bosses/BossLavaGiantBullets.h"
#include "battle/BattleSetupLoader.h"

using namespace battletest;

namespace {

constexpr int kGiant = 4001;  // 3000 HP; reflect 5, back fireball 20 / 10, heat 6, volley 150

class LavaGiantTest : public BossBattleTest {
protected:
    BossLavaGiant* giant() const { return bossAs<BossLavaGiant>(); }
    std::vector<Bullet*> bullets() const { return {dm->getBullets().begin(), dm->getBullets().end()}; }
};

}  // namespace

TEST_F(LavaGiantTest, AGiantAtOrBelowHalfStartsAwake) {
    const struct {
        int hp;
        bool enraged;
        int action;
    } cases[] = {{1200, true, BossLavaGiant::kIdle}, {1500, true, BossLavaGiant::kIdle},
                 {1501, false, BossLavaGiant::kSleep}, {-1, false, BossLavaGiant::kSleep}};
    for (const auto& c : cases) {
        startBoss(kGiant, c.hp);
        ASSERT_TRUE(giant());
        EXPECT_EQ(giant()->isEnraged(), c.enraged) << c.hp;
        EXPECT_EQ(giant()->getActionId(), c.action) << c.hp;
        EXPECT_FLOAT_EQ(giant()->getPartSkillDamageRate(), 0.7f);
        EXPECT_FLOAT_EQ(part(2)->getDamageTakenRate(), 0.7f);
        DataManager::destroyInstance();
    }
}

TEST_F(LavaGiantTest, CrossingHalfWakesTheGiantOnce) {
    // HP before and after each hit, and whether that hit starts the wake-up.
    const struct {
        int startHp;
        std::vector<float> hits;
        std::vector<bool> wakes;
    } cases[] = {
        {1650, {300, 100}, {true, false}},  // 55 % to 45 %, then lower
        {3000, {1400}, {false}},            // still above half
        {1600, {100}, {true}},              // exactly half counts
        {1200, {100}, {false}},             // awake from the start
    };
    for (const auto& c : cases) {
        startBoss(kGiant, c.startHp);
        for (size_t i = 0; i < c.hits.size(); ++i) {
            int frameBefore = giant()->getAction().frame;
            int idBefore = giant()->getActionId();
            giant()->takeNormalDamage(c.hits[i], 1);
            bool woke = giant()->getActionId() == BossLavaGiant::kWakeUp &&
                        (idBefore != BossLavaGiant::kWakeUp || giant()->getAction().frame < frameBefore);
            EXPECT_EQ(woke, c.wakes[i]) << c.startHp << " hit " << i;
            steps(2);
        }
        DataManager::destroyInstance();
    }
}

TEST_F(LavaGiantTest, TheWakeUpEndsEnragedAndTheHeatComesEveryThirtySteps) {
    startBoss(kGiant, 1650);
    giant()->takeNormalDamage(200, 0);
    int hp0 = hero(3)->getHp();
    steps(BossLavaGiant::kWakeUpLength);
    EXPECT_FALSE(giant()->isEnraged());
    steps(1);  // the wake-up ends in this step; its heat counter starts
    EXPECT_TRUE(giant()->isEnraged());
    EXPECT_EQ(giant()->getActionId(), BossLavaGiant::kIdle);
    // Heroes attack the giant meanwhile; the heat is 6 a time on every standing hero.
    auto heated = [&] { return hero(3)->getHp() <= hp0 - 6; };
    EXPECT_LE(stepUntil(heated, 200), 31);
}

TEST_F(LavaGiantTest, VolleySplitsItsDamageOverAsManyHeroesAsTheDrawGives) {
    const struct {
        float r;
        int living;
        int fireballs;
    } cases[] = {{0.9f, 2, 2}, {0.9f, 5, 4}, {0.1f, 5, 1}, {0.3f, 5, 2}, {0.9f, 0, 0}};
    for (const auto& c : cases) {
        startBoss(kGiant, 1200);
        for (int s = c.living; s < 5; ++s) hero(s)->takeSkillDamage(100000, -1, true);
        for (Bullet* b : bullets()) b->alive = false;
        nextRandomIs(c.r);
        giant()->fireVolley();
        std::vector<Bullet*> fired;
        for (Bullet* b : bullets())
            if (auto* f = dynamic_cast<BossLavaGiantFireball*>(b); f && b->alive) fired.push_back(f);
        EXPECT_EQ(fired.size(), static_cast<size_t>(c.fireballs)) << c.r << " " << c.living;
        for (Bullet* b : fired) {
            EXPECT_FLOAT_EQ(static_cast<BossLavaGiantFireball*>(b)->damage, 150.0f / c.fireballs);
            EXPECT_EQ(b->sourceSlot, 0);
        }
        DataManager::destroyInstance();
    }
}

TEST_F(LavaGiantTest, BackFireballsSplashOnlyTheCellsBesideTheirTarget) {
    const struct {
        int target;
        std::vector<int> splashed;
    } cases[] = {{0, {1}}, {4, {3}}, {2, {1, 3}}};
    for (const auto& c : cases) {
        startBoss(kGiant);
        int hp[5];
        for (int s = 0; s < 5; ++s) hp[s] = hero(s)->getHp();
        BossLavaGiantBackFireball ball(2, c.target, 3, 20, 10);
        ball.hit();
        for (int s = 0; s < 5; ++s) {
            bool splashed = std::find(c.splashed.begin(), c.splashed.end(), s) != c.splashed.end();
            int lost = hp[s] - hero(s)->getHp();
            EXPECT_EQ(lost > 0, s == c.target || splashed) << "target " << c.target << " slot " << s;
        }
        DataManager::destroyInstance();
    }
}

TEST_F(LavaGiantTest, HitsAreAnswered) {
    startBoss(kGiant);
    int hp = hero(1)->getHp();
    int hit[2] = {40, 0};
    part(1)->takeNormalDamage(hit);
    EXPECT_LT(hero(1)->getHp(), hp);                // the reflection burns the attacker
    EXPECT_EQ(hero(1)->countStatuses(56), 1);     // and marks it for 15 steps
    part(3)->takeSkillDamage(100, -1, false);
    EXPECT_FLOAT_EQ(giant()->getHp(), 3000 - 40 - 70);  // skill damage at the parts' rate 0.7
    int back = 0;
    for (Bullet* b : bullets())
        if (auto* f = dynamic_cast<BossLavaGiantBackFireball*>(b)) {
            ++back;
            EXPECT_EQ(f->sourceSlot, 3);
            EXPECT_FLOAT_EQ(f->damage, 20);
            EXPECT_FLOAT_EQ(f->splash, 10);
        }
    EXPECT_EQ(back, 1);  // five heroes: every drawn cell has one
}

TEST_F(LavaGiantTest, OnlyTheVolleyIsCast) {
    startBoss(kGiant, 1200);
    BossSkill other = giant()->findSkill(1);
    giant()->castSkill(other);
    EXPECT_EQ(giant()->getActionId(), BossLavaGiant::kIdle);
    BossSkill volley = giant()->findSkill(4);
    giant()->castSkill(volley);
    EXPECT_EQ(giant()->getActionId(), BossLavaGiant::kFire);
    DataManager::destroyInstance();

    startBoss(kGiant);  // asleep: the volley is thrown away and the timer is ready at once
    giant()->castSkill(volley);
    EXPECT_EQ(giant()->getActionId(), BossLavaGiant::kSleep);
}

TEST_F(LavaGiantTest, ATimedSkillOtherThanTheVolleyStopsTheTimerForGood) {
    startBoss(kGiant, 1200);
    BossRecord r;
    loadBossRecord(r, kGiant);
    for (BossSkillRow& row : r.skills) {
        row.priority = row.skillId == 1 ? 1 : 2;  // only the reflection's numbers are timed
        row.percent = row.skillId == 1 ? 1 : 0;
    }
    auto* other = new BossLavaGiant(r, dm->getSide(1), 1, nullptr, -1, 1200);
    dm->getSide(1)->setBoss(other);
    dm->getSide(1)->activateFrontRow();
    steps(static_cast<int>(r.cd2 * 30) + 1);  // the first choice
    EXPECT_EQ(other->getActionId(), -1);      // nothing is played for it
    EXPECT_FALSE(other->isSkillTimerRunning());
    steps(static_cast<int>(r.cd2 * 30) + 1);  // no pause runs, so no second choice comes
    EXPECT_EQ(other->getActionId(), -1);
    EXPECT_FALSE(other->isSkillTimerRunning());
}
