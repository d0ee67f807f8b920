/*
 * Runs the guided steps of the tutorial battles by starting and finishing them at the tutorial
 * manager and pausing or resuming the scene around them. The battle clock, frames, lives and mana
 * open steps according to ftue_status, and a touch or a step's callback ends them. pauseAndStart
 * undoes its own pause when a step is refused, while runTutorialStep leaves pausing to its caller.
 * A touch near the right card resumes the battle and makes the hero cast, through the hero itself
 * or as a command with a target. The flags and the cast gate are shared with the mana steps.
 */
#include "battle/view/BattleTutorialSteps.h"

#include <map>
#include <utility>

#include "battle/BattleRules.h"
#include "battle/BattleSetup.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/view/BattleGameUILayer.h"
#include "battle/view/BattleHudLayout.h"
#include "battle/view/BattleScene.h"
#include "battle/view/HeroSprite.h"
#include "battle/view/TalkingBubbleSprite.h"
#include "device/sound/CGameSoundManager.h"
#include "gamedata/text/TranslationDirector.h"
#include "pvp/PVPManager.h"
#include "player/FTUEManager.h"
#include "ui/CGameHelpers.h"

using namespace cocos2d;

namespace {
FTUEManager* ftue() {
    return FTUEManager::getInstance();
}

bool canRun(const char* id) {
    return ftue()->canRunStep(id);
}

// Guide points as the step tree gives them, kept so that scaling never compounds.
std::map<std::string, std::pair<CCPoint, CCPoint>>& guideOriginals() {
    // Lives as long as the program, so the original points outlast any single battle and its
    // BattleTutorialSteps object.
    static std::map<std::string, std::pair<CCPoint, CCPoint>> originals;
    return originals;
}

void scaleGuide(const std::string& id, float factor) {
    FTUEData* step = ftue()->getStep(id.c_str());
    if (!step) return;
    // emplace leaves an existing entry alone, so the points stored at the first call stay the
    // base. A point (100, 200) with factor 0.9 becomes (90, 180) on the first call and again (90,
    // 180) on the second, not (81, 162).
    auto [it, added] = guideOriginals().emplace(id, std::make_pair(step->p1, step->p2));
    (void)added;
    step->p1 = ccpMult(it->second.first, factor);
    step->p2 = ccpMult(it->second.second, factor);
}

bool wideWindow() {
    CCSize w = CCDirector::sharedDirector()->getWinSize();
    return w.height > 0 && w.width / w.height >= 1.6f;
}
}  // namespace

// The object comes back autoreleased, so the caller has to retain it to keep it past the current
// frame.
BattleTutorialSteps* BattleTutorialSteps::create(BattleScene* scene) {
    auto* t = new BattleTutorialSteps();
    t->m_scene = scene;
    t->autorelease();
    return t;
}

void BattleTutorialSteps::reset() {
    m_awaitingTouch = false;
    m_manaFourHintOffered = m_manaThreeStepOffered = m_manaFourStepOffered = false;
    m_secondManaThreeOffered = m_manaTwoTalkShown = false;
    // The gate starts open, unlike the flags, because the first cast hint of the third battle must
    // find it open.
    m_castGate = true;
    m_firstEnemyDownTalkShown = m_lastEnemyDownTalkShown = m_middleEnemyDownTalkShown = false;
}

// Without a target the callback is dropped too, so passing done has an effect only together with
// withTarget. The result tells whether the manager took the step.
bool BattleTutorialSteps::start(const char* stepId, bool withTarget, SEL_CallFuncO done) {
    return ftue()->startStep(stepId, withTarget ? this : nullptr, withTarget ? done : nullptr, CCPointZero);
}

bool BattleTutorialSteps::offerLastStandTalk() {
    if (!start("kFTUE_Cha_after_8_12_4_Talk", true, callfuncO_selector(BattleTutorialSteps::onLastStandTalkDone)))
        return false;
    // The halt comes after the step has started, so a refused talk leaves the battle running.
    m_scene->haltStory();
    return true;
}

void BattleTutorialSteps::onLastStandTalkDone(CCObject*) {
    DataManager* dm = DataManager::getInstance();
    if (!dm) return;
    dm->finishAfterLastStandTalk();
    // The halt stopped the battle's updates: they come back for the end delay, after which the
    // battle hands over to the after-battle story and the result as any ended battle does.
    m_scene->setFighting(true);
}

bool BattleTutorialSteps::pauseAndStart(const char* stepId, bool withTarget, SEL_CallFuncO done) {
    // Read before pausing, so that a battle someone else had already paused is not resumed when
    // the step is refused.
    bool wasPaused = m_scene->isBattlePaused();
    m_scene->pauseBattle();
    bool started = start(stepId, withTarget, done);
    // A refused step must not leave the battle paused with nothing to resume it.
    if (!started && !wasPaused) m_scene->resumeBattle();
    return started;
}

