// The services' carrier: what is installed is served, and what is missing is named and ends the
// run.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/RecordingServices.h"

namespace {

// A missing service's name, thrown by the test's handler in place of the process's end.
struct Missing {
    std::string name;
};

class MissingServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous = Services::installed();
        Services::install({});
        Services::setMissingHandler([](const char* name) { throw Missing{name}; });
    }
    void TearDown() override {
        Services::setMissingHandler(nullptr);
        Services::install(m_previous);
    }
    // The name the handler was given when the call asked for a service, or empty.
    static std::string askedFor(const std::function<void()>& call) {
        try {
            call();
        } catch (const Missing& m) {
            return m.name;
        }
        return {};
    }

private:
    Services::Set m_previous;
};

TEST_F(MissingServiceTest, EachAccessorNamesItsServiceInTheCarriersOrder) {
    const std::vector<std::function<void()>> asks = {
        [] { Services::scenes(); },    [] { Services::overlays(); },   [] { Services::guide(); },
        [] { Services::statusBar(); }, [] { Services::timers(); },     [] { Services::hub(); },
        [] { Services::shopPages(); }, [] { Services::corpsPages(); }, [] { Services::mail(); },
        [] { Services::gacha(); },     [] { Services::journey(); },    [] { Services::categoryPicker(); },
        [] { Services::rewards(); },   [] { Services::mapViews(); },   [] { Services::notices(); },
        [] { Services::battles(); },
    };
    std::vector<std::string> named;
    for (const auto& ask : asks) named.push_back(askedFor(ask));
    const std::vector<const char*> missing = Services::missing();
    ASSERT_EQ(missing.size(), named.size());
    for (size_t i = 0; i < named.size(); ++i) EXPECT_EQ(missing[i], named[i]);
    EXPECT_EQ("category picker", named[11]);
}

TEST_F(MissingServiceTest, AnInstalledServiceIsServedAndTheEarlierOnesComeBack) {
    {
        RecordingServices fake;
        EXPECT_TRUE(Services::missing().empty());
        Services::overlays().showErrorCode(110019);
        Services::hub().openAuctionSearch("gem");
        EXPECT_EQ((std::vector<std::string>{"showErrorCode:110019", "openAuctionSearch:gem"}), fake.calls());
    }
    EXPECT_EQ(16u, Services::missing().size());
    EXPECT_EQ("overlay", askedFor([] { Services::overlays().showLoading(); }));
}

TEST_F(MissingServiceTest, MissingNamesOnlyTheServicesLeftOut) {
    RecordingServices fake;
    Services::Set set = Services::installed();
    set.hub = nullptr;
    set.notices = nullptr;
    Services::install(set);
    const std::vector<const char*> missing = Services::missing();
    EXPECT_EQ((std::vector<std::string>{"hub", "notice"}), std::vector<std::string>(missing.begin(), missing.end()));
}

using MissingServiceDeathTest = ::testing::Test;

// Without a handler, a missing service ends the process with its name in the log.
TEST_F(MissingServiceDeathTest, AMissingServiceEndsTheRun) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            Services::install({});
            Services::scenes().popScene(0);
        },
        "the scene service was asked for and is not installed");
}

}  // namespace
