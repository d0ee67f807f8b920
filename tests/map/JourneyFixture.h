#pragma once
// The hero journey against the local game server, on a small database of the journey tables:
// heroes 14 and 11 to 13 of texture 40 at rarities 1 to 4 (chains of 3, 3, 6 and 24 tasks; a start
// takes 1, 2, 1 and 3 cards), hero 20 of rarity 6, texture 40's
// tasks, and one task 1 of each task type t under texture 1000 + t for the counters. The services
// are the recording fakes; the overlays' fake counts them and records errors, messages and touch
// blocks, and the journey's own service builds its panel as the client's does.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "MapSceneFixture.h"
#include "PanelJourney.h"
#include "cocos-ext.h"
#include "device/DeviceInfo.h"
#include "gamedata/CGameDatabaseWriter.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "home/ItemsFixture.h"
#include "map/journey/CGameHeroJourneyManager.h"
#include "map/journey/JourneyTask.h"
#include "net/CGameHttpSettings.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameServerEventManager.h"
#include "net/GameServerPeer.h"
#include "net/PeerSteps.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "player/NotifyManager.h"
#include "support/AppTestSupport.h"
#include "support/RecordingServices.h"

namespace journeytest {

// Targets of the counter tasks: level 101, boss 4001, hero 2001.
inline std::string counterTaskRows() {
    std::string rows;
    for (int type = 1; type <= 42; ++type) {
        int target = 0;
        if (type == 18) target = 101;
        if (type == 19 || type == 29) target = 4001;
        if (type >= 26 && type <= 28) target = 2001;
        const int count = type == 3 ? 25 : 1000;
        rows += (rows.empty() ? "" : ",") + std::string("(") + std::to_string(1000 + type) + ",1," +
                std::to_string(type) + "," + std::to_string(count) + "," + std::to_string(target) + ",0)";
    }
    return rows;
}

inline std::string journeySql() {
    return std::string(homeItemsSql()) +
           "INSERT INTO Localizable VALUES ('journey.shortname.10','Fight %d battles'),"
           "('journey.fullname.10','Take the hero into %d battles'),('journey.shortname.18','Win %d: %s'),"
           "('journey.shortname.40','Hand in %d: %s'),('MapScene.Levels.Name101','Green Hills'),"
           "('journey.shortname.final','The last step'),('journey.fullname.final','%d/%d %s'),"
           "('material_name_31','Ore'),('material_name_32','Moss'),('material_name_33','Resin'),"
           "('journey.progress','Progress %d/%d'),('journey.sacrificecount','%d/%d');"
           "INSERT INTO HeroStaticData VALUES (14,1,2,5,1.0,0.9,0.1,40,1,0);"
           "CREATE TABLE journeyStartTaskTable(rarity INTEGER PRIMARY KEY, task_count INTEGER, card_count INTEGER);"
           "INSERT INTO journeyStartTaskTable VALUES (1,3,1),(2,3,2),(3,6,1),(4,24,3);"
           "CREATE TABLE JourneyTaskTable(texture_id INTEGER, task_id INTEGER, task_type INTEGER, a INTEGER,"
           " b INTEGER, b_type INTEGER);"
           "INSERT INTO JourneyTaskTable VALUES (40,1,10,3,0,0),(40,2,3,25,0,0),(40,3,18,5,101,4),"
           "(40,4,19,2,4001,0),(40,5,40,10,31,3),(40,6,8,2,0,5),(40,24,40,0,0,0)," +
           counterTaskRows() +
           ";CREATE TABLE JourneyTaskSkipTable(task_id INTEGER PRIMARY KEY, gem INTEGER);"
           "INSERT INTO JourneyTaskSkipTable VALUES (1,10),(2,0),(3,20),(5,30),(24,100);"
           "CREATE TABLE JourneyFinalTaskTable(texture_id INTEGER PRIMARY KEY, task_id INTEGER);"
           "INSERT INTO JourneyFinalTaskTable VALUES (40,1);"
           "CREATE TABLE JourneyFinalTaskStaticTable(id INTEGER PRIMARY KEY, a INTEGER, b INTEGER, c INTEGER,"
           " a_count INTEGER, b_count INTEGER, c_count INTEGER);"
           "INSERT INTO JourneyFinalTaskStaticTable VALUES (1,31,32,33,5,3,1);"
           "CREATE TABLE DungeonLevels(LevelID INTEGER PRIMARY KEY, DungeonID INTEGER);"
           "INSERT INTO DungeonLevels VALUES (101,1);";
}

class JourneyTest : public maptest::MapSceneTest {
protected:
    void SetUp() override {
        MapSceneTest::SetUp();
        cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath(writable.path());
        CGameHttpSettings::reset();
        CGameHttpSettings& s = CGameHttpSettings::shared();
        s.setSalt("abcdefghijkl123");
        s.setBodyKey(CGameHttpSettings::defaultBodyKey());
        CGameSceneHttpManager::resetRequestCounter();
        DeviceInfo::getInstance()->setDeviceId("dev-1");
        http = CGameSceneHttpManager::getInstance();
        ASSERT_TRUE(peer.running()) << "node could not start the game server";
        CGameHttpSettings::shared().setEndpoints(0, peer.url("/api_open.php"), peer.url("/social.php"));
        root = start();
        // The device clock the badge store counts on.
        testsupport::installClock([] { return double(kStartClock) * 1000; });
        namespace fs = std::filesystem;
        m_root = fs::temp_directory_path() / ("qor_journey_" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRoot(m_root.string() + "/");
        std::string error;
        ASSERT_TRUE(CGameDatabaseWriter::writeFromSql((m_root / "qor.db").string(), journeySql(), "", &error))
            << error;
        ASSERT_EQ(0, CGameSceneDataManager::getInstance()->openDatabase());
        TranslationDirector::getInstance()->loadLanguage(1);
        maptest::useListedImageSizes();
        CGamePlayerInfoManager::purge();
        services.use(panelJourney);
        overlays.emplace(*this);
        journey = CGameHeroJourneyManager::getInstance();
    }
    void TearDown() override {
        drainRequests();
        CGameHeroJourneyManager::purgeInstance();
        HomeData::destroyInstance();
        overlays.reset();
        CGamePlayerInfoManager::purge();
        NotifyManager::purgeInstance();
        FTUEManager::purge();
        CGameSceneHttpManager::purgeInstance();
        CGameServerEventManager::purgeInstance();
        DeviceInfo::purge();
        CGameHttpSettings::reset();
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        MapSceneTest::TearDown();
        cocos2d::CCFileUtils::purgeFileUtils();
        TranslationDirector::purge();
        CGameSceneDataManager::destroyInstance();
        std::filesystem::remove_all(m_root);
    }
    // Every request let through to its reply, then two frames.
    void drainRequests() {
        nettest::letRequestsThrough([this] { frames(1); });
        frames(2);
    }
    // Frames until the condition holds, at most ten seconds.
    bool waitUntil(const std::function<bool()>& done) {
        return nettest::framesUntil(done, [this] { frames(1); });
    }
    // Answers one action with a reply of "data" until reset.
    void answer(const std::string& module, const std::string& action, const std::string& dataJson,
                const std::string& optcode = "true") {
        peer.override(nettest::answerOf(module, action, dataJson, optcode));
    }

    // A card of the collection: the hero of texture 40 at a rarity (1 to 4; 6 is hero 20), with
    // finished task numbers when given.
    HomeCard* addCard(int cardId, int rarity, std::initializer_list<int> finished = {}, int level = 10) {
        static const int kHeroOfRarity[] = {0, 14, 11, 12, 13, 0, 20};
        auto* card = new HomeCard(cardId, kHeroOfRarity[rarity], level, 1, 0, 0);
        for (int n : finished) card->getComponents()->addObject(cocos2d::CCString::createWithFormat("%d", n));
        HomeData::getInstance()->addItem(card);
        card->release();
        // The server's world holds the same cards.
        std::string components;
        for (int n : finished) components += (components.empty() ? "s_" : "_") + std::to_string(n);
        m_serverCards += std::string(m_serverCards.empty() ? "" : ",") + R"({"id":")" + std::to_string(cardId) +
                         R"(","cid":")" + std::to_string(kHeroOfRarity[rarity]) + R"(","level":")" +
                         std::to_string(level) + R"(","components":")" + components + R"("})";
        peer.player(R"({"collection":{"cards":[)" + m_serverCards + "]}}");
        return card;
    }
    std::string m_serverCards;  // the records of the cards added, as the server's world holds them
    // The task numbers listed now.
    std::vector<int> taskNumbers() const {
        std::vector<int> numbers;
        cocos2d::CCObject* o = nullptr;
        CCARRAY_FOREACH(journey->getTasks(), o) numbers.push_back(static_cast<JourneyTask*>(o)->getTaskNumber());
        return numbers;
    }
    JourneyTask* task(unsigned index) const {
        auto* tasks = journey->getTasks();
        return index < tasks->count() ? static_cast<JourneyTask*>(tasks->objectAtIndex(index)) : nullptr;
    }
    // The requests of one action the peer received, in order.
    std::vector<Json::Value> requestsOf(const std::string& action) {
        std::vector<Json::Value> found;
        for (const Json::Value& r : peer.requests())
            if (r["module"].asString() + "/" + r["action"].asString() == action) found.push_back(r);
        return found;
    }
    static std::string param(const Json::Value& request, const char* key) {
        return nettest::GameServerPeer::param(request, key);
    }
    // The one request of an action the peer received carries these parameters.
    void expectOneRequest(const std::string& action, std::initializer_list<std::pair<const char*, const char*>> params) {
        auto found = requestsOf(action);
        ASSERT_EQ(found.size(), 1u) << action;
        for (const auto& [key, value] : params) EXPECT_EQ(param(found[0], key), value) << action << " " << key;
    }

    // The overlays recorded (none opens) into the fixture's counts. The scene manager's touch
    // blocker is one layer: shown once, gone at the first unblock.
    class JourneyOverlays : public recording::Overlays {
    public:
        JourneyOverlays(recording::CallLog& log, JourneyTest& test) : Overlays(log), m_test(test) {}
        void showLoading() override {
            Overlays::showLoading();
            ++m_test.loadingShown;
        }
        void hideLoading() override {
            Overlays::hideLoading();
            ++m_test.loadingHidden;
        }
        void showErrorCode(int errcode) override {
            Overlays::showErrorCode(errcode);
            m_test.errors.push_back(errcode);
        }
        void blockTouches() override {
            Overlays::blockTouches();
            m_test.blocked = 1;
        }
        void unblockTouches() override {
            Overlays::unblockTouches();
            m_test.blocked = 0;
        }
        void showMessageBox(const MessageBox& box) override {
            Overlays::showMessageBox(box);
            if (onBox) onBox(box);
        }
        void showTextMessage(const char* text) override {
            Overlays::showTextMessage(text);
            if (onText) onText(text ? text : "");
        }
        std::function<void(const MessageBox&)> onBox;
        std::function<void(const std::string&)> onText;

    private:
        JourneyTest& m_test;
    };

    static constexpr time_t kStartClock = 1700000000;
    TempDir writable;
    nettest::GameServerPeer peer{"abcdefghijkl123"};
    RecordingServices services;
    maptest::PanelJourney panelJourney{services};
    CGameSceneHttpManager* http = nullptr;
    cocos2d::CCScene* root = nullptr;
    std::vector<int> errors;
    int loadingShown = 0;
    int loadingHidden = 0;
    int blocked = 0;
    CGameHeroJourneyManager* journey = nullptr;
    std::optional<recording::Substitute<JourneyOverlays>> overlays;

private:
    std::filesystem::path m_root;
};

}  // namespace journeytest
