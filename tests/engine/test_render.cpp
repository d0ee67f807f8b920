// Drawing for real, offscreen: a fixed scene against a committed reference picture.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "ReferenceImage.h"
#include "ResourcesTestSupport.h"
#include "cocos-ext.h"
#include "renderer/CCGLContext.h"

USING_NS_CC;
using restest::fixture;
using restest::ResourcesTest;

namespace {

constexpr int kWidth = 256, kHeight = 192;
// Per channel; covers rounding differences of the rasteriser between builds.
constexpr int kTolerance = 8;

class RenderTest : public ResourcesTest {
protected:
    void SetUp() override {
        ResourcesTest::SetUp();
        renderer = qor_test::startOffscreenRenderer(kWidth, kHeight);
        director = CCDirector::sharedDirector();
        if (!renderer) GTEST_SKIP() << "no OpenGL ES 2 context on this machine";
    }
    void TearDown() override {
        CCGLRenderer::purgeSharedRenderer();
        CCEGLView::sharedOpenGLView()->setScissorEnabled(false);
        ResourcesTest::TearDown();
    }
    std::vector<unsigned char> frame() {
        director->mainLoop();
        std::vector<unsigned char> pixels;
        int w = 0, h = 0;
        EXPECT_TRUE(renderer->readFrame(pixels, w, h));
        EXPECT_EQ(w, kWidth);
        EXPECT_EQ(h, kHeight);
        return pixels;
    }
    // The pixel at (x, y) from the top left.
    static const unsigned char* at(const std::vector<unsigned char>& p, int x, int y) {
        return &p[(size_t(y) * kWidth + x) * 4];
    }

