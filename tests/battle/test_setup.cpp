/*
 * Checks how a battle is prepared before it runs: the start functions that fill battleParams, the
 * description that overrides them, and the hero, commander and boss numbers read from the static
 * data. A start function sets the defaults for its kind of battle, then loadBattleInfo lays the
 * accepted values of a description over them and builds the sides in BattleSetup::shared(). Values
 * that are refused leave what was there, so the order of the two calls matters. Direct calls to
 * makeHeroBattleInfo come after readBattleConstants, whose values they use. The static data comes
 * from one installed source, which a test may change or replace.
 */
#include "BattleTestSupport.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "battle/BattleFrames.h"

using namespace battletest;
using namespace cocos2d;

class BattleSetupTest : public BattleTest {
protected:
    // Stores the numbers as texts, the form in which these tests give the other values of a
    // description.
    static CCArray* ints(std::initializer_list<int> v) {
        CCArray* a = CCArray::create();
        for (int i : v) a->addObject(CCString::createWithFormat("%d", i));
        return a;
    }
};

TEST_F(BattleSetupTest, BattleInfoAcceptsOnlyValuesThatPassTheirTest) {
    struct Case {
        const char* key;
        const char* value;
        // A function and not a value: the parameter must be read after the load, not when the
        // table is built. Returning double lets int, bool and float fields share one column.
        std::function<double()> field;
        double expected;
    } cases[] = {
        {"total_game_time", "0", [] { return battleParams().total_game_time; }, 90},
        {"total_game_time", "45", [] { return battleParams().total_game_time; }, 45},
        {"random_seed", "0", [] { return battleParams().random_seed; }, -1},
        {"random_seed", "-5", [] { return battleParams().random_seed; }, -1},
        {"random_seed", "7.5", [] { return battleParams().random_seed; }, 7.5},
        {"tip_id", "-1", [] { return battleParams().tip_id; }, -1},
        {"tip_id", "-2", [] { return battleParams().tip_id; }, -1},
        {"tip_id", "4", [] { return battleParams().tip_id; }, 4},
        {"level_id", "-1", [] { return battleParams().level_id; }, -1},
        {"level_id", "-2", [] { return battleParams().level_id; }, 1},
        {"drop_rate", "0", [] { return battleParams().drop_rate; }, 0},
        {"drop_rate", "-0.1", [] { return battleParams().drop_rate; }, 0.5},
        {"boss_id", "0", [] { return battleParams().boss_id; }, 0},
        {"battle_type", "0", [] { return battleParams().battle_type; }, 5},
        {"battle_type", "3", [] { return battleParams().battle_type; }, 3},
        {"ftue_status", "-1", [] { return battleParams().ftue_status; }, -1},
        {"ftue_status", "2", [] { return battleParams().ftue_status; }, 2},
        {"default_game_speed", "0", [] { return battleParams().default_game_speed; }, 1},
        {"default_game_speed", "1.5", [] { return battleParams().default_game_speed; }, 1.5},
        {"reset_boss_hp", "-1", [] { return battleParams().reset_boss_hp; }, -1},
        {"reset_boss_hp", "900", [] { return battleParams().reset_boss_hp; }, 900},
        {"skip_ready_go", "true", [] { return battleParams().skip_ready_go; }, 1},
        {"skip_ready_go", "abc", [] { return battleParams().skip_ready_go; }, 0},
        {"enable_item_drop", "false", [] { return battleParams().enable_item_drop; }, 0},
        {"enable_item_drop", "1", [] { return battleParams().enable_item_drop; }, 1},
        {"total_game_time", "many", [] { return battleParams().total_game_time; }, 90},  // reads 0: kept
    };
    for (Case& c : cases) {
        // Puts the defaults back for each row, because a refused value leaves the field alone:
        // "-0.1" for drop_rate shows the stage's 0.5, and "-2" for level_id the 1 passed here.
        setStageBattleParams(1, 1);
        CCDictionary* d = CCDictionary::create();
        d->setObject(info({{c.key, c.value}}), "battle_info");
        DataManager::loadBattleInfo(d, false);
        EXPECT_FLOAT_EQ(static_cast<float>(c.field()), static_cast<float>(c.expected))
            << c.key << "=" << c.value;
    }
}

