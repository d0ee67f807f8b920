// One sheet of widgets drawn for real, offscreen: buttons, labels, a box frame and a progress bar
// over placeholder art, against a committed reference picture (QOR_UPDATE_RENDER_REFERENCE=1
// rewrites it).
#include <cstdlib>

#include "engine/ReferenceImage.h"
#include "engine/ResourcesTestSupport.h"
#include "ui/CGameBoxBackground.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGameProgressBar.h"
#include "ui/CGameSplitLabel.h"
#include "ui/CGameStrokeLabel.h"

// Builds one scene of widgets, renders it without a window and judges the pixels in three ways:
// two frames in a row must be equal, the caption must show its own colours, and the picture must
// match the stored one. The fixture prepares the renderer and the director, sheet() lays out the
// scene, and frame() advances the director once before it reads the pixels back. The loop has to
// run several times first, because the box opens with an animation.
USING_NS_CC;

namespace {

constexpr int kWidth = 512, kHeight = 384;
constexpr int kTolerance = 8;

class WidgetSheetTest : public restest::ResourcesTest {
protected:
    void SetUp() override {
        ResourcesTest::SetUp();
        CCFileUtils::sharedFileUtils()->setResourceRoot(std::string(QOR_TEST_FIXTURES) + "/ui/res/");
        CCTextureCache::setPlaceholdersEnabled(true);
        renderer = qor_test::startOffscreenRenderer(kWidth, kHeight);
        // Set before the possible skip, because TearDown still runs after a skipped SetUp and goes
        // through this pointer.
        director = CCDirector::sharedDirector();
        if (!renderer) GTEST_SKIP() << "no OpenGL ES 2 context on this machine";
    }
    void TearDown() override {
        director->getTouchDispatcher()->removeAllDelegates();
        CCGLRenderer::purgeSharedRenderer();
        ResourcesTest::TearDown();
    }
    std::vector<unsigned char> frame() {
        director->mainLoop();
        std::vector<unsigned char> pixels;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer->readFrame(pixels, w, h));
        return pixels;
    }
    // Four bytes a pixel, rows of kWidth, top row first: x 2, y 1 starts at byte (512 + 2) * 4 =
    // 2056. The caller keeps x and y inside the frame.
    static const unsigned char* at(const std::vector<unsigned char>& p, int x, int y) {
        return &p[(size_t(y) * kWidth + x) * 4];
    }
    CCDirector* director = nullptr;
    CCGLRenderer* renderer = nullptr;
};

// The label handed out through strokeOut belongs to the scene, so it may be used only while the
// scene lives.
CCScene* sheet(CGameStrokeLabel** strokeOut) {
    CCScene* scene = CCScene::create();
    scene->addChild(CCLayerColor::create(ccc4(30, 40, 60, 255)));

    CGameNormalButton* ok =
        CGameNormalButton::create("PublicUI/BtnTopGreenSmall.png", nullptr, nullptr, nullptr, -10, true);
    ok->setStrokeLabel("OK", "", 24, CCSizeZero, ccp(-1, -1), 2);
    ok->setPosition(ccp(70, 320));
    scene->addChild(ok);

    CGameStrokeLabel* gold = CGameStrokeLabel::create("Gold 120", "", 30, 2, ccWHITE, ccBLACK);
    gold->setPosition(ccp(330, 330));
    scene->addChild(gold);
    *strokeOut = gold;

    CGameSplitLabel* split =
        CGameSplitLabel::create("Dungeon of the Red Dragon", 0, "", 26, 2, ccBLACK, ccc3(255, 127, 0));
    split->setPosition(ccp(330, 250));
    scene->addChild(split);

    CGameBoxBackground* box = CGameBoxBackground::create(80, nullptr, nullptr);
    box->setPosition(ccp(130, 190));
    box->setScale(0.5f);
    scene->addChild(box);

    CGameProgressBar* bar = new CGameProgressBar();
    bar->init();
    // After this the scene's reference is the one that keeps the bar alive.
    bar->autorelease();
    bar->setPercent(0.5f);
    bar->setPosition(ccp(256, 60));
    scene->addChild(bar);
    return scene;
}

TEST_F(WidgetSheetTest, SheetMatchesTheReference) {
    CGameStrokeLabel* gold = nullptr;
    director->runWithScene(sheet(&gold));
    for (int i = 0; i < 15; ++i) director->mainLoop();  // the box has opened
    std::vector<unsigned char> first = frame();
    std::vector<unsigned char> second = frame();
    // A widget still moving would make the reference comparison depend on timing.
    EXPECT_TRUE(first == second);

    // The outlined caption is the widgets' own drawing: white text, a black outline, no
    // placeholder squares.
    CCRect r = gold->boundingBox();
    int white = 0, black = 0, magenta = 0;
    // Scene y grows upward and frame rows grow downward, so the top edge gives the first row: a
    // box from y 310 to 350 covers rows 34 to 73.
    for (int y = int(kHeight - r.getMaxY()); y < int(kHeight - r.getMinY()); ++y)
        for (int x = int(r.getMinX()); x < int(r.getMaxX()); ++x) {
            const unsigned char* px = at(first, x, y);
            // Each comparison adds 0 or 1; blended edge pixels fall between the limits and count
            // as neither white nor black.
            white += px[0] > 230 && px[1] > 230 && px[2] > 230;
            black += px[0] < 20 && px[1] < 20 && px[2] < 20;
            magenta += px[0] > 200 && px[1] < 60 && px[2] > 200;
        }
    EXPECT_GT(white, 20);
    EXPECT_GT(black, 20);
    EXPECT_EQ(0, magenta);

    qor_test::expectFrameMatchesReference(std::string(QOR_TEST_FIXTURES) + "/ui/widget_sheet.png",
                                          "widget_sheet.png", kTolerance);
}

}  // namespace
