/*
 * Holds the step on show and its point, and claims every touch offered to it.
 */
#include "app/FTUEScene.h"

USING_NS_CC;

FTUEScene::~FTUEScene() {
    CC_SAFE_RELEASE(m_step);
}

void FTUEScene::showStep(FTUEData* step, const CCPoint& point) {
    // Retained before the old one is released, so passing the current step again cannot free it.
    CC_SAFE_RETAIN(step);
    CC_SAFE_RELEASE(m_step);
    m_step = step;
    m_point = point;
}

bool FTUEScene::ccTouchBegan(CCTouch*, CCEvent*) {
    return true;
}
