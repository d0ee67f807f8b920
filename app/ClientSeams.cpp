// The seams the client installs into the libraries below it at start-up: its services, and the
// few setters through which a lower library still reaches a screen or a subsystem above it.
#include "app/ClientServices.h"
#include "app/WelcomeScene.h"
#include "battle/view/BattleScene.h"
#include "battle/view/bosses/BossSprite.h"
#include "device/MVSDKHelper.h"
#include "economy/CGameEventTaskLayer.h"
#include "economy/CGameLevelUpLayer.h"
#include "economy/GachaLayer.h"
#include "gamedata/CGamePurgeSteps.h"
#include "map/screens/MapScene.h"
#include "net/CGamePomeloManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "session/CGameBattleFlow.h"
#include "session/CGameLoginLogic.h"
#include "session/CGameSceneManager.h"
#include "session/CGameSettingDataManager.h"
#include "session/statusbar/CGamePlayerInfoLayer.h"
#include "social/CGameChatDataManager.h"
#include "social/CGameCorpsScene.h"
#include "social/CGameFriendDataManger.h"
#include "social/CGameNewNoticeLayer.h"

USING_NS_CC;

void installHomeShellHooks();
void installSocialShellHooks();
void installEconomyShellHooks();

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
    CGamePurgeSteps::setDefaultsBinder(&CGamePurgeSteps::bindDefaults);
    CGameChatDataManager::installPomeloSink();
    BattleScene::addViewInstaller(&BossSprite::installCreator);
    CGamePomeloManager::setSpeakerSource(&currentSpeaker);
    MVSDKHelper::setLoginResultHandler(&CGameLoginLogic::onPublisherLoginResult);

    installSocialShellHooks();
    installEconomyShellHooks();
    installHomeShellHooks();
    CGameLevelUpLayer::setClosedHook([] { CGameSceneManager::getInstance()->resetLevelUpFlag(); });
    CGameNewNoticeLayer::setClosedHook([] {
        CGameSettingDataManager* settings = CGameSettingDataManager::getInstance();
        settings->setNoticeOpen(false);
        settings->setNoticeLayer(nullptr);
    });
    CGameFriendDataManger::screens().corpsScene = [](int tab) -> cocos2d::CCScene* {
        return CGameCorpsScene::create(tab);
    };
    CGameFriendDataManger::screens().gachaScene = [](cocos2d::CCDictionary* data) -> cocos2d::CCScene* {
        return GachaLayer::create(data);
    };
    CGameFriendDataManger::screens().gachaStatusBar = [] {
        if (CGamePlayerInfoLayer* bar = CGameSceneManager::sharedPlayerInfoLayer()) {
            const int shown[] = {CGamePlayerInfoLayer::kCoins, CGamePlayerInfoLayer::kGems};
            bar->showOnlyItems(shown, 2, 2, 0, 0);
        }
        if (MapScene* hub = MapScene::getInstance()) hub->showInfoBarItems = false;
    };
    CGameEventTaskLayer::setGoneHook([](CGameEventTaskLayer* layer) {
        if (CGameSettingDataManager::hasInstance() &&
            CGameSettingDataManager::getInstance()->getEventTaskLayer() == layer)
            CGameSettingDataManager::getInstance()->setEventTaskLayer(nullptr);
    });
}
