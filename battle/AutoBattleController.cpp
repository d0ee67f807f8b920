/*
 * Plays a side by itself from a list of proposed actions that the controller owns and keeps sorted
 * by priority. Proposals come in three ways: a periodic refill asks the side's heroes, and the
 * opponent's commands and bullets each prompt further ones. Each frame the front action is
 * executed if the side is switched on, and accepted actions are deleted. The static functions work
 * on whole lists and accept a null one.
 */
#include "battle/AutoBattleController.h"

#include <algorithm>

#include "AutoBattleAction.h"
#include "battle/BattleSetup.h"
#include "battle/Bullet.h"
#include "battle/DataManager.h"
#include "battle/Hero.h"
#include "battle/StateHash.h"

namespace {
void deleteAll(AutoBattleController::List* list) {
    for (AutoBattleController* c : *list) delete c;
    delete list;
}
}  // namespace

AutoBattleController::AutoBattleController(int side) : m_side(side) {
    DataManager* dm = DataManager::getInstance();
    // The cast drops the fraction before 30 is added: a draw of 0.57 gives 5 + 30 = 35 frames.
    m_countdown = static_cast<int>((dm ? dm->random() : 0) * 10) + 30;
}

AutoBattleController::~AutoBattleController() {
    clearCandidates();
}

void AutoBattleController::clearCandidates() {
    for (AutoBattleAction* a : m_candidates) delete a;
    m_candidates.clear();
}

void AutoBattleController::sortCandidates() {
    if (m_candidates.size() < 2) return;
    // Stable, so equal priorities keep the order they were added in, which after a refill is slot
    // order. hashAll depends on that order too.
    std::stable_sort(m_candidates.begin(), m_candidates.end(), [](AutoBattleAction* a, AutoBattleAction* b) {
        return a->getPriority() > b->getPriority();
    });
}

void AutoBattleController::createList() {
    if (s_list) deleteAll(s_list);
    s_list = new List();
    switch (battleParams().battle_type) {
        case 5:
            s_list->push_back(new AutoBattleController(0));
            // isManualSide reads this switch: in type 5 the player commands side 0 until toggle
            // turns it on.
            s_list->back()->m_enabled = 0;
            s_list->push_back(new AutoBattleController(1));
            break;
        case 6:
            s_list->push_back(new AutoBattleController(0));
            break;
        case 7:
            s_list->push_back(new AutoBattleController(0));
            s_list->push_back(new AutoBattleController(1));
            break;
        default:
            break;
    }
}

void AutoBattleController::destroyList() {
    if (s_list) deleteAll(s_list);
    s_list = nullptr;
}

AutoBattleController* AutoBattleController::findBySide(List* list, int side) {
    if (!list) return nullptr;
    for (AutoBattleController* c : *list)
        if (c->m_side == side) return c;
    return nullptr;
}

// Returns the new state; 0 can also mean that the side has no controller.
int AutoBattleController::toggle(List* list, int side) {
    AutoBattleController* c = findBySide(list, side);
    if (!c) return 0;
    c->m_enabled = c->m_enabled ? 0 : 1;
    return c->m_enabled;
}

int AutoBattleController::isEnabled(List* list, int side) {
    AutoBattleController* c = findBySide(list, side);
    return c ? c->m_enabled : 0;
}

void AutoBattleController::notifyCommandAll(List* list, const BattleCommand* command) {
    if (!list) return;
    for (AutoBattleController* c : *list) c->onCommand(command);
}

void AutoBattleController::notifyBulletAll(List* list, Bullet* bullet) {
    if (!list) return;
    for (AutoBattleController* c : *list) c->onBullet(bullet);
}

void AutoBattleController::act() {
    if (!m_candidates.empty()) {
        // Only the front is tried. A refused one stays and is tried again next frame, until a
        // refill drops it or a better one sorts ahead. Switched off, the side still gathers
        // candidates but runs none.
        if (m_enabled) m_candidates.front()->execute();
        std::erase_if(m_candidates, [](AutoBattleAction* a) {
            if (a->isPending()) return false;
            delete a;
            return true;
        });
    }
    // update() counts down by itself while there are no candidates and more than 1 is left, so
    // either path takes one off per frame. A countdown of 30 refills on the 30th update.
    if (m_countdown >= 1 && --m_countdown == 0) {
        refill();
        DataManager* dm = DataManager::getInstance();
        m_countdown = static_cast<int>((dm ? dm->random() : 0) * 10) + 30;
    }
}

void AutoBattleController::refill() {
    clearCandidates();
    DataManager* dm = DataManager::getInstance();
    for (int slot = 0; slot < 5 && dm; ++slot) {
        Hero* h = dm->getHero(static_cast<unsigned>(m_side), slot);
        AutoBattleAction* a = h ? h->proposeAction() : nullptr;
        if (!a) continue;
        // The proposal belongs to the controller from here on, so one with no positive priority
        // must be deleted. Counters and defences are kept whatever their priority.
        if (a->getPriority() > 0)
            m_candidates.push_back(a);
        else
            delete a;
    }
    sortCandidates();
}

void AutoBattleController::onCommand(const BattleCommand* command) {
    // Only the side's own commands are ignored; one for the whole battle (side 2) still reaches
    // the heroes.
    if (!command || command->side == m_side) return;
    DataManager* dm = DataManager::getInstance();
    bool added = false;
    // The side's heroes share one copy, so the mark of the first to answer holds for the rest.
    BattleCommand shared = *command;
    for (int slot = 0; slot < 5 && dm; ++slot)
        if (Hero* h = dm->getHero(static_cast<unsigned>(m_side), slot))
            if (AutoBattleAction* a = h->proposeCounter(&shared)) {
                m_candidates.push_back(a);
                added = true;
            }
    if (added) sortCandidates();
}

void AutoBattleController::onBullet(Bullet* bullet) {
    // 1 - m_side is the opponent: side 0 answers bullets from side 1, and the reverse.
    if (!bullet || bullet->sourceSide != 1 - m_side) return;
    DataManager* dm = DataManager::getInstance();
    bool added = false;
    for (int slot = 0; slot < 5 && dm; ++slot)
        if (Hero* h = dm->getHero(static_cast<unsigned>(m_side), slot))
            if (AutoBattleAction* a = h->proposeDefence(bullet)) {
                m_candidates.push_back(a);
                added = true;
            }
    if (added) sortCandidates();
}

uint64_t AutoBattleController::hashAll(List* list, uint64_t h) {
    using statehash::mix;
    if (!list) return h;
    for (const AutoBattleController* c : *list) {
        h = mix(mix(mix(h, c->m_side), c->m_countdown), c->m_enabled);
        h = mix(h, static_cast<int>(c->m_candidates.size()));
        for (const AutoBattleAction* a : c->m_candidates) {
            h = mix(h, a->getPriority());
            // Hashed as raw bytes, which works because the struct is all ints with no padding; a
            // member that brought padding in could make equal commands hash differently.
            h = mix(h, &a->getCommand(), sizeof(BattleCommand));
        }
    }
    return h;
}
