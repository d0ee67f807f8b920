/*
 * Carries out a battle's story events on the scene, moving cards, commanders and panels and
 * changing the level or boss phase in the middle of a battle. The scene's idle flag paces the
 * script: timed events clear it and a delayed callback sets it again, while a talk sets it on
 * closing. Level and phase changes rewrite the shared battle parameters, load a new story and let
 * the scene go on through a short delayed step. attach must run first, as it ties the object to
 * the scene, the story manager and the tutorial's callbacks.
 */
#include "battle/view/BattleStoryActions.h"

#include "BattleFTUETextLayer.h"
#include "battle/AutoBattleController.h"
#include "battle/BattleSetup.h"
#include "battle/BattleSetupLoader.h"
#include "battle/BattleSide.h"
#include "battle/BattleStaticData.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/bosses/Boss.h"
#include "battle/bosses/BossView.h"
#include "battle/view/BattleAfterBattle.h"
#include "battle/view/BattleCommandUILayer.h"
#include "battle/view/BattleEffectLayer.h"
#include "battle/view/BattleGameUILayer.h"
#include "battle/view/BattleHudLayout.h"
#include "battle/view/BattleScene.h"
#include "battle/view/BattleTutorialSteps.h"
#include "battle/view/CommanderSprite.h"
#include "battle/view/HeroSprite.h"
#include "home/HomeData.h"
#include "map/model/MapDungeonRegistry.h"
#include "map/StageStoryManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "session/CGameSceneManager.h"
#include "player/FTUEManager.h"

using namespace cocos2d;

namespace {
// Finds a card by slot. The result is null without a data manager, without a hero in the slot, or
// when the hero's sprite is not a HeroSprite, so callers test it.
HeroSprite* cardOf(int side, int slot) {
    DataManager* dm = DataManager::getInstance();
    Hero* h = dm ? dm->getHero(side, slot) : nullptr;
    return h ? dynamic_cast<HeroSprite*>(h->getSprite()) : nullptr;
}

// The same lookup by row and column, for playEnterMoves, which walks the grid and not the slots.
HeroSprite* cardAt(int side, int row, int column) {
    DataManager* dm = DataManager::getInstance();
    Hero* h = dm ? dm->getHeroAt(side, row, column) : nullptr;
    return h ? dynamic_cast<HeroSprite*>(h->getSprite()) : nullptr;
}

// Asks the battle data, not the view: a commander can exist here while its sprite is still not
// found on the command layer.
bool hasCommander(int side) {
    DataManager* dm = DataManager::getInstance();
    return dm && dm->getCommander(side);
}

// The 1-based place of the pending battle's level in its dungeon's list; 0 when the map does not
// know it.
int pendingLevelPosition() {
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    MapDungeonArea* area = MapDungeonRegistry::getInstance()->findDungeon(player->getBattleDungeonId());
    // The area is tested in the loop condition, so an unknown dungeon falls through to 0. With
    // levels 11, 12 and 13 in the list and 12 pending, the result is 2.
    for (int i = 0; area && i < area->getLevelCount(); ++i)
        if (area->getLevelIdAt(i) == player->getBattleLevelId()) return i + 1;
    return 0;
}

int pendingDungeonId() {
    return CGamePlayerInfoManager::getInstance()->getBattleDungeonId();
}

// The dictionary holds objects, so numbers are written as text too; a value already under the key
// is replaced.
void setText(CCDictionary* d, const char* key, const std::string& value) {
    d->setObject(CCString::create(value), key);
}
}  // namespace

// The result is autoreleased, so it lives on only if someone retains it; attach does this by
// making it the scene's user object.
BattleStoryActions* BattleStoryActions::create(BattleScene* scene) {
    auto* a = new BattleStoryActions();
    if (a->init(scene)) {
        a->autorelease();
        return a;
    }
    delete a;
    return nullptr;
}

