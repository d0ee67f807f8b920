// The services' carrier: what is installed is served, and what is missing fails loudly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/RecordingServices.h"

namespace {

// Runs with the test binaries' fatal setting switched off and a handler that notes the names.
class MissingServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Services::install({});
        Services::setMissingFatal(false);
        Services::setMissingHandler([this](const char* name) { missing.push_back(name); });
    }
    void TearDown() override {
        Services::setMissingHandler(nullptr);
        Services::setMissingFatal(true);
    }
    std::vector<std::string> missing;
};

TEST_F(MissingServiceTest, EachMissingServiceIsReportedByNameAndAnswersNothing) {
    Services::overlays().showLoading();
    EXPECT_EQ(nullptr, Services::pages().shopScene(1));
    EXPECT_FALSE(Services::scenes().inGame());
    EXPECT_FALSE(Services::statusBar().flyReward(cocos2d::CCPointZero, 11, 0, 0, 5, nullptr, nullptr));
    EXPECT_FALSE(Services::timers().hasTimer(7));
    Services::hub().jumpToPage(2);
    EXPECT_EQ(0, Services::battles().battleKind());
    EXPECT_EQ((std::vector<std::string>{"overlay", "page", "scene", "status bar", "timer", "hub", "battle"}),
              missing);
}

TEST_F(MissingServiceTest, AnInstalledServiceIsServedAndTheEarlierOnesComeBack) {
    {
        RecordingServices fake;
        Services::overlays().showErrorCode(110019);
        Services::hub().openPage(5, 0, "gem");
        EXPECT_EQ((std::vector<std::string>{"showErrorCode:110019", "openPage:5 gem"}), fake.calls());
    }
    EXPECT_TRUE(missing.empty());
    Services::overlays().showLoading();
    EXPECT_EQ(std::vector<std::string>{"overlay"}, missing);
}

using MissingServiceDeathTest = ::testing::Test;

// Without a handler, the test binaries' setting makes a missing service end the run.
TEST_F(MissingServiceDeathTest, AMissingServiceEndsATestRun) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Services::install({});
            Services::scenes().popScene(0);
        },
        "the scene service was asked for and is not installed");
}

}  // namespace
