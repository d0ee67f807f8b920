// The scene manager's overlay entry points and its per-frame dimmers.
#include "CGameLoadingLayer.h"
#include "CGameSceneFadeLayer.h"
#include "CGameSceneManager.h"
#include "CGameTalkingLayer.h"
#include "FTUEScene.h"
#include "economy/CGameLevelUpLayer.h"
#include "gamedata/text/TranslationDirector.h"
#include "net/CGameSceneHttpManager.h"
#include "ui/CGameDialogLayer.h"
#include "ui/CGameErrDialogLayer.h"
#include "services/ReportedFacts.h"
#include "ui/CGameFloatNoticeLayer.h"

USING_NS_CC;

namespace {
const GLubyte kDimmedOpacity = 150;
const float kDimFade = 0.1f;
}  // namespace

// The flag is the single guard for an overlay. A second request while it is set gets false, and
// the callers return at once, so the text and callbacks of the overlay already showing stay as
// they are. A new request takes the flag and the touches first; the caller fills the layer
// afterwards.
bool CGameSceneManager::showOnce(Flag flag) {
    if (m_showing[flag]) return false;
    m_showing[flag] = true;
    // The box reports its closing as a fact; the centre may have been purged since the last one.
    if (flag == kMessageBox || flag == kErrorDialog || flag == kLevelUp) observeClosings();
    registerTouches(layerOf(flag), priorityOf(flag));
    return true;
}

bool CGameSceneManager::showLoading() {
    if (!showOnce(kLoading)) return false;
    m_loadingLayer->show();
    return true;
}

// Does nothing when the loading overlay is not up, so a reply handler can call it without knowing
// whether anyone showed it. The dimmer behind it is left to the next update.
void CGameSceneManager::hideLoading() {
    if (!m_showing[kLoading]) return;
    m_showing[kLoading] = false;
    m_loadingLayer->hide();
}

// Takes touches without dimming: update does not look at kBlocker. Calls are not counted, so after
// two calls a single unblockTouches lets touches through again.
bool CGameSceneManager::blockTouches() {
    return showOnce(kBlocker);
}

void CGameSceneManager::unblockTouches() {
    if (!m_showing[kBlocker]) return;
    m_showing[kBlocker] = false;
    unregisterTouches(m_blockLayer);
}

// On false the callback was not handed over, so the caller must not wait for it.
bool CGameSceneManager::showLevelUp(int firstLevel, int lastLevel, CCObject* target, SEL_CallFunc callback) {
    if (!showOnce(kLevelUp)) return false;
    m_levelUpLayer->setCloseCallback(target, callback);
    m_levelUpLayer->showLevelUp(firstLevel, lastLevel);
    return true;
}

bool CGameSceneManager::showTalking(const char* key, int flag, CCObject* lineTarget,
                                    SEL_CallFunc lineCallback, CCObject* endTarget,
                                    SEL_CallFunc endCallback) {
    if (!showOnce(kTalk)) return false;
    m_talkingLayer->startTalk(key, flag, lineTarget, lineCallback, endTarget, endCallback);
    return true;
}

// Shares kMessageBox with showMessageBox, so a plain message and a dialog with buttons exclude
// each other.
bool CGameSceneManager::showTextMessage(const char* text) {
    if (!showOnce(kMessageBox)) return false;
    m_messageBox->showMessage(text);
    return true;
}

bool CGameSceneManager::showMessageBox(const char* message, const char* title, const char* text1,
                                       SEL_MenuHandler callback1, CCObject* target1, const char* text2,
                                       SEL_MenuHandler callback2, CCObject* target2, const char* text3,
                                       SEL_MenuHandler callback3, CCObject* target3, int titleFontSize) {
    // The first button counts as unhandled only if callback and target are both null. For the
    // second, a null or empty text with a null target is enough; callback2 is not looked at.
    bool noFirstHandler = !callback1 && !target1;
    bool noSecondButton = (!text2 || !*text2) && !target2;
    // Title, button texts and font size are dropped on this path. It has to come before showOnce:
    // showTextMessage takes the same flag itself and would be refused if it were already set here.
    if (noFirstHandler && noSecondButton) return showTextMessage(message);
    if (!showOnce(kMessageBox)) return false;
    m_messageBox->showDialog(message, title, text1, callback1, target1, text2, callback2, target2, text3,
                             callback3, target3, titleFontSize);
    return true;
}

bool CGameSceneManager::showMessageBoxTwoButtons(const char* message, const char* title, const char* text1,
                                                 SEL_MenuHandler callback1, CCObject* target1,
                                                 const char* text2, SEL_MenuHandler callback2,
                                                 CCObject* target2, int titleFontSize) {
    return showMessageBox(message, title, text1, callback1, target1, text2, callback2, target2, nullptr,
                          nullptr, nullptr, titleFontSize);
}

