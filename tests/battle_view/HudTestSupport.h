#pragma once
// A battle test on the 1024 x 768 window with placeholder pictures, for the heads-up views, the
// boss part views and the tutorial steps.
#include "battle/BattleTestSupport.h"
#include "battle/view/BattleScene.h"

namespace hudtest {

class HudTest : public battletest::BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        cocos2d::CCPoolManager::sharedPoolManager()->push();
        cocos2d::CCTextureCache::setPlaceholdersEnabled(true);
        cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
        view->setFrameSize(1024, 768);
        view->setDesignResolutionSize(1024, 768, cocos2d::kResolutionFixedHeight);
        cocos2d::CCDirector::sharedDirector()->setOpenGLView(view);
    }
    void TearDown() override {
        BattleScene::purgeInstance();
        BattleTest::TearDown();
        cocos2d::CCTextureCache::setPlaceholdersEnabled(false);
        cocos2d::CCDirector::purgeSharedDirector();
    }
};

}  // namespace hudtest
