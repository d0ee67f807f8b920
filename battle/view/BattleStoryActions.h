#pragma once
#include "cocos2d.h"
#include "map/StageStoryScene.h"

class BattleScene;
class BattleTutorialSteps;
class BattleAfterBattle;

// The battle scene's story actions: what each event of a story script does on the scene (heroes
// and commanders walking on and off, talks, the tutorial levels and boss phases, the closing
// text) and the hooks at the ends of the script's lists. Each timed action clears the scene's
// story idle flag and sets it again when it is over. It also owns the scene's tutorial steps and
// after-battle events, so that one object attached to the scene carries all three.
class BattleStoryActions : public cocos2d::CCObject, public StageStoryScene {
public:
    static BattleStoryActions* create(BattleScene* scene);
    // Makes the actions the scene's own (the scene keeps them as its user object) and the story
    // manager's scene; of() finds them again.
    static BattleStoryActions* attach(BattleScene* scene);
    static BattleStoryActions* of(BattleScene* scene);
    ~BattleStoryActions() override;

    bool isStoryIdle() override;
    void storyHeroesEnter() override;
    void storyCommandersEnter() override;
    void storyEnemyEnter() override;
    void storyEnemyCommanderShow() override;
    void storyEmptyAction5() override {}
    void storyOwnCommanderHide() override;
    void storyEmptyAction7() override {}
    void storyEnemyCommanderHide() override;
    void storyTalk(const char* text) override;
    void loadStoryLevel(const char* name) override;
    void enterTutorialBossPhase1() override;
    void enterTutorialBossPhase2() override;
    void showFTUEText() override;
    void startPreparation() override;
    void startFight() override;
    void runPostBattleTalk() override;
    void hideCommandPanels() override;

    // The story's start flags: the sides and commanders that stand in place from the first frame.
    void placeStartingViews();
    // The commander introduction of the "pc_in" event.
    void playCommanderIntroduction();
    // The scene's update runs again with the story idle (after a level or phase is loaded).
    void runOpeningStep();
    void onTalkClosed();
    void onStoryDelayOver();

    BattleTutorialSteps* getTutorial() const { return m_tutorial; }
    BattleAfterBattle* getAfterBattle() const { return m_afterBattle; }
    BattleScene* getScene() const { return m_scene; }

private:
    BattleStoryActions() = default;
    bool init(BattleScene* scene);
    // Clears story idle, stops the scene's pending continuation and sets idle after the delay.
    void holdStory(float seconds);
    void playEnterMoves(int side);
    void enterBossPhase(int bossId, const char* story, bool hideBottom);
    void scheduleOpeningStep();
    void beginFighting();
    static int commanderSkillLevel();

    BattleScene* m_scene = nullptr;  // not retained: the scene owns these actions
    BattleTutorialSteps* m_tutorial = nullptr;
    BattleAfterBattle* m_afterBattle = nullptr;
};
