#pragma once
// The player library's tests without the client: the engine tests' director on its fixed clock, a
// timer clock the test moves, recording services with the timer service over the player's own
// timer layer on a running root scene, and the player state over a small database of its own
// (levels, PvP reward levels, potions, the static constants) with a log of the notifications
// posted. Everything is purged after each test.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cocos2d.h"
#include "engine/EngineTestSupport.h"
#include "external/vxtrack_sdk/Classes/VXDTCommon.h"
#include "external/vxtrack_sdk/Classes/VXDTEventCache.h"
#include "external/vxtrack_sdk/Classes/VXDTEventsManager.h"
#include "gamedata/CGameDatabaseWriter.h"
#include "gamedata/CGameJsonHelper.h"
#include "gamedata/CGamePurgeSteps.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/MessageObj.h"
#include "net/CGameTrackManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/CGameTimerLayer.h"
#include "player/PushHelper.h"
#include "player/PushService.h"
#include "support/RecordingServices.h"
#include "support/TestClock.h"

namespace playertest {

inline double& timerClockMs() {
    static double ms = 0;
    return ms;
}

// The tracking client a test started ends, with its connection, cache and log, so the next test
// finds none.
inline void endTrackingClient() {
    CGameTrackManager::getInstance()->forgetIdentity();
    VXDTPurgeEventsManager();
    VXDTEventCache::Purge();
    VXDTLogger::Purge();
}

// The timer service over a timer layer of the player library, as the client's runs over the one
// its scene manager keeps on the root scene; without a layer no timer is kept. The ids and
// lengths asked for and the ids removed are kept in order.
class LayerTimers : public recording::Timers {
public:
    using Timers::Timers;
    void addTimer(int id, float totalSeconds, cocos2d::CCObject* finishTarget, cocos2d::SEL_CallFunc finish,
                  float tickSeconds, cocos2d::CCObject* tickTarget, cocos2d::SEL_CallFunc tick) override {
        added.emplace_back(id, totalSeconds);
        Timers::addTimer(id, totalSeconds, finishTarget, finish, tickSeconds, tickTarget, tick);
        if (layer) layer->addTimer(id, totalSeconds, finishTarget, finish, tickSeconds, tickTarget, tick);
    }
    void removeTimer(int id) override {
        removed.push_back(id);
        Timers::removeTimer(id);
        if (layer) layer->removeTimer(id);
    }
    bool hasTimer(int id) override { return layer && layer->hasTimer(id); }

    CGameTimerLayer* layer = nullptr;
    std::vector<std::pair<int, float>> added;
    std::vector<int> removed;
};

class SceneTest : public enginetest::DirectorTest {
protected:
    static constexpr int kNotRegistered = 1;

    void SetUp() override {
        timerClockMs() = 1000000;
        testsupport::installClock([] { return timerClockMs(); });
        cocos2d::CCTextureCache::setPlaceholdersEnabled(true);
        DirectorTest::SetUp();
        services.use(timers);
    }
    void TearDown() override {
        // As at the game's end the scenes end and the engine's caches go first; then the game's
        // teardown order takes the long-lived managers of the libraries linked away.
        testsupport::endScenes();
        testsupport::purgeEngineCaches();
        timers.layer = nullptr;
        CGamePurgeSteps::run(CGamePurgeSteps::teardownOrder());
        endTrackingClient();
        DirectorTest::TearDown();
        cocos2d::CCTextureCache::setPlaceholdersEnabled(false);
        testsupport::uninstallClock();
    }
    // A running root scene carrying the timer layer.
    cocos2d::CCScene* start() {
        cocos2d::CCScene* root = cocos2d::CCScene::create();
        timers.layer = CGameTimerLayer::create();
        root->addChild(timers.layer);
        director->runWithScene(root);
        frames(1);
        return root;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            timerClockMs() += 1000.0 / 30;
            director->mainLoop();
        }
    }
    void seconds(double s) { frames(int(s * 30 + 0.5)); }
    // The priority a layer's handler is registered with, or kNotRegistered.
    int priorityOf(cocos2d::CCLayer* layer) {
        cocos2d::CCTouchHandler* h = director->getTouchDispatcher()->findHandler(layer);
        return h ? h->getPriority() : kNotRegistered;
    }

    RecordingServices services;
    LayerTimers timers{services};
};

