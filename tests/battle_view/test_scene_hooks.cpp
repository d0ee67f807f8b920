// What the battle rules tell the scene reaching the scene's dialogs, cards and layers: the pause
// dialog, the cards' touch and casting glow, the skill dim, the formation view, the PvP start
// messages and the journey's queued messages.
#include "gamedata/MessageObj.h"
#include "support/SceneTestSupport.h"
#include "battle/BattleTestSupport.h"
#include "battle/view/BattleCommandUILayer.h"
#include "battle/view/BattleEffectLayer.h"
#include "battle/view/BattleFieldLayer.h"
#include "battle/view/BattleScene.h"
#include "battle/view/BattleSceneView.h"
#include "battle/view/CommanderSprite.h"
#include "battle/view/HeroSprite.h"
#include "battle/bosses/BossView.h"
#include "map/journey/CGameHeroJourneyManager.h"
#include "support/recording/Hub.h"
#include "support/recording/Substitute.h"
#include "pvp/BattleMessageLayer.h"
#include "pvp/PVPManager.h"
#include "ui/CGameDialogLayer.h"

using namespace cocos2d;

namespace {
// One scene update advances the battle by this much. Cocos actions are driven separately through
// step(), so a test that needs both clocks has to move both.
const float kFrame = 1.0f / 30;

// A boss view that keeps the damage it is shown; the boss lets go of it.
class DamageView : public BossView {
public:
    // The view writes through the pointer and owns nothing, so the int has to live as long as
    // damage may still be shown.
    explicit DamageView(int* shown) : m_shown(shown) {}
    void setDamageText(int total) override { *m_shown = total; }

private:
    int* m_shown;
};

// Gives a test write access to the inherited sprite, so that a view can be put on the boss by
// hand.
class ViewedBoss : public battletest::FakeBoss {
public:
    void attach(BossView* view) { sprite = view; }
};

// Builds the scene's layers without putting the scene on stage. battle() then creates the rules
// with this scene as their view, and runningBattle() takes them on into the fight. Each test
// drives time itself, with scene->update() for the battle and step() for the actions.
class SceneHooksTest : public apptest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        start();
        BattleSetup::purge();
        std::string error;
        ASSERT_TRUE(data.execFile(std::string(QOR_TEST_FIXTURES) + "/battle/static.sql", &error)) << error;
        BattleStaticData::install(&data);
        // Both hooks are global, so TearDown takes them back. The card lookups below cast each
        // hero's sprite to HeroSprite and yield null for any other class.
        Skill::setFactory(battletest::makeFakeSkill);
        HeroSprite::installCreator();
        scene = BattleScene::getInstance();
        // The layers must exist before the field can be entered here and before battle() hands the
        // field to the DataManager.
        scene->buildLayers();
        // The cards' actions run as on a scene on stage.
        scene->getFieldLayer()->onEnter();
        // The member starts on a null scene because the scene exists only from here on. battle()
        // passes the address of this member to the DataManager, so it is assigned in place and not
        // replaced by another object.
        view = BattleSceneView(scene);
    }
    // The rules go first, while the view and the field they were given still exist. The field then
    // leaves the stage before its scene is purged, and the static data is uninstalled only after
    // both. The null check covers a test that ended with the field already taken down.
    void TearDown() override {
        DataManager::destroyInstance();
        if (BattleFieldLayer* field = scene->getFieldLayer()) field->onExit();
        HeroSprite::removeCreator();
        BattleScene::purgeInstance();
        Skill::setFactory(nullptr);
        PVPManager::destroyInstance();
        CGameHeroJourneyManager::purgeInstance();
        BattleStaticData::install(nullptr);
        BattleSetup::purge();
        SceneTest::TearDown();
    }
    // A stage battle of the fixture's heroes with the scene as its view; the fight begun.
    DataManager* battle(bool replay = false) {
        // The stage parameters are set before the description is loaded and the battle is created
        // from it. The dictionaries come from create() and are autoreleased, so nothing is
        // released here.
        setStageBattleParams(1, 1);
        CCDictionary* d = CCDictionary::create();
        CCDictionary* info = CCDictionary::create();
        info->setObject(CCString::create("true"), "skip_ready_go");
        info->setObject(CCString::create(replay ? "true" : "false"), "is_replay");
        d->setObject(info, "battle_info");
        d->setObject(battletest::sideEntry(battletest::fiveHeroes(0)), "local");
        d->setObject(battletest::sideEntry(battletest::fiveHeroes(20), 2), "remote");
        DataManager::loadBattleInfo(d, false);
        // The fixed seed gives every run of a test the same random numbers.
        DataManager* dm = DataManager::create(12345, true, scene->getFieldLayer());
        dm->setViewDelegate(&view);
        return dm;
    }
    DataManager* runningBattle(bool replay = false) {
        // Stops as soon as the rules report kRunning, after ten updates (a third of a second) at
        // most. The state reached is not checked here, so a battle that fails to start shows up in
        // the expectations of the calling test.
        DataManager* dm = battle(replay);
        scene->beginFighting();
        for (int i = 0; i < 10 && dm->getState() != DataManager::kRunning; ++i) scene->update(kFrame);
        return dm;
    }
    static HeroSprite* cardOf(DataManager* dm, int side, int slot) {
        Hero* h = dm->getHero(side, slot);
        return h ? dynamic_cast<HeroSprite*>(h->getSprite()) : nullptr;
    }
    static HeroSprite* frontCard(DataManager* dm, int slot) {
        Hero* h = dm->getHeroAt(0, 0, slot);
        return h ? dynamic_cast<HeroSprite*>(h->getSprite()) : nullptr;
    }
    // Feeds the action manager in slices of 5 ms, so a test can look just before and just after a
    // moment in an animation. The added 0.5 rounds to the nearest slice where a plain cast would
    // cut off: 0.12 s becomes 24 updates even if the division falls slightly short. The battle's
    // frame counter is not driven from here.
    static void step(float seconds) {
        CCActionManager* m = CCDirector::sharedDirector()->getActionManager();
        for (int i = 0, n = int(seconds / 0.005f + 0.5f); i < n; ++i) m->update(0.005f);
    }
    CGameDialogLayer* box() { return manager->getMessageBox(); }

    // BattleStaticData gets the address of this member, which therefore has to last until TearDown
    // installs null.
    StaticDataFixture data;
    BattleScene* scene = nullptr;
    BattleSceneView view{nullptr};
};
}  // namespace

