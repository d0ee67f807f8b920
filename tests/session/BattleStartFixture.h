/*
 * Gives battle-start tests a small database of their own and a player and map that match it.
 * battleStartSql() builds the script on top of the player-state one, and SetUp() writes it to
 * disk, starts the game state, registers the dungeons and adds a card group. A test then starts a
 * battle and reads the resulting description through loaded() and at(). The battle setup, dungeon
 * registry and home data are shared by the whole process, so TearDown() drops them before the base
 * fixture cleans up.
 */
#pragma once
// The player state with a first card group of two cards, a map of one normal and one wild
// dungeon, and static level records for every start kind.
#include <filesystem>
#include <sstream>
#include <string>

#include "support/PlayerStateFixture.h"
#include "battle/BattleSetup.h"
#include "SessionTestSeams.h"
#include "home/EquipCard.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "map/model/MapDungeonRegistry.h"

namespace apptest {

// Levels: 101 and 4 monster levels (commander 7, monsters in slots 0 and 3), 102 a boss level;
// corps levels 40001 monsters and 40002 a boss; the difficulty table over 101 to 104.
inline std::string battleStartSql() {
    // One loop writes the slot columns and both value lists, three entries a slot and thirty in
    // all. The strings must stay the same length, since an INSERT whose value count differs from
    // its table's column count fails.
    std::string levelColumns, monsters101, none;
    for (int i = 1; i <= 10; ++i) {
        std::string m = "M" + std::to_string(i);
        levelColumns += ", " + m + "ID INTEGER, " + m + "Lv INTEGER, " + m + "SLv INTEGER";
        // The counter starts at 1 while slots are counted from 0, so i == 1 fills slot 0 with
        // monster 2001 and i == 4 fills slot 3 with monster 2002.
        monsters101 += i == 1 ? ",2001,3,1" : i == 4 ? ",2002,4,2" : ",0,0,0";
        none += ",0,0,0";
    }
    // The INSERTs name no columns, so values must follow the CREATE order: the slots sit in the
    // middle of LevelLibrary but at the end of TeamDungeonLevels. Level 101 reads commander 7,
    // thirty slot values, then energy 5, power 100, drop_rate 30 and battle_time 90.
    return std::string(playerStateSql()) + "CREATE TABLE LevelLibrary(LevelID INTEGER, CommanderID INTEGER" +
           levelColumns +
           ", energy INTEGER, power INTEGER, drop_rate INTEGER, battle_time INTEGER);"
           "INSERT INTO LevelLibrary VALUES (101,7" +
           monsters101 + ",5,100,30,90),(102,1201" + none + ",6,100,30,95),(4,7" + monsters101 +
           ",3,100,30,60);"
           "CREATE TABLE TeamDungeonLevels(LevelID INTEGER, CommanderID INTEGER, energy INTEGER, power "
           "INTEGER,"
           " CommanderHP INTEGER, hero_HP REAL, battle_time INTEGER" +
           levelColumns + ");INSERT INTO TeamDungeonLevels VALUES (40001,3,4,10,800,1.5,120" + monsters101 +
           "),(40002,1202,4,10,0,0,130" + none +
           ");"
           "CREATE TABLE WildConf(id INTEGER, energy INTEGER, battle_time INTEGER);"
           "INSERT INTO WildConf VALUES (90,0,75);"
           "CREATE TABLE DynamicDifficulty(level_id INTEGER PRIMARY KEY, max REAL, min REAL);"
           "INSERT INTO DynamicDifficulty VALUES (101,1,-1),(102,0.4,-0.4),(103,0.5,-0.2),(104,1,-1);";
}

class BattleStartTest : public PlayerStateTest {
protected:
    void SetUp() override {
        PlayerStateTest::SetUp();
        // An instance left from before must not outlive the database file that is replaced below.
        CGameSceneDataManager::destroyInstance();
        std::string path = (m_root / "res" / "qor.db").string();
        // A missing file is no error, and starting from no file keeps CREATE TABLE from meeting a
        // table that is already there.
        std::filesystem::remove(path);
        std::string error;
        // A failure here ends SetUp() and skips the test body, but TearDown() still runs, so it
        // has to cope with a half-built state.
        ASSERT_TRUE(CGameDatabaseWriter::writeFromSql(path, battleStartSql(), "", &error)) << error;
        start();
        MapDungeonRegistry* registry = MapDungeonRegistry::getInstance();
        // Levels 103, 104 and 201 have no LevelLibrary row; a test that loads a level record needs
        // 101, 102 or 4.
        registry->registerDungeon(MapDungeonArea::create(1, 1, 1, {101, 102, 103, 104}));
        registry->registerDungeon(MapDungeonArea::create(2, 1, 1, {201}));
        MapWildDungeon* wild = MapWildDungeon::create(3, 1, 2);
        // The WildConf row has energy 0, so a cost of 8 points to the dungeon and not to the
        // table.
        wild->setEnergyCost(8);
        registry->registerDungeon(wild);
        player->buildDungeonProgress(1);
        player->setNickname(cocos2d::CCString::create("Ann"));
        player->setHeadId(12);
        addGroup();
    }
    void TearDown() override {
        BattleSetup::purge();
        sessiontest::purgeBattleScene();
        MapDungeonRegistry::purge();
        HomeData::destroyInstance();
        PlayerStateTest::TearDown();
    }
    // Objects made with new start with one reference held here. Adding them to a container takes
    // another, and the release() that follows leaves the container as the owner.
    static void addGroup() {
        cocos2d::CCArray* cards = cocos2d::CCArray::create();
        auto* first = new HomeCard(501, 1001, 10, 3, 0, 1);
        // The ids become 110 and 120 for details 11 and 12, so a test can tell the two arguments
        // apart.
        for (int detailId : {11, 12}) {
            auto* piece = new EquipCard(detailId * 10, detailId, 1);
            first->addEquipment(piece);
            piece->release();
        }
        cocos2d::CCDictionary* bound = cocos2d::CCDictionary::create();
        bound->setObject(cocos2d::CCString::create("7"), "a");
        first->setBoundEquipment(bound);
        auto* second = new HomeCard(502, 1002, 5, 1, 0, 1);
        second->setWeaponCardId(33);
        second->setWeapon(3);
        cards->addObject(first);
        cards->addObject(second);
        first->release();
        second->release();
        auto* group = new Group(cards);
        HomeData::getInstance()->getGroups()->addObject(group);
        group->release();
    }
    static cocos2d::CCDictionary* loaded() { return BattleSetup::shared().description; }

