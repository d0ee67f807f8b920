// The boss framework: the skill timer and its weighted choice, damage and healing of the HP
// pool, the frame timelines, what the parts keep, and the boss's end.
#include <algorithm>
#include <functional>

#include "BossTestSupport.h"
#include "battle/bosses/BossAction.h"
#include "battle/bosses/BossDragon.h"
#include "battle/bosses/BossHydra.h"
#include "battle/bosses/BossKarl.h"
#include "battle/bosses/BossStoneTotem.h"
#include "battle/bosses/BossTitanDragon.h"
#include "battle/bosses/BossLavaGiant.h"
#include "battle/bosses/BossSlime.h"
#include "battle/bosses/BossSlimeSubspecie.h"

using namespace battletest;

namespace {

// A boss of a record written by the test: it logs the step of every cast and every timeline
// event, and answers its triggered skills from a flag.
class ProbeBoss : public Boss {
public:
    using Boss::Boss;
    void update(float dt) override {
        ++steps;
        Boss::update(dt);
    }
    void castSkill(BossSkill& s) override {
        casts.push_back({s.skillId, steps});
        if (castAction >= 0) playAction(castAction);
    }
    int canUseSkill(BossSkill&) override { return triggerUsable ? 1 : 0; }
    void updateDebugText() override {}
    void onActionStart(int id) override { events.push_back("start " + std::to_string(id)); }
    void onActionEnd(int id) override {
        events.push_back("end " + std::to_string(id));
        if (restartCooldownAtEnd) startCooldown();
    }
    void onActionStop(int id) override { events.push_back("stop " + std::to_string(id)); }
    void mark() { events.push_back("point " + std::to_string(action.frame)); }
    void cool() {
        cooledAt = steps;
        startCooldown();
    }
    void addTimeline(int id, int length, std::initializer_list<int> points) {
        BossAction a(this, length, id);
        for (int f : points) a.addPoint(f, &ProbeBoss::mark);
        addAction(a);
    }
    void addCoolingTimeline(int id, int length, int frame) {
        BossAction a(this, length, id);
        a.addPoint(frame, &ProbeBoss::cool);
        addAction(a);
    }
    int stepsOf(int cast) const { return casts[static_cast<size_t>(cast)].second; }

    int steps = 0;
    int castAction = -1;
    int cooledAt = -1;
    bool triggerUsable = false;
    bool restartCooldownAtEnd = false;
    std::vector<std::pair<int, int>> casts;  // skill id, step
    std::vector<std::string> events;
};

BossRecord record(float cd1, float cd2, std::vector<BossSkillRow> skills, int hp = 1000) {
    BossRecord r;
    r.bossId = 9001;
    r.hp = hp;
    r.def = 10;
    r.cd1 = cd1;
    r.cd2 = cd2;
    r.skills = std::move(skills);
    return r;
}

BossSkillRow row(int id, int priority, float percent) {
    BossSkillRow s;
    s.skillId = id;
    s.priority = priority;
    s.percent = percent;
    return s;
}

class BossFrameworkTest : public BossBattleTest {
protected:
    // A boss battle against a probe of the record, running; the probe is the side's.
    ProbeBoss* start(const BossRecord& r, int maxHp = -1, float hp = 0) {
        setBossBattleParams(1001, 3, -1, -1);
        cocos2d::CCDictionary* d = cocos2d::CCDictionary::create();
        d->setObject(info({{"skip_ready_go", "true"}, {"random_seed", "99"}, {"total_game_time", "600"}}),
                     "battle_info");
        d->setObject(sideEntry(fiveHeroes(0)), "local");
        DataManager::loadBattleInfo(d, false);
        dm = DataManager::create(battleParams().random_seed, false);
        auto* probe = new ProbeBoss(r, dm->getSide(1), 1, nullptr, maxHp, hp);
        dm->getSide(1)->setBoss(probe);
        dm->beginFighting();
        toRunning(dm);
        return probe;
    }
};

}  // namespace

TEST_F(BossFrameworkTest, FirstTimedSkillComesOneStepAfterTheLongestPause) {
    const struct {
        float cd2;
        int firstStep;
    } cases[] = {{1, 31}, {2.5f, 76}, {0, 2}};
    for (const auto& c : cases) {
        ProbeBoss* b = start(record(0, c.cd2, {row(4, 1, 1)}));
        steps(200);
        ASSERT_FALSE(b->casts.empty()) << c.cd2;
        EXPECT_EQ(b->stepsOf(0), c.firstStep) << c.cd2;
        EXPECT_EQ(b->casts[0].first, 4);
        DataManager::destroyInstance();
    }
}

