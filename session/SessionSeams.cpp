/*
 * Registers what other layers call back: one function binds purge functions to step names, the
 * other hands over the login handler and the battle scene source. The steps bound here are passed
 * as function pointers, not run. A login result later goes from MVSDKHelper through a small
 * forwarding object into static CGameLoginLogic code, so no login object is needed at set-up.
 */
#include "session/SessionSeams.h"

#include "device/MVSDKHelper.h"
#include "economy/EconomyPurgeSteps.h"
#include "gamedata/CGamePurgeSteps.h"
#include "map/MapPurgeSteps.h"
#include "session/CGameLoginLogic.h"
#include "session/CGameSceneManager.h"
#include "session/CGameSettingDataManager.h"
#include "session/ThirdPartyManager.h"
#include "social/SocialSeams.h"

namespace {

class PublisherLogin final : public MVSDKHelper::LoginResultHandler {
public:
    void onLoginResult(int ok, const char* token, const char* publisherId) override {
        CGameLoginLogic::onPublisherLoginResult(ok, token, publisherId);
    }
};

}  // namespace

// The economy's chain and the map's both stand on the home base's; its steps are bound twice, to
// the same operations.
void bindSessionPurgeSteps() {
    bindEconomyPurgeSteps();
    bindMapPurgeSteps();
    CGamePurgeSteps::bind("CGameSceneManager::purge", &CGameSceneManager::purge);
    CGamePurgeSteps::bind("CGameSettingDataManager::purge", &CGameSettingDataManager::purge);
    CGamePurgeSteps::bind("CGameLoginLogic::purge", &CGameLoginLogic::purge);
    CGamePurgeSteps::bind("ThirdPartyManager::purge", &ThirdPartyManager::purge);
}

void installSessionSeams(CGameBattleFlow::BattleSceneSource* battleScenes) {
    // Static because MVSDKHelper is given its address, which must stay valid after this function
    // returns.
    static PublisherLogin publisherLogin;
    CGameBattleFlow::setBattleSceneSource(battleScenes);
    CGameBattleFlow::getInstance()->observeBattleEnds();
    installSocialSeams();
    MVSDKHelper::setLoginResultHandler(&publisherLogin);
}
