#include "net/CGameSceneHttpManager.h"

#include "app/CGameSceneManager.h"
#include "app/SplashScene.h"
#include "app/data/CGameSceneDataManager.h"

USING_NS_CC;

namespace {
CGameSceneHttpManager* s_instance = nullptr;
}

CGameSceneHttpManager* CGameSceneHttpManager::getInstance() {
    if (!s_instance) s_instance = new CGameSceneHttpManager();
    return s_instance;
}

void CGameSceneHttpManager::purgeInstance() {
    CC_SAFE_RELEASE_NULL(s_instance);
}

CGameSceneHttpManager::CGameSceneHttpManager() {
    observeLogout();
}

CGameSceneHttpManager::~CGameSceneHttpManager() {
    CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, "MSG_SDK_LOGOUT");
}

void CGameSceneHttpManager::observeLogout() {
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(CGameSceneHttpManager::onSdkLogout), "MSG_SDK_LOGOUT", nullptr);
}

void CGameSceneHttpManager::returnToLogin() {
    CCDirector* director = CCDirector::sharedDirector();
    director->getScheduler()->setTimeScale(1.0f);
    db_number = 0;
    restart = true;
    director->getTouchDispatcher()->removeAllDelegates();
    // Every observer of the old game goes with the old centre.
    CCNotificationCenter::purgeNotificationCenter();
    observeLogout();
    CCTextureCache::purgeSharedTextureCache();
    CGameSceneManager::purge();
    if (CGameSceneDataManager::hasInstance()) CGameSceneDataManager::getInstance()->purge();
    director->popToRootScene();
    director->replaceScene(SplashScene::scene());
}