// Level n is left at the total experience in LevExp: 1 -> 100, 2 -> 250, 3 -> 450, 4 -> 700.
inline const char* playerStateSql() {
    return "CREATE TABLE UserLevExp(Lev INTEGER PRIMARY KEY, LevExp INTEGER, energy INTEGER);"
           "INSERT INTO UserLevExp VALUES (1,100,10),(2,250,10),(3,450,10),(4,700,10),(5,1000,10);"
           "CREATE TABLE PVPRewardData(level INTEGER, min_score INTEGER);"
           "INSERT INTO PVPRewardData VALUES (0,0),(600,3),(100,1),(300,2);"
           "CREATE TABLE PotionData(potion_id INTEGER PRIMARY KEY, potion_type INTEGER, rarity INTEGER,"
           " durence INTEGER, add_energy_recover_speed_rate REAL, add_chp INTEGER, add_mp_speed_rate REAL,"
           " add_dungeon_coin_gain_rate REAL, add_pvp_point_gain_rate REAL, add_exp_gain_rate REAL,"
           " add_dungeon_blue_drop_rate REAL, add_dungeon_purple_drop_rate REAL, add_dungeon_orange_drop_rate REAL,"
           " add_all_atk INTEGER, add_all_def INTEGER, add_all_hp INTEGER, add_all_spd_rate REAL,"
           " add_all_cri_rate REAL, add_all_hit_rate REAL, reduce_all_revive REAL);"
           // durence in minutes
           "INSERT INTO PotionData(potion_id,potion_type,durence,add_energy_recover_speed_rate) VALUES"
           " (7,1,60,60.0),(8,2,60,0),(9,1,2,0.5);"
           "CREATE TABLE StaticData(key TEXT PRIMARY KEY, value TEXT, note TEXT);"
           "INSERT INTO StaticData VALUES ('energy_max','10',NULL),('energy_recover_time','300',NULL),"
           "('config_user_maxLevel','5',NULL);"
           "CREATE TABLE LevelMachine(mid INTEGER, level INTEGER);INSERT INTO LevelMachine VALUES "
           "(303,3),(5,3);";
}

// Every post of the names observed, in order: the name and the payload's value, or kNoPayload.
class NotificationLog {
public:
    static constexpr int kNoPayload = -999999;
    explicit NotificationLog(const std::vector<const char*>& names) {
        for (const char* name : names) {
            auto* watcher = new Watcher(this, name);
            cocos2d::CCNotificationCenter::sharedNotificationCenter()->addObserver(
                watcher, callfuncO_selector(Watcher::onPosted), name, nullptr);
            m_watchers.push_back(watcher);
        }
    }
    ~NotificationLog() {
        for (Watcher* w : m_watchers) {
            cocos2d::CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(w);
            w->release();
        }
    }
    std::vector<std::pair<std::string, int>> entries;

private:
    class Watcher : public cocos2d::CCObject {
    public:
        Watcher(NotificationLog* log, const char* name) : m_log(log), m_name(name) {}
        void onPosted(cocos2d::CCObject* obj) {
            auto* msg = dynamic_cast<PlayerInfoMsgObj*>(obj);
            m_log->entries.emplace_back(m_name, msg ? msg->getValue() : kNoPayload);
        }

    private:
        NotificationLog* m_log;
        std::string m_name;
    };
    std::vector<Watcher*> m_watchers;
};

class PlayerStateTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        namespace fs = std::filesystem;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& ch : name) {
            if (ch == '/') ch = '_';
        }
        m_root = fs::temp_directory_path() / ("qor_ps_" + std::to_string(::getpid()) + "_" + name);
        fs::remove_all(m_root);
        fs::create_directories(m_root / "res");
        fs::create_directories(m_root / "rw");
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRoot((m_root / "res").string() + "/");
        cocos2d::CCFileUtils::sharedFileUtils()->setWritablePath((m_root / "rw").string() + "/");
        // The user defaults are read again from the test's own folder.
        cocos2d::CCUserDefault::purgeSharedUserDefault();
        std::string error;
        ASSERT_TRUE(CGameDatabaseWriter::writeFromSql((m_root / "res" / "qor.db").string(), playerStateSql(),
                                                      "", &error))
            << error;
        player = CGamePlayerInfoManager::getInstance();
    }
    void TearDown() override {
        log.reset();
        PushService::purge();
        CGamePlayerInfoManager::purge();
        SceneTest::TearDown();
        CGameSceneDataManager::destroyInstance();
        cocos2d::CCFileUtils::purgeFileUtils();
        std::filesystem::remove_all(m_root);
    }
    void observe(const std::vector<const char*>& names) { log = std::make_unique<NotificationLog>(names); }
    // Sets the test clock to a whole second and runs frames there: the timer service takes a new
    // or restarted timer into account from the frame after the one that added it.
    void runFrameAt(int second) {
        timerClockMs() = second * 1000.0;
        director->mainLoop();
        director->mainLoop();
    }
    // Seconds from now to the "energy_full" notification (the service counts in wall-clock
    // seconds, so a reading may fall one second short), or -1 when none is scheduled.
    static int scheduledEnergyFull() {
        const auto& all = PushService::getInstance()->localNotifications();
        auto it = all.find("energy_full");
        return it == all.end() ? -1 : int(it->second.fireDate - long(time(nullptr)));
    }

    CGamePlayerInfoManager* player = nullptr;
    std::unique_ptr<NotificationLog> log;
    std::filesystem::path m_root;
};

}  // namespace playertest
