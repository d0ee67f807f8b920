/*
 * Shows the welcome screen's three buttons and runs the login behind the start button. The
 * publisher login comes first, then the login request, whose reply either enters the game or opens
 * the commander choice for an account without a role. A finished registration comes back through
 * the same login handler. The partner-account check keeps its reply while a message box waits for
 * the player's answer. The loading overlay spans these steps, so a handler that ends the chain has
 * to hide it, while one that sends the next request leaves it up.
 */
#include "app/WelcomeBtnLayer.h"
#include "session/CGameBattleFlow.h"

#include <cstdlib>
#include <ctime>

#include "session/CGameLoginLogic.h"
#include "player/CGamePlayerInfoManager.h"
#include "session/CGameSceneManager.h"
#include "app/ChooseCommander.h"
#include "player/FTUEManager.h"
#include "player/PushHelper.h"
#include "session/ThirdPartyManager.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/LocalizedFormat.h"
#include "gamedata/text/TranslationDirector.h"
#include "map/screens/MapScene.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameTrackManager.h"
#include "ui/CGameNormalButton.h"
#include "session/statusbar/CGamePlayerInfoLayer.h"

USING_NS_CC;

namespace {
constexpr int kPickedServerEnvironment = 4;
// Code of a publisher login the player cancelled or that failed in the publisher's view.
constexpr int kPublisherLoginFailed = 99997;
// The account has no role yet: the commander choice and the registration come first.
constexpr int kNoRole = 150001;
constexpr int kCommanderChoiceDepth = 1000;
// Tracking events of the login.
constexpr int kTrackRegister = 2;
constexpr int kTrackNewPlayer = 3;
constexpr int kTrackActive = 6;
// The first tutorial battle of a new player: dungeon 1, level 1.
constexpr int kFirstDungeon = 1;
constexpr int kFirstLevel = 1;

// dx is counted from the middle of the window's width, while y is used as it is. The fields are
// filled by position in kButtons, so their order matters.
struct ButtonSpec {
    float dx, y, scale;
    int z;
    const char* key;  // caption key; null: the server's name
    int fontSize;
    SEL_MenuHandler action;
};

// In a window 640 wide the two upper buttons sit at 320 - 86 = 234 and 320 + 86 = 406. The one
// without a caption key becomes m_serverName.
const ButtonSpec kButtons[] = {
    {0, 230, 1.0f, -1, "Game.start", 40, menu_selector(WelcomeBtnLayer::onStartGame)},
    {-86, 320, 0.5f, 0, nullptr, 50, menu_selector(WelcomeBtnLayer::onChangeServer)},
    {86, 320, 0.5f, 0, "login.change.server", 50, menu_selector(WelcomeBtnLayer::onChangeServer)},
};

using ServerReply::succeeded;
using ServerReply::textOf;
}  // namespace

WelcomeBtnLayer::~WelcomeBtnLayer() {
    CC_SAFE_RELEASE(m_mergeReply);
    // Takes the layer off the partner manager, so that no partner result is sent to a destroyed
    // layer; without a manager there is nothing to remove.
    if (ThirdPartyManager::hasInstance()) ThirdPartyManager::getInstance()->removeDelegate();
}

bool WelcomeBtnLayer::init() {
    if (!initWithColor(ccc4(0, 0, 0, 0))) return false;
    float w = CCDirector::sharedDirector()->getWinSize().width;
    const char* font = TranslationDirector::getText("text.font");
    for (const ButtonSpec& spec : kButtons) {
        CGameNormalButton* button = CGameNormalButton::create("PublicUI/BtnTopGreenSS.png", nullptr,
                                                              spec.action, this, kButtonPriority, true);
        // One button that cannot be made fails the whole layer.
        if (!button) return false;
        button->setPosition(ccp(w / 2 + spec.dx, spec.y));
        button->setScale(spec.scale);
        // The server's name is read once, here; after another server is picked,
        // refreshServerName() has to be called to show it.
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
    // Observed only while the layer is on stage: onExit() removes it, and entering again adds it
    // back.
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(WelcomeBtnLayer::onCloseLoginView), "MSG_CLOSE_LOGIN_VIEW", nullptr);
}