bool BattleStoryActions::init(BattleScene* scene) {
    if (!scene) return false;
    m_scene = scene;
    // Both helpers are retained here and released in the destructor, so the pointers stay valid
    // for as long as these actions exist.
    m_tutorial = BattleTutorialSteps::create(scene);
    m_tutorial->retain();
    m_afterBattle = BattleAfterBattle::create(scene);
    m_afterBattle->retain();
    return true;
}

BattleStoryActions::~BattleStoryActions() {
    StageStoryManager* story = StageStoryManager::getInstance();
    // Cleared only while the manager still points to this object, so that the end of an old scene
    // does not wipe out the entry of a newer one.
    if (story->getScene() == this) story->setScene(nullptr);
    CC_SAFE_RELEASE(m_tutorial);
    CC_SAFE_RELEASE(m_afterBattle);
}

BattleStoryActions* BattleStoryActions::attach(BattleScene* scene) {
    // A second call returns the first object and connects nothing again. A null scene gets through
    // of() and is turned down by create, so the scene is not touched before it is known to exist.
    if (BattleStoryActions* existing = of(scene)) return existing;
    BattleStoryActions* actions = create(scene);
    if (!actions) return nullptr;
    // The scene retains its user object, which keeps the autoreleased actions alive after this
    // call.
    scene->setUserObject(actions);
    // A scene that plays the story itself keeps it; these actions then serve its tutorial.
    StageStoryManager* story = StageStoryManager::getInstance();
    if (!dynamic_cast<StageStoryScene*>(static_cast<CCObject*>(scene))) story->setScene(actions);
    BattleTutorialSteps* tutorial = actions->getTutorial();
    // A layer of another class is left unconnected, and the scene still gets its actions.
    if (auto* hud = dynamic_cast<BattleGameUILayer*>(scene->getGameUILayer()))
        hud->setTutorialTouchTarget(tutorial, fieldtouch_selector(BattleTutorialSteps::onTutorialTouch));
    if (auto* panels = dynamic_cast<BattleCommandUILayer*>(scene->getCommandUILayer()))
        panels->createCommanderPanels(tutorial,
                                      commandermana_selector(BattleTutorialSteps::onCommanderManaChanged));
    return actions;
}

BattleStoryActions* BattleStoryActions::of(BattleScene* scene) {
    return scene ? dynamic_cast<BattleStoryActions*>(scene->getUserObject()) : nullptr;
}

// A running fight holds the script back even when the flag says idle.
bool BattleStoryActions::isStoryIdle() {
    return m_scene->isStoryIdle() && !m_scene->isFighting();
}

void BattleStoryActions::holdStory(float seconds) {
    m_scene->haltStory();
    // Drops the callback of an earlier hold, which would set the flag too soon: a 2.8 s hold begun
    // halfway through a 1 s hold ends at 3.3 s, not at 1 s. It stops whatever other actions run on
    // the scene node as well.
    m_scene->stopAllActions();
    m_scene->runAction(CCSequence::createWithTwoActions(
        CCDelayTime::create(seconds),
        CCCallFunc::create(this, callfunc_selector(BattleStoryActions::onStoryDelayOver))));
}

void BattleStoryActions::onStoryDelayOver() {
    m_scene->setStoryIdle();
}

void BattleStoryActions::playEnterMoves(int side) {
    // Covers one or two rows of five columns, depending on the setup; cells without a card are
    // passed over.
    int rows = BattleSetup::shared().sides[side].hasBackRow ? 2 : 1;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < 5; ++column)
            if (HeroSprite* card = cardAt(side, row, column)) card->playEnterMove();
}

void BattleStoryActions::storyHeroesEnter() {
    holdStory(1.0f);
    playEnterMoves(0);
}

void BattleStoryActions::storyCommandersEnter() {
    holdStory(2.8f);
    playCommanderIntroduction();
}