TEST_F(SceneHooksTest, ThePauseCommandPausesUnderTheSnapshotAndResumeGoesOn) {
    DataManager* dm = runningBattle();
    // The command is only queued here; the update that follows carries it out, and the dialog is
    // expected after that.
    dm->addCommand(2, 0, -1, 0, -1, 0, BattleCommand::kPause, 0, 0, 0, 0);
    scene->update(kFrame);
    EXPECT_TRUE(scene->isBattlePaused());
    EXPECT_TRUE(scene->getChildByTag(BattleScene::kSnapshotTag));
    ASSERT_TRUE(box());
    EXPECT_EQ(box()->getText(), "battlepause.msg");
    EXPECT_EQ(box()->getButtonText(0), "battlepause.resume");
    EXPECT_EQ(box()->getButtonText(1), "battlepause.quit");
    // The scene keeps being updated while paused, yet the battle's frame must stand still for all
    // five updates.
    int frame = dm->getFrame();
    for (int i = 0; i < 5; ++i) scene->update(kFrame);
    EXPECT_EQ(dm->getFrame(), frame);

    // Button 0 resumes. The pause flag and the snapshot go at once, without an update, and the
    // next update already has to move the battle's frame on.
    box()->runButton(0);
    EXPECT_FALSE(scene->isBattlePaused());
    EXPECT_FALSE(scene->getChildByTag(BattleScene::kSnapshotTag));
    scene->update(kFrame);
    EXPECT_GT(dm->getFrame(), frame);
    EXPECT_FALSE(dm->isBattleOver());
}

TEST_F(SceneHooksTest, QuittingFromThePauseLosesTheBattleAtTheNextStep) {
    DataManager* dm = runningBattle();
    // Opens the dialog directly through the view, with false for a battle that is not a replay, so
    // no command has to be processed first.
    view.showPauseDialog(false);
    ASSERT_TRUE(box());
    // Button 1 quits. It lifts the pause at once, since the loss is carried out by the battle's
    // own steps and those have to run again. The battle is therefore checked as over only after
    // some updates, with result 2 for the loss.
    box()->runButton(1);
    EXPECT_FALSE(scene->isBattlePaused());
    EXPECT_FALSE(battleParams().slow_after_battle);
    for (int i = 0; i < 3; ++i) scene->update(kFrame);
    EXPECT_TRUE(dm->isBattleOver());
    EXPECT_EQ(dm->getResult(), 2);
}

