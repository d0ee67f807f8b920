/*
 * Supplies home-item tests with one block of SQL and a fixture that turns it into loaded game
 * data. The SQL text is written to qor.db, the scene data manager opens that file, and the
 * language and static data are loaded after it, so the steps depend on their order. Only then are
 * the clock and the service recorders put in place, and teardown removes them first. The SQL
 * function also stands alone: the item popup fixture appends its own statements to the same text
 * and does not use the class here.
 */
#pragma once
// A small static database of the home tables (heroes, commanders, gems, potions, materials,
// recipes, equipment, weapons, training costs, profession thresholds) and a few texts with
// conversions, opened for each test; a test clock for the machine jobs, and recording services
// for what the items ask of the client.
#include <optional>

#include "support/RecordingServices.h"
#include "support/StaticDataFixture.h"
#include "home/model/HomeCardDelegate.h"
#include "support/TestClock.h"

// Inline because several headers and test sources can include this definition. The result points
// to a string literal, so it stays valid for the whole run and nobody frees it; a caller that
// wants more rows copies it into a std::string first, as itemPopupSql() does.
inline const char* homeItemsSql() {
    // Adjacent literals join into one script, so each statement needs its own semicolon, the last
    // one included, because itemPopupSql() continues straight after it. That script adds recipe
    // 104, equipment type 9 and detail 901, so those primary keys must stay free here, and it
    // fills LevelMachine, left empty here. Inserts without a column list must give a value for
    // each column in table order: gem 6 has 40 as general_level and 2 as general_hero_type.
    // Potions list their columns, so the others are NULL, such as the rarity of potion 9. Some
    // texts name another key: equip_name_7 gives equip.type7.name, which gives Helm of Dawn.
    return "CREATE TABLE Localizable(Key TEXT PRIMARY KEY, Value TEXT);"
           "INSERT INTO Localizable VALUES ('CardUI.HeroCapName','Card bag +%d'),"
           "('potion_detail_type_4','Coins +%.0f%%'),('potion_detail_durence','%d min'),"
           "('gem_detail_type_1','Coin cost -%d'),('equip.lv','Lv %d-%d'),('equip.type.3','Helm'),"
           "('equip.propertydetail.1','HP %d'),('equip.propertydetail.2','ATK %d'),"
           "('equip.propertydetail.split',' / '),('equip_name_7','equip.type7.name'),"
           "('equip.type7.name','Helm of Dawn'),('Weapon.Name.3','weapon.3.title'),('weapon.3.title','Spear');"
           "CREATE TABLE StaticData(key TEXT PRIMARY KEY, value TEXT, note TEXT);"
           "INSERT INTO StaticData VALUES ('skill_max_level_2','30',NULL),('skill_max_level_3','20',NULL),('machine_3','150',NULL);"
           "CREATE TABLE HeroStaticData(id INTEGER PRIMARY KEY, camp INTEGER, type INTEGER, skill_id INTEGER,"
           " spd REAL, hit REAL, cri_rate REAL, texture_id INTEGER, rarity INTEGER, tradeType INTEGER);"
           "INSERT INTO HeroStaticData VALUES (11,1,2,5,1.0,0.9,0.1,40,2,0),(12,1,2,5,1.0,0.9,0.1,40,3,0),"
           "(13,1,2,5,1.0,0.9,0.1,40,4,1),(20,2,1,6,1.1,0.9,0.2,41,6,0);"
           "CREATE TABLE CommanderStaticData(id INTEGER PRIMARY KEY, hp INTEGER, mana REAL, texture_id INTEGER,"
           " rarity INTEGER, cs_id INTEGER);"
           "INSERT INTO CommanderStaticData VALUES (3,25,10,8,4,1);"
           "CREATE TABLE GemsData(gem_id INTEGER PRIMARY KEY, gem_type INTEGER, reduce_coin_count INTEGER,"
           " reduce_time_rate REAL, reduce_dust_count INTEGER, add_skill_level_rate REAL,"
           " add_skill_level_count INTEGER, general_level INTEGER, general_hero_type INTEGER,"
           " add_level_count INTEGER, must_level INTEGER, must_hero_id INTEGER, add_level_rate REAL,"
           " sell_price INTEGER, rarity INTEGER, gem_count INTEGER, tradeType INTEGER);"
           // 1 coin, 2 dust, 3/4 time, 5 skill r2, 6 star-up type 2 at 40, 7 own star-up of hero 11
           // at 40, 8/9 rarity-up r4/r7, 10 type 6 at 60, 11 skill r5, 12 type 7
           "INSERT INTO GemsData VALUES (1,1,300,0,0,0,0,0,0,0,0,0,0,50,1,0,0),"
           "(2,2,0,0,40,0,0,0,0,0,0,0,0,50,1,0,0),(3,4,0,0.3,0,0,0,0,0,0,0,0,0,50,1,0,0),"
           "(4,4,0,1.5,0,0,0,0,0,0,0,0,0,50,1,0,0),(5,5,0,0,0,0,0,0,0,0,0,0,0,50,2,0,0),"
           "(6,6,0,0,0,0,0,40,2,0,0,0,0,50,2,0,0),(7,7,0,0,0,0,0,0,0,0,40,11,0,80,3,0,1),"
           "(8,9,0,0,0,0,0,0,0,0,0,0,0,90,4,0,0),(9,9,0,0,0,0,0,0,0,0,0,0,0,90,7,0,0),"
           "(10,6,0,0,0,0,0,60,2,0,0,0,0,50,2,0,0),(11,5,0,0,0,0,0,0,0,0,0,0,0,50,5,0,0),"
           "(12,7,0,0,0,0,0,0,0,0,0,0,0,50,1,0,0);"
           "CREATE TABLE PotionData(potion_id INTEGER PRIMARY KEY, potion_type INTEGER, rarity INTEGER,"
           " durence INTEGER, add_energy_recover_speed_rate REAL, add_chp INTEGER, add_mp_speed_rate REAL,"
           " add_dungeon_coin_gain_rate REAL, add_pvp_point_gain_rate REAL, add_exp_gain_rate REAL,"
           " add_dungeon_blue_drop_rate REAL, add_dungeon_purple_drop_rate REAL, add_dungeon_orange_drop_rate REAL,"
           " add_all_atk INTEGER, add_all_def INTEGER, add_all_hp INTEGER, add_all_spd_rate REAL,"
           " add_all_cri_rate REAL, add_all_hit_rate REAL, reduce_all_revive REAL, add_potion_exp_gain_rate REAL,"
           " add_rune_exp_gain_rate REAL, add_gem_exp_gain_rate REAL, add_decompose_coin_rate REAL,"
           " add_decompose_speed_rate REAL, add_potion_speed REAL, add_gem_speed REAL, add_rune_speed REAL,"
           " sell_price REAL, tradeType INTEGER);"
           "INSERT INTO PotionData(potion_id,potion_type,rarity,durence,add_dungeon_coin_gain_rate,sell_price)"
           " VALUES (4,4,2,30,0.25,12.5);"
           "INSERT INTO PotionData(potion_id,potion_type,durence,add_gem_exp_gain_rate) VALUES (9,9,10,0.5);"
           "CREATE TABLE Material(material_id INTEGER PRIMARY KEY, rarity INTEGER, sell_price INTEGER,"
           " tradeType INTEGER);"
           "INSERT INTO Material VALUES (31,2,15,0),(32,1,5,1);"
           "CREATE TABLE Recipe(id INTEGER PRIMARY KEY, cost_coin INTEGER, type_id INTEGER, get_exp INTEGER,"
           " recipe_type INTEGER, recipe_type_id INTEGER, unlock_exp INTEGER, material_type1 INTEGER,"
           " material_id1 INTEGER, material_count1 INTEGER, material_type2 INTEGER, material_id2 INTEGER,"
           " material_count2 INTEGER, material_type3 INTEGER, material_id3 INTEGER, material_count3 INTEGER,"
           " part INTEGER);"
           "INSERT INTO Recipe VALUES (101,500,7,100,1,21,0,4,31,3,0,0,0,0,0,0,3),"
           "(102,900,8,100,2,61,50,4,31,1,4,99,0,0,0,0,3),(103,200,8,40,3,1,0,2,81,1,0,0,0,0,0,0,5);"
           "CREATE TABLE EquipTypeData(id INTEGER PRIMARY KEY, part INTEGER, suit_id INTEGER, rarity INTEGER,"
           " level_limit INTEGER, spe_hero_id INTEGER, spe_camp INTEGER, spe_type INTEGER, trade_type INTEGER,"
           " sell_price REAL);"
           "INSERT INTO EquipTypeData VALUES (7,3,1,2,21,0,0,0,0,40),(8,5,0,3,31,0,0,0,0,60);"
           "CREATE TABLE EquipDetailData(id INTEGER PRIMARY KEY, equip_type_id INTEGER, atk REAL, def REAL,"
           " hp REAL, res REAL, spd REAL, cri REAL, hit REAL);"
           "INSERT INTO EquipDetailData VALUES (701,7,10,0,50,0,0,0,0),(702,7,0,0,0,0,0,0,0),"
           "(703,7,5,5,5,5,0,0,0),(704,7,0,3,0,0,0,0,0),(705,8,4,0,0,0,2,0,1);"
           "CREATE TABLE WeaponData(id INTEGER PRIMARY KEY, rarity INTEGER, level_limit INTEGER,"
           " spe_skill_id INTEGER, spe_hero_id INTEGER, spe_camp INTEGER, spe_type INTEGER, trade_type INTEGER,"
           " sell_price REAL, A REAL, B REAL, C REAL, D REAL, E REAL, F REAL, combat INTEGER);"
           "INSERT INTO WeaponData VALUES (3,3,30,0,0,0,0,0,75,1,2,3,4,5,6,10);"
           "CREATE TABLE TrainingCardData(card_level INTEGER, type INTEGER, rarity INTEGER, cost_coin REAL,"
           " cost_time REAL, cost_dust REAL);"
           "INSERT INTO TrainingCardData VALUES (11,0,2,1000,600,200),(0,1,3,5000,3600,800);"
           "CREATE TABLE Profession(level INTEGER, exp INTEGER);"
           "INSERT INTO Profession VALUES (1,100),(2,300),(3,600);"
           "CREATE TABLE LevelMachine(mid INTEGER, level INTEGER);";
}

