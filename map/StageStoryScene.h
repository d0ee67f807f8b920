#pragma once

// What a battle's story script drives: the battle scene's story actions, one per event type, the
// hooks at the ends of its lists and the idle flag that lets the next event run. The battle
// scene's story actions implement it; tests drive the script against a fake.
class StageStoryScene {
public:
    virtual ~StageStoryScene() = default;

    // Story events run only while the scene is idle; an action clears it while it plays.
    virtual bool isStoryIdle() = 0;

    virtual void storyHeroesEnter() = 0;
    virtual void storyCommandersEnter() = 0;
    virtual void storyEnemyEnter() = 0;
    virtual void storyEnemyCommanderShow() = 0;
    virtual void storyEmptyAction5() = 0;
    virtual void storyOwnCommanderHide() = 0;
    virtual void storyEmptyAction7() = 0;
    virtual void storyEnemyCommanderHide() = 0;
    virtual void storyTalk(const char* text) = 0;
    virtual void loadStoryLevel(const char* name) = 0;
    virtual void enterTutorialBossPhase1() = 0;
    virtual void enterTutorialBossPhase2() = 0;
    virtual void showFTUEText() = 0;

    // Ends of the lists.
    virtual void startPreparation() = 0;
    virtual void startFight() = 0;
    virtual void runPostBattleTalk() = 0;
    // The first battle shows no command panels once its opening is over.
    virtual void hideCommandPanels() = 0;
};
