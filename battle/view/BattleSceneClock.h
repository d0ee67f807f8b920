#pragma once

// The battle scene's frame gate: what one displayed frame may advance, the skill-cast freeze
// and the two speed factors whose product is the scheduler's time scale. The scene owns one and
// carries out what it answers.
class BattleSceneClock {
public:
    enum FreezePhase { kNoFreeze = 0, kHolding = 1, kSpeedingUp = 2 };
    // The freeze holds the field still for 1 s of update time, then eases the speed back in
    // over 0.6 s along sqrt(t / 0.6). The ease's timer grows by the slowed delta, so a cast costs
    // about 60 displayed frames for some 20 steps of battle: a battle of 180 s (5,400 steps) with
    // about 175 casts reaches its end some 7,000 frames (nearly four minutes) later than its steps
    // alone would, as the headless driver, which has no scene, counts them.
    static constexpr float kHoldSeconds = 1.0f;
    static constexpr float kSpeedUpSeconds = 0.6f;

    struct Frame {
        bool stepStory = false;      // before the fight: only the story steps
        bool endCastFreeze = false;  // the hold just ended: resume the visuals, undim the field
        bool stepBattle = false;     // the battle state's update runs
        bool gameSpeedChanged = false;
    };

    void reset();  // the scene's reset: speeds 1, not fighting, not paused (the freeze stays)
    Frame update(float dt);

    void setFighting(bool on) { m_fighting = on; }
    bool isFighting() const { return m_fighting; }
    void setPaused(bool on) { m_paused = on; }
    bool isPaused() const { return m_paused; }

    // Starting a freeze sets the game speed to the battle's default speed.
    void startCastFreeze(float defaultSpeed);
    bool isCastFreezeHolding() const { return m_phase == kHolding; }
    int getFreezePhase() const { return m_phase; }
    float getFreezeTimer() const { return m_timer; }
    void clearFreeze() { m_phase = kNoFreeze, m_timer = 0; }

    void setGameSpeed(float s) { m_gameSpeed = s; }
    void setSpeedFactor(float f) { m_speedFactor = f; }
    float getGameSpeed() const { return m_gameSpeed; }
    float getSpeedFactor() const { return m_speedFactor; }
    float timeScale() const { return m_gameSpeed * m_speedFactor; }

private:
    float m_gameSpeed = 1.0f;
    float m_speedFactor = 1.0f;
    int m_phase = kNoFreeze;
    float m_timer = 0;
    bool m_fighting = false;
    bool m_paused = false;
};
