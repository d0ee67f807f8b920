#pragma once
// The friend, ranking and head screens against the local game server, on a small static
// database (the home items, the level table and the portraits), over placeholder art, with the
// player state the screens read and change kept in the fixture.
#include <filesystem>
#include <string>
#include <vector>

#include "gamedata/CGameDatabaseWriter.h"
#include "gamedata/CGameJsonHelper.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/ItemsFixture.h"
#include "net/CGameTrackClient.h"
#include "social/CGameFriendDataManger.h"
#include "social/SocialReply.h"
#include "social/SocialWidgets.h"
#include "social/SocialPeerTest.h"

namespace socialtest {

inline std::string friendsSql() {
    return std::string(homeItemsSql()) +
           "CREATE TABLE UserLevExp(Lev INTEGER PRIMARY KEY, LevExp INTEGER, energy INTEGER);"
           "INSERT INTO UserLevExp VALUES (1,100,100),(2,250,100),(3,450,102),(4,700,102),(5,1000,104);"
           "CREATE TABLE Headicon(headId TEXT, type TEXT, info TEXT);"
           // "info" is text: 10 must sort after 5 and 9.
           "INSERT INTO Headicon VALUES ('1','1','1'),('2','1','10'),('3','1','5'),('4','1','9'),"
           "('5','1','20'),('6','1','30'),('7','1','40'),"
           "('11','3','300'),('12','3','100'),('13','2','5'),('14','2','2'),"
           "('21','4','10'),('22','4','3'),('31','5','1'),('32','5','10');";
}

struct FriendsPlayer {
    int energy = 10, cash = 500, headId = 1, level = 20, vipLevel = 0, friendLimit = 20;
    int arenaRank = 0, pvpRank = 0;
    bool leader = false;
    std::vector<int> heads;
    std::vector<std::pair<int, int>> tips;
    std::vector<int> vipShops;
    std::vector<std::string> notices, boxes;
    std::vector<float> pops;
    std::vector<int> infoFrames;
    std::vector<std::string> steps;
    int battles = 0;
    cocos2d::CCDictionary* lastBattle = nullptr;  // retained
};

class FriendsPeerTest : public SocialPeerTest {
protected:
    void SetUp() override {
        SocialPeerTest::SetUp();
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
        CGameTrackClient::shared().sendCounter = [this](const std::string& name, const CGameTrackClient::Metadata&) {
            counters.push_back(name);
        };
        installPlayer();
    }
    void TearDown() override {
        drainRequests();
        root->removeAllChildren();
        frames(2);
        CC_SAFE_RELEASE_NULL(player.lastBattle);
        CGameFriendDataManger::purgeInstance();
        CGameTrackClient::reset();
        TranslationDirector::purge();
        cocos2d::CCTextureCache::setPlaceholdersEnabled(false);
        SocialPeerTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    void installPlayer() {
        SocialShellHooks& h = socialShellHooks();
        h.headId = [this] { return player.headId; };
        h.level = [this] { return player.level; };
        h.levelForExp = [](int exp) { return exp >= 1000 ? 6 : exp >= 250 ? 3 : 1; };
        h.rankTierForScore = [](int score) { return score >= 1000 ? 2 : 0; };
        h.cash = [this] { return player.cash; };
        h.setCash = [this](int v) { player.cash = v; };
        h.setEnergy = [this](int v) { player.energy = v; };
        h.vipLevel = [this] { return player.vipLevel; };
        h.friendLimit = [this] { return player.friendLimit; };
        h.setFriendLimit = [this](int v) { player.friendLimit = v; };
        h.arenaRank = [this] { return player.arenaRank; };
        h.pvpRank = [this] { return player.pvpRank; };
        h.setHeadId = [this](int v) {
            player.headId = v;
            player.heads.push_back(v);
        };
        h.isTeamLeader = [this] { return player.leader; };
        h.setTeamLeader = [this](bool v) { player.leader = v; };
        h.showVipTip = [this](int kind, int value) { player.tips.emplace_back(kind, value); };
        h.openVipShop = [this](int level) { player.vipShops.push_back(level); };
        h.showFloatNotice = [this](const char* text, int) { player.notices.push_back(text); };
        h.showMessageBox = [this](const char* text, const char*, const char*) { player.boxes.push_back(text); };
        h.popScene = [this](float fade) { player.pops.push_back(fade); };
        h.showInfoFrame = [this](int kind) { player.infoFrames.push_back(kind); };
        h.startStep = [this](const char* step, cocos2d::CCObject*, cocos2d::SEL_CallFuncO) {
            player.steps.push_back(step);
        };
        // A pushed scene runs inside the test's own.
        h.pushScene = [this](cocos2d::CCScene* scene, float) {
            pushed.push_back(scene);
            root->addChild(scene);
        };
        h.createLocalSide = [] {
            cocos2d::CCDictionary* side = cocos2d::CCDictionary::create();
            side->setObject(cocos2d::CCString::create("me"), "name");
            return side;
        };
        h.createSideFromFightCards = [](cocos2d::CCDictionary* record, int) {
            cocos2d::CCDictionary* side = cocos2d::CCDictionary::create();
            side->setObject(cocos2d::CCString::create(record->valueForKey("user_name")->getCString()), "name");
            return side;
        };
        h.startFriendBattle = [this](cocos2d::CCDictionary* battle) {
            ++player.battles;
            battle->retain();
            CC_SAFE_RELEASE(player.lastBattle);
            player.lastBattle = battle;
        };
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
    FriendsPlayer player;
    std::vector<cocos2d::CCScene*> pushed;
    std::vector<std::string> counters;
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
