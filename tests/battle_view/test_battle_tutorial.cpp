/*
 * Drives a battle's tutorial steps and story actions on a real BattleScene, without putting that
 * scene on the director's stage. battleOnScene() loads a two-sided battle, builds the layers and
 * attaches the story; the tests then call hooks and callbacks directly, as the game would. Nothing
 * moves until step() pushes the action manager, so a check made right after a call sees the state
 * before time has passed. The battle, the scene and the story, tutorial and session managers are
 * singletons, and the fixture clears them after each test.
 */
#include <gtest/gtest.h>

#include "HudTestSupport.h"
#include "battle/BattleSide.h"
#include "battle/BattleTestSupport.h"
#include "battle/bosses/BossDragon.h"
#include "battle/bosses/BossTitanDragon.h"
#include "battle/view/BattleAfterBattle.h"
#include "battle/view/BattleCommandUILayer.h"
#include "battle/view/BattleFieldLayer.h"
#include "battle/view/BattleGameUILayer.h"
#include "battle/view/BattleScene.h"
#include "battle/view/BattleSceneView.h"
#include "battle/view/BattleStoryActions.h"
#include "battle/view/BattleTutorialSteps.h"
#include "battle/view/CommanderSprite.h"
#include "battle/view/HeroSprite.h"
#include "map/StageStoryManager.h"
#include "session/CGameSceneManager.h"
#include "player/FTUEManager.h"

using namespace battletest;
using namespace cocos2d;

namespace {
class BattleTutorialTest : public hudtest::HudTest {
protected:
    void SetUp() override {
        // The creator goes in before a battle is built, so the heroes get HeroSprite cards;
        // cardPoint() and the transformation test cast those sprites and need them to exist.
        HudTest::SetUp();
        HeroSprite::installCreator();
    }
    void TearDown() override {
        // Pairs with the onEnter() that battleOnScene() calls by hand. It comes before the scene
        // is purged because m_hud is a plain pointer to one of the scene's layers.
        if (m_hud) m_hud->onExit();
        HeroSprite::removeCreator();
        DataManager::destroyInstance();
        BattleScene::purgeInstance();
        StageStoryManager::purgeInstance();
        FTUEManager::purge();
        CGameSceneManager::purge();
        HudTest::TearDown();
    }
    // A battle with its cards on the scene's field, the HUD and the panels, the story attached.
    BattleStoryActions* battleOnScene(int ftueStatus, bool attach = true) {
        // The order matters here: the battle info is loaded before DataManager is created from it,
        // and the layers are built before the HUD and the field layer are fetched from the scene.
        setStageBattleParams(1, 1);
        CCDictionary* d = CCDictionary::create();
        d->setObject(info({{"ftue_status", std::to_string(ftueStatus).c_str()}, {"skip_ready_go", "true"}}),
                     "battle_info");
        d->setObject(sideEntry(fiveHeroes(0)), "local");
        d->setObject(sideEntry(fiveHeroes(20), 2), "remote");
        DataManager::loadBattleInfo(d, false);
        scene = BattleScene::getInstance();
        scene->buildLayers();  // the HUD and the command panels among them
        m_hud = dynamic_cast<BattleGameUILayer*>(scene->getGameUILayer());
        m_hud->onEnter();
        DataManager* dm = DataManager::create(12345, true, scene->getFieldLayer());
        dm->getSide(0)->activateFrontRow();
        dm->getSide(1)->activateFrontRow();
        // With attach false the scene is left without story actions and the result is null, so a
        // test can watch something else attach them.
        return attach ? BattleStoryActions::attach(scene) : nullptr;
    }
    // The scene is not on the stage: its actions and the bottom panel's are resumed to run.
    void step(float seconds) {
        // Goes straight to the action manager, so only actions advance, not scheduled updates.
        // Actions on a node that is not running start paused, hence the resume before the loop.
        // Time passes in slices of 0.01 s, about 160 updates for step(1.6f), and an interval
        // action spends its first update at zero elapsed time, so the tests leave some slack
        // around a duration.
        CCActionManager* m = CCDirector::sharedDirector()->getActionManager();
        m->resumeTarget(scene);
        if (CCNode* panels = scene->getCommandUILayer())
            m->resumeTarget(panels->getChildByTag(BattleCommandUILayer::kBottomPanelTag));
        for (float t = 0; t < seconds; t += 0.01f) m->update(0.01f);
    }
    static CCPoint cardPoint(int side, int slot) {
        return dynamic_cast<CCNode*>(DataManager::getInstance()->getHero(side, slot)->getSprite())
            ->getPosition();
    }
    // Counts commands still waiting in the queue, and only plain casts of the own side: a command
    // that carries a counter or a target side is left out.
    static int castsOf(int slot) {
        int n = 0;
        for (const BattleCommand& c : DataManager::getInstance()->getPendingCommands())
            if (c.kind == BattleCommand::kCast && c.side == 0 && c.slot == slot && c.counter == -1 &&
                c.targetSide == -1)
                ++n;
        return n;
    }