void WelcomeBtnLayer::onExit() {
    CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, "MSG_CLOSE_LOGIN_VIEW");
    CCLayerColor::onExit();
}

void WelcomeBtnLayer::onCloseLoginView(CCObject*) {
    // Takes down the overlay that openPublisherLogin() put up, for a login view closed by the
    // player.
    CGameSceneManager::getInstance()->hideLoading();
}

void WelcomeBtnLayer::setChangeServerCallback(CCObject* target, SEL_CallFunc callback) {
    // No retain is taken here, so the target has to stay alive as long as the button can be
    // tapped.
    m_changeTarget = target;
    m_changeCallback = callback;
}

void WelcomeBtnLayer::refreshServerName() {
    if (m_serverName)
        m_serverName->setLabelString(CGameSceneHttpManager::getInstance()->serverName.c_str(), ccp(-1, -1));
}

void WelcomeBtnLayer::onStartGame(CCObject*) {
    // Set only on this path; a partner login goes straight to openPublisherLogin() and keeps the
    // environment in force.
    CGameSceneHttpManager::getInstance()->setEnvironment(kPickedServerEnvironment);
    openPublisherLogin();
}

void WelcomeBtnLayer::openPublisherLogin() {
    CGameSceneManager::getInstance()->showLoading();
    CGameLoginLogic::getInstance()->showPublisherLogin(this,
                                                       callfuncO_selector(WelcomeBtnLayer::onPublisherLogin));
}

void WelcomeBtnLayer::onPublisherLogin(CCObject* object) {
    CCDictionary* reply = dynamic_cast<CCDictionary*>(object);
    if (succeeded(reply)) {
        // The loading overlay stays up here, because onLoginReply() is still to come.
        CGameLoginLogic::getInstance()->requestLogin(this, callfuncO_selector(WelcomeBtnLayer::onLoginReply));
        return;
    }
    CGameSceneManager* scenes = CGameSceneManager::getInstance();
    scenes->hideLoading();
    int code = ServerReply::errorCode(reply);
    // The cancelled or failed publisher login returns to the buttons without a message; other
    // codes are shown.
    if (code != kPublisherLoginFailed) scenes->showErrorCode(code);
}

