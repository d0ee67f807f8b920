/*
 * Checks what sprites, batch nodes and labels work out from their input: content size, quad
 * corners, colours, blending, drawing order and text layout. Sprites take their pictures from
 * files, textures or frames of the f2 sheet, and the tests read the results back through getters
 * without drawing. The frame and texture caches are shared singletons, so the fixture purges what
 * it filled after a test, and sprites made from one picture can be recognised by an equal texture
 * pointer.
 */
#include "ResourcesTestSupport.h"

USING_NS_CC;
using restest::ResourcesTest;

namespace {

// ccBlendFunc is a plain struct with no comparison of its own, so the two factors are compared
// here.
bool sameBlend(ccBlendFunc a, ccBlendFunc b) {
    return a.src == b.src && a.dst == b.dst;
}

class SpritesTest : public ResourcesTest {
protected:
    // Animations refer to frames, so their cache goes first, and both go before the base teardown.
    void TearDown() override {
        CCAnimationCache::purgeSharedAnimationCache();
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        ResourcesTest::TearDown();
    }
    // Makes sure the sheet is in the cache before looking the name up, so a test needs no setup of
    // its own and can call this repeatedly. The frame belongs to the cache; an unknown name gives
    // null.
    CCSpriteFrame* frame(const char* name) {
        CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("sheets/f2.plist");
        return CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name);
    }
};

TEST_F(SpritesTest, CreateFromFileTextureFrameAndFrameName) {
    CCSprite* fromFile = CCSprite::create("images/rgb_7x4.png");
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->getContentSize(), CCSize(7, 4));
    EXPECT_TRUE(fromFile->getTextureRect().equals(CCRect(0, 0, 7, 4)));
    EXPECT_EQ(fromFile->getAnchorPoint(), CCPoint(0.5f, 0.5f));

    CCSprite* cropped = CCSprite::create("images/rgb_7x4.png", CCRect(1, 1, 3, 2));
    EXPECT_EQ(cropped->getContentSize(), CCSize(3, 2));
    // Cropping changes the rect, not the texture: both sprites share the one cached picture.
    EXPECT_EQ(cropped->getTexture(), fromFile->getTexture());

    // Called once before the sheet is loaded, with the result dropped, and again after frame() has
    // read the sheet, when the name must resolve.
    CCSprite* byName = CCSprite::createWithSpriteFrameName("f2_a.png");
    ASSERT_NE(frame("f2_a.png"), nullptr);
    byName = CCSprite::createWithSpriteFrameName("f2_a.png");
    ASSERT_NE(byName, nullptr);
    // The trimmed frame keeps its untrimmed size; the rect sits in it by the offset.
    EXPECT_EQ(byName->getContentSize(), CCSize(14, 16));
    // The margins are 14 - 10 = 4 and 16 - 12 = 4. Half of each, 2, centres the rect and the
    // frame's offset (1,-1) is added, giving (3,1).
    EXPECT_EQ(byName->getOffsetPosition(), CCPoint(1 + 2, -1 + 2));
    EXPECT_TRUE(byName->isFrameDisplayed(frame("f2_a.png")));
    EXPECT_FALSE(byName->isFrameDisplayed(frame("f2_b.png")));

    EXPECT_EQ(CCSprite::create("images/absent.png"), nullptr);
    EXPECT_EQ(CCSprite::createWithSpriteFrameName("absent.png"), nullptr);
    EXPECT_EQ(CCSprite::createWithTexture(nullptr), nullptr);
    CCTextureCache::setPlaceholdersEnabled(true);
    // The same path gave null a few lines up, so the earlier failure must not be remembered once
    // placeholders are on.
    CCSprite* stand_in = CCSprite::create("images/absent.png");
    ASSERT_NE(stand_in, nullptr);
    EXPECT_EQ(stand_in->getContentSize(), CCSize(64, 64));
}

