// The friend list, a player's info page and the rankings drawn for real, offscreen, over
// placeholder art of the pictures' own sizes: each saved as a screenshot (in QOR_SCREENSHOT_DIR
// when set, for the screenshot check) and required to hold more than one colour.
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "app/data/CGameJsonHelper.h"
#include "app/text/TranslationDirector.h"
#include "engine/ReferenceImage.h"
#include "engine/ResourcesTestSupport.h"
#include "social/CGameFriendDataManger.h"
#include "social/CGameFriendHomeLayer.h"
#include "social/CGameFriendInforLayer.h"
#include "social/CGameRankListLayer.h"
#include "social/SocialShellHooks.h"

USING_NS_CC;

namespace {

constexpr int kWidth = 1024, kHeight = 768;

class ScreenshotTest : public restest::ResourcesTest {
protected:
    void SetUp() override {
        ResourcesTest::SetUp();
        CCFileUtils::sharedFileUtils()->setResourceRoot(std::string(QOR_SOURCE_DIR) + "/data/resources/");
        CCTextureCache::setPlaceholdersEnabled(true);
        std::ifstream listing(QOR_SOURCE_DIR "/data/resources/image_sizes.txt");
        std::stringstream sizes;
        sizes << listing.rdbuf();
        // Stand-ins made by earlier tests keep their sizes: start from none.
        CCTextureCache::purgeSharedTextureCache();
        CCTextureCache::addPlaceholderSizes(sizes.str(), nullptr);
        renderer = qor_test::startOffscreenRenderer(kWidth, kHeight);
        director = CCDirector::sharedDirector();
        if (!renderer) GTEST_SKIP() << "no OpenGL ES 2 context on this machine";
        socialShellHooks() = SocialShellHooks();
        socialShellHooks().levelForExp = [](int exp) { return 1 + exp / 500; };
    }
    void TearDown() override {
        if (director) {
            director->getTouchDispatcher()->removeAllDelegates();
            if (CCScene* running = director->getRunningScene()) running->removeAllChildren();
        }
        CGameFriendDataManger::purgeInstance();
        socialShellHooks() = SocialShellHooks();
        TranslationDirector::purge();
        CCTextureCache::clearPlaceholderSizes();
        CCGLRenderer::purgeSharedRenderer();
        ResourcesTest::TearDown();
    }
    size_t shoot(const std::string& name) {
        const char* dir = std::getenv("QOR_SCREENSHOT_DIR");
        const std::string path =
            (dir ? std::string(dir) + "/" : CCFileUtils::sharedFileUtils()->getWritablePath()) + name;
        EXPECT_TRUE(director->saveScreenshot(path)) << path;
        std::vector<unsigned char> rgba;
        int w = 0, h = 0;
        if (!qor_test::readPng(path, rgba, w, h)) return 0;
        std::set<uint32_t> colours;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4)
            colours.insert(uint32_t(rgba[i]) << 16 | uint32_t(rgba[i + 1]) << 8 | rgba[i + 2]);
        return colours.size();
    }
    void run(CCScene* scene, int frames) {
        director->runWithScene(scene);
        for (int i = 0; i < frames; ++i) director->mainLoop();
    }
    static CCArray* friends() {
        std::string json = "[";
        const char* names[] = {"Ayla", "Borin", "Cass", "Dov", "Eri", "Fenn", "Gale"};
        for (int i = 0; i < 7; ++i) {
            json += std::string(i ? "," : "") + R"({"role_id":")" + std::to_string(100 + i) + R"(","name":")" +
                    names[i] + R"(","head_id":")" + std::to_string(i + 1) + R"(","exp":")" +
                    std::to_string(400 * i) + R"(","is_game_friend":")" + (i < 5 ? "1" : "0") +
                    R"(","last_login_t":")" + std::to_string(5000 * i) + R"(","is_can_send_energy":"true",)" +
                    R"("is_can_get_energy":")" + (i % 2 ? "true" : "false") + R"("})";
        }
        return CGameJsonHelper::parseArray(json + "]");
    }
    CCDirector* director = nullptr;
    CCGLRenderer* renderer = nullptr;
};

TEST_F(ScreenshotTest, TheFriendListWithPlayersAndContacts) {
    CGameFriendDataManger* data = CGameFriendDataManger::getInstance();
    data->setFriendList(friends());
    data->friendNum = 30;
    CCScene* scene = createFriendScene();
    run(scene, 10);
    EXPECT_GT(shoot("friend_list.png"), 1u);
}

TEST_F(ScreenshotTest, APlayersInfoPage) {
    CGameFriendDataManger::getInstance()->setFriendInfo(CGameJsonHelper::parseDictionary(
        R"({"role_id":"101","user_name":"Borin","rankScore":"0","is_can_send_energy":"true","is_can_pk":"false",)"
        R"("fight_card_list":[]})"));
    CCScene* scene = CCScene::create();
    CGameFriendInforLayer* page = CGameFriendInforLayer::create(CGameFriendInforLayer::kFriendMode);
    ASSERT_NE(nullptr, page);
    scene->addChild(page);
    run(scene, 10);
    EXPECT_GT(shoot("player_info.png"), 1u);
}

TEST_F(ScreenshotTest, TheRankings) {
    const std::string rows = R"([{"id":"3","name":"Ayla","exp":"2400","fight_score":"15230"},)"
                             R"({"id":"7","name":"Borin","exp":"900","fight_score":"12010"},)"
                             R"({"id":"9","name":"Cass","exp":"300","fight_score":"9800"}])";
    const std::string board = R"({"rank":"2","list":)" + rows + "}";
    CGameFriendDataManger::getInstance()->setRankData(CGameJsonHelper::parseDictionary(
        R"({"friend_rank":)" + board + R"(,"fight_rank":)" + board + R"(,"rank_rank":{"rank":"0","list":[]},)" +
        R"("pvp_rank":)" + board + R"(,"corps_rank":{"rank":"0","list":[]}})"));
    run(createRankScene(), 10);
    EXPECT_GT(shoot("rankings.png"), 1u);
}

}  // namespace
