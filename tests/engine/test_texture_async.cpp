/*
 * Checks how CCTextureCache hands textures loaded in the background back to their targets. A test
 * queues paths with addImageAsync and steps the shared scheduler by hand, because results of
 * queued loads are delivered from its updates. A recorder object notes texture, thread and frame
 * number of each delivery. The frame number belongs to the fixture and the recorder reads it
 * through a pointer, so a recorded 0 means the callback came before any step. The cases cover
 * order, cached hits, failed loads and a purge.
 */
#include <chrono>
#include <thread>

#include "ResourcesTestSupport.h"

USING_NS_CC;
using restest::ResourcesTest;

namespace {

// Records each callback: the texture, whether it came on the main thread, and the frame.
class Loader : public CCObject {
public:
    struct Call {
        CCTexture2D* texture;
        bool mainThread;
        int frame;
    };
    std::vector<Call> calls;
    // loaded() reads through this pointer, so it has to be set before the object is handed to the
    // cache, as loader() does.
    int* frame = nullptr;
    // Taken at construction, so the object must be created on the thread that steps the scheduler.
    std::thread::id mainThread = std::this_thread::get_id();
    void loaded(CCObject* texture) {
        // The pointer is stored without a retain. A failed load arrives as null, which the cast
        // keeps null.
        calls.push_back(
            {static_cast<CCTexture2D*>(texture), std::this_thread::get_id() == mainThread, *frame});
    }
};

class TextureAsyncTest : public ResourcesTest {
protected:
    void TearDown() override {
        CCDirector::purgeSharedDirector();
        ResourcesTest::TearDown();
    }
    // Counts before updating, so a callback from the first step records frame 1.
    void frame() {
        ++m_frame;
        CCDirector::sharedDirector()->getScheduler()->update(1.0f / 30);
    }
    // Steps frames (letting the worker run) until n callbacks arrived or a generous limit.
    void framesUntil(Loader& loader, size_t n) {
        // n is the total recorded so far, not the number still to come. After 2000 steps, at least
        // two seconds of sleeping, the loop gives up silently, so callers check the size before
        // indexing.
        for (int i = 0; i < 2000 && loader.calls.size() < n; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            frame();
        }
    }
    // The autorelease pool owns the only reference; a test that needs its own must retain.
    Loader* loader() {
        auto* l = new Loader();
        l->autorelease();
        l->frame = &m_frame;
        return l;
    }
    int m_frame = 0;
};

TEST_F(TextureAsyncTest, CallbacksComeOnTheMainThreadOnLaterFramesInOrder) {
    Loader* l = loader();
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    const char* files[] = {"images/photo_9x6.jpg", "images/rgba_5x3.png", "images/rgb_7x4.png"};
    for (const char* f : files) cache->addImageAsync(f, l, callfuncO_selector(Loader::loaded));
    EXPECT_TRUE(l->calls.empty());  // never inside the call for an uncached file
    framesUntil(*l, 3);
    ASSERT_EQ(l->calls.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(files[i]);
        EXPECT_TRUE(l->calls[i].mainThread);
        EXPECT_GE(l->calls[i].frame, 1);
        EXPECT_EQ(l->calls[i].texture, cache->textureForKey(files[i]));
    }
    EXPECT_EQ(l->calls[0].texture->getPixelsWide(), 9u);
    EXPECT_EQ(l->calls[2].texture->getPixelsHigh(), 4u);
    EXPECT_EQ(cache->pendingAsyncCount(), 0u);
    // With the queue empty the cache has also taken its polling selector off the scheduler.
    EXPECT_FALSE(CCDirector::sharedDirector()->getScheduler()->isScheduled(
        schedule_selector(CCTextureCache::addImageAsyncCallBack), cache));
}

TEST_F(TextureAsyncTest, CachedTexturesAreHandedOverAtOnce) {
    Loader* l = loader();
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    CCTexture2D* tex = cache->addImage("images/rgb_7x4.png");
    cache->addImageAsync("images/rgb_7x4.png", l, callfuncO_selector(Loader::loaded));
    ASSERT_EQ(l->calls.size(), 1u);
    EXPECT_EQ(l->calls[0].texture, tex);
    // Frame 0 shows that the callback ran inside addImageAsync.
    EXPECT_EQ(l->calls[0].frame, 0);

    // The same file asked twice before it loads is decoded into one texture.
    cache->addImageAsync("images/photo_9x6.jpg", l, callfuncO_selector(Loader::loaded));
    cache->addImageAsync("images/photo_9x6.jpg", l, callfuncO_selector(Loader::loaded));
    // One call was already recorded above, so 3 waits for the two new ones.
    framesUntil(*l, 3);
    ASSERT_EQ(l->calls.size(), 3u);
    EXPECT_EQ(l->calls[1].texture, l->calls[2].texture);
}

TEST_F(TextureAsyncTest, MissingFilesAreHandedOverAsNullOrAsThePlaceholder) {
    Loader* l = loader();
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    cache->addImageAsync("images/absent-async.png", l, callfuncO_selector(Loader::loaded));
    cache->addImageAsync("images/truncated.png", l, callfuncO_selector(Loader::loaded));
    framesUntil(*l, 2);
    ASSERT_EQ(l->calls.size(), 2u);
    EXPECT_EQ(l->calls[0].texture, nullptr);
    EXPECT_EQ(l->calls[1].texture, nullptr);

    CCTextureCache::setPlaceholdersEnabled(true);
    cache->addImageAsync("images/absent-async-2.png", l, callfuncO_selector(Loader::loaded));
    framesUntil(*l, 3);
    ASSERT_EQ(l->calls.size(), 3u);
    EXPECT_TRUE(CCTextureCache::isPlaceholder(l->calls[2].texture));
    EXPECT_EQ(restest::countLogLines("absent-async-2.png"), 1);
}

TEST_F(TextureAsyncTest, PurgingWithLoadsPendingCallsNothingBackAndReleasesTargets) {
    Loader* l = loader();
    l->retain();
    for (int i = 0; i < 5; ++i)
        CCTextureCache::sharedTextureCache()->addImageAsync("images/photo_9x6.jpg", l,
                                                            callfuncO_selector(Loader::loaded));
    EXPECT_GT(l->retainCount(), 1u);
    CCTextureCache::purgeSharedTextureCache();
    // Stepping on gives a leftover delivery the chance to show itself.
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_TRUE(l->calls.empty());
    EXPECT_EQ(l->retainCount(), 2u);  // the test's reference and the pool's
    l->release();
}

}  // namespace
