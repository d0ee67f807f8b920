/*
 * Answers the battle's questions about the two sides of five slots: who is strongest, weakest,
 * unopposed or picked at random, and how a side is doing. Heroes are reached through heroAt, which
 * gives null for a bad side or when there is no data manager. The extreme picks share selectBy,
 * which walks the living candidates through forEachCandidate; a slot of -1 means nobody fits.
 * Random picks take their number from the data manager.
 */
#include "battle/TargetQueries.h"

#include <algorithm>
#include <cstdlib>

#include "battle/CGameRandom.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/skills/Skill.h"

namespace {

Hero* heroAt(int side, int slot) {
    DataManager* dm = DataManager::getInstance();
    // The side is tested before the cast, since -1 would turn into a huge unsigned index.
    return dm && (side == 0 || side == 1) ? dm->getHero(static_cast<unsigned>(side), slot) : nullptr;
}

float drawRandom() {
    DataManager* dm = DataManager::getInstance();
    return dm ? dm->random() : 0;
}

// Calls fn with each living candidate's slot and hero, in order: the listed slots, or the living
// slots 0 to 4. Each hero's life test comes before anything is read of it, as when the candidates
// were listed first: the test changes only the hero it asks about.
template <class Fn>
void forEachCandidate(int side, Slots slots, Fn&& fn) {
    if (slots.given()) {
        for (int k : slots)
            if (Hero* h = heroAt(side, k); h && h->isAlive()) fn(k, h);
    } else {
        for (int k = 0; k < 5; ++k)
            if (Hero* h = heroAt(side, k); h && h->isAlive()) fn(k, h);
    }
}

// One walk for every extreme: a value strictly better than the best so far wins.
template <class T, class Value>
int selectBy(int side, Slots slots, T* out, T start, bool highest, Value value) {
    T best = start;
    int chosen = -1;
    if (slots.given() && slots.empty()) return -1;
    forEachCandidate(side, slots, [&](int k, Hero* h) {
        T v = value(h);
        // The strict comparison lets the earlier candidate win a tie: ratios 0.5, 0.8 and 0.8 in
        // slots 0 to 2 choose slot 1 as the highest.
        if (highest ? v > best : v < best) {
            best = v;
            chosen = k;
        }
    });
    if (out) *out = best;
    return chosen;
}

}  // namespace

int selectHighestHpRatioSlot(int side, float* out, Slots slots) {
    return selectBy<float>(side, slots, out, -1, true, [](Hero* h) { return h->getHpRatio(); });
}

int selectLowestHpRatioSlot(int side, float* out, Slots slots) {
    return selectBy<float>(side, slots, out, 2, false, [](Hero* h) { return h->getHpRatio(); });
}

int selectHighestAttackSlot(int side, Slots slots) {
    return selectBy<float>(side, slots, nullptr, -999999, true, [](Hero* h) { return h->getAttack(); });
}

int selectLowestHpSlot(int side, int* out, Slots slots) {
    return selectBy<int>(side, slots, out, 2147483647, false, [](Hero* h) { return h->getHp(); });
}

int selectHighestNormalDamageSlot(int side, float* out, Slots slots) {
    return selectBy<float>(side, slots, out, -9999999, true,
                           [](Hero* h) { return h->getNormalDamageRate(); });
}

int selectHighestAttackRateSlot(int side, float* out, Slots slots) {
    return selectBy<float>(side, slots, out, -9999999, true, [](Hero* h) { return h->getAttackRate(); });
}

int selectLowestAttackRateSlot(int side, float* out, Slots slots) {
    return selectBy<float>(side, slots, out, 9999999, false, [](Hero* h) { return h->getAttackRate(); });
}

int selectHighestSkillCostSlot(int side, float* out, Slots slots) {
    return selectBy<float>(side, slots, out, -1, true, [](Hero* h) { return h->getSkillCost(); });
}

int selectRandomLivingSlot(int side, Slots slots) {
    // Counted, drawn, then found by its place: a hero found living in the count stays living for
    // the second walk (the life test's one change, undying's HP put back, is done by then).
    int living = 0;
    forEachCandidate(side, slots, [&](int, Hero*) { ++living; });
    // With nobody living, no random number is drawn.
    if (living == 0) return -1;
    int place = randomIndex(drawRandom(), living);
    int chosen = -1;
    forEachCandidate(side, slots, [&](int k, Hero*) {
        // place counts down over the living: with slots 0, 2 and 4 alive and place 1, slot 0
        // lowers it to 0 and slot 2 is chosen.
        if (place-- == 0) chosen = k;
    });
    return chosen;
}