    // Both pointers are borrowed: the scene belongs to its singleton and the HUD to the scene, so
    // neither may be used after purgeInstance().
    BattleScene* scene = nullptr;
    BattleGameUILayer* m_hud = nullptr;
};
}  // namespace

// A guided tap passes through three states: paused but not yet listening, listening once the hand
// is shown, then cast and resumed. Touch kind 2 is answered here by the card in own slot 2.
TEST_F(BattleTutorialTest, FirstBattleGuidedTapWithin111PointsCastsAndResumes) {
    BattleStoryActions* actions = battleOnScene(0);
    BattleTutorialSteps* tutorial = actions->getTutorial();
    tutorial->setTutorialTouchKind(2);
    tutorial->pauseForTutorialTouch();
    EXPECT_TRUE(scene->isBattlePaused());
    EXPECT_FALSE(tutorial->isAwaitingTouch());
    // The touch is not accepted at the moment of the pause; it takes this delay before
    // isAwaitingTouch() turns true.
    step(1.6f);
    ASSERT_TRUE(tutorial->isAwaitingTouch());
    EXPECT_TRUE(m_hud->getChildByTag(BattleGameUILayer::kHand1Tag)->numberOfRunningActions() > 0);

    // The reference point is 15 below the card's centre.
    CCPoint ref = ccpSub(cardPoint(0, 2), ccp(0, 15));
    // One point outside the radius of 111, so it must neither cast nor resume.
    tutorial->onTutorialTouch(ccpAdd(ref, ccp(112, 0)));
    tutorial->onTutorialTouch(ccpAdd(cardPoint(0, 1), ccp(0, -15)));  // another card
    EXPECT_EQ(castsOf(2), 0);
    EXPECT_TRUE(scene->isBattlePaused());
    // Exactly 111 from the reference point still counts. That is 15 + 111 = 126 below the card's
    // centre, so a circle drawn around the centre itself would refuse this tap.
    tutorial->onTutorialTouch(ccpAdd(ref, ccp(0, -111)));
    EXPECT_EQ(castsOf(2), 1);
    EXPECT_FALSE(scene->isBattlePaused());
    EXPECT_FALSE(tutorial->isAwaitingTouch());
    EXPECT_FALSE(m_hud->getChildByTag(BattleGameUILayer::kHand1Tag)->isVisible());
}

TEST_F(BattleTutorialTest, HooksThatPauseForARefusedStepLeaveTheBattleRunning) {
    // No step tree: the tutorial manager refuses every step.
    BattleTutorialSteps* tutorial = battleOnScene(1)->getTutorial();
    // Had a hook left its pause in place after the refusal, the player would face a frozen battle
    // with no step to finish.
    tutorial->onBattleSecond(1);
    EXPECT_FALSE(scene->isBattlePaused());
    tutorial->onCommanderManaChanged(0, 4, true);
    EXPECT_FALSE(scene->isBattlePaused());
    // The status is switched on the live parameters, so the same tutorial object now gets the mana
    // hooks as in a battle of status 2, first below and then at 4 mana.
    battleParams().ftue_status = 2;
    tutorial->onCommanderManaChanged(0, 3, true);
    tutorial->onCommanderManaChanged(0, 4, true);
    EXPECT_FALSE(scene->isBattlePaused());
    // A battle paused by someone else stays paused.
    scene->pauseBattle();
    battleParams().ftue_status = 1;
    // The same call as at the start of the test, now on a battle that was already paused: undoing
    // its own pause must not undo the earlier one.
    tutorial->onBattleSecond(1);
    EXPECT_TRUE(scene->isBattlePaused());
}

