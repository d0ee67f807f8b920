/*
 * Prices a spin by weighing ten prize values with their chances, and runs the light as a state
 * machine without a clock of its own. The owner calls start, waits interval() before each step,
 * and hands in the result with setTarget at some point during the spin.
 */
#include "economy/CasinoRules.h"

#include <cmath>

#include "cocos2d.h"

namespace casino {

float spinValue(int level, int skillLevel, int rarity, const std::array<int, kStoneCount>& chances) {
    const float a = 200.0f * std::pow(1.07f, float(level - 1));
    const float b = 200.0f * std::pow(1.07f, float(4 * skillLevel - 4));
    const float c = std::pow(4.82f, float(rarity - 1));
    const float base = 0.070000052f;
    // Stones 1 to 3 grow with the level, 4 to 6 with the skill level, 7 with the rarity, and the
    // last three are fixed. At level 1, a is 200 and stone 1 is worth 600; a chance of 100 adds 60
    // to the sum.
    const float value[kStoneCount] = {3 * a,
                                      3 * a * 0.22504318f / base,
                                      3 * a * 0.40255213f / base,
                                      3 * b,
                                      3 * b * 0.31079626f / base,
                                      3 * b * 0.71818686f / base,
                                      13000 * c,
                                      1200,
                                      100,
                                      1000};
    // The stones are summed 2, 1, 3, 4 ... 10, as the prices were tuned.
    static const int kOrder[kStoneCount] = {1, 0, 2, 3, 4, 5, 6, 7, 8, 9};
    float sum = 0;
    for (int k : kOrder) sum += float(chances[size_t(k)]) / 1000.0f * value[k];
    return sum;
}

int coinPrice(float value) {
    // The fraction is dropped first: 1200.9 stays 1200, while 1201 becomes 1300.
    int whole = int(value);
    if (whole % 100 != 0) whole = (whole / 100 + 1) * 100;
    return whole;
}

bool SpinLight::start(bool litStoneShown) {
    // False also comes back from a spin that started on a hidden stone, so callers check state()
    // beforehand.
    if (m_state != kIdle) return false;
    m_state = kSpeedingUp;
    m_replyReceived = false;
    if (litStoneShown) advance();
    return litStoneShown;
}

void SpinLight::setTarget(int stone) {
    m_target = stone >= 1 && stone <= kStoneCount ? stone : 1;
    m_replyReceived = true;
}

void SpinLight::ease() {
    ++m_steps;
    // A cosine wave between 1.0 and 0.1 seconds: step 9 gives about 0.12, step 10 gives 0.1 and
    // step 19 about 0.98.
    m_interval = 0.45f * (std::cos(float(m_steps) * 3.1415925f / 10) + 1) + 0.1f;
}

void SpinLight::advance() {
    m_lit = m_lit % kStoneCount + 1;
}

bool SpinLight::step() {
    switch (m_state) {
        case kSpeedingUp:
            ease();
            if (std::fabs(m_interval - 0.1f) < 0.05f) m_state = kRunning;
            break;
        case kRunning:
            // The trigger is two stones past the target, wrapping round: for target 9 it is stone
            // 1.
            if (m_replyReceived && m_lit == (m_target + 1) % kStoneCount + 1) {
                if (m_passes != 0) m_state = kSlowingDown;
                ++m_passes;
            }
            break;
        case kSlowingDown:
            if (std::fabs(m_interval - 1.0f) > 0.05f) {
                ease();
            } else if (m_lit == m_target) {
                m_state = kIdle;
                m_interval = 1.0f;
                m_steps = m_passes = 0;
                return true;
            }
            break;
        case kIdle:
            return false;
    }
    advance();
    return false;
}

}  // namespace casino
