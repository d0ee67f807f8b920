#include "battle/AutoBattleController.h"

#include "battle/BattleSetup.h"
#include "battle/DataManager.h"

namespace {
AutoBattleController::List* g_list = nullptr;

void deleteAll(AutoBattleController::List* list) {
    for (AutoBattleController* c : *list) delete c;
    delete list;
}
}  // namespace

AutoBattleController::AutoBattleController(int side) : m_side(side) {
    DataManager* dm = DataManager::getInstance();
    m_countdown = static_cast<int>((dm ? dm->random() : 0) * 10) + 30;
}

AutoBattleController::List* AutoBattleController::getList() {
    if (!g_list) g_list = new List();
    return g_list;
}

void AutoBattleController::createList() {
    if (g_list) deleteAll(g_list);
    g_list = new List();
    switch (battleParams().battle_type) {
        case 5:
            g_list->push_back(new AutoBattleController(0));
            g_list->back()->m_enabled = 0;
            g_list->push_back(new AutoBattleController(1));
            break;
        case 6:
            g_list->push_back(new AutoBattleController(0));
            break;
        case 7:
            g_list->push_back(new AutoBattleController(0));
            g_list->push_back(new AutoBattleController(1));
            break;
        default:
            break;
    }
}

void AutoBattleController::destroyList() {
    if (g_list) deleteAll(g_list);
    g_list = nullptr;
}

AutoBattleController* AutoBattleController::findBySide(List* list, int side) {
    if (!list) return nullptr;
    for (AutoBattleController* c : *list)
        if (c->m_side == side) return c;
    return nullptr;
}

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

void AutoBattleController::updateAll(List* list) {
    if (!list) return;
    for (AutoBattleController* c : *list) c->update();
}

void AutoBattleController::notifyCommandAll(List* list, const BattleCommand* command) {
    if (!list) return;
    for (AutoBattleController* c : *list) c->onCommand(command);
}

void AutoBattleController::notifyBulletAll(List* list, Bullet* bullet) {
    if (!list) return;
    for (AutoBattleController* c : *list) c->onBullet(bullet);
}

// Proposals, counters and defences come from the heroes' skills; the controller's own steps
// are built with them.
void AutoBattleController::update() {}

void AutoBattleController::onCommand(const BattleCommand*) {}

void AutoBattleController::onBullet(Bullet*) {}
