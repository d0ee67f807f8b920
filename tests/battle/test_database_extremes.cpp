// Numbers of the static data at the edges of what the database can hold reach the battle rules
// as checked ints: a cooldown, a priority, a laser's damage or a buff's value of 2147483647 (2^31
// once it is a float) or 1e38 is held at the int range, never cast out of it.
#include <climits>
#include <cstdio>
#include <string>

#include "BossTestSupport.h"
#include "battle/BattleSetupLoader.h"
#include "battle/Hero.h"
#include "battle/bosses/BossStoneTotem.h"
#include "battle/buffs/Buff.h"

using namespace battletest;

namespace {

constexpr int kTotem = 7002;

// A boss of a loaded record that shows its skill timer.
class TimerBoss : public Boss {
public:
    using Boss::Boss;
    void updateDebugText() override {}
    void castSkill(BossSkill&) override { ++casts; }
    int canUseSkill(BossSkill&) override { return 0; }
    int timer() const { return cooldownTotal; }
    int casts = 0;
};

class DatabaseExtremesTest : public BossBattleTest {};

TEST_F(DatabaseExtremesTest, BossRecordsAtTheLimitsLoadAsHeldInts) {
    const struct {
        const char* what;
        const char* sql;  // %d: the case's copy of the totem
        int priority, timer;
    } cases[] = {
        {"the sample record", "", 1, 3000},
        {"cd_2 of INT_MAX", "UPDATE BossStaticData SET cd_1 = 2147483647, cd_2 = 2147483647 WHERE id = %d", 1,
         INT_MAX},
        {"a priority of 1e38", "UPDATE BossSkillData SET priority = 1e38 WHERE boss_id = %d AND skill_id = 1",
         INT_MAX, 3000},
        {"a priority of -1e38", "UPDATE BossSkillData SET priority = -1e38 WHERE boss_id = %d AND skill_id = 1",
         INT_MIN, 3000},
        {"a priority past the float range", "UPDATE BossSkillData SET priority = '1e300' WHERE boss_id = %d", 0,
         3000},
        {"texts that are no numbers", "UPDATE BossStaticData SET cd_2 = 'nan', hp = 'x' WHERE id = %d", 1, 0},
    };
    int bossId = 9100;
    for (const auto& c : cases) {
        ++bossId;
        const std::string id = std::to_string(bossId);
        data.exec("INSERT INTO BossStaticData SELECT " + id +
                  ", boss_type_id, spe_type, hp, def, cd_1, cd_2 FROM BossStaticData WHERE id = 7002");
        data.exec("INSERT INTO BossSkillData SELECT " + id +
                  ", skill_id, priority, percent, A, B, C, D, E, F, G FROM BossSkillData WHERE boss_id = 7002");
        if (*c.sql) {
            char sql[160];
            snprintf(sql, sizeof sql, c.sql, bossId);
            data.exec(sql);
        }
        BossRecord r;
        loadBossRecord(r, bossId);
        ASSERT_FALSE(r.skills.empty()) << c.what;
        EXPECT_EQ(c.priority, r.skills[0].priority) << c.what;
        TimerBoss boss(r, nullptr, 1, nullptr, -1, 0);
        EXPECT_EQ(c.timer, boss.timer()) << c.what;
        // Without a side to adopt them the parts are the test's.
        for (int k = 0; k < Boss::kPartCount; ++k) boss.getPart(k)->release();
    }
}

// The boss fights on with its extreme numbers: the timer counts down from its bound, the laser
// strikes with damage held at INT_MAX and kills its target instead of healing it.
TEST_F(DatabaseExtremesTest, ATotemOfExtremeNumbersFights) {
    data.exec("UPDATE BossStaticData SET cd_1 = 2147483647, cd_2 = 2147483647 WHERE id = 7002");
    data.exec("UPDATE BossSkillData SET A = 2147483647, B = 2147483647, C = 1e38 WHERE boss_id = 7002 AND "
              "skill_id = 4");
    startBoss(kTotem);
    auto* totem = bossAs<BossStoneTotem>();
    ASSERT_NE(totem, nullptr);
    steps(30);
    BossSkill s = totem->findSkill(4);  // the silence laser: damage A, silence for B seconds
    totem->holdSkillTimer();
    totem->castSkill(s);
    steps(166);
    int dead = 0;
    for (int slot = 0; slot < 5; ++slot)
        if (hero(slot) && !hero(slot)->isAlive()) ++dead;
    EXPECT_EQ(dead, 1) << "the struck hero dies of INT_MAX damage";
}

// Buffs take their values from SkillLevelData's A to G: a burn or a poison of 2^31 is a blow of
// INT_MAX, a heal of it fills the HP (one of -1e38 empties it), a value that is not a number
// does nothing.
TEST_F(DatabaseExtremesTest, BuffValuesPastTheIntRangeAreHeld) {
    const struct {
        const char* what;
        int type;
        float value;
        bool alive;
    } cases[] = {
        {"a burn of 2^31", 49, 2147483647.f, false},
        {"a burn of 1e38", 49, 1e38f, false},
        {"a burn of -1e38 heals nothing away", 49, -1e38f, true},
        {"a poison of 2^31 leaves one HP", 53, 2147483647.f, true},
        {"a regeneration of 2^31", 20, 2147483647.f, true},
        {"a regeneration of -1e38 takes the HP to 0, not round to full", 20, -1e38f, false},
        {"a burn that is not a number", 49, __builtin_nanf(""), true},
    };
    for (const auto& c : cases) {
        DataManager::destroyInstance();
        DataManager* battle = startBattle(fiveHeroes(0), fiveHeroes(10), info({{"skip_ready_go", "true"}}));
        toRunning(battle);
        Hero* h = battle->getHero(0, 0);
        ASSERT_NE(h, nullptr) << c.what;
        h->addBuff(Buff::createBuff(c.type, 90, -1, c.value), false);
        for (int i = 0; i < 40; ++i) battle->update(1.0f / 30);
        EXPECT_EQ(c.alive, h->isAlive()) << c.what;
        EXPECT_LE(h->getHp(), h->getMaxHp()) << c.what;
        EXPECT_GE(h->getHp(), 0) << c.what;
    }
}

}  // namespace