TEST_F(BossFrameworkTest, CooldownStartedByAPointPausesSixtyStepsBeforeTheNextSkill) {
    ProbeBoss* b = start(record(2, 2, {row(4, 1, 1)}));
    b->castAction = 7;
    b->addCoolingTimeline(7, 40, 10);
    steps(400);
    ASSERT_GE(b->casts.size(), 2u);
    EXPECT_EQ(b->stepsOf(0), 61);
    // The countdown runs in the step of the call already, after the action's points.
    EXPECT_EQ(b->stepsOf(1), b->stepsOf(0) + 10 + 60);
}

TEST_F(BossFrameworkTest, WeightsDecideWhetherATimedSkillIsChosen) {
    ProbeBoss* never = start(record(0, 0.1f, {row(4, 1, 0)}));
    steps(100);
    EXPECT_TRUE(never->casts.empty());
    DataManager::destroyInstance();

    ProbeBoss* always = start(record(0, 0.1f, {row(4, 1, 1)}));
    steps(5);
    ASSERT_EQ(always->casts.size(), 1u);
    EXPECT_EQ(always->stepsOf(0), 4);  // three steps of pause, then the first ready step
}

// A trigger that stays usable is asked again every step of the pause: its copies add up until
// the draw takes one, and a copy that weighs nothing is never kept, so the list stays short.
TEST_F(BossFrameworkTest, TriggeredSkillsFireDuringThePauseAndTheirCopiesStayFew) {
    ProbeBoss* b = start(record(5, 5, {row(2, 0, 0), row(3, 0, 0.3f)}));
    b->triggerUsable = true;
    b->castAction = 7;
    b->addCoolingTimeline(7, 5, 2);  // each cast starts the pause again at once
    int most = 0;
    for (int i = 0; i < 60; ++i) {
        steps(1);
        most = std::max(most, b->getCandidateCount());
    }
    ASSERT_GE(b->casts.size(), 2u);
    for (const auto& cast : b->casts) EXPECT_EQ(cast.first, 3);
    EXPECT_GE(most, 1);
    EXPECT_LE(most, 4);  // four copies of 0.3 outweigh any draw
}

namespace {

// The real bosses' checks spend the boss's one chance when they answer yes; with a weight below
// 1 the draw of that step may choose nothing, and the chance must not be lost with it.
class TriggeredBossTest : public BossBattleTest {
protected:
    void castByHand(int skillId) {
        BossSkill s = boss()->findSkill(skillId);
        boss()->holdSkillTimer();
        boss()->castSkill(s);
    }
    void kill(int slot) { hero(slot)->takeSkillDamage(1000000, -1, true); }
};

}  // namespace

TEST_F(TriggeredBossTest, AChanceTheDrawMissesIsTakenOnALaterStep) {
    struct Case {
        const char* name;
        int bossId;
        std::function<void()> arm;  // brings the check to answer yes
        std::function<bool(Boss*)> spent;  // the check has answered yes
        int action;  // what the chosen skill plays
    };
    const Case cases[] = {
        {"dragon takes off", 1104,
         [this] { boss()->takeSkillDamage(300000, 2); },
         [](Boss* b) { return static_cast<BossDragon*>(b)->getDamageSinceTakeOff() < 300000; }, BossDragon::kTakeOff},
        {"Karl's wave comes", 3003,
         [this] {
             kill(0);
             kill(1);
         },
         [](Boss* b) { return static_cast<BossKarl*>(b)->getWaveFlag(2) == BossKarl::kInUse; },
         BossKarl::kGhostWave},
        {"the totem acts again", 7003,
         [this] {
             for (int s : {1, 2, 3, 4}) {
                 castByHand(s);
                 steps(166);
             }
         },
         [](Boss* b) { return static_cast<BossStoneTotem*>(b)->isHugeLaserGranted(); },
         BossStoneTotem::kHugeLaser},
    };
    for (const Case& c : cases) {
        startBoss(c.bossId);
        c.arm();
        // The step in which the check answers yes draws above the weight: nothing is chosen.
        int tries = 0;
        while (!c.spent(boss()) && tries++ < 10) {
            nextRandomIs(0.95f);
            steps(1);
        }
        ASSERT_TRUE(c.spent(boss())) << c.name;
        ASSERT_NE(boss()->getActionId(), c.action) << c.name;
        EXPECT_EQ(boss()->getCandidateCount(), 1) << c.name;
        // Nothing arms the check again, yet the kept chance is chosen by a later draw.
        EXPECT_LT(stepUntil([&] { return boss()->getActionId() == c.action; }, 300), 300) << c.name;
        EXPECT_EQ(boss()->getCandidateCount(), 0) << c.name;
        DataManager::destroyInstance();
    }
}

