/*
 * Builds the start screen and moves it from stage to stage through callbacks: the server list
 * reports a choice, which starts the update check, and the check's end brings up the start layer.
 * The three stage pointers are not retained; the node tree holds the layers, so each handler
 * clears a pointer when its layer goes. A server change or a cancelled check leads back to a newly
 * created list.
 */
#include "app/WelcomeScene.h"

#include "session/CGameLoginLogic.h"
#include "device/DeviceInfo.h"
#include "session/WelcomeBackgroundLayer.h"
#include "app/WelcomeBtnLayer.h"
#include "app/login/CheckUpdateLayer.h"
#include "app/login/ServerListLayer.h"
#include "device/sound/CGameSoundManager.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"

USING_NS_CC;

namespace {
constexpr int kTitleMusic = 1000;
constexpr float kOffScreen = 100000;
}  // namespace

CCScene* WelcomeScene::scene() {
    CCScene* scene = CCScene::create();
    if (WelcomeScene* layer = WelcomeScene::create()) scene->addChild(layer);
    return scene;
}

bool WelcomeScene::init() {
    if (!CCLayer::init()) return false;
    if (WelcomeBackgroundLayer* background = WelcomeBackgroundLayer::create()) addChild(background, 0);
    std::string version = checkedFormat("Version %s", "", {DeviceInfo::getAppVersion()});
    CCLabelTTF* label = CCLabelTTF::create(version.c_str(), TranslationDirector::getText("number.font"), 18);
    label->setColor(ccWHITE);
    label->setOpacity(210);
    label->setAnchorPoint(CCPointZero);
    label->setPosition(CCPointZero);
    addChild(label, 10000);
    CGameSoundManager::getInstance()->fadeToMusic(kTitleMusic, 0, 0, 0);

    m_serverList = ServerListLayer::create();
    if (!m_serverList) return false;
    m_serverList->setSelectCallback(this, callfunc_selector(WelcomeScene::onServerChosen));
    // The callback has to be set before this branch, because a remembered server is selected at
    // once. The list is then never added as a child and lives only until its autorelease pool is
    // emptied.
    if (m_serverList->hasCurrentServer()) {
        m_serverList->onServerSelected(nullptr);
    } else {
        addChild(m_serverList);
        CGameLoginLogic::getInstance()->setInGame(false);
    }
    return true;
}

void WelcomeScene::openServerList() {
    m_serverList = ServerListLayer::create();
    if (!m_serverList) return;
    m_serverList->setSelectCallback(this, callfunc_selector(WelcomeScene::onServerChosen));
    addChild(m_serverList);
}

void WelcomeScene::onServerChosen() {
    // A list that was skipped has no parent, and the removal then does nothing.
    if (m_serverList) m_serverList->removeFromParentAndCleanup(true);
    m_serverList = nullptr;
    m_update = CheckUpdateLayer::create();
    if (!m_update) return;
    m_update->setFinishCallback(this, callfunc_selector(WelcomeScene::onUpdateFinished));
    m_update->setCancelCallback(this, callfunc_selector(WelcomeScene::onUpdateCancelled));
    addChild(m_update, 2);
    m_update->startCheck();
}

// The start layer is built once and reused after a server change, when only its server name is
// refreshed and it is moved back to x 0. The update layer is not removed here, since it removes
// itself after this callback returns.
void WelcomeScene::onUpdateFinished() {
    if (m_start) {
        m_start->refreshServerName();
    } else {
        m_start = WelcomeBtnLayer::create();
        if (!m_start) return;
        m_start->setChangeServerCallback(this, callfunc_selector(WelcomeScene::onChangeServer));
        addChild(m_start, 1);
    }
    m_start->setPositionX(0);
    m_update = nullptr;
}

void WelcomeScene::onChangeServer() {
    // The start layer is moved out of view instead of removed, so the next finished check finds it
    // again.
    if (m_start) m_start->setPositionX(kOffScreen);
    if (m_update) m_update->removeFromParentAndCleanup(true);
    m_update = nullptr;
    openServerList();
}

void WelcomeScene::onUpdateCancelled() {
    if (m_update) m_update->removeFromParentAndCleanup(true);
    m_update = nullptr;
    openServerList();
}
