/*
 * Keeps the selected dungeon and level index, taking new ones only once the map-ready flag is set.
 * That flag is shared by every instance. A refused request leaves the earlier selection as it was.
 */
#include "map/GameMapLayer.h"

#include "app/FTUEManager.h"

USING_NS_CC;

namespace {
bool s_mapReady = false;
}

void GameMapLayer::setMapReady(bool ready) {
    s_mapReady = ready;
}

bool GameMapLayer::isMapReady() {
    return s_mapReady;
}

void GameMapLayer::openDungeon(int dungeonId, int levelIndex, int flag) {
    (void)flag;
    if (FTUEManager::getInstance()->isRunning() || !s_mapReady || dungeonId < 1) return;
    m_selected = dungeonId;
    m_levelIndex = levelIndex;
}