TEST_F(BattleTutorialTest, StoryActionsHoldTheStoryForTheirTime) {
    BattleStoryActions* actions = battleOnScene(-1);
    // Gives a known starting point, so a later false from isStoryIdle() can only come from the
    // action under test.
    scene->setStoryIdle();
    actions->storyEmptyAction5();
    actions->storyEmptyAction7();
    EXPECT_TRUE(actions->isStoryIdle());  // the next event runs on the next frame
    actions->storyHeroesEnter();
    EXPECT_FALSE(actions->isStoryIdle());
    // The two checks bracket a hold of about one second: still held after 0.95 s, released by 1.05
    // s.
    step(0.95f);
    EXPECT_FALSE(actions->isStoryIdle());
    step(0.1f);
    EXPECT_TRUE(actions->isStoryIdle());
    // A later action cancels the pending continuation of an earlier one.
    actions->storyCommandersEnter();
    // Started with no step in between, so the hold of the commanders' entry is still pending when
    // this one replaces it.
    actions->storyEnemyCommanderShow();
    step(1.0f);
    EXPECT_TRUE(actions->isStoryIdle());
}

TEST_F(BattleTutorialTest, TalkHoldsTheStoryUntilTheOverlayCloses) {
    BattleStoryActions* actions = battleOnScene(-1);
    scene->setStoryIdle();
    auto* panels = static_cast<BattleCommandUILayer*>(scene->getCommandUILayer());
    actions->storyTalk("Talk.Story.1");
    step(0.2f);
    EXPECT_FALSE(actions->isStoryIdle());
    // The bottom panel has moved to y = 120 - 72 = 48 within the 0.2 s, and closing the talk
    // brings it back to 0 in the same time.
    EXPECT_FLOAT_EQ(panels->getChildByTag(BattleCommandUILayer::kBottomPanelTag)->getPositionY(), 120 - 72);
    // Called by hand, which ends the hold but leaves the overlay itself in place; the second talk
    // below depends on that.
    actions->onTalkClosed();  // the overlay's end callback
    step(0.2f);
    EXPECT_TRUE(actions->isStoryIdle());
    EXPECT_FLOAT_EQ(panels->getChildByTag(BattleCommandUILayer::kBottomPanelTag)->getPositionY(), 0);
    // The overlay has not closed its first talk: a talk event then does not hold the story for ever.
    actions->storyTalk("Talk.Story.2");
    EXPECT_TRUE(actions->isStoryIdle());
}

TEST_F(BattleTutorialTest, StoryManagerDrivesTheSceneThroughItsActions) {
    BattleStoryActions* actions = battleOnScene(-1);
    StageStoryManager* story = StageStoryManager::getInstance();
    // The manager talks to the attached actions, not to the scene itself, so attach() has to come
    // before any story step.
    EXPECT_EQ(story->getScene(), actions);
    story->loadStory("");
    scene->setStoryIdle();
    story->step();  // the own heroes walk on
    EXPECT_FALSE(actions->isStoryIdle());
    // A step taken while the heroes are still walking on must not move the phase. The 1.1 s that
    // follow outlast the hold, and only then does a step leave "before".
    story->step();
    EXPECT_EQ(story->getPhase(), StageStoryManager::kBefore);
    step(1.1f);
    story->step();  // end of "before": no preparation in this battle
    EXPECT_EQ(story->getPhase(), StageStoryManager::kAfter);
}

