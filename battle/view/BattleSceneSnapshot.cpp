// The picture of the battle behind the pause dialog and the result screen.
#include "battle/view/BattleScene.h"

using namespace cocos2d;

void BattleScene::showBlurredSnapshot() {
    unscheduleUpdate();
    removeChildByTag(kSnapshotTag, true);
    CCSize win = CCDirector::sharedDirector()->getWinSize();
    CCRenderTexture* picture =
        CCRenderTexture::create(int(win.width), int(win.height), kCCTexture2DPixelFormat_RGBA8888);
    if (!picture) return;
    // Drawn once: the back effects stay out of the picture. The engine's sprites draw with its
    // one texture program, so the picture is not blurred.
    picture->begin();
    for (int tag : {kBackGroundTag, kFieldTag, kFieldStaticTag, kEffectTag, kCommandUITag, kGameUITag})
        if (CCNode* layer = getChildByTag(tag)) layer->visit();
    picture->end();
    picture->setPosition(ccp(win.width / 2, win.height / 2));
    addChild(picture, 1000, kSnapshotTag);
}

void BattleScene::hideBlurredSnapshot() {
    scheduleUpdate();
    removeChildByTag(kSnapshotTag, true);
}
