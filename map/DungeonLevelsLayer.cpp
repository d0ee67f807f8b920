/*
 * Tracks the selected level and manages the info panel node, which openLevel makes on first use
 * and tags with the level's id.
 */
#include "map/DungeonLevelsLayer.h"

using namespace cocos2d;

DungeonLevelsLayer::~DungeonLevelsLayer() {
    if (m_infoPanel) m_infoPanel->release();
}

void DungeonLevelsLayer::selectLevel(int index) {
    if (index < 0 || index >= getDungeon()->getLevelCount()) return;
    m_selectedIndex = index;
}

void DungeonLevelsLayer::openLevel(int index) {
    int levelId = m_currentTab == 1 && !isSupply()
                      ? getDungeon()->getTeamLevelAt(index).levelId
                      : getDungeon()->getLevelIdAt(index);
    if (levelId <= 0) {
        // Taken off its parent without cleanup; the layer's own retain keeps the node for reuse
        // until the destructor.
        if (m_infoPanel) m_infoPanel->removeFromParentAndCleanup(false);
        return;
    }
    if (!m_infoPanel) {
        m_infoPanel = CCNode::create();
        m_infoPanel->retain();
    }
    m_infoPanel->setTag(levelId);
    m_fightEnabled = true;
}
