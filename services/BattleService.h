#pragma once
// The battles: their starts from the screens, what the rules ask of the client, and the
// real-time match's reach into the battle scene.
#include <string>

#include "cocos2d_base.h"

class BattleMessageLayer;

// The kind of a real-time match.
enum class PvpMode : int { Arena = 1, Ranked = 2 };

class BattleService {
public:
    virtual ~BattleService() = default;
    virtual void startDungeonBattle(int dungeonId, int levelId, float dropRate) = 0;
    virtual void startFriendBattle(cocos2d::CCDictionary* battle) = 0;
    virtual void startReplayBattle(int recordId, const char* record) = 0;
    // A real-time match from its description.
    virtual void startPvpBattle(PvpMode mode, bool isHost, cocos2d::CCDictionary* description) = 0;
    // The player's own side (autoreleased; null without groups), and another player's side of
    // ten cards, named by the record's user name or not (returned retained, the caller releases
    // it).
    virtual cocos2d::CCDictionary* localSide() = 0;
    virtual cocos2d::CCDictionary* sideFromFightCards(cocos2d::CCDictionary* record, bool useUserName) = 0;
    // A story file the rules load; the kind of the battle being fought.
    virtual void loadStory(const std::string& path) = 0;
    virtual int battleKind() = 0;
    // The real-time match's battle scene: the preparation ended, the speed, the fight button,
    // the message layer (null without a battle view).
    virtual void endPreparation() = 0;
    virtual void setSpeedFactor(float factor) = 0;
    virtual void pressFight() = 0;
    virtual BattleMessageLayer* messageLayer() = 0;
};
