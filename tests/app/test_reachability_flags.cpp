// The reachability monitor's status rules over the platform's flag bits.
#include <gtest/gtest.h>

#include "app/platform/QorReachability.h"

USING_NS_CC;

namespace {

// Short names for the table below. Case matters: c is connection required and C is on traffic,
// while d is direct and D is on demand.
constexpr uint32_t R = kQorReachabilityFlagsReachable;
constexpr uint32_t W = kQorReachabilityFlagsIsWWAN;
constexpr uint32_t c = kQorReachabilityFlagsConnectionRequired;
constexpr uint32_t C = kQorReachabilityFlagsConnectionOnTraffic;
constexpr uint32_t D = kQorReachabilityFlagsConnectionOnDemand;
constexpr uint32_t i = kQorReachabilityFlagsInterventionRequired;
constexpr uint32_t d = kQorReachabilityFlagsIsDirect;

TEST(ReachabilityFlagsTest, NetworkStatusRules) {
    // Without R there is no network. With R, W gives WWAN even when c is set. Otherwise R alone is
    // WiFi, and R | c is WiFi only if C or D can bring the connection up without i.
    struct {
        uint32_t flags;
        int status;
    } cases[] = {
        {0, QorReachability::NetworkStatusNone},
        {W | c, QorReachability::NetworkStatusNone},  // not reachable at all
        {R | W, QorReachability::NetworkStatusWWAN},
        {R | W | c, QorReachability::NetworkStatusWWAN},
        {R, QorReachability::NetworkStatusWiFi},
        {R | c, QorReachability::NetworkStatusNone},
        {R | c | C, QorReachability::NetworkStatusWiFi},
        {R | c | D, QorReachability::NetworkStatusWiFi},
        {R | c | C | i, QorReachability::NetworkStatusNone},
    };
    for (const auto& k : cases)
        EXPECT_EQ(QorReachability::networkStatusForFlags(k.flags), k.status) << k.flags;
    // The local rule needs both R and d; either one alone counts as no network.
    EXPECT_EQ(QorReachability::localWiFiStatusForFlags(R), QorReachability::NetworkStatusNone);
    EXPECT_EQ(QorReachability::localWiFiStatusForFlags(R | d), QorReachability::NetworkStatusWiFi);
    EXPECT_EQ(QorReachability::localWiFiStatusForFlags(d), QorReachability::NetworkStatusNone);
}

TEST(ReachabilityFlagsTest, FlagLog) {
    EXPECT_EQ(QorReachabilityPrintFlags(R, "networkStatusForFlags"),
              "QorReachability Flag Status: -R ------- networkStatusForFlags\n");
    // 0x7003f sets nine bits, 0 to 5 and 16 to 18, one for each of the nine letters, so a wrong
    // mask or position shows up as a dash or a moved letter.
    EXPECT_EQ(QorReachabilityPrintFlags(0x7003f, "x"), "QorReachability Flag Status: WR tcCiDld x\n");
}

// Kept outside the fixture so that the probe, a lambda without captures, can read them. They keep
// their values from test to test, so each test sets both before it reads a status.
bool s_readable = true;
uint32_t s_flags = 0;

class ReachabilityMonitorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The flags are written even when the probe reports failure, which lets a test pair a
        // failed read with flags that would otherwise mean a network.
        QorReachability::setFlagsProbe([](const QorReachability*, uint32_t* flags) {
            *flags = s_flags;
            return s_readable;
        });
    }
    void TearDown() override {
        QorReachability::setFlagsProbe(nullptr);
        CCPoolManager::sharedPoolManager()->pop();
    }
};

TEST_F(ReachabilityMonitorTest, LocalWiFiMonitorAsksForADirectLink) {
    QorReachability* local = QorReachability::reachabilityForLocalWiFi();
    QorReachability* internet = QorReachability::reachabilityForInternetConnection();
    ASSERT_TRUE(local && internet);
    EXPECT_TRUE(local->isLocalWiFi());
    EXPECT_FALSE(internet->isLocalWiFi());
    s_readable = true;
    s_flags = R;
    EXPECT_EQ(local->currentReachabilityStatus(), QorReachability::NetworkStatusNone);
    EXPECT_EQ(internet->currentReachabilityStatus(), QorReachability::NetworkStatusWiFi);
    // The same flags serve both monitors: c makes the internet monitor report a required
    // connection, while the local one still answers WiFi because R and d are present.
    s_flags = R | d | c;
    EXPECT_TRUE(internet->connectionRequired());
    EXPECT_EQ(local->currentReachabilityStatus(), QorReachability::NetworkStatusWiFi);
    EXPECT_EQ(QorReachability::reachabilityWithAddress(nullptr), nullptr);
}

TEST_F(ReachabilityMonitorTest, UnreadableFlagsMeanNoNetwork) {
    s_readable = false;
    // If these flags were used, the status would be WWAN and a connection would be required, so
    // both checks below show that a failed read discards them.
    s_flags = R | W | c;
    QorReachability* r = QorReachability::reachabilityWithHostName("www.example.com");
    EXPECT_EQ(r->currentReachabilityStatus(), QorReachability::NetworkStatusNone);
    EXPECT_FALSE(r->connectionRequired());
    s_readable = true;
}

}  // namespace
