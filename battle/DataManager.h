#pragma once
#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "battle/BattleCommand.h"
#include "battle/BattleSetup.h"
#include "battle/BattleSide.h"
#include "cocos2d_base.h"

class BattleSide;
class Bullet;
class CGameRandom;
class Commander;
class Boss;
class Hero;
class Skill;
class BattleViewDelegate;

// One statistics event of a battle.
struct BattleStatRecord {
    int kind = 0;  // 1 kill .. 9 buff kill
    int heroObjectId = -1;
    int heroId = -1;
    int targetObjectId = -1;
    int targetHeroId = -1;
    int value = -1;
    int ownSide = 0;
};

// The state of the one running battle: sides, bullets, commands, the battle's generator, the
// frame clock, the counters and the result. Everything in a battle happens through it.
class DataManager : public cocos2d::CCObject {
public:
    enum State { kSetUp = 0, kReadyGo = 1, kRunning = 2, kEnded = 3 };

    // Builds the battle state from the battle set-up and makes it the current one. The game
    // passes the scene's hero layer with the view on; the headless driver passes no view.
    static DataManager* create(double seed, bool hasView = true, cocos2d::CCNode* heroLayer = nullptr);
    static DataManager* getInstance() { return s_current; }
    static void destroyInstance();

    // Battle description and set-up (the set-up readers).
    static void loadBattleInfo(cocos2d::CCDictionary* description, bool alreadyRetained);

    void update(float dt);
    void beginFighting();
    void prepareSides();
    void resetBattle(int resetFlag);

    // Queries.
    bool hasView() const { return m_hasView; }
    float random();
    BattleSide* getSide(unsigned index) const;
    Hero* getHero(unsigned side, int slot) const {
        if (side > 1 || slot < 0 || slot > 4) return nullptr;
        return m_sides[side]->getActiveHero(slot);
    }
    Hero* getHeroAt(unsigned side, int row, int column) const;
    Hero* findHeroByObjectId(int id) const {
        // A bullet asks for its owner every frame: the last answer holds while no row has changed.
        if (id == m_foundId && m_foundAtChange == HeroRow::changes()) return m_found;
        return findHeroAnew(id);
    }
    // The hero of an object id as findHeroByObjectId finds it, without touching its last answer.
    Hero* indexedHero(int id) const {
        if (m_indexedAtChange != HeroRow::changes()) indexHeroes();
        for (int i = 0; i < m_indexedHeroes; ++i)
            if (m_heroIndex[i].objectId == id) return m_heroIndex[i].hero;
        return nullptr;
    }
    Commander* getCommander(int side) const {
        return side == 0 || side == 1 ? m_sides[side]->getCommander() : nullptr;
    }
    Boss* getBoss(int side) const;
    int getFrame() const { return m_frame; }
    int getResult() const { return m_result; }
    bool isBattleOver() const { return m_over; }
    bool isFighting() const { return m_fighting; }
    int getItemDropCount() const { return m_itemDrops; }
    int getBossDamage() const { return m_bossDamage; }
    void collectSkillIds(std::set<int>& out) const;
    int getState() const { return m_state; }
    // The ended state has run out its delay (or the boss's death) and handed over to the scene.
    bool isHandedOver() const { return m_handedOver; }
    int getFramesLeft() const { return m_framesLeft; }
    int getTimeLimit() const { return m_timeLimit; }
    double getSeed() const { return m_seed; }
    CGameRandom* getRandom() const { return m_random; }
    void setViewDelegate(BattleViewDelegate* view) { m_view = view; }
    // The view, or null in a battle without one.
    BattleViewDelegate* getView() const { return view(); }

    // Steps.
    void step(float dt);
    bool checkBattleEnd();
    void tickTimer();
    void finishBattle();

