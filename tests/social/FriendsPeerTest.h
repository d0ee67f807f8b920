#pragma once
// The friend, ranking and head screens against the local game server, on a small static
// database (the home items, the level table and the portraits), over placeholder art, with
// the player state the screens read and change set up by the fixture.
#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/CGameDatabaseWriter.h"
#include "gamedata/CGameJsonHelper.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/ItemsFixture.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "social/CGameFriendDataManger.h"
#include "social/SocialReply.h"
#include "social/SocialWidgets.h"
#include "social/SocialPeerFixture.h"
#include "support/RecordingTrackClient.h"

namespace socialtest {

// Levels 6 to 30, 500 experience apart.
inline std::string moreLevels() {
    std::string rows;
    for (int level = 6; level <= 30; ++level)
        rows += (level > 6 ? "," : "") + std::string("(") + std::to_string(level) + "," +
                std::to_string(1000 + 500 * (level - 5)) + ",104)";
    return rows + ";";
}

inline std::string friendsSql() {
    return std::string(homeItemsSql()) +
           "CREATE TABLE UserLevExp(Lev INTEGER PRIMARY KEY, LevExp INTEGER, energy INTEGER);"
           "INSERT INTO UserLevExp VALUES (1,100,100),(2,250,100),(3,450,102),(4,700,102),(5,1000,104)," +
           moreLevels() +
           // Two tiers of PvP rewards, both reached at a score of 1000.
           "CREATE TABLE PVPRewardData(level INTEGER);"
           "INSERT INTO PVPRewardData VALUES (0),(1000),(1000);"
           "CREATE TABLE Headicon(headId TEXT, type TEXT, info TEXT);"
           // "info" is text: 10 must sort after 5 and 9.
           "INSERT INTO Headicon VALUES ('1','1','1'),('2','1','10'),('3','1','5'),('4','1','9'),"
           "('5','1','20'),('6','1','30'),('7','1','40'),"
           "('11','3','300'),('12','3','100'),('13','2','5'),('14','2','2'),"
           "('21','4','10'),('22','4','3'),('31','5','1'),('32','5','10');";
}

// What the screens asked of the client beside the player state, recorded by the services.
struct FriendsPlayer {
    std::vector<std::pair<int, int>>& tips;
    std::vector<int>& vipShops;
    std::vector<std::string>& notices;
    std::vector<std::string>& boxes;
    std::vector<float>& pops;
    std::vector<int>& infoFrames;
    int& battles;
    cocos2d::CCDictionary*& lastBattle;
};

class FriendsPeerTest : public PeerTest {
protected:
    void SetUp() override {
        PeerTest::SetUp();
        namespace fs = std::filesystem;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("qor_friends_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRoot(dir.string() + "/");
        std::string error;
        ASSERT_TRUE(CGameDatabaseWriter::writeFromSql((dir / "qor.db").string(), friendsSql(), "", &error)) << error;
        ASSERT_EQ(0, CGameSceneDataManager::getInstance()->openDatabase());
        // Texts read as their keys.
        TranslationDirector::purge();
        cocos2d::CCTextureCache::setPlaceholdersEnabled(true);
        http->userId = 7;
        installPlayer();
    }
    void TearDown() override {
        drainRequests();
        root->removeAllChildren();
        frames(2);
        CGameFriendDataManger::purgeInstance();
        CGamePlayerInfoManager::purge();
        FTUEManager::purge();
        TranslationDirector::purge();
        cocos2d::CCTextureCache::setPlaceholdersEnabled(false);
        PeerTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    // The player the screens read and change: cash 500, head 1, level 20, energy 10, a friend
    // limit of 20, no ranks and not a corps leader.
    void installPlayer() {
        CGamePlayerInfoManager::purge();
        CGameJsonHelper::getInstance()->setStaticValue(cocos2d::CCString::create("30"),
                                                       "config_user_maxLevel");
        CGamePlayerInfoManager* player = me();
        player->setCash(500);
        player->setHeadId(1);
        setLevel(20);
        player->setEnergy(10);
        player->getVipData().setFriendLimit(20);
        services.pushInto = root;
        services.namedSides = true;
    }
    static CGamePlayerInfoManager* me() { return CGamePlayerInfoManager::getInstance(); }
    // The level table goes up by 500 from level 5 on: a level's experience is the total of the one
    // below.
    static void setLevel(int level) { me()->setExp(level < 2 ? 0 : levelExp(level - 1)); }
    static int levelExp(int level) {
        static const int kFirst[] = {0, 100, 250, 450, 700, 1000};
        return level <= 5 ? kFirst[level] : 1000 + 500 * (level - 5);
    }
    // A failed reply with a code, for one action until reset.
    void fail(const std::string& module, const std::string& action, int code) {
        peer.override(R"({"module":")" + module + R"(","action":")" + action +
                      R"(","reply":{"optcode":"false","errcode":")" + std::to_string(code) + R"(","data":{}}})");
    }
    int count(const std::string& action) {
        int n = 0;
        for (const std::string& seen : actionsSeen()) n += seen == action;
        return n;
    }
    // Waits for the action's reply to have been handled (the loading overlay hidden again).
    bool replied(const std::string& action, int times = 1) {
        return waitUntil([&] { return count(action) >= times && loadingHidden >= loadingShown; }) &&
               (drainRequests(), true);
    }
    static cocos2d::CCDictionary* dict(const std::string& json) { return CGameJsonHelper::parseDictionary(json.c_str()); }
    static cocos2d::CCArray* array(const std::string& json) { return CGameJsonHelper::parseArray(json.c_str()); }

    std::filesystem::path dir;
    FriendsPlayer player{services.tips, services.vipShops,   services.noticeTexts, services.boxes,
                         services.pops, services.infoFrames, services.friendBattles, services.lastBattle};
    std::vector<cocos2d::CCScene*>& pushed = services.pushed;
    // The tracking calls stay here.
    testsupport::RecordingTrackClient tracking;
};

// A friend entry as friend/FriendList sends it.
inline std::string friendJson(int id, const std::string& name, bool gameFriend = true, bool canSend = false,
                              bool canGet = false, int lastLogin = 100) {
    return R"({"role_id":")" + std::to_string(id) + R"(","name":")" + name + R"(","head_id":"3","exp":"300",)" +
           R"("rankScore":"0","is_game_friend":")" + (gameFriend ? "1" : "0") + R"(","last_login_t":")" +
           std::to_string(lastLogin) + R"(","is_can_send_energy":")" + (canSend ? "true" : "false") +
           R"(","is_can_get_energy":")" + (canGet ? "true" : "false") + R"("})";
}

inline std::string listJson(const std::vector<std::string>& entries) {
    std::string out = "[";
    for (size_t i = 0; i < entries.size(); ++i) out += (i ? "," : "") + entries[i];
    return out + "]";
}

}  // namespace socialtest
