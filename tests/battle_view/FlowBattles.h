#pragma once
// The battle service as the client answers it with the libraries these tests link: the starts go
// to the session's battle flow, a battle's story to the story manager and the battle kind is the
// player state's; every call is recorded as the recording fake records it.
#include <string>

#include "map/StageStoryManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "session/CGameBattleFlow.h"
#include "support/recording/Battles.h"

namespace battleviewtest {

class FlowBattles : public recording::Battles {
public:
    using Battles::Battles;
    void startFriendBattle(cocos2d::CCDictionary* battle) override {
        Battles::startFriendBattle(battle);
        CGameBattleFlow::getInstance()->startFriendBattle(battle);
    }
    void startReplayBattle(int recordId, const char* record) override {
        Battles::startReplayBattle(recordId, record);
        CGameBattleFlow::getInstance()->startReplayBattle(recordId, record);
    }
    cocos2d::CCDictionary* localSide() override { return CGameBattleFlow::getInstance()->createLocalSideInfo(); }
    cocos2d::CCDictionary* sideFromFightCards(cocos2d::CCDictionary* record, bool useUserName) override {
        return CGameBattleFlow::getInstance()->createSideFromFightCards(record, useUserName ? 1 : 0);
    }
    void loadStory(const std::string& path) override {
        Battles::loadStory(path);
        StageStoryManager::getInstance()->loadStory(path.c_str());
    }
    int battleKind() override { return CGamePlayerInfoManager::getInstance()->getBattleKind(); }
};

}  // namespace battleviewtest