    // Commands.
    void addCommand(int side, int slot, int targetSide, int targetSlot, int counter, int reserved, int kind,
                    int sequenceId, int timing, int frame, int extra);
    void addCommand(const BattleCommand& c);
    // The opponent's command in a real-time match, at the frame both clients agreed on. Queued even
    // while a command of that hero waits: the opponent's client runs both, so this one must too.
    void addPeerCommand(const BattleCommand& c);
    // Takes back a waiting command by its sequence id (the first one); false when none waits.
    bool cancelCommand(int sequenceId);
    // Commands of a side still waiting to run.
    int countPendingCommands(int side) const;
    void processCommands();
    bool executeCommand(int side, int slot, int targetSide, int targetSlot, int counter, int reserved,
                        int kind, int sequenceId, int timing, int frame, int extra);
    bool executeCommand(const BattleCommand& c);
    bool isCommandPending(int side, int slot) const;
    void updateCommandParams(int sequenceId, int counter, int timing);
    void setCommandFrame(int sequenceId, int frame);
    const std::vector<BattleCommand>& getReplayLog() const { return m_replayLog; }
    // Whether a battle of the type keeps the casts of the side in its replay log (and so in its
    // record).
    static bool isCastRecorded(int battleType, int side);
    // Whether the battle of the current parameters feeds the replay command list in at its
    // frames: a replay, or a scripted battle (type 2). Any other battle ignores the list.
    static bool playsReplayCommands();
    const std::vector<BattleCommand>& getPendingCommands() const { return m_pending; }
    // The pause dialog's buttons.
    void resumeFromPause() {}
    void quitFromPause();

    // Objects, bullets, selection and battle events.
    static int allocObjectId(int wanted);
    int addBullet(Bullet* bullet);
    void detachBulletsFrom(int side, int slot);
    const std::vector<Bullet*>& getBullets() const { return m_bullets; }
    void queueCastRelease(Hero* hero);
    void notifySkillCast(Skill* skill);
    void setSelection(int side, int slot);
    void clearSelection();
    bool hasNoSelection() const { return m_selectedSide == -1; }
    Hero* getSelectedHero() const;
    void addTargetMark(int side, int slot);
    void refreshTargetMarks();
    void refreshCastReadiness();
    void onOwnHeroDied(int slot);
    void onEnemyHeroDied(int slot);
    void onOwnLastStand();
    // One enemy hero left standing after a death.
    void onEnemyLastStand() { m_enemyLastStand = true; }
    bool isEnemyNearlyBeaten() const { return m_enemyLastStand; }
    void finishAfterLastStandTalk();
    void addBossDamage(int damage);
    void onBossDefeated();
    void addFallenHero(int side, int heroId);
    const std::vector<int>& getFallenHeroes(int side) const {
        return side == 0 ? m_fallenOwn : m_fallenEnemy;
    }
    int getOwnHeroesLost() const { return m_ownLost; }
    int getEnemyHeroesKilled() const { return m_enemyKilled; }

    // Result and statistics.
    void buildResult(bool won);
    float deathScore(int liveCount, int killCount) const;
    static float bossTimeScore(int seconds);
    static float timeScore(int framesUsed);
    static float hpScore(int hpPercent);
    static int rankOf(float score);
    cocos2d::CCDictionary* getResultDictionary() const { return m_resultDict; }
    float getBattleScore() const { return m_battleScore; }
    void recordEvent(int kind, int heroObjectId, int targetObjectId, int value);
    const std::vector<BattleStatRecord>& getStatistics() const { return m_statistics; }
    // Casts so far by the casting hero's skill id (a skill class for the cards of one class).
    const std::map<int, int>& castsBySkill() const { return m_castsBySkill; }
    void countCast(int skillId) { ++m_castsBySkill[skillId]; }
    std::vector<BattleStatRecord> summedStatistics() const;
    void postHeroStatistics();
    void getDamageTotals(int objectId, int& dealt, int& taken) const;
    int countKillsOfRarity(int rarity, int side) const;
    int countSieges(int side) const;