TEST_F(BattleSetupTest, StartConfigurations) {
    CCDictionary* town = CCDictionary::create();
    CCDictionary* ids = CCDictionary::create();
    // Gives town 3 the number 7, which the stage start below uses for both scenery and music. Town
    // 4 has no entry on purpose.
    ids->setObject(CCString::create("7"), "3");
    town->setObject(ids, "town");
    data.setDictionaryFile("Data/TownDef.dat", town);

    setStageBattleParams(3, 9);
    // A copy, so the checks up to the next start read one fixed state; it is taken again after the
    // boss start.
    BattleParams p = battleParams();
    EXPECT_EQ(p.battle_type, 5);
    EXPECT_EQ(p.enemy_type, 1);
    EXPECT_TRUE(p.enable_item_drop);
    EXPECT_FLOAT_EQ(p.drop_rate, 0.5f);
    EXPECT_EQ(p.total_game_time, 90);
    EXPECT_EQ(p.level_id, 9);
    EXPECT_EQ(p.dungeon_res_id, 7);
    EXPECT_EQ(p.dungeon_music_id, 7);
    EXPECT_EQ(BattleSetup::shared().storyPath, "Data/DefaultStageStory.dat");

    setWildBattleParams(4);
    EXPECT_FALSE(battleParams().enable_item_drop);
    EXPECT_FLOAT_EQ(battleParams().drop_rate, 0.25f);
    EXPECT_EQ(battleParams().dungeon_res_id, 1);  // no entry: at least 1

    // The fourth number wins over the town's music, so 4000 is expected although town 3 maps to 7.
    setBossBattleParams(1006, 3, 5000, 4000);
    p = battleParams();
    EXPECT_EQ(p.enemy_type, 2);
    EXPECT_EQ(p.boss_id, 1006);
    EXPECT_EQ(p.total_game_time, 180);
    EXPECT_EQ(p.dungeon_music_id, 4000);
    EXPECT_EQ(p.reset_boss_max_hp, 5000);
    EXPECT_EQ(BattleSetup::shared().storyPath, "Data/DefaultBossStory.dat");

    // The rows run in this order for a reason: status 0 loads no story and so shows the one left
    // by the boss start above. A seed of -1 means that none is fixed.
    struct Tutorial {
        int status;
        double seed;
        int type;
        const char* story;
    } tutorials[] = {{0, -1, 2, "Data/DefaultBossStory.dat"},  // no story loaded: the last one stays
                     {1, 35, 5, "Data/FTUE_1_Story.dat"},
                     {2, 1, 5, "Data/DefaultStageStory.dat"},
                     {4, 2, 5, "Data/DefaultStageStory.dat"},
                     {7, -1, 5, "Data/DefaultStageStory.dat"}};
    for (const Tutorial& t : tutorials) {
        setTutorialBattleParams(t.status, 3);
        EXPECT_EQ(battleParams().random_seed, t.seed) << t.status;
        EXPECT_EQ(battleParams().battle_type, t.type) << t.status;
        EXPECT_EQ(battleParams().ftue_status, t.status);
        EXPECT_FALSE(battleParams().show_time_board);
        EXPECT_EQ(BattleSetup::shared().storyPath, t.story) << t.status;
    }
    setTutorialBattleParams(0, 3);
    EXPECT_TRUE(battleParams().skip_ready_go);
    EXPECT_FALSE(battleParams().enable_item_drop);
}