void BattleStoryActions::storyEnemyEnter() {
    float seconds = 1.5f;
    DataManager* dm = DataManager::getInstance();
    // A boss takes the place of the enemy cards only for enemy type 2; if it is not there, the
    // cards walk on instead.
    Boss* boss = dm && battleParams().enemy_type == 2 ? dm->getBoss(1) : nullptr;
    if (boss) {
        BossView* sprite = boss->getSprite();
        // The boss view reports how long its entrance takes, so the hold has to come after this.
        // Without a view the length is 0 and the story goes on almost at once.
        seconds = sprite ? sprite->playEnter() : 0;
    } else {
        playEnterMoves(1);
    }
    holdStory(seconds);
}

void BattleStoryActions::storyEnemyCommanderShow() {
    holdStory(0.8f);
    // The hold is already set, so the script waits its 0.8 s even when there is no commander
    // sprite to fade.
    if (CommanderSprite* c = CommanderSprite::find(m_scene->getCommandUILayer(), 1)) c->fadeIn();
}

void BattleStoryActions::storyOwnCommanderHide() {
    holdStory(0.8f);
    if (CommanderSprite* c = CommanderSprite::find(m_scene->getCommandUILayer(), 0)) c->fadeOut();
}

void BattleStoryActions::storyEnemyCommanderHide() {
    holdStory(0.8f);
    if (CommanderSprite* c = CommanderSprite::find(m_scene->getCommandUILayer(), 1)) c->fadeOut();
}

void BattleStoryActions::storyTalk(const char* text) {
    // No timer is set here: the flag comes back only through onTalkClosed, however long the player
    // reads.
    m_scene->haltStory();
    m_scene->stopAllActions();
    if (auto* panels = dynamic_cast<BattleCommandUILayer*>(m_scene->getCommandUILayer()))
        panels->raiseBottomPanel();
    // Another talk already showing would never close this one: the story goes on at once.
    if (!CGameSceneManager::getInstance()->showTalking(text, 0, nullptr, nullptr, this,
                                                       callfunc_selector(BattleStoryActions::onTalkClosed)))
        onTalkClosed();
}

// Undoes both things storyTalk did, the raised panel and the cleared flag, whether the talk calls
// it or storyTalk does.
void BattleStoryActions::onTalkClosed() {
    if (auto* panels = dynamic_cast<BattleCommandUILayer*>(m_scene->getCommandUILayer()))
        panels->restoreBottomPanel();
    m_scene->setStoryIdle();
}

void BattleStoryActions::showFTUEText() {
    if (auto* text = dynamic_cast<BattleFTUETextLayer*>(m_scene->getChildByTag(BattleScene::kFTUETextTag)))
        text->startText();
}

void BattleStoryActions::hideCommandPanels() {
    if (auto* panels = dynamic_cast<BattleCommandUILayer*>(m_scene->getCommandUILayer())) {
        panels->hideTopPanels();
        panels->hideBottomPanel();
    }
}

void BattleStoryActions::runOpeningStep() {
    // The boss phases stop the scene's update, so it is started again before the flag lets the
    // story go on.
    m_scene->scheduleUpdate();
    m_scene->setStoryIdle();
}

void BattleStoryActions::scheduleOpeningStep() {
    // Takes away a pending hold's callback, which could otherwise set the flag before the opening
    // step has run.
    m_scene->stopAllActions();
    m_scene->runAction(CCSequence::createWithTwoActions(
        CCDelayTime::create(0.1f),
        CCCallFunc::create(this, callfunc_selector(BattleStoryActions::runOpeningStep))));
}