// A replay has no loss to play out: the same button 1 clears the scene on the spot and drops the
// battle description, with no update in between.
TEST_F(SceneHooksTest, QuittingAReplayFromThePauseLeavesTheBattle) {
    runningBattle(true);
    view.showPauseDialog(true);
    ASSERT_TRUE(box());
    EXPECT_EQ(box()->getText(), "battlepause.msg.replay");
    box()->runButton(1);
    EXPECT_EQ(scene->getPhase(), BattleScene::kCleared);
    EXPECT_EQ(BattleSetup::shared().description, nullptr);
}

TEST_F(SceneHooksTest, CardsTakeTouchesFromReadyGoUntilTheEndAndGlowWhileACastWaits) {
    DataManager* dm = runningBattle();
    for (int side = 0; side < 2; ++side)
        for (int slot = 0; slot < 5; ++slot) EXPECT_TRUE(cardOf(dm, side, slot)->isTouchRegistered());

    // The mana is there so that the cast of slot 1 can be paid for when the command is processed.
    dm->getCommander(0)->addMana(100);
    dm->addCommand(0, 1, -1, -1, -1, 0, BattleCommand::kCast, 0, 0, dm->getFrame(), 0);
    // The glow is expected as soon as the command is queued. It is hidden afterwards and not
    // removed, so the same pointer serves for both checks.
    CCNode* pulse = cardOf(dm, 0, 1)->cardChild(HeroSprite::kCastingPulseTag);
    ASSERT_TRUE(pulse);
    EXPECT_TRUE(pulse->isVisible());
    // Called directly in place of a scene update: the command is due at the current frame, so it
    // is taken without the battle advancing.
    dm->processCommands();
    EXPECT_FALSE(pulse->isVisible());

    dm->quitFromPause();
    // The cast's freeze holds the steps a while; the first one after it ends the battle.
    for (int i = 0; i < 200 && !dm->isBattleOver(); ++i) scene->update(kFrame);
    ASSERT_TRUE(dm->isBattleOver());
    for (int side = 0; side < 2; ++side)
        for (int slot = 0; slot < 5; ++slot) EXPECT_FALSE(cardOf(dm, side, slot)->isTouchRegistered());
}

TEST_F(SceneHooksTest, ACastDimsTheFieldUntilTheFreezeHoldEnds) {
    runningBattle();
    auto* dim = static_cast<CCSprite*>(scene->getFieldLayer()->getChildByTag(BattleFieldLayer::kDimTag));
    view.pauseForCast();
    EXPECT_TRUE(dim->isVisible());
    EXPECT_EQ(dim->getOpacity(), 180);
    // 31 updates of 1/30 s come to about 1.03 s, just enough for a hold of one second to run out.
    // The hold is counted by scene updates but the dim fades by an action, which is why step() has
    // to follow before the dim is gone.
    for (int i = 0; i < 31; ++i) scene->update(kFrame);
    EXPECT_FALSE(scene->isCastFreezeHolding());
    step(0.7f);
    EXPECT_FALSE(dim->isVisible());
}

TEST_F(SceneHooksTest, TheFormationViewLightsTheAurasAndDropsTheCardsOneByOne) {
    DataManager* dm = battle();
    BattleFieldLayer* field = scene->getFieldLayer();
    // The battle has been created but not begun, as the formation view belongs before the fight.
    field->startFormationView();
    step(0.1f);
    for (int slot = 0; slot < 5; ++slot) EXPECT_TRUE(frontCard(dm, slot)->cardChild(HeroSprite::kAuraTag)->isVisible());

    field->endFormationView();
    // Slot 0 drops at 0.1 s and slot 4 at 0.5 s, one card every 0.1 s. At 0.12 s the first card is
    // on its way, seen by its scale above 1, while the last has not moved. The further 0.5 s
    // brings the clock to 0.62 s, when slot 4 is 0.12 s into its own drop.
    step(0.12f);
    EXPECT_GT(frontCard(dm, 0)->cardNode()->getScale(), 1.0f);   // dropped after 0.1 s
    EXPECT_FLOAT_EQ(frontCard(dm, 4)->cardNode()->getScale(), 1.0f);  // waits for 0.5 s
    step(0.5f);
    EXPECT_GT(frontCard(dm, 4)->cardNode()->getScale(), 1.0f);
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_FALSE(frontCard(dm, slot)->cardChild(HeroSprite::kAuraTag)->isVisible());
}

