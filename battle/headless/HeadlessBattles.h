#pragma once
// The battle service of a run without a client (the headless driver, the benchmark): no story is
// loaded, no battle kind is set and no match scene waits. These tools have no screen and install
// no other service; the rules ask them for none.
#include "services/Services.h"

class HeadlessBattles : public BattleService {
public:
    void startDungeonBattle(int, int, float) override {}
    void startFriendBattle(cocos2d::CCDictionary*) override {}
    void startReplayBattle(int, const char*) override {}
    void startPvpBattle(PvpMode, bool, cocos2d::CCDictionary*) override {}
    cocos2d::CCDictionary* localSide() override { return nullptr; }
    cocos2d::CCDictionary* sideFromFightCards(cocos2d::CCDictionary*, bool) override { return nullptr; }
    void loadStory(const std::string&) override {}
    int battleKind() override { return 0; }
    void endPreparation() override {}
    void setSpeedFactor(float) override {}
    void pressFight() override {}
    BattleMessageLayer* messageLayer() override { return nullptr; }

    // Installs one for the life of the process unless a battle service is in place.
    static void installIfMissing() {
        if (Services::installed().battles) return;
        static HeadlessBattles battles;
        Services::Set set = Services::installed();
        set.battles = &battles;
        Services::install(set);
    }
};
