#pragma once
// The economy models against the local game server, on a small static database of their tables
// (tasks, shop products, recharge packages, refresh prices) beside the home items, with the
// tracking client's counters recorded.
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "EconomyServices.h"
#include "economy/ShopDataManager.h"
#include "economy/tasks/TaskDataManager.h"
#include "gamedata/CGameDatabaseWriter.h"
#include "gamedata/CGameJsonHelper.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "home/ItemsFixture.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "social/SocialPeerFixture.h"
#include "support/RecordingTrackClient.h"

namespace economytest {

// The player's levels, 100 experience apart up to 99.
inline std::string levelsSql() {
    std::string sql =
        "CREATE TABLE UserLevExp(Lev INTEGER PRIMARY KEY, LevExp INTEGER, energy INTEGER);"
        "INSERT INTO UserLevExp VALUES ";
    for (int level = 1; level <= 99; ++level)
        sql += (level > 1 ? ",(" : "(") + std::to_string(level) + "," + std::to_string(100 * level) + ",100)";
    return sql + ";";
}

inline std::string economySql() {
    return std::string(homeItemsSql()) +
           "INSERT INTO StaticData VALUES ('energy_max','100',NULL),('config_user_maxLevel','99',NULL);" +
           levelsSql() +
           "CREATE TABLE TaskLibrary(ID INTEGER PRIMARY KEY, Type INTEGER, c2 INTEGER, Kind INTEGER, c4 "
           "INTEGER,"
           " c5 INTEGER, c6 INTEGER, TargetID INTEGER, RewardType INTEGER, RewardID INTEGER, RewardNum "
           "INTEGER);"
           // 1 and 3 open my tasks, 5 and 7 my tasks, 11 kind 3, 12 kind 7, 20 a dungeon task of 40001
           "INSERT INTO TaskLibrary VALUES (1,4,0,1,0,0,0,0,11,100,0),(3,4,0,2,0,0,0,0,11,0,100),"
           "(5,4,0,4,0,0,0,0,12,0,20),(7,4,0,2,0,0,0,0,12,0,30),(11,4,0,3,0,0,0,0,13,0,50),"
           "(12,1,0,7,0,0,0,0,15,11,1),(20,2,0,4,0,0,0,40001,11,0,300);"
           "CREATE TABLE ShopProducts(ProductID INTEGER PRIMARY KEY, Price REAL, Currency INTEGER, ItemType "
           "INTEGER,"
           " ItemID INTEGER, Num INTEGER, Type INTEGER, Times INTEGER, Icon INTEGER);"
           "INSERT INTO ShopProducts VALUES (1,120,2,2,5,1,0,3,0),(2,5000,1,3,4,2,1,0,7);"
           "CREATE TABLE Recharge(id INTEGER, type INTEGER, price REAL, diamond INTEGER, additional INTEGER,"
           " times INTEGER, icon INTEGER, productid TEXT);"
           "INSERT INTO Recharge VALUES (1,1,6,60,6,0,2,'qor.gems.60'),(2,1,30,300,40,1,0,'qor.gems.300');"
           "CREATE TABLE GuildShopProducts(ProductID INTEGER PRIMARY KEY, Price REAL, Currency INTEGER,"
           " ItemType INTEGER, ItemID INTEGER, Num INTEGER, Times INTEGER, Icon INTEGER);"
           "INSERT INTO GuildShopProducts VALUES (9,40,4,4,31,5,2,3);"
           "CREATE TABLE ShopRefreshPrice(Times INTEGER, Price INTEGER);"
           "INSERT INTO ShopRefreshPrice VALUES (3,20),(1,50),(2,100);"
           "CREATE TABLE GuildShopRefreshPrice(Times INTEGER, Price INTEGER);"
           "INSERT INTO GuildShopRefreshPrice VALUES (1,10);"
           // Ten VIP levels: mop-up from 2, ten sweeps and batch sale from 3, one refresh a day at 4,
           // dungeon mop-up from 5, boss mop-up from 6; training slots 1, 1, 2, 2, 2, 3, ...
           "CREATE TABLE VipData(Lev INTEGER PRIMARY KEY, Diamond INTEGER, BuyEnergyLimit INTEGER,"
           " BuyCoinLimit INTEGER, FriendLimit INTEGER, FightBossLimit INTEGER, PVPLimit INTEGER, "
           "EnableMopUp INTEGER,"
           " FreeMopUpTimes INTEGER, RTPVPLimit INTEGER, SupplyFightLimit INTEGER, AuctionLimit INTEGER,"
           " EnableMopUpTen INTEGER, EnableBatchSell INTEGER, ShopRefreshTimes INTEGER, EnableBossMopUp "
           "INTEGER,"
           " EnableDungeonMopUp INTEGER, StrengthSlotLimit INTEGER, ProduceSlotLimit INTEGER,"
           " DecomposeSlotLimit INTEGER, GiftFormerPrice INTEGER);"
           "INSERT INTO VipData VALUES (0,0,1,1,20,3,5,0,0,5,2,5,0,0,0,0,0,1,1,1,0),"
           "(1,60,2,3,25,4,6,0,1,6,3,8,0,0,0,0,0,1,1,1,100),(2,300,3,5,30,5,7,1,2,7,3,10,0,0,0,0,0,2,1,1,200)"
           ","
           "(3,1000,4,8,35,6,8,1,3,8,4,15,1,1,0,0,0,2,2,2,300),(4,3000,6,10,40,8,10,1,5,10,5,20,1,1,1,0,0,2,"
           "2,2,400),"
           "(5,6000,7,12,45,9,11,1,6,11,5,22,1,1,1,0,1,5,3,3,500),(6,10000,8,14,50,10,12,1,7,12,6,24,1,1,1,1,"
           "1,5,3,3,600),"
           "(7,20000,9,16,55,11,13,1,8,13,6,26,1,1,1,1,1,5,4,4,700),(8,40000,10,18,60,12,14,1,9,14,7,28,1,1,"
           "1,1,1,6,4,4,800),"
           "(9,70000,11,20,65,13,15,1,10,15,7,30,1,1,1,1,1,6,5,5,900),"
           "(10,100000,12,25,70,15,16,1,12,16,8,35,1,1,1,1,1,6,5,5,1000);";
}

// One of the player state's balances, read and written like a number: the tests set and check
// the player's gems, coins, dust and energy through it.
class PlayerBalance {
public:
    using Getter = int (CGamePlayerInfoManager::*)() const;
    using Setter = void (CGamePlayerInfoManager::*)(int);
    PlayerBalance(Getter get, Setter set) : m_get(get), m_set(set) {}
    PlayerBalance(const PlayerBalance&) = default;
    operator int() const { return (player()->*m_get)(); }
    PlayerBalance& operator=(int value) {
        (player()->*m_set)(value);
        return *this;
    }
    // Another balance's value, not its place.
    PlayerBalance& operator=(const PlayerBalance& other) { return *this = int(other); }
    PlayerBalance& operator+=(int amount) { return *this = int(*this) + amount; }
    PlayerBalance& operator-=(int amount) { return *this = int(*this) - amount; }
    friend std::ostream& operator<<(std::ostream& out, const PlayerBalance& balance) {
        return out << int(balance);
    }

private:
    static CGamePlayerInfoManager* player() { return CGamePlayerInfoManager::getInstance(); }
    Getter m_get;
    Setter m_set;
};

class EconomyPeerTest : public socialtest::PeerTest {
protected:
    EconomyPeerTest() : socialtest::PeerTest(std::make_unique<EconomyServices>()) {}

