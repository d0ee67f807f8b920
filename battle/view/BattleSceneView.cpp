/*
 * Passes what the battle rules report to the node that shows it: HUD, command panels, commander
 * panels, hero cards, boss, tutorial, result screen or the scene itself. Targets are looked up
 * afresh at each call, from the scene's layers by dynamic_cast or from DataManager by side and
 * slot, and the lookup helpers give null for one that is not there, so the update is skipped. Two
 * lookups also build things: storyOf attaches the story actions once the command panel layer
 * exists, and commanderOf creates commander panels that are still missing.
 */
#include "battle/view/BattleSceneView.h"
#include "battle/view/result/BattleResultLayer.h"

#include <algorithm>

#include "gamedata/text/TranslationDirector.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/HeroView.h"
#include "battle/view/BattleCommandUILayer.h"
#include "battle/view/BattleFieldLayer.h"
#include "battle/view/BattleGameUILayer.h"
#include "battle/view/BattleScene.h"
#include "battle/view/BattleStoryActions.h"
#include "battle/view/BattleTutorialSteps.h"
#include "battle/view/CommanderSprite.h"
#include "battle/view/HeroSprite.h"
#include "battle/view/TalkingBubbleSprite.h"
#include "battle/view/BattleUILayer.h"
#include "battle/bosses/Boss.h"
#include "battle/bosses/BossView.h"

using namespace cocos2d;

namespace {
// Null both for a null scene and for a game UI layer of another type, so callers need one test
// only.
BattleGameUILayer* hudOf(BattleScene* scene) {
    return scene ? dynamic_cast<BattleGameUILayer*>(scene->getGameUILayer()) : nullptr;
}

BattleCommandUILayer* panelsOf(BattleScene* scene) {
    return scene ? dynamic_cast<BattleCommandUILayer*>(scene->getCommandUILayer()) : nullptr;
}

// The story actions join the scene on its battle's first report: they bring the commander
// panels and the tutorial steps.
BattleStoryActions* storyOf(BattleScene* scene) {
    if (!scene) return nullptr;
    // Actions already attached are reused, so repeated reports do not attach a second set.
    if (BattleStoryActions* actions = BattleStoryActions::of(scene)) return actions;
    // With no command panel layer yet nothing is attached, and the next report tries again.
    return scene->getCommandUILayer() ? BattleStoryActions::attach(scene) : nullptr;
}

CommanderSprite* commanderOf(BattleScene* scene, int side) {
    // Runs before the panel is looked for, since attaching the story can itself bring the panels.
    BattleStoryActions* actions = storyOf(scene);
    auto* panels = scene ? dynamic_cast<BattleCommandUILayer*>(scene->getCommandUILayer()) : nullptr;
    if (!panels) return nullptr;
    // A battle state made after the story joined gets its panels on their first report.
    if (!CommanderSprite::find(panels, side) && actions)
        panels->createCommanderPanels(actions->getTutorial(),
                                      commandermana_selector(BattleTutorialSteps::onCommanderManaChanged));
    // Searched again because the panels may have just been made; still null if there were no
    // actions to make them with.
    return CommanderSprite::find(panels, side);
}

BattleTutorialSteps* tutorialOf(BattleScene* scene) {
    BattleStoryActions* actions = storyOf(scene);
    return actions ? actions->getTutorial() : nullptr;
}

// Null when there is no battle data, no hero in the slot, or the hero's sprite is not a
// HeroSprite.
HeroSprite* cardOf(int side, int slot) {
    DataManager* dm = DataManager::getInstance();
    Hero* hero = dm ? dm->getHero(side, slot) : nullptr;
    return hero ? dynamic_cast<HeroSprite*>(hero->getSprite()) : nullptr;
}
}  // namespace

void BattleSceneView::setHeroTouchEnabled(int side, int slot, bool enabled) {
    if (HeroSprite* card = cardOf(side, slot)) enabled ? card->enableTouch() : card->disableTouch();
}

void BattleSceneView::setCastingGlow(int side, int slot, bool shown) {
    if (HeroSprite* card = cardOf(side, slot)) shown ? card->showCastingGlow() : card->hideCastingGlow();
}

bool BattleSceneView::offerLastStandTalk() {
    BattleTutorialSteps* t = tutorialOf(m_scene);
    // Without a tutorial the answer is false: no talk was offered.
    return t && t->offerLastStandTalk();
}

void BattleSceneView::showBossDamage(int total) {
    DataManager* dm = DataManager::getInstance();
    Boss* boss = dm ? dm->getBoss(1) : nullptr;
    if (BossView* sprite = boss ? boss->getSprite() : nullptr) sprite->setDamageText(total);
}

bool BattleSceneView::isCastFreezeHolding() {
    // No scene counts as no freeze.
    return m_scene && m_scene->isCastFreezeHolding();
}

void BattleSceneView::onHeroDefeated(int side, int slot) {
    if (m_scene) m_scene->onHeroDefeated(side, slot);
}

void BattleSceneView::handOverAfterBattle() {
    if (!m_scene) return;
    // The running story is halted first, so that the halt does not touch the after-battle story
    // started next.
    m_scene->haltStory();
    m_scene->beginAfterBattleStory();
}

