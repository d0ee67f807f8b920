// The battle scene's story actions: what each story event does on the field, and how long the
// story waits before its next event.
#include "app/BattleFTUETextLayer.h"
#include "app/CGameSceneManager.h"
#include "battle/BattleSetup.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/view/BattleCommandUILayer.h"
#include "battle/view/BattleScene.h"
#include "battle/view/CommanderSprite.h"
#include "battle/view/HeroSprite.h"
#include "map/StageStoryManager.h"

using namespace cocos2d;

namespace {
// The cards of a side's first row, and of its second when the side fights with two rows.
template <class Fn>
void forEachEnteringCard(int side, Fn fn) {
    DataManager* dm = DataManager::getInstance();
    if (!dm) return;
    int rows = BattleSetup::shared().sides[side].hasBackRow ? 2 : 1;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < 5; ++column) {
            Hero* hero = dm->getHeroAt(side, row, column);
            if (auto* card = hero ? dynamic_cast<HeroSprite*>(hero->getSprite()) : nullptr) fn(card);
        }
}

CommanderSprite* commanderView(BattleScene* scene, int side) {
    CCNode* panels = scene->getCommandUILayer();
    return panels ? CommanderSprite::find(panels, side) : nullptr;
}
}  // namespace

void BattleScene::holdStory(float seconds) {
    m_storyIdle = false;
    stopAllActions();
    runAction(CCSequence::createWithTwoActions(
        CCDelayTime::create(seconds),
        CCCallFunc::create(this, callfunc_selector(BattleScene::setStoryIdle))));
}

void BattleScene::placeStartingViews() {
    StageStoryManager* story = StageStoryManager::getInstance();
    if (story->getPlayerHeroesShown()) forEachEnteringCard(0, [](HeroSprite* card) { card->placeAtHome(); });
    if (story->getOpponentHeroesShown())
        forEachEnteringCard(1, [](HeroSprite* card) { card->placeAtHome(); });
    if (story->getPlayerCommanderShown())
        if (CommanderSprite* own = commanderView(this, 0)) own->show();
    if (story->getOpponentCommanderShown())
        if (CommanderSprite* enemy = commanderView(this, 1)) enemy->show();
}

void BattleScene::storyHeroesEnter() {
    forEachEnteringCard(0, [](HeroSprite* card) { card->playEnterMove(); });
    holdStory(1.0f);
}

void BattleScene::storyCommandersEnter() {
    if (CommanderSprite* own = commanderView(this, 0)) own->playPrepare();
    holdStory(2.8f);
}

void BattleScene::storyEnemyEnter() {
    // A boss walks on in its own view; the boss views are not on the field yet.
    if (battleParams().enemy_type != 2)
        forEachEnteringCard(1, [](HeroSprite* card) { card->playEnterMove(); });
    holdStory(1.5f);
}

void BattleScene::storyEnemyCommanderShow() {
    if (CommanderSprite* enemy = commanderView(this, 1)) enemy->fadeIn();
    holdStory(0.8f);
}

void BattleScene::storyOwnCommanderHide() {
    if (CommanderSprite* own = commanderView(this, 0)) own->fadeOut();
    holdStory(0.8f);
}

void BattleScene::storyEnemyCommanderHide() {
    if (CommanderSprite* enemy = commanderView(this, 1)) enemy->fadeOut();
    holdStory(0.8f);
}

void BattleScene::storyTalk(const char* text) {
    m_storyIdle = false;
    stopAllActions();
    if (auto* panels = dynamic_cast<BattleCommandUILayer*>(getCommandUILayer())) panels->raiseBottomPanel();
    bool shown = CGameSceneManager::getInstance()->showTalking(
        text, 0, nullptr, nullptr, this, callfunc_selector(BattleScene::onStoryTalkEnd));
    // Another talk already shows: the story goes on rather than waiting for an end that never comes.
    if (!shown) onStoryTalkEnd();
}

void BattleScene::onStoryTalkEnd() {
    if (auto* panels = dynamic_cast<BattleCommandUILayer*>(getCommandUILayer())) panels->restoreBottomPanel();
    m_storyIdle = true;
}

void BattleScene::loadStoryLevel(const char* name) {
    // The tutorial battles' later stages load through the tutorial's own steps.
    CCLogLevel(LogLevel::Info, "battle scene: story level %s", name ? name : "");
    holdStory(0.1f);
}

void BattleScene::enterTutorialBossPhase1() {
    holdStory(0.1f);
}

void BattleScene::enterTutorialBossPhase2() {
    holdStory(0.1f);
}

void BattleScene::showFTUEText() {
    // The text layer pauses the battle itself and ends the first battle when it is done.
    if (auto* text = dynamic_cast<BattleFTUETextLayer*>(getChildByTag(kFTUETextTag))) text->startText();
}

void BattleScene::hideCommandPanels() {
    if (auto* panels = dynamic_cast<BattleCommandUILayer*>(getCommandUILayer())) {
        panels->hideTopPanels();
        panels->hideBottomPanel();
    }
}