TEST_F(SceneHooksTest, TheFightDiscardsTheJourneyMessagesAnEarlierBattleLeft) {
    CGameHeroJourneyManager* journey = CGameHeroJourneyManager::getInstance();
    journey->queueBattleMessage(JourneyMsgObj::createAttendBattle(1, -1, -1, true, -1, 1, 1, 0, 0, 0, 0, 0, 0));
    battle();
    scene->beginFighting();
    // Read after the fight has begun, so that only a message still in the queue at this point
    // could raise the count.
    int before = journey->getProcessedCount();
    journey->processPendingMessages();
    EXPECT_EQ(journey->getProcessedCount(), before);
}

TEST(BattleMessageLayerTest, OpponentReadyAndLostConnectionAndTheirRemoval) {
    // This test has no fixture, so it opens its own autorelease pool. Popping it lets the layer go
    // before the director is purged.
    CCPoolManager::sharedPoolManager()->push();
    BattleMessageLayer* layer = BattleMessageLayer::create();
    layer->showOpponentReady();
    layer->showOpponentReady();
    layer->showLostConnection();
    // Three calls but two children: a second opponent-ready message is not added while the first
    // one is up.
    EXPECT_EQ(layer->getChildrenCount(), 2u);
    layer->removeWaitMessages();
    EXPECT_FALSE(layer->getChildByTag(BattleMessageLayer::kOpponentReadyTag));
    // The lost connection stays.
    EXPECT_TRUE(layer->getChildByTag(BattleMessageLayer::kLostConnectionTag));
    CCPoolManager::sharedPoolManager()->pop();
    CCDirector::purgeSharedDirector();
}

TEST_F(SceneHooksTest, ALastStandTalkThatCannotStartLeavesTheBattleRunning) {
    DataManager* dm = runningBattle();
    // A refused talk must not leave the battle waiting for an end that never comes, so the phase
    // is checked and then the frame after one more update.
    dm->onOwnLastStand();  // no tutorial step tree: the talk is refused
    EXPECT_TRUE(scene->isFighting());
    int frame = dm->getFrame();
    scene->update(kFrame);
    EXPECT_GT(dm->getFrame(), frame);
}

TEST_F(SceneHooksTest, TheBossShowsTheBattlesTotalDamage) {
    DataManager* dm = battle();
    auto* boss = new ViewedBoss();
    int shown = -1;
    boss->attach(new DamageView(&shown));
    dm->getSide(1)->setBoss(boss);
    // The view is handed the running total and not the single hit: 120 and then 30 leave 150,
    // where the last hit alone would leave 30.
    dm->addBossDamage(120);
    dm->addBossDamage(30);
    EXPECT_EQ(shown, 150);
}

TEST_F(SceneHooksTest, EnteringTheBattleForgetsTheMapHub) {
    // Has to be in place before the call below, whose forgetHub it counts. The scene's callback is
    // called by hand, so no transition needs to run.
    recording::Substitute<recording::Hub> hub;
    scene->onEnterTransitionDidFinish();
    EXPECT_EQ(hub.count("forgetHub"), 1);
}

TEST_F(SceneHooksTest, TheEffectsOfSkills26To50SitAtTheCardsAndRemoveThemselves) {
    runningBattle();
    CCNode* layer = scene->getEffectLayer();
    CCNode* back = scene->getBackEffectLayer();
    ASSERT_TRUE(layer && back);
    // Their actions run as on a scene on stage.
    layer->onEnter();
    back->onEnter();
    unsigned before = layer->getChildrenCount() + back->getChildrenCount();
    for (int id : {29, 32, 33, 35, 36, 40, 41, 47, 49, 50}) {
        // Counted over both layers together, because an effect may put its pieces in front of the
        // cards or behind them.
        unsigned n = layer->getChildrenCount() + back->getChildrenCount();
        view.playSkillEffect(id, 1, 0, 2, 1, 2);
        // The scythe's mark goes on the card itself.
        if (id != 29) {
            EXPECT_GT(layer->getChildrenCount() + back->getChildrenCount(), n) << id;
        }
    }
    // An effect for a number without pieces of its own does nothing.
    view.playSkillEffect(48, 0, 0, 2, 1, 2);
    // Longer than any of these effects lasts. The count must be back at its start, so a piece that
    // failed to remove itself would show here.
    step(5);
    EXPECT_EQ(layer->getChildrenCount() + back->getChildrenCount(), before);
    layer->onExit();
    back->onExit();
}

