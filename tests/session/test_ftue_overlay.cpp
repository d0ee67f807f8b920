// The tutorial's guide overlay: what each step kind shows, which taps it claims, how the step
// finishes, the spotlight's shader values, the arrow's swing and the letter's notice.
#include <cmath>
#include <filesystem>
#include <string>

#include "support/TalkTestSupport.h"
#include "cocos-ext.h"
#include "renderer/CCGLRenderer.h"
#include "session/CGameTalkingLayer.h"
#include "player/FTUEManager.h"
#include "session/FTUEScene.h"
#include "social/CGameNoticeListLayer.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameStrokeLabel.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Brings up the talk scene with the tutorial's shaders and texts in place and keeps the manager's
// guide layer at hand. The tests show a step through the manager and then read the layer's parts.
class GuideOverlayTest : public apptest::TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        namespace fs = std::filesystem;
        // Shaders and texts are put under the test's root before start(), which builds the scene
        // that uses them.
        fs::copy(fs::path(QOR_SOURCE_DIR) / "data" / "resources" / "Shaders", m_root / "res" / "Shaders");
        writeTexts({{"FTUE.kFTUE_T", "Tap the gate"},
                    {"Letter.FTUE.title", "A \"letter\""},
                    {"Letter.FTUE.dear", "Dear %s,"}});
        start();
        guide = manager->getGuideLayer();
    }
    void TearDown() override {
        // The manager goes first, while what the base fixture set up still exists.
        FTUEManager::purge();
        TextTest::TearDown();
    }
    // The two points span a rectangle 200 wide and 60 high. The arrow, the hands and the spotlight
    // are all measured against these numbers in the tests below.
    FTUEData* step(int uiType, const char* id = "kFTUE_T") {
        FTUEData* s = FTUEData::create(id);
        s->ui_type = uiType;
        s->pbox_y = 300;
        s->p1 = ccp(100, 200);
        s->p2 = ccp(300, 260);
        return s;
    }
    bool show(FTUEData* s, const CCPoint& point = CCPointZero) {
        // Hiding first ends the step of an earlier call, so one test can show several in a row. A
        // zero point means that the step keeps its own p1.
        manager->hideFTUEGuide();
        return manager->showFTUEGuide(s, point);
    }
    // A stroke label hides its text and outline, not its own node.
    static bool shown(CGameStrokeLabel* label) { return label->getTextLabel()->isVisible(); }
    static float uniform(CCGLProgram* p, GLint location, int i) {
        const CCGLUniformValue* v = p->getUniformValue(location);
        // A value that was never set, or an index past its end, gives NAN. That equals nothing in
        // a float comparison, so a missing uniform cannot pass for a zero.
        return v && i < int(v->floats.size()) ? v->floats[i] : NAN;
    }

    FTUEScene* guide = nullptr;
};

// What shows for a step with a text, and how it ends: -1 by a tap on the screen below (the
// overlay lets taps through), 0 at once, else after that many seconds or by a tap on the overlay.
struct KindCase {
    int uiType;
    // Some columns stand for several nodes: hands for the tap and drag hands, spotlight for the
    // shade, border and pulse, chapter for the big label with both decorations. claims says
    // whether the overlay takes taps itself.
    bool textBox, guideShown, arrow, hands, spotlight, chapter, description, claims;
    double finishAfter;
};

// The order matters for the last two rows, since 12 relies on the state left by 11. Kind 10, the
// letter, opens a layer of its own and has separate tests.
const KindCase kKinds[] = {
    {2, true, true, true, false, false, false, false, false, -1},
    {3, true, true, false, true, false, false, false, false, -1},
    {4, true, true, false, false, false, false, false, true, -1},
    {5, true, true, false, false, false, false, false, false, 0.2},
    {6, true, true, false, false, false, false, false, true, 0},
    {7, true, true, false, false, true, false, false, true, -1},
    {8, true, true, false, false, false, false, false, false, 0.2},
    {9, true, true, false, false, false, false, false, false, -1},
    {11, true, false, false, false, false, true, false, false, 3.2},
    {12, true, false, true, false, false, false, true, false, -1},  // the guide stays as step 11 left it
};