TEST_F(BossFrameworkTest, DamageAndHealingOfTheHpPool) {
    ProbeBoss* b = start(record(10, 10, {}));
    b->takeNormalDamage(12.7f, 0);
    EXPECT_FLOAT_EQ(b->getHp(), 1000 - 12.7f);
    EXPECT_EQ(dm->getBossDamage(), 12);
    b->heal(100, 1);
    EXPECT_FLOAT_EQ(b->getHp(), 1000);  // never above the maximum

    b->takeSkillDamage(b->getHp() - 5, 2);
    int before = dm->getBossDamage();
    b->takeSkillDamage(25, 2);
    EXPECT_FALSE(b->isActive());
    EXPECT_FLOAT_EQ(b->getHp(), 0);
    EXPECT_EQ(dm->getBossDamage(), before + 25);  // the whole damage, past the HP left
    for (int k = 0; k < 5; ++k) EXPECT_FALSE(part(k)->isTargetable() || part(k)->isSelectable());

    b->heal(50, 0);
    b->takeNormalDamage(10, 0);
    EXPECT_FLOAT_EQ(b->getHp(), 0);
    EXPECT_EQ(dm->getBossDamage(), before + 25);
}

TEST_F(BossFrameworkTest, ADefeatedBossWithoutAViewEndsTheBattleAtOnce) {
    ProbeBoss* b = start(record(10, 10, {}));
    b->takeSkillDamage(5000, 0);
    EXPECT_TRUE(b->isDeathShown());
    steps(5);
    EXPECT_EQ(dm->getResult(), 1);
    EXPECT_TRUE(dm->isHandedOver());
}

TEST_F(BossFrameworkTest, HpFromTheArgumentsAndTheCombatValueOffset) {
    ProbeBoss* own = start(record(1, 1, {}), 2000, 500);
    EXPECT_FLOAT_EQ(own->getMaxHp(), 2000);
    EXPECT_FLOAT_EQ(own->getHp(), 500);
    EXPECT_EQ(part(3)->getMaxHp(), 2000);
    EXPECT_EQ(part(3)->getLevel(), 100);
    DataManager::destroyInstance();

    BossRecord r = record(1, 1, {});
    r.speType = 3;
    BattleSetup::shared().sides[1].cvOffset = 0.5f;
    ProbeBoss* scaled = new ProbeBoss(r, nullptr, 1, nullptr, -1, 0);
    EXPECT_FLOAT_EQ(scaled->getMaxHp(), 1500);
    EXPECT_FLOAT_EQ(scaled->getHp(), 1500);
    for (int k = 0; k < 5; ++k) scaled->getPart(k)->release();
    scaled->release();
}

// Frame rules of a timeline: points at their frames, the end after the length, and a loop
// from frame 1 while nothing replaces it.
TEST_F(BossFrameworkTest, TimelinesFireTheirPointsAndLoop) {
    const struct {
        int length;
        std::initializer_list<int> points;
        int steps;
        std::vector<std::string> events;
    } cases[] = {
        {10, {11}, 11, {"start 1", "point 11", "end 1"}},
        {10, {0, 10}, 11, {"start 1", "point 10", "end 1"}},
        {2, {1}, 6, {"start 1", "point 1", "end 1", "point 1", "end 1"}},
        {-1, {}, 3, {"start 1", "end 1", "end 1", "end 1"}},
    };
    for (const auto& c : cases) {
        ProbeBoss* b = start(record(10, 10, {}));
        b->addTimeline(1, c.length, c.points);
        b->playAction(1);
        steps(c.steps);
        EXPECT_EQ(b->events, c.events) << "length " << c.length;
        DataManager::destroyInstance();
    }
}