// A fixture derived from this one that overrides SetUp or TearDown has to call these versions too,
// since an override replaces them.
class HomeItemsTest : public StaticDataTest {
protected:
    void SetUp() override {
        StaticDataTest::SetUp();
        writeDatabase(resourceDir() + "qor.db", homeItemsSql());
        // A failed open ends SetUp here, so nothing is loaded and no clock or recorder is created.
        // GoogleTest then skips the test body but still runs TearDown.
        ASSERT_EQ(0, CGameSceneDataManager::getInstance()->openDatabase());
        TranslationDirector::getInstance()->loadLanguage(1);
        CGameJsonHelper::getInstance()->loadStaticData();
        // The lambda captures nothing and reads s_now at each call, so a test moves time just by
        // assigning to it. The starting value 1000 is reported as 1000000.0.
        testsupport::installClock([] { return s_now * 1000.0; });
        // Built last, so the texts and static data are loaded before this fixture's recorders
        // exist.
        services.emplace();
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the recorders go while the test clock is still installed, and
        // the base fixture is torn down last. Resetting an empty optional does nothing, so this
        // also holds after a SetUp that stopped early.
        services.reset();
        testsupport::uninstallClock();
        StaticDataTest::TearDown();
    }
    // Shared by all tests in the process, and neither SetUp nor TearDown sets it back. A test that
    // depends on an exact time should assign it first.
    static inline long s_now = 1000;
    // Holds a value only from the end of SetUp to the start of TearDown; it must not be
    // dereferenced outside that span, for instance in a derived fixture's constructor.
    std::optional<RecordingServices> services;
};
