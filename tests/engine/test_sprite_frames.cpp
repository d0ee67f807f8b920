/*
 * Checks how sprite sheet and animation plists turn into named frames and animations, and what the
 * shared caches keep, drop or make up when input is missing or bad. The tests load fixtures by
 * path into the CCSpriteFrameCache, CCAnimationCache and CCTextureCache singletons, look the
 * results up by name and compare pointers, rects and counts. Those caches outlive a test, so the
 * expected counts depend on starting with empty ones, which is why the fixture purges them on
 * teardown. Textures go through the shared texture cache, so comparing pointers proves that two
 * routes reach the same picture.
 */
#include "ResourcesTestSupport.h"

USING_NS_CC;
using restest::ResourcesTest;

namespace {

class SpriteFramesTest : public ResourcesTest {
protected:
    // Animations hold references to frames and frames to textures, so the caches are emptied from
    // the outermost user inwards, before the base teardown runs.
    void TearDown() override {
        CCAnimationCache::purgeSharedAnimationCache();
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        ResourcesTest::TearDown();
    }
};

// The same two frames in each format; only formats 2 and 3 can say "rotated".
TEST_F(SpriteFramesTest, SheetsOfEveryFormatGiveTheSameFrames) {
    // The prefix keeps the frame names of the four sheets apart, so they can sit in one cache
    // together; the total at the end of the test counts on that.
    struct Case {
        const char* plist;
        const char* prefix;
        bool rotatedB;
    } cases[] = {{"sheets/f0.plist", "f0", false},
                 {"sheets/f1.plist", "f1", false},
                 {"sheets/f2.plist", "f2", true},
                 {"sheets/f3.plist", "f3", true}};
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    // Loaded before the sheets, so the pointer comparison below shows that a plist picks up the
    // texture already cached and does not load a second one.
    CCTexture2D* sheet = CCTextureCache::sharedTextureCache()->addImage("sheets/sheet.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plist);
        cache->addSpriteFramesWithFile(c.plist);
        CCSpriteFrame* a = cache->spriteFrameByName((std::string(c.prefix) + "_a.png").c_str());
        CCSpriteFrame* b = cache->spriteFrameByName((std::string(c.prefix) + "_b.png").c_str());
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a->getTexture(), sheet);
        EXPECT_TRUE(a->getRect().equals(CCRect(1, 2, 10, 12)));
        EXPECT_FALSE(a->isRotated());
        // The 10 x 12 rect was trimmed from 14 x 16. Centred it would leave 2 points on every
        // side; the offset (1,-1) moves it to 3 from the left and 1 from the bottom.
        EXPECT_EQ(a->getOffset(), CCPoint(1, -1));
        EXPECT_EQ(a->getOriginalSize(), CCSize(14, 16));
        // The rect gives the size of the upright picture, 8 x 6, even where the sheet stores it
        // turned, so the expected value is the same for the four formats.
        EXPECT_TRUE(b->getRect().equals(CCRect(20, 3, 8, 6)));
        EXPECT_EQ(b->isRotated(), c.rotatedB);
        EXPECT_EQ(b->getOriginalSize(), CCSize(8, 6));
    }
    // Four sheets of two frames make 8. The alias is not counted as a frame of its own: looking it
    // up gives the very object stored under the real name.
    EXPECT_EQ(cache->count(), 8u);
    EXPECT_EQ(cache->spriteFrameByName("alias_a"), cache->spriteFrameByName("f3_a.png"));
    EXPECT_EQ(cache->spriteFrameByName("nothing.png"), nullptr);
}

TEST_F(SpriteFramesTest, MalformedSheetsAddNothingAndSaySo) {
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    for (const char* plist : {"sheets/malformed.plist", "sheets/noframes.plist", "sheets/badformat.plist",
                              "sheets/absent.plist"}) {
        SCOPED_TRACE(plist);
        // Emptied for each file, so that a message about one bad sheet cannot satisfy the check
        // for the next.
        restest::logLines().clear();
        cache->addSpriteFramesWithFile(plist);
        EXPECT_EQ(cache->count(), 0u);
        EXPECT_GE(restest::countLogLines("CCSpriteFrameCache"), 1);
    }
}

