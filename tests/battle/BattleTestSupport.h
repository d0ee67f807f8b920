/*
 * Provides the fixture on which tests of the battle rules build a battle and step it by hand.
 * startBattle turns hero specs into the dictionaries that loadBattleInfo reads, creates the
 * DataManager from the resulting parameters and, if asked, begins the fight. The fake match,
 * skill, boss and view take the places where the rules reach outside, and record the calls in
 * counters and lists for the test to check. Battle, match, skill factory and static data are
 * shared by the whole process, so each test installs what it needs and TearDown clears it.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleMatchLink.h"
#include "battle/BattleSetup.h"
#include "battle/BattleSetupLoader.h"
#include "battle/BattleSide.h"
#include "battle/BattleStaticData.h"
#include "battle/BattleViewDelegate.h"
#include "battle/CGameRandom.h"
#include "battle/Commander.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/bosses/Boss.h"
#include "battle/headless/StaticDataFixture.h"
#include "battle/skills/Skill.h"
#include "cocos2d_base.h"
#include "support/RecordingServices.h"

namespace battletest {

// A real-time PvP match as the rules see it, recording what the battle sends; it lets the battle
// advance until stopped.
class RecordingMatch : public BattleMatchLink {
public:
    // Gives null when no match is running or when the running one is of another type.
    static RecordingMatch* getInstance() { return dynamic_cast<RecordingMatch*>(BattleMatchLink::running()); }
    // Ends any match still running before registering the new one. The match deletes itself in
    // endMatch, so it must come from new and the test must not delete it.
    static RecordingMatch* createInstance() {
        destroyInstance();
        auto* match = new RecordingMatch();
        BattleMatchLink::setRunning(match);
        return match;
    }
    static void destroyInstance() { BattleMatchLink::endRunning(); }

    int canAdvance(float) override { return m_stopped ? 0 : 1; }
    void sendOperation(int side, int slot, int targetSide, int targetSlot, int counter, int reserved,
                       int kind, int sequenceId, int timing, int frame, int extra) override {
        // The command is filled by position, so the order of these arguments has to follow that of
        // BattleCommand.
        sentOperations.push_back(
            {side, slot, targetSide, targetSlot, counter, reserved, kind, sequenceId, timing, frame, extra});
    }
    void sendAdjust(const std::vector<int>& cells) override { sentFormations.push_back(cells); }
    void sendBattleFinish() override { ++sentFinishes; }
    void stop() override { m_stopped = true; }
    int matchTurn() const override { return currentTurn; }
    bool matchOver() const override { return matchEnded; }
    void setFinishReason(bool reason) override { finishReason = reason; }
    bool isStopped() const { return m_stopped; }

    int currentTurn = 0;
    bool matchEnded = false;
    bool finishReason = false;
    std::vector<BattleCommand> sentOperations;
    std::vector<std::vector<int>> sentFormations;
    int sentFinishes = 0;

protected:
    void endMatch() override { delete this; }

private:
    bool m_stopped = false;
};

// An active skill that casts at once; its target check answers what the test sets.
class FakeSkill : public Skill {
public:
    explicit FakeSkill(const SkillLevelInfo& i)
        : Skill(i.skillId, i.level, i.cost, i.skillCd, i.castTime, i.A, i.B, i.C, i.D, i.E, i.F, i.G, i.side,
                i.position, i.type) {}
    bool isTargetValid() override { return targetValid; }
    void cast() override { ++casts; }
    // Counts the question, then answers null: this skill proposes no counter.
    AutoBattleAction* proposeCounter(BattleCommand*) override { return ++counters, nullptr; }

    // Static because the battle creates the skills through a factory and the test holds no pointer
    // to them. The values apply to every FakeSkill at once, so SetUp has to reset them.
    static inline bool targetValid = true;
    static inline int casts = 0;
    static inline int counters = 0;  // enemy commands the auto battle asked this skill to answer
};

// An id of 0 or less yields no skill. The fixture does not install this factory; a test that wants
// fake skills passes it to Skill::setFactory, and TearDown clears it again.
inline Skill* makeFakeSkill(const SkillLevelInfo& i) {
    return i.skillId > 0 ? new FakeSkill(i) : nullptr;
}

// A boss that stands until the test fells it.
class FakeBoss : public Boss {
public:
    void update(float) override { ++updates; }
    // alive and deathShown are set separately, so a test can hold the boss at the point where it
    // has fallen but its death has not been shown yet.
    bool isActive() const override { return alive; }
    bool isDeathShown() const override { return deathShown; }
    void onPlayerHeroDied(int slot) override { diedSlots.push_back(slot); }
    void updateDebugText() override {}
    void castSkill(BossSkill&) override {}
    int canUseSkill(BossSkill&) override { return 0; }
    bool alive = true;
    bool deathShown = false;
    int updates = 0;
    std::vector<int> diedSlots;
};

// Records what the rules tell the view.
class RecordingView : public BattleViewDelegate {
public:
    void updateTimeBoard(int seconds, float, bool flash) override {
        // Flashing is stored as the sign: 10 seconds with flash is recorded as -10, without as 10.
        // A time of 0 reads the same either way.
        boards.push_back(flash ? -seconds : seconds);
    }
    void showFightBanner() override { ++banners; }
    void setHeroTouchEnabled(int, int, bool) override {}
    void setCastingGlow(int, int, bool) override {}
    void showTalkBubble(int, int, int, int n) override { bubbles.push_back(n); }
    bool isCastFreezeHolding() override { return freeze; }
    void onBattleSecond(int s) override { seconds.push_back(s); }
    void onHeroDefeated(int, int) override {}
    void handOverAfterBattle() override { ++handOvers; }
    void showResult(cocos2d::CCDictionary*) override { ++results; }
    void setSpeedFactor(float) override {}
    void showPauseDialog(bool) override { ++pauses; }
    void takeTutorialCast() override { ++tutorialCasts; }
    // The comma expression counts the offer and then answers true.
    bool offerLastStandTalk() override { return ++lastStands, true; }
    void showItemDrop(int) override {}
    void showFinalChest() override {}
    void showBossDamage(int) override {}

    std::vector<int> boards, seconds, bubbles;
    int banners = 0, handOvers = 0, results = 0, pauses = 0, tutorialCasts = 0, lastStands = 0;
    bool freeze = false;
};

// An initHp below 0, the default, means that no starting value is sent; 0 is a value of its own
// and is sent.
struct HeroSpec {
    int heroId;
    int uid;
    int level = 1;
    int initHp = -1;
    int skillLevel = 1;
};

inline cocos2d::CCDictionary* heroEntry(const HeroSpec& h) {
    using namespace cocos2d;
    CCDictionary* d = CCDictionary::create();
    // Numbers are stored as decimal strings, so 101 goes in as "101".
    auto num = [&](const char* k, int v) { d->setObject(CCString::createWithFormat("%d", v), k); };
    num("hero_id", h.heroId);
    num("hero_uid", h.uid);
    num("hero_level", h.level);
    num("skill_level", h.skillLevel);
    if (h.initHp >= 0) num("hero_init_hp", h.initHp);
    return d;
}

// An empty hero list still gives a side with a commander and an empty fight_card_list, which is
// what the boss battle uses for its enemy.
inline cocos2d::CCDictionary* sideEntry(const std::vector<HeroSpec>& heroes, int commanderId = 1) {
    using namespace cocos2d;
    CCDictionary* side = CCDictionary::create();
    CCDictionary* commander = CCDictionary::create();
    commander->setObject(CCString::createWithFormat("%d", commanderId), "commander_id");
    commander->setObject(CCString::create("Cmdr"), "commander_name");
    side->setObject(commander, "commander");
    CCArray* list = CCArray::create();
    for (const HeroSpec& h : heroes) list->addObject(heroEntry(h));
    side->setObject(list, "fight_card_list");
    return side;
}

// Five heroes of the fixture's database, uids from base.
inline std::vector<HeroSpec> fiveHeroes(int base) {
    // Hero 101 appears twice under different uids. Base 0 gives uids 1 to 5 and base 20 gives 21
    // to 25, so the two default sides share none.
    return {{101, base + 1}, {102, base + 2}, {103, base + 3}, {104, base + 4}, {101, base + 5}};
}

class BattleTest : public ::testing::Test {
protected:
    void SetUp() override {
        BattleSetup::purge();
        std::string error;
        // A failed ASSERT in SetUp makes gtest skip the test body, so no battle is built on
        // half-loaded data.
        ASSERT_TRUE(data.execFile(std::string(QOR_TEST_FIXTURES) + "/battle/static.sql", &error)) << error;
        BattleStaticData::install(&data);
        FakeSkill::targetValid = true;
        FakeSkill::casts = 0;
        FakeSkill::counters = 0;
    }
    void TearDown() override {
        // The battle goes first, while the match and static data it works with are still
        // installed. The data is uninstalled here, before the fixture's member is destroyed, so
        // that no pointer to it is left behind.
        DataManager::destroyInstance();
        RecordingMatch::destroyInstance();
        Skill::setFactory(nullptr);
        BattleStaticData::install(nullptr);
        BattleSetup::purge();
        // No main loop runs in these tests, so the autoreleased dictionaries and strings are freed
        // here.
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
    }

    // A stage battle (type 5 unless changed) of the given sides, loaded and built, fight begun.
    DataManager* startBattle(const std::vector<HeroSpec>& own, const std::vector<HeroSpec>& enemy,
                             cocos2d::CCDictionary* info = nullptr, bool begin = true, bool view = false) {
        using namespace cocos2d;
        // The stage parameters are set before loading, so that the given battle_info can change
        // them.
        setStageBattleParams(1, 1);
        CCDictionary* d = CCDictionary::create();
        if (info) d->setObject(info, "battle_info");
        d->setObject(sideEntry(own), "local");
        d->setObject(sideEntry(enemy, 2), "remote");
        DataManager::loadBattleInfo(d, false);
        // A positive seed from the battle info is kept; otherwise a fixed one makes the random
        // draws the same on each run.
        if (battleParams().random_seed <= 0) battleParams().random_seed = 12345;
        DataManager* dm = DataManager::create(battleParams().random_seed, view);
        // The view is attached before the fight begins, so that calls made at its start are
        // recorded too.
        if (view) dm->setViewDelegate(&viewLog);
        if (begin) dm->beginFighting();
        return dm;
    }

    // Both front rows active with the attack timers at 0: nothing prepared, nothing drawn.
    DataManager* frontRowsBattle(const std::vector<HeroSpec>& own = fiveHeroes(0),
                                 const std::vector<HeroSpec>& enemy = fiveHeroes(20)) {
        // The fight is built but not begun, which is why the front rows are activated by hand.
        DataManager* dm = startBattle(own, enemy, info({{"skip_ready_go", "true"}}), false);
        dm->getSide(0)->activateFrontRow();
        dm->getSide(1)->activateFrontRow();
        return dm;
    }

    // A boss battle against a boss the test controls, running.
    DataManager* startBossBattle(FakeBoss*& boss, bool view = false) {
        // The fight must not begin yet: the enemy side has no heroes, and the boss has to be in
        // place first.
        DataManager* dm = startBattle(fiveHeroes(0), {},
                                      info({{"skip_ready_go", "true"}, {"enemy_type", "2"}}), false, view);
        boss = new FakeBoss();
        dm->getSide(1)->setBoss(boss);
        dm->beginFighting();
        toRunning(dm);
        return dm;
    }

    static cocos2d::CCDictionary* info(std::initializer_list<std::pair<const char*, const char*>> kv) {
        cocos2d::CCDictionary* d = cocos2d::CCDictionary::create();
        for (auto& [k, v] : kv) d->setObject(cocos2d::CCString::create(v), k);
        return d;
    }

    // Runs display frames of 1/30 s until the battle state has reached its running state.
    static void toRunning(DataManager* dm) {
        // Gives up after 200 frames, about 6.7 s of battle time, without reporting a failure, so a
        // test that depends on the running state has to check it.
        for (int i = 0; i < 200 && dm->getState() != DataManager::kRunning; ++i) dm->update(1.0f / 30);
    }

    StaticDataFixture data;
    RecordingView viewLog;
    // The player state's end of a battle, its story loads and its kind (0 unless a test sets it).
    RecordingServices services;
};

}  // namespace battletest
