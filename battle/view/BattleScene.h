#pragma once
#include <vector>

#include "battle/view/BattleSceneClock.h"
#include "battle/view/BattleSceneView.h"
#include "cocos2d.h"

class BattleBackGroundLayer;
class BattleBackEffectLayer;
class BattleEffectLayer;
class BattleFieldLayer;
class BattleFieldStaticLayer;

// The one scene every battle is shown and driven on: its layers in a fixed depth order, the
// battle state's frame update with the cast freeze and the pause, and the two speed factors.
class BattleScene : public cocos2d::CCScene {
public:
    enum ChildTag {
        kBackGroundTag = 0,
        kBackEffectTag = 1,
        kFieldTag = 2,
        kFieldStaticTag = 3,
        kEffectTag = 4,
        kCommandUITag = 5,
        kGameUITag = 6,
        kMessageTag = 7,
        kSnapshotTag = 8,
        kFTUETextTag = 9,
        kResultTag = 10,
        kUITag = 11,
        kPreloadTag = 12,
    };

    static BattleScene* getInstance();
    // Drops the scene's one global reference (once; further calls do nothing).
    static void purgeInstance();
    // Makers of views from libraries above this one (the boss sprites): each battle's start
    // installs them, as it does the hero cards'. The client adds them at start-up.
    static void addViewInstaller(void (*install)());
    CREATE_FUNC(BattleScene);
    bool init() override;
    void resetState();

    BattleBackGroundLayer* getBackGroundLayer();
    BattleBackEffectLayer* getBackEffectLayer();
    BattleFieldLayer* getFieldLayer();
    BattleFieldStaticLayer* getFieldStaticLayer();
    BattleEffectLayer* getEffectLayer();
    cocos2d::CCNode* getCommandUILayer() { return getChildByTag(kCommandUITag); }
    cocos2d::CCNode* getGameUILayer() { return getChildByTag(kGameUITag); }
    cocos2d::CCNode* getMessageLayer() { return getChildByTag(kMessageTag); }
    cocos2d::CCNode* getResultLayer() { return getChildByTag(kResultTag); }
    cocos2d::CCNode* getUILayer() { return getChildByTag(kUITag); }
    cocos2d::CCNode* getPreloadLayer() { return getChildByTag(kPreloadTag); }

    // Where the battle is on its way from the loading screen to the result.
    enum Phase { kLoading, kOpening, kPreparation, kFighting, kAfterBattle, kResult, kCleared };
    int getPhase() const { return m_phase; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void update(float dt) override;
    void onExit() override;

    // Battle flow: the loading screen starts the battle once its images are in.
    void startBattle();
    void buildLayers();
    void createDataManager();
    void beginFighting();
    void restartBattle();
    void clearBattle();
    // The story has reached the formation editing (its actions run the preparation's controls).
    void enterPreparation();
    // The battle is over and its talks are done: the result screen takes over.
    void showResultLayer();

    void haltStory();
    void beginAfterBattleStory();
    bool isStoryIdle() const { return m_storyIdle; }
    bool isFighting() const { return m_clock.isFighting(); }
    void setFighting(bool on) { m_clock.setFighting(on); }

    void setSpeedFactor(float f);
    void setGameSpeed(float s);
    void applyGameSpeed(float s);
    float getTimeScale() const { return m_clock.timeScale(); }

    void pauseBattle();
    void resumeBattle();
    bool isBattlePaused() const { return m_clock.isPaused(); }
    void startCastFreeze();
    void endCastFreeze();
    bool isCastFreezeHolding() const { return m_clock.isCastFreezeHolding(); }
    // The battle's picture, blurred, over the field while a dialog shows; the update stops meanwhile.
    void showBlurredSnapshot();
    void hideBlurredSnapshot();
    // The pause command's dialog over the blurred battle: resume, or quit (the battle is lost; a
    // replay leaves for the map hub at once).
    void showPauseDialog(bool replay);
    void onPauseResume(cocos2d::CCObject* sender);
    void onPauseQuit(cocos2d::CCObject* sender);

    // Once per battle; the Fight button and the PvP manager may both ask.
    bool endPreparation();
    bool isPreparationEnded() const { return m_preparationEnded; }
    const std::vector<int>& getFormationIdentifiers() const { return m_formationIds; }

    void setStoryIdle() { m_storyIdle = true; }
    // The reply of the formation save (group/set).
    void onGroupSetReply(cocos2d::CCObject* reply);
    // The reply of the retry's dungeon fight request.
    void onRestartReply(cocos2d::CCObject* reply);
    void onHeroDefeated(int side, int slot) { (void)side, (void)slot; }
    void onManaShown(float mana) { (void)mana; }

private:
    BattleScene() = default;
    ~BattleScene() override;
    void applyTimeScale();
    void setVisualsPaused(bool paused);
    void setPhase(int phase);
    void runOpeningStep();
    void scheduleOpening(float delay);
    void saveFormation(bool twoRows);
    void requestRestart();
    void leaveAfterFailure();
    void resetLocally();
    void rebuildBattle();
    void removeBattleLayers();

    BattleSceneClock m_clock;
    BattleSceneView m_view{this};
    int m_phase = kLoading;
    bool m_storyIdle = false;
    bool m_preparationEnded = false;
    std::vector<int> m_formationIds;
};

// Purges the engine's caches once no transition still draws the battle's textures; runs on the
// scheduler between frames, never inside a frame's autorelease scope.
class BattleCachePurge : public cocos2d::CCObject {
public:
    static void schedule();
    void tick(float dt);
    static bool isPending();
};
