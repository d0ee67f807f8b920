// What the collection reaches above itself: the overlays, the player's PvP card list and the
// journey's hero.
#include "app/CGamePlayerInfoManager.h"
#include "app/CGameSceneManager.h"
#include "app/CGameSettingDataManager.h"
#include "home/HomeData.h"
#include "home/HomeShellHooks.h"
#include "map/CGameHeroJourneyManager.h"

USING_NS_CC;

void installHomeShellHooks() {
    HomeShellHooks& hooks = homeShellHooks();
    hooks.showLoading = [] { CGameSceneManager::getInstance()->showLoading(); };
    hooks.hideLoading = [] { CGameSceneManager::getInstance()->hideLoading(); };
    hooks.showErrorCode = [](int code) { CGameSceneManager::getInstance()->showErrorCode(code); };
    hooks.pvpGroupIds = [] { return CGamePlayerInfoManager::getInstance()->getPvpGroup(); };
    hooks.setPvpGroupIds = [](CCArray* ids) { CGamePlayerInfoManager::getInstance()->setPvpGroup(ids); };
    hooks.releasePvpGroupCards = [] { CGameSettingDataManager::getInstance()->releasePvpGroupCards(); };
    hooks.journeyHero = [] {
        return HomeData::getInstance()->findCard(CGameHeroJourneyManager::getInstance()->getCurrentHeroCardId());
    };
}
