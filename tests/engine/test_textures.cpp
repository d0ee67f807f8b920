#include <algorithm>

#include "ResourcesTestSupport.h"
#include "cocos-ext.h"
#include "textures/CCPlaceholderImage.h"

USING_NS_CC;
using restest::ResourcesTest;

namespace {

struct ImageCase {
    const char* file;
    int width, height;
    bool alpha;
    CCImage::EImageFormat format;
};

// The palette picture counts as having alpha because one of its palette entries is transparent.
const ImageCase kImages[] = {
    {"images/rgba_5x3.png", 5, 3, true, CCImage::kFmtPng},
    {"images/rgb_7x4.png", 7, 4, false, CCImage::kFmtPng},
    {"images/palette_3x2.png", 3, 2, true, CCImage::kFmtPng},
    {"images/photo_9x6.jpg", 9, 6, false, CCImage::kFmtJpg},
};

class TexturesTest : public ResourcesTest {};

TEST_F(TexturesTest, ImagesAndTexturesTakeTheirSizesFromTheFiles) {
    for (const ImageCase& c : kImages) {
        SCOPED_TRACE(c.file);
        CCImage image;
        ASSERT_TRUE(image.initWithImageFile(c.file));
        EXPECT_EQ(image.getWidth(), c.width);
        EXPECT_EQ(image.getHeight(), c.height);
        EXPECT_EQ(image.hasAlpha(), c.alpha);
        EXPECT_EQ(image.getFormat(), c.format);
        // Pictures without alpha are also held at four bytes per pixel: the 7x4 RGB file gives 7 *
        // 4 * 4 = 112 bytes.
        EXPECT_EQ(image.getDataLen(), c.width * c.height * 4);

        CCTexture2D* tex = CCTextureCache::sharedTextureCache()->addImage(c.file);
        ASSERT_NE(tex, nullptr);
        EXPECT_EQ(tex->getPixelsWide(), unsigned(c.width));
        EXPECT_EQ(tex->getPixelsHigh(), unsigned(c.height));
        EXPECT_EQ(tex->getContentSize(), CCSize(c.width, c.height));
        EXPECT_EQ(tex->getName(), 0u);  // headless: nothing uploaded
        // True for the rgba and palette PNGs; the opaque PNG and the JPEG have nothing to
        // multiply.
        EXPECT_EQ(tex->hasPremultipliedAlpha(), c.alpha && c.format == CCImage::kFmtPng);
    }
}

TEST_F(TexturesTest, PixelsAreRgbaFromTheTopWithPngAlphaPremultiplied) {
    CCImage rgba;
    ASSERT_TRUE(rgba.initWithImageFile("images/rgba_5x3.png"));
    const unsigned char* p = rgba.getData();
    // Colour is stored already scaled by alpha: a full red of 255 at alpha 128 becomes 255 * 128 /
    // 255 = 128.
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{128, 0, 0, 128}));
    // Skips two rows of 5 pixels and 4 more, so (2 * 5 + 4) * 4 = 56, the start of the last pixel
    // in 60 bytes.
    const unsigned char* last = p + (2 * 5 + 4) * 4;  // x 4, y 2
    EXPECT_EQ((std::vector<int>{last[0], last[1], last[2], last[3]}), (std::vector<int>{40, 160, 160, 255}));

    CCImage palette;
    ASSERT_TRUE(palette.initWithImageFile("images/palette_3x2.png"));
    EXPECT_EQ(palette.getData()[3], 0);    // palette entry 0 is transparent
    EXPECT_EQ(palette.getData()[7], 255);  // entry 1 opaque

    CCImage jpeg;
    ASSERT_TRUE(jpeg.initWithImageFile("images/photo_9x6.jpg"));
    // JPEG is lossy, so the red value may lie anywhere from 192 to 208, while the alpha that is
    // filled in must be exactly 255.
    EXPECT_NEAR(jpeg.getData()[0], 200, 8);
    EXPECT_EQ(jpeg.getData()[3], 255);
}

// A file cut short, a file that is no picture and an absent file must fail alike, both in CCImage
// and through the cache.
TEST_F(TexturesTest, BrokenAndMissingFilesAreRefused) {
    for (const char* file : {"images/truncated.png", "images/not_an_image.png", "images/nothing_here.png"}) {
        SCOPED_TRACE(file);
        CCImage image;
        EXPECT_FALSE(image.initWithImageFile(file));
        EXPECT_EQ(CCTextureCache::sharedTextureCache()->addImage(file), nullptr);
    }
    CCImage raw;
    unsigned char four[4] = {1, 2, 3, 4};
    // Raw data must cover width * height * 4 bytes: 2x2 needs 16 and is refused with 4, while 1x1
    // needs just those 4.
    EXPECT_FALSE(raw.initWithImageData(four, 4, CCImage::kFmtRawData, 2, 2));
    EXPECT_TRUE(raw.initWithImageData(four, 4, CCImage::kFmtRawData, 1, 1));
    // Failed loads leave no entry behind in the cache.
    EXPECT_EQ(CCTextureCache::sharedTextureCache()->count(), 0u);
}

