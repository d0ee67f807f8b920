#pragma once
// Compares the director's last frame with a committed reference picture.
// QOR_UPDATE_RENDER_REFERENCE=1 writes the reference instead (then look at it before committing).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cocos2d.h"

namespace qor_test {

// Draws width x height design points with the real renderer offscreen, on a fixed clock; null
// when the machine has no OpenGL ES 2 context.
inline cocos2d::CCGLRenderer* startOffscreenRenderer(int width, int height) {
    cocos2d::CCEGLView* view = cocos2d::CCEGLView::sharedOpenGLView();
    view->setFrameSize(width, height);
    view->setDesignResolutionSize(width, height, cocos2d::kResolutionExactFit);
    cocos2d::CCDirector* director = cocos2d::CCDirector::sharedDirector();
    director->setOpenGLView(view);
    director->setClock(cocos2d::CCFixedClock::create());
    return cocos2d::CCGLRenderer::start(width, height);
}

inline bool readPng(const std::string& path, std::vector<unsigned char>& rgba, int& w, int& h) {
    cocos2d::CCImage image;
    if (!image.initWithImageFile(path.c_str())) return false;
    w = image.getWidth(), h = image.getHeight();
    const unsigned char* d = image.getData();
    rgba.assign(d, d + size_t(w) * h * 4);
    return true;
}

// Saves the last frame as `drawnName` in the writable directory and checks it against
// `reference`, channel by channel within `tolerance`.
inline void expectFrameMatchesReference(const std::string& reference, const std::string& drawnName,
                                        int tolerance) {
    auto* director = cocos2d::CCDirector::sharedDirector();
    const std::string drawn = cocos2d::CCFileUtils::sharedFileUtils()->getWritablePath() + drawnName;
    ASSERT_TRUE(director->saveScreenshot(drawn));
    if (getenv("QOR_UPDATE_RENDER_REFERENCE")) {
        ASSERT_TRUE(director->saveScreenshot(reference));
        GTEST_SKIP() << "reference written to " << reference;
    }
    std::vector<unsigned char> expected, got;
    int ew = 0, eh = 0, gw = 0, gh = 0;
    ASSERT_TRUE(readPng(reference, expected, ew, eh)) << "missing reference picture " << reference;
    ASSERT_TRUE(readPng(drawn, got, gw, gh));
    ASSERT_EQ(ew, gw);
    ASSERT_EQ(eh, gh);
    int worst = 0;
    size_t off = 0;
    for (size_t i = 0; i < got.size(); ++i) {
        int d = std::abs(int(got[i]) - int(expected[i]));
        if (d > worst) worst = d, off = i;
    }
    EXPECT_LE(worst, tolerance) << "at pixel " << (off / 4) % size_t(gw) << "," << (off / 4) / size_t(gw)
                                << " (drawn: " << drawn << ")";
}

}  // namespace qor_test
