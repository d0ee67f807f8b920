/*
 * Turns cost and mana into crystal counts and angles by plain arithmetic, without any state.
 */
#include "battle/view/CrystalLayout.h"

#include <cmath>

int CrystalLayout::crystalCount(float cost) {
    // The 0.1 absorbs float error in half steps (2.5 x 2 = 4.9999...).
    int halves = static_cast<int>(std::floor(2 * cost + 0.1f));
    if (halves < 1) return 0;
    // Rounds up, so a half takes a whole crystal: cost 2.5 is 5 halves and gives 3.
    return (halves + 1) / 2;
}

float CrystalLayout::crystalRotation(int index, int count) {
    // The fan is symmetric about 0: three crystals stand at 36, 0 and -36 degrees.
    return 18.0f * (count - 1) - 36.0f * index;
}

int CrystalLayout::litCount(float cost, float mana) {
    int n = crystalCount(cost);
    int k = static_cast<int>(mana);
    if (k >= n) return n;
    if (k == n - 1 && mana >= cost) return n;
    return k < 0 ? 0 : k;
}
