#pragma once
// The casino's arithmetic apart from its screen: the price of a spin for the card in the slot,
// and the light that runs round the ring of ten prize stones until it stops on the server's one.
#include <array>

namespace casino {

constexpr int kStoneCount = 10;

// The expected value of a spin for a card of a level, skill level and rarity, under the ten
// stones' chances (thousandths, stone 1 first), summed in single precision.
float spinValue(int level, int skillLevel, int rarity, const std::array<int, kStoneCount>& chances);
// The coin price of a value: its whole part raised to the next multiple of 100.
int coinPrice(float value);
// The gem price of a coin price.
inline int gemPrice(int coins) {
    return coins / 100;
}

// The light of a spin, stepped by its owner after each interval. It speeds up over nine steps,
// runs until the reply is in and it has passed the second stone after the target twice, then
// slows down and stops on the target.
class SpinLight {
public:
    enum State { kSpeedingUp = 0, kRunning = 1, kSlowingDown = 2, kIdle = 3 };

    // Starts from idle; false while a spin runs. Returns whether the lit stone moved on (a shown
    // stone advances, a hidden one is only shown).
    bool start(bool litStoneShown);
    // The spin's result: the stone to stop on. A stone outside the ring stops on stone 1, so that
    // the spin ends whatever the server answered.
    void setTarget(int stone);
    // One step after the current interval; true when the light has stopped on its target (the
    // light then waits, idle, and the interval is back at one second).
    bool step();

    State state() const { return m_state; }
    int litStone() const { return m_lit; }
    int targetStone() const { return m_target; }
    bool replyReceived() const { return m_replyReceived; }
    float interval() const { return m_interval; }
    int stepCount() const { return m_steps; }
    int passCount() const { return m_passes; }

private:
    void ease();
    void advance();

    State m_state = kIdle;
    int m_lit = 1;
    int m_target = 1;
    bool m_replyReceived = false;
    int m_steps = 0;
    int m_passes = 0;
    float m_interval = 1.0f;
};

}  // namespace casino