void BattleTutorialSteps::bubble(int portrait, const char* key, float x, float y, float seconds) {
    CCNode* hud = m_scene->getGameUILayer();
    TalkingBubbleSprite* b = TalkingBubbleSprite::create(portrait, TranslationDirector::getText(key),
                                                         ccp(x, y), ccp(x, y), seconds);
    if (hud && b) hud->addChild(b, BattleGameUILayer::kTalkBubbleZ);
}

// Scales the step's guide points and starts it with the callback that belongs to it. It does not
// pause, and it returns silently when the step cannot run, so a caller that pauses first must
// check canRun itself.
void BattleTutorialSteps::runTutorialStep(const std::string& stepId) {
    if (!canRun(stepId.c_str())) return;
    bool fixed = stepId == "kFTUE_FTUE_1_4_2" || stepId == "kFTUE_FTUE_1_3_3";
    // Two steps use a fixed factor, 1 in a window of 1.6 to 1 or wider and 0.9 in a narrower one;
    // the others follow the screen width scale. This has to happen before start, so that the step
    // begins with the scaled points.
    scaleGuide(stepId, fixed ? (wideWindow() ? 1.0f : 0.9f) : getScreenWidthScale());
    if (stepId == "kFTUE_FTUE_1_4_1") {
        // These two are finished first so that they are not still open when the new step starts.
        ftue()->finishStep("kFTUE_FTUE_1_4_3", false);
        ftue()->finishStep("kFTUE_FTUE_1_4_4", false);
        start("kFTUE_FTUE_1_4_1", true);
    } else if (stepId == "kFTUE_FTUE_1_4_2") {
        start("kFTUE_FTUE_1_4_2", true, callfuncO_selector(BattleTutorialSteps::onResumeStepDone));
    } else if (stepId == "kFTUE_FTUE_1_3_3") {
        start("kFTUE_FTUE_1_3_3", true, callfuncO_selector(BattleTutorialSteps::onCastHintDone));
    } else {
        start(stepId.c_str(), false);
    }
}

void BattleTutorialSteps::onResumeStepDone(CCObject*) {
    m_scene->resumeBattle();
}

void BattleTutorialSteps::onCastHintDone(CCObject*) {
    // The cast hint and the life loss hint each finish the other's step when they end, before the
    // battle goes on.
    ftue()->finishStep("kFTUE_FTUE_2_2_2", false);
    m_scene->resumeBattle();
}

void BattleTutorialSteps::onLifeLossHintDone(CCObject*) {
    ftue()->finishStep("kFTUE_FTUE_1_3_3", false);
    m_scene->resumeBattle();
}

// Asks for the same steps frame after frame and keeps no flag of its own, so it relies on the
// manager to refuse a step that is not due.
void BattleTutorialSteps::onFrame() {
    int status = battleParams().ftue_status;
    if (status == 2) start("kFTUE_FTUE_2_1_4", false);
    if (status != 1) return;
    // Begins a chain of three steps in which each callback starts the next; the last one, 1_1_2_2,
    // resumes the battle.
    start("kFTUE_FTUE_1_1_2", true, callfuncO_selector(BattleTutorialSteps::onIntroStepDone));
    runTutorialStep("kFTUE_FTUE_1_4_2");
}

void BattleTutorialSteps::onIntroStepDone(CCObject*) {
    start("kFTUE_FTUE_1_1_2_1", true, callfuncO_selector(BattleTutorialSteps::onIntroSecondDone));
}

void BattleTutorialSteps::onIntroSecondDone(CCObject*) {
    start("kFTUE_FTUE_1_1_2_2", true, callfuncO_selector(BattleTutorialSteps::onResumeStepDone));
}