void BattleStoryActions::loadStoryLevel(const char* name) {
    m_scene->haltStory();
    // A null name counts as empty. The name "A" gives Data/A_Story.dat for the script and
    // Data/A_Data.dat for the battle.
    std::string storyPath = std::string("Data/") + (name ? name : "") + "_Story.dat";
    std::string dataPath = std::string("Data/") + (name ? name : "") + "_Data.dat";
    // The name comes from a story file: it may only name a file directly under "Data/".
    if (!isAllowedStoryPath(storyPath)) {
        CCLogLevel(LogLevel::Warning, "story: tutorial level name refused");
        // The story was halted above, so even a refused name needs the opening step; without it
        // the script would wait for good.
        return scheduleOpeningStep();
    }
    BattleParams& p = battleParams();
    // Tutorial status 1 moves on to the second tutorial setup; otherwise the parameters are set
    // again from the current dungeon and level.
    if (p.ftue_status == 1)
        setTutorialBattleParams(2, p.dungeon_id);
    else
        setStageBattleParams(p.dungeon_id, p.level_id);
    StageStoryManager* story = StageStoryManager::getInstance();
    story->loadStory(storyPath.c_str());

    CCDictionary* data = BattleStaticData::get()->loadDictionaryFile(dataPath.c_str());
    // A missing file, "local" or "commander" leaves the last pointer null, so one test decides
    // whether the data can be used.
    CCDictionary* local = data ? dynamic_cast<CCDictionary*>(data->objectForKey("local")) : nullptr;
    CCDictionary* commander = local ? dynamic_cast<CCDictionary*>(local->objectForKey("commander")) : nullptr;
    DataManager* dm = DataManager::getInstance();
    if (commander && dm) {
        CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
        CCString* nickname = player->getNickname();
        // The player's own name, skill level and head id replace those in the file. This has to
        // happen before loadBattleInfo is given the data.
        setText(commander, "commander_name", nickname ? nickname->getCString() : "");
        setText(commander, "commander_skill_level", std::to_string(commanderSkillLevel()));
        setText(commander, "commander_id", std::to_string(player->getHeadId()));
        DataManager::loadBattleInfo(data, false);
        dm->resetBattle(1);
    } else {
        CCLogLevel(LogLevel::Warning,
                   "story: the tutorial level's battle data does not load; the battle goes on");
    }
    // Comes after loadStory, whose start flags it reads, and after the reset, so that it places
    // the heroes now in the battle. It also runs when the battle data did not load.
    placeStartingViews();
    scheduleOpeningStep();
}

void BattleStoryActions::placeStartingViews() {
    StageStoryManager* story = StageStoryManager::getInstance();
    DataManager* dm = DataManager::getInstance();
    for (int side = 0; side < 2 && dm; ++side) {
        bool heroes = side == 0 ? story->getPlayerHeroesShown() : story->getOpponentHeroesShown();
        bool commanderShown =
            side == 0 ? story->getPlayerCommanderShown() : story->getOpponentCommanderShown();
        for (int slot = 0; heroes; ++slot) {
            // The first empty slot ends the side, so heroes are expected in consecutive slots from
            // 0. A hero without a card is passed over and does not end the loop.
            if (!dm->getHero(side, slot)) break;
            if (HeroSprite* card = cardOf(side, slot)) card->placeAtHome();
        }
        if (commanderShown && hasCommander(side))
            if (CommanderSprite* c = CommanderSprite::find(m_scene->getCommandUILayer(), side)) c->show();
    }
}

void BattleStoryActions::enterBossPhase(int bossId, const char* storyFile, bool hideBottom) {
    AutoBattleController::destroyList();
    // The old enemies are sent off while the data manager still has them; the callers reset the
    // battle only after this method returns.
    for (int slot = 0; slot < 5; ++slot)
        if (HeroSprite* card = cardOf(1, slot)) card->playDeath();
    if (hasCommander(1))
        if (CommanderSprite* c = CommanderSprite::find(m_scene->getCommandUILayer(), 1)) c->fadeOut();
    if (auto* panels = dynamic_cast<BattleCommandUILayer*>(m_scene->getCommandUILayer())) {
        panels->hideTopPanels();
        if (hideBottom) panels->hideBottomPanel();
    }
    m_scene->haltStory();
    BattleParams& p = battleParams();
    // p refers to the shared parameters that setBossBattleParams is about to set, so the tutorial
    // status is copied first and written back at the end.
    int ftueStatus = p.ftue_status;
    setBossBattleParams(bossId, p.dungeon_id, -1, -1);
    StageStoryManager::getInstance()->loadStory(storyFile);
    // These flags come after setBossBattleParams so that it cannot overwrite them.
    p.enable_battle_prepare = false;
    p.skip_ready_go = true;
    p.special_boss = true;
    p.ftue_status = ftueStatus;
}

