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
class PlayerSpeaker final : public CGamePomeloManager::SpeakerSource {
public:
    CGamePomeloManager::Speaker speaker() const override {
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
};

class TitleScreen final : public CGameSceneManager::WelcomeSceneMaker {
public:
    CCScene* welcomeScene() override { return WelcomeScene::scene(); }
};

class BattleViews final : public CGameBattleFlow::BattleSceneSource {
public:
    CCScene* battleScene() override { return BattleScene::getInstance(); }
};

class PublisherLogin final : public MVSDKHelper::LoginResultHandler {
public:
    void onLoginResult(int ok, const char* token, const char* publisherId) override {
        CGameLoginLogic::onPublisherLoginResult(ok, token, publisherId);
    }
};

// The toolkit's widgets ask the tutorial manager, which is built on first use.
struct TutorialManagerGate : TutorialGate {
    bool isActionAllowed() override { return FTUEManager::isActionAllowed(0); }
    void finishStep(const char* id) override { FTUEManager::getInstance()->finishStep(id, false); }
};

}  // namespace

void installClientSeams() {
    installClientServices();
    static TitleScreen titleScreen;
    static BattleViews battleViews;
    static PlayerSpeaker speaker;
    static PublisherLogin publisherLogin;
    CGameSceneManager::setWelcomeSceneMaker(&titleScreen);
    CGameBattleFlow::setBattleSceneSource(&battleViews);
    CGameBattleFlow::getInstance()->observeBattleEnds();
    CGamePurgeSteps::installBinder(&clientPurgeBinder());
    CGameChatDataManager::installPomeloSink();
    BattleScene::addViewInstaller(&BossSprite::installCreator);
    CGamePomeloManager::setSpeakerSource(&speaker);
    MVSDKHelper::setLoginResultHandler(&publisherLogin);
    static TutorialManagerGate tutorialGate;
    TutorialGate::install(&tutorialGate);
}