TEST_F(SpriteFramesTest, RemovingFramesByFileByUseAndByPurge) {
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    cache->addSpriteFramesWithFile("sheets/f1.plist");
    cache->addSpriteFramesWithFile("sheets/f2.plist");
    EXPECT_EQ(cache->count(), 4u);

    cache->removeSpriteFramesFromFile("sheets/f1.plist");
    EXPECT_EQ(cache->count(), 2u);
    EXPECT_EQ(cache->spriteFrameByName("f1_a.png"), nullptr);
    cache->addSpriteFramesWithFile("sheets/f1.plist");  // read again once removed
    EXPECT_EQ(cache->count(), 4u);

    // The extra reference is what marks this frame as used. The other three are held by the cache
    // alone, so the sweep takes the count from 4 to 1.
    CCSpriteFrame* kept = cache->spriteFrameByName("f2_b.png");
    kept->retain();
    cache->removeUnusedSpriteFrames();
    EXPECT_EQ(cache->count(), 1u);
    EXPECT_EQ(cache->spriteFrameByName("f2_b.png"), kept);
    cache->addSpriteFramesWithFile("sheets/f2.plist");  // the sheet is read again; the kept frame stays
    EXPECT_EQ(cache->spriteFrameByName("f2_b.png"), kept);
    EXPECT_EQ(cache->count(), 2u);

    // Purging drops the cache's reference and leaves the one taken above, so the count of 1 shows
    // that the cache neither leaked nor over-released the frame. The next call for the shared
    // cache makes a new, empty one.
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    EXPECT_EQ(kept->retainCount(), 1u);
    kept->release();
    EXPECT_EQ(CCSpriteFrameCache::sharedSpriteFrameCache()->count(), 0u);
}

TEST_F(SpriteFramesTest, ExplicitTextureAndFileNameFrames) {
    CCTexture2D* tex = CCTextureCache::sharedTextureCache()->addImage("images/rgba_5x3.png");
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    // A texture passed in wins over the sheet that the plist resolves to by itself.
    cache->addSpriteFramesWithFile("sheets/f0.plist", tex);
    EXPECT_EQ(cache->spriteFrameByName("f0_a.png")->getTexture(), tex);

    // This frame knows just a file name and a rect. Asking it for its texture leaves the picture
    // in the shared cache under that same name, and with no original size given the rect's size
    // serves.
    CCSpriteFrame* lazy = CCSpriteFrame::create("images/rgb_7x4.png", CCRect(1, 1, 3, 2));
    CCTexture2D* loaded = lazy->getTexture();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded, CCTextureCache::sharedTextureCache()->textureForKey("images/rgb_7x4.png"));
    EXPECT_EQ(lazy->getOriginalSize(), CCSize(3, 2));
    // A copy comes back owned by the caller, unlike the autoreleased result of create, so it is
    // released by hand below.
    auto* copy = static_cast<CCSpriteFrame*>(lazy->copy());
    EXPECT_TRUE(copy->getRect().equals(lazy->getRect()));
    EXPECT_EQ(copy->getTexture(), lazy->getTexture());
    copy->release();
}

// Missing art with placeholders on: each frame stands in whole, at the size its data gives.
TEST_F(SpriteFramesTest, FramesOfMissingArtStandInAtTheirOwnSize) {
    CCTextureCache::setPlaceholdersEnabled(true);
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    // No sheet at all: a frame named for the sheet is a picture beside it, sized by the listing,
    // else by the view's own size, else the plain size.
    CCTextureCache::addPlaceholderSizes("Boss/slime/b_boss_slime_small_ani_*.png 176x150\n");
    // This pattern does not match the small_ani names, so the two sizes cannot be mixed up. The
    // hit frame below matches neither pattern and ends at 64 x 64.
    CCTextureCache::setFallbackPlaceholderSize("Boss/slime/b_boss_slime_ani_*", CCSize(460, 330));
    for (const char* sheet : {"Boss/slime/b_boss_slime_small_ani.plist", "Boss/slime/b_boss_slime_ani.plist",
                              "Boss/slime/b_boss_slime.plist"})
        cache->addSpriteFramesWithFile(sheet);
    const struct {
        const char* frame;
        CCSize size;
        const char* picture;
    } cases[] = {{"b_boss_slime_small_ani_001.png", CCSize(176, 150), "Boss/slime/b_boss_slime_small_ani_001.png"},
                 {"b_boss_slime_ani_016.png", CCSize(460, 330), "Boss/slime/b_boss_slime_ani_016.png"},
                 {"b_boss_slime_hit.png", CCSize(64, 64), "Boss/slime/b_boss_slime_hit.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        CCSprite* sprite = CCSprite::createWithSpriteFrameName(c.frame);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), c.size);
        EXPECT_TRUE(CCTextureCache::isPlaceholder(sprite->getTexture()));
        EXPECT_EQ(sprite->getTexture(), CCTextureCache::sharedTextureCache()->addImage(c.picture));
    }
    EXPECT_EQ(cache->spriteFrameByName("b_hero_1.png"), nullptr);  // of no missing sheet
    EXPECT_EQ(cache->count(), 0u);
    cache->removeSpriteFramesFromFile("Boss/slime/b_boss_slime_small_ani.plist");
    EXPECT_EQ(cache->placeholderCount(), 2u);

    // A sheet whose picture is missing: each frame gets a stand-in of its own original size.
    const std::string plist = m_dir + "/gone.plist";
    FILE* f = fopen(plist.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
          "<key>frames</key><dict>"
          "<key>gone_a.png</key><dict><key>frame</key><string>{{0,0},{100,80}}</string>"
          "<key>offset</key><string>{2,-3}</string><key>rotated</key><true/>"
          "<key>sourceSize</key><string>{120,90}</string></dict>"
          "<key>gone_b.png</key><dict><key>frame</key><string>{{100,0},{30,40}}</string>"
          "<key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{30,40}</string></dict>"
          "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
          "<key>textureFileName</key><string>gone.png</string><key>size</key><string>{256,128}</string>"
          "</dict></dict></plist>\n",
          f);
    fclose(f);
    cache->addSpriteFramesWithFile(plist.c_str());
    CCSpriteFrame* a = cache->spriteFrameByName("gone_a.png");
    CCSpriteFrame* b = cache->spriteFrameByName("gone_b.png");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a->getTexture(), b->getTexture());
    EXPECT_EQ(a->getTexture()->getContentSize(), CCSize(120, 90));
    EXPECT_TRUE(a->getRect().equals(CCRect(0, 0, 120, 90)));
    EXPECT_FALSE(a->isRotated());
    EXPECT_EQ(a->getOriginalSize(), CCSize(120, 90));
    EXPECT_EQ(b->getTexture()->getContentSize(), CCSize(30, 40));
    EXPECT_TRUE(CCTextureCache::isPlaceholder(b->getTexture()));
    // The sizes were registered through static calls, not on a cache object, so the test clears
    // them itself.
    CCTextureCache::clearPlaceholderSizes();
}