TEST_F(SpritesTest, TextureCoordinatesFollowRectRotationAndFlips) {
    CCTexture2D* sheet = CCTextureCache::sharedTextureCache()->addImage("sheets/sheet.png");  // 32 x 16
    CCSprite* s = CCSprite::createWithTexture(sheet, CCRect(8, 4, 16, 8));
    auto uv = [&](const ccV3F_C4B_T2F& v) { return std::make_pair(v.texCoords.u, v.texCoords.v); };
    const ccV3F_C4B_T2F_Quad& q = s->getQuad();
    // The rect spans 8 to 24 of 32 across, u 0.25 to 0.75, and 4 to 12 of 16 down, v 0.25 to 0.75.
    // Since v grows downwards in the picture, the bottom corner has the larger v.
    EXPECT_EQ(uv(q.bl), std::make_pair(0.25f, 0.75f));
    EXPECT_EQ(uv(q.tr), std::make_pair(0.75f, 0.25f));
    EXPECT_EQ(q.tr.vertices.x, 16);
    EXPECT_EQ(q.tr.vertices.y, 8);

    s->setFlipX(true);
    EXPECT_TRUE(s->isFlipX());
    // A flip swaps the texture coordinates between corners: the bottom left takes the u of the
    // right side, and after the second flip the v of the top as well.
    EXPECT_EQ(uv(s->getQuad().bl), std::make_pair(0.75f, 0.75f));
    s->setFlipY(true);
    EXPECT_EQ(uv(s->getQuad().bl), std::make_pair(0.75f, 0.25f));
    s->setFlipX(false);
    s->setFlipY(false);
    EXPECT_EQ(uv(s->getQuad().bl), std::make_pair(0.25f, 0.75f));

    // f2_b is 8 x 6, stored turned in a 6 x 8 area at (20,3): the left edge of the sprite runs
    // along the top of that area.
    CCSprite* r = CCSprite::createWithSpriteFrame(frame("f2_b.png"));
    EXPECT_TRUE(r->isTextureRectRotated());
    EXPECT_EQ(r->getContentSize(), CCSize(8, 6));
    const ccV3F_C4B_T2F_Quad& rq = r->getQuad();
    // The area covers u 20 to 26 and v 3 to 11. The sprite's bottom edge runs down its left side,
    // so the width of 8 is found in v and the height of 6 in u.
    EXPECT_EQ(uv(rq.bl), std::make_pair(20 / 32.f, 3 / 16.f));
    EXPECT_EQ(uv(rq.br), std::make_pair(20 / 32.f, 11 / 16.f));
    EXPECT_EQ(uv(rq.tl), std::make_pair(26 / 32.f, 3 / 16.f));

    // A displayed frame can be taken back and shown again.
    CCSpriteFrame* shown = r->displayFrame();
    // The upright frame clears the rotated flag, so the frame taken before must carry that flag
    // along with its rect for the sprite to come back as it was.
    r->setDisplayFrame(frame("f2_a.png"));
    EXPECT_FALSE(r->isTextureRectRotated());
    r->setDisplayFrame(shown);
    EXPECT_TRUE(r->isFrameDisplayed(shown));
    EXPECT_TRUE(r->isTextureRectRotated());
}