TEST_F(TexturesTest, SavedPngReadsBackTheSamePixels) {
    CCImage image;
    ASSERT_TRUE(image.initWithImageFile("images/rgb_7x4.png"));
    std::string out = m_dir + "/copy.png";
    ASSERT_TRUE(image.saveToFile(out.c_str()));
    // The extension picks the format written, and one without an encoder is refused.
    EXPECT_FALSE(image.saveToFile((m_dir + "/copy.bmp").c_str()));
    CCImage jpeg;
    ASSERT_TRUE(image.saveToFile((m_dir + "/copy.jpg").c_str()));
    ASSERT_TRUE(jpeg.initWithImageFile((m_dir + "/copy.jpg").c_str()));
    EXPECT_EQ(jpeg.getWidth(), 7);
    EXPECT_EQ(jpeg.getFormat(), CCImage::kFmtJpg);
    CCImage back;
    ASSERT_TRUE(back.initWithImageFile(out.c_str()));
    // PNG is lossless, so the bytes must match exactly; for the JPEG copy above only width and
    // format are compared.
    EXPECT_EQ(back.pixels(), image.pixels());
    EXPECT_FALSE(back.hasAlpha());
}

TEST_F(TexturesTest, DefaultAlphaPixelFormatAppliesToPicturesWithAlpha) {
    // Set before the first load, since the format is chosen when a texture is made from its
    // picture.
    CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGBA4444);
    EXPECT_EQ(CCTexture2D::defaultAlphaPixelFormat(), kCCTexture2DPixelFormat_RGBA4444);
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    EXPECT_EQ(cache->addImage("images/rgba_5x3.png")->getPixelFormat(), kCCTexture2DPixelFormat_RGBA4444);
    // Four channels of 4 bits make 16. The second addImage returns the cached texture, so this
    // reads the same object as the line above.
    EXPECT_EQ(cache->addImage("images/rgba_5x3.png")->bitsPerPixelForFormat(), 16u);
    // The JPEG has no alpha, so the default for alpha pictures does not touch it.
    EXPECT_EQ(cache->addImage("images/photo_9x6.jpg")->getPixelFormat(), kCCTexture2DPixelFormat_RGB888);
}

TEST_F(TexturesTest, CacheKeysByFullPathAndRemovesOnlyUnusedTextures) {
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    CCTexture2D* a = cache->addImage("images/rgba_5x3.png");
    // A relative name and the full path of the same file lead to one entry, so the same pointer
    // comes back.
    EXPECT_EQ(cache->addImage(restest::fixture("images/rgba_5x3.png").c_str()), a);
    EXPECT_EQ(cache->textureForKey("images/rgba_5x3.png"), a);
    CCTexture2D* b = cache->addImage("images/rgb_7x4.png");
    CCTexture2D* c = cache->addImage("images/photo_9x6.jpg");
    EXPECT_EQ(cache->count(), 3u);

    b->retain();  // held by a sprite
    // The cache's reference is the only one on a and c, so both are freed here and their pointers
    // must not be used again. The extra retain saves b.
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->count(), 1u);
    EXPECT_EQ(cache->textureForKey("images/rgb_7x4.png"), b);
    // One reference is the cache's, the other is the retain above.
    EXPECT_EQ(b->retainCount(), 2u);

    // Removing a key gives up only the cache's reference: b drops from 2 to 1 and lives until the
    // release below.
    cache->removeTextureForKey("images/rgb_7x4.png");
    EXPECT_EQ(cache->count(), 0u);
    EXPECT_EQ(b->retainCount(), 1u);
    b->release();

    // Loaded anew because the earlier c went with the unused textures.
    c = cache->addImage("images/photo_9x6.jpg");
    cache->removeTexture(c);
    EXPECT_EQ(cache->textureForKey("images/photo_9x6.jpg"), nullptr);
    cache->addImage("images/photo_9x6.jpg");
    cache->removeAllTextures();
    EXPECT_EQ(cache->count(), 0u);
}

