#pragma once
// Screens drawn for real, offscreen, over placeholder art from the real resource folder: each
// frame saved as a screenshot (in QOR_SCREENSHOT_DIR when set, for the screenshot check) and its
// colours counted, since a picture of one colour is a screen that was not really drawn. Each
// picture gets the player's-eye check too: its findings are printed, and with QOR_EYE_CHECK=fail
// they fail the test.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/ReferenceImage.h"
#include "engine/ResourcesTestSupport.h"
#include "ui/eye/PlayerEye.h"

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
        lookAsAPlayer(name, rgba, w, h);
        std::set<uint32_t> colours;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4)
            colours.insert(uint32_t(rgba[i]) << 16 | uint32_t(rgba[i + 1]) << 8 | rgba[i + 2]);
        return colours.size();
    }
    void lookAsAPlayer(const std::string& name, const std::vector<unsigned char>& rgba, int w, int h) {
        const char* mode = std::getenv("QOR_EYE_CHECK");
        if (mode && !std::strcmp(mode, "off")) return;
        eye::PlayerEye eyes;
        eyes.addKeysFromFiles();
        std::ifstream table(std::string(QOR_SOURCE_DIR) + "/tests/fixtures/app/eye_accepted.txt");
        std::string error;
        EXPECT_TRUE(eyes.loadAccepted(std::string(std::istreambuf_iterator<char>(table), {}), &error)) << error;
        cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
        eye::Frame frame;
        frame.pixels = rgba.data(), frame.width = w, frame.height = h;
        frame.viewport = view->getViewPortRect();
        frame.scaleX = view->getScaleX(), frame.scaleY = view->getScaleY();
        for (const eye::Finding& f : eyes.check(director->getRunningScene(), &frame)) {
            std::printf("%s [%s]\n", eye::PlayerEye::format(f).c_str(), name.c_str());
            if (mode && !std::strcmp(mode, "fail")) ADD_FAILURE() << eye::PlayerEye::format(f);
        }
    }
    void run(cocos2d::CCScene* scene, int frames) {
        director->runWithScene(scene);
        for (int i = 0; i < frames; ++i) director->mainLoop();
    }

    cocos2d::CCDirector* director = nullptr;
    cocos2d::CCGLRenderer* renderer = nullptr;
};

}  // namespace shottest