// The first battle's two boss phases on its scene: each puts its boss on the emptied enemy row with
// its own story, without preparation or ready-go, and the fight goes on after the opening step.
TEST_F(BattleTutorialTest, TheFirstBattlesBossPhasesPutTheTitanThenTheDragonOnTheEnemyRow) {
    // Both bosses need their static rows before the phases are entered, since each phase looks its
    // boss up by id.
    data.exec("INSERT INTO BossStaticData VALUES (1106, 8, 0, 3000, 20, 1, 2), (1050, 1, 0, 3000, 20, 1, 2);");
    BattleStoryActions* actions = battleOnScene(0);
    // The class to expect cannot be stored as data for dynamic_cast, so each row carries a small
    // function that makes the check.
    const struct {
        void (BattleStoryActions::*enter)();
        int bossId;
        const char* story;
        bool (*isBoss)(Boss*);
    } phases[] = {
        {&BattleStoryActions::enterTutorialBossPhase1, 1106, "Data/FTUE_0_1_Story.dat",
         [](Boss* b) { return dynamic_cast<BossTitanDragon*>(b) != nullptr; }},
        {&BattleStoryActions::enterTutorialBossPhase2, 1050, "Data/FTUE_4_2_Story.dat",
         [](Boss* b) { return dynamic_cast<BossDragon*>(b) != nullptr; }},
    };
    // Both phases run on one battle in their order of play, so the second also has to replace the
    // first one's boss, story and parameters.
    for (const auto& phase : phases) {
        scene->setStoryIdle();
        (actions->*phase.enter)();
        const BattleParams& p = battleParams();
        EXPECT_EQ(p.boss_id, phase.bossId);
        EXPECT_EQ(p.ftue_status, 0);  // still the first battle
        EXPECT_TRUE(p.special_boss && p.skip_ready_go && !p.enable_battle_prepare) << phase.bossId;
        EXPECT_EQ(StageStoryManager::getInstance()->getStoryPath(), phase.story);
        Boss* boss = DataManager::getInstance()->getSide(1)->getBoss();
        ASSERT_NE(boss, nullptr) << phase.bossId;
        EXPECT_TRUE(phase.isBoss(boss)) << phase.bossId;
        // The battle began with five enemy heroes; slot 0 being empty shows that the row was
        // cleared for the boss.
        EXPECT_EQ(DataManager::getInstance()->getHero(1, 0), nullptr) << phase.bossId;
        EXPECT_FALSE(actions->isStoryIdle());
        step(0.15f);
        EXPECT_TRUE(actions->isStoryIdle()) << phase.bossId;
    }
}

TEST_F(BattleTutorialTest, TheBattlesFirstReportBringsTheCommanderPanelsAndTheTutorial) {
    // Built without the story, so the panels and actions found later must come from the view's
    // first mana report.
    battleOnScene(-1, false);
    BattleSceneView view(scene);
    CCNode* panels = scene->getCommandUILayer();
    EXPECT_EQ(CommanderSprite::find(panels, 0), nullptr);
    view.showCommanderMana(0, 2.5f);
    CommanderSprite* own = CommanderSprite::find(panels, 0);
    ASSERT_TRUE(own);
    EXPECT_FLOAT_EQ(own->getShownMana(), 2.5f);
    EXPECT_TRUE(CommanderSprite::find(panels, 1));
    BattleStoryActions* actions = BattleStoryActions::of(scene);
    ASSERT_TRUE(actions);
    EXPECT_EQ(BattleStoryActions::attach(scene), actions);  // once per scene
    CommanderSprite* enemy = CommanderSprite::find(panels, 1);
    // At least one life is required, because the icon checked below is numbered lives - 1. With 3
    // lives the hurt leaves 2, and the icon at index 2 is the one that goes.
    int lives = enemy->getLifeIconCount();
    ASSERT_GT(lives, 0);
    view.playCommanderHurt(1, lives - 1);
    EXPECT_EQ(enemy->getContainer()->getChildByTag(CommanderSprite::kCrystalTag + lives - 1), nullptr);
}

TEST_F(BattleTutorialTest, TransformationCardIsHero44InSlotTwoRisingToItsHome) {
    battleOnScene(-1);
    BattleAfterBattle* after = BattleAfterBattle::create(scene);
    after->playHeroTransformation();
    auto* card = dynamic_cast<HeroSprite*>(after->getTransformationCard());
    ASSERT_TRUE(card);
    EXPECT_EQ(card->getHeroId(), 44);
    EXPECT_EQ(card->getSide(), 0);
    EXPECT_EQ(card->getSlot(), 2);
    CCPoint home = dynamic_cast<HeroSprite*>(DataManager::getInstance()->getHero(0, 2)->getSprite())->getHomePosition();
    // No time has passed since the call, so this is the start of the rise: 400 points below the
    // home of the card that holds slot 2 in the battle.
    EXPECT_FLOAT_EQ(card->getPositionY(), home.y - 400);
}
