#include "app/WelcomeBtnLayer.h"

#include <cstdlib>

#include "app/CGameLoginLogic.h"
#include "app/CGameSceneManager.h"
#include "app/FTUEManager.h"
#include "app/text/TranslationDirector.h"
#include "map/MapScene.h"
#include "net/CGameSceneHttpManager.h"
#include "ui/CGameNormalButton.h"

USING_NS_CC;

namespace {
constexpr int kPickedServerEnvironment = 4;
// Code of a publisher login the player cancelled or that failed in the publisher's view.
constexpr int kPublisherLoginFailed = 99997;

struct ButtonSpec {
    float dx, y, scale;
    int z;
    const char* key;  // caption key; null: the server's name
    int fontSize;
    SEL_MenuHandler action;
};

const ButtonSpec kButtons[] = {
    {0, 230, 1.0f, -1, "Game.start", 40, menu_selector(WelcomeBtnLayer::onStartGame)},
    {-86, 320, 0.5f, 0, nullptr, 50, menu_selector(WelcomeBtnLayer::onChangeServer)},
    {86, 320, 0.5f, 0, "login.change.server", 50, menu_selector(WelcomeBtnLayer::onChangeServer)},
};

std::string textOf(CCDictionary* dict, const char* key) {
    CCString* s = dict ? dynamic_cast<CCString*>(dict->objectForKey(key)) : nullptr;
    return s ? s->m_sString : std::string();
}
}  // namespace

bool WelcomeBtnLayer::init() {
    if (!initWithColor(ccc4(0, 0, 0, 0))) return false;
    float w = CCDirector::sharedDirector()->getWinSize().width;
    const char* font = TranslationDirector::getText("text.font");
    for (const ButtonSpec& spec : kButtons) {
        CGameNormalButton* button = CGameNormalButton::create("PublicUI/BtnTopGreenSS.png", nullptr,
                                                              spec.action, this, kButtonPriority, true);
        if (!button) return false;
        button->setPosition(ccp(w / 2 + spec.dx, spec.y));
        button->setScale(spec.scale);
        const char* caption = spec.key ? TranslationDirector::getText(spec.key)
                                       : CGameSceneHttpManager::getInstance()->serverName.c_str();
        button->setStrokeLabel(caption, font, spec.fontSize, CCSizeZero, ccp(-1, -1), 2);
        addChild(button, spec.z);
        if (!spec.key) {
            // It only shows the name.
            m_serverName = button;
            button->setLabelColor(ccc3(255, 127, 0), 255);
            button->setEnabled(false);
        }
    }
    return true;
}

void WelcomeBtnLayer::onEnter() {
    CCLayerColor::onEnter();
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(WelcomeBtnLayer::onCloseLoginView), "MSG_CLOSE_LOGIN_VIEW", nullptr);
}

void WelcomeBtnLayer::onExit() {
    CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, "MSG_CLOSE_LOGIN_VIEW");
    CCLayerColor::onExit();
}

void WelcomeBtnLayer::onCloseLoginView(CCObject*) {
    CGameSceneManager::getInstance()->hideLoading();
}

void WelcomeBtnLayer::setChangeServerCallback(CCObject* target, SEL_CallFunc callback) {
    m_changeTarget = target;
    m_changeCallback = callback;
}

void WelcomeBtnLayer::refreshServerName() {
    if (m_serverName)
        m_serverName->setLabelString(CGameSceneHttpManager::getInstance()->serverName.c_str(), ccp(-1, -1));
}

void WelcomeBtnLayer::onStartGame(CCObject*) {
    CGameSceneHttpManager::getInstance()->setEnvironment(kPickedServerEnvironment);
    CGameSceneManager::getInstance()->showLoading();
    CGameLoginLogic::getInstance()->showPublisherLogin(this,
                                                       callfuncO_selector(WelcomeBtnLayer::onPublisherLogin));
}

void WelcomeBtnLayer::onPublisherLogin(CCObject* object) {
    CCDictionary* reply = dynamic_cast<CCDictionary*>(object);
    if (textOf(reply, "optcode") == "true") {
        // The game server's login follows once the login logic can send it.
        return;
    }
    CGameSceneManager* scenes = CGameSceneManager::getInstance();
    scenes->hideLoading();
    int code = std::atoi(textOf(reply, "errcode").c_str());
    if (code != kPublisherLoginFailed) scenes->showErrorCode(code);
}

void WelcomeBtnLayer::onChangeServer(CCObject*) {
    if (m_changeTarget && m_changeCallback) (m_changeTarget->*m_changeCallback)();
}

void WelcomeBtnLayer::enterGame() {
    CGameSceneManager* scenes = CGameSceneManager::getInstance();
    scenes->replaceScene(MapScene::scene(), 0.1f);
    scenes->hideLoading();
}