    // A hash of everything that decides the outcome: the clock, the sides with every hero's
    // numbers and state, the bullets, the queues and the generator.
    uint64_t stateHash() const;

private:
    static DataManager* s_current;  // the running battle
    DataManager(bool hasView, cocos2d::CCNode* heroLayer, double seed);
    ~DataManager() override;
    bool isStanding(int side);
    // The battle's end once it is over: the result, and word to the match.
    __attribute__((noinline)) void endBattle(bool realtime);
    // findHeroByObjectId past its last answer: the index, and the answer kept.
    Hero* findHeroAnew(int id) const;
    BattleViewDelegate* view() const { return m_hasView ? m_view : nullptr; }
    // The commands of the current frame, scheduled (a replay's) or injected, to the pending ones.
    // Most frames have none due: neither list starts with one of this frame.
    void transferDueCommands() {
        if ((!m_scheduled.empty() && m_scheduled.front().frame == m_frame) ||
            (!m_injected.empty() && m_injected.front().frame == m_frame))
            moveDueCommands();
    }
    void moveDueCommands();
    static void resetObjectIds();
    void logCast(int side, int slot, int targetSide, int targetSlot);
    bool executeCast(Hero* hero, const BattleCommand& c);
    void clearForPhase();

    int m_selectedSide = 0;
    int m_selectedSlot = 0;
    std::vector<BattleCommand> m_replayLog;
    std::vector<BattleCommand> m_scheduled;
    std::vector<int> m_fallenOwn;
    std::vector<int> m_fallenEnemy;
    std::vector<BattleSide*> m_sides;
    std::vector<Bullet*> m_bullets;  // in the order they were added
    std::vector<Hero*> m_castReleases;
    std::vector<BattleCommand> m_pending;
    std::vector<BattleCommand> m_inStep;
    bool m_inStepFlag = false;
    CGameRandom* m_random = nullptr;
    bool m_quit = false;
    bool m_hasView;
    int m_frame = 0;
    // findHeroByObjectId's last answer and the rows' state it was found in.
    mutable int m_foundId = 0;
    mutable Hero* m_found = nullptr;
    mutable uint64_t m_foundAtChange = ~uint64_t(0);
    // The heroes of both sides' first two rows in the order a look-up walks them (side, row,
    // column) with their object ids, remade once a row has changed: the first of an id is the
    // hero the walk would find.
    struct IndexedHero {
        int objectId;
        Hero* hero;
    };
    static constexpr int kIndexedCells = 2 * 2 * 5;
    mutable IndexedHero m_heroIndex[kIndexedCells] = {};
    mutable int m_indexedHeroes = 0;
    mutable uint64_t m_indexedAtChange = ~uint64_t(0);
    void indexHeroes() const;
    int m_result = 0;
    cocos2d::CCDictionary* m_resultDict = nullptr;
    float m_battleScore = 0;
    bool m_over = false;
    double m_seed = 0;
    bool m_fighting = false;
    bool m_finishing = false;
    int m_state = kSetUp;
    float m_readyGo = 1.0f;
    float m_endDelay = 2.6f;
    bool m_lastStandShown = false;
    bool m_enemyLastStand = false;
    std::vector<std::pair<int, int>> m_targetMarks;
    int m_timeLimit = 0;
    int m_framesLeft = 0;
    int m_ownLost = 0;
    int m_enemyKilled = 0;
    int m_itemDrops = 0;
    int m_bossDamage = 0;
    float m_unstepped = 0;
    bool m_tutorialCastGate = true;
    std::vector<BattleStatRecord> m_statistics;
    std::map<int, int> m_castsBySkill;
    std::vector<BattleCommand> m_injected;  // taken over from the set-up at construction
    int m_baseTimeLimit = 0;                // the time limit the battle was built with
    bool m_handedOver = false;
    bool m_frameZeroFed = false;  // the commands due before the first step went in

    cocos2d::CCNode* m_heroLayer;
    BattleViewDelegate* m_view = nullptr;
};
