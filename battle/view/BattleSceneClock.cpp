#include "battle/view/BattleSceneClock.h"

#include <cmath>

void BattleSceneClock::reset() {
    m_gameSpeed = 1.0f;
    m_speedFactor = 1.0f;
    m_fighting = false;
    m_paused = false;
}

void BattleSceneClock::startCastFreeze(float defaultSpeed) {
    m_gameSpeed = defaultSpeed;
    m_phase = kHolding;
    m_timer = 0;
}

BattleSceneClock::Frame BattleSceneClock::update(float dt) {
    Frame f;
    if (!m_fighting) {
        f.stepStory = true;
        return f;
    }
    if (m_paused) return f;
    if (m_phase == kSpeedingUp) {
        m_timer += dt;
        m_gameSpeed = std::sqrt(m_timer / kSpeedUpSeconds);
        f.gameSpeedChanged = true;
        // The speed keeps the last value set, a little above 1 when the frame overshoots.
        if (m_timer >= kSpeedUpSeconds) m_phase = kNoFreeze, m_timer = 0;
    } else if (m_phase == kHolding) {
        m_timer += dt;
        if (m_timer >= kHoldSeconds) {
            m_phase = kSpeedingUp;
            m_timer = 0;
            f.endCastFreeze = true;
        }
    }
    // While the hold lasts the battle state still takes its commands but advances no frame.
    f.stepBattle = true;
    return f;
}
