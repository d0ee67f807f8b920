// The hooks through which the network, the toolkit and the home base reach the session's
// services and the client's login screen.
#include "app/SplashScene.h"
#include "device/MVSDKHelper.h"
#include "home/HomeData.h"
#include "net/CGamePomeloManager.h"
#include "net/HttpShellHooks.h"
#include "session/CGameLoginLogic.h"
#include "player/CGamePlayerInfoManager.h"
#include "session/CGameSceneManager.h"
#include "player/CGameTimerLayer.h"
#include "player/FTUEManager.h"
#include "ui/UiShellHooks.h"

USING_NS_CC;

namespace {

// The network's calls up into the login logic, the scene manager, the player state and the
// login screen.
void installNetworkHooks() {
    // Each lambda fetches its manager when the network calls it, so these hooks keep working after
    // leaveGame has purged the scene manager.
    HttpShellHooks& http = httpShellHooks();
    http.inGame = [] { return CGameLoginLogic::getInstance()->isInGame(); };
    http.autoLogin = [] { CGameLoginLogic::getInstance()->requestAutoLogin(); };
    // A box with a single choice: the second button's label, callback and target are all null. The
    // button's selector comes before its target here, the order the scene manager expects too.
    http.centralBox = [](const char* message, const char* title, const char* button, SEL_MenuHandler callback,
                         CCObject* target) {
        CGameSceneManager::getInstance()->showMessageBoxTwoButtons(message, title, button, callback, target,
                                                                   nullptr, nullptr, nullptr, 45);
    };
    // Drops the scene manager, then clears the login state. The login logic itself is reset and
    // not purged, so its server list survives for the login screen.
    http.leaveGame = [] {
        CGameSceneManager::purge();
        CGameLoginLogic* login = CGameLoginLogic::getInstance();
        login->setLoggedIn(false);
        login->resetState();
    };
    http.loginScene = [] { return SplashScene::scene(); };
    // The speaker is built anew at each call, so a changed nickname, head, rank or corps shows in
    // the next message without any notice to the network.
    CGamePomeloManager::setSpeakerSource([] {
        CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
        CGamePomeloManager::Speaker speaker;
        CCString* name = player->getNickname();
        // The flag tells a player without a nickname from one whose nickname is empty, as the text
        // is empty in both cases. It also keeps getCString() from being called on null.
        speaker.named = name != nullptr;
        speaker.nickname = name ? name->getCString() : "";
        speaker.headId = player->getHeadId();
        speaker.rankTier = player->getRankTier();
        speaker.corpsId = player->getCorpsId();
        return speaker;
    });
    // The handler is a static function because the result may arrive on another thread. It only
    // stores the result, and the login logic's poll picks it up on the main thread.
    MVSDKHelper::setLoginResultHandler(&CGameLoginLogic::onPublisherLoginResult);
}

// The toolkit's calls up into the tutorial and the scene manager's timers and overlay flags.
void installToolkitHooks() {
    UiShellHooks& ui = uiShellHooks();
    ui.touchAllowed = [] { return FTUEManager::isActionAllowed(0); };
    // Steps finished by the toolkit pass false for the lock argument, which the home screens
    // choose for themselves.
    ui.finishTutorialStep = [](const char* step) { FTUEManager::getInstance()->finishStep(step, false); };
    ui.addTimer = [](int id, float totalSeconds, CCObject* finishTarget, SEL_CallFunc finish, float tickSeconds,
                     CCObject* tickTarget, SEL_CallFunc tick) {
        CGameSceneManager::getInstance()->addTimer(id, totalSeconds, finishTarget, finish, tickSeconds, tickTarget,
                                                   tick);
    };
    // Uses existingInstance() and tests it, since toolkit objects may still clean up after the
    // scene manager was purged. With no manager there is nothing to remove.
    ui.removeTimer = [](int id) {
        if (CGameSceneManager* scenes = CGameSceneManager::existingInstance()) scenes->removeTimer(id);
    };
    // Answers false if the manager or its timer layer is absent, so the caller needs no check of
    // its own before asking for a timer.
    ui.hasTimer = [](int id) {
        CGameSceneManager* scenes = CGameSceneManager::existingInstance();
        CGameTimerLayer* timers = scenes ? scenes->getTimerLayer() : nullptr;
        return timers && timers->hasTimer(id);
    };
    // A box may close while the scenes are being torn down; then there is no flag left to reset
    // and the call does nothing.
    ui.messageBoxClosed = [] {
        if (CGameSceneManager* scenes = CGameSceneManager::existingInstance()) scenes->resetMessageBoxFlag();
    };
    ui.errorDialogClosed = [] {
        if (CGameSceneManager* scenes = CGameSceneManager::existingInstance()) scenes->resetErrorDialogFlag();
    };
}

}  // namespace

// Must run before the network, the toolkit or the home base makes its first call upward. The three
// parts fill separate tables, so their order does not matter.
void installLibraryHooks() {
    installNetworkHooks();
    installToolkitHooks();
    HomeData::setActivePotionSource([] { return CGamePlayerInfoManager::getInstance()->getActivePotionId(); });
}
