/*
 * Steps a battle through its scene by hand, without a running director loop, and checks what the
 * scene then holds or lets go. The fixture ties a DataManager to the scene through one
 * BattleSceneView, so calls to the scene's update move the battle's frame counter and the view
 * passes a cast's freeze back. The other tests need less: they ask for the shared scene, build its
 * layers or start a battle, and call the scene's methods directly. Teardown purges the shared
 * scene, so each test starts with its own.
 */
#include "battle/BattleTestSupport.h"
#include "battle/view/BattleEffectLayer.h"
#include "battle/view/BattleFieldLayer.h"
#include "battle/view/BattleScene.h"
#include "battle/view/BattleSceneView.h"

using namespace battletest;
using namespace cocos2d;

namespace {
// One battle frame in seconds: an unhindered update of this length moves a running battle on by
// exactly one frame.
const float kFrame = 1.0f / 30;
}

class BattleSceneTest : public BattleTest {
protected:
    void TearDown() override {
        BattleScene::purgeInstance();
        BattleTest::TearDown();
        CCDirector::purgeSharedDirector();
    }
    // A running battle (type 1) inside the scene, the scene as the battle's view.
    DataManager* battleInScene(BattleScene* scene) {
        DataManager* dm = startBattle(fiveHeroes(0), fiveHeroes(20),
                                      info({{"skip_ready_go", "true"}, {"battle_type", "1"}}), true, true);
        // The battle gets the address of the member, so the assignment below, which binds the
        // scene, reaches it too. A local view would dangle once this helper returns.
        dm->setViewDelegate(&m_view);
        m_view = BattleSceneView(scene);
        scene->buildLayers();
        scene->setFighting(true);
        // At most 200 updates, about 6.7 seconds of battle time. A battle that never gets to
        // running is still returned, so the caller has to check its state.
        for (int i = 0; i < 200 && dm->getState() != DataManager::kRunning; ++i) scene->update(kFrame);
        return dm;
    }
    BattleSceneView m_view{nullptr};
};

TEST_F(BattleSceneTest, OneSceneHeldOnceAndReleasedOnce) {
    BattleScene* a = BattleScene::getInstance();
    ASSERT_TRUE(a);
    EXPECT_EQ(BattleScene::getInstance(), a);
    // The test's own reference keeps the object alive through the purges, so its count can be read
    // and its address cannot be reused by the next scene.
    a->retain();
    unsigned before = a->retainCount();
    BattleScene::purgeInstance();
    BattleScene::purgeInstance();  // a second purge releases nothing more
    EXPECT_EQ(a->retainCount(), before - 1);
    EXPECT_NE(BattleScene::getInstance(), a);
    a->release();
}

TEST_F(BattleSceneTest, LayersByTagAndDepth) {
    BattleScene* scene = BattleScene::getInstance();
    EXPECT_EQ(scene->getFieldLayer(), nullptr);  // before the layers are built
    scene->buildLayers();
    EXPECT_TRUE(scene->getBackGroundLayer());
    EXPECT_TRUE(scene->getBackEffectLayer());
    EXPECT_TRUE(scene->getFieldStaticLayer());
    ASSERT_TRUE(scene->getFieldLayer());
    ASSERT_TRUE(scene->getEffectLayer());
    EXPECT_EQ(scene->getFieldLayer()->getZOrder(), 100);
    EXPECT_EQ(scene->getEffectLayer()->getZOrder(), 200);
    EXPECT_EQ(scene->getMessageLayer(), nullptr);
}

