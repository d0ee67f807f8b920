/*
 * Drives the effect layer, the map background and the field layer without a running scene. Each
 * test creates its layer, enters it by hand where actions must run, and lets time pass through
 * step, which feeds the director's shared action manager. The layers meet in one place: the field
 * takes over the background's position on update. BattleSetup decides how many row fields a new
 * field layer gets, so it is purged after each test.
 */
#include <gtest/gtest.h>

#include "battle/BattleSetup.h"
#include "battle/view/BattleBackGroundLayer.h"
#include "battle/view/BattleEffectLayer.h"
#include "battle/view/BattleFieldLayer.h"
#include "battle/view/HeroCardGeometry.h"

using namespace cocos2d;

namespace {
class FieldLayersTest : public ::testing::Test {
protected:
    // create() hands out autoreleased nodes. This pool keeps them alive for the whole test, and
    // the pop in TearDown releases them after the director is gone.
    void SetUp() override { CCPoolManager::sharedPoolManager()->push(); }
    void TearDown() override {
        CCDirector::purgeSharedDirector();
        CCPoolManager::sharedPoolManager()->pop();
        BattleSetup::purge();
    }
    // Only actions advance here, in slices of 5 ms; anything driven by the scheduler stands still.
    static void step(float seconds) {
        CCActionManager* m = CCDirector::sharedDirector()->getActionManager();
        for (float t = 0; t < seconds; t += 0.005f) m->update(0.005f);
    }
};
}  // namespace

TEST_F(FieldLayersTest, AnchorsStandAtTheFrontHomesAndPauseWithTheLayer) {
    BattleEffectLayer* layer = BattleEffectLayer::create();
    ASSERT_TRUE(layer);
    layer->onEnter();
    EXPECT_EQ(layer->getFrontAnchor(0, 0), nullptr);  // before the fight
    layer->createAnchors();
    CCSize visible = CCDirector::sharedDirector()->getVisibleSize();
    for (int side = 0; side < 2; ++side)
        for (int slot = 0; slot < 5; ++slot) {
            CCNode* front = layer->getFrontAnchor(side, slot);
            CCNode* back = layer->getBackAnchor(side, slot);
            ASSERT_TRUE(front && back);
            // Side 1, slot 3 therefore carries tag 20003.
            EXPECT_EQ(front->getTag(), (side ? 20000 : 10000) + slot);
            EXPECT_EQ(back->getZOrder(), 100);
            EXPECT_EQ(front->getZOrder(), 200);
            CCPoint home = HeroCardGeometry::battleHome(visible, side, slot);
            EXPECT_FLOAT_EQ(front->getPositionY(), home.y);
            EXPECT_FLOAT_EQ(back->getPositionX(), home.x);
        }
    // An effect on an anchor, not a direct child of the layer, pauses with the battle.
    CCNode* effect = CCNode::create();
    layer->getFrontAnchor(1, 3)->addChild(effect);
    effect->onEnter();
    effect->runAction(CCMoveTo::create(1.0f, ccp(100, 0)));
    layer->pauseEffects();
    step(0.5f);
    EXPECT_FLOAT_EQ(effect->getPositionX(), 0);
    layer->resumeEffects();
    step(0.5f);
    EXPECT_GT(effect->getPositionX(), 0);
    layer->onExit();
}

TEST_F(FieldLayersTest, QuakeCancelsAShakeAndEndsAtTheOrigin) {
    BattleBackGroundLayer* bg = BattleBackGroundLayer::create();  // no map file: bare
    ASSERT_TRUE(bg);
    // cocos2d keeps the actions of a node paused until it has been entered, so without this call
    // no shake would move.
    bg->onEnter();
    bg->playShake(1.0f, 5.0f, 0);
    step(0.2f);
    bg->playQuake();
    // Two actions would mean that the shake still pulls at the layer while the quake runs.
    EXPECT_EQ(bg->numberOfRunningActions(), 1u);
    step(0.1f);
    EXPECT_FLOAT_EQ(bg->getPositionX(), 0);
    EXPECT_FLOAT_EQ(bg->getPositionY(), 0);
    EXPECT_EQ(bg->numberOfRunningActions(), 0u);

    // A second fading shake cancels the first before its delay ends.
    bg->shakeOnHit(0.5f);
    bg->shakeOnHit(0.5f);
    EXPECT_EQ(bg->numberOfRunningActions(), 1u);
    EXPECT_TRUE(bg->getActionByTag(BattleBackGroundLayer::kShakeDecreaseTag));
    bg->onExit();
}

TEST_F(FieldLayersTest, FieldHasARowFieldPerOwnRowAndFollowsTheMap) {
    BattleFieldLayer* one = BattleFieldLayer::create();
    ASSERT_TRUE(one);
    EXPECT_TRUE(one->getChildByTag(BattleFieldLayer::kRowFieldTag));
    EXPECT_EQ(one->getChildByTag(BattleFieldLayer::kRowFieldTag + 1), nullptr);
    one->showRowField(1);  // no second row: nothing happens
    // Read when a field layer is created: the layer made before this line keeps its single row
    // field, the next one gets two.
    BattleSetup::shared().sides[0].hasBackRow = true;
    BattleFieldLayer* two = BattleFieldLayer::create();
    ASSERT_TRUE(two->getChildByTag(BattleFieldLayer::kRowFieldTag + 1));
    CCSize visible = CCDirector::sharedDirector()->getVisibleSize();
    EXPECT_FLOAT_EQ(two->getChildByTag(BattleFieldLayer::kRowFieldTag + 1)->getPositionY(),
                    visible.height / 2 - 430);

    CCScene* scene = CCScene::create();
    BattleBackGroundLayer* bg = BattleBackGroundLayer::create();
    scene->addChild(bg, 0, 0);
    scene->addChild(two, 100, 2);
    bg->setPosition(ccp(3, -4));
    // One update is enough to copy the offset (3, -4), so the rows stay on the map while it
    // shakes.
    two->update(1.0f / 30);
    EXPECT_FLOAT_EQ(two->getPositionX(), 3);
    EXPECT_FLOAT_EQ(two->getPositionY(), -4);
}

TEST_F(FieldLayersTest, SkillDimHoldsUntilItsEndAndTheFlashFades) {
    BattleFieldLayer* field = BattleFieldLayer::create();
    field->onEnter();
    auto* dim = static_cast<CCSprite*>(field->getChildByTag(BattleFieldLayer::kDimTag));
    auto* flash = static_cast<CCSprite*>(field->getChildByTag(BattleFieldLayer::kFlashTag));
    field->startSkillDim();
    EXPECT_TRUE(dim->isVisible());
    EXPECT_EQ(dim->getOpacity(), 180);
    // Long enough for the flash to fade out, while the dim has no end of its own and waits for
    // endSkillDim.
    step(0.4f);
    EXPECT_FALSE(flash->isVisible());
    EXPECT_TRUE(dim->isVisible());
    EXPECT_EQ(dim->getOpacity(), 180);
    field->endSkillDim();
    step(0.7f);
    EXPECT_FALSE(dim->isVisible());
    field->onExit();
}
