#pragma once
#include <cstdint>
#include <vector>

struct BattleCommand;
class Bullet;
class AutoBattleAction;

// The computer's play of one side: it keeps the skills' proposals as candidate actions and
// executes the best. One list of controllers per running battle, built from the battle type.
class AutoBattleController {
public:
    using List = std::vector<AutoBattleController*>;

    explicit AutoBattleController(int side);
    ~AutoBattleController();
    AutoBattleController(const AutoBattleController&) = delete;
    AutoBattleController& operator=(const AutoBattleController&) = delete;

    // The running battle's controllers (made empty when there are none yet).
    static List* getList() {
        if (!s_list) s_list = new List();
        return s_list;
    }
    static void createList();
    static void destroyList();
    static AutoBattleController* findBySide(List* list, int side);
    static int toggle(List* list, int side);
    static int isEnabled(List* list, int side);
    // Every controller's frame, in the list's order.
    static void updateAll(List* list) {
        if (!list) return;
        for (AutoBattleController* c : *list) c->update();
    }
    static void notifyCommandAll(List* list, const BattleCommand* command);
    static void notifyBulletAll(List* list, Bullet* bullet);
    // Mixes every controller's countdown, switch and candidates into a hash.
    static uint64_t hashAll(List* list, uint64_t h);

    // A frame: the best candidate acts, and when the countdown runs out the candidates are
    // proposed anew. Most frames have nothing to act on and only count down.
    void update() {
        if (m_candidates.empty() && m_countdown > 1) {
            --m_countdown;
            return;
        }
        act();
    }
    void onCommand(const BattleCommand* command);
    void onBullet(Bullet* bullet);
    // Every candidate anew from the heroes' proposals, best first.
    void refill();
    const std::vector<AutoBattleAction*>& getCandidates() const { return m_candidates; }

    int getSide() const { return m_side; }
    int getCountdown() const { return m_countdown; }
    int getEnabled() const { return m_enabled; }
    void setEnabled(int enabled) { m_enabled = enabled; }

private:
    void act();
    void clearCandidates();
    void sortCandidates();

    inline static List* s_list = nullptr;  // the running battle's controllers

    int m_side;
    std::vector<AutoBattleAction*> m_candidates;
    int m_countdown;
    int m_enabled = 1;
};
