/*
 * Asks for the fallen hero's program over a 64 by 64 view and checks that repeated requests return
 * the one linked object held in the shared shader cache, and that a request after a purge yields a
 * program again.
 */
#include <gtest/gtest.h>

#include "battle/view/HeroDeathShader.h"
#include "cocos2d.h"

using namespace cocos2d;

TEST(HeroDeathShader, BuiltOnceAndReusedUntilTheCachesArePurged) {
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->setFrameSize(64, 64);
    CCDirector::sharedDirector()->setOpenGLView(view);
    CCGLProgram* first = HeroDeathShader::getProgram();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isLinked());
    for (int death = 0; death < 3; ++death) EXPECT_EQ(HeroDeathShader::getProgram(), first);
    EXPECT_EQ(CCShaderCache::sharedShaderCache()->programForKey(HeroDeathShader::kKey), first);
    CCShaderCache::purgeSharedShaderCache();  // leaving the battle
    EXPECT_TRUE(HeroDeathShader::getProgram());
    CCShaderCache::purgeSharedShaderCache();
    CCDirector::purgeSharedDirector();
}