void BattleStoryActions::enterTutorialBossPhase1() {
    enterBossPhase(1106, "Data/FTUE_0_1_Story.dat", true);
    // enterBossPhase has just put the old status back, so clearing it must follow that call; the
    // second phase keeps the status.
    battleParams().ftue_status = 0;
    if (DataManager* dm = DataManager::getInstance()) dm->resetBattle(1);
    if (CCNode* effects = m_scene->getEffectLayer()) effects->removeAllChildren();
    if (CCNode* back = m_scene->getBackEffectLayer()) back->removeAllChildren();
    // The update stays off until runOpeningStep turns it on again 0.1 s later, once the new phase
    // is in place.
    m_scene->unscheduleUpdate();
    scheduleOpeningStep();
}

void BattleStoryActions::enterTutorialBossPhase2() {
    enterBossPhase(1050, "Data/FTUE_4_2_Story.dat", false);
    DataManager* dm = DataManager::getInstance();
    if (dm) dm->resetBattle(0);
    if (CCNode* effects = m_scene->getEffectLayer()) effects->removeAllChildren();
    if (CCNode* back = m_scene->getBackEffectLayer()) back->removeAllChildren();
    m_scene->unscheduleUpdate();
    scheduleOpeningStep();
    // Looked up after the reset, so the action is replayed on the boss the battle has now.
    if (Boss* boss = dm ? dm->getBoss(1) : nullptr) boss->replayCurrentAction();
}

void BattleStoryActions::startPreparation() {
    m_scene->haltStory();  // until the preparation ends
    m_scene->enterPreparation();
    if (auto* hud = dynamic_cast<BattleGameUILayer*>(m_scene->getGameUILayer()))
        hud->beginPreparationAfter(0);
    const BattleParams& p = battleParams();
    int tag = BattleHudLayout::talkGroupTag(BattleHudLayout::kTalkBeforeFight, p.dungeon_id,
                                            pendingLevelPosition());
    FTUEManager* ftue = FTUEManager::getInstance();
    // A step found for this level's tag comes first; the fixed steps for tutorial status 3 and 2
    // are tried only when none starts.
    if (ftue->startStepByType("4000000", tag, nullptr, nullptr)) return;
    if (p.ftue_status == 3)
        ftue->startStep("kFTUE_FTUE_1_5_3", nullptr, nullptr, CCPointZero);
    else if (p.ftue_status == 2)
        m_tutorial->runTutorialStep("kFTUE_FTUE_2_1_1");
}

void BattleStoryActions::startFight() {
    // The speeds are set before the fight begins, so its first moments already run at the default
    // speed.
    m_scene->setSpeedFactor(1);
    m_scene->setGameSpeed(battleParams().default_game_speed);
    beginFighting();
}

void BattleStoryActions::runPostBattleTalk() {
    // The position may be 0, when the map does not know the level, and is passed on as it is.
    m_afterBattle->runPostBattleTalk(pendingDungeonId(), pendingLevelPosition());
}

void BattleStoryActions::beginFighting() {
    m_scene->beginFighting();
}

int BattleStoryActions::commanderSkillLevel() {
    CCArray* groups = HomeData::getInstance()->getGroups();
    // Only the first group counts. With no groups, a first entry of another class or no commander,
    // the level falls back to 1.
    auto* first = groups && groups->count() ? dynamic_cast<Group*>(groups->objectAtIndex(0)) : nullptr;
    HomeCommander* commander = first ? first->getCommander() : nullptr;
    return commander ? commander->getSkillLevel() : 1;
}
