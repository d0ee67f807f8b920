#pragma once
// Screens drawn for real, offscreen, over placeholder art from the real resource folder: each
// frame saved as a screenshot (in QOR_SCREENSHOT_DIR when set, for the screenshot check) and its
// colours counted, since a picture of one colour is a screen that was not really drawn.
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/ReferenceImage.h"
#include "engine/ResourcesTestSupport.h"

namespace shottest {

class ScreenshotTestBase : public restest::ResourcesTest {
protected:
    static constexpr int kWidth = 1024, kHeight = 768;

    void SetUp() override {
        ResourcesTest::SetUp();
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRoot(std::string(QOR_SOURCE_DIR) + "/data/resources/");
        cocos2d::CCTextureCache::setPlaceholdersEnabled(true);
        renderer = qor_test::startOffscreenRenderer(kWidth, kHeight);
        director = cocos2d::CCDirector::sharedDirector();
        if (!renderer) GTEST_SKIP() << "no OpenGL ES 2 context on this machine";
    }
    void TearDown() override {
        if (director) director->getTouchDispatcher()->removeAllDelegates();
        cocos2d::CCGLRenderer::purgeSharedRenderer();
        ResourcesTest::TearDown();
    }
    // Saves the last frame and counts its colours.
    size_t shoot(const std::string& name) {
        const char* dir = std::getenv("QOR_SCREENSHOT_DIR");
        const std::string path =
            (dir ? std::string(dir) + "/" : cocos2d::CCFileUtils::sharedFileUtils()->getWritablePath()) + name;
        EXPECT_TRUE(director->saveScreenshot(path)) << path;
        std::vector<unsigned char> rgba;
        int w = 0, h = 0;
        if (!qor_test::readPng(path, rgba, w, h)) return 0;
        std::set<uint32_t> colours;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4)
            colours.insert(uint32_t(rgba[i]) << 16 | uint32_t(rgba[i + 1]) << 8 | rgba[i + 2]);
        return colours.size();
    }
    void run(cocos2d::CCScene* scene, int frames) {
        director->runWithScene(scene);
        for (int i = 0; i < frames; ++i) director->mainLoop();
    }

    cocos2d::CCDirector* director = nullptr;
    cocos2d::CCGLRenderer* renderer = nullptr;
};

}  // namespace shottest
