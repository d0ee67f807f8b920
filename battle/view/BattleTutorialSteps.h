#pragma once
#include <string>

#include "cocos2d.h"

class BattleScene;

// The guided steps of the tutorial battles: the battle clock, the commanders' lives and mana and
// the player's touches start them; a step pauses the battle, the guide points at a card, and the
// touch near that card (or the step's end) resumes it and casts. The once flags keep each message
// from showing twice in a battle; reset() is the scene's reset for a new battle or a restart.
class BattleTutorialSteps : public cocos2d::CCObject {
public:
    static BattleTutorialSteps* create(BattleScene* scene);

    void reset();
    // Every frame, before anything else.
    void onFrame();
    void runTutorialStep(const std::string& stepId);
    void onBattleSecond(int elapsedSeconds);
    void onCommanderHpChanged(int side, int hp);
    void onCommanderManaChanged(int side, int wholeMana, bool increased);
    // A touch in the field layer's space (the HUD hands over every touch).
    void onTutorialTouch(const cocos2d::CCPoint& point);
    void setTutorialTouchKind(int kind) { m_touchKind = kind; }
    void pauseForTutorialTouch();

    bool isAwaitingTouch() const { return m_awaitingTouch; }
    int getTouchKind() const { return m_touchKind; }
    bool isCastGateOpen() const { return m_castGate; }

    // Step ends (the tutorial manager's callbacks).
    void onIntroStepDone(cocos2d::CCObject* step);
    void onIntroSecondDone(cocos2d::CCObject* step);
    void onResumeStepDone(cocos2d::CCObject* step);
    void onCastHintDone(cocos2d::CCObject* step);
    void onLifeLossHintDone(cocos2d::CCObject* step);
    void onTouchAwaited();
    // The talk at the own side's last stand; true when it started (the battle halts meanwhile).
    bool offerLastStandTalk();
    void onLastStandTalkDone(cocos2d::CCObject* step);

private:
    BattleTutorialSteps() = default;
    // Pauses and starts the step; a step that does not start leaves the battle as it was.
    bool pauseAndStart(const char* stepId, bool withTarget, cocos2d::SEL_CallFuncO done = nullptr);
    bool start(const char* stepId, bool withTarget, cocos2d::SEL_CallFuncO done = nullptr);
    void bubble(int portrait, const char* key, float x, float y, float seconds);
    void castCommand(int slot, int targetSide, int targetSlot);
    bool nearHero(int side, int slot, const cocos2d::CCPoint& point);
    void heroCasts(int slot);
    void finishAndResume(const char* stepId);
    void manaStepsOfSecondBattle(int side, int wholeMana, bool increased);
    void manaStepsOfThirdBattle(int side, int wholeMana);
    bool touchOfThirdBattle(const cocos2d::CCPoint& point);

    BattleScene* m_scene = nullptr;  // not retained: the scene owns its tutorial
    bool m_awaitingTouch = false;
    int m_touchKind = 0;
    bool m_manaFourHintOffered = false;
    bool m_manaThreeStepOffered = false;
    bool m_manaFourStepOffered = false;
    bool m_secondManaThreeOffered = false;
    bool m_manaTwoTalkShown = false;
    bool m_castGate = true;
    bool m_firstEnemyDownTalkShown = false;
    bool m_lastEnemyDownTalkShown = false;
    bool m_middleEnemyDownTalkShown = false;
};