// Looks for a hero able to act whose opposite cell holds neither a living hero nor one with an
// immunity buff; among several, the highest attack rate wins.
int selectUnopposedSlot(int side) {
    SlotList c;
    for (int k = 0; k < 5; ++k) {
        Hero* h = heroAt(side, k);
        if (!h || !h->isAlive() || h->isIncapacitated()) continue;
        Hero* e = heroAt(1 - side, k);
        if (e && (e->isAlive() || e->hasImmunityBuff())) continue;
        c.push_back(k);
    }
    // Ends here when no slot qualifies, so the list handed on has at least one entry.
    if (c.empty()) return -1;
    return selectHighestAttackRateSlot(side, nullptr, &c);
}

// Finds the highest skill level first, then draws among the cells that have it, leaving out the
// given cell and skills 15 and 40.
void selectRandomTopSkillLevelCell(int side, int slot, int* outSide, int* outSlot) {
    int top = -1;
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < 5; ++k)
            if (Hero* h = heroAt(s, k); h && !h->hasImmunityBuff())
                top = std::max(top, h->getBattleInfo().skill.level);
    std::vector<std::pair<int, int>> cells;
    if (top >= 0)
        for (int s = 0; s < 2; ++s)
            for (int k = 0; k < 5; ++k) {
                if (s == side && k == slot) continue;
                Hero* h = heroAt(s, k);
                if (!h) continue;
                const SkillLevelInfo& skill = h->getBattleInfo().skill;
                if (skill.level == top && skill.skillId != 15 && skill.skillId != 40)
                    cells.emplace_back(s, k);
            }
    // The top level may belong only to cells left out above. The choice then falls to a random
    // living hero of the other side, and the slot is -1 if there is none.
    if (cells.empty()) {
        *outSide = 1 - side;
        *outSlot = selectRandomLivingSlot(1 - side, nullptr);
        return;
    }
    auto [s, k] = cells[static_cast<size_t>(randomIndex(drawRandom(), static_cast<int>(cells.size())))];
    *outSide = s;
    *outSlot = k;
}

int countLivingHeroes(int side) {
    int n = 0;
    for (int k = 0; k < 5; ++k)
        if (Hero* h = heroAt(side, k); h && h->isAlive()) ++n;
    return n;
}

int countFallenHeroes(int side) {
    // Empty cells count as fallen too: two living heroes give 3, however many were fielded.
    return 5 - countLivingHeroes(side);
}

// Asks isDead rather than isAlive, and a side with no heroes at all counts as defeated.
bool isSideDefeated(int side) {
    for (int k = 0; k < 5; ++k)
        if (Hero* h = heroAt(side, k); h && !h->isDead()) return false;
    return true;
}

float getAverageHpRatio(int side) {
    float sum = 0;
    int n = 0;
    for (int k = 0; k < 5; ++k)
        if (Hero* h = heroAt(side, k); h && h->isAlive()) {
            sum += h->getHpRatio();
            ++n;
        }
    // Only the living are averaged: ratios 1.0 and 0.5 beside a fallen hero give 0.75. The test
    // avoids dividing by zero.
    return n > 0 ? sum / static_cast<float>(n) : 0;
}

float getHeroCastTime(int side, int slot) {
    Hero* h = heroAt(side, slot);
    if (!h || !h->isAlive() || !h->getSkill()) return 0;
    return h->getBattleInfo().skill.castTime;
}

float distanceFactorByDifference(int a, int b) {
    static const float kFactors[] = {1.0f, 1.147f, 1.518f, 1.988f, 2.517f};
    int d = std::abs(a - b);
    // Only the gap counts, not its direction: 1 and 4 give 1.988. A gap above 4 falls back to 1.
    return d <= 4 ? kFactors[d] : 1.0f;
}

float distanceFactorBySide(const void* side, int n, int) {
    static const float kFactors[] = {1.0f, 1.108f, 1.327f, 1.618f, 1.94f};
    // The pointer is only tested for null, which mirrors the index: n = 1 gives 1.108 with a side
    // and 1.618 without.
    int i = side ? n : 4 - n;
    return i >= 0 && i <= 4 ? kFactors[i] : 1.0f;
}
