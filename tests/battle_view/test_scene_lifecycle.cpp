// The battle scene on a running director: from the battle start's scene change through the
// loading screen, the opening, the preparation and the fight to the result, then a retry and a
// leave.
#include <chrono>
#include <thread>

#include "support/SceneTestSupport.h"
#include "battle/BattleTestSupport.h"
#include "battle/view/BattleFieldLayer.h"
#include "battle/view/BattlePreloadLayer.h"
#include "battle/view/BattleScene.h"
#include "battle/view/PreloadManager.h"
#include "engine/LocalHttpServer.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "map/StageStoryManager.h"
#include "net/NetTestSupport.h"
#include "player/CGamePlayerInfoManager.h"
#include "FlowBattles.h"
#include "support/recording/Substitute.h"

using namespace battletest;
using namespace cocos2d;

class SceneLifecycleTest : public apptest::SceneTest {
protected:
    // The battle start loads its story into the story manager.
    recording::Substitute<battleviewtest::FlowBattles> battles;
    void SetUp() override {
        SceneTest::SetUp();
        BattleSetup::purge();
        std::string error;
        ASSERT_TRUE(data.execFile(std::string(QOR_TEST_FIXTURES) + "/battle/static.sql", &error)) << error;
        BattleStaticData::install(&data);
        http = httpSetup.setUp();
        // A replay's result sends no report, so no reply reaches the next test.
        CGamePlayerInfoManager::getInstance()->setBattleKind(12, 0);
        start();
    }
    void TearDown() override {
        // The battle leaves the stage as in the game: the cache purge its exit schedules runs on
        // the next frame. Ended with the director, the purge would stay pending in later tests.
        director->replaceScene(cocos2d::CCScene::create());
        frames(2);
        BattleScene::purgeInstance();
        DataManager::destroyInstance();
        HomeData::destroyInstance();
        httpSetup.tearDown();
        BattleStaticData::install(nullptr);
        BattleSetup::purge();
        SceneTest::TearDown();
        CCFileUtils::purgeFileUtils();
    }

    // What a battle start does: the stage options, the description loaded, the scene shown.
    BattleScene* startStage(const char* seconds = "4") {
        setStageBattleParams(1, 1);
        return show(seconds);
    }
    BattleScene* show(const char* seconds, const char* ftueStatus = "-1") {
        CCDictionary* d = CCDictionary::create();
        CCDictionary* info = CCDictionary::create();
        info->setObject(CCString::create("true"), "skip_ready_go");
        info->setObject(CCString::create(seconds), "total_game_time");
        info->setObject(CCString::create(ftueStatus), "ftue_status");
        d->setObject(info, "battle_info");
        d->setObject(sideEntry(fiveHeroes(0)), "local");
        d->setObject(sideEntry(fiveHeroes(20), 2), "remote");
        DataManager::loadBattleInfo(d, false);
        battleParams().random_seed = 12345;
        BattleScene* scene = BattleScene::getInstance();
        manager->replaceScene(scene, 0.5f);
        return scene;
    }
    // Runs frames until the scene reaches the phase; false when it does not within the limit.
    bool runTo(BattleScene* scene, int phase, double limitSeconds) {
        for (int i = 0; i < int(limitSeconds * 30) && scene->getPhase() != phase; ++i) frames(1);
        return scene->getPhase() == phase;
    }
    BattlePreloadLayer* preloadOf(BattleScene* scene) {
        return dynamic_cast<BattlePreloadLayer*>(scene->getPreloadLayer());
    }
    // A running battle in its preparation.
    BattleScene* toPreparation() {
        BattleScene* scene = startStage();
        seconds(1);
        preloadOf(scene)->dismiss();
        EXPECT_TRUE(runTo(scene, BattleScene::kPreparation, 4));
        return scene;
    }

    StaticDataFixture data;
    nettest::HttpSetup httpSetup;
    CGameSceneHttpManager* http = nullptr;
};

TEST_F(SceneLifecycleTest, TheFirstBattleStartsAsSoonAsTheImagesAreIn) {
    setTutorialBattleParams(0, 18);
    BattleScene* scene = show("4", "0");
    seconds(1);
    EXPECT_EQ(scene->getPhase(), BattleScene::kOpening);
}

