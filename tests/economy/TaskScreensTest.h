#pragma once
// The task screens against the local game server: a static database with sign-in days, daily
// tasks, gift goals and level-up rows; the status bar's flight recorded (the test lands it); the
// player at level 5 and the tutorial as test values; the level-up popup and the map hub's marks
// recorded.
#include <string>
#include <vector>

#include "EconomyPeerTest.h"
#include "support/TutorialSteps.h"

namespace economytest {

class TaskScreensTest : public EconomyPeerTest {
protected:
    std::string databaseSql() override {
        std::string sql = economySql() +
                          // Daily tasks: 201 pays a full energy bar, 202 coins, 203 experience.
                          "INSERT INTO TaskLibrary VALUES (201,1,0,14,0,0,0,0,14,0,5),(202,1,0,1,0,0,0,0,11,0,100),"
                          "(203,1,0,1,0,0,0,0,10,0,50);"
                          "INSERT INTO LevelMachine VALUES (2,20),(3,10),(5,20),(4,20),(303,20),(203,20);"
                          "CREATE TABLE UserLevelUpData(level INTEGER, type INTEGER, awrad_id_unlock INTEGER,"
                          " award_count INTEGER);"
                          "INSERT INTO UserLevelUpData VALUES (10,1,1,500),(10,3,12,15),(10,2,6,0),(11,1,5,10),"
                          "(11,2,0,0),(12,1,2,30);";
        // Twenty-two sign-in days: the second a ten-draw, the others 100 coins and more.
        sql += "INSERT INTO TaskLibrary VALUES ";
        for (int day = 1; day <= 22; ++day) {
            const bool tenDraw = day == 2;
            sql += "(" + std::to_string(500 + day) + ",5,0,0,0,0,0,0," + (tenDraw ? "25,0,0" : "11,0," + std::to_string(day * 100)) +
                   ")" + (day < 22 ? "," : ";");
        }
        return sql;
    }
    void SetUp() override {
        EconomyPeerTest::SetUp();
        cocos2d::CCTextureCache::setPlaceholdersEnabled(true);
        setLevel(5);
        CGamePlayerInfoManager::getInstance()->setNickname(cocos2d::CCString::create("Ayla"));
        giveWorldTheTables();
    }
    // The server's world rewards the tasks and sign-in days of this database (again after a reset).
    void giveWorldTheTables() { peer.staticTables(databaseSql()); }
    void TearDown() override {
        EconomyPeerTest::TearDown();
        cocos2d::CCTextureCache::setPlaceholdersEnabled(false);
    }
    // Lands the oldest flight still in the air.
    void land() { ASSERT_TRUE(services.land()); }
    // A tutorial of this one step, running, for the screens' own checks and the tutorial's.
    void runStep(const char* step) {
        tutorialStep = step;
        tutorialtest::writeTutorial(cocos2d::CCFileUtils::sharedFileUtils()->getResourceRoot(), {step});
        ASSERT_TRUE(tutorialtest::runStep(step));
    }
    // The badge store as the server's counts left it.
    void badges(const std::string& counts) {
        NotifyManager::getInstance()->onNoticeCountsResponse(
            CGameJsonHelper::parseDictionary(R"({"optcode":"true","data":)" + counts + "}"));
    }
    int badge(const char* key) { return NotifyManager::getInstance()->getBadgeCount(key); }
    int requestsOf(const std::string& action) {
        int n = 0;
        for (const std::string& a : actionsSeen()) n += a == action;
        return n;
    }
    std::string paramOf(const std::string& action, const std::string& key) {
        for (const Json::Value& r : peer.requests())
            if (r["module"].asString() + "/" + r["action"].asString() == action)
                for (const Json::Value& p : r["params"])
                    if (p[0].asString() == key) return p[1].asString();
        return "";
    }
    // Answers one action with a whole reply.
    void answerWith(const std::string& module, const std::string& action, const std::string& replyJson) {
        peer.override(R"({"module":")" + module + R"(","action":")" + action + R"(","reply":)" + replyJson + "}");
    }

    std::string tutorialStep;
    std::vector<bool>& slides = services.slides;
    std::vector<Flight>& flights = services.flights;
};

}  // namespace economytest
