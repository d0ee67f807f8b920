// The titan dragon: its phases of attack, recovery and idle, when each attack lands, the side a
// stamp takes, and the scripted battle's fixed rhythm of fire.
#include "BossTestSupport.h"
#include "battle/bosses/BossDragonEffects.h"
#include "battle/bosses/BossTitanDragon.h"

using namespace battletest;

namespace {

constexpr int kTitan = 8001;  // fire 20 (burn 3 for 2 s), stamp 40 (stun 1 s), roar 2 s
constexpr int kScriptedTitan = 8002;

class TitanDragonTest : public BossBattleTest {
protected:
    BossTitanDragon* titan() const { return bossAs<BossTitanDragon>(); }
    void cast(int skillId) {
        BossSkill s = titan()->findSkill(skillId);
        titan()->castSkill(s);
    }
    int totalHp() const {
        int sum = 0;
        for (int s = 0; s < 5; ++s) sum += hero(s)->getHp();
        return sum;
    }
};

}  // namespace

TEST_F(TitanDragonTest, EachAttackLandsAtItsStepAndRecovers) {
    const struct {
        int skill;
        float r;  // the stamp's draw
        int state;
        int stepsToHit;
        int buffType;
        std::vector<int> slots;
    } cases[] = {
        {1, 0, BossTitanDragon::kFire, 30, BuffBossDragonBurn::kType, {0, 1, 2, 3, 4}},
        {3, 0, BossTitanDragon::kRoar, 30, 37, {0, 1, 2, 3, 4}},
        {2, 0.9f, BossTitanDragon::kLeftStamp, 57, 31, {0, 1, 2}},
        {2, 0.5f, BossTitanDragon::kRightStamp, 57, 31, {2, 3, 4}},  // exactly a half goes right
    };
    for (const auto& c : cases) {
        startBoss(kTitan);
        nextRandomIs(c.r);
        cast(c.skill);
        EXPECT_EQ(titan()->getAttackState(), c.state) << c.skill;
        EXPECT_EQ(titan()->getStepsLeft(), BossTitanDragon::kAttackSteps);
        // The battle's own step runs the phase once per step.
        steps(c.stepsToHit - 1);
        for (int s = 0; s < 5; ++s) EXPECT_EQ(hero(s)->countBuffs(c.buffType), 0) << c.skill << " early " << s;
        steps(1);
        for (int s = 0; s < 5; ++s) {
            bool hit = std::find(c.slots.begin(), c.slots.end(), s) != c.slots.end();
            EXPECT_EQ(hero(s)->countBuffs(c.buffType), hit ? 1 : 0) << c.skill << " slot " << s;
        }
        steps(BossTitanDragon::kAttackSteps - c.stepsToHit + 1);
        EXPECT_EQ(titan()->getAttackState(), c.state + 1);
        EXPECT_EQ(titan()->getStepsLeft(), BossTitanDragon::kRecoverySteps);
        steps(BossTitanDragon::kRecoverySteps + 1);
        EXPECT_EQ(titan()->getAttackState(), BossTitanDragon::kIdle);
        DataManager::destroyInstance();
    }
}

TEST_F(TitanDragonTest, TheScriptedTitanBreathesFireAtAFixedPause) {
    specialBoss = true;
    startBoss(kScriptedTitan);
    // Other skills hand the turn back; only the fire is cast.
    cast(2);
    EXPECT_EQ(titan()->getAttackState(), BossTitanDragon::kIdle);
    std::vector<int> fireStarts;
    int last = BossTitanDragon::kIdle;
    for (int step = 1; step <= 1200; ++step) {
        steps(1);
        int state = titan()->getAttackState();
        EXPECT_TRUE(state == BossTitanDragon::kIdle || state == BossTitanDragon::kFire ||
                    state == BossTitanDragon::kFireRecovery)
            << state;
        if (state == BossTitanDragon::kFire && last != BossTitanDragon::kFire) fireStarts.push_back(step);
        last = state;
    }
    ASSERT_GE(fireStarts.size(), 3u);
    // Each fire (91 steps), its recovery (31), then the fixed pause of 105 before the next.
    for (size_t i = 1; i < fireStarts.size(); ++i) EXPECT_EQ(fireStarts[i] - fireStarts[i - 1], 91 + 31 + 105);
}
