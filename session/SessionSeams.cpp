#include "session/SessionSeams.h"

#include "device/MVSDKHelper.h"
#include "device/sound/CGameSoundManager.h"
#include "economy/ShopDataManager.h"
#include "gamedata/CGameJsonHelper.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/HomeData.h"
#include "map/StageStoryManager.h"
#include "net/CGamePomeloManager.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameTrackManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "player/FTUEManager.h"
#include "player/NotifyManager.h"
#include "session/CGameLoginLogic.h"
#include "session/CGameSceneManager.h"
#include "session/CGameSettingDataManager.h"
#include "session/ThirdPartyManager.h"
#include "social/CGameChatDataManager.h"
#include "social/CGameFriendDataManger.h"
#include "ui/TutorialGate.h"

namespace {

// The chat's speaker: the player's name, head, title and corps.
class PlayerSpeaker final : public CGamePomeloManager::SpeakerSource {
public:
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

void bindSessionPurgeSteps() {
    static const struct {
        const char* step;
        void (*hook)();
    } kSteps[] = {
        {"CGameSceneManager::purge", &CGameSceneManager::purge},
        {"FTUEManager::purge", &FTUEManager::purge},
        {"CGameJsonHelper::purge", &CGameJsonHelper::purge},
        {"CGameSettingDataManager::purge", &CGameSettingDataManager::purge},
        {"CGameSceneHttpManager::purgeInstance", &CGameSceneHttpManager::purgeInstance},
        {"TranslationDirector::purge", &TranslationDirector::purge},
        {"CGameSceneDataManager::destroyInstance", &CGameSceneDataManager::destroyInstance},
        {"CGameSoundManager::purge", &CGameSoundManager::purge},
        {"CGameLoginLogic::purge", &CGameLoginLogic::purge},
        {"NotifyManager::purgeInstance", &NotifyManager::purgeInstance},
        {"ShopDataManager::purgeInstance", &ShopDataManager::purgeInstance},
        {"HomeData::destroyInstance", &HomeData::destroyInstance},
        {"HomeData::purge", &HomeData::purge},
        {"ThirdPartyManager::purge", &ThirdPartyManager::purge},
        {"CGameFriendDataManger::purgeInstance", &CGameFriendDataManger::purgeInstance},
        {"CGamePomeloManager::purgeInstance", &CGamePomeloManager::purgeInstance},
        {"CGameChatDataManager::purgeInstance", &CGameChatDataManager::purgeInstance},
        {"CGameTrackManager::addObservers", [] { CGameTrackManager::getInstance()->addObservers(); }},
        {"CGamePlayerInfoManager::reset", [] { CGamePlayerInfoManager::getInstance()->reset(); }},
        {"StageStoryManager::purgeInstance", &StageStoryManager::purgeInstance},
        {"MVSDKHelper::onGameDestroy", &MVSDKHelper::onGameDestroy},
    };
    for (const auto& s : kSteps) CGamePurgeSteps::bind(s.step, s.hook);
}

void SessionPurgeBinder::bindSteps() {
    bindSessionPurgeSteps();
    if (m_bindAbove) m_bindAbove();
}

void installSessionSeams(CGameBattleFlow::BattleSceneSource* battleScenes) {
    static PlayerSpeaker speaker;
    static PublisherLogin publisherLogin;
    static TutorialManagerGate tutorialGate;
    CGameBattleFlow::setBattleSceneSource(battleScenes);
    CGameBattleFlow::getInstance()->observeBattleEnds();
    CGameChatDataManager::installPomeloSink();
    CGamePomeloManager::setSpeakerSource(&speaker);
    MVSDKHelper::setLoginResultHandler(&publisherLogin);
    TutorialGate::install(&tutorialGate);
}
