#pragma once
// What the social screens need of the player state and the scene manager, which live in the
// client above this library: the client installs these at start-up (installClientSeams()). Until
// then the values read as 0 or empty and the actions do nothing.
#include <ctime>
#include <functional>
#include <string>

#include "cocos2d.h"

struct SocialShellHooks {
    // The player.
    std::function<std::string()> nickname;
    std::function<int()> headId, rankTier, corpsId, level, chatBan, addFriendInterval;
    std::function<void(int)> setChatBan;
    // The scene manager's overlays and notices.
    std::function<void()> showLoading, hideLoading, blockTouches, unblockTouches;
    std::function<void(const char* text, int kind)> showFloatNotice;
    std::function<void(int errcode)> showErrorCode;
    // A message box with one button that only closes it.
    std::function<void(const char* text, const char* title, const char* button)> showMessageBox;
    std::function<void(cocos2d::CCScene* scene, float fade)> pushScene;
    // The status bar's items slide out of view (true) or back in (false).
    std::function<void(bool out)> slideStatusBar;
    // The scene manager's timer service: a countdown without ticks, and its removal.
    std::function<void(int id, float seconds, cocos2d::CCObject* target, cocos2d::SEL_CallFunc finish)> addTimer;
    std::function<void(int id)> removeTimer;
    // The tutorial's tap gate for one step identifier, and the report of that step finished.
    std::function<bool(const char* step)> isActionAllowed;
    std::function<void(const char* step, bool lock)> finishStep;
    // The player state's news: replaced (announce 1 hands upcoming entries on), and the active ones.
    std::function<void(cocos2d::CCArray* news, int announce)> setNews;
    std::function<cocos2d::CCArray*()> activeNews;
    // The device clock in whole seconds of Unix time; tests fix it.
    std::function<time_t()> now;
    // The settings holder's picture downloads: queue one (its path inside the images folder, the
    // page told when it is done) and the addresses still queued.
    std::function<void(cocos2d::CCString* url, const std::string& path, int page)> queueImageDownload;
    std::function<cocos2d::CCArray*()> queuedImageUrls;
    // A web page in a platform view at a frame in device points: the view object (retained for
    // the caller; releasing the last reference removes it). The device screen's size in points.
    // The map may open a web page again (the web notice has closed).
    std::function<cocos2d::CCObject*(const char* address, const cocos2d::CCRect& frame)> openWebPage;
    std::function<cocos2d::CCSize()> deviceScreenSize;
    std::function<void()> webPageClosed;

    // The player state the friend, ranking and head screens read and change.
    std::function<int(int exp)> levelForExp;
    std::function<int(int score)> rankTierForScore;
    std::function<int()> cash, vipLevel, friendLimit, arenaRank, pvpRank;
    std::function<void(int)> setEnergy, setCash, setFriendLimit, setHeadId;
    std::function<bool()> isTeamLeader;
    std::function<void(bool)> setTeamLeader;
    // A friend battle: the own side, another player's side from the record's fight cards
    // (autoreleased), and the start of battle kind 6 with {"local", "remote"}.
    std::function<cocos2d::CCDictionary*()> createLocalSide;
    std::function<cocos2d::CCDictionary*(cocos2d::CCDictionary* record, int useUserName)> createSideFromFightCards;
    std::function<void(cocos2d::CCDictionary* battle)> startFriendBattle;
    // The scene manager's pop and the status bar's help notice of a kind (0 removes it).
    std::function<void(float fade)> popScene;
    std::function<void(int kind)> showInfoFrame;
    // A tutorial step, and the call its completion makes.
    std::function<void(const char* step, cocos2d::CCObject* target, cocos2d::SEL_CallFuncO done)> startStep;
    // The limit tip of a kind, and the shop opened on the VIP page of a level.
    std::function<void(int kind, int value)> showVipTip;
    std::function<void(int vipLevel)> openVipShop;

    // The corps screens: the player's corps, its name and dungeon progress, the coins that pay
    // for a new corps and the corps coins that the corps shop takes.
    std::function<void(int)> setCorpsId, setCoins, setCorpsCoins;
    std::function<int()> coins, corpsCoins, corpsLevelId;
    std::function<void(const char* name)> setCorpsName;
    // The scene manager's plain text message.
    std::function<void(const char* text)> showTextMessage;
    // The status bar: its help notice of a kind at a point (the notice is removed by
    // showInfoFrame with kind 0), and its items for the corps scene: a member sees none of them
    // (the scene shows the corps coins itself), anyone else the coins alone.
    std::function<void(int kind, const cocos2d::CCPoint& at)> showInfoFrameAt;
    std::function<void(bool member)> showCorpsStatusBar;
    // The corps scene's shop and depot pages, which live in the economy library (autoreleased).
    std::function<cocos2d::CCLayer*()> createCorpsShop, createCorpsDepot;
};

SocialShellHooks& socialShellHooks();

// Reads of the hooks that fall back to 0 or "" when a hook is missing.
namespace social {
int hookValue(const std::function<int()>& hook);
std::string hookText(const std::function<std::string()>& hook);
// Without their hooks: every action allowed, no news, the system clock.
bool actionAllowed(const char* step);
cocos2d::CCArray* activeNews();
time_t now();
// The level of an experience total (1 without the hook) and the PvP title of a score (0).
int levelForExp(int exp);
int rankTierForScore(int score);
// The status bar's help notice of a kind at a point, and its removal.
void showInfoFrameAt(int kind, const cocos2d::CCPoint& at);
void removeInfoFrame();
template <typename F, typename... A>
void callHook(const F& hook, A&&... args) {
    if (hook) hook(std::forward<A>(args)...);
}
}  // namespace social