TEST_F(SceneHooksTest, TheLaterSkillsShowTheirGlowBladeAndDelayedParticles) {
    DataManager* dm = runningBattle();
    CCNode* layer = scene->getEffectLayer();
    CCNode* command = scene->getCommandUILayer();
    ASSERT_TRUE(layer && command);
    layer->onEnter();
    command->onEnter();

    // 46 and 59: the caster's glow pulses for a skill of type 3 and stays dark for another type.
    for (int id : {46, 59}) {
        for (int type : {3, 1}) {
            HeroSprite* card = cardOf(dm, 0, 1);
            ASSERT_TRUE(card);
            // The pulse runs for ever, so the one from the round before would still be on the card
            // and the check for a dark card would fail.
            if (CCNode* old = card->cardChild(HeroSprite::kGlowPulseTag)) old->removeFromParent();
            SkillLevelInfo skill;
            skill.skillId = id;
            skill.type = type;
            // The type is read from the card's skill, so it must be set before the effect is
            // played. The effect's fourth argument, 1, names the same slot as the card fetched
            // above.
            card->setSkillInfoAndCost(skill);
            view.playSkillEffect(id, 0, 0, 1, -1, -1);
            CCNode* glow = card->cardChild(HeroSprite::kGlowPulseTag);
            if (type != 3) {
                EXPECT_FALSE(glow) << id;
                continue;
            }
            ASSERT_TRUE(glow) << id;
            auto* rgba = dynamic_cast<CCRGBAProtocol*>(glow);
            ASSERT_TRUE(rgba);
            // The pulse takes one second up to 255 and one second down to 50, so each whole second
            // lands on an end of the swing.
            step(1.0f);
            EXPECT_EQ(rgba->getOpacity(), 255) << id;
            step(1.0f);
            EXPECT_EQ(rgba->getOpacity(), 50) << id;
            step(1.0f);  // and again, for ever
            EXPECT_EQ(rgba->getOpacity(), 255) << id;
            EXPECT_TRUE(glow->isVisible());
        }
    }

    // 60: the blade flies from the caster (slot 2 of side 0: 19 ticks) to the enemy commander over
    // the command layer, and is gone once it arrives.
    if (auto* panels = dynamic_cast<BattleCommandUILayer*>(command)) panels->createCommanderPanels(nullptr, nullptr);
    CommanderSprite* enemy = CommanderSprite::find(command, 1);
    ASSERT_TRUE(enemy);
    // Taken after the panels are made, so that the one extra child below can only be the blade.
    unsigned before = command->getChildrenCount();
    view.playSkillEffect(60, 0, 0, 2, 1, -1);
    ASSERT_EQ(command->getChildrenCount(), before + 1);
    CCNode* blade = dynamic_cast<CCNode*>(command->getChildren()->lastObject());
    ASSERT_TRUE(blade);
    EXPECT_EQ(blade->getZOrder(), 999999);
    // The layer drops the blade when it arrives, but its last position is still read after that.
    // The retain keeps it alive until the release below.
    blade->retain();
    // 19 ticks of 1/30 s are about 0.633 s. This stops at 0.615 s, with the blade still flying and
    // already near its goal; the next 0.05 s passes the arrival.
    step(19 / 30.0f - 0.02f);
    EXPECT_EQ(command->getChildrenCount(), before + 1);
    EXPECT_LT(ccpDistance(blade->getPosition(), enemy->getHitPoint()), 40.0f);
    step(0.05f);
    EXPECT_EQ(command->getChildrenCount(), before);
    EXPECT_TRUE(ccpDistance(blade->getPosition(), enemy->getHitPoint()) < 0.5f);
    blade->release();

    // 65: the particles wait for the armature, show for a second, then go.
    before = layer->getChildrenCount();
    view.playSkillEffect(65, 0, 0, 3, 0, 1);
    ASSERT_EQ(layer->getChildrenCount(), before + 1);
    CCNode* particles = dynamic_cast<CCNode*>(layer->getChildren()->lastObject());
    ASSERT_TRUE(particles);
    EXPECT_FALSE(particles->isVisible());
    // The particles must be showing by 0.55 s. With one second on show they are gone by 1.55 s,
    // the moment the next step reaches.
    step(0.55f);
    EXPECT_TRUE(particles->isVisible());
    step(1.0f);
    EXPECT_EQ(layer->getChildrenCount(), before);
    layer->onExit();
    command->onExit();
}
