// The world map drawn for real, offscreen, over the sample map and the listed sizes of the
// missing art: the map as the hub shows it, then zoomed into a dungeon with its level panel and
// description strip. Both pictures are kept in world_map_shots/ of the test binary's build
// folder.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/SceneTestSupport.h"
#include "engine/ReferenceImage.h"
#include "map/model/MapDungeonRegistry.h"
#include "map/screens/GameMapLayer.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"

USING_NS_CC;

namespace {

class WorldMapPictureTest : public apptest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        CCFileUtils::sharedFileUtils()->setResourceRoot(QOR_SOURCE_DIR "/data/resources/");
        apptest::useListedImageSizes();
        renderer = qor_test::startOffscreenRenderer(1024, 768);
        if (!renderer) GTEST_SKIP() << "no OpenGL ES 2 context on this machine";
        std::filesystem::create_directories(QOR_TEST_OUTPUT_DIR "/world_map_shots");
    }
    void TearDown() override {
        FTUEManager::purge();
        MapDungeonRegistry::purge();
        CGamePlayerInfoManager::purge();
        CCGLRenderer::purgeSharedRenderer();
        SceneTest::TearDown();
    }
    std::vector<unsigned char> shot(const char* name) {
        EXPECT_TRUE(director->saveScreenshot(std::string(QOR_TEST_OUTPUT_DIR "/world_map_shots/") + name));
        std::vector<unsigned char> pixels;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer->readFrame(pixels, w, h));
        return pixels;
    }
    static bool singleColour(const std::vector<unsigned char>& p) {
        for (size_t i = 4; i + 3 < p.size(); i += 4) {
            if (p[i] != p[0] || p[i + 1] != p[1] || p[i + 2] != p[2]) return false;
        }
        return true;
    }
    static const unsigned char* at(const std::vector<unsigned char>& p, int x, int y) {
        return &p[(size_t(y) * 1024 + x) * 4];
    }

    CCGLRenderer* renderer = nullptr;
};

TEST_F(WorldMapPictureTest, TheMapAndAnOpenDungeon) {
    CCScene* scene = start();
    CGamePlayerInfoManager::getInstance()->setExp(500);
    GameMapLayer* map = GameMapLayer::create();
    scene->addChild(map, 0, 100);
    frames(2);
    const std::vector<unsigned char> plain = shot("world-map.png");
    EXPECT_FALSE(singleColour(plain));

    const MapDungeonArea* third = MapDungeonRegistry::getInstance()->findDungeon(3);
    ASSERT_NE(third, nullptr) << "the sample map has no dungeon 3";
    map->handleTap(map->mapToLayer(third->position));
    seconds(1);
    const std::vector<unsigned char> open = shot("dungeon-panel.png");
    EXPECT_FALSE(singleColour(open));
    // The level panel now covers the right of the screen, the description strip the bottom left.
    for (auto [x, y] : {std::pair{800, 400}, std::pair{200, 60}}) {
        const unsigned char* a = at(plain, x, y);
        const unsigned char* b = at(open, x, y);
        EXPECT_FALSE(a[0] == b[0] && a[1] == b[1] && a[2] == b[2]) << x << "," << y;
    }
}

}  // namespace
