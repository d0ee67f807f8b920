#include "combat/Boss.h"

Boss* Boss::createBoss(int side, cocos2d::CCNode* layer, int bossId, int maxHpOverride, int hpOverride) {
    // The boss classes register here as they are written.
    CC_UNUSED_PARAM(side), CC_UNUSED_PARAM(layer), CC_UNUSED_PARAM(bossId);
    CC_UNUSED_PARAM(maxHpOverride), CC_UNUSED_PARAM(hpOverride);
    return nullptr;
}
