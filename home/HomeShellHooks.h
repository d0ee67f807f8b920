#pragma once
// What the collection and the home screens need of the player state, the tutorial and the screens
// above them. The client installs these at start-up; an empty hook does nothing (or answers null,
// 0 or false), and the tutorial's gates then let everything through (home::actionAllowed).
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "cocos2d.h"
#include "services/CGameIntCallback.h"

class Group;
class HomeCard;
class HeroTableViewCell;
class HomeMachine;
class MachineBase;

struct HomeShellHooks {
    std::function<void()> showLoading;
    std::function<void()> hideLoading;
    // Shows the server's error code of a refused request.
    std::function<void(int errcode)> showErrorCode;
    // The player state's PvP card list, an array of hero-id texts (may be null), and its setter,
    // which holds the new array (null allowed).
    std::function<cocos2d::CCArray*()> pvpGroupIds;
    std::function<void(cocos2d::CCArray*)> setPvpGroupIds;
    // Drops the cached PvP team cards, so that they are rebuilt from the hero-id list.
    std::function<void()> releasePvpGroupCards;
    // The PvP team's cards of a row (-1 all), sorted.
    std::function<cocos2d::CCArray*(int row)> pvpGroupCards;
    // The hero card on its journey now, or null.
    std::function<HomeCard*()> journeyHero;

    // The player.
    std::function<int()> playerLevel;
    std::function<int()> cash;
    std::function<void(int)> setCash;
    std::function<int()> itemBagSize;
    std::function<int()> cardBagSize;
    // The player's dust, and the setters of coins and dust (which post their change notifications).
    std::function<int()> dust;
    std::function<void(int)> setCoins, setDust;
    // True: machine jobs are finished early without asking.
    std::function<bool()> speedUpHint;
    std::function<void(bool)> setSpeedUpHint;
    // The VIP level's place limit of a machine (2 training, 3 decompose, 5 to 7 recipes).
    std::function<int(int machineId)> slotLimit;

    // The tutorial: the tap gate over the listed steps (an empty list asks for free play), the
    // running step, and its start and end.
    std::function<bool(const std::vector<const char*>& steps)> stepsAllowed;
    std::function<bool(const std::vector<const char*>& steps)> canRunAnyStep;
    std::function<bool(const char* step)> isCurrentStep;
    std::function<bool()> isStepRunning;
    std::function<bool(const char* step, cocos2d::CCObject* target, cocos2d::SEL_CallFuncO onFinish,
                       const cocos2d::CCPoint& point)>
        startStep;
    std::function<void(const char* step, bool lock)> finishStep;

    // The scene manager.
    std::function<void()> blockTouches;
    std::function<void()> unblockTouches;
    std::function<void(float fade)> popScene;
    std::function<void(float fade)> popToRootScene;
    // The shared status bar: only the listed items in view (align 1 from the left), all out of
    // view at once, and its help notice removed.
    std::function<void(const std::vector<int>& items, int align, float left, float right)> showOnlyStatusItems;
    std::function<void()> hideStatusItems;
    std::function<void()> removeStatusInfoFrame;
    // The status bar's sliding notice of a kind (5 the journey), at a point.
    std::function<void(int kind, const cocos2d::CCPoint& at)> showStatusInfoFrame;
    // The scene manager's short text message.
    std::function<void(const char* text)> showTextMessage;
    // The box that offers to go back to the login screen.
    std::function<void()> showReloadGameBox;
    // A hero card's change for the journey's tasks: "MSG_HERO_LEVEL_UP" or "MSG_HERO_SKILL_UP"
    // with the card id and the new value.
    std::function<void(const char* name, int cardId, int value)> postHeroNote;
    // The VIP offer that lifts a limit (15 the recharge page, 18 to 20 the place limits).
    std::function<void(int kind, int value)> showVipTip;
    std::function<void(int event, int source, int amount)> trackOutflow;
    // The auction house searching for an item type: the home base leaves for the map hub.
    std::function<void(int itemType)> openAuction;
    // The journey machine's panel, which the world map builds.
    std::function<MachineBase*(HomeMachine* record, int machineType)> createJourneyMachine;

    // The home area (a touch delegate taking multi-touch handlers) that receives a touch which
    // began beside a card lying on an operate panel, or null to let the touch go.
    std::function<cocos2d::CCNode*(HeroTableViewCell* cell, cocos2d::CCTouch* touch)> outsideTouchTarget;