    void SetUp() override {
        socialtest::PeerTest::SetUp();
        // A fresh player and tutorial: no step runs and every balance is the test's.
        CGamePlayerInfoManager::purge();
        FTUEManager::purge();
        namespace fs = std::filesystem;
        m_root = fs::temp_directory_path() / ("qor_economy_" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRoot(m_root.string() + "/");
        std::string error;
        ASSERT_TRUE(CGameDatabaseWriter::writeFromSql((m_root / "qor.db").string(), databaseSql(), "", &error))
            << error;
        ASSERT_EQ(0, CGameSceneDataManager::getInstance()->openDatabase());
        TranslationDirector::getInstance()->loadLanguage(1);
        CGameJsonHelper::getInstance()->loadStaticData();
        CGamePlayerInfoManager::purge();
    }
    void TearDown() override {
        TaskDataManager::purgeInstance();
        ShopDataManager::purgeInstance();
        CGamePlayerInfoManager::purge();
        socialtest::PeerTest::TearDown();
        FTUEManager::purge();
        CGamePlayerInfoManager::purge();
        std::filesystem::remove_all(m_root);
    }
    // The player at a level of the test table.
    static void setLevel(int level) {
        CGamePlayerInfoManager::getInstance()->setExp(level > 1 ? 100 * (level - 1) : 0);
    }
    // The static data a test opens; fixtures add their own tables and rows to economySql().
    virtual std::string databaseSql() { return economySql(); }
    // A reward's card of a hero, as the server made it: the client holds the card under the id
    // the server gave it, of that hero and named, and no card under the hero's id.
    void expectHeroCardArrived(int heroId, const std::string& name) {
        std::string cardId;
        const Json::Value held = peer.holdings();
        for (const Json::Value& card : held["cards"])
            if (card["heroId"].asString() == std::to_string(heroId)) cardId = card["id"].asString();
        ASSERT_FALSE(cardId.empty()) << "no card of hero " << heroId << " on the server";
        auto* card = dynamic_cast<HomeCard*>(HomeData::getInstance()->findCard(std::stoi(cardId)));
        ASSERT_NE(nullptr, card);
        EXPECT_EQ(heroId, card->getHeroId());
        EXPECT_EQ(name, card->getName());
        EXPECT_EQ(nullptr, HomeData::getInstance()->findCard(heroId)) << "no card under the hero's id";
    }
    testsupport::RecordingTrackClient tracking;
    std::vector<testsupport::RecordingTrackClient::Call>& counters = tracking.counters;
    // The peer fixture's services, seen with what the economy screens add; installed for the
    // whole test.
    EconomyServices& services = static_cast<EconomyServices&>(*m_services);

private:
    std::filesystem::path m_root;
};

}  // namespace economytest
