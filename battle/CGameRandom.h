#pragma once
#include <cstdint>

#include "cocos2d_base.h"

// The battle's Park-Miller minimal-standard generator: the only random source of the battle
// rules, so a battle replays identically from its seed. A plain reference-counted object: it
// needs nothing of the scene graph.
class CGameRandom : public cocos2d::CCObject {
public:
    static CGameRandom* create(double seed);
    static CGameRandom* create();  // clock seed

    bool init();
    bool initWithSeed(double seed);
    float nextFloat();

    int getSeed() const { return m_seed; }
    int getDraws() const { return m_draws; }
    int32_t getState() const { return m_state; }

private:
    int32_t m_seed = 0;
    int m_draws = 0;
    int32_t m_state = 0;
    int64_t m_multiplier = 16807;
    int64_t m_increment = 0;
    int64_t m_modulus = 2147483647;
};

// A positive seed from the time of day, in milliseconds.
double clockSeed();

// Seeds that the generator cannot use (0 or below, or a multiple of the modulus, whose state is
// 0 for ever) give the clock seed instead.
double usableSeed(double seed);

// An index 0..count-1 from a value of the generator: a value of exactly 1.0 stays in range.
int randomIndex(float r, int count);
