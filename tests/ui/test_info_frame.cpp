// The info frame: help lines from the localisation, folding and unfolding, what a tap takes.
#include <filesystem>
#include <fstream>

#include "UiTestSupport.h"
#include "support/AppTestSupport.h"
#include "engine/LocalHttpServer.h"
#include "gamedata/text/TranslationDirector.h"
#include "net/CGameHttpSettings.h"
#include "player/FTUEManager.h"
#include "ui/CGameInfoFrame.h"

USING_NS_CC;

namespace {

class InfoFrameTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        CCFileUtils::sharedFileUtils()->setResourceRoot(std::string(QOR_TEST_FIXTURES) + "/ui/res/");
        TranslationDirector::purge();
    }
    void TearDown() override {
        TranslationDirector::purge();
        UiTest::TearDown();
        CCFileUtils::purgeFileUtils();
    }
    bool began(CGameInfoFrame* f, CCPoint local) {
        CCPoint world = f->convertToWorldSpace(local);
        CCTouch* t = new CCTouch();
        t->setTouchInfo(0, world.x, 768 - world.y);
        bool taken = f->ccTouchBegan(t, nullptr);
        t->release();
        return taken;
    }
};

TEST_F(InfoFrameTest, LinesComeFromTheirKeys) {
    CGameInfoFrame* f = CGameInfoFrame::create(CCSize(700, 46), 0, nullptr, -9999);
    ASSERT_NE(nullptr, f);
    root->addChild(f);
    f->addInfoLines("missing");  // its count text is the key itself: no lines
    EXPECT_EQ(0, f->getLineCount());
    f->addInfoLines("help");
    ASSERT_EQ(2, f->getLineCount());
    EXPECT_STREQ("A line with spaces", f->getLine(0)->getString());
    EXPECT_STREQ("Heading", f->getLine(1)->getString());
    EXPECT_FLOAT_EQ(32, f->getLine(1)->getFontSize());
    EXPECT_FALSE(f->getLine(0)->isVisible());
    EXPECT_GT(f->getContentHeight(), 46);
}

TEST_F(InfoFrameTest, TapsFoldAndUnfold) {
    CGameInfoFrame* f = CGameInfoFrame::create(CCSize(700, 46), 0, nullptr, -9999);
    root->addChild(f);
    f->setPosition(ccp(900, 600));
    f->addInfoLines("help");
    EXPECT_FALSE(began(f, ccp(-300, -20)));  // beside the icon, folded
    EXPECT_TRUE(began(f, CCPointZero));      // the icon
    EXPECT_TRUE(f->isExpanded());
    EXPECT_TRUE(f->getLine(0)->isVisible());
    EXPECT_TRUE(f->getChildByTag(CGameInfoFrame::kTagMiddleRow)->isVisible());
    EXPECT_TRUE(began(f, ccp(-300, -20)));  // on the panel: swallowed
    EXPECT_TRUE(f->isExpanded());
    EXPECT_FALSE(began(f, ccp(200, 200)));
    EXPECT_TRUE(began(f, CCPointZero));
    EXPECT_FALSE(f->isExpanded());
    EXPECT_FALSE(f->getLine(0)->isVisible());
    f->removeFromParent();
    EXPECT_EQ(nullptr, director->getTouchDispatcher()->findHandler(f));
}

TEST_F(InfoFrameTest, ATitledPanelShowsItsFrameFolded) {
    CGameInfoFrame* f = CGameInfoFrame::create(CCSize(400, 100), 1, CCString::create("Title"), -50);
    root->addChild(f);
    EXPECT_TRUE(f->getChildByTag(CGameInfoFrame::kTagTopRow)->isVisible());
    EXPECT_GE(f->getChildByTag(CGameInfoFrame::kTagMiddleRow)->getScaleY(), 0);
}

}  // namespace

TEST_F(InfoFrameTest, UnfoldingFinishesTheHelpStepThatAskedForIt) {
    TempDir res;
    std::filesystem::create_directories(res.path() + "Editor");
    std::ofstream(res.path() + "Editor/ftue.ftue.json")
        << "[{\"ftue_id\": \"ftue_root\", \"parent_id\": \"\", \"ui_type\": \"9\", \"children\": ["
           "{\"ftue_id\": \"kFTUE_HELP_INFO_2\", \"parent_id\": \"ftue_root\", \"level\": \"0\","
           " \"ui_type\": \"9\"},"
           "{\"ftue_id\": \"kFTUE_OTHER\", \"parent_id\": \"ftue_root\", \"level\": \"0\", \"ui_type\": "
           "\"9\"}]}]";
    CCFileUtils::sharedFileUtils()->setResourceRoot(res.path());
    // A finished step is reported to the server: here to a loopback port nobody answers.
    const std::string nobody = "http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/";
    CGameHttpSettings::shared().setEndpoints(0, nobody + "api_open.php", nobody + "social.php");
    FTUEManager* ftue = FTUEManager::getInstance();
    CGameInfoFrame* f = CGameInfoFrame::create(CCSize(700, 46), 0, nullptr, -9999);
    root->addChild(f);

    // Another step runs on: unfolding and folding leave it alone.
    ASSERT_TRUE(ftue->startStep("kFTUE_OTHER", nullptr, nullptr, CCPointZero));
    EXPECT_TRUE(began(f, CCPointZero));
    EXPECT_TRUE(began(f, CCPointZero));
    EXPECT_TRUE(ftue->isCurrentStep("kFTUE_OTHER"));
    ftue->finishStep("kFTUE_OTHER", false);

    ASSERT_TRUE(ftue->startStep("kFTUE_HELP_INFO_2", nullptr, nullptr, CCPointZero));
    EXPECT_TRUE(began(f, CCPointZero));
    EXPECT_TRUE(f->isExpanded());
    EXPECT_FALSE(ftue->isRunning());
    EXPECT_EQ(ftue->getCompletedStep("kFTUE_HELP_INFO_2"), "kFTUE_HELP_INFO_2");
    FTUEManager::purge();
    CGameHttpSettings::reset();
}
