/*
 * Forwards the calls of the PvP screens to the shared services, the player info manager and the
 * tracking manager, so that the screens need not reach for them directly. Text arguments arrive as
 * translation keys and are looked up here. Only the PvP pass goes through the installable hooks,
 * which live in one shared object that has to be filled before the pass can be read or set.
 */
#include "pvp/PvpScreenHooks.h"

#include "gamedata/text/TranslationDirector.h"
#include "net/CGameTrackManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "services/Services.h"

PvpScreenHooks& pvpScreenHooks() {
    // Created empty on the first call and then shared, so installing a hook through the returned
    // reference takes effect for later callers.
    static PvpScreenHooks hooks;
    return hooks;
}

namespace pvpshell {
namespace {
// Calling an empty std::function throws, so the test is what turns a hook that was not installed
// into a no-op.
template <typename F, typename... A>
void call(const F& hook, A&&... args) {
    if (hook) hook(std::forward<A>(args)...);
}
}  // namespace

void showLoading() {
    Services::overlays().showLoading();
}
void hideLoading() {
    Services::overlays().hideLoading();
}
void blockTouches() {
    Services::overlays().blockTouches();
}
void unblockTouches() {
    Services::overlays().unblockTouches();
}
void showErrorCode(int errcode) {
    Services::overlays().showErrorCode(errcode);
}

void messageBox(const char* textKey) {
    MessageBox box;
    box.text = TranslationDirector::getText(textKey);
    box.title = TranslationDirector::getText("error.prompt.title");
    box.button1 = TranslationDirector::getText("home.msg.ok");
    Services::overlays().showMessageBox(box);
}

void confirmBox(const char* textKey, cocos2d::CCObject* target, cocos2d::SEL_MenuHandler onOk) {
    // Filled by position, so the order must match the fields of MessageBox. The null after the
    // cancel text gives that button no callback.
    Services::overlays().showMessageBox(
        MessageBox{TranslationDirector::getText(textKey), TranslationDirector::getText("error.prompt.title"),
                   TranslationDirector::getText("home.msg.ok"), onOk,
                   TranslationDirector::getText("home.msg.cancel"), nullptr, target, 0});
}

void floatNotice(const char* textKey, int kind) {
    Services::overlays().showFloatNotice(TranslationDirector::getText(textKey), kind);
}
void pushScene(cocos2d::CCScene* scene, float fade) {
    // A scene whose creation failed arrives as null and is dropped, leaving the current scene in
    // place.
    if (scene) Services::scenes().pushScene(scene, fade);
}
void popScene(float fade) {
    Services::scenes().popScene(fade);
}
void infoFrame(int kind) {
    if (kind == 0)
        Services::statusBar().removeInfoFrame();
    else
        Services::statusBar().showInfoFrame(kind, cocos2d::CCPointZero);
}
void slideStatusBarOut() {
    Services::statusBar().slideItems(true);
}
void showStatusBar(bool visible) {
    Services::statusBar().setVisible(visible);
}
std::string nickname() {
    cocos2d::CCString* name = CGamePlayerInfoManager::getInstance()->getNickname();
    // Constructing a std::string from a null pointer is not allowed, so a missing name becomes
    // empty text.
    return name ? name->getCString() : "";
}
int headId() {
    return CGamePlayerInfoManager::getInstance()->getHeadId();
}
int rankTier() {
    return CGamePlayerInfoManager::getInstance()->getRankTier();
}
int cash() {
    return CGamePlayerInfoManager::getInstance()->getCash();
}
void setCash(int cash) {
    CGamePlayerInfoManager::getInstance()->setCash(cash);
}
void trackOutflow(int event, int source, int amount) {
    CGameTrackManager::getInstance()->trackOutflow(event, source, amount);
}
cocos2d::CCArray* pvpGroup() {
    return CGamePlayerInfoManager::getInstance()->getPvpGroup();
}
void setPvpGroup(cocos2d::CCArray* ids) {
    CGamePlayerInfoManager::getInstance()->setPvpGroup(ids);
}
// The first test asks whether the hook is installed, the second calls it; without a hook the pass
// counts as not owned.
bool pvpPassOwned() { return pvpScreenHooks().pvpPassOwned && pvpScreenHooks().pvpPassOwned(); }
void setPvpPassOwned(bool owned) { call(pvpScreenHooks().setPvpPassOwned, owned); }
}  // namespace pvpshell