    CCDirector* director = nullptr;
    CCGLRenderer* renderer = nullptr;
};

CCScene* fixedScene() {
    CCScene* scene = CCScene::create();
    scene->addChild(CCLayerColor::create(ccc4(40, 60, 90, 255)));

    CCSprite* plain = CCSprite::create("render/sprite.png");
    plain->setPosition(ccp(40, 150));
    scene->addChild(plain);

    CCSprite* turned = CCSprite::create("render/sprite.png");
    turned->setPosition(ccp(110, 140));
    turned->setRotation(30);
    turned->setScale(1.5f);
    scene->addChild(turned);

    CCLabelTTF* label = CCLabelTTF::create("Qor 42", "", 22);
    label->setPosition(ccp(200, 160));
    label->setColor(ccc3(255, 230, 120));
    scene->addChild(label);

    // A 40 x 40 window onto a larger gradient.
    CCLayerColor* window = CCLayerColor::create(ccc4(255, 255, 255, 255), 40, 40);
    CCClippingNode* clip = CCClippingNode::create(window);
    clip->setPosition(ccp(20, 20));
    CCLayerGradient* big = CCLayerGradient::create(ccc4(255, 0, 0, 255), ccc4(0, 255, 0, 255));
    big->setContentSize(CCSizeMake(120, 120));
    big->setPosition(ccp(-40, -40));
    clip->addChild(big);
    scene->addChild(clip);

    CCProgressTimer* timer = CCProgressTimer::create(CCSprite::create("render/sprite.png"));
    timer->setType(kCCProgressTimerTypeRadial);
    timer->setPercentage(25);
    timer->setScale(2);
    timer->setPosition(ccp(200, 60));
    scene->addChild(timer);
    return scene;
}

TEST_F(RenderTest, FixedSceneMatchesTheReferenceAndRepeatsExactly) {
    director->runWithScene(fixedScene());
    std::vector<unsigned char> first = frame();
    std::vector<unsigned char> second = frame();
    EXPECT_TRUE(first == second) << "a second frame of the same scene differs";

    qor_test::expectFrameMatchesReference(fixture("render/scene.png"), "scene.png", kTolerance);
}

TEST_F(RenderTest, TheDriverDrawsTheSameOnceItsStartUpPagesAreLetGo) {
    // The renderer let them go when it started; letting go again mid-run, after the driver
    // compiled its first shaders, must not change what it draws either.
    director->runWithScene(fixedScene());
    std::vector<unsigned char> before = frame();
    CCGLContext::releaseDriverStartupPages();
    CCLayerColor* cover = CCLayerColor::create(ccc4(0, 0, 0, 255));
    director->getRunningScene()->addChild(cover);
    frame();
    cover->removeFromParent();
    EXPECT_TRUE(frame() == before);
}

// A frame alike in every draw is not drawn again; one where a few draws moved is drawn again
// only round them, and comes out as the same scene drawn whole does; one whose clip turned
// inside out is drawn whole.
TEST_F(RenderTest, AFrameIsDrawnAgainOnlyWhereItChanged) {
    CCScene* scene = fixedScene();
    director->runWithScene(scene);
    frame();
    const CCGLRenderer::FrameCounts before = renderer->getFrameCounts();
    const std::vector<unsigned char> still = frame();
    EXPECT_EQ(renderer->getFrameCounts().unchanged, before.unchanged + 1);

    // Two sprites far apart move: two boxes, the rest kept from the frame before.
    CCArray* children = scene->getChildren();
    static_cast<CCNode*>(children->objectAtIndex(1))->setPosition(ccp(30, 160));
    static_cast<CCNode*>(children->objectAtIndex(5))->setPosition(ccp(210, 50));
    const std::vector<unsigned char> moved = frame();
    EXPECT_EQ(renderer->getFrameCounts().partial, before.partial + 1);
    EXPECT_FALSE(moved == still);
    // The same scene drawn whole: another clear colour (which the scene's background hides)
    // makes the frame differ as a whole.
    renderer->setClearColor(ccc4f(1, 0, 1, 1));
    const std::vector<unsigned char> whole = frame();
    EXPECT_EQ(renderer->getFrameCounts().whole, before.whole + 1);
    EXPECT_TRUE(moved == whole) << "drawn in part, the frame differs from the same scene drawn whole";

    // The clip turns inside out: what every draw after it shows may change anywhere.
    static_cast<CCClippingNode*>(children->objectAtIndex(4))->setInverted(true);
    frame();
    EXPECT_EQ(renderer->getFrameCounts().whole, before.whole + 2);
}

TEST_F(RenderTest, ShapesLandWhereTheScenePutsThem) {
    director->runWithScene(fixedScene());
    std::vector<unsigned char> p = frame();
    auto is = [](const unsigned char* px, int r, int g, int b) {
        return std::abs(px[0] - r) <= 12 && std::abs(px[1] - g) <= 12 && std::abs(px[2] - b) <= 12;
    };
    // Background, the plain sprite's quadrants (its centre at 40,150 from the bottom).
    EXPECT_TRUE(is(at(p, 2, 100), 40, 60, 90));
    EXPECT_TRUE(is(at(p, 32, kHeight - 158), 220, 40, 40));  // top left: red
    EXPECT_TRUE(is(at(p, 48, kHeight - 158), 40, 200, 60));  // top right: green
    EXPECT_TRUE(is(at(p, 32, kHeight - 142), 40, 80, 230));  // bottom left: blue
    // The clip shows the gradient inside its window only.
    EXPECT_FALSE(is(at(p, 40, kHeight - 40), 40, 60, 90));
    EXPECT_TRUE(is(at(p, 70, kHeight - 40), 40, 60, 90));
    EXPECT_TRUE(is(at(p, 10, kHeight - 40), 40, 60, 90));
    // A quarter of the timer, clockwise from 12 o'clock: the top right shows, the top left not.
    EXPECT_TRUE(is(at(p, 215, kHeight - 75), 40, 200, 60));
    EXPECT_TRUE(is(at(p, 185, kHeight - 75), 40, 60, 90));
}

TEST_F(RenderTest, AFrameOfManyTextureAndBlendChangesKeepsItsOrder) {
    // Boxes and sprites by turns: every draw changes the program or the texture, so the frame is
    // handed to the rasteriser in several batches; each box shows under the next sprite.
    CCScene* scene = CCScene::create();
    constexpr int kPairs = 24;
    for (int i = 0; i < kPairs; ++i) {
        CCLayerColor* box = CCLayerColor::create(ccc4(GLubyte(10 * i), GLubyte(255 - 10 * i), 40, 255), 8, 8);
        box->setPosition(ccp(i * 10, 20));
        scene->addChild(box);
        CCSprite* sprite = CCSprite::create("render/sprite.png");
        sprite->setScale(0.25f);
        sprite->setPosition(ccp(i * 10 + 8, 28));
        if (i % 2) sprite->setBlendFunc({GL_SRC_ALPHA, GL_ONE});
        scene->addChild(sprite);
    }
    director->runWithScene(scene);
    std::vector<unsigned char> p = frame();
    auto boxColour = [](const unsigned char* px, int i) {
        return std::abs(px[0] - 10 * i) <= kTolerance && std::abs(px[1] - (255 - 10 * i)) <= kTolerance &&
               std::abs(px[2] - 40) <= kTolerance;
    };
    for (int i = 0; i < kPairs; ++i) {
        // The box's bottom-left corner shows it; its top right lies under its sprite.
        EXPECT_TRUE(boxColour(at(p, i * 10 + 1, kHeight - 21), i)) << "box " << i;
        EXPECT_FALSE(boxColour(at(p, i * 10 + 7, kHeight - 27), i)) << "sprite " << i;
    }
}

TEST_F(RenderTest, BatchAdditiveBlendAndRenderTexture) {
    CCScene* scene = CCScene::create();
    scene->addChild(CCLayerColor::create(ccc4(40, 60, 90, 255)), -1);
    CCSpriteBatchNode* batch = CCSpriteBatchNode::create("render/sprite.png");
    for (int i = 0; i < 3; ++i) {
        CCSprite* s = CCSprite::createWithTexture(batch->getTexture());
        s->setPosition(ccp(30 + 40 * i, 30));
        batch->addChild(s);
    }
    static_cast<CCSprite*>(batch->getChildren()->objectAtIndex(1))->setVisible(false);
    scene->addChild(batch);
    CCLayerColor* add = CCLayerColor::create(ccc4(100, 0, 0, 255), 20, 20);
    add->setBlendFunc({GL_ONE, GL_ONE});
    add->setPosition(ccp(200, 100));
    scene->addChild(add);

    CCRenderTexture* rt = CCRenderTexture::create(32, 32);
    rt->beginWithClear(0, 0, 1, 1);
    CCLayerColor* corner = CCLayerColor::create(ccc4(255, 255, 0, 255), 16, 16);
    corner->visit();
    rt->end();
    rt->setPosition(ccp(200, 40));
    scene->addChild(rt);
    director->runWithScene(scene);
    std::vector<unsigned char> p = frame();

    EXPECT_EQ(at(p, 24, kHeight - 36)[0], 220);  // batched sprite 0, its red quadrant
    EXPECT_EQ(at(p, 64, kHeight - 36)[2], 90);   // sprite 1 hidden: background
    EXPECT_EQ(at(p, 104, kHeight - 36)[0], 220);
    EXPECT_EQ(at(p, 210, kHeight - 110)[0], 140);  // 40 + 100, added
    // The render texture: yellow bottom-left quarter over blue, shown the right way up.
    EXPECT_EQ(at(p, 190, kHeight - 30)[2], 0);
    EXPECT_EQ(at(p, 190, kHeight - 30)[1], 255);
    EXPECT_EQ(at(p, 210, kHeight - 50)[2], 255);
    // Its pixels, rows from the top: the yellow quarter is at the bottom left.
    EXPECT_EQ(rt->pixels()[(31 * 32 + 0) * 4 + 1], 255);
    EXPECT_EQ(rt->pixels()[(0 * 32 + 31) * 4 + 2], 255);
}

TEST_F(RenderTest, AFadedLabelLeavesWhatIsBelowIt) {
    CCScene* scene = CCScene::create();
    scene->addChild(CCLayerColor::create(ccc4(40, 60, 90, 255)), -1);
    CCLabelTTF* label = CCLabelTTF::create("WWWW", "", 40);
    label->setPosition(ccp(kWidth / 2, kHeight / 2));
    scene->addChild(label);
    director->runWithScene(scene);
    auto brightest = [](const std::vector<unsigned char>& p) {
        int most = 0;
        for (size_t i = 0; i < p.size(); i += 4) most = std::max(most, int(p[i]));
        return most;
    };
    EXPECT_GT(brightest(frame()), 200);
    label->setOpacity(128);
    int half = brightest(frame());
    EXPECT_GT(half, 100);
    EXPECT_LT(half, 180);
    label->setOpacity(0);
    std::vector<unsigned char> p = frame();
    for (size_t i = 0; i < p.size(); i += 4)
        ASSERT_TRUE(p[i] == 40 && p[i + 1] == 60 && p[i + 2] == 90) << "pixel " << i / 4;
}

TEST_F(RenderTest, ScissorOfTheViewClipsDrawing) {
    CCScene* scene = CCScene::create();
    scene->addChild(CCLayerColor::create(ccc4(200, 200, 200, 255)));
    director->runWithScene(scene);
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->setScissorEnabled(true);
    view->setScissorInPoints(10, 10, 20, 20);
    std::vector<unsigned char> p = frame();
    EXPECT_EQ(at(p, 15, kHeight - 15)[0], 200);
    EXPECT_EQ(at(p, 50, kHeight - 50)[0], 0);
}

TEST_F(RenderTest, ShaderFilesCompileForRealAndBrokenOnesAreRefused) {
    CCGLProgram* good =
        CCGLProgram::createWithByteArrays(ccPositionTextureColor_vert, ccPositionTextureColor_frag);
    ASSERT_NE(good, nullptr);
    good->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
    good->addAttribute(kCCAttributeNameColor, kCCVertexAttrib_Color);
    good->addAttribute(kCCAttributeNameTexCoord, kCCVertexAttrib_TexCoords);
    ASSERT_TRUE(good->link());
    good->updateUniforms();
    EXPECT_GE(good->getUniformLocation(kCCUniformMVPMatrix), 0);
    // Balanced and with a main, but not GLSL: only a real compiler refuses it.
    EXPECT_EQ(CCGLProgram::createWithByteArrays("void main() { gl_Position = undefinedThing; }",
                                                ccPositionTextureColor_frag),
              nullptr);
}

TEST_F(RenderTest, EveryBuiltInProgramCompilesAndLinksOnTheDriver) {
    CCShaderCache* cache = CCShaderCache::sharedShaderCache();
    for (const char* key : CCShaderCache::builtinKeys()) {
        CCGLProgram* program = cache->programForKey(key);
        ASSERT_NE(program, nullptr) << key;
        EXPECT_TRUE(program->isLinked()) << key << ": " << program->vertexShaderLog() << " | "
                                         << program->fragmentShaderLog() << " | " << program->programLog();
        EXPECT_GE(program->getUniformLocation(kCCUniformMVPMatrix), 0) << key;
    }
}

TEST_F(RenderTest, AShaderDeclaringTheEnginesUniformsItselfStillCompiles) {
    // Shader files written for other engines declare the matrices themselves; a second
    // declaration from the engine's header would be refused as a redeclaration.
    const char* vert =
        "attribute vec4 a_position;\n"
        "/* uniform mat4 CC_PMatrix; is only a comment: the header still declares it */\n"
        "uniform highp mat4 CC_MVPMatrix;\n"
        "uniform vec4 CC_Time;\n"
        "varying vec4 v_fragmentColor;\n"
        "void main() {\n"
        "    gl_Position = CC_MVPMatrix * a_position + CC_Time * 0.0 + CC_PMatrix[0] * 0.0;\n"
        "    v_fragmentColor = vec4(1.0);\n"
        "}\n";
    CCGLProgram* program = CCGLProgram::createWithByteArrays(vert, ccPosition_uColor_frag);
    ASSERT_NE(program, nullptr);
    program->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
    ASSERT_TRUE(program->link()) << program->programLog();
    program->updateUniforms();
    EXPECT_GE(program->getUniformLocation(kCCUniformMVPMatrix), 0);
}

}  // namespace

