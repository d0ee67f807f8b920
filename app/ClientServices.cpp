/*
 * Supplies the battle service that the screens call, by forwarding to the battle flow, the story
 * manager, the player state and the running battle scene. installClientServices registers one
 * shared ClientBattles object together with the splash scene's maker. refuseStartWithoutServices
 * then reports whether any service is still absent, so it belongs after the installers.
 */
#include "app/ClientServices.h"

#include <cstdio>

#include "app/SplashScene.h"
#include "battle/DataManager.h"
#include "battle/view/BattleGameUILayer.h"
#include "battle/view/BattleScene.h"
#include "map/StageStoryManager.h"
#include "map/screens/ScreenServices.h"
#include "player/CGamePlayerInfoManager.h"
#include "pvp/BattleMessageLayer.h"
#include "services/Services.h"
#include "session/CGameBattleFlow.h"
#include "session/CGameSceneManager.h"

USING_NS_CC;

namespace {

// The battle scene of a real-time match: only while its battle state has a view.
BattleScene* pvpBattleScene() {
    // Checking the view first avoids asking for a battle scene when none is on screen; the methods
    // below treat null as nothing to do.
    DataManager* dm = DataManager::getInstance();
    return dm && dm->hasView() ? BattleScene::getInstance() : nullptr;
}

class ClientBattles final : public BattleService {
public:
    void startDungeonBattle(int dungeonId, int levelId, float dropRate) override {
        // The scene stack is cut back to its root before the battle starts, so the screens that
        // led here are not left under it. The other start methods leave the stack to the battle
        // flow.
        CGameSceneManager::getInstance()->popToRootScene(0);
        CGameBattleFlow::getInstance()->startDungeonBattle(dungeonId, levelId, dropRate);
    }
    void startFriendBattle(CCDictionary* battle) override { CGameBattleFlow::getInstance()->startFriendBattle(battle); }
    void startReplayBattle(int recordId, const char* record) override {
        CGameBattleFlow::getInstance()->startReplayBattle(recordId, record);
    }
    void startPvpBattle(PvpMode mode, bool isHost, CCDictionary* description) override {
        // The battle flow's battle kinds of the two matches.
        if (mode == PvpMode::Arena)
            CGameBattleFlow::getInstance()->startPvpBattle(7, isHost, description);
        else
            CGameBattleFlow::getInstance()->startRankedPvpBattle(19, isHost, description);
    }
    CCDictionary* localSide() override { return CGameBattleFlow::getInstance()->createLocalSideInfo(); }
    CCDictionary* sideFromFightCards(CCDictionary* record, bool useUserName) override {
        // The battle flow takes an int flag, so the bool is mapped to 1 or 0 here.
        return CGameBattleFlow::getInstance()->createSideFromFightCards(record, useUserName ? 1 : 0);
    }
    void loadStory(const std::string& path) override { StageStoryManager::getInstance()->loadStory(path.c_str()); }
    int battleKind() override { return CGamePlayerInfoManager::getInstance()->getBattleKind(); }
    void endPreparation() override {
        if (BattleScene* scene = pvpBattleScene()) scene->endPreparation();
    }
    void setSpeedFactor(float factor) override {
        if (BattleScene* scene = pvpBattleScene()) scene->setSpeedFactor(factor);
    }
    void pressFight() override {
        BattleScene* scene = pvpBattleScene();
        // The cast gives null for a layer of another type, and the press is then dropped just as
        // it is without a scene.
        if (auto* hud = scene ? dynamic_cast<BattleGameUILayer*>(scene->getGameUILayer()) : nullptr)
            hud->onFightPressed(nullptr);
    }
    BattleMessageLayer* messageLayer() override {
        BattleScene* scene = pvpBattleScene();
        return scene ? dynamic_cast<BattleMessageLayer*>(scene->getMessageLayer()) : nullptr;
    }
};

}  // namespace

void installClientServices() {
    // Static, so the object outlives this call and can go on serving the screens after it is
    // registered.
    static ClientBattles battles;
    installScreenServices(battles, &SplashScene::scene);
}

// Returns 0 when the start may go on and 3 when services are absent; the caller has to act on the
// result, as nothing here ends the program.
int refuseStartWithoutServices() {
    const std::vector<const char*> missing = Services::missing();
    if (missing.empty()) return 0;
    std::string names;
    // The separator goes in front of later names alone, so two entries A and B print as "A, B"
    // with no trailing comma.
    for (const char* name : missing) names += std::string(names.empty() ? "" : ", ") + name;
    std::fprintf(stderr, "qor client: cannot start, services not installed: %s\n", names.c_str());
    return 3;
}
