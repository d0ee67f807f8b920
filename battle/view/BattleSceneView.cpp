#include "battle/view/BattleSceneView.h"

#include "battle/view/BattleScene.h"

bool BattleSceneView::isCastFreezeHolding() {
    return m_scene && m_scene->isCastFreezeHolding();
}

void BattleSceneView::onHeroDefeated(int side, int slot) {
    if (m_scene) m_scene->onHeroDefeated(side, slot);
}

void BattleSceneView::handOverAfterBattle() {
    if (!m_scene) return;
    m_scene->haltStory();
    m_scene->beginAfterBattleStory();
}

void BattleSceneView::setSpeedFactor(float factor) {
    if (m_scene) m_scene->setSpeedFactor(factor);
}

void BattleSceneView::pauseForCast() {
    if (m_scene) m_scene->startCastFreeze();
}
