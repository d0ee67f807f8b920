// The seams the client installs into the libraries below it at start-up: its services, and the
// few setters through which a lower library still reaches a screen or a subsystem above it.
#include "app/ClientServices.h"
#include "app/WelcomeScene.h"
#include "battle/view/BattleScene.h"
#include "battle/view/bosses/BossSprite.h"
#include "device/MVSDKHelper.h"
#include "gamedata/CGamePurgeSteps.h"
#include "net/CGamePomeloManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "session/CGameBattleFlow.h"
#include "session/CGameLoginLogic.h"
#include "session/CGameSceneManager.h"
#include "session/CGameSettingDataManager.h"
#include "social/CGameChatDataManager.h"
#include "ui/TutorialGate.h"

USING_NS_CC;


namespace {

// The chat's speaker: the player's name, head, title and corps.
CGamePomeloManager::Speaker currentSpeaker() {
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    CGamePomeloManager::Speaker speaker;
    CCString* name = player->getNickname();
    speaker.named = name != nullptr;
    speaker.nickname = name ? name->getCString() : "";
    speaker.headId = player->getHeadId();
    speaker.rankTier = player->getRankTier();
    speaker.corpsId = player->getCorpsId();
    return speaker;
}

// The toolkit's widgets ask the tutorial manager, which is built on first use.
struct TutorialManagerGate : TutorialGate {
    bool isActionAllowed() override { return FTUEManager::isActionAllowed(0); }
    void finishStep(const char* id) override { FTUEManager::getInstance()->finishStep(id, false); }
};

}  // namespace

void installClientSeams() {
    installClientServices();
    CGameSceneManager::setWelcomeSceneMaker([] { return WelcomeScene::scene(); });
    CGameBattleFlow::setBattleSceneSource([]() -> cocos2d::CCScene* { return BattleScene::getInstance(); });
    CGameBattleFlow::getInstance()->observeBattleEnds();
    CGamePurgeSteps::setDefaultsBinder(&CGamePurgeSteps::bindDefaults);
    CGameChatDataManager::installPomeloSink();
    BattleScene::addViewInstaller(&BossSprite::installCreator);
    CGamePomeloManager::setSpeakerSource(&currentSpeaker);
    MVSDKHelper::setLoginResultHandler(&CGameLoginLogic::onPublisherLoginResult);
    static TutorialManagerGate tutorialGate;
    TutorialGate::install(&tutorialGate);
}