// The first button has a handler, so this always takes the dialog form. Confirming goes to the
// HTTP manager's returnToLogin, cancelling to the caller's own handler.
bool CGameSceneManager::showReloadGameBox(SEL_MenuHandler cancelCallback, CCObject* cancelTarget) {
    auto text = &TranslationDirector::getText;
    return showMessageBox(text("reloadGame.mesageBox.mesage"), text("reloadGame.mesageBox.title"),
                          text("home.msg.ok"), menu_selector(CGameSceneHttpManager::returnToLogin),
                          CGameSceneHttpManager::getInstance(), text("home.msg.cancel"), cancelCallback,
                          cancelTarget, nullptr, nullptr, nullptr, 45);
}

// Has its own flag, so an error can open over a message box. While one error shows, the code of a
// further one is not shown.
bool CGameSceneManager::showErrorCode(int code) {
    if (!showOnce(kErrorDialog)) return false;
    m_errorDialog->showError(code);
    return true;
}

void CGameSceneManager::showFloatNotice(const char* text, FloatNotice kind) {
    m_floatNoticeLayer->pushNotice(text, int(kind));
}

// All three names are registered whichever box opens. The centre ignores a repeated pair of target
// and name, so calling this at each opening adds no duplicates.
void CGameSceneManager::observeClosings() {
    CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
    centre->addObserver(this, callfuncO_selector(CGameSceneManager::onMessageBoxClosed), MessageBoxClosed::kName,
                        nullptr);
    centre->addObserver(this, callfuncO_selector(CGameSceneManager::onErrorDialogClosed), ErrorDialogClosed::kName,
                        nullptr);
    centre->addObserver(this, callfuncO_selector(CGameSceneManager::onLevelUpClosed), LevelUpClosed::kName, nullptr);
}

// The centre keeps plain pointers to its observers, so they must be removed before the manager
// goes away.
void CGameSceneManager::forgetClosings() {
    CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
    for (const char* name : {MessageBoxClosed::kName, ErrorDialogClosed::kName, LevelUpClosed::kName})
        centre->removeObserver(this, name);
}

bool CGameSceneManager::showFTUEGuide(FTUEData* step, const CCPoint& point) {
    // A null step is refused before the flag is taken, so a later valid step can still open.
    if (m_showing[kGuide] || !step) return false;
    registerTouches(m_guideLayer, priorityOf(kGuide));
    m_showing[kGuide] = true;
    m_guideLayer->setVisible(true);
    m_guideLayer->showStep(step, point);
    return true;
}

void CGameSceneManager::hideFTUEGuide() {
    // The flag must be read before it is cleared below, since only a showing guide has touches to
    // give back. The layer is made invisible in either case.
    if (m_showing[kGuide]) unregisterTouches(m_guideLayer);
    m_guideLayer->setVisible(false);
    m_showing[kGuide] = false;
}

// The text of the second button keeps this a dialog although no handler is given. Pressing back
// again while the box is open changes nothing, as its flag is still set.
void CGameSceneManager::onAndroidBack(CCObject*) {
    // Both buttons only close the box.
    auto text = &TranslationDirector::getText;
    showMessageBox(text("battlepause.msg"), text("battlepause.title"), text("battlepause.resume"), nullptr,
                   nullptr, text("battlepause.quit"), nullptr, nullptr, nullptr, nullptr, nullptr, 45);
}

void CGameSceneManager::followDimmer(Flag dimmer, bool wanted) {
    // Acts only on a change. Without this the fade would start anew each frame and not reach its
    // end: at 60 frames a second it needs about six.
    if (wanted == m_showing[dimmer]) return;
    m_showing[dimmer] = wanted;
    CCLayer* layer = layerOf(dimmer);
    if (wanted)
        registerTouches(layer, priorityOf(dimmer));
    else
        unregisterTouches(layer);
    // A fade still running the other way would go on setting the opacity against the new one. The
    // new fade starts from the current opacity, so a reversal does not jump.
    layer->stopAllActions();
    layer->runAction(CCFadeTo::create(kDimFade, wanted ? kDimmedOpacity : 0));
}

// Decided once a frame, so an overlay hidden and shown again within a frame does not flicker.
void CGameSceneManager::update(float) {
    // Any one of the three keeps this dimmer up, so going from loading to a message box leaves it
    // unchanged. The error dialog has a dimmer of its own and can darken what lies beneath it as
    // well.
    followDimmer(kDimmer, m_showing[kLevelUp] || m_showing[kLoading] || m_showing[kMessageBox]);
    followDimmer(kErrorDimmer, m_showing[kErrorDialog]);
}
