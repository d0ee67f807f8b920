/*
 * Turns a seed into a repeatable run of floats, with helpers that make a seed from the clock,
 * replace seeds that would stick at 0, and scale a draw to an index. Each draw replaces the state,
 * so the order of calls matters as much as the seed.
 */
#include "battle/CGameRandom.h"

#include <sys/time.h>

#include <cmath>
#include <limits>

USING_NS_CC;

namespace {

int32_t toSeed(double seed) {
    // Casting NaN or an out-of-range double to an integer is undefined, so those cases are settled
    // before the cast.
    if (std::isnan(seed)) return 0;
    if (seed >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (seed <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(seed);  // truncation toward zero
}

}  // namespace

CGameRandom* CGameRandom::create(double seed) {
    auto* r = new CGameRandom();
    if (r->initWithSeed(seed)) {
        r->autorelease();
        return r;
    }
    delete r;
    return nullptr;
}

CGameRandom* CGameRandom::create() {
    return create(clockSeed());
}

bool CGameRandom::init() {
    return initWithSeed(clockSeed());
}

bool CGameRandom::initWithSeed(double seed) {
    m_seed = toSeed(seed);
    m_state = m_seed;
    m_draws = 0;
    m_multiplier = 16807;
    m_increment = 0;
    m_modulus = 2147483647;
    return true;
}

float CGameRandom::nextFloat() {
    // The product needs 64 bits. From state 1 the next state is 16807, returned as about
    // 0.0000078.
    int64_t x = static_cast<int64_t>(m_state) * m_multiplier + m_increment;
    m_state = static_cast<int32_t>(x % m_modulus);  // remainder keeps the dividend's sign
    ++m_draws;
    return static_cast<float>(m_state) / static_cast<float>(m_modulus);
}

double clockSeed() {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    int32_t ms = static_cast<int32_t>(static_cast<uint32_t>(tv.tv_sec) * 1000u);  // wraps, as 32-bit
    float v = static_cast<float>(ms) + static_cast<float>(tv.tv_usec) / 1000.0f;
    return static_cast<double>(std::fabs(v));
}

double usableSeed(double seed) {
    if (seed > 0) {
        // Tested as the generator would hold it: 0.5 is positive but truncates to 0, so it is
        // replaced.
        int32_t s = toSeed(seed);
        if (s % 2147483647 != 0) return seed;
    }
    for (;;) {
        double c = clockSeed();
        int32_t s = toSeed(c);
        // Only a reading clamped to 2147483647 passes neither test, and the clock is then read
        // again until it changes.
        if (s > 0 && s % 2147483647 != 0) return c;
        if (s == 0) return 1.0;  // midnight on the millisecond
    }
}

int randomIndex(float r, int count) {
    if (count <= 0) return 0;
    // With count 5, 0.5 gives 2, while 1.0 gives 5 and is pulled back to 4.
    int i = static_cast<int>(r * static_cast<float>(count));
    if (i >= count) i = count - 1;
    if (i < 0) i = 0;
    return i;
}