void BattleSceneView::setSpeedFactor(float factor) {
    if (m_scene) m_scene->setSpeedFactor(factor);
}

void BattleSceneView::showPauseDialog(bool replay) {
    if (m_scene) m_scene->showPauseDialog(replay);
}

void BattleSceneView::pauseForCast() {
    if (!m_scene) return;
    m_scene->startCastFreeze();
    // The field stays dimmed until the freeze's hold ends.
    if (BattleFieldLayer* field = m_scene->getFieldLayer()) field->startSkillDim();
}

void BattleSceneView::updateTimeBoard(int seconds, float duration, bool flash) {
    // Called for its side effect, the result being unused: if this is the battle's first report,
    // the story actions join here.
    storyOf(m_scene);
    if (BattleGameUILayer* hud = hudOf(m_scene)) hud->updateTimeBoard(seconds, duration, flash);
}

void BattleSceneView::showFightBanner() {
    if (BattleGameUILayer* hud = hudOf(m_scene)) hud->showFightBanner();
}

void BattleSceneView::showTalkBubble(int side, int slot, int textureId, int textNumber) {
    BattleGameUILayer* hud = hudOf(m_scene);
    DataManager* dm = DataManager::getInstance();
    Hero* hero = dm ? dm->getHero(side, slot) : nullptr;
    // Any node will do here, as only its position is needed.
    auto* card = hero ? dynamic_cast<CCNode*>(hero->getSprite()) : nullptr;
    if (!hud || !card) return;
    CCString* key = CCString::createWithFormat("Talk.FTUE.Bubble.%d", textNumber);
    // The position is used in the HUD without conversion, so the card's parent and the HUD must
    // share one coordinate space.
    CCPoint from = card->getPosition();
    CCPoint to = ccpAdd(from, ccp(20, -140));
    // Keeps the bubble's end point between 200 and 800 across: a card at x 100 gives 120, raised
    // to 200, and one at 790 gives 810, lowered to 800. The height is not limited.
    to.x = std::min(800.0f, std::max(200.0f, to.x));
    if (TalkingBubbleSprite* b = TalkingBubbleSprite::create(
            textureId, TranslationDirector::getText(key->getCString()), from, to, 2.0f))
        hud->addChild(b, BattleGameUILayer::kTalkBubbleZ);
}

void BattleSceneView::onBattleSecond(int seconds) {
    if (BattleTutorialSteps* t = tutorialOf(m_scene)) t->onBattleSecond(seconds);
}

void BattleSceneView::takeTutorialCast() {
    if (BattleTutorialSteps* t = tutorialOf(m_scene)) {
        // The kind is set before the pause, so it is in place when the wait for the touch begins.
        t->setTutorialTouchKind(2);
        t->pauseForTutorialTouch();
    }
}

void BattleSceneView::showItemDrop(int slot) {
    if (BattleCommandUILayer* panels = panelsOf(m_scene)) panels->showDrop(slot);
}

void BattleSceneView::showBossLines(const char* const* lines, int count) {
    auto* overlay = dynamic_cast<BattleUILayer*>(m_scene->getUILayer());
    if (!overlay || count < 1) return;
    const char* copy[BattleUILayer::kLineCount];
    // Lines past kLineCount are dropped. Only the first n entries of copy are filled, so n must go
    // along with it. The pointers are copied, not the texts.
    int n = std::min(count, static_cast<int>(BattleUILayer::kLineCount));
    for (int i = 0; i < n; ++i) copy[i] = lines[i];
    overlay->setLines(copy, n);
}

void BattleSceneView::showFinalChest() {
    if (BattleCommandUILayer* panels = panelsOf(m_scene)) panels->showFinalChest();
}

void BattleSceneView::showCommanderMana(int side, float mana) {
    if (CommanderSprite* c = commanderOf(m_scene, side)) c->setMana(mana);
}

void BattleSceneView::playCommanderHurt(int side, int lives) {
    if (CommanderSprite* c = commanderOf(m_scene, side)) {
        // The lives are updated before the hurt animation starts, so it plays over the new count.
        c->setLives(lives);
        c->playHurt();
    }
}

void BattleSceneView::playCommanderDeath(int side) {
    if (CommanderSprite* c = commanderOf(m_scene, side)) c->playDeath();
}

void BattleSceneView::onCommanderHp(int side, int hp) {
    // The hit points go to the tutorial alone; the commander's panel hears of damage through
    // playCommanderHurt.
    if (BattleTutorialSteps* t = tutorialOf(m_scene)) t->onCommanderHpChanged(side, hp);
}

void BattleSceneView::showNotEnoughMana(int side) {
    if (CommanderSprite* c = commanderOf(m_scene, side)) c->flashOutOfMana();
}

void BattleSceneView::showResult(cocos2d::CCDictionary* result) {
    // The screen keeps the result until the after-battle story hands over to it.
    auto* layer = m_scene ? dynamic_cast<BattleResultLayer*>(m_scene->getResultLayer()) : nullptr;
    // With no result layer the result is dropped, and nothing here keeps it for later.
    if (layer) layer->setResult(result);
}
