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
    return dm && (side == 0 || side == 1) ? dm->getHero(static_cast<unsigned>(side), slot) : nullptr;
}

float drawRandom() {
    DataManager* dm = DataManager::getInstance();
    return dm ? dm->random() : 0;
}

// The living candidates in order: the listed slots, or the living slots 0 to 4.
std::vector<int> candidates(int side, const std::vector<int>* slots) {
    std::vector<int> out;
    if (slots) {
        for (int k : *slots)
            if (Hero* h = heroAt(side, k); h && h->isAlive()) out.push_back(k);
    } else {
        for (int k = 0; k < 5; ++k)
            if (Hero* h = heroAt(side, k); h && h->isAlive()) out.push_back(k);
    }
    return out;
}

// One walk for every extreme: a value strictly better than the best so far wins.
template <class T, class Value>
int selectBy(int side, const std::vector<int>* slots, T* out, T start, bool highest, Value value) {
    T best = start;
    int chosen = -1;
    if (slots && slots->empty()) return -1;
    for (int k : candidates(side, slots)) {
        T v = value(heroAt(side, k));
        if (highest ? v > best : v < best) {
            best = v;
            chosen = k;
        }
    }
    if (out) *out = best;
    return chosen;
}

}  // namespace

int selectHighestHpRatioSlot(int side, float* out, const std::vector<int>* slots) {
    return selectBy<float>(side, slots, out, -1, true, [](Hero* h) { return h->getHpRatio(); });
}

int selectLowestHpRatioSlot(int side, float* out, const std::vector<int>* slots) {
    return selectBy<float>(side, slots, out, 2, false, [](Hero* h) { return h->getHpRatio(); });
}

int selectHighestAttackSlot(int side, const std::vector<int>* slots) {
    return selectBy<float>(side, slots, nullptr, -999999, true, [](Hero* h) { return h->getAttack(); });
}

int selectLowestHpSlot(int side, int* out, const std::vector<int>* slots) {
    return selectBy<int>(side, slots, out, 2147483647, false, [](Hero* h) { return h->getHp(); });
}

int selectHighestNormalDamageSlot(int side, float* out, const std::vector<int>* slots) {
    return selectBy<float>(side, slots, out, -9999999, true,
                           [](Hero* h) { return h->getNormalDamageRate(); });
}

int selectHighestAttackRateSlot(int side, float* out, const std::vector<int>* slots) {
    return selectBy<float>(side, slots, out, -9999999, true, [](Hero* h) { return h->getAttackRate(); });
}

int selectLowestAttackRateSlot(int side, float* out, const std::vector<int>* slots) {
    return selectBy<float>(side, slots, out, 9999999, false, [](Hero* h) { return h->getAttackRate(); });
}

int selectHighestSkillCostSlot(int side, float* out, const std::vector<int>* slots) {
    return selectBy<float>(side, slots, out, -1, true, [](Hero* h) { return h->getSkillCost(); });
}

int selectRandomLivingSlot(int side, const std::vector<int>* slots) {
    std::vector<int> c = candidates(side, slots);
    if (c.empty()) return -1;
    return c[static_cast<size_t>(randomIndex(drawRandom(), static_cast<int>(c.size())))];
}

int selectUnopposedSlot(int side) {
    std::vector<int> c;
    for (int k = 0; k < 5; ++k) {
        Hero* h = heroAt(side, k);
        if (!h || !h->isAlive() || h->isIncapacitated()) continue;
        Hero* e = heroAt(1 - side, k);
        if (e && (e->isAlive() || e->hasImmunityBuff())) continue;
        c.push_back(k);
    }
    if (c.empty()) return -1;
    return selectHighestAttackRateSlot(side, nullptr, &c);
}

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
    return 5 - countLivingHeroes(side);
}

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
    return d <= 4 ? kFactors[d] : 1.0f;
}

float distanceFactorBySide(const void* side, int n, int) {
    static const float kFactors[] = {1.0f, 1.108f, 1.327f, 1.618f, 1.94f};
    int i = side ? n : 4 - n;
    return i >= 0 && i <= 4 ? kFactors[i] : 1.0f;
}
