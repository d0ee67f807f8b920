// The stone totem: how a side part takes damage at each charge, the laser that charges its part
// and is skipped above the huge lasers' count, the windows in which a broken part cancels a
// laser (frame 54) or a huge laser (frame 105), and the huge lasers' cycle.
#include "BossTestSupport.h"
#include "battle/bosses/BossStoneTotem.h"

using namespace battletest;

namespace {

constexpr int kTotem = 7002;  // parts of 30000 HP, so the heroes break none by themselves; uncharged
                               // 5 a hit, charge 2 twice the damage

class StoneTotemTest : public BossBattleTest {
protected:
    BossStoneTotem* totem() const { return bossAs<BossStoneTotem>(); }
    void cast(int skillId) {
        BossSkill s = totem()->findSkill(skillId);
        totem()->holdSkillTimer();
        totem()->castSkill(s);
    }
    // A laser of the skill run to its end.
    void laser(int skillId) {
        cast(skillId);
        steps(166);
    }
    void breakPart(int p) { part(p)->setHp(0); }
};

}  // namespace

TEST_F(StoneTotemTest, ASidePartTakesDamageByItsCharge) {
    startBoss(kTotem);
    const struct {
        int charge;
        int normalLoss;  // of a normal hit of 40, not a miss
        int skillLoss;   // of a skill hit of 40 that heeds the rates
    } table[] = {{0, 5, 5}, {1, 40, 40}, {2, 80, 80}};
    for (const auto& row : table) {
        // Part 0 charges with the poison laser (skill 3); the count lets it reach 2 only after
        // the first huge laser, so the table's charge 2 is set up by the cycle below.
        if (row.charge == 1) laser(3);
        if (row.charge == 2) {
            for (int s : {1, 2, 4}) laser(s);
            ASSERT_EQ(totem()->getHugeLaserCount(), 0);
            steps(3);  // the first huge laser is triggered
            ASSERT_EQ(totem()->getActionId(), BossStoneTotem::kHugeLaser);
            steps(151);
            ASSERT_EQ(totem()->getHugeLaserCount(), 1);
            laser(3);
        }
        ASSERT_EQ(totem()->getCharge(0), row.charge);
        float bossHp = totem()->getHp();
        part(0)->setHp(part(0)->getMaxHp());
        int hp = part(0)->getHp();
        int normal[2] = {40, 0};
        part(0)->takeNormalDamage(normal);
        EXPECT_EQ(hp - part(0)->getHp(), row.normalLoss) << "charge " << row.charge;
        hp = part(0)->getHp();
        part(0)->takeSkillDamage(40, -1, false);
        EXPECT_EQ(hp - part(0)->getHp(), row.skillLoss) << "charge " << row.charge;
        EXPECT_FLOAT_EQ(totem()->getHp(), bossHp) << "side parts never lower the boss's HP";
    }
    float bossHp = totem()->getHp();
    part(2)->takeSkillDamage(40, -1, false);
    EXPECT_FLOAT_EQ(totem()->getHp(), bossHp - 40);
}

TEST_F(StoneTotemTest, ALaserAboveTheHugeLasersCountIsSkipped) {
    startBoss(kTotem);
    laser(3);
    EXPECT_EQ(totem()->getCharge(0), 1);
    cast(3);  // part 0 stands above the count 0: skipped, the turn handed back
    EXPECT_EQ(totem()->getActionId(), BossStoneTotem::kIdle);
    EXPECT_EQ(totem()->getCharge(0), 1);
}

TEST_F(StoneTotemTest, ABrokenPartCancelsOnlyWithinItsWindow) {
    const struct {
        bool huge;
        int breakAt;  // the frame of the action at which the part breaks
        bool cancelled;
    } cases[] = {{false, 53, true}, {false, 54, false}, {true, 104, true}, {true, 105, false}};
    for (const auto& c : cases) {
        startBoss(kTotem);
        if (c.huge) {
            for (int s : {1, 2, 3, 4}) laser(s);
            stepUntil([&] { return totem()->getActionId() == BossStoneTotem::kHugeLaser; }, 5);
            ASSERT_EQ(totem()->getActionId(), BossStoneTotem::kHugeLaser);
        } else {
            cast(3);
            ASSERT_EQ(totem()->getActionId(), BossStoneTotem::kLaser);
        }
        stepUntil([&] { return totem()->getAction().frame >= c.breakAt; }, 200);
        breakPart(c.huge ? 4 : 0);
        EXPECT_EQ(totem()->getActionId() == BossStoneTotem::kInterrupted, c.cancelled)
            << (c.huge ? "huge " : "laser ") << c.breakAt;
        EXPECT_EQ(totem()->getCharge(c.huge ? 4 : 0), 0);
        DataManager::destroyInstance();
    }
}

TEST_F(StoneTotemTest, TheSecondHugeLaserReturnsEveryChargeToZero) {
    startBoss(kTotem);
    for (int round = 1; round <= 2; ++round) {
        for (int s : {1, 2, 3, 4}) laser(s);
        for (int p : {0, 1, 3, 4}) ASSERT_EQ(totem()->getCharge(p), round) << round;
        stepUntil([&] { return totem()->getActionId() == BossStoneTotem::kHugeLaser; }, 5);
        ASSERT_EQ(totem()->getActionId(), BossStoneTotem::kHugeLaser) << round;
        int hp = 0;
        for (int s = 0; s < 5; ++s) hp += hero(s)->getHp();
        steps(121);  // the huge strike at frame 120
        int after = 0, silenced = 0;
        for (int s = 0; s < 5; ++s) {
            after += hero(s)->getHp();
            silenced += hero(s)->countBuffs(37);
        }
        EXPECT_LT(after, hp) << round;
        EXPECT_GT(silenced, 0) << round;
        steps(30);
    }
    EXPECT_EQ(totem()->getHugeLaserCount(), 0);
    for (int p : {0, 1, 3, 4}) EXPECT_EQ(totem()->getCharge(p), 0);
}
