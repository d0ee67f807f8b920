#include "pvp/PVPManager.h"

#include "net/CGameSceneHttpManager.h"

namespace {
PVPManager* g_match = nullptr;

bool matchTerms(CGameSceneHttpManager::PvpMatchTerms& out) {
    if (!g_match) return false;
    out.opponentUserId = g_match->opponentUserId;
    out.doubleLose = g_match->doubleLose;
    out.boardId = g_match->boardId;
    out.mode = g_match->mode;
    return true;
}
}

PVPManager* PVPManager::getInstance() {
    return g_match;
}

PVPManager* PVPManager::createInstance() {
    destroyInstance();
    g_match = new PVPManager();
    CGameSceneHttpManager::setPvpMatchTerms(&matchTerms);
    BattleMatchLink::setRunning(g_match);
    return g_match;
}

void PVPManager::destroyInstance() {
    PVPManager* match = g_match;
    g_match = nullptr;
    if (match && BattleMatchLink::running() == match) BattleMatchLink::setRunning(nullptr);
    if (match) match->release();
}

int PVPManager::canAdvance(float) {
    return m_stopped ? 0 : 1;
}

void PVPManager::sendOperation(int side, int slot, int targetSide, int targetSlot, int counter, int reserved,
                               int kind, int sequenceId, int timing, int frame, int extra) {
    sentOperations.push_back(
        {side, slot, targetSide, targetSlot, counter, reserved, kind, sequenceId, timing, frame, extra});
}

void PVPManager::sendAdjust(const std::vector<int>& cells) {
    sentFormations.push_back(cells);
}

void PVPManager::sendStartGame() {
    ownReady = true;
}

void PVPManager::sendBattleFinish() {
    ++sentFinishes;
}
