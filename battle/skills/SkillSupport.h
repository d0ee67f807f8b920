#pragma once
#include <vector>

#include "battle/AutoBattleAction.h"
#include "battle/BattleCommand.h"
#include "battle/BattleFrames.h"
#include "battle/BattleViewDelegate.h"
#include "battle/Bullet.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/TargetQueries.h"
#include "battle/buffs/Buff.h"
#include "gamedata/ServerReply.h"

// What the skill classes share: cells, durations, buffs with their marks, bullets, the view.
namespace skillsupport {

// Seconds of the static data as battle frames (30 a second), truncated.
inline int frames(float seconds) {
    return framesOfSeconds(seconds);
}
inline int whole(float x) {
    return ServerReply::heldInt(x);
}

inline DataManager* battle() {
    return DataManager::getInstance();
}
// The active hero at a cell; null for an empty cell, a side other than 0 or 1, a slot outside 0-4.
inline Hero* heroAt(int side, int slot) {
    DataManager* dm = battle();
    return dm && (side == 0 || side == 1) ? dm->getHero(static_cast<unsigned>(side), slot) : nullptr;
}
inline bool isLiving(Hero* h) {
    return h && h->isAlive();
}
inline float battleRandom() {
    DataManager* dm = battle();
    return dm ? dm->random() : 0;
}
// The view, or null in a battle without one: every effect and sound goes through it.
inline BattleViewDelegate* view() {
    DataManager* dm = battle();
    return dm && dm->hasView() ? dm->getView() : nullptr;
}
inline void playSound(int id) {
    if (BattleViewDelegate* v = view()) v->playSound(id, false);
}
// An armature of three files with one base name: "<base>.png", ".plist", ".ExportJson".
void registerArmature(BattleViewDelegate* v, const char* base);
// The same with a numbered sheet: "<base>0.png", "<base>0.plist", "<base>.ExportJson".
void registerArmature0(BattleViewDelegate* v, const char* base);
// An offset given for side 0; side 1 sees the field turned round, so its y is mirrored.
inline float sideY(int side, float y) {
    return side == 0 ? y : -y;
}

// The buff or status, handed over with refresh 0 unless asked; marks set first.
enum BuffMark { kRemovable = 0, kNotRemovable = 1, kFreezesCooldown = 2 };
void giveBuff(Hero* h, int type, int frames, float value, int marks = kRemovable, int sourceId = -1,
              bool refresh = false);
void giveStatus(Hero* h, int type, int frames, int marks = kRemovable, int sourceId = -1,
                bool refresh = false);
// Buff 31 and status 36.
void stun(Hero* h, int frames);

// Hands the bullet to the battle, which keeps it while it flies.
void launch(Bullet* b);
// n(f x base x 30), f the distance factor of the two slots.
int flightTicks(int slotA, int slotB, float base);

// The enemy cells a spread pattern reaches from a slot, in rising order: 5 the slots -2 to +2 and
// 3 the slots -1 to +1 around it, only where a hero stands (and lives, with livingOnly); 1 the cell
// opposite without a check; any other pattern none.
std::vector<int> patternSlots(int pattern, int side, int slot, bool livingOnly);
// The slots of a side whose hero exists and is not immune.
SlotList nonImmuneSlots(int side);
// The living, not immune hero of a side with the lowest HP (and that HP), -1 when none.
int lowestHpFoe(int side, int* hp = nullptr);
// A damage-over-time buff whose kill counts for the hero that credited it.
void giveCreditedBuff(Hero* h, int type, int frames, float value, int creditedId);
// n(damage) as skill damage, from the bullet's owner, on a living hero at the bullet's target.
void hurtTarget(const Bullet& b, float damage);
// The slots from-to (clipped to 0-4) whose hero lives (and is not immune, with nonImmuneOnly).
std::vector<int> livingSlotsBetween(int side, int from, int to, bool nonImmuneOnly);
// The frames between the shots of a channel that spreads count shots over its frames, the first
// at the cast: (frames - 1) / (count - 1). Fewer than two shots leave nothing to spread and no
// count minus one to divide by: -1, the first shot is the only one.
inline int spreadInterval(int channelFrames, int count) {
    return count >= 2 ? (channelFrames - 1) / (count - 1) : -1;
}
// A living hero on the side, and one in the three cells from slot - 1 to slot + 1.
bool livingHeroInFront(int side, int slot);
// The priority of a strike at the three cells in front of slot (on side): level x 100 + 500,
// 8000 more when the weakest living, non-immune hero there has at least 0.2 and at most factor
// times the damage; -1 when no such hero stands there or the side has none alive.
float frontStrikePriority(int side, int slot, int level, float damage, float factor);
// A strike that finishes: the weakest non-immune hero of the side when its HP is above 0.2 and
// at most 1.2 times the damage (bonus 8000), otherwise a random living one (bonus 0). False
// when nobody can be chosen.
bool chooseFinishingTarget(int side, float damage, int& slot, float& bonus);

// An answer to an enemy command: the command is marked answered (on the copy the auto battle
// hands out, so the battle's own record stays as it was) and the cast carries the command's
// timing, frame and extra value as its sequence id, parameter 8 and frame.
AutoBattleAction* answerCommand(BattleCommand* command, int side, int slot, int targetSide, int targetSlot,
                                float priority);

}  // namespace skillsupport