TEST_F(SpriteFramesTest, AnimationsFromAPlistWithDelayUnitsLoopsAndRestore) {
    CCAnimationCache* anims = CCAnimationCache::sharedAnimationCache();
    // No sheet is loaded by the test: the f2 frames that walk uses, compared further down, come in
    // through the animation file.
    anims->addAnimationsWithFile("sheets/animations.plist");
    CCAnimation* walk = anims->animationByName("walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->getFrames()->count(), 3u);
    // Three frames but 4 units, so the frames do not all last equally long. The duration is units
    // times delay per unit: 4 x 0.1 = 0.4 seconds.
    EXPECT_FLOAT_EQ(walk->getTotalDelayUnits(), 4);
    EXPECT_FLOAT_EQ(walk->getDelayPerUnit(), 0.1f);
    EXPECT_FLOAT_EQ(walk->getDuration(), 0.4f);
    EXPECT_EQ(walk->getLoops(), 2u);
    EXPECT_TRUE(walk->getRestoreOriginalFrame());
    anims->addAnimationsWithFile("sheets/animations_v1.plist");
    CCAnimation* blink = anims->animationByName("blink");
    ASSERT_NE(blink, nullptr);
    EXPECT_EQ(blink->getFrames()->count(), 2u);  // the frame the cache lacks is left out
    EXPECT_FLOAT_EQ(blink->getDuration(), 0.4f);
    EXPECT_EQ(blink->getLoops(), 1u);
    EXPECT_FALSE(blink->getRestoreOriginalFrame());

    // Compared by pointer: the animation refers to the cache's own frame, not to a copy of it.
    auto* second = static_cast<CCAnimationFrame*>(walk->getFrames()->objectAtIndex(1));
    EXPECT_EQ(second->getSpriteFrame(),
              CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("f2_b.png"));

    CCArray* frames = CCArray::create();
    frames->addObject(CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("f2_a.png"));
    frames->addObject(CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("f2_b.png"));
    // Frames given as an array count one unit each, 2 x 0.05 = 0.1 seconds. The picture added by
    // file name brings a third unit.
    CCAnimation* simple = CCAnimation::createWithSpriteFrames(frames, 0.05f);
    EXPECT_FLOAT_EQ(simple->getDuration(), 0.1f);
    simple->addSpriteFrameWithFileName("images/rgb_7x4.png");
    EXPECT_FLOAT_EQ(simple->getTotalDelayUnits(), 3);
    anims->addAnimation(simple, "simple");
    EXPECT_EQ(anims->animationByName("simple"), simple);
    anims->removeAnimationByName("simple");
    EXPECT_EQ(anims->animationByName("simple"), nullptr);
}

}  // namespace
