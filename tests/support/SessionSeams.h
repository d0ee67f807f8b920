#pragma once
// What the client wires into the libraries at and below the session at start-up, for the test
// binaries that stand on the session without the client: the publisher's login result goes to the
// login logic, the toolkit asks the tutorial manager, the chat's speaker is the player and its
// pushes go to the chat store, the battle flow hears the battles end and shows the battle scene
// the binary names, and the purge steps the binary names are bound (SessionPurgeSteps.h has
// those up to the session). The services are the tests' recording fakes; no welcome screen is
// made (a return to it shows none).
#include "device/MVSDKHelper.h"
#include "gamedata/CGamePurgeSteps.h"
#include "net/CGamePomeloManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "session/CGameBattleFlow.h"
#include "session/CGameLoginLogic.h"
#include "social/CGameChatDataManager.h"
#include "support/SessionPurgeSteps.h"
#include "ui/TutorialGate.h"

namespace testsupport {

inline void installSessionSeams(CGameBattleFlow::BattleSceneSource* battleScenes, void (*bindPurgeSteps)()) {
    struct Steps final : CGamePurgeSteps::Binder {
        void (*bind)() = nullptr;
        void bindSteps() override { bind(); }
    };
    struct Tutorial final : TutorialGate {
        bool isActionAllowed() override { return FTUEManager::isActionAllowed(0); }
        void finishStep(const char* id) override { FTUEManager::getInstance()->finishStep(id, false); }
    };
    struct PublisherLogin final : MVSDKHelper::LoginResultHandler {
        void onLoginResult(int ok, const char* token, const char* publisherId) override {
            CGameLoginLogic::onPublisherLoginResult(ok, token, publisherId);
        }
    };
    struct PlayerSpeaker final : CGamePomeloManager::SpeakerSource {
        CGamePomeloManager::Speaker speaker() const override {
            CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
            CGamePomeloManager::Speaker speaker;
            cocos2d::CCString* name = player->getNickname();
            speaker.named = name != nullptr;
            speaker.nickname = name ? name->getCString() : "";
            speaker.headId = player->getHeadId();
            speaker.rankTier = player->getRankTier();
            speaker.corpsId = player->getCorpsId();
            return speaker;
        }
    };
    static Steps steps;
    static PlayerSpeaker speaker;
    static Tutorial tutorial;
    static PublisherLogin publisherLogin;
    steps.bind = bindPurgeSteps;
    CGamePurgeSteps::installBinder(&steps);
    CGameBattleFlow::setBattleSceneSource(battleScenes);
    CGameBattleFlow::getInstance()->observeBattleEnds();
    CGameChatDataManager::installPomeloSink();
    CGamePomeloManager::setSpeakerSource(&speaker);
    MVSDKHelper::setLoginResultHandler(&publisherLogin);
    TutorialGate::install(&tutorial);
}

}  // namespace testsupport