TEST_F(TexturesTest, PlaceholdersStandInForMissingImagesAndAreReportedOncePerPath) {
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    // With placeholders off the caller gets null, but the missing path is still logged.
    EXPECT_EQ(cache->addImage("art/placeholder-off.png"), nullptr);
    EXPECT_EQ(restest::countLogLines("art/placeholder-off.png"), 1);

    CCTextureCache::setPlaceholdersEnabled(true);
    CCTexture2D* p = cache->addImage("art/hero_1.png");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(CCTextureCache::isPlaceholder(p));
    EXPECT_EQ(p->getContentSize(), CCSize(64, 64));
    // The heroes' outline round a faint wash, which lets what lies under it show: not one
    // colour, and not the next folder's.
    const auto& px = p->getPixels();
    // Reads the RGBA of pixel (x, y) as ints, which gtest prints as numbers. w must be the real
    // width of the picture: (32, 50) at width 64 starts at byte (50 * 64 + 32) * 4 = 12928.
    auto at = [&](const std::vector<unsigned char>& v, int x, int y, int w) {
        const unsigned char* q = &v[(size_t(y) * w + x) * 4];
        return std::vector<int>{q[0], q[1], q[2], q[3]};
    };
    // (The name stands in the top left corner: the middle and the foot are the wash alone.)
    EXPECT_NE(at(px, 0, 0, 64), at(px, 32, 50, 64));
    // The wash is visible but faint, with alpha from 1 to 63.
    EXPECT_GT(at(px, 32, 50, 64)[3], 0);
    EXPECT_LT(at(px, 32, 50, 64)[3], 64);
    EXPECT_EQ(at(px, 32, 32, 64), at(px, 32, 50, 64));
    CCTexture2D* ui = cache->addImage("PublicUI/btn_ok.png");
    EXPECT_NE(at(ui->getPixels(), 0, 0, 64), at(px, 0, 0, 64));
    // Effects draw as an outline only, over a clear inside.
    CCTexture2D* glow = cache->addImage("BattleEffect/b_card_glow.png");
    EXPECT_EQ(at(glow->getPixels(), 0, 0, 64)[3], 255);
    EXPECT_EQ(at(glow->getPixels(), 32, 50, 64)[3], 0);
    // So do frames round something else; a border's background stays filled.
    for (const char* path : {"LoginUI/l_commander_border.png", "SocialUI/s_chat_room_frame.png"}) {
        CCTexture2D* frame = cache->addImage(path);
        EXPECT_EQ(at(frame->getPixels(), 0, 0, 64)[3], 255) << path;
        EXPECT_EQ(at(frame->getPixels(), 32, 50, 64)[3], 0) << path;
    }
    // A blank picture stands in as nothing at all.
    const auto& blank = cache->addImage("PublicUI/blank.png")->getPixels();
    EXPECT_TRUE(std::all_of(blank.begin(), blank.end(), [](unsigned char c) { return c == 0; }));
    // The name contains both border and bg; unlike the two frames above, it keeps its wash inside.
    CCTexture2D* panel = cache->addImage("homeUI/h_border_bg_1.png");
    EXPECT_GT(at(panel->getPixels(), 32, 50, 64)[3], 0);
    // A sheet's size is the placeholder's size.
    CCTextureCache::setPlaceholderSize("art/sheet_sized.png", CCSize(200, 90));
    EXPECT_EQ(cache->addImage("art/sheet_sized.png")->getContentSize(), CCSize(200, 90));
    // A listing of own sizes: first matching line wins, frame data over the listing, bad lines
    // described and skipped, sizes bounded; a frame is clear inside, whatever its name.
    std::vector<std::string> problems;
    // Returns the number of lines accepted. Of ten lines the first is a comment and the last four
    // are malformed, which leaves 5.
    EXPECT_EQ(CCTextureCache::addPlaceholderSizes("# backgrounds\n"
                                                  "town/map_*.jpg 1136x640\n"
                                                  "town/window_bg.png 300x200 frame  # round the town\n"
                                                  "town/* 10x10  # not reached for maps\n"
                                                  "art/sheet_sized.png 5x5\n"
                                                  "huge/*.png 100000x20\n"
                                                  "town/bad.jpg 0x640\n"
                                                  "town/worse.jpg wide\n"
                                                  "town/thick.png 40x40 thick\n"
                                                  "town/twice.png 40x40 frame frame\n",
                                                  &problems),
              5);
    // Comment lines count in the numbering. Refused are a zero width, a size that is not
    // WIDTHxHEIGHT, an unknown word after the size, and the word frame given twice.
    EXPECT_EQ(problems, (std::vector<std::string>{"line 7: not PATTERN WIDTHxHEIGHT [frame]",
                                                 "line 8: not PATTERN WIDTHxHEIGHT [frame]",
                                                 "line 9: not PATTERN WIDTHxHEIGHT [frame]",
                                                 "line 10: not PATTERN WIDTHxHEIGHT [frame]"}));
    EXPECT_EQ(cache->addImage("town/map_3.jpg")->getContentSize(), CCSize(1136, 640));
    CCTexture2D* window = cache->addImage("town/window_bg.png");
    ASSERT_EQ(window->getContentSize(), CCSize(300, 200));
    // Left edge at half height, where the outline is opaque; the next check looks well inside,
    // where a frame is clear.
    EXPECT_EQ(at(window->getPixels(), 0, 100, 300)[3], 255);
    EXPECT_EQ(at(window->getPixels(), 150, 150, 300)[3], 0);
    EXPECT_TRUE(CCPlaceholderImage::isFrame(window));
    // The glow is also drawn clear inside, but that does not make it a frame.
    EXPECT_FALSE(CCPlaceholderImage::isFrame(glow));
    EXPECT_GT(at(cache->addImage("town/map_3.jpg")->getPixels(), 568, 500, 1136)[3], 0);
    EXPECT_EQ(cache->addImage("town/gate.png")->getContentSize(), CCSize(10, 10));
    // The width of 100000 is cut to 4096, and the height, being in range, stays 20.
    EXPECT_EQ(cache->addImage("huge/x.png")->getContentSize(), CCSize(4096, 20));
    // A view's own size for its art stands behind the listing.
    CCTextureCache::setFallbackPlaceholderSize("town/*", CCSize(30, 30));
    CCTextureCache::setFallbackPlaceholderSize("boss/*", CCSize(30, 30));
    // The same pattern set again replaces the earlier size, so boss/body.png below gets 300x200
    // and not 30x30.
    CCTextureCache::setFallbackPlaceholderSize("boss/*", CCSize(300, 200));
    EXPECT_EQ(cache->addImage("town/wall.png")->getContentSize(), CCSize(10, 10));
    EXPECT_EQ(cache->addImage("boss/body.png")->getContentSize(), CCSize(300, 200));
    CCTextureCache::clearPlaceholderSizes();
    EXPECT_EQ(cache->addImage("other/map_3.jpg")->getContentSize(), CCSize(64, 64));

    EXPECT_EQ(cache->addImage("art/hero_1.png"), p);
    cache->addImage("art/hero_2.png");
    // The record of reported paths outlives the cache: asking a new cache for hero_1 must not log
    // it a second time.
    CCTextureCache::purgeSharedTextureCache();
    CCTextureCache::sharedTextureCache()->addImage("art/hero_1.png");
    EXPECT_EQ(restest::countLogLines("art/hero_1.png"), 1);
    EXPECT_EQ(restest::countLogLines("art/hero_2.png"), 1);
    // Placeholders are not cached under the path: the real file is used once it exists.
    EXPECT_EQ(CCTextureCache::sharedTextureCache()->count(), 0u);
    EXPECT_FALSE(
        CCTextureCache::isPlaceholder(CCTextureCache::sharedTextureCache()->addImage("images/rgb_7x4.png")));
}

}  // namespace