TEST_F(BossFrameworkTest, UnknownActionsAndSkillsAreEmpty) {
    ProbeBoss* b = start(record(10, 10, {row(4, 1, 0.5f)}));
    b->addTimeline(1, 5, {});
    b->playAction(1);
    b->events.clear();
    b->playAction(42);
    EXPECT_EQ(b->events, std::vector<std::string>{"stop 1"});
    EXPECT_EQ(b->getActionId(), -1);
    steps(3);
    EXPECT_EQ(b->events.size(), 1u);
    BossSkill none = b->findSkill(9);
    EXPECT_EQ(none.getSkillId(), -1);
    EXPECT_EQ(none.getPercent(), 0);
    EXPECT_EQ(none.getA() + none.getG(), 0);
    EXPECT_EQ(b->findSkill(4).getPercent(), 0.5f);
}

// Counts its deletions: a buff a part does not keep is deleted, not lost.
class CountedBuff : public Buff {
public:
    using Buff::Buff;
    ~CountedBuff() override { ++deleted; }
    static inline int deleted = 0;
};

TEST_F(BossFrameworkTest, PartsKeepOnlyBurnsPoisonsAndTheirMarks) {
    start(record(10, 10, {}));
    const struct {
        int type;
        bool kept;
    } buffs[] = {{49, true}, {50, true}, {53, true}, {1, false}, {2, false}, {56, false}},
      statuses[] = {{39, true}, {44, true}, {40, false}, {53, false}};
    for (const auto& c : buffs) {
        part(1)->addBuff(Buff::createBuff(c.type, 90, 7, 1), false);
        EXPECT_EQ(part(1)->countBuffs(c.type), c.kept ? 1 : 0) << "buff " << c.type;
    }
    for (const auto& c : statuses) {
        part(2)->addStatus(Status::createStatus(c.type, 90, 7), false);
        EXPECT_EQ(part(2)->countStatuses(c.type), c.kept ? 1 : 0) << "status " << c.type;
    }
    CountedBuff::deleted = 0;
    part(3)->addBuff(new CountedBuff(2, 90, 7, 1), false);
    EXPECT_EQ(CountedBuff::deleted, 1);
}

TEST(BossFactoryTest, EveryBossTypeBuildsItsClassAndOthersNone) {
    StaticDataFixture data;
    std::string error;
    ASSERT_TRUE(data.execFile(std::string(QOR_TEST_FIXTURES) + "/battle/static.sql", &error)) << error;
    BattleStaticData::install(&data);
    BattleSetup::purge();
    // A boss of each type of the fixture's database, by its id.
    const struct {
        int bossId;
        int type;
        bool (*is)(Boss*);
    } table[] = {
        {1101, 1, [](Boss* b) { return dynamic_cast<BossDragon*>(b) != nullptr; }},
        {2001, 2, [](Boss* b) { return dynamic_cast<BossHydra*>(b) != nullptr; }},
        {3001, 3, [](Boss* b) { return dynamic_cast<BossKarl*>(b) != nullptr; }},
        {4001, 4, [](Boss* b) { return dynamic_cast<BossLavaGiant*>(b) != nullptr; }},
        {5001, 5, [](Boss* b) { return dynamic_cast<BossSlime*>(b) != nullptr; }},
        {6001, 6, [](Boss* b) { return dynamic_cast<BossSlimeSubspecie*>(b) != nullptr; }},
        {7001, 7, [](Boss* b) { return dynamic_cast<BossStoneTotem*>(b) != nullptr; }},
        {8003, 8, [](Boss* b) { return dynamic_cast<BossTitanDragon*>(b) != nullptr; }},
    };
    for (const auto& c : table) {
        Boss* b = Boss::createBoss(nullptr, 1, nullptr, c.bossId, -1, -1);
        ASSERT_TRUE(b) << c.bossId;
        EXPECT_EQ(b->getRecord().bossTypeId, c.type);
        EXPECT_TRUE(c.is(b)) << "type " << c.type;
        for (int k = 0; k < Boss::kPartCount; ++k) b->getPart(k)->release();
        b->release();
    }
    EXPECT_EQ(Boss::createBoss(nullptr, 1, nullptr, 424242, -1, -1), nullptr);  // no row: type 0
    BattleStaticData::install(nullptr);
}