TEST_F(GuideOverlayTest, EachKindShowsItsPartsAndFinishesItsWay) {
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.uiType);
        FTUEData* s = step(c.uiType);
        ASSERT_TRUE(show(s));
        EXPECT_EQ(c.textBox, guide->getTextBoxGroup()->isVisible());
        // A step that finishes at once is already over when show() returns, so only its text box
        // is checked.
        if (c.finishAfter != 0) {
            EXPECT_EQ(c.guideShown, guide->getGuide()->isVisible());
            EXPECT_EQ(c.arrow, guide->getArrow()->isVisible());
            EXPECT_EQ(c.hands, guide->getTapHand()->isVisible() && guide->getDragHand()->isVisible());
            EXPECT_EQ(c.spotlight, guide->getShadedLayer()->isVisible());
            EXPECT_EQ(c.spotlight, guide->getBorder()->isVisible());
            EXPECT_EQ(c.spotlight, guide->getPulseLayer()->isVisible());
            EXPECT_EQ(c.chapter, shown(guide->getBigLabel()));
            EXPECT_EQ(c.chapter,
                      guide->getDecoration(0)->isVisible() && guide->getDecoration(1)->isVisible());
            EXPECT_EQ(c.description, guide->getDescriptionBox()->isVisible());
        }
        EXPECT_EQ(c.claims, FTUEScene::claimsTaps(c.uiType));
        if (c.finishAfter == 0) {
            EXPECT_EQ(nullptr, guide->getCurrentStep());
            continue;
        }
        EXPECT_EQ(s, guide->getCurrentStep());
        if (c.finishAfter > 0) {
            // Looks shortly before and shortly after the due time: for 0.2 s the step must still
            // run at 0.1 s and be gone at 0.25 s.
            seconds(c.finishAfter - 0.1);
            EXPECT_EQ(s, guide->getCurrentStep());
            seconds(0.15);
            EXPECT_EQ(nullptr, guide->getCurrentStep());
            continue;
        }
        // The tap is far from the step's points. Kinds that claim taps finish wherever the screen
        // is touched; for the others the step stays current, as the tap belongs to the screen
        // below.
        tap(500, 500);
        EXPECT_EQ(c.claims ? nullptr : s, guide->getCurrentStep());
    }
}

TEST_F(GuideOverlayTest, StepsWithoutATextShowNoBoxButTheChapterDoes) {
    ASSERT_TRUE(show(step(2, "kFTUE_Untranslated")));
    EXPECT_FALSE(guide->getTextBoxGroup()->isVisible());
    ASSERT_TRUE(show(step(11, "kFTUE_Untranslated")));
    EXPECT_TRUE(guide->getTextBoxGroup()->isVisible());
    // Without a translation the chapter falls back to the text key itself, so its box is never
    // empty. Other kinds hide the box instead.
    EXPECT_STREQ("FTUE.kFTUE_Untranslated", guide->getBigLabel()->getString());
    ASSERT_TRUE(show(step(10)));  // the letter never uses the box
    EXPECT_FALSE(guide->getTextBoxGroup()->isVisible());
}

TEST_F(GuideOverlayTest, TheTextBoxStopsAt430AndTheSkipButtonNeedsAGoto) {
    FTUEData* s = step(2);
    s->pbox_y = 500;
    // Both "-1" and an empty id mean that there is nowhere to skip to, so either one hides the
    // button.
    s->goto_id = "-1";
    ASSERT_TRUE(show(s));
    // The step asks for 500 and gets 430. The 120 further down is below the cap and is used
    // unchanged.
    EXPECT_FLOAT_EQ(430, guide->getTextBoxGroup()->getPositionY());
    EXPECT_STREQ("Tap the gate", guide->getSmallLabel()->getString());
    EXPECT_FALSE(guide->getSkipButton()->isVisible());
    s->goto_id = "";
    ASSERT_TRUE(show(s));
    EXPECT_FALSE(guide->getSkipButton()->isVisible());
    s->goto_id = "kFTUE_X";
    s->pbox_y = 120;
    ASSERT_TRUE(show(s));
    EXPECT_TRUE(guide->getSkipButton()->isVisible());
    EXPECT_FLOAT_EQ(120, guide->getTextBoxGroup()->getPositionY());
}

TEST_F(GuideOverlayTest, TheArrowTurnsAndBacksOffAlongItsDirection) {
    FTUEData* s = step(2);
    s->rotate = 90;
    ASSERT_TRUE(show(s));
    EXPECT_FLOAT_EQ(90, guide->getArrow()->getRotation());
    EXPECT_FLOAT_EQ(100, guide->getArrow()->getPositionX());
    seconds(0.5);
    EXPECT_NEAR(100, guide->getArrow()->getPositionX(), 0.01);
    // The arrow starts at p1, (100, 200). Turned by 90 degrees it moves only in y, 50 points away
    // after half a second and back after a whole one.
    EXPECT_NEAR(250, guide->getArrow()->getPositionY(), 0.5);
    seconds(0.5);
    EXPECT_NEAR(200, guide->getArrow()->getPositionY(), 0.5);
}