namespace {

// A nine-slice box cut from a rectangle of a missing picture larger than its placeholder: the
// slices come from a stand-in of the rectangle's size, so the box's middle is the faint wash and
// not the outline stretched across it; a rectangle within the placeholder keeps the usual one.
TEST_F(TexturesTest, ANineSliceBoxOfAMissingPictureStandsInAtItsRectanglesSize) {
    CCTextureCache::setPlaceholdersEnabled(true);
    CCTexture2D* usual = CCTextureCache::sharedTextureCache()->addImage("Map/value_box.png");
    ASSERT_NE(usual, nullptr);
    // Each side is the larger of 64 and what the box needs. A 168x44 rectangle gives 168x64. With
    // no rectangle the insets decide: 2 * 26 + 1 = 53 stays at 64, and 2 * 40 + 1 = 81 exceeds it.
    // The 40x40 rectangle fits, so the size stays 64x64.
    const struct {
        CCRect rect, insets;
        CCSize texture;
    } cases[] = {
        {CCRect(0, 0, 168, 44), CCRect(20, 20, 128, 4), CCSize(168, 64)},
        {CCRectZero, CCRect(26, 40, 1, 1), CCSize(64, 81)},
        {CCRect(0, 0, 40, 40), CCRect(10, 10, 20, 20), CCSize(64, 64)},
    };
    for (const auto& c : cases) {
        extension::CCScale9Sprite* box = extension::CCScale9Sprite::create("Map/value_box.png", c.rect, c.insets);
        ASSERT_NE(box, nullptr);
        CCTexture2D* texture = box->getPiece(extension::CCScale9Sprite::kCentre)->getTexture();
        EXPECT_TRUE(CCTextureCache::isPlaceholder(texture));
        EXPECT_EQ(c.texture, texture->getContentSize());
        // Only a box that needs no more than 64x64 shares the usual texture; a larger one must
        // have a different object.
        EXPECT_EQ(c.texture == CCSize(64, 64), texture == usual);
        // The middle of the box is the wash, well short of the outline's full cover.
        const int w = int(c.texture.width), h = int(c.texture.height);
        // Alpha of the pixel at x 3 in the middle row, just inside the left outline. For 168x64
        // that is byte (32 * 168 + 3) * 4 + 3 = 21519.
        EXPECT_LT(texture->getPixels()[(size_t(h / 2) * w + 3) * 4 + 3], 64);
    }
    CCTextureCache::setPlaceholdersEnabled(false);
}

TEST_F(TexturesTest, StandInsAreDrawnWhenReadAndGoWithTheirLastHolder) {
    CCTextureCache::setPlaceholdersEnabled(true);
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    CCTexture2D* shown = cache->addImage("art/kept_hero.png");
    ASSERT_NE(shown, nullptr);
    // Headless nothing reads a stand-in, so it holds no pixels until asked for them.
    EXPECT_FALSE(shown->holdsPixels());
    // The drawing depends on path and size alone, so a separate call serves as the expected
    // picture.
    std::vector<unsigned char> drawn = CCPlaceholderImage::draw("art/kept_hero.png", 64, 64);
    EXPECT_EQ(shown->getPixels(), drawn);
    // The read above made the pixels, and the texture keeps them from then on.
    EXPECT_TRUE(shown->holdsPixels());

    shown->retain();  // a sprite of the next scene
    CCTexture2D* gone = cache->addImage("art/gone_hero.png");
    EXPECT_TRUE(CCTextureCache::isPlaceholder(gone));
    // Nothing but the cache's side holds gone, so its pointer must not be used after this; shown
    // survives through the retain.
    cache->removeUnusedTextures();
    EXPECT_TRUE(CCTextureCache::isPlaceholder(shown));
    EXPECT_EQ(cache->addImage("art/kept_hero.png"), shown);
    // The one nothing held is drawn again, the same, when asked for once more.
    EXPECT_EQ(cache->addImage("art/gone_hero.png")->getPixels(),
              CCPlaceholderImage::draw("art/gone_hero.png", 64, 64));
    // A purge keeps a stand-in still shown known as one, and hands it to the next cache.
    CCTextureCache::purgeSharedTextureCache();
    EXPECT_TRUE(CCTextureCache::isPlaceholder(shown));
    // The new cache returns the very object the test still holds instead of drawing a second one
    // for the path.
    EXPECT_EQ(CCTextureCache::sharedTextureCache()->addImage("art/kept_hero.png"), shown);
    // Gives back the test's own reference, so it has to come after the last use of shown.
    shown->release();
}

// A render target that has only been cleared needs to remember just a colour; the bytes are made
// when pixels() asks for them.
TEST_F(TexturesTest, ClearedRenderTexturesMakeTheirColourWhenRead) {
    CCRenderTexture* rt = CCRenderTexture::create(3, 2);
    ASSERT_NE(rt, nullptr);
    CCTexture2D* texture = rt->getSprite()->getTexture();
    EXPECT_FALSE(texture->holdsPixels());
    // A new target reads as fully transparent black, 3 * 2 * 4 = 24 zero bytes.
    EXPECT_EQ(rt->pixels(), std::vector<unsigned char>(3 * 2 * 4, 0));
    rt->clear(1, 0, 0, 1);
    // Although the pixels were read just before, clearing leaves none held until the next read.
    EXPECT_FALSE(texture->holdsPixels());
    const std::vector<unsigned char>& red = rt->pixels();
    ASSERT_EQ(red.size(), 3u * 2 * 4);
    // Steps one pixel of four bytes at a time, so all six pixels must be opaque red; the float
    // components 1 and 0 become 255 and 0.
    for (size_t i = 0; i < red.size(); i += 4)
        EXPECT_EQ((std::vector<int>{red[i], red[i + 1], red[i + 2], red[i + 3]}), (std::vector<int>{255, 0, 0, 255}));
}

}  // namespace