namespace {

// Pixels of a rectangle (GL coordinates from the bottom left) that differ from the background.
int changedPixels(const std::vector<unsigned char>& p, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned char* px = &p[(size_t(kHeight - 1 - y) * kWidth + x) * 4];
            n += std::abs(px[0] - 40) + std::abs(px[1] - 60) + std::abs(px[2] - 90) > 24;
        }
    return n;
}

TEST_F(RenderTest, NineSliceCjkTextParticlesAndAnOrbitingCamera) {
    CCScene* scene = CCScene::create();
    scene->addChild(CCLayerColor::create(ccc4(40, 60, 90, 255)), -1);
    extension::CCScale9Sprite* nine = extension::CCScale9Sprite::create(
        "render/sprite.png", CCRectMake(0, 0, 32, 32), CCRectMake(8, 8, 16, 16));
    ASSERT_NE(nine, nullptr);
    nine->setContentSize(CCSizeMake(100, 40));
    nine->setPosition(ccp(60, 40));
    scene->addChild(nine);
    CCLabelTTF* cjk = CCLabelTTF::create("漢字", "", 24);
    cjk->setPosition(ccp(60, 150));
    scene->addChild(cjk);
    CCParticleSystemQuad* particles = CCParticleSystemQuad::create("particles/emit.plist");
    ASSERT_NE(particles, nullptr);
    particles->setPosition(ccp(200, 150));
    scene->addChild(particles);
    CCSprite* flipped = CCSprite::create("render/sprite.png");
    flipped->setPosition(ccp(200, 40));
    scene->addChild(flipped);
    director->runWithScene(scene);
    for (int i = 0; i < 20; ++i) director->mainLoop();
    std::vector<unsigned char> p = frame();

    EXPECT_GT(changedPixels(p, 12, 22, 108, 58), 90 * 30);  // the nine-slice fills its 100 x 40
    EXPECT_EQ(changedPixels(p, 0, 0, 8, 8), 0);
    EXPECT_GT(changedPixels(p, 36, 138, 84, 162), 40);   // CJK glyphs from the fallback font
    EXPECT_GT(changedPixels(p, 150, 100, 250, 190), 0);  // particles around the emitter
    const int facing = changedPixels(p, 186, 26, 214, 54);
    EXPECT_GT(facing, 700);

    // A quarter turn of the camera around y turns the sprite's plane away from the screen; off the
    // centre the perspective still shows a narrow, slanted strip of it.
    flipped->runAction(CCOrbitCamera::create(0.1f, 1, 0, 0, 90, 0, 0));
    for (int i = 0; i < 12; ++i) director->mainLoop();
    p = frame();
    const int turned = changedPixels(p, 186, 20, 214, 60);
    EXPECT_GT(turned, 0);
    EXPECT_LT(turned, facing * 2 / 3);
}

