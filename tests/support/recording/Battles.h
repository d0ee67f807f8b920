/*
 * Stands in for the battle service by noting calls in the shared log and answering with fixed
 * values. Most start calls add their numbers as detail, so a test can compare whole entries. The
 * log is held by reference and must outlive this object.
 */
#pragma once
// The battles recorded as they start; no battle runs. battleKind() answers what a test sets.
#include <string>

#include "services/BattleService.h"
#include "support/recording/CallLog.h"

namespace recording {

class Battles : public BattleService, public Recorder {
public:
    using Recorder::Recorder;
    int kindAnswer = 0;

    void startDungeonBattle(int dungeonId, int levelId, float) override {
        // Dungeon 12 at level 3 is logged as "startDungeonBattle:12 3"; the float is not recorded.
        note("startDungeonBattle", std::to_string(dungeonId) + " " + std::to_string(levelId));
    }
    void startFriendBattle(cocos2d::CCDictionary*) override { note("startFriendBattle"); }
    void startReplayBattle(int recordId, const char*) override { note("startReplayBattle", std::to_string(recordId)); }
    void startPvpBattle(PvpMode mode, bool, cocos2d::CCDictionary*) override {
        note("startPvpBattle", std::to_string(int(mode)));
    }
    // Callers get null for both sides and for the message layer, so the code under test must cope
    // with that.
    cocos2d::CCDictionary* localSide() override { return nullptr; }
    cocos2d::CCDictionary* sideFromFightCards(cocos2d::CCDictionary*, bool) override { return nullptr; }
    void loadStory(const std::string& path) override { note("loadStory", path); }
    int battleKind() override { return kindAnswer; }
    void endPreparation() override { note("endPreparation"); }
    void setSpeedFactor(float) override { note("setSpeedFactor"); }
    void pressFight() override { note("pressFight"); }
    BattleMessageLayer* messageLayer() override { return nullptr; }
};

}  // namespace recording
