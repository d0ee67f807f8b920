#pragma once
#include <cstddef>
#include <vector>

// A short list of slots of one side, at most five, kept without an allocation (the skills'
// candidate lists are made anew on every choice).
class SlotList {
public:
    static constexpr int kCapacity = 5;
    // A sixth slot and beyond are not kept: a side has five.
    void push_back(int slot) {
        if (m_size < kCapacity) m_slots[m_size++] = slot;
    }
    const int* begin() const { return m_slots; }
    const int* end() const { return m_slots + m_size; }
    size_t size() const { return static_cast<size_t>(m_size); }
    bool empty() const { return m_size == 0; }
    int operator[](size_t i) const { return m_slots[i]; }

private:
    int m_slots[kCapacity] = {};
    int m_size = 0;
};

// The slots a target choice looks at: a list (a vector or a SlotList) in its order, or none
// (null) for slots 0 to 4.
class Slots {
public:
    Slots(std::nullptr_t = nullptr) {}
    Slots(const std::vector<int>* list)
        : m_given(list != nullptr), m_begin(list ? list->data() : nullptr), m_end(list ? list->data() + list->size() : nullptr) {}
    Slots(const SlotList* list)
        : m_given(list != nullptr), m_begin(list ? list->begin() : nullptr), m_end(list ? list->end() : nullptr) {}
    bool given() const { return m_given; }
    const int* begin() const { return m_begin; }
    const int* end() const { return m_end; }
    bool empty() const { return m_begin == m_end; }

private:
    bool m_given = false;
    const int* m_begin = nullptr;
    const int* m_end = nullptr;
};

// Target choice over the five active slots of a side. With a list of slots only those are looked
// at, in the list's order; without one the living heroes of slots 0 to 4. Only living heroes
// count; among equal values the first wins; -1 when none qualifies. An out-parameter gets the
// chosen hero's value, or keeps its start value when none was chosen. The random ones draw
// from the battle's generator, so their calls belong to the replay.
int selectHighestHpRatioSlot(int side, float* outRatio = nullptr, Slots slots = nullptr);
int selectLowestHpRatioSlot(int side, float* outRatio = nullptr, Slots slots = nullptr);
int selectHighestAttackSlot(int side, Slots slots = nullptr);
int selectLowestHpSlot(int side, int* outHp = nullptr, Slots slots = nullptr);
int selectHighestNormalDamageSlot(int side, float* out = nullptr, Slots slots = nullptr);
int selectHighestAttackRateSlot(int side, float* out = nullptr, Slots slots = nullptr);
int selectLowestAttackRateSlot(int side, float* out = nullptr, Slots slots = nullptr);
int selectHighestSkillCostSlot(int side, float* out = nullptr, Slots slots = nullptr);
int selectRandomLivingSlot(int side, Slots slots = nullptr);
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
