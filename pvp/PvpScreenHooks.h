#pragma once
// What the arena panel, the card-pack layer and the record screen need of the player state, the
// scene manager and the status bar above this library. The client installs these at start-up
// (installClientSeams()); the shared overlays, notices and the player's nickname, head and cash
// come through the social hooks, the status bar, tracking and the PvP card list are called
// directly. An empty hook does nothing or answers 0, false or null.
#include <functional>
#include <string>

#include "cocos2d.h"

struct PvpScreenHooks {
    // The PvP pass (unlimited normal matches) and the ranked score (whose setter posts the tier
    // change).
    std::function<bool()> pvpPassOwned;
    std::function<void(bool owned)> setPvpPassOwned;
    std::function<void(int score)> setRankScore;
    // The map hub restores the status bar for the open panel when it shows again.
    std::function<void()> clearFirstMapVisit;
    // A stored record replayed as a battle (id -1 for a local record).
    std::function<void(int recordId, const char* record)> startReplayBattle;
    // The web notice popup of an address.
    std::function<void(const char* url)> openWebView;
    // A reward flying from a world point into the status bar; false when there is no bar (the
    // caller then goes on at once).
    std::function<bool(const cocos2d::CCPoint& from, int itemType, int cardId, int itemId, int count,
                       cocos2d::CCObject* target, cocos2d::SEL_CallFunc landed)>
        flyReward;
};

PvpScreenHooks& pvpScreenHooks();

// The calls the PvP screens make through the hooks of this and the lower libraries, each harmless
// without its hook.
namespace pvpshell {
void showLoading();
void hideLoading();
void blockTouches();
void unblockTouches();
void showErrorCode(int errcode);
// A box with one "home.msg.ok" button under "error.prompt.title", of a text key.
void messageBox(const char* textKey);
// A box of a text key with "home.msg.ok" calling the target's callback and "home.msg.cancel".
void confirmBox(const char* textKey, cocos2d::CCObject* target, cocos2d::SEL_MenuHandler onOk);
void floatNotice(const char* textKey, int kind);
void pushScene(cocos2d::CCScene* scene, float fade);
void popScene(float fade);
// The status bar's help notice of a kind (0 removes it), its items out of view, and the bar
// itself shown or hidden.
void infoFrame(int kind);
void slideStatusBarOut();
void showStatusBar(bool visible);
std::string nickname();
int headId();
int rankTier();
int cash();
void setCash(int cash);
void trackOutflow(int event, int source, int amount);
// The player's PvP card list of hero-id texts (may be null) and its replacement.
cocos2d::CCArray* pvpGroup();
void setPvpGroup(cocos2d::CCArray* ids);
bool pvpPassOwned();
void setPvpPassOwned(bool owned);
}  // namespace pvpshell