TEST_F(BattleSceneTest, TheSceneDrivesTheBattleAndTheFreezeAndPauseHoldItsFrames) {
    BattleScene* scene = BattleScene::getInstance();
    DataManager* dm = battleInScene(scene);
    ASSERT_EQ(dm->getState(), DataManager::kRunning);
    int frame = dm->getFrame();
    scene->update(kFrame);
    EXPECT_EQ(dm->getFrame(), frame + 1);

    battleParams().default_game_speed = 1.5f;
    scene->setSpeedFactor(2);
    m_view.pauseForCast();  // a hero releasing its skill
    EXPECT_TRUE(scene->isCastFreezeHolding());
    // 1.5 default speed times factor 2. The scale does not affect the updates here, which bypass
    // the scheduler.
    EXPECT_FLOAT_EQ(CCDirector::sharedDirector()->getScheduler()->getTimeScale(), 3.0f);
    frame = dm->getFrame();
    // 29 updates make 0.967 s, just short of the second. The slightly longer one after them brings
    // it to 1.0003 s, so float rounding cannot leave the sum below the limit.
    for (int i = 0; i < 29; ++i) scene->update(kFrame);
    EXPECT_EQ(dm->getFrame(), frame);  // held for a second of update time
    scene->update(kFrame * 1.01f);
    EXPECT_FALSE(scene->isCastFreezeHolding());
    scene->update(kFrame);
    EXPECT_GT(dm->getFrame(), frame);

    scene->pauseBattle();
    frame = dm->getFrame();
    // A full second again, enough to end a cast freeze, but a pause lasts until resumeBattle.
    for (int i = 0; i < 30; ++i) scene->update(kFrame);
    EXPECT_EQ(dm->getFrame(), frame);
    scene->resumeBattle();
    scene->update(kFrame);
    EXPECT_GT(dm->getFrame(), frame);

    // Before the fight (or after the story halted it) only the story steps.
    scene->haltStory();
    frame = dm->getFrame();
    scene->update(kFrame);
    EXPECT_EQ(dm->getFrame(), frame);
    scene->beginAfterBattleStory();
    EXPECT_TRUE(scene->isStoryIdle());
    EXPECT_FLOAT_EQ(CCDirector::sharedDirector()->getScheduler()->getTimeScale(), 1.0f);
}

TEST_F(BattleSceneTest, PreparationEndsOnceAndKeepsTheChangedFormation) {
    BattleScene* scene = BattleScene::getInstance();
    DataManager* dm = startBattle(fiveHeroes(0), fiveHeroes(20), nullptr, false);
    scene->buildLayers();
    dm->getSide(0)->swapCells(0, 0, 0, 4);
    EXPECT_TRUE(scene->endPreparation());
    EXPECT_FALSE(scene->endPreparation());  // the Fight button and the PvP manager
    ASSERT_EQ(scene->getFormationIdentifiers().size(), 10u);
    // Read after the swap, so entry 0 must be the hero who moved into the cell, not the one who
    // started there.
    EXPECT_EQ(scene->getFormationIdentifiers()[0], dm->getHeroAt(0, 0, 0)->getObjectId());
    scene->resetState();
    EXPECT_FALSE(scene->isPreparationEnded());
}

TEST_F(BattleSceneTest, AnUnchangedFormationOrAPvpBattleKeepsNoIdentifiers) {
    BattleScene* scene = BattleScene::getInstance();
    DataManager* dm = startBattle(fiveHeroes(0), fiveHeroes(20), nullptr, false);
    EXPECT_TRUE(scene->endPreparation());
    EXPECT_TRUE(scene->getFormationIdentifiers().empty());
    // Clears the ended flag, without which the second endPreparation would return false.
    scene->resetState();
    battleParams().battle_type = 3;
    // This time the formation does change, so only the battle type can keep the list empty.
    dm->getSide(0)->swapCells(0, 0, 0, 4);
    EXPECT_TRUE(scene->endPreparation());
    EXPECT_TRUE(scene->getFormationIdentifiers().empty());
}

TEST_F(BattleSceneTest, LeavingPurgesTheCachesBetweenFramesAndReleasesTheScene) {
    BattleScene* scene = BattleScene::getInstance();
    scene->onEnter();
    CCTextureCache* before = CCTextureCache::sharedTextureCache();
    scene->onExit();
    EXPECT_TRUE(BattleCachePurge::isPending());
    EXPECT_EQ(CCTextureCache::sharedTextureCache(), before);  // not inside the exit
    // Stands in for the next frame, where the scheduled purge runs. The test holds no reference to
    // the scene, so the old pointer is not used from here on.
    CCDirector::sharedDirector()->getScheduler()->update(kFrame);
    EXPECT_FALSE(BattleCachePurge::isPending());
    EXPECT_NE(BattleScene::getInstance(), nullptr);  // a fresh scene for the next battle
}
