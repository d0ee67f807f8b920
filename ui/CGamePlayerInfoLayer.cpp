/*
 * Closes the status bar's help panel, clearing the pointer so that a repeated call does nothing.
 */
#include "ui/CGamePlayerInfoLayer.h"

USING_NS_CC;

void CGamePlayerInfoLayer::removeInfoFrame() {
    if (!m_infoFrame) return;
    m_infoFrame->removeFromParentAndCleanup(true);
    m_infoFrame = nullptr;
}