TEST_F(GuideOverlayTest, APointWithBothCoordinatesReplacesTheStepsFirstPoint) {
    FTUEData* s = step(2);
    s->a1 = ccp(1, 1);  // measured from the far edges
    // One zero coordinate is enough for the point to be ignored, so p1 stays, and a1 turns its x
    // of 100 into 1024 - 100 = 924.
    ASSERT_TRUE(show(s, ccp(0, 40)));
    EXPECT_FLOAT_EQ(1024 - 100, guide->getArrow()->getPositionX());
    EXPECT_FLOAT_EQ(1, s->a1.x);
    ASSERT_TRUE(show(s, ccp(30, 40)));
    EXPECT_TRUE(s->p1.equals(ccp(30, 40)));
    // The given point is an absolute position, so the far-edge marks are cleared along with the
    // change of p1. Otherwise 30 would be measured from the right edge. The step object itself is
    // altered.
    EXPECT_TRUE(s->a1.equals(CCPointZero));
    EXPECT_FLOAT_EQ(30, guide->getArrow()->getPositionX());
}

TEST_F(GuideOverlayTest, TheSpotlightHandsTheShaderItsRectangleInFramePixels) {
    CCGLProgram* program = guide->getProgram();
    ASSERT_NE(nullptr, program);
    // These values are set before any step is shown: the centre is half of the 1024-point width,
    // and the fourth colour component is the dimming strength.
    EXPECT_FLOAT_EQ(512, uniform(program, guide->getUniform(FTUEScene::kCenter), 0));
    EXPECT_FLOAT_EQ(768, uniform(program, guide->getUniform(FTUEScene::kResolution), 1));
    EXPECT_FLOAT_EQ(0.3f, uniform(program, guide->getUniform(FTUEScene::kColor), 3));
    EXPECT_EQ(nullptr, program->getUniformValue(guide->getUniform(FTUEScene::kInside)));

    // A frame buffer of twice the window's points.
    CCEGLView::sharedOpenGLView()->setFrameSize(2048, 1536);
    ASSERT_TRUE(show(step(7)));
    // The shader works in frame pixels, so p1 (100, 200) becomes (200, 400) and p2 (300, 260)
    // becomes (600, 520).
    EXPECT_FLOAT_EQ(200, uniform(program, guide->getUniform(FTUEScene::kP1), 0));
    EXPECT_FLOAT_EQ(400, uniform(program, guide->getUniform(FTUEScene::kP1), 1));
    EXPECT_FLOAT_EQ(600, uniform(program, guide->getUniform(FTUEScene::kP2), 0));
    EXPECT_FLOAT_EQ(520, uniform(program, guide->getUniform(FTUEScene::kP2), 1));
    // The nodes stay in window points whatever the frame size. The border is 55 wider than the
    // 200-point rectangle and sits on its middle, (200, 230), while the pulse layer has the
    // rectangle's own height of 60.
    EXPECT_FLOAT_EQ(200 + 55, guide->getBorder()->getContentSize().width);
    EXPECT_TRUE(guide->getBorder()->getPosition().equals(ccp(200, 230)));
    EXPECT_FLOAT_EQ(60, guide->getPulseLayer()->getContentSize().height);
    seconds(0.5);
    EXPECT_NEAR(80, guide->getPulseLayer()->getOpacity(), 1);
    seconds(0.5);
    EXPECT_NEAR(0, guide->getPulseLayer()->getOpacity(), 1);
}

TEST_F(GuideOverlayTest, TheLetterCarriesTheNicknameEscapedAndClosingFinishes) {
    // The quote and the backslash would break the notice's text if they went in unescaped. The
    // content below must give them back unchanged.
    player->setNickname(CCString::create("Ay\"la\\"));
    FTUEData* s = step(10);
    ASSERT_TRUE(show(s));
    auto* letter = dynamic_cast<CGameNoticeListLayer*>(guide->getLetter());
    ASSERT_NE(nullptr, letter);
    EXPECT_EQ(-600100, letter->getTouchPriority());
    auto* notice = static_cast<CCDictionary*>(letter->getNoticeInfo()->objectAtIndex(0));
    EXPECT_STREQ("A \"letter\"", notice->valueForKey("title")->getCString());
    // The # separates the greeting from the step's text; the nickname takes the place of %s.
    EXPECT_STREQ("Dear Ay\"la\\,#Tap the gate", notice->valueForKey("content")->getCString());
    EXPECT_STREQ("30", notice->valueForKey("id")->getCString());
    EXPECT_STREQ("1", letter->getNotices()->valueForKey("totalCount")->getCString());
    EXPECT_EQ(s, guide->getCurrentStep());
    // Closing the letter is what finishes this step. The guide lets go of the layer, so the
    // pointer is not used afterwards.
    letter->close();
    EXPECT_EQ(nullptr, guide->getCurrentStep());
    EXPECT_EQ(nullptr, guide->getLetter());
}

