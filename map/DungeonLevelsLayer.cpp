#include "map/DungeonLevelsLayer.h"

void DungeonLevelsLayer::selectLevel(int index) {
    if (index < 0 || index >= getDungeon()->getLevelCount()) return;
    m_selectedIndex = index;
}