// Receives the reply of the login and also that of the registration sent by onCommanderChosen().
void WelcomeBtnLayer::onLoginReply(CCObject* object) {
    CCDictionary* reply = dynamic_cast<CCDictionary*>(object);
    CGameSceneManager* scenes = CGameSceneManager::getInstance();
    if (succeeded(reply)) {
        // Only a new account is tracked and tagged; both kinds go on to enterGame().
        if (ServerReply::intOf(ServerReply::dictionary(reply), "IsNewUser") == 1) {
            CGameTrackManager::getInstance()->trackEvent(kTrackNewPlayer);
            CGameTrackManager::getInstance()->trackEvent(kTrackActive);
            time_t now = std::time(nullptr);
            // localtime_r() fills this local struct instead of the shared one used by localtime().
            struct tm local {};
            localtime_r(&now, &local);
            // tm_year counts from 1900 and tm_mon from 0, hence the additions: a tm_mon of 2 is
            // written as 03. The tag is the local day of the first login.
            std::string tag =
                checkedFormat("%d_%02d_%02d", "", {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
            CCUserDefault::sharedUserDefault()->setStringForKey("PushTag", tag);
            CCUserDefault::sharedUserDefault()->flush();
            PushHelper::getInstance()->addTag(tag.c_str());
        }
        // Returns without hiding the overlay, since enterGame() decides how long it stays.
        enterGame();
        return;
    }
    int code = ServerReply::errorCode(reply);
    if (code == kNoRole) {
        const std::string& token = CGameLoginLogic::getInstance()->getPublisherToken();
        CGameTrackManager::getInstance()->trackEvent(kTrackRegister, CCString::create(token));
        // Guards against a second choice on top of an open one when the no-role code comes again.
        // The choice is added to the parent, beside this layer, so a parent is required.
        if (!m_chooseCommander && getParent()) {
            m_chooseCommander =
                ChooseCommander::create(this, callfunc_selector(WelcomeBtnLayer::onCommanderChosen));
            if (m_chooseCommander) getParent()->addChild(m_chooseCommander, kCommanderChoiceDepth);
        }
    } else if (code != kPublisherLoginFailed) {
        scenes->showErrorCode(code);
    }
    // Reached for each failed login, so the commander choice or the error can be used without the
    // overlay in front.
    scenes->hideLoading();
}

void WelcomeBtnLayer::onCommanderChosen() {
    // The nickname and head are read from the open choice, so a call after it was closed does
    // nothing.
    if (!m_chooseCommander) return;
    CGameSceneManager::getInstance()->showLoading();
    CGameLoginLogic* login = CGameLoginLogic::getInstance();
    // The registration has two handlers: onRegisterReply() closes the choice or leaves it open,
    // and onLoginReply() takes the player into the game.
    login->setLoginCallback(this, callfuncO_selector(WelcomeBtnLayer::onRegisterReply));
    login->requestRegister(m_chooseCommander->getSelectedHeadId(), m_chooseCommander->getNickname(), this,
                           callfuncO_selector(WelcomeBtnLayer::onLoginReply));
}

void WelcomeBtnLayer::onRegisterReply(CCObject* object) {
    CCDictionary* reply = dynamic_cast<CCDictionary*>(object);
    if (succeeded(reply)) {
        closeCommanderChoice();
        return;
    }
    // The choice stays open for another try.
    CGameSceneManager::getInstance()->hideLoading();
    CGameSceneManager::getInstance()->showErrorCode(ServerReply::errorCode(reply));
}

void WelcomeBtnLayer::closeCommanderChoice() {
    if (m_chooseCommander) m_chooseCommander->removeFromParentAndCleanup(true);
    // Removal may free the choice. The cleared pointer keeps onCommanderChosen() from using it and
    // lets onLoginReply() open a new one.
    m_chooseCommander = nullptr;
}

void WelcomeBtnLayer::onFirstBattleReply(CCObject* object) {
    CCDictionary* reply = dynamic_cast<CCDictionary*>(object);
    CGameSceneManager* scenes = CGameSceneManager::getInstance();
    if (succeeded(reply)) {
        // There may be no status bar yet; the battle starts with or without it.
        if (CGamePlayerInfoLayer* bar = CGameSceneManager::sharedPlayerInfoLayer()) bar->slideItemsOut();
        CGameBattleFlow::getInstance()->startTutorialDungeonBattle(kFirstDungeon, kFirstLevel);
    } else {
        scenes->showErrorCode(ServerReply::errorCode(reply));
    }
    // Ends the overlay left up by enterGame(), whether the battle started or an error is shown.
    scenes->hideLoading();
}

void WelcomeBtnLayer::onChangeServer(CCObject*) {
    // The tap does nothing until setChangeServerCallback() has given both a target and a method.
    if (m_changeTarget && m_changeCallback) (m_changeTarget->*m_changeCallback)();
}

// The common end of the login, of a declined merge and of a finished binding. It leads to the
// first tutorial battle while that step can still run, otherwise to the map.
void WelcomeBtnLayer::enterGame() {
    CGameSceneManager* scenes = CGameSceneManager::getInstance();
    if (FTUEManager::getInstance()->canRunAnyStep(1, "kFTUE_FTUE_1_1_1")) {
        // The loading overlay stays until the battle starts.
        CGameSceneHttpManager::getInstance()->requestDungeonPk(
            kFirstDungeon, kFirstLevel, this, callfuncO_selector(WelcomeBtnLayer::onFirstBattleReply));
        return;
    }
    scenes->replaceScene(MapScene::scene(), 0.1f);
    scenes->hideLoading();
}

bool WelcomeBtnLayer::onThirdPartyLoginStart() {
    if (active) CGameSceneManager::getInstance()->showLoading();
    return true;
}

bool WelcomeBtnLayer::onThirdPartyLoginResult(int ok, const char* partner, const char*, const char* uid,
                                              const char* name) {
    // An inactive layer answers true and leaves the stored partner data alone; an active one
    // answers false, whatever the result.
    if (!active) return true;
    if (ok != 1) return false;
    ThirdPartyManager* partners = ThirdPartyManager::getInstance();
    // Only a result of 1 gets here, so a failed partner login does not overwrite the saved uid and
    // name.
    partners->saveBindUid(uid, partner);
    partners->saveBindName(name, partner);
    openPublisherLogin();
    return false;
}

void WelcomeBtnLayer::onCheckThirdPartyCompleted(CCDictionary* reply) {
    // The reply is needed again when the player answers the box. Retaining the new one before
    // releasing the old keeps it alive if both are the same object.
    CC_SAFE_RETAIN(reply);
    CC_SAFE_RELEASE(m_mergeReply);
    m_mergeReply = reply;
    // The key is spelled "p_parter" in the reply and is read the same way in onMergeConfirm().
    std::string partner = textOf(reply, "p_parter");
    std::string message, title;
    if (succeeded(reply)) {
        message = formatLocalized("Account.switchThirdPartyAccountTip", partner);
        title = TranslationDirector::getText("Account.switchThirdPartyAccount");
    } else if (ServerReply::errorCode(reply) == kNoRole) {
        // This text takes the partner's name twice, the other one once.
        message = formatLocalized("Account.coverThirdPartyAccountTip", partner, partner);
        title = TranslationDirector::getText("Account.coverThirdPartyAccount");
    } else {
        // Any other code asks nothing: the overlay goes and the player is back at the buttons.
        CGameSceneManager::getInstance()->hideLoading();
        return;
    }
    CGameSceneManager::getInstance()->showMessageBoxTwoButtons(
        message.c_str(), title.c_str(), TranslationDirector::getText("Account.bindThirdPartyYes"),
        menu_selector(WelcomeBtnLayer::onMergeConfirm), this,
        TranslationDirector::getText("Account.bindThirdPartyNo"),
        menu_selector(WelcomeBtnLayer::onMergeCancel), this, 45);
}

void WelcomeBtnLayer::onMergeConfirm(CCObject*) {
    CCDictionary* reply = m_mergeReply;
    // The reference moves from the member to the local pointer, so a second confirmation finds
    // null and returns. It is released at the end, once the reply has been read.
    m_mergeReply = nullptr;
    if (!reply) return;
    // Copied into strings, because the calls below take plain character pointers that must stay
    // valid throughout.
    std::string uid = textOf(reply, "p_uid"), partner = textOf(reply, "p_parter"),
                name = textOf(reply, "p_name");
    if (succeeded(reply)) {
        ThirdPartyManager::getInstance()->requestBind(uid.c_str(), name.c_str(), partner.c_str());
    } else {
        ThirdPartyManager::getInstance()->switchAccount(uid.c_str(), name.c_str(), partner.c_str());
        CGameSceneHttpManager::getInstance()->returnToLogin();
    }
    reply->release();
}

void WelcomeBtnLayer::onMergeCancel(CCObject*) {
    // Released and cleared together, so the destructor does not release it a second time.
    CC_SAFE_RELEASE_NULL(m_mergeReply);
    CGameSceneManager::getInstance()->hideLoading();
    enterGame();
}

// The reply is not looked at: the player enters the game whatever the binding's outcome.
void WelcomeBtnLayer::onBindThirdPartyCompleted(CCDictionary*) {
    CGameSceneManager::getInstance()->hideLoading();
    enterGame();
}
