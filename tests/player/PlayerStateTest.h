#pragma once
// The player state over a small database of its own (levels, PvP reward levels, potions, the
// static constants) in a folder of the test's own, on a root-scene fixture's timer service, with a
// log of the notifications posted.
#include <gtest/gtest.h>

#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cocos2d.h"
#include "support/TestFolder.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/MessageObj.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/PushService.h"
#include "support/RootScene.h"

namespace playertest {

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

template <class Scene>
class PlayerStateOn : public Scene {
protected:
    void SetUp() override {
        Scene::SetUp();
        m_root = testsupport::testFolder("qor_ps_");
        ASSERT_TRUE(testsupport::useTestFolder(m_root, playerStateSql()));
        player = CGamePlayerInfoManager::getInstance();
    }
    void TearDown() override {
        log.reset();
        PushService::purge();
        CGamePlayerInfoManager::purge();
        Scene::TearDown();
        CGameSceneDataManager::destroyInstance();
        cocos2d::CCFileUtils::purgeFileUtils();
        std::filesystem::remove_all(m_root);
    }
    void observe(const std::vector<const char*>& names) { log = std::make_unique<NotificationLog>(names); }
    // Sets the test clock to a whole second and runs frames there: the timer service takes a new
    // or restarted timer into account from the frame after the one that added it.
    void runFrameAt(int second) {
        testsupport::sceneClockMs() = second * 1000.0;
        this->director->mainLoop();
        this->director->mainLoop();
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
