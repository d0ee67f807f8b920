#pragma once
// The battles' starts and results: each start remembers what is fought in the player state, sets
// the battle options, hands the battle description to the battle model and shows the battle
// scene; the result goes to the server by the battle's kind and its reply updates the player.

#include "cocos2d.h"

class DungeonLevelInfo;
class CGamePlayerInfoManager;

class CGameBattleFlow : public cocos2d::CCObject {
public:
    static CGameBattleFlow* getInstance();

    void startDungeonBattle(int dungeonId, int levelId, float dropRate);
    void startSupplyBattle(int dungeonId, int levelId, float dropRate);
    void startTutorialDungeonBattle(int dungeonId, int levelId);
    void startWildBattle(int dungeonId, cocos2d::CCDictionary* monsters, float dropRate);
    void startBossBattle(int dungeonId, int bossId, int bossHp, int bossMaxHp, int coinBonus, int totalGameTime);
    void startCorpsSingleBattle(int dungeonId, int levelId, float dropRate);
    void startCorpsTeamBattle(int dungeonId, int levelId, cocos2d::CCDictionary* corpsInfo, float dropRate);
    void startPvpBattle(int dungeonId, bool isHost, cocos2d::CCDictionary* battle);
    void startRankedPvpBattle(int dungeonId, bool isHost, cocos2d::CCDictionary* battle);
    void startFriendBattle(cocos2d::CCDictionary* battle);
    void startReplayBattle(int recordId, const char* record);
    void onPvpStartResponse(cocos2d::CCObject* reply);
    // The player's own side from the first card group (autoreleased); null without groups.
    cocos2d::CCDictionary* createLocalSideInfo();
    // Another player's side, always ten cards; returned retained, the caller releases it.
    cocos2d::CCDictionary* createSideFromFightCards(cocos2d::CCDictionary* player, int useUserName);
    // The opponents' strength offset from the scores of the earlier levels of the difficulty table.
    float getDifficultyOffset(int levelId, float* minOut);

    // The result of the battle being fought, sent to the server; the target hears the reply.
    void reportBattleResult(cocos2d::CCDictionary* result, cocos2d::CCObject* target,
                            cocos2d::SEL_CallFuncO selector);
    void onBattleResultResponse(cocos2d::CCObject* reply);

    // The scene a battle start shows (the battle views' scene); the client installs its source
    // (the installer keeps ownership).
    class BattleSceneSource {
    public:
        virtual ~BattleSceneSource() = default;
        virtual cocos2d::CCScene* battleScene() = 0;
    };
    static void setBattleSceneSource(BattleSceneSource* source);

    // The rules report a battle's end (BattleEnded): the player is no longer in a battle. The
    // client observes it from start-up on, and again at each start.
    void observeBattleEnds();
    void onBattleEnded(cocos2d::CCObject*);

private:
    void markInBattle();
    CGameBattleFlow() = default;
    static CGamePlayerInfoManager& p();
    void sendBattleResult(cocos2d::CCDictionary* result, int rank, int items, int score, bool won,
                          const char* record);
    void applyBattleProgress();
    void applyFreeItems(cocos2d::CCDictionary* freeItems);
    // The shared first step of the level starts; false (nothing changed) without a level record.
    DungeonLevelInfo* beginLevelBattle(int dungeonId, int levelId, int kind, bool team);
    bool startStageLevel(int dungeonId, int levelId, float dropRate);
    void beginPvpBattle(int dungeonId, int kind, bool isHost, cocos2d::CCDictionary* battle);
};
