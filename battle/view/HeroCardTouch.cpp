/*
 * Answers questions about touches on hero cards without keeping state: each function works from
 * its arguments, the data manager and, for taps, the battle parameters. In battle, decideBattleTap
 * sorts a finished touch, and its target answer is the case buildTargetCommand turns into a
 * command. In formation editing, isFormationDrag separates drags from taps and formationSwapTarget
 * picks the cell to swap with.
 */
#include "battle/view/HeroCardTouch.h"

#include <cmath>

#include "battle/BattleRules.h"
#include "battle/BattleSetup.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"

using namespace cocos2d;

Hero* HeroCardTouch::heroFor(DataManager* dm, int mode, int side, int slot, int row, int column) {
    if (!dm || side < 0 || side > 1) return nullptr;
    if (mode == kBattle) return slot < 0 ? nullptr : dm->getHero(side, slot);
    if (mode == kFormation) return dm->getHeroAt(side, row, column);
    return nullptr;
}

bool HeroCardTouch::isHeroTouchable(Hero* hero) {
    if (!hero || hero->isEmpty()) return false;
    if (hero->isInactive()) return true;
    return hero->looksAlive() && hero->isIdleOrCasting();
}

HeroCardTouch::BattleTap HeroCardTouch::decideBattleTap(DataManager* dm, Hero* hero, int side, int slot,
                                                        const BattleTouch& t) {
    if (!dm || !hero || t.tutorialHolds) return kTapIgnored;
    bool manual = isManualSide(side, battleParams().battle_type);
    // Only vertical travel counts, and only on a manual side: from y 100 to y 40 is 60, so the
    // touch is dropped even if it ended in the card.
    if (manual && t.beganInside && std::fabs(t.startY - t.endY) >= kSwipeDistance) return kTapIgnored;
    if (!t.endedInCard) return kTapIgnored;
    // Once a caster is selected, this block is skipped and a tap on an own card can name it as a
    // target.
    if (manual && dm->hasNoSelection() && !dm->isCommandPending(side, slot)) {
        if (hero->looksReadyToCast()) return kTapCast;
        if (side == 0 && hero->isShortOfManaOnly()) return kTapOutOfMana;
        return kTapIgnored;
    }
    // Without a selected caster a target command would name no caster: nothing to do.
    if (!dm->getSelectedHero()) return kTapIgnored;
    return hero->isSelectable() ? kTapTarget : kTapClearSelection;
}

bool HeroCardTouch::buildTargetCommand(DataManager* dm, int targetSide, int targetSlot, bool livePvp,
                                       int turn, BattleCommand* out) {
    Hero* caster = dm ? dm->getSelectedHero() : nullptr;
    if (!caster || !out) return false;
    BattleCommand c;
    c.side = caster->getSide();
    c.slot = caster->getSlot();
    c.targetSide = targetSide;
    c.targetSlot = targetSlot;
    c.counter = livePvp ? turn : -1;
    c.reserved = 0;
    c.kind = BattleCommand::kCast;
    // Slot 7 of side 1 in turn 3 gives 7 + 10 + 300 = 317; ids stay distinct while slots are below
    // 10.
    c.sequenceId = livePvp ? c.slot + 10 * c.side + 100 * turn : 0;
    c.frame = dm->getFrame();
    *out = c;
    return true;
}

bool HeroCardTouch::isFormationDrag(bool replay, bool dragging, const CCPoint& d, int side) {
    if (replay || side == 1) return false;
    // Squares avoid a root: (6, 8) gives 36 + 64 = 100 and starts the drag. Once dragging, moving
    // back does not end it.
    return dragging || d.x * d.x + d.y * d.y >= kDragStartSquared;
}

bool HeroCardTouch::formationSwapTarget(DataManager* dm, int side, int row, int column, int dropRow,
                                        int dropColumn, bool inGuidedSwapStep, int* swapRow, int* swapColumn,
                                        bool* finishesStep) {
    if (finishesStep) *finishesStep = false;
    if (!dm || (dropRow == row && dropColumn == column)) return false;
    Hero* there = dm->getHeroAt(side, dropRow, dropColumn);
    if (!there || there->isEmpty()) return false;
    int r = dropRow, c = dropColumn;
    if (inGuidedSwapStep) {
        // The guided step only teaches swapping column 0 with column 2; any other drop swaps
        // with the card of the same column in the drop row.
        if (column == 0 && dropColumn == 2) {
            if (finishesStep) *finishesStep = true;
        } else {
            c = column;
        }
        // Keeping the column can lead back to the start: (0, 1) dropped on (0, 2) becomes (0, 1),
        // which is no swap.
        if (r == row && c == column) return false;
    }
    if (swapRow) *swapRow = r;
    if (swapColumn) *swapColumn = c;
    return true;
}
