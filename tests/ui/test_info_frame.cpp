// The info frame: help lines from the localisation, folding and unfolding, what a tap takes.

#include "HeldTutorial.h"
#include "UiTestSupport.h"
#include "gamedata/text/TranslationDirector.h"
#include "ui/CGameInfoFrame.h"

// Checks a help panel that folds and unfolds when its icon is tapped. The fixture points the file
// utilities at its own resources, so addInfoLines finds known texts there. began() hands a touch
// straight to the frame and returns whether the frame took it. Tests compare that answer with the
// fold state, the visible lines and, in the last test, the steps that the held tutorial was asked
// to finish.
USING_NS_CC;

namespace {

class InfoFrameTest : public uitest::UiTest {
protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        // The root is set before the purge, so translations loaded from here on come from the
        // fixtures and not from an earlier test.
        CCFileUtils::sharedFileUtils()->setResourceRoot(std::string(QOR_TEST_FIXTURES) + "/ui/res/");
        TranslationDirector::purge();
    }
    void TearDown() override {
        TranslationDirector::purge();
        uitest::UiTest::TearDown();
        // Drops the file utilities with their fixture root, so that later tests do not search it.
        CCFileUtils::purgeFileUtils();
    }
    bool began(CGameInfoFrame* f, CCPoint local) {
        CCPoint world = f->convertToWorldSpace(local);
        CCTouch* t = new CCTouch();
        // World y grows upwards and touch y grows downwards, so it is flipped in the 768 tall
        // window: world y 600 goes in as 168.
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
    // The same local point is refused while folded and taken once the panel is open, so a folded
    // frame does not block what lies beside its icon.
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
    // No handler may remain once the frame has left the scene, or the dispatcher would go on
    // sending it touches.
    EXPECT_EQ(nullptr, director->getTouchDispatcher()->findHandler(f));
}

TEST_F(InfoFrameTest, ATitledPanelShowsItsFrameFolded) {
    CGameInfoFrame* f = CGameInfoFrame::create(CCSize(400, 100), 1, CCString::create("Title"), -50);
    root->addChild(f);
    EXPECT_TRUE(f->getChildByTag(CGameInfoFrame::kTagTopRow)->isVisible());
    // A negative scale would draw the middle row upside down, so its height must not fall below
    // zero.
    EXPECT_GE(f->getChildByTag(CGameInfoFrame::kTagMiddleRow)->getScaleY(), 0);
}

}  // namespace

TEST_F(InfoFrameTest, UnfoldingFinishesTheHelpStep) {
    // Created before the frame is tapped, so that it is in place to record the request.
    HeldTutorial tutorial;
    CGameInfoFrame* f = CGameInfoFrame::create(CCSize(700, 46), 0, nullptr, -9999);
    root->addChild(f);
    // Unfolding asks the tutorial to end its help step (the tutorial ends it only when it is the
    // running one); folding again asks nothing.
    EXPECT_TRUE(began(f, CCPointZero));
    EXPECT_TRUE(f->isExpanded());
    EXPECT_EQ(std::vector<std::string>{"kFTUE_HELP_INFO_2"}, tutorial.finished);
    EXPECT_TRUE(began(f, CCPointZero));
    EXPECT_FALSE(f->isExpanded());
    EXPECT_EQ(1u, tutorial.finished.size());
}