TEST_F(SceneLifecycleTest, FromTheLoadingScreenThroughPreparationAndFightToTheResult) {
    CCFileUtils::sharedFileUtils()->setResourceRoot(std::string(QOR_TEST_FIXTURES) + "/battle_view/res/");
    // The finished loads are handed over on the frame the loading screen enters when the loader's
    // thread is quick enough, before the screen is looked at. Their delivery is held until then.
    CCScheduler* scheduler = director->getScheduler();
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    scheduler->scheduleSelector(schedule_selector(CCTextureCache::addImageAsyncCallBack), cache, 0, true);
    scheduler->pauseTarget(cache);
    BattleScene* scene = startStage();
    for (int i = 0; i < 60 && !preloadOf(scene); ++i) frames(1);  // the fade hands over to the scene
    EXPECT_EQ(scene->getPhase(), BattleScene::kLoading);
    PreloadManager* preload = PreloadManager::getInstance();
    int total = preload->getTotal();
    float progress = preload->getProgress();
    scheduler->resumeTarget(cache);
    if (!cache->pendingAsyncCount())  // nothing came to load: the hold goes again
        scheduler->unscheduleSelector(schedule_selector(CCTextureCache::addImageAsyncCallBack), cache);
    ASSERT_TRUE(preloadOf(scene));
    EXPECT_GT(total, 0);  // the map and a common image exist in the fixture
    EXPECT_LT(progress, 1.0f);
    for (int i = 0; i < 2000 && !preloadOf(scene)->isWaiting(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the loader's thread
        frames(1);
    }
    EXPECT_TRUE(preloadOf(scene)->isWaiting());  // a stage battle waits for the tap
    EXPECT_FLOAT_EQ(preload->getProgress(), 1.0f);
    EXPECT_FALSE(scene->getFieldLayer());

    while (manager->isTransitionRunning()) frames(1);  // the fade swallows touches
    tap(512, 384);
    EXPECT_EQ(scene->getPhase(), BattleScene::kOpening);
    DataManager* dm = DataManager::getInstance();
    ASSERT_TRUE(dm);
    EXPECT_TRUE(dm->hasView());
    EXPECT_DOUBLE_EQ(dm->getSeed(), 12345);
    EXPECT_TRUE(scene->getFieldLayer() && scene->getEffectLayer() && scene->getBackGroundLayer());

    // The opening waits 1.5 s, then the default story walks the heroes on (1 s) before the
    // preparation.
    seconds(2.4);
    EXPECT_EQ(scene->getPhase(), BattleScene::kOpening);
    EXPECT_TRUE(runTo(scene, BattleScene::kPreparation, 0.3));
    seconds(3);
    EXPECT_EQ(scene->getPhase(), BattleScene::kPreparation);  // until the Fight button
    EXPECT_EQ(dm->getFrame(), 0);

    // 2 s for the cards to settle, then the commanders' entrance (2.8 s) before the fight.
    EXPECT_TRUE(scene->endPreparation());
    seconds(4.7);
    EXPECT_EQ(scene->getPhase(), BattleScene::kPreparation);
    EXPECT_TRUE(runTo(scene, BattleScene::kFighting, 0.3));
    EXPECT_TRUE(dm->isFighting());
    seconds(1);
    EXPECT_GT(dm->getFrame(), 0);

    // Four seconds of battle time run out: the end delay, the after-battle story, the result.
    EXPECT_TRUE(runTo(scene, BattleScene::kResult, 12));
    EXPECT_TRUE(dm->isHandedOver());
    EXPECT_EQ(dm->getResult(), 2);
}

namespace {
// Text as the drawing renderer hands it over: a texture in premultiplied colours.
class FlatTextRenderer : public CCLabelTextRenderer {
public:
    FlatTextRenderer() { CCLabelTTF::setTextRenderer(this); }
    ~FlatTextRenderer() override { CCLabelTTF::setTextRenderer(nullptr); }
    CCTexture2D* renderLabel(CCLabelTTF*, const CCTextLayout&) override {
        const unsigned char white[4] = {255, 255, 255, 255};
        auto* texture = new CCTexture2D();
        texture->initWithData(white, kCCTexture2DPixelFormat_RGBA8888, 1, 1, CCSizeMake(1, 1));
        return texture;
    }
};
}  // namespace

TEST_F(SceneLifecycleTest, TheLoadingScreensTextsFadeAwayOnceTheBattleStarts) {
    FlatTextRenderer text;
    CCFileUtils::sharedFileUtils()->setResourceRoot(std::string(QOR_TEST_FIXTURES) + "/battle_view/res/");
    BattleScene* scene = startStage();
    for (int i = 0; i < 60 && !preloadOf(scene); ++i) frames(1);
    ASSERT_TRUE(preloadOf(scene));
    for (int i = 0; i < 2000 && !preloadOf(scene)->isWaiting(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        frames(1);
    }
    ASSERT_TRUE(preloadOf(scene)->isWaiting());
    while (manager->isTransitionRunning()) frames(1);
    BattlePreloadLayer* layer = preloadOf(scene);
    // The colour drawn: with premultiplied blending a label shows as long as this is not black.
    auto drawn = [&](int tag) {
        auto* label = dynamic_cast<CCLabelTTF*>(layer->getChildByTag(tag));
        ccColor4B c = label ? label->getQuad().tl.colors : ccColor4B{9, 9, 9, 9};
        return std::vector<int>{c.r, c.g, c.b, c.a};
    };
    EXPECT_EQ(drawn(BattlePreloadLayer::kTipTag), (std::vector<int>{230, 230, 230, 230}));
    EXPECT_GT(drawn(BattlePreloadLayer::kContinueTag)[0], 0);
    tap(512, 384);
    ASSERT_EQ(scene->getPhase(), BattleScene::kOpening);
    seconds(1);
    EXPECT_EQ(drawn(BattlePreloadLayer::kTipTag), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(drawn(BattlePreloadLayer::kContinueTag), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(SceneLifecycleTest, ARetryOfAReplayRebuildsTheSameBattleWithoutARequest) {
    BattleScene* scene = toPreparation();
    scene->endPreparation();
    ASSERT_TRUE(runTo(scene, BattleScene::kResult, 20));
    int requests = CGameSceneHttpManager::getRequestCounter();

    scene->restartBattle();
    EXPECT_TRUE(manager->isShowing(CGameSceneManager::kBlocker));
    seconds(1.1);
    EXPECT_FALSE(scene->getFieldLayer());  // taken down, rebuilt 0.2 s later
    EXPECT_TRUE(runTo(scene, BattleScene::kOpening, 0.3));
    EXPECT_EQ(CGameSceneHttpManager::getRequestCounter(), requests);
    EXPECT_FALSE(manager->isShowing(CGameSceneManager::kBlocker));
    ASSERT_TRUE(DataManager::getInstance());
    EXPECT_FALSE(DataManager::getInstance()->isHandedOver());  // a new battle state
    EXPECT_FALSE(scene->isPreparationEnded());
    EXPECT_EQ(BattleSetup::shared().sides[0].heroes.size(), 5u);  // loaded once, not appended
    int fields = 0;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(scene->getChildren(), o)
    fields += static_cast<CCNode*>(o)->getTag() == BattleScene::kFieldTag;
    EXPECT_EQ(fields, 1);
    EXPECT_TRUE(runTo(scene, BattleScene::kPreparation, 4));
}

TEST_F(SceneLifecycleTest, ARetryOfADungeonAsksTheServerAgainAndAFailureLeavesTheBattle) {
    // A server that never answers: on a slow build a real failure (nothing listens at the test
    // address) would otherwise come back within the frames below and end the battle first.
    LocalHttpServer silent;
    CGameHttpSettings::shared().setEndpoints(http->getEnvironment(), silent.url("/hang"),
                                             silent.url("/hang"));
    BattleScene* scene = toPreparation();
    CGamePlayerInfoManager::getInstance()->setBattleKind(1, 6);
    scene->restartBattle();
    seconds(1.1);
    EXPECT_EQ(http->getLastOptcode(), 12101);
    EXPECT_TRUE(manager->isShowing(CGameSceneManager::kLoading));
    CCDictionary* reply = CCDictionary::create();
    reply->setObject(CCString::create("false"), "optcode");
    reply->setObject(CCString::create("1203"), "errcode");
    scene->onRestartReply(reply);
    EXPECT_FALSE(manager->isShowing(CGameSceneManager::kLoading));
    EXPECT_FALSE(manager->isShowing(CGameSceneManager::kBlocker));
    EXPECT_EQ(scene->getPhase(), BattleScene::kCleared);
}

TEST_F(SceneLifecycleTest, LeavingStopsTheUpdatesAndDropsTheDescription) {
    BattleScene* scene = toPreparation();
    scene->endPreparation();
    ASSERT_TRUE(runTo(scene, BattleScene::kFighting, 6));
    DataManager* dm = DataManager::getInstance();
    scene->clearBattle();
    int frame = dm->getFrame();
    seconds(1);
    EXPECT_EQ(dm->getFrame(), frame);
    EXPECT_EQ(BattleSetup::shared().description, nullptr);
    EXPECT_TRUE(BattleSetup::shared().sides[0].heroes.empty());
    EXPECT_TRUE(BattleSetup::shared().sides[1].heroes.empty());
    EXPECT_EQ(scene->getPhase(), BattleScene::kCleared);
}

TEST_F(SceneLifecycleTest, TheChangedFormationIsSentAsTheFirstGroupsOrderAndKeptOnSuccess) {
    // The collection's first group holds the five cards of the own side (card id = hero uid).
    CCArray* cards = CCArray::create();
    for (int id = 1; id <= 5; ++id) {
        auto* card = new HomeCard(id, 100 + id % 4 + 1, 1, 1, 0, 1);  // heroes of the fixture
        cards->addObject(card);
        card->release();
    }
    auto* group = new Group(cards);
    group->setLevel(7);
    HomeData::getInstance()->getGroups()->addObject(group);
    group->release();
    // The player's first hero card is the group's third.
    auto* own = new HomeCard(3, 103, 1, 1, 0, 1);
    CCArray* playerCards = HomeData::getInstance()->getItemList(15);
    playerCards->insertObject(own, 0);
    own->release();

    BattleScene* scene = toPreparation();
    DataManager::getInstance()->getSide(0)->swapCells(0, 0, 0, 2);
    scene->endPreparation();
    EXPECT_EQ(http->getLastOptcode(), 90029);
    std::vector<std::string> keys = nettest::keysOf(http->getLastParams());
    keys.resize(4);  // the common parameters follow
    EXPECT_EQ(keys, (std::vector<std::string>{"level", "cards", "fight_score", "commander"}));
    EXPECT_EQ(nettest::textOf(http->getLastParams(), "level"), "7");
    EXPECT_EQ(nettest::textOf(http->getLastParams(), "cards"), "3,2,1,4,5,0,0,0,0,0");
    EXPECT_EQ(nettest::textOf(http->getLastParams(), "fight_score"), std::to_string(group->getFightScore()));

    CCDictionary* failed = CCDictionary::create();
    failed->setObject(CCString::create("false"), "optcode");
    failed->setObject(CCString::create("99998"), "errcode");
    scene->onGroupSetReply(failed);
    EXPECT_EQ(static_cast<HomeCard*>(group->getCards()->objectAtIndex(0))->getCardId(), 1);  // unchanged
    EXPECT_EQ(scene->getFormationIdentifiers().size(), 10u);

    CCDictionary* ok = CCDictionary::create();
    ok->setObject(CCString::create("true"), "optcode");
    scene->onGroupSetReply(ok);
    std::vector<int> order;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(group->getCards(), o) order.push_back(static_cast<HomeCard*>(o)->getCardId());
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1, 4, 5}));
    auto* moved = static_cast<HomeCard*>(group->getCards()->objectAtIndex(0));
    EXPECT_EQ(moved->getRow(), 1);
    EXPECT_EQ(moved->getColumn(), 1);
    EXPECT_EQ(own->getColumn(), 1);  // the player's first card is the same card
    EXPECT_TRUE(scene->getFormationIdentifiers().empty());
}

TEST_F(SceneLifecycleTest, NoGroupSetWithoutAGroupOrAChange) {
    BattleScene* scene = toPreparation();
    int requests = CGameSceneHttpManager::getRequestCounter();
    scene->endPreparation();  // unchanged
    EXPECT_EQ(CGameSceneHttpManager::getRequestCounter(), requests);
    scene->resetState();
    DataManager::getInstance()->getSide(0)->swapCells(0, 0, 0, 2);
    scene->endPreparation();  // changed, but no group in the collection
    EXPECT_EQ(CGameSceneHttpManager::getRequestCounter(), requests);
    EXPECT_EQ(scene->getFormationIdentifiers().size(), 10u);
}
