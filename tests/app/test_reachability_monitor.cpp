// The reachability monitor: what it posts when it starts and on a change, and the status it reads
// from the network interfaces.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "support/AppTestSupport.h"
#include "app/platform/QorReachability.h"

USING_NS_CC;

namespace {

// Counts the monitor's notifications and keeps the last status.
class Watcher : public CCObject {
public:
    // The notification's object is the monitor itself, so the status is read from it while the
    // notification is still being delivered.
    void onReachability(CCObject* o) {
        ++calls;
        last = static_cast<QorReachability*>(o)->currentReachabilityStatus();
    }
    int calls = 0;
    // Starts at -1, a value the fake statuses here don't use, so a missing call can't pass for
    // status 0.
    int last = -1;
};

class ReachabilityStatusTest : public ::testing::Test {
protected:
    void TearDown() override {
        CCDirector::purgeSharedDirector();
        CCNotificationCenter::purgeNotificationCenter();
        CCPoolManager::sharedPoolManager()->pop();
        QorReachability::setStatusProbe(nullptr);
    }
};

int s_fakeStatus = 0;

TEST_F(ReachabilityStatusTest, TheMonitorPostsTheCurrentStatusWhenItStartsThenOnlyChanges) {
    // The probe reads s_fakeStatus at each call, so the test changes the network by assigning to
    // it and then calling checkStatus.
    QorReachability::setStatusProbe([] { return s_fakeStatus; });
    Watcher w;
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        &w, callfuncO_selector(Watcher::onReachability), "kNetworkReachabilityChangedNotification", nullptr);
    QorReachability* r = QorReachability::reachabilityWithHostName("www.example.com");
    s_fakeStatus = 0;  // no network: still told once, so nobody waits for a change
    EXPECT_TRUE(r->startNotifier());
    EXPECT_EQ(w.calls, 1);
    EXPECT_EQ(w.last, 0);
    r->checkStatus();
    EXPECT_EQ(w.calls, 1);
    s_fakeStatus = 2;
    r->checkStatus();
    EXPECT_EQ(w.calls, 2);
    EXPECT_EQ(w.last, 2);
    r->stopNotifier();
    // 1 differs from the last posted 2, so the unchanged count comes from stopNotifier and not
    // from an equal status.
    s_fakeStatus = 1;
    r->checkStatus();
    EXPECT_EQ(w.calls, 2);
    // The watcher lives on the stack and is gone before TearDown purges the center, so it has to
    // be unregistered here.
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(&w);
}

TEST_F(ReachabilityStatusTest, InterfaceStatusPrefersALocalNetworkOverMobile) {
    struct Link {
        const char* name;
        const char* state;
        bool wireless;
    };
    struct Case {
        std::vector<Link> links;
        int status;
    };
    // Loopback doesn't count, nor does a link whose state is "down" or "dormant". wwan0 alone
    // gives 2, but wlan0 up beside it turns the answer to 1.
    const Case cases[] = {
        {{}, 0},
        {{{"lo", "up", false}}, 0},
        {{{"eth0", "down", false}, {"wlan0", "dormant", true}}, 0},
        {{{"wwan0", "up", false}}, 2},
        {{{"wwan0", "up", false}, {"wlan0", "up", true}}, 1},
        {{{"enp3s0", "up", false}}, 1},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // A new folder for each case keeps the links of one case out of the next.
        TempDir net;
        for (const Link& l : cases[i].links) {
            // The folder must exist before the stream opens, as ofstream creates no directories.
            // The stream is a temporary, so the file is closed and complete at the end of its
            // statement.
            std::filesystem::create_directories(net.path() + l.name);
            std::ofstream(net.path() + l.name + "/operstate") << l.state << "\n";
            if (l.wireless) std::filesystem::create_directories(net.path() + l.name + "/wireless");
        }
        EXPECT_EQ(QorReachability::statusOfInterfaces(net.path()), cases[i].status) << "case " << i;
    }
    EXPECT_EQ(QorReachability::statusOfInterfaces("/no/such/folder"), 0);
}

}  // namespace