// A missing picture laid over a screen's text is an outline round a faint wash: the text under
// it still shows, and the picture's own name reads on its dark rim.
TEST_F(RenderTest, AMissingPictureOverALabelLetsTheLabelShow) {
    CCTextureCache::setPlaceholdersEnabled(true);
    CCTextureCache::setPlaceholderSize("GameOverUI/b_assess_big_bg.png", CCSize(200, 150));
    CCScene* scene = CCScene::create();
    scene->addChild(CCLayerColor::create(ccc4(40, 60, 90, 255)), -1);
    CCLabelTTF* label = CCLabelTTF::create("WWWW", "", 28);
    label->setPosition(ccp(128, 50));  // under the stand-in's lower part, clear of its name
    scene->addChild(label);
    director->runWithScene(scene);
    const std::vector<unsigned char> alone = frame();

    CCSprite* stamp = CCSprite::create("GameOverUI/b_assess_big_bg.png");
    ASSERT_NE(stamp, nullptr);
    ASSERT_TRUE(CCTextureCache::isPlaceholder(stamp->getTexture()));
    stamp->setPosition(ccp(128, 96));  // covers 28..228 x 21..171
    scene->addChild(stamp);
    const std::vector<unsigned char> covered = frame();

    CCRect box = label->boundingBox();
    int bright = 0, stillBright = 0, worst = 0;
    for (int y = int(kHeight - box.getMaxY()); y < int(kHeight - box.getMinY()); ++y)
        for (int x = int(box.getMinX()); x < int(box.getMaxX()); ++x) {
            const unsigned char *a = at(alone, x, y), *b = at(covered, x, y);
            bright += a[0] > 200;
            stillBright += a[0] > 200 && b[0] > 180;
            for (int i = 0; i < 3; ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
        }
    EXPECT_GT(bright, 40);
    EXPECT_EQ(stillBright, bright);
    EXPECT_LT(worst, 48) << "the wash hides what lies under it";
    // The outline stands at the picture's edge, off the background's colour.
    const unsigned char* edge = at(covered, 28, kHeight - 96);
    EXPECT_FALSE(edge[0] == 40 && edge[1] == 60 && edge[2] == 90);
    // Its name in its top left corner: light glyphs on a dark rim.
    int light = 0, dark = 0;
    for (int y = kHeight - 171 + 2; y < kHeight - 171 + 18; ++y)
        for (int x = 30; x < 200; ++x) {
            const unsigned char* px = at(covered, x, y);
            light += px[0] > 150 && px[1] > 150 && px[2] > 150;
            dark += px[0] < 40 && px[1] < 40 && px[2] < 45;
        }
    EXPECT_GT(light, 20);
    EXPECT_GT(dark, 20);
    CCTextureCache::clearPlaceholderSizes();
}

}  // namespace
