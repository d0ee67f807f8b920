#pragma once
// The battle service of a run without a client (the headless driver, the benchmark): no player
// state hears a battle's end, no story is loaded, no battle kind is set and no match scene waits.
#include <string>

#include "services/Services.h"

class HeadlessBattles final : public BattleService {
public:
    // Installs one for the life of the process unless a battle service is in place.
    static void installIfMissing() {
        if (Services::installed().battles) return;
        static HeadlessBattles battles;
        Services::Set set = Services::installed();
        set.battles = &battles;
        Services::install(set);
    }

    void startDungeonBattle(int, int, float) override {}
    void startFriendBattle(cocos2d::CCDictionary*) override {}
    void startReplayBattle(int, const char*) override {}
    void startPvpBattle(int, bool, cocos2d::CCDictionary*) override {}
    cocos2d::CCDictionary* localSide() override { return nullptr; }
    cocos2d::CCDictionary* sideFromFightCards(cocos2d::CCDictionary*, int) override { return nullptr; }
    void battleEnded() override {}
    void loadStory(const std::string&) override {}
    int battleKind() override { return 0; }
    void endPreparation() override {}
    void setSpeedFactor(float) override {}
    void pressFight() override {}
    BattleMessageLayer* messageLayer() override { return nullptr; }
};
