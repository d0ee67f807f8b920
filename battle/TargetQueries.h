#pragma once
#include <vector>

// Target choice over the five active slots of a side. With a list of slots only those are looked
// at, in the list's order; without one the living heroes of slots 0 to 4. Only living heroes
// count; among equal values the first wins; -1 when none qualifies. An out-parameter gets the
// chosen hero's value, or keeps its start value when none was chosen. The random ones draw
// from the battle's generator, so their calls belong to the replay.
int selectHighestHpRatioSlot(int side, float* outRatio = nullptr, const std::vector<int>* slots = nullptr);
int selectLowestHpRatioSlot(int side, float* outRatio = nullptr, const std::vector<int>* slots = nullptr);
int selectHighestAttackSlot(int side, const std::vector<int>* slots = nullptr);
int selectLowestHpSlot(int side, int* outHp = nullptr, const std::vector<int>* slots = nullptr);
int selectHighestNormalDamageSlot(int side, float* out = nullptr, const std::vector<int>* slots = nullptr);
int selectHighestAttackRateSlot(int side, float* out = nullptr, const std::vector<int>* slots = nullptr);
int selectLowestAttackRateSlot(int side, float* out = nullptr, const std::vector<int>* slots = nullptr);
int selectHighestSkillCostSlot(int side, float* out = nullptr, const std::vector<int>* slots = nullptr);
int selectRandomLivingSlot(int side, const std::vector<int>* slots = nullptr);
int selectUnopposedSlot(int side);
void selectRandomTopSkillLevelCell(int side, int slot, int* outSide, int* outSlot);

int countLivingHeroes(int side);
int countFallenHeroes(int side);
bool isSideDefeated(int side);
// Over the living heroes; 0 for a side without one.
float getAverageHpRatio(int side);
float getHeroCastTime(int side, int slot);
// The flight-time factor of two slots by their distance: 1.0, 1.147, 1.518, 1.988, 2.517 for 0 to 4
// (also one of the UI toolkit's shared helpers, which takes it from here).
float distanceFactorByDifference(int a, int b);
// The flight-time factor from a slot to the enemy commander: 1.0, 1.108, 1.327, 1.618, 1.94 by the
// slot on side 1 (a non-null side) and 4 minus the slot on side 0 (the toolkit takes it from here).
float distanceFactorBySide(const void* side, int n, int unused);
