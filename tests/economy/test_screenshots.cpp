// The tabbed notice frame and the reward list box drawn for real, offscreen, over placeholder art:
// each saved as a screenshot (in QOR_SCREENSHOT_DIR when set, for the screenshot check) and
// required to hold more than one colour.
#include <cstdlib>
#include <set>

#include "economy/CGameShowRewardMsgLayer.h"
#include "engine/ReferenceImage.h"
#include "engine/ResourcesTestSupport.h"
#include "home/HomeData.h"
#include "social/CGameGeneralNoticeFrameLayer.h"
#include "social/SocialShellHooks.h"
#include "ui/CGameNormalButton.h"
#include "app/data/CGameJsonHelper.h"

USING_NS_CC;

namespace {

constexpr int kWidth = 1024, kHeight = 768;

class ScreenshotTest : public restest::ResourcesTest {
protected:
    void SetUp() override {
        ResourcesTest::SetUp();
        CCFileUtils::sharedFileUtils()->setResourceRoot(std::string(QOR_SOURCE_DIR) + "/data/resources/");
        CCTextureCache::setPlaceholdersEnabled(true);
        renderer = qor_test::startOffscreenRenderer(kWidth, kHeight);
        director = CCDirector::sharedDirector();
        if (!renderer) GTEST_SKIP() << "no OpenGL ES 2 context on this machine";
        socialShellHooks() = SocialShellHooks();
    }
    void TearDown() override {
        if (director) director->getTouchDispatcher()->removeAllDelegates();
        HomeData::destroyInstance();
        CCGLRenderer::purgeSharedRenderer();
        ResourcesTest::TearDown();
    }
    // Saves the last frame and counts its colours.
    size_t shoot(const std::string& name) {
        const char* dir = std::getenv("QOR_SCREENSHOT_DIR");
        const std::string path =
            (dir ? std::string(dir) + "/" : CCFileUtils::sharedFileUtils()->getWritablePath()) + name;
        EXPECT_TRUE(director->saveScreenshot(path)) << path;
        std::vector<unsigned char> rgba;
        int w = 0, h = 0;
        if (!qor_test::readPng(path, rgba, w, h)) return 0;
        std::set<uint32_t> colours;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4)
            colours.insert(uint32_t(rgba[i]) << 16 | uint32_t(rgba[i + 1]) << 8 | rgba[i + 2]);
        return colours.size();
    }
    void run(CCScene* scene, int frames) {
        director->runWithScene(scene);
        for (int i = 0; i < frames; ++i) director->mainLoop();
    }
    CCDirector* director = nullptr;
    CCGLRenderer* renderer = nullptr;
};

TEST_F(ScreenshotTest, TheNoticeFrameOnItsSecondTab) {
    CCScene* scene = CCScene::create();
    scene->addChild(CCLayerColor::create(ccc4(40, 70, 50, 255)));
    CCArray* titles = CCArray::create();
    for (const char* t : {"Notices", "Tasks", "Events"}) titles->addObject(CCString::create(t));
    CGameGeneralNoticeFrameLayer* frame =
        CGameGeneralNoticeFrameLayer::createWithTitles(titles, -120, kHeight - 85, 55, 2, 2);
    ASSERT_NE(nullptr, frame);
    CCNode* pages = CCNode::create();
    for (int i = 0; i < 3; ++i) {
        CCLabelTTF* page = CCLabelTTF::create(CCString::createWithFormat("Page %d", i + 1)->getCString(), "", 48);
        page->setPosition(ccp(kWidth * (i + 0.5f), kHeight / 2));
        pages->addChild(page);
    }
    frame->setContent(pages, CCPointZero);
    scene->addChild(frame);
    frame->showWithTab(1);
    frame->showSideLines(600);
    run(scene, 20);
    EXPECT_FLOAT_EQ(-kWidth, pages->getPositionX());
    EXPECT_GT(shoot("notice_frame.png"), 1u);
}

TEST_F(ScreenshotTest, TheRewardListBoxWithThreeRewards) {
    CCScene* scene = CCScene::create();
    scene->addChild(CCLayerColor::create(ccc4(60, 50, 90, 255)));
    CCArray* rewards = CGameJsonHelper::parseArray(
        R"([{"type":"11","num":"500"},{"type":"12","num":"20"},{"type":"13","num":"80"}])");
    CGameShowRewardMsgLayer* box = CGameShowRewardMsgLayer::create(rewards, CCSizeMake(kWidth, kHeight - 260), -101);
    ASSERT_NE(nullptr, box);
    scene->addChild(box);
    run(scene, 20);
    EXPECT_TRUE(box->getCloseButton()->isVisible());
    EXPECT_GT(shoot("reward_list_box.png"), 1u);
}

}  // namespace