void BattleTutorialSteps::onBattleSecond(int seconds) {
    const BattleParams& p = battleParams();
    if (p.ftue_status == 1) {
        if (seconds == 1) pauseAndStart("kFTUE_FTUE_1_1_1", false);
        // A lower bound instead of one exact second lets the hint still come when the step becomes
        // runnable later than second 11. canRun is tested before the pause because runTutorialStep
        // would otherwise return and leave the battle paused.
        if (seconds >= 11 && canRun("kFTUE_FTUE_1_3_3")) {
            m_scene->pauseBattle();
            runTutorialStep("kFTUE_FTUE_1_3_3");
        }
    } else if (p.ftue_status < 0 && p.enemy_type == 1) {
        if (seconds == 1 && canRun("kFTUE_FTUE_2_2_1")) start("kFTUE_FTUE_2_2_1", false);
        // Ends the message of second 1 four seconds later, provided it is still the current step.
        if (seconds == 5 && ftue()->isCurrentStep("kFTUE_FTUE_2_2_1"))
            ftue()->finishStep("kFTUE_FTUE_2_2_1", false);
    } else if (p.ftue_status == 2) {
        if (seconds > 10 && canRun("kFTUE_FTUE_2_3_2")) {
            // The bubble carries the message here. The step is started and finished in the same
            // call, so it never waits for the player and the battle is not paused.
            bubble(44, "Talk.FTUE.Bubble.2.1", 510, 94, 2);
            start("kFTUE_FTUE_2_3_2", false);
            ftue()->finishStep("kFTUE_FTUE_2_3_2", false);
        }
        if (seconds > 14 && canRun("kFTUE_FTUE_2_3_3")) {
            bubble(19, "Talk.FTUE.Bubble.2.2", 510, 94, 3);
            start("kFTUE_FTUE_2_3_3", false);
            ftue()->finishStep("kFTUE_FTUE_2_3_3", false);
        }
    }
}

void BattleTutorialSteps::onCommanderHpChanged(int side, int hp) {
    // While step 1_4_1 can run, an enemy at exactly 4 lives starts it, and the own commander at
    // exactly 6 starts the life loss hint. This check also covers the pause below, which
    // runTutorialStep would not undo.
    if (canRun("kFTUE_FTUE_1_4_1")) {
        if (side == 1 && hp == 4) {
            m_scene->pauseBattle();
            runTutorialStep("kFTUE_FTUE_1_4_1");
        } else if (side == 0 && hp == 6) {
            pauseAndStart("kFTUE_FTUE_2_2_2", true,
                          callfuncO_selector(BattleTutorialSteps::onLifeLossHintDone));
        }
    }
    static const char* const kLifeHints[] = {"kFTUE_FTUE_1_4_5", "kFTUE_FTUE_1_4_6", "kFTUE_FTUE_1_4_7",
                                             "kFTUE_FTUE_1_4_3", "kFTUE_FTUE_1_4_4"};
    bool running = false;
    // One running hint is enough to finish all five, so a change of lives clears the whole group
    // together.
    for (const char* id : kLifeHints) running = running || ftue()->isCurrentStep(id);
    if (running)
        for (const char* id : kLifeHints) ftue()->finishStep(id, false);
}

void BattleTutorialSteps::pauseForTutorialTouch() {
    m_scene->pauseBattle();
    // Drops whatever the scene still had scheduled on itself, including an earlier wait from this
    // method, so that two waits cannot overlap.
    m_scene->stopAllActions();
    m_scene->runAction(CCSequence::createWithTwoActions(
        CCDelayTime::create(1.5f),
        CCCallFunc::create(this, callfunc_selector(BattleTutorialSteps::onTouchAwaited))));
}

void BattleTutorialSteps::onTouchAwaited() {
    // Until this is set, 1.5 seconds after the pause, the guided cast in onTutorialTouch ignores
    // touches.
    m_awaitingTouch = true;
    CCLogLevel(LogLevel::Info, "battle tutorial: awaiting the guided touch");
    if (m_touchKind != 2) return;
    // The hand belongs to touch kind 2 and points 220 below the centre: (640, 140) in a visible
    // area of 1280 by 720.
    CCSize v = CCDirector::sharedDirector()->getVisibleSize();
    if (auto* hud = dynamic_cast<BattleGameUILayer*>(m_scene->getGameUILayer()))
        hud->showTutorialHand(ccp(v.width / 2, v.height / 2 - 220), false);
}

// Cards and casts.

bool BattleTutorialSteps::nearHero(int side, int slot, const CCPoint& point) {
    DataManager* dm = DataManager::getInstance();
    Hero* h = dm ? dm->getHero(side, slot) : nullptr;
    // The hero's sprite is tested for being a node, and a missing manager, hero or node makes the
    // touch count as not near.
    auto* card = h ? dynamic_cast<CCNode*>(h->getSprite()) : nullptr;
    return card && BattleHudLayout::isNearCard(point, card->getPosition());
}

// Goes through the hero's own cast request and names no target, unlike castCommand, which queues a
// command with one.
void BattleTutorialSteps::heroCasts(int slot) {
    DataManager* dm = DataManager::getInstance();
    if (Hero* h = dm ? dm->getHero(0, slot) : nullptr) h->requestCast();
}

