// The seams the client installs into the libraries below it at start-up: its services, and the
// few setters through which a lower library still reaches a screen or a subsystem above it.
#include "app/ClientServices.h"
#include "app/CGamePurgeBindings.h"
#include "app/WelcomeScene.h"
#include "battle/view/BattleScene.h"
#include "battle/view/bosses/BossSprite.h"
#include "device/MVSDKHelper.h"
#include "net/CGamePomeloManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "session/CGameBattleFlow.h"
#include "session/CGameLoginLogic.h"
#include "session/CGameSceneManager.h"
#include "session/CGameSettingDataManager.h"
#include "social/CGameChatDataManager.h"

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

}  // namespace

void installClientSeams() {
    installClientServices();
    CGameSceneManager::setWelcomeSceneMaker([] { return WelcomeScene::scene(); });
    CGameBattleFlow::setBattleSceneSource([]() -> cocos2d::CCScene* { return BattleScene::getInstance(); });
    CGamePurgeSteps::installBinder(&clientPurgeBinder());
    CGameChatDataManager::installPomeloSink();
    BattleScene::addViewInstaller(&BossSprite::installCreator);
    CGamePomeloManager::setSpeakerSource(&currentSpeaker);
    MVSDKHelper::setLoginResultHandler(&CGameLoginLogic::onPublisherLoginResult);
}