    // What the item detail popup asks of the player state and the screens above.
    // The player info bar shown or hidden, and its items slid out before a battle.
    std::function<void(bool visible)> showInfoBar;
    std::function<void()> slideInfoBarOut;
    // The player's energy; festival is the flag that dresses hero cards in snow.
    std::function<int()> energy, festival;
    std::function<void(int)> setEnergy;
    // Whether an origin (its type and channel id; type 9 the auction house) is open to the player.
    std::function<bool(int type, int id)> isUnlocked;
    // The best grade of the player's progress on a level (bit 3 a loss); -1 without a record.
    std::function<int(int dungeonId, int levelId)> levelGrade;
    // The VIP state's mop-up: allowed (of ten sweeps or of one), and the free sweeps left today.
    std::function<bool(bool ten)> mopUpAllowed;
    std::function<int()> freeMopUps;
    std::function<void(int)> setFreeMopUps;
    std::function<void(const char* text, int kind)> showFloatNotice;
    // A message box of one or two buttons (a null second text leaves it out) calling the target;
    // a null callback only closes the box.
    std::function<void(const char* text, const char* title, const char* button1, cocos2d::SEL_MenuHandler callback1,
                       const char* button2, cocos2d::SEL_MenuHandler callback2, cocos2d::CCObject* target,
                       int textSize)>
        showMessageBox;
    // Leaves for the map hub at once on a page: 3 friends, 4 the panel of a dungeon, 5 the
    // auction house with a search keyword.
    std::function<void(int page, int dungeonId, const std::string& keyword)> openMapPage;
    // The item shop's scene, pushing a scene with a fade, and telling the map hub on stage to lay
    // out the info bar again when it comes back.
    std::function<cocos2d::CCScene*()> shopScene;
    std::function<void(cocos2d::CCScene* scene, float fade)> pushScene;
    std::function<void()> clearMapInfoBarLayout;
    // A dungeon level's drop rate, and its battle started from the root scene.
    std::function<float(int levelId)> levelDropRate;
    std::function<void(int dungeonId, int levelId, float dropRate)> startDungeonBattle;
    // The mop-up result box of the sweeps (credited as it opens); Continue calls the target.
    std::function<cocos2d::CCNode*(cocos2d::CCArray* sweeps, int touchPriority, cocos2d::CCObject* target,
                                   cocos2d::SEL_CallFuncO onContinue)>
        mopUpResult;
    // Tells the journey that a hero card fought sweeps of a level.
    std::function<void(int cardId, int commanderId, int dungeonId, int levelId, int sweeps)> postBattleBatch;

    // What the crafting machines and the rune screen ask of the screens above.
    // The player's coins.
    std::function<int()> coins;
    // The tutorial's one-shot pass over the next confirmation: true once, then false.
    std::function<bool()> takeConfirmSkip;
    // Puts back the progress of a step's group (the tutorial goes on there next time).
    std::function<void(const char* step, int flag)> restoreProgress;
    // The list's sort picker (null without one), calling the target with the chosen category,
    // and the sort it names.
    std::function<cocos2d::CCNode*(int type, int touchPriority, cocos2d::CCObject* target, SEL_IntHandler selector)>
        createCategoryTab;
    std::function<void(cocos2d::CCArray* items, int category)> sortByCategory;

    // The group editor: the constant "second_group_index_%d" of a second-row slot (9999 outside
    // 0 to 4), the player's stage progress (the highest cleared level), and a new PvP team of the
    // first ten cards of the PvP pool, which the caller releases.
    std::function<int(int slot)> secondGroupIndex;
    std::function<int()> stageProgress;
    std::function<Group*()> createPvpGroup;

    // The depot: whether the VIP level sells in batches (the coins go through setCoins above), and
    // the sort picker's option set changed after its creation.
    std::function<bool()> batchSellEnabled;
    std::function<void(cocos2d::CCNode* picker, int type)> setCategoryPickerType;

    // The gallery: the heroes the player owns (fetched before the chooser opens), and dropping
    // that list when the chooser closes.
    std::function<bool(int heroId)> ownsHero;
    std::function<int()> ownedHeroCount;
    std::function<void()> releaseOwnedHeroes;
};

HomeShellHooks& homeShellHooks();

namespace home {
// Reads of the hooks that fall back when a hook is missing: level 1, no cash, everything allowed.
int playerLevel();
int playerCash();
int playerCoins();
bool actionAllowed(std::initializer_list<const char*> steps);
// Free play: no step running and no tutorial lock.
bool freePlay();
bool canRunAnyStep(std::initializer_list<const char*> steps);
bool isCurrentStep(const char* step);
void finishStep(const char* step, bool lock);
void blockTouches();
void unblockTouches();
// A number hook's value, 0 without it.
inline int hookValue(const std::function<int()>& hook) {
    return hook ? hook() : 0;
}
template <typename F, typename... A>
void callHook(const F& hook, A&&... args) {
    if (hook) hook(std::forward<A>(args)...);
}
}  // namespace home
