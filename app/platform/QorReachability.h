#pragma once
// Network reachability monitor. On this platform the status comes from the kernel's network
// interfaces: a mobile-broadband link counts as the mobile network, any other link that is up
// (wireless or wired) as WiFi. Changes are posted as "kNetworkReachabilityChangedNotification"
// with the monitor as the object.
#include <netinet/in.h>

#include <cstdint>
#include <string>

#include "cocos2d.h"

// Reachability flag bits, as the platform's reachability service defines them.
enum QorReachabilityFlags : uint32_t {
    kQorReachabilityFlagsTransientConnection = 1u << 0,
    kQorReachabilityFlagsReachable = 1u << 1,
    kQorReachabilityFlagsConnectionRequired = 1u << 2,
    kQorReachabilityFlagsConnectionOnTraffic = 1u << 3,
    kQorReachabilityFlagsInterventionRequired = 1u << 4,
    kQorReachabilityFlagsConnectionOnDemand = 1u << 5,
    kQorReachabilityFlagsIsLocalAddress = 1u << 16,
    kQorReachabilityFlagsIsDirect = 1u << 17,
    kQorReachabilityFlagsIsWWAN = 1u << 18,
};

// "QorReachability Flag Status: ..." for the flags and the caller's name; also logged.
std::string QorReachabilityPrintFlags(uint32_t flags, const char* comment);

class QorReachability : public cocos2d::CCObject {
public:
    enum Status { NotReachable = 0, ReachableViaWiFi = 1, ReachableViaWWAN = 2 };
    enum NetworkStatus { NetworkStatusNone = 0, NetworkStatusWiFi = 1, NetworkStatusWWAN = 2 };
    using StatusProbe = int (*)();
    // Fills the flags of a monitor's target; false when they cannot be read.
    using FlagsProbe = bool (*)(const QorReachability* monitor, uint32_t* flags);

    // A new autoreleased monitor for the host.
    static QorReachability* reachabilityWithHostName(const char* hostName);
    // A new autoreleased monitor for an IPv4 address (null: none).
    static QorReachability* reachabilityWithAddress(const sockaddr_in* address);
    // 0.0.0.0: any route to the internet.
    static QorReachability* reachabilityForInternetConnection();
    // 169.254.0.0: the local link; its status asks for a direct link.
    static QorReachability* reachabilityForLocalWiFi();
    ~QorReachability() override;

    // Posts the current status once, so nobody waits for a change that never comes, then watches
    // for changes while the director's scheduler runs.
    bool startNotifier();
    void stopNotifier();
    int currentReachabilityStatus();
    // The ConnectionRequired flag; false when the flags cannot be read.
    bool connectionRequired();
    bool reachabilityFlags(uint32_t* flags) const;
    bool isLocalWiFi() const { return m_localWiFiRef; }

    static int networkStatusForFlags(uint32_t flags);
    static int localWiFiStatusForFlags(uint32_t flags);
    // Reads the status again and posts when it changed.
    void checkStatus(float dt = 0);

    const std::string& getHostName() const { return m_hostName; }

    // Where statuses come from: the network interfaces by default, a fake in tests (null restores).
    static void setStatusProbe(StatusProbe probe);
    static void setFlagsProbe(FlagsProbe probe);
    // The status of the interfaces below a /sys/class/net-like folder.
    static int statusOfInterfaces(const std::string& netFolder);
    // Their flags: Reachable with any link up, IsWWAN when only mobile links are, IsDirect
    // when a local (non-mobile) link is.
    static uint32_t flagsOfInterfaces(const std::string& netFolder);

private:
    std::string m_hostName;
    sockaddr_in m_address{};
    bool m_hasAddress = false;
    bool m_localWiFiRef = false;
    int m_lastStatus = -1;
    bool m_notifying = false;
    cocos2d::CCScheduler* m_scheduler = nullptr;
};