TEST_F(BattleSetupTest, StoryNamesStayUnderData) {
    // Accepted is a single file name directly under Data with a stem before .dat. Folders, steps
    // upward and a leading slash are refused, and so is a line break after the ending, because the
    // whole text has to match.
    struct Case {
        const char* path;
        bool allowed;
    } cases[] = {
        {"Data/DefaultStageStory.dat", true},
        {"Data/FTUE_1_Story.dat", true},
        {"Data/level-3_Story.dat", true},
        {"../secret.dat", false},
        {"Data/../../etc/passwd.dat", false},
        {"Data/sub/x.dat", false},
        {"/Data/x.dat", false},
        {"Data/.dat", false},
        {"Data/x.txt", false},
        {"Data/x.dat\n", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isAllowedStoryPath(c.path), c.allowed) << c.path;
    setStageBattleParams(1, 1);
    CCDictionary* d = CCDictionary::create();
    d->setObject(info({{"story", "Data/../../../var/x.dat"}}), "battle_info");
    DataManager::loadBattleInfo(d, false);
    // The refused name leaves the stage's default story in place; the load itself goes on.
    EXPECT_EQ(BattleSetup::shared().storyPath, "Data/DefaultStageStory.dat");
    d->setObject(info({{"story", "Data/Chapter_2_Story.dat"}}), "battle_info");
    DataManager::loadBattleInfo(d, false);
    EXPECT_EQ(BattleSetup::shared().storyPath, "Data/Chapter_2_Story.dat");
}

TEST_F(BattleSetupTest, HeroNumbersWithEquipmentAndAPotion) {
    // The hero's numbers are worked out from these constants, so they have to be read first.
    readBattleConstants();
    HeroBattleInfo h;
    // Side 0 and position 2 come back in the skill. The 0 among the equipment is an empty place
    // and adds nothing.
    makeHeroBattleInfo(h, 0, 2, 55, 101, 10, 1, 0, {501, 0}, {502}, -1);
    EXPECT_EQ(h.textureId, 5101);
    EXPECT_EQ(h.rarity, 3);
    EXPECT_FLOAT_EQ(h.hp, 1300);
    EXPECT_FLOAT_EQ(h.attack, 150);
    EXPECT_FLOAT_EQ(h.defence, 65);
    EXPECT_FLOAT_EQ(h.damageTakenRate, 0);  // 1 - 340 / 200, clamped
    EXPECT_FLOAT_EQ(h.speed, 1.0f / 1.2f);  // 80 / 400 + 1
    EXPECT_FLOAT_EQ(h.critRate, 0.35f);     // 0.1 + 125 / 500
    EXPECT_FLOAT_EQ(h.hit, 1.0f);           // 0.9 + 150 / 1000, clamped
    EXPECT_FLOAT_EQ(h.critDamage, 1.5f);
    EXPECT_FLOAT_EQ(h.reviveTime, 4.0f);
    EXPECT_EQ(h.skill.skillId, 11);
    EXPECT_EQ(h.skill.type, 1);
    EXPECT_FLOAT_EQ(h.skill.cost, 2);
    EXPECT_FLOAT_EQ(h.skill.skillCd, 5);
    EXPECT_FLOAT_EQ(h.skill.A, 1);
    EXPECT_EQ(h.skill.side, 0);
    EXPECT_EQ(h.skill.position, 2);

    // A level without a property-exchange row divides by 100; the potion comes after clamping.
    setStageBattleParams(1, 1);
    CCDictionary* d = CCDictionary::create();
    // The second card, hero 0, is an empty cell. It shows what the potion adds when there is
    // nothing beneath it.
    CCDictionary* local = sideEntry({{101, 1}, {0, 0}});
    // Reaches the first card of the built entry to give it equipment, which sideEntry takes no
    // argument for.
    static_cast<CCDictionary*>(
        static_cast<CCArray*>(local->objectForKey("fight_card_list"))->objectAtIndex(0))
        ->setObject(ints({501}), "equip");
    local->setObject(CCString::create("7"), "potion_id");
    d->setObject(local, "local");
    DataManager::loadBattleInfo(d, false);
    const SideSetup& s = BattleSetup::shared().sides[0];
    ASSERT_EQ(s.heroes.size(), 2u);
    const HeroBattleInfo& p = s.heroes[0];
    // 50 of the hero's own and 10 from the equipment, then 10 from the potion; the empty cell
    // further down has just that last 10.
    EXPECT_FLOAT_EQ(p.attack, 50 + 10 + 10);
    EXPECT_FLOAT_EQ(p.hp, 500 + 100 + 100);
    // With the divisor 100 the bonus is 80 / 100 + 1 = 1.8, against 1.2 at level 10. The potion
    // then shortens the result once more by 1.25.
    EXPECT_FLOAT_EQ(p.speed, 1.0f / 1.8f / 1.25f);
    EXPECT_FLOAT_EQ(p.hit, 1.0f + 0.5f);  // not clamped again
    EXPECT_FLOAT_EQ(p.critRate, 0.35f + 0.1f);
    EXPECT_FLOAT_EQ(p.reviveTime, 3.0f);
    EXPECT_FLOAT_EQ(s.heroes[1].attack, 10);  // empty cells take the potion too
    EXPECT_EQ(s.potionId, 7);
    EXPECT_EQ(s.commander.hp, 5);
    EXPECT_EQ(s.commander.initialHp, 3);
    EXPECT_FLOAT_EQ(s.commander.manaFactor, 1.5f);
    EXPECT_EQ(applyPotion(121, 0), 0);
    EXPECT_EQ(applyPotion(0, 0), 0);
}

TEST_F(BattleSetupTest, MissingConstantsAndZeroCooldownsDivideByNothing) {
    // Read before the change as well: constants kept from a read must follow the data.
    readBattleConstants();
    EXPECT_FLOAT_EQ(BattleSetup::shared().constants.revive_hpps, 0.25f);
    // A constant whose row is gone has to read as 0, not keep the 0.25 of the first read.
    data.exec("DELETE FROM StaticData WHERE key = 'revive_hpps';");
    readBattleConstants();
    EXPECT_FLOAT_EQ(BattleSetup::shared().constants.revive_hpps, 0);
    HeroBattleInfo h;
    makeHeroBattleInfo(h, 0, 0, 1, 102, 1, 1, 0, {}, {}, -1);  // skill 12 has a cooldown of 0
    // With revive_hpps at 0 the revive time is set to 0 instead of being the result of a division
    // by zero.
    EXPECT_FLOAT_EQ(h.reviveTime, 0);
    // A cooldown of 0 becomes a tiny positive number, so it can still be divided by.
    EXPECT_FLOAT_EQ(h.skill.skillCd, 0.0001f);
    EXPECT_FLOAT_EQ(h.skill.castTime, 1.0f);
    makeHeroBattleInfo(h, 0, 0, 1, 104, 1, 1, 0, {}, {}, -1);
    EXPECT_FLOAT_EQ(h.speed, 100.0f);  // a speed of 0 reads as 100
    // Hero 0 is an empty cell: the 50 given as initial HP is ignored and stays -1, meaning none.
    makeHeroBattleInfo(h, 1, 3, 9, 0, 1, 1, 0, {}, {}, 50);
    EXPECT_EQ(h.heroId, 0);
    EXPECT_FLOAT_EQ(h.hp, 0);
    EXPECT_EQ(h.initialHp, -1);
}

// Another player's line-up or record: numbers that are not finite or do not fit an int read as
// their fallback, and a hero below level 1 fights at level 1.
TEST_F(BattleSetupTest, LineUpNumbersOutOfRangeReadAsTheirFallback) {
    readBattleConstants();
    setStageBattleParams(1, 1);
    // The fallback depends on the field: 1 for a level, 0 for ids, -1 for an initial HP. 3e9 is
    // finite but larger than an int and is refused, while 2147483647, the largest int, is kept.
    struct Case {
        const char* key;
        const char* value;
        std::function<int(const HeroBattleInfo&)> field;
        int expected;
    } cases[] = {
        {"hero_level", "0", [](const HeroBattleInfo& h) { return h.level; }, 1},
        {"hero_level", "-4", [](const HeroBattleInfo& h) { return h.level; }, 1},
        {"hero_level", "1e99", [](const HeroBattleInfo& h) { return h.level; }, 1},
        {"hero_level", "10", [](const HeroBattleInfo& h) { return h.level; }, 10},
        {"hero_uid", "1e99", [](const HeroBattleInfo& h) { return h.uid; }, 0},
        {"hero_uid", "-inf", [](const HeroBattleInfo& h) { return h.uid; }, 0},
        {"weapon", "nan", [](const HeroBattleInfo& h) { return h.weaponId; }, 0},
        {"hero_init_hp", "inf", [](const HeroBattleInfo& h) { return h.initialHp; }, -1},
        {"hero_init_hp", "3e9", [](const HeroBattleInfo& h) { return h.initialHp; }, -1},
        {"hero_init_hp", "2147483647", [](const HeroBattleInfo& h) { return h.initialHp; }, INT_MAX},
    };
    for (const Case& c : cases) {
        CCDictionary* d = CCDictionary::create();
        // A new entry for each row, so only one value is out of range at a time.
        CCDictionary* local = sideEntry({{101, 1}});
        auto* hero = static_cast<CCDictionary*>(static_cast<CCArray*>(local->objectForKey("fight_card_list"))->objectAtIndex(0));
        hero->setObject(CCString::create(c.value), c.key);
        d->setObject(local, "local");
        DataManager::loadBattleInfo(d, false);
        // The hero has to survive the bad number; the next line indexes the list.
        ASSERT_EQ(1u, BattleSetup::shared().sides[0].heroes.size());
        EXPECT_EQ(c.expected, c.field(BattleSetup::shared().sides[0].heroes[0])) << c.key << "=" << c.value;
    }
    // The commander's and the equipment's numbers likewise.
    CCDictionary* d = CCDictionary::create();
    CCDictionary* local = sideEntry({{101, 1}});
    auto* commander = static_cast<CCDictionary*>(local->objectForKey("commander"));
    // The refused initial HP counts as not given, and the commander then starts with the full HP
    // of the level.
    commander->setObject(CCString::create("1e99"), "commander_init_hp");
    commander->setObject(CCString::create("inf"), "rank");
    auto* hero = static_cast<CCDictionary*>(static_cast<CCArray*>(local->objectForKey("fight_card_list"))->objectAtIndex(0));
    CCArray* equip = CCArray::create();
    // The bad number keeps its place as 0, so 501 stays in the second place and does not move up.
    equip->addObject(CCString::create("1e99"));
    equip->addObject(CCString::create("501"));
    hero->setObject(equip, "equip");
    d->setObject(local, "local");
    DataManager::loadBattleInfo(d, false);
    const SideSetup& s = BattleSetup::shared().sides[0];
    EXPECT_EQ(s.commander.initialHp, s.commander.hp);
    EXPECT_EQ(-1, s.commander.rank);
    EXPECT_EQ((std::vector<int>{0, 501}), s.heroes[0].equip);
}

TEST_F(BattleSetupTest, SecondsOfTheDatabaseAsFramesStayInRange) {
    // 30 frames make a second: 1.5 s are 45. 1e9 s would be 3e10 frames, more than an int holds,
    // so the result stops at the limits of int; a value that is not a number gives 0.
    const struct {
        float seconds;
        int frames;
    } cases[] = {
        {0, 0}, {1.5f, 45}, {0.1f, 3}, {-2, -60}, {1e9f, INT_MAX}, {-1e9f, INT_MIN},
        {INFINITY, INT_MAX}, {NAN, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.frames, framesOfSeconds(c.seconds)) << c.seconds;
}

TEST_F(BattleSetupTest, CommandersInPvpTutorialAndWithAnInitialHp) {
    setStageBattleParams(1, 1);
    CommanderInfo c;
    // -1 as initial HP means start full, so both read the 3 of the level's row.
    makeCommanderInfo(c, 0, "A", 1, -1, 4);
    EXPECT_EQ(c.hp, 3);
    EXPECT_EQ(c.initialHp, 3);
    EXPECT_FLOAT_EQ(c.mana, 10);
    EXPECT_FLOAT_EQ(c.initialMana, 2);
    EXPECT_EQ(c.rank, 4);
    makeCommanderInfo(c, 0, "A", 1, 7, -1);
    // 7 is above the level's 3 and is not cut down. The Commander built from it raises its maximum
    // to match.
    EXPECT_EQ(c.initialHp, 7);
    Commander commander(0, nullptr, c);
    EXPECT_EQ(commander.getMaxHp(), 7);
    makeCommanderInfo(c, 0, "A", 99, -1, -1);
    EXPECT_EQ(c.hp, 0);  // no row

    battleParams().battle_type = 3;
    // Type 3 alone is not enough: the fixed 20 HP apply once a match exists. An initial HP is
    // still honoured below that.
    RecordingMatch::createInstance();
    makeCommanderInfo(c, 1, "B", 2, 12, -1);
    EXPECT_EQ(c.hp, 20);
    EXPECT_EQ(c.initialHp, 12);
    // Ends the match before the tutorial case, which has to be read as an ordinary battle.
    RecordingMatch::destroyInstance();

    battleParams().battle_type = 5;
    battleParams().ftue_status = 1;
    makeCommanderInfo(c, 1, "B", 2, -1, -1);
    EXPECT_EQ(c.hp, 5);
    EXPECT_EQ(c.initialHp, 5);
    EXPECT_FLOAT_EQ(c.manaRecoverSpeed, 3);
}

TEST_F(BattleSetupTest, TutorialHeroesAndTheBossSkipOfTheRemoteSide) {
    setTutorialBattleParams(3, 1);
    CCDictionary* d = CCDictionary::create();
    d->setObject(sideEntry({{101, 1}, {102, 2}, {103, 3}, {104, 4}}), "local");
    DataManager::loadBattleInfo(d, false);
    // A reference into the shared set-up, which the next load fills anew, so its values are
    // checked before that.
    const std::vector<HeroBattleInfo>& own = BattleSetup::shared().sides[0].heroes;
    // In tutorial status 3 the fourth hero is replaced, level and skill level included; the
    // description asked for 104 at level 4.
    EXPECT_EQ(own[3].heroId, 222);
    EXPECT_EQ(own[3].level, 3);
    EXPECT_EQ(own[3].skill.level, 2);
    setTutorialBattleParams(1, 1);
    DataManager::loadBattleInfo(d, false);
    // Status 1 replaces the second hero instead: the description names 102 there.
    EXPECT_EQ(BattleSetup::shared().sides[0].heroes[1].heroId, 101);

    // Emptied first, so that a hero found afterwards could only come from the load below.
    BattleSetup::shared().sides[1].heroes.clear();
    setBossBattleParams(1001, 1, -1, -1);
    d->setObject(sideEntry(fiveHeroes(10)), "remote");
    DataManager::loadBattleInfo(d, false);
    EXPECT_TRUE(BattleSetup::shared().sides[1].heroes.empty());
}

TEST_F(BattleSetupTest, StaticDataReaders) {
    int origin, channel;
    getItemOrigin(4, 40, origin, channel);
    EXPECT_EQ(origin, 2);
    EXPECT_EQ(channel, 17);
    getItemOrigin(24, 501, origin, channel);
    EXPECT_EQ(origin, 4);
    // An unknown kind writes -1 to both outputs; otherwise the 4 of the call before would still
    // stand.
    getItemOrigin(99, 1, origin, channel);
    EXPECT_EQ(origin, -1);
    EXPECT_EQ(channel, -1);

    BossRecord boss;
    loadBossRecord(boss, 1001);
    EXPECT_EQ(boss.hp, 50000);
    EXPECT_FLOAT_EQ(boss.cd1, 3.5f);
    ASSERT_EQ(boss.skills.size(), 2u);
    EXPECT_EQ(boss.skills[0].skillId, 3);
    EXPECT_EQ(boss.skills[1].priority, 1);
    EXPECT_FLOAT_EQ(boss.skills[1].G, 7);
    // The same record is used again without clearing. The loader must empty the skill list itself,
    // or the two skills of boss 1001 would remain. The id asked for is kept although no row
    // exists.
    loadBossRecord(boss, 5);
    EXPECT_EQ(boss.bossId, 5);
    EXPECT_TRUE(boss.skills.empty());

    WeaponParams w;
    loadWeaponParams(w, 3);
    EXPECT_FLOAT_EQ(w.F, 0.6f);

    readBattleConstants();
    HeroBattleInfo h;
    makeHeroBattleInfo(h, 0, 0, 1, 101, 1, 1, 0, {}, {}, -1);
    // 1000 + 0.9 x (50 x 0.9 + 0.1 x 100) / 1 x (500 x (20 / 40 + 1)), over 1000.
    EXPECT_EQ(getHeroCombatPower(h), 38);
    // Only the weapon id changes, so the step from 38 to 42 is the weapon's share.
    h.weaponId = 3;
    EXPECT_EQ(getHeroCombatPower(h), 42);
}

namespace {

// A source that answers whole texts only: the set-up's integers are written into its queries.
class TextOnlySource : public BattleStaticData {
public:
    // Holds a reference only; the wrapped source has to outlive this one.
    explicit TextOnlySource(BattleStaticData& inner) : m_inner(inner) {}
    // Notes the text before passing it on, so a test can see how the numbers were written into the
    // query.
    void queryRows(const char* sql, CCArray* out) override {
        asked.push_back(sql);
        m_inner.queryRows(sql, out);
    }
    CCString* getStaticValue(const std::string& key) override { return m_inner.getStaticValue(key); }
    CCDictionary* loadDictionaryFile(const char* path) override { return m_inner.loadDictionaryFile(path); }
    std::vector<std::string> asked;

private:
    BattleStaticData& m_inner;
};

}  // namespace

TEST_F(BattleSetupTest, ASourceWithoutBindingReadsTheSameCard) {
    readBattleConstants();
    HeroBattleInfo bound;
    makeHeroBattleInfo(bound, 0, 0, 1, 101, 1, 1, 0, {}, {}, -1);
    TextOnlySource text(data);
    BattleStaticData::install(&text);
    HeroBattleInfo written;
    makeHeroBattleInfo(written, 0, 0, 1, 101, 1, 1, 0, {}, {}, -1);
    // The installed source is a local object, so the usual one has to be back before the test
    // ends.
    BattleStaticData::install(&data);
    EXPECT_FLOAT_EQ(written.hp, bound.hp);
    EXPECT_FLOAT_EQ(written.attack, bound.attack);
    EXPECT_FLOAT_EQ(written.speed, bound.speed);
    EXPECT_EQ(written.skill.skillId, bound.skill.skillId);
    EXPECT_FLOAT_EQ(written.skill.skillCd, bound.skill.skillCd);
    // Two empty cards would pass the comparisons above as well; this shows that a card was really
    // read.
    EXPECT_GT(bound.hp, 0);
    EXPECT_NE(std::find_if(text.asked.begin(), text.asked.end(),
                           [](const std::string& q) { return q.find("hero_id = 101 and level = 1") != q.npos; }),
              text.asked.end());
}

TEST_F(BattleSetupTest, TheDescriptionIsHeldUntilTheBattleIsCleared) {
    setStageBattleParams(1, 1);
    // Made with new, so the count of 1 is the caller's and no pool will release it.
    CCDictionary* d = new CCDictionary();
    d->setObject(sideEntry(fiveHeroes(0)), "local");
    DataManager::loadBattleInfo(d, true);  // the caller's reference passes to the set-up
    EXPECT_EQ(d->retainCount(), 1u);
    EXPECT_EQ(BattleSetup::shared().description, d);
    // False normally leaves the caller its reference and makes the set-up take one of its own. As
    // this description is held already, the count must stay at 1.
    DataManager::loadBattleInfo(d, false);  // the same description again takes no second hold
    EXPECT_EQ(d->retainCount(), 1u);
    // Keeps the object alive through clearBattle, so its count can still be read: 2 goes down to
    // 1. The release below then frees it.
    d->retain();
    BattleSetup::shared().clearBattle();
    EXPECT_EQ(d->retainCount(), 1u);
    EXPECT_EQ(BattleSetup::shared().description, nullptr);
    EXPECT_TRUE(BattleSetup::shared().sides[0].heroes.empty());
    d->release();
    // Members of the wrong kind are skipped, not trusted.
    CCDictionary* odd = CCDictionary::create();
    // A text where a dictionary belongs and an array where a side belongs: both are passed over,
    // and battle_type keeps the 5 of the stage start.
    odd->setObject(CCString::create("x"), "battle_info");
    odd->setObject(CCArray::create(), "local");
    DataManager::loadBattleInfo(odd, false);
    EXPECT_EQ(battleParams().battle_type, 5);
    // A null description is accepted and drops the one held before.
    DataManager::loadBattleInfo(nullptr, false);
    EXPECT_EQ(BattleSetup::shared().description, nullptr);
}
