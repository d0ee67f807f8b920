#include "pvp/PvpScreenHooks.h"

#include "gamedata/text/TranslationDirector.h"
#include "net/CGameTrackManager.h"
#include "player/CGamePlayerInfoManager.h"
#include "services/Services.h"
#include "social/SocialShellHooks.h"

PvpScreenHooks& pvpScreenHooks() {
    static PvpScreenHooks hooks;
    return hooks;
}

namespace pvpshell {
namespace {
template <typename F, typename... A>
void call(const F& hook, A&&... args) {
    if (hook) hook(std::forward<A>(args)...);
}
}  // namespace

void showLoading() { call(socialShellHooks().showLoading); }
void hideLoading() { call(socialShellHooks().hideLoading); }
void blockTouches() { call(socialShellHooks().blockTouches); }
void unblockTouches() { call(socialShellHooks().unblockTouches); }
void showErrorCode(int errcode) { call(socialShellHooks().showErrorCode, errcode); }

void messageBox(const char* textKey) {
    call(socialShellHooks().showMessageBox, TranslationDirector::getText(textKey),
         TranslationDirector::getText("error.prompt.title"), TranslationDirector::getText("home.msg.ok"));
}

void confirmBox(const char* textKey, cocos2d::CCObject* target, cocos2d::SEL_MenuHandler onOk) {
    Services::overlays().showMessageBox(
        MessageBox{TranslationDirector::getText(textKey), TranslationDirector::getText("error.prompt.title"),
                   TranslationDirector::getText("home.msg.ok"), onOk,
                   TranslationDirector::getText("home.msg.cancel"), nullptr, target, 0});
}

void floatNotice(const char* textKey, int kind) {
    call(socialShellHooks().showFloatNotice, TranslationDirector::getText(textKey), kind);
}
void pushScene(cocos2d::CCScene* scene, float fade) {
    if (scene) call(socialShellHooks().pushScene, scene, fade);
}
void popScene(float fade) { call(socialShellHooks().popScene, fade); }
void infoFrame(int kind) { call(socialShellHooks().showInfoFrame, kind); }
void slideStatusBarOut() { call(socialShellHooks().slideStatusBar, true); }
void showStatusBar(bool visible) {
    Services::statusBar().setVisible(visible);
}
std::string nickname() { return social::hookText(socialShellHooks().nickname); }
int headId() { return social::hookValue(socialShellHooks().headId); }
int rankTier() { return social::hookValue(socialShellHooks().rankTier); }
int cash() { return social::hookValue(socialShellHooks().cash); }
void setCash(int cash) { call(socialShellHooks().setCash, cash); }
void trackOutflow(int event, int source, int amount) {
    CGameTrackManager::getInstance()->trackOutflow(event, source, amount);
}
cocos2d::CCArray* pvpGroup() {
    return CGamePlayerInfoManager::getInstance()->getPvpGroup();
}
void setPvpGroup(cocos2d::CCArray* ids) {
    CGamePlayerInfoManager::getInstance()->setPvpGroup(ids);
}
bool pvpPassOwned() { return pvpScreenHooks().pvpPassOwned && pvpScreenHooks().pvpPassOwned(); }
void setPvpPassOwned(bool owned) { call(pvpScreenHooks().setPvpPassOwned, owned); }
}  // namespace pvpshell
