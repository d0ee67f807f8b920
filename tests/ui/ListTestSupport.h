#pragma once
// The list widgets' tests: the UI fixture with the list art as resources, a finger that moves in
// steps, and a receiver of numbered callbacks.
#include <vector>

#include "UiTestSupport.h"

namespace uitest {

class ListTest : public UiTest {
protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        cocos2d::CCFileUtils::sharedFileUtils()->setResourceRoot(std::string(QOR_TEST_FIXTURES) + "/ui/res/");
    }
    void TearDown() override {
        uitest::UiTest::TearDown();
        cocos2d::CCFileUtils::purgeFileUtils();
    }
    // Moves the touch from one point to another in n equal moves.
    void drag(float x0, float y0, float x1, float y1, int n, bool lift = true) {
        touch(cocos2d::kCCTouchPhaseBegan, x0, y0);
        for (int i = 1; i <= n; ++i)
            touch(cocos2d::kCCTouchPhaseMoved, x0 + (x1 - x0) * i / n, y0 + (y1 - y0) * i / n);
        if (lift) touch(cocos2d::kCCTouchPhaseEnded, x1, y1);
    }
};

class NumberReceiver : public cocos2d::CCObject {
public:
    std::vector<int> numbers;
    void onNumber(int n) { numbers.push_back(n); }
};

}  // namespace uitest