void BattleTutorialSteps::castCommand(int slot, int targetSide, int targetSlot) {
    DataManager* dm = DataManager::getInstance();
    if (!dm) return;
    CGameSoundManager::getInstance()->playEffect(13);
    // Outside realtime PVP the pointer stays null, and the command carries counter -1 and sequence
    // 0. In PVP at local step 12, slot 2 gives counter 12 and sequence 1202.
    PVPManager* pvp = isRealtimePVPBattle() ? PVPManager::getInstance() : nullptr;
    BattleCommand c;
    c.side = 0;
    c.slot = slot;
    c.targetSide = targetSide;
    c.targetSlot = targetSlot;
    c.counter = pvp ? pvp->localStep : -1;
    c.reserved = 0;
    c.kind = BattleCommand::kCast;
    c.sequenceId = pvp ? pvp->localStep * 100 + slot : 0;
    c.frame = dm->getFrame();
    dm->addCommand(c);
}

void BattleTutorialSteps::finishAndResume(const char* stepId) {
    ftue()->finishStep(stepId, false);
    m_scene->resumeBattle();
}

void BattleTutorialSteps::onTutorialTouch(const CCPoint& point) {
    int status = battleParams().ftue_status;
    if (status == 0) {
        // Both conditions must hold: the wait is over and the touch is near the own hero in slot
        // 2. Other touches leave the battle paused.
        if (!m_awaitingTouch || !nearHero(0, 2, point)) return;
        // The first battle's cast takes its skill's own target.
        CCLogLevel(LogLevel::Info, "battle tutorial: guided cast");
        castCommand(2, -1, -1);
        m_scene->resumeBattle();
        if (auto* hud = dynamic_cast<BattleGameUILayer*>(m_scene->getGameUILayer())) hud->hideTutorialHand();
        m_awaitingTouch = false;
        return;
    }
    struct Row {
        int status;
        const char* step;
        int slot;
    };
    static const Row kRows[] = {
        {1, "kFTUE_FTUE_1_3_1", 2}, {1, "kFTUE_FTUE_1_4_3", 2}, {2, "kFTUE_FTUE_2_3_1", 1},
        {2, "kFTUE_FTUE_2_3_4", 2}, {2, "kFTUE_FTUE_2_3_5", 1},
    };
    if (status == 1 || status == 2) {
        for (const Row& r : kRows) {
            // A touch counts when the row belongs to this battle, its step is the current one and
            // the point is near the own card in its slot.
            if (r.status != status || !ftue()->isCurrentStep(r.step) || !nearHero(0, r.slot, point)) continue;
            finishAndResume(r.step);
            heroCasts(r.slot);
        }
        return;
    }
    if (status == 3) touchOfThirdBattle(point);
}

bool BattleTutorialSteps::touchOfThirdBattle(const CCPoint& point) {
    // A touch beside the card is not consumed here but goes on to the checks below.
    if (ftue()->isCurrentStep("kFTUE_FTUE_2_4_7") && nearHero(0, 1, point)) {
        finishAndResume("kFTUE_FTUE_2_4_7");
        heroCasts(1);
        return true;
    }
    for (const char* id : {"kFTUE_FTUE_2_4_1", "kFTUE_FTUE_2_4_3", "kFTUE_FTUE_2_4_5"})
        if (ftue()->isCurrentStep(id)) {
            // These steps want a tap on hero 3 to select it and cast nothing yet; the aimed steps
            // below bring the cast. A miss is consumed and the step stays open.
            if (nearHero(0, 3, point)) finishAndResume(id);
            return true;
        }
    // Aimed casts of hero 3 at a named enemy.
    struct Aim {
        const char* step;
        int enemy;
    };
    static const Aim kAims[] = {{"kFTUE_FTUE_2_4_2", 0}, {"kFTUE_FTUE_2_4_4", 4}};
    for (const Aim& a : kAims)
        if (ftue()->isCurrentStep(a.step)) {
            if (!nearHero(1, a.enemy, point)) return true;
            ftue()->finishStep(a.step, false);
            // Reopens the gate closed by the mana hint, so that the next hint can come when hero 3
            // is ready again.
            m_castGate = true;
            m_scene->resumeBattle();
            castCommand(3, 1, a.enemy);
            return true;
        }
    if (ftue()->isCurrentStep("kFTUE_FTUE_2_4_6")) {
        // Here the player may choose among the enemies in slots 1 to 3, and the touched slot
        // becomes the target. A touch away from all three leaves the step running.
        for (int enemy = 1; enemy <= 3; ++enemy) {
            if (!nearHero(1, enemy, point)) continue;
            finishAndResume("kFTUE_FTUE_2_4_6");
            castCommand(3, 1, enemy);
        }
        return true;
    }
    return false;
}
