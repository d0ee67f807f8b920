#pragma once
#include "battle/BattleCommand.h"
#include "cocos2d.h"

class DataManager;
class Hero;

// What a touch on a hero card means, asked of the battle state at the moment of the touch. The
// card only carries the answer out (sounds, popups, moves, the command).
class HeroCardTouch {
public:
    enum Mode { kFormation = 1, kBattle = 2 };
    enum BattleTap {
        kTapIgnored = 0,
        kTapCast,       // the hero's own tap handling: cast at once or begin choosing a target
        kTapOutOfMana,  // the own commander shows it lacks the mana
        kTapTarget,     // a cast command of the selected caster on this hero
        kTapClearSelection
    };
    // A vertical finger travel of 50 points or more on a commanded card is a swipe, not a tap.
    static const int kSwipeDistance = 50;
    // Under 10 points of travel a formation touch stays a tap.
    static const int kDragStartSquared = 100;

    // The hero a card answers for: by slot in battle, by formation cell in formation editing.
    static Hero* heroFor(DataManager* dm, int mode, int side, int slot, int row, int column);
    // Whether the hero takes touches at all: a real hero, inactive or alive and idle or casting.
    static bool isHeroTouchable(Hero* hero);

    struct BattleTouch {
        bool beganInside = false;
        float startY = 0, endY = 0;  // node space
        bool endedInCard = false;
        bool tutorialHolds = false;  // the tutorial step that forbids taps is running
    };
    static BattleTap decideBattleTap(DataManager* dm, Hero* hero, int side, int slot, const BattleTouch& t);
    // The cast command of the selected caster at this card; false when no caster is selected.
    static bool buildTargetCommand(DataManager* dm, int targetSide, int targetSlot, bool livePvp, int turn,
                                   BattleCommand* out);

    // Formation: whether a move of the finger by d drags the card.
    static bool isFormationDrag(bool replay, bool dragging, const cocos2d::CCPoint& d, int side);
    // Formation drop of the card at (row, column) over (dropRow, dropColumn): the cell to swap
    // with, or false when the card goes back home. The guided first swap (column 0 onto 2) is
    // reported through finishesStep.
    static bool formationSwapTarget(DataManager* dm, int side, int row, int column, int dropRow,
                                    int dropColumn, bool inGuidedSwapStep, int* swapRow, int* swapColumn,
                                    bool* finishesStep);
};
