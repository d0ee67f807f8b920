#pragma once
// What the shop and VIP screens need of the player state, the scene manager, the status bar, the
// tutorial and the world map, which all live in the client above this library. The client
// installs these at start-up (installClientSeams()); the overlays, notices and scene pushes come
// through SocialShellHooks. Until then balances read as 0, no VIP state exists and every action
// does nothing, so tests build the screens without the client.
#include <functional>

#include "cocos2d.h"

class CGameEventTaskLayer;
class PlayerVIPData;

struct EconomyShellHooks {
    // The player's balances (gems are the "cash") and their setters, which post the change
    // notifications the status bar follows.
    std::function<int()> cash, coins, energy, dust;
    std::function<void(int)> setCash, setCoins, setEnergy, setDust;
    // The player's VIP state, counted down by the purchases; null without a player.
    std::function<PlayerVIPData*()> vip;
    // The player state's festival flag (1: the winter decorations).
    std::function<int()> festival;
    // The task, sign-in and event screens.
    // The status bar's reward flight from a world point: it credits the reward as it lands and
    // calls target->done at the end. Without it nothing flies and done is called at once.
    std::function<void(const cocos2d::CCPoint& from, int type, int cardId, int staticId, int amount,
                       cocos2d::CCObject* target, cocos2d::SEL_CallFunc done)>
        flyTaskReward;
    // The scene manager's level-up popup from one level to another, without a listener.
    std::function<void(int firstLevel, int lastLevel)> showLevelUp;
    // The map hub's mark of the last level whose level-up it has shown.
    std::function<void(int level)> markShownLevel;
    // The first-pay gifts are all claimed: the player's flag cleared, the hub's button gone.
    std::function<void()> closeFirstPay;
    // The map hub opens one of its destinations (the events' green button).
    std::function<void(int page)> jumpToPage;
    // Loads an address in a hidden web view (the level-10 promotion tracker).
    std::function<void(const char* url)> openHiddenWebView;
    // The events window the settings holder tells when the first-pay picture has come (null: none).
    std::function<void(CGameEventTaskLayer* window)> setEventImageListener;
    // The scene manager's two-button box: confirm calls target->onConfirm, cancel only closes.
    // A null confirm text makes a box with the one cancel button.
    std::function<void(const char* text, const char* title, const char* confirm, cocos2d::CCObject* target,
                       cocos2d::SEL_MenuHandler onConfirm, const char* cancel, int style)>
        showMessageBox;
    std::function<void(float fade)> popScene;
    // The tutorial lets any action through (no step of its own is running).
    std::function<bool()> anyActionAllowed;
    // Starts a tutorial step; done is called with the step when it finishes.
    std::function<void(const char* step, cocos2d::CCObject* target, cocos2d::SEL_CallFuncO done)> startStep;
    // The status bar: its help notice of a kind, the notice's removal, the whole bar shown or hidden.
    std::function<void(int kind)> showInfoFrame;
    std::function<void()> removeInfoFrame;
    std::function<void(bool visible)> setStatusBarVisible;
    // Pushes a shop scene the way the limit tips do: the bar shows coins and gems only, and the
    // map hub lays its bar out again when it shows next.
    std::function<void(cocos2d::CCScene* shop)> openShop;
    // The completion-pack box of the world map listing the items of a pack, added to parent.
    std::function<void(cocos2d::CCArray* items, cocos2d::CCNode* parent, int touchPriority)> showPackRewards;
    // The player's balances as the server reports them after a store purchase ("data" of the
    // account's info reply): the gems and the recharge total.
    std::function<void(cocos2d::CCDictionary* data)> applyAccountBalances;
    // The bags' sizes in slots (the auction's sell tab shows them filled).
    std::function<int()> itemBagSize, cardBagSize;

    // The gacha and the casino.
    // Flies a reward from a point into the status bar's item of its type, crediting it as it
    // lands (at once for a type without an item); done is called on the target at the end.
    std::function<void(const cocos2d::CCPoint& from, int itemType, int amount, cocos2d::CCObject* target,
                       cocos2d::SEL_CallFunc done)>
        flyReward;
    // Every item of the status bar back in view.
    std::function<void()> showAllStatusItems;
    // The map hub opens the depot, with its bar laid out again, when it is next entered.
    std::function<void()> openDepotOnHubReturn;
    // The push tag the login stored for a new player is removed.
    std::function<void()> removeNewPlayerPushTag;
};

EconomyShellHooks& economyShellHooks();

namespace economy {
// The hooks' values, 0 or null without them.
int cash();
int coins();
int energy();
int dust();
PlayerVIPData* vip();
int vipLevel();
bool festival();
void setCash(int value);
void setCoins(int value);
void setEnergy(int value);
void setDust(int value);
// Calls done at once when no flight is installed.
void flyTaskReward(const cocos2d::CCPoint& from, int type, int cardId, int staticId, int amount,
               cocos2d::CCObject* target, cocos2d::SEL_CallFunc done);
}  // namespace economy
