// What this binary installs before any test in place of the client's start-up: the purge steps of
// the managers it links (those of the layers above it have nothing to purge here), the chat store
// as the Pomelo pushes' sink, and the toolkit's tutorial gate over the tutorial manager.
#include "gamedata/CGamePurgeSteps.h"
#include "player/FTUEManager.h"
#include "social/CGameChatDataManager.h"
#include "support/SocialPurgeSteps.h"
#include "ui/TutorialGate.h"

namespace {

class SocialPurgeBinder final : public CGamePurgeSteps::Binder {
public:
    void bindSteps() override {
        bindSocialPurgeSteps();
        for (const char* above : {"CGameSceneManager::purge", "CGameSettingDataManager::purge", "CGameLoginLogic::purge",
                                  "ThirdPartyManager::purge", "ShopDataManager::purgeInstance",
                                  "StageStoryManager::purgeInstance", "PreloadManager::purge"})
            CGamePurgeSteps::bind(above, [] {});
    }
};

struct TutorialManagerGate : TutorialGate {
    bool isActionAllowed() override { return FTUEManager::isActionAllowed(0); }
    void finishStep(const char* id) override { FTUEManager::getInstance()->finishStep(id, false); }
};

bool installSeams() {
    static SocialPurgeBinder binder;
    static TutorialManagerGate gate;
    CGamePurgeSteps::installBinder(&binder);
    CGameChatDataManager::installPomeloSink();
    TutorialGate::install(&gate);
    return true;
}

const bool s_installed = installSeams();

}  // namespace
