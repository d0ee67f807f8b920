#pragma once
// The result screen on a running root scene of the scene manager, with the director's fixed
// clock, the player state, and (when a test needs one) a small battle of the fixture's heroes.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "app/CGamePlayerInfoManager.h"
#include "app/SceneTestSupport.h"
#include "battle/BattleTestSupport.h"
#include "battle/view/result/BattleResultLayer.h"
#include "map/CGameHeroJourneyManager.h"
#include "net/CGameHttpSettings.h"
#include "pvp/BattleRecordManager.h"
#include "pvp/PVPManager.h"

namespace resulttest {

// A loopback port that takes connections and never answers: the screen's reports wait on it,
// so the only replies a test sees are the ones it gives.
class SilentServer {
public:
    SilentServer() {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(m_fd, 16);
        socklen_t len = sizeof addr;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
    }
    ~SilentServer() { close(); }
    void close() {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }
    std::string url(const char* path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    int m_fd = -1;
    int m_port = 0;
};

class ResultScreenTest : public apptest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        CGameHttpSettings::shared().setEndpoints(0, silent.url("/api_open.php"), silent.url("/social.php"));
        root = start();
        BattleSetup::purge();
        std::string error;
        ASSERT_TRUE(data.execFile(std::string(QOR_TEST_FIXTURES) + "/battle/static.sql", &error)) << error;
        BattleStaticData::install(&data);
        player = CGamePlayerInfoManager::getInstance();
    }
    void TearDown() override {
        if (layer) layer->removeFromParentAndCleanup(true);
        // Reports still waiting on the silent port fail now and let go of their callers.
        silent.close();
        for (int i = 0; i < 40; ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        DataManager::destroyInstance();
        PVPManager::destroyInstance();
        BattleRecordManager::purgeInstance();
        CGameHeroJourneyManager::purgeInstance();
        CGamePlayerInfoManager::purge();
        BattleStaticData::install(nullptr);
        BattleSetup::purge();
        SceneTest::TearDown();
        CGameHttpSettings::reset();
    }

    // A battle of five heroes a side, built and fought to its first frames (no view).
    DataManager* battle(const std::vector<battletest::HeroSpec>& enemies = battletest::fiveHeroes(20)) {
        using namespace cocos2d;
        setStageBattleParams(1, 1);
        CCDictionary* d = CCDictionary::create();
        d->setObject(battletest::sideEntry(battletest::fiveHeroes(0)), "local");
        d->setObject(battletest::sideEntry(enemies, 2), "remote");
        DataManager::loadBattleInfo(d, false);
        DataManager* dm = DataManager::create(12345, false);
        dm->beginFighting();
        return dm;
    }

    static cocos2d::CCDictionary* result(int rank,
                                         std::initializer_list<std::pair<const char*, int>> extra = {}) {
        using namespace cocos2d;
        CCDictionary* r = CCDictionary::create();
        for (const char* key : {"battle_score", "time_rank", "death_rank", "hp_rank", "time_use", "time_left",
                                "live_count", "kill_count", "hp_percent", "item_drop", "boss_damage"})
            r->setObject(CCString::create("0"), key);
        r->setObject(CCString::createWithFormat("%d", rank), "battle_rank");
        for (const auto& [k, v] : extra) r->setObject(CCString::createWithFormat("%d", v), k);
        return r;
    }

    // The screen of a battle of that kind and rank, in the scene as the battle scene holds it.
    BattleResultLayer* screen(int kind, int rank,
                              std::initializer_list<std::pair<const char*, int>> extra = {}) {
        player->setBattleKind(kind, 0);
        layer = BattleResultLayer::create();
        root->addChild(layer, 2200, 10);
        layer->setResult(result(rank, extra));
        return layer;
    }

    void reply(bool ok, int errcode = 0, cocos2d::CCDictionary* data = nullptr) {
        using namespace cocos2d;
        CCDictionary* r = CCDictionary::create();
        r->setObject(CCString::create(ok ? "true" : "false"), "optcode");
        r->setObject(CCString::createWithFormat("%d", errcode), "errcode");
        if (data) r->setObject(data, "data");
        player->onBattleResultResponse(r);
    }

    cocos2d::CCNode* middle(int tag) {
        return layer->getChildByTag(BattleResultLayer::kMiddle)->getChildByTag(tag);
    }
    cocos2d::CCNode* panel(int tag) { return middle(BattleResultLayer::kPanel)->getChildByTag(tag); }
    cocos2d::CCNode* bottom(int tag) {
        return layer->getChildByTag(BattleResultLayer::kBottom)->getChildByTag(tag);
    }

    SilentServer silent;
    cocos2d::CCScene* root = nullptr;
    BattleResultLayer* layer = nullptr;
    CGamePlayerInfoManager* player = nullptr;
    StaticDataFixture data;
};

}  // namespace resulttest