    // The text at a path such as "remote/fight_card_list/1/hero_uid" (array steps by index),
    // "<none>" when a step is missing, "<dict>" or "<array:n>" for a container.
    static std::string at(cocos2d::CCObject* root, const std::string& path) {
        cocos2d::CCObject* node = root;
        std::stringstream steps(path);
        std::string step;
        while (node && std::getline(steps, step, '/')) {
            if (auto* d = dynamic_cast<cocos2d::CCDictionary*>(node)) {
                node = d->objectForKey(step);
            } else if (auto* a = dynamic_cast<cocos2d::CCArray*>(node)) {
                // std::stoi throws when an array step is not a number. A step of -1 wraps to a
                // huge unsigned value and so counts as past the end.
                unsigned i = unsigned(std::stoi(step));
                node = i < a->count() ? a->objectAtIndex(i) : nullptr;
            } else {
                node = nullptr;
            }
        }
        if (!node) return "<none>";
        if (auto* s = dynamic_cast<cocos2d::CCString*>(node)) return s->m_sString;
        if (auto* a = dynamic_cast<cocos2d::CCArray*>(node))
            return "<array:" + std::to_string(a->count()) + ">";
        // Whatever is neither a text nor an array ends up here, not just dictionaries.
        return "<dict>";
    }
};

}  // namespace apptest
