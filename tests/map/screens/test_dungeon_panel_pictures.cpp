// The wild and the boss dungeon panels drawn for real, offscreen, over the sample data and the
// listed sizes of the missing art: the exploration tab with its knob, mop-up strip and wild
// tasks, and the boss panel with the boss card over its tasks. The pictures are kept in
// dungeon_panel_shots/ of the test binary's build folder (or QOR_SCREENSHOT_DIR when set).
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/SceneTestSupport.h"
#include "cocos-ext.h"
#include "economy/tasks/TaskDataManager.h"
#include "engine/ReferenceImage.h"
#include "gamedata/CGameJsonHelper.h"
#include "map/model/MapDungeonRegistry.h"
#include "map/screens/BossDungeonLevelLayer.h"
#include "map/screens/WildeDungeonLevelLayer.h"
#include "net/CGameHttpSettings.h"
#include "net/SilentServer.h"
#include "player/CGamePlayerInfoManager.h"

USING_NS_CC;

namespace {

class DungeonPanelPictureTest : public apptest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The panels' own requests wait on a server that never answers.
        CGameHttpSettings::shared().setEndpoints(0, silent.url("/api_open.php"), silent.url("/social.php"));
        CCFileUtils::sharedFileUtils()->setResourceRoot(QOR_SOURCE_DIR "/data/resources/");
        apptest::useListedImageSizes();
        renderer = qor_test::startOffscreenRenderer(1024, 768);
        if (!renderer) GTEST_SKIP() << "no OpenGL ES 2 context on this machine";
        const char* dir = std::getenv("QOR_SCREENSHOT_DIR");
        shots = dir ? dir : QOR_TEST_OUTPUT_DIR "/dungeon_panel_shots";
        std::filesystem::create_directories(shots);
        root = start();
        root->addChild(CCLayerColor::create(ccc4(30, 45, 60, 255)), -10);
        MapDungeonRegistry* registry = MapDungeonRegistry::getInstance();
        for (int id : {3, 5}) {
            MapWildDungeon* area = MapWildDungeon::create(id, 1, id == 3 ? 2 : 5);
            area->setEnergyCost(8);
            registry->registerDungeon(area);
        }
        CGamePlayerInfoManager::getInstance()->buildDungeonProgress(1);
    }
    void TearDown() override {
        // The panels' requests fail once the server is gone; their replies come before the
        // managers go, so none reaches the next test.
        silent.close();
        auto* client = cocos2d::extension::CCHttpClient::getInstance();
        for (int i = 0; i < 500 && (client->getPendingCount() || client->getFinishedCount()); ++i) {
            director->mainLoop();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        TaskDataManager::purgeInstance();
        MapDungeonRegistry::purge();
        CGamePlayerInfoManager::purge();
        CCGLRenderer::purgeSharedRenderer();
        SceneTest::TearDown();
    }
    // Saves the frame; false for a picture of one colour or one that the panel left as it was.
    bool shot(const char* name) {
        EXPECT_TRUE(director->saveScreenshot(shots + "/" + name));
        std::vector<unsigned char> p;
        int w = 0, h = 0;
        if (!renderer->readFrame(p, w, h) || w != 1024) return false;
        auto same = [&](int x0, int y0, int x1, int y1) {
            const unsigned char* a = &p[(size_t(y0) * 1024 + x0) * 4];
            const unsigned char* b = &p[(size_t(y1) * 1024 + x1) * 4];
            return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
        };
        bool oneColour = true;
        for (int y = 0; y < 768 && oneColour; y += 16)
            for (int x = 0; x < 1024 && oneColour; x += 16) oneColour = same(0, 0, x, y);
        return !oneColour && !same(100, 384, 800, 384);  // the panel covers the right of the screen
    }
    static CCDictionary* parse(const char* json) { return CGameJsonHelper::parseDictionary(json); }

    nettest::SilentServer silent;
    CCGLRenderer* renderer = nullptr;
    CCScene* root = nullptr;
    std::string shots;
};

TEST_F(DungeonPanelPictureTest, TheExplorationTabWithItsKnobAndTasks) {
    CGamePlayerInfoManager::getInstance()->findDungeonProgress(3)->wildValue = 2;  // won: mop-up shows
    auto* panel = WildeDungeonLevelLayer::create(MapDungeonRegistry::getInstance()->findDungeon(3), 0);
    ASSERT_NE(panel, nullptr);
    root->addChild(panel);
    panel->onTaskListResponse(parse(R"({"optcode":"true","data":[{"TaskID":"2301","Step":"3","Total":"3"},)"
                                    R"({"TaskID":"2302","Step":"1","Total":"5"}]})"));
    seconds(1);
    EXPECT_EQ(2u, panel->numberOfCellsInTableView(panel->getTable()));
    EXPECT_TRUE(shot("wild-dungeon-panel.png"));
}

TEST_F(DungeonPanelPictureTest, TheBossPanelWithItsCardAndTasks) {
    auto* panel = BossDungeonLevelLayer::create(MapDungeonRegistry::getInstance()->findDungeon(5), 0);
    ASSERT_NE(panel, nullptr);
    root->addChild(panel);
    panel->onBossStatusResponse(parse(
        R"({"optcode":"true","data":{"bossId":"4001","status":"1","userCD":"0","costEnergy":"10","hp":"1800",)"
        R"("up":"2","maxHP":"3000","userHitTotal":"4","startTime":"0","next_startTime":"0","refreshCD":"3600",)"
        R"("battle_time":"60","taskList":[{"TaskID":"2501","Step":"1","Total":"1"},)"
        R"({"TaskID":"2502","Step":"1","Total":"3"}]}})"));
    seconds(1);
    EXPECT_EQ(2u, panel->numberOfCellsInTableView(panel->getTable()));
    EXPECT_TRUE(shot("boss-dungeon-panel.png"));
}

}  // namespace
