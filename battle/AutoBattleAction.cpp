/*
 * Gives a command a slightly randomised priority and hands it to the DataManager on request.
 */
#include "AutoBattleAction.h"

#include "battle/DataManager.h"

AutoBattleAction::AutoBattleAction(int side, int slot, int targetSide, int targetSlot, int p4, int p5,
                                   int kind, int seq, int p8, int frame, int extra, float givenPriority)
    : m_command{side, slot, targetSide, targetSlot, p4, p5, kind, seq, p8, frame, extra} {
    DataManager* dm = DataManager::getInstance();
    m_priority = givenPriority + (dm ? dm->random() : 0) * 10;
}

void AutoBattleAction::execute() {
    DataManager* dm = DataManager::getInstance();
    // A refused command, or a missing DataManager, leaves the action pending, so its controller
    // can try it again.
    m_pending = !(dm && dm->executeCommand(m_command));
}
