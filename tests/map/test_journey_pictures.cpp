// The journey panel drawn for real, offscreen, over the sample data and the listed sizes of the
// missing art: the sacrifice mode of a new journey, a running journey's path with its task list
// (one entry open), and the level-up after the last task. The pictures are kept in
// journey_shots/ of the test binary's build folder (or QOR_SCREENSHOT_DIR when set).
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "MapSceneFixture.h"
#include "PanelJourney.h"
#include "cocos-ext.h"
#include "engine/ReferenceImage.h"
#include "gamedata/CGameJsonHelper.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeData.h"
#include "map/journey/CGameHeroJourneyManager.h"
#include "map/journey/JourneyTaskSprite.h"
#include "map/journey/MachineJourney.h"
#include "net/CGameHttpSettings.h"
#include "net/SilentServer.h"
#include "support/RecordingServices.h"

USING_NS_CC;

namespace {

class JourneyPictureTest : public maptest::MapSceneTest {
protected:
    void SetUp() override {
        MapSceneTest::SetUp();
        services.use(panelJourney);
        // The panel's saves wait on a server that never answers; the tests hand it the replies.
        CGameHttpSettings::shared().setEndpoints(0, silent.url("/api_open.php"), silent.url("/social.php"));
        CCFileUtils::sharedFileUtils()->setResourceRoot(QOR_SOURCE_DIR "/data/resources/");
        maptest::useListedImageSizes();
        renderer = qor_test::startOffscreenRenderer(1024, 768);
        if (!renderer) GTEST_SKIP() << "no OpenGL ES 2 context on this machine";
        const char* dir = std::getenv("QOR_SCREENSHOT_DIR");
        shots = dir ? dir : QOR_TEST_OUTPUT_DIR "/journey_shots";
        std::filesystem::create_directories(shots);
        ASSERT_EQ(0, CGameSceneDataManager::getInstance()->openDatabase());
        TranslationDirector::getInstance()->loadLanguage(1);
        root = start();
        root->addChild(CCLayerColor::create(ccc4(30, 45, 60, 255)), -10);
        // Three Iron Guards of rarity 3 (a chain of 12, two cards to start) and a Swift Scout.
        HomeData::getInstance()->setCards(CGameJsonHelper::parseArray(
            R"([{"id":"5001","cid":"1001","level":"12","skill":"2"},{"id":"5002","cid":"1001","level":"3"},)"
            R"({"id":"5003","cid":"1001","level":"5"},{"id":"5004","cid":"1005","level":"8"}])"));
        HomeData::getInstance()->createJourneyMachine();
    }
    void TearDown() override {
        if (panel) panel->removeFromParentAndCleanup(true);
        silent.close();
        auto* client = cocos2d::extension::CCHttpClient::getInstance();
        for (int i = 0; i < 500 && (client->getPendingCount() || client->getFinishedCount()); ++i) {
            director->mainLoop();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        director->getTouchDispatcher()->removeAllDelegates();
        CGameHeroJourneyManager::purgeInstance();
        HomeData::destroyInstance();
        // Cached textures name the context that goes now; the next test draws in a new one.
        CCTextureCache::purgeSharedTextureCache();
        CCGLRenderer::purgeSharedRenderer();
        TranslationDirector::purge();
        CGameSceneDataManager::destroyInstance();
        MapSceneTest::TearDown();
    }
    void openPanel() {
        panel = MachineJourney::create(HomeData::getInstance()->getJourneyMachine(), 8);
        ASSERT_NE(panel, nullptr);
        root->addChild(panel);
    }
    // A card laid on the panel as a drop would leave it.
    void place(int cardId) {
        HeroTableViewCell* cell =
            HeroTableViewCell::create(HomeData::getInstance()->findCard(cardId), 0, CCSize(150, 250), true, true);
        panel->addChild(cell);
        panel->onCardPlaced(cell);
    }
    // Saves the frame; false for a picture of one colour.
    bool shot(const char* name) {
        EXPECT_TRUE(director->saveScreenshot(shots + "/" + name));
        std::vector<unsigned char> p;
        int w = 0, h = 0;
        if (!renderer->readFrame(p, w, h) || w != 1024) return false;
        for (int y = 0; y < 768; y += 16)
            for (int x = 0; x < 1024; x += 16)
                if (std::memcmp(&p[0], &p[(size_t(y) * 1024 + x) * 4], 3) != 0) return true;
        return false;
    }

    nettest::SilentServer silent;
    RecordingServices services;
    maptest::PanelJourney panelJourney{services};
    CCGLRenderer* renderer = nullptr;
    CCScene* root = nullptr;
    MachineJourney* panel = nullptr;
    std::string shots;
};

TEST_F(JourneyPictureTest, TheSacrificeModeOfANewJourney) {
    openPanel();
    place(5001);
    place(5002);
    seconds(1.5);
    EXPECT_EQ(CGameHeroJourneyManager::getInstance()->getSacrificeCards()->count(), 1u);
    EXPECT_TRUE(shot("journey-panel.png"));
}

TEST_F(JourneyPictureTest, ARunningJourneysPathAndTasks) {
    HomeCard* hero = HomeData::getInstance()->findCard(5001);
    for (const char* n : {"1", "2", "3"}) hero->getComponents()->addObject(CCString::create(n));
    hero->setJourneyStarted(true);
    CGameHeroJourneyManager::getInstance()->setCurrentHero(hero);
    openPanel();
    panel->onProgressSaved(nullptr);
    seconds(2);
    auto* first = dynamic_cast<JourneyTaskSprite*>(panel->getChildByTag(MachineJourney::kEntryTagBase));
    ASSERT_NE(first, nullptr);
    first->expand(0);
    seconds(1);
    EXPECT_TRUE(shot("journey-path.png"));

    // The last task done: the card rises a rarity between the two light flares.
    CGameHeroJourneyManager::getInstance()->getTasks()->removeAllObjects();
    panel->onUpLevelResponse(CGameJsonHelper::parseDictionary(R"({"optcode":"true","errcode":"0","data":{}})"));
    seconds(4);
    EXPECT_TRUE(panel->isNewCardWaiting());
    EXPECT_TRUE(shot("journey-level-up.png"));
}

}  // namespace
