#pragma once
// The result screen on a running root scene of the scene manager, with the director's fixed
// clock, the player state, and (when a test needs one) a small battle of the fixture's heroes.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/SceneTestSupport.h"
#include "session/CGameBattleFlow.h"
#include "battle/BattleTestSupport.h"
#include "battle/view/result/BattleResultLayer.h"
#include "map/journey/CGameHeroJourneyManager.h"
#include "net/CGameHttpSettings.h"
#include "net/SilentServer.h"
#include "pvp/BattleRecordManager.h"
#include "pvp/PVPManager.h"
#include "player/CGamePlayerInfoManager.h"

namespace resulttest {

using SilentServer = nettest::SilentServer;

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
        CGameBattleFlow::getInstance()->onBattleResultResponse(r);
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