TEST_F(GuideOverlayTest, TheHandsTapAndDragBetweenThePoints) {
    ASSERT_TRUE(show(step(3)));
    CCSprite* drag = guide->getDragHand();
    seconds(0.35);
    EXPECT_TRUE(drag->isVisible());
    seconds(0.7);
    // After 1.05 s in all the drag hand has reached p2, and the tap hand is in the hidden part of
    // its cycle.
    EXPECT_NEAR(300, drag->getPositionX(), 1);
    EXPECT_FALSE(guide->getTapHand()->isVisible());  // shown 0.3 s of every 1.3 s
    // The next step stops the hands.
    ASSERT_TRUE(show(step(4)));
    EXPECT_FALSE(drag->isVisible());
    // Being hidden is not enough: an action still running could move the hand or show it again
    // during the next step.
    EXPECT_EQ(0u, director->getActionManager()->numberOfRunningActionsInTarget(drag));
}

// Drawn for real: the spotlight leaves its rectangle clear and dims the rest.
class SpotlightRenderTest : public GuideOverlayTest {
protected:
    void SetUp() override {
        // Calls the base of the base, because GuideOverlayTest::SetUp would run start() at once
        // and the renderer has to be up before that.
        apptest::TextTest::SetUp();
        namespace fs = std::filesystem;
        fs::copy(fs::path(QOR_SOURCE_DIR) / "data" / "resources" / "Shaders", m_root / "res" / "Shaders");
        renderer = CCGLRenderer::start(1024, 768);
        if (!renderer) GTEST_SKIP() << "no OpenGL ES 2 context on this machine";
        CCScene* root = start();
        // White below everything makes the dimming readable, as a pixel is then 255 times the
        // share of light let through.
        root->addChild(CCLayerColor::create(ccc4(255, 255, 255, 255)), -1);
        guide = manager->getGuideLayer();
        // Placeholder pictures stretched as the talk's bands would cover the window.
        manager->getTalkingLayer()->setVisible(false);
    }
    void TearDown() override {
        // The skip in SetUp does not prevent this call, so it also runs when no renderer was
        // started.
        CCGLRenderer::purgeSharedRenderer();
        GuideOverlayTest::TearDown();
    }
    // The red channel at window point (x, y).
    int redAt(const std::vector<unsigned char>& pixels, int width, int x, int y) {
        // The frame's first row is the top one while window y counts from the bottom. For y = 240
        // the row is 768 - 1 - 240 = 527, with four bytes to a pixel.
        return pixels[(size_t(768 - 1 - y) * width + x) * 4];
    }

    CCGLRenderer* renderer = nullptr;
};

TEST_F(SpotlightRenderTest, TheRectangleStaysClearAndTheRestIsDimmed) {
    // An untranslated id keeps the text box hidden, so it cannot cover the pixels read below.
    ASSERT_TRUE(show(step(7, "kFTUE_Untranslated")));
    guide->getBorder()->setVisible(false);  // its picture is a placeholder here
    director->mainLoop();
    std::vector<unsigned char> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->readFrame(pixels, w, h));
    ASSERT_EQ(1024, w);
    EXPECT_NEAR(255, redAt(pixels, w, 250, 240), 8);  // inside (100, 200) - (300, 260)
    // Outside: 0.3 of black, a little more away from the centre.
    EXPECT_NEAR(175, redAt(pixels, w, 600, 500), 8);
    // The point lies 510 from the centre, about half the window's width, so the 0.3 grows to 0.3 *
    // 1.15 = 0.345 and the expected red is about 167.
    EXPECT_NEAR(255 * (1 - 0.3 * (1 + 0.3 * 0.5)), redAt(pixels, w, 0 + 2, 384), 10);
}

// Every shader pair the game ships (name.vsh with name.fsh) compiles and links on the driver.
TEST_F(SpotlightRenderTest, EveryShippedShaderPairLinksOnTheDriver) {
    namespace fs = std::filesystem;
    int pairs = 0;
    for (const auto& entry :
         fs::directory_iterator(fs::path(QOR_SOURCE_DIR) / "data" / "resources" / "Shaders")) {
        if (entry.path().extension() != ".vsh") continue;
        fs::path frag = fs::path(entry.path()).replace_extension(".fsh");
        ASSERT_TRUE(fs::exists(frag)) << entry.path() << " has no fragment shader";
        CCGLProgram* program = CCGLProgram::createWithFilenames(entry.path().c_str(), frag.c_str());
        ASSERT_NE(program, nullptr) << entry.path();
        // Attribute locations take effect only when a program is linked, so both are bound before
        // link().
        program->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
        program->addAttribute(kCCAttributeNameTexCoord, kCCVertexAttrib_TexCoords);
        EXPECT_TRUE(program->link()) << entry.path() << ": " << program->programLog();
        ++pairs;
    }
    // An empty folder would otherwise pass without a single pair having been linked.
    EXPECT_GE(pairs, 1);
}

}  // namespace
