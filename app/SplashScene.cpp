#include "app/SplashScene.h"

#include <cstdlib>
#include <ctime>

#include "app/CGamePlayerInfoManager.h"
#include "app/CGameSceneManager.h"
#include "app/DeviceInfo.h"
#include "app/data/CGameSceneDataManager.h"

USING_NS_CC;

CCScene* SplashScene::scene() {
    CCScene* scene = CCScene::create();
    SplashScene* layer = SplashScene::create();
    if (layer) scene->addChild(layer);
    CGameSceneManager::getInstance()->setRootScene(scene);
    return scene;
}

bool SplashScene::init() {
    if (!initWithColor(ccc4(255, 255, 255, 255))) return false;
    CCNotificationCenter* nc = CCNotificationCenter::sharedNotificationCenter();
    nc->addObserver(this, callfuncO_selector(SplashScene::onDidEnterBackground), "MSG_DID_ENTER_BACKGROUND",
                    nullptr);
    nc->addObserver(this, callfuncO_selector(SplashScene::onWillEnterForeground), "MSG_WILL_ENTER_FOREGROUND",
                    nullptr);
    std::srand(unsigned(std::time(nullptr)));
    DeviceInfo::getInstance();
    DeviceInfo::setup();
    CGameSceneDataManager::getInstance();
    // Energy points that fell due in the background are granted on the return.
    CGamePlayerInfoManager::getInstance()->addForegroundObserver();
    nc->addObserver(this, callfuncO_selector(SplashScene::onNetworkChanged), "MSG_NETWORK_CHANGED", nullptr);
    return true;
}

void SplashScene::onExit() {
    CCLayerColor::onExit();
    CCNotificationCenter* nc = CCNotificationCenter::sharedNotificationCenter();
    nc->removeObserver(this, "MSG_NETWORK_CHANGED");
    nc->removeObserver(this, "MSG_DID_ENTER_BACKGROUND");
    nc->removeObserver(this, "MSG_WILL_ENTER_FOREGROUND");
}
