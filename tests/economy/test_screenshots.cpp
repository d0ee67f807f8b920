// The tabbed notice frame and the reward list box drawn for real, offscreen, over placeholder art:
// each saved as a screenshot (in QOR_SCREENSHOT_DIR when set, for the screenshot check) and
// required to hold more than one colour.
#include "economy/CGameShowRewardMsgLayer.h"
#include "engine/ScreenshotTestSupport.h"
#include "home/HomeData.h"
#include "social/CGameGeneralNoticeFrameLayer.h"
#include "social/SocialShellHooks.h"
#include "ui/CGameNormalButton.h"
#include "app/data/CGameJsonHelper.h"

USING_NS_CC;

namespace {

class ScreenshotTest : public shottest::ScreenshotTestBase {
protected:
    void SetUp() override {
        ScreenshotTestBase::SetUp();
        socialShellHooks() = SocialShellHooks();
    }
    void TearDown() override {
        HomeData::destroyInstance();
        ScreenshotTestBase::TearDown();
    }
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