TEST_F(SpritesTest, BlendFunctionAndOpacityFollowPremultipliedAlpha) {
    CCSprite* premultiplied = CCSprite::create("images/rgba_5x3.png");
    // The PNG's colours are already multiplied by alpha, so the source factor is GL_ONE. The JPEG
    // has no alpha to multiply by and keeps the GL_SRC_ALPHA pair.
    EXPECT_TRUE(sameBlend(premultiplied->getBlendFunc(), {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}));
    EXPECT_TRUE(premultiplied->isOpacityModifyRGB());
    CCSprite* opaque = CCSprite::create("images/photo_9x6.jpg");
    EXPECT_TRUE(sameBlend(opaque->getBlendFunc(), {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
    EXPECT_FALSE(opaque->isOpacityModifyRGB());

    // A blend set by hand is kept as given and not worked out again from the texture.
    premultiplied->setBlendFunc({GL_ONE, GL_ONE});  // additive
    EXPECT_TRUE(sameBlend(premultiplied->getBlendFunc(), {GL_ONE, GL_ONE}));
    premultiplied->setBlendFunc({GL_DST_ALPHA, GL_ONE});
    EXPECT_TRUE(sameBlend(premultiplied->getBlendFunc(), {GL_DST_ALPHA, GL_ONE}));

    // With modify on, the colour is scaled by opacity / 255: 255 becomes 128 and 100 x 128 / 255 =
    // 50.2 becomes 50. With it off, just the alpha changes.
    struct Case {
        bool modify;
        ccColor3B color;
        GLubyte opacity;
        ccColor4B expected;
    } cases[] = {
        {true, {255, 0, 100}, 128, {128, 0, 50, 128}},
        {false, {255, 0, 100}, 128, {255, 0, 100, 128}},
        {true, {255, 255, 255}, 255, {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        premultiplied->setOpacityModifyRGB(c.modify);
        premultiplied->setColor(c.color);
        premultiplied->setOpacity(c.opacity);
        ccColor4B got = premultiplied->getQuad().tl.colors;
        // Widened to int, so that a failure prints numbers and not characters.
        EXPECT_EQ((std::vector<int>{got.r, got.g, got.b, got.a}),
                  (std::vector<int>{c.expected.r, c.expected.g, c.expected.b, c.expected.a}));
    }
    EXPECT_TRUE(ccc3BEqual(premultiplied->getColor(), ccc3(255, 255, 255)));
}

TEST_F(SpritesTest, BatchNodeTakesOnlySpritesOfItsTexture) {
    CCSpriteBatchNode* batch = CCSpriteBatchNode::create("sheets/sheet.png");
    ASSERT_NE(batch, nullptr);
    CCSprite* a = CCSprite::createWithSpriteFrame(frame("f2_a.png"));
    CCSprite* b = CCSprite::createWithSpriteFrame(frame("f2_b.png"));
    CCSprite* child = CCSprite::createWithSpriteFrame(frame("f2_b.png"));
    batch->addChild(a, 2);
    batch->addChild(b, 1);
    a->addChild(child, -1);
    EXPECT_EQ(a->getBatchNode(), batch);
    EXPECT_EQ(child->getBatchNode(), batch);

    // A sprite with another texture is refused both by the batch and by a sprite inside it. It is
    // left without a parent, and each refusal logs a line, hence at least 2.
    CCSprite* stranger = CCSprite::create("images/rgb_7x4.png");
    batch->addChild(stranger);
    EXPECT_EQ(stranger->getParent(), nullptr);
    a->addChild(CCSprite::create("images/rgb_7x4.png"));
    EXPECT_EQ(a->getChildrenCount(), 1u);
    EXPECT_GE(restest::countLogLines("texture"), 2);

    // Drawing order: b (z 1), then a's negative child, then a.
    CCArray* order = batch->getDescendants();
    ASSERT_EQ(order->count(), 3u);
    EXPECT_EQ(order->objectAtIndex(0), b);
    EXPECT_EQ(order->objectAtIndex(1), child);
    EXPECT_EQ(order->objectAtIndex(2), a);
    // The atlas index is the sprite's place in that order, so it depends on the z values of the
    // whole tree and not on when a sprite was added.
    EXPECT_EQ(a->getAtlasIndex(), 2u);

    // Taking a out takes its child out of the batch too, leaving b alone. Both pointers stay
    // readable because the autorelease pool still holds the sprites.
    batch->removeChild(a, true);
    EXPECT_EQ(a->getBatchNode(), nullptr);
    EXPECT_EQ(child->getBatchNode(), nullptr);
    EXPECT_EQ(batch->getDescendants()->count(), 1u);
}

TEST_F(SpritesTest, LabelTtfTakesItsSizeFromTheTextOrItsDimensions) {
    CCFontCache::sharedFontCache()->setForceFixedMetric(true);
    CCLabelTTF* label = CCLabelTTF::create("Hello", "Arial", 10);
    ASSERT_NE(label, nullptr);
    // The fixed metric at size 10 gives 6 points a character and 12 a line, so the numbers do not
    // depend on installed fonts: 5 x 6 = 30. With two lines the widest one counts, again 30, and
    // the height doubles.
    EXPECT_EQ(label->getContentSize(), CCSize(30, 12));
    label->setString("Hi\nthere");
    EXPECT_EQ(label->getContentSize(), CCSize(30, 24));
    label->setFontSize(20);
    EXPECT_EQ(label->getContentSize(), CCSize(60, 48));
    // A dimension of 0 means that side still comes from the text: the width is forced to 100, the
    // height stays 2 x 24.
    label->setDimensions(CCSize(100, 0));
    EXPECT_EQ(label->getContentSize(), CCSize(100, 48));
    EXPECT_STREQ(label->getString(), "Hi\nthere");

    CCLabelTTF* boxed = CCLabelTTF::create("one two three", "Arial", 10, CCSize(48, 60),
                                           kCCTextAlignmentRight, kCCVerticalTextAlignmentBottom);
    EXPECT_EQ(boxed->getContentSize(), CCSize(48, 60));
    ASSERT_EQ(boxed->getTextLayout().lines.size(), 2u);
    EXPECT_FLOAT_EQ(boxed->getTextLayout().lines[1].x, 48 - 30);
    boxed->setHorizontalAlignment(kCCTextAlignmentLeft);
    EXPECT_FLOAT_EQ(boxed->getTextLayout().lines[1].x, 0);
    EXPECT_EQ(boxed->getHorizontalAlignment(), kCCTextAlignmentLeft);
    EXPECT_EQ(boxed->getVerticalAlignment(), kCCVerticalTextAlignmentBottom);

    boxed->enableStroke(ccc3(0, 0, 0), 2);
    boxed->enableShadow(CCSize(1, -1), 0.5f, 1);
    ccFontDefinition def = boxed->getTextDefinition();
    EXPECT_TRUE(def.m_stroke.m_strokeEnabled);
    EXPECT_TRUE(def.m_shadow.m_shadowEnabled);
    // No size or alignment is passed here, so the 48 x 60 box can come from the definition alone.
    CCLabelTTF* copy = CCLabelTTF::createWithFontDefinition("one two three", def);
    EXPECT_EQ(copy->getContentSize(), CCSize(48, 60));
}

TEST_F(SpritesTest, LabelAtlasCellsAndSize) {
    CCLabelAtlas* label = CCLabelAtlas::create("1905", "images/digits.png", 8, 16, '0');
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), CCSize(32, 16));
    EXPECT_EQ(label->getItemsPerRow(), 5u);
    const auto& rects = label->getItemRects();
    // A cell is found from the distance to '0' at 5 cells a row: '9' is 9, so row 1, column 4, at
    // (32,16).
    ASSERT_EQ(rects.size(), 4u);
    EXPECT_TRUE(rects[0].equals(CCRect(8, 0, 8, 16)));    // '1'
    EXPECT_TRUE(rects[1].equals(CCRect(32, 16, 8, 16)));  // '9'
    EXPECT_TRUE(rects[2].equals(CCRect(0, 0, 8, 16)));    // '0'
    label->setString("12:");
    // A character without a cell still takes up its 8 points of width: 3 x 8 = 24.
    EXPECT_EQ(label->getContentSize(), CCSize(24, 16));
    EXPECT_TRUE(label->getItemRects()[2].equals(CCRectZero));  // ':' is not in the map

    // The cell size comes from the plist, two cells of 8 making 16.
    CCLabelAtlas* fromPlist = CCLabelAtlas::create("77", "images/digits.plist");
    ASSERT_NE(fromPlist, nullptr);
    EXPECT_EQ(fromPlist->getContentSize(), CCSize(16, 16));
    EXPECT_EQ(CCLabelAtlas::create("1", "images/absent.png", 8, 16, '0'), nullptr);
}

}  // namespace
