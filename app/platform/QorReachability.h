#pragma once
// Network reachability monitor. On this platform the status comes from the kernel's network
// interfaces: a mobile-broadband link counts as the mobile network, any other link that is up
// (wireless or wired) as WiFi. Changes are posted as "kNetworkReachabilityChangedNotification"
// with the monitor as the object.
#include <string>

#include "cocos2d.h"

class QorReachability : public cocos2d::CCObject {
public:
    enum Status { NotReachable = 0, ReachableViaWiFi = 1, ReachableViaWWAN = 2 };
    using StatusProbe = int (*)();

    // A new autoreleased monitor for the host.
    static QorReachability* reachabilityWithHostName(const char* hostName);
    ~QorReachability() override;

    // Posts the current status once, so nobody waits for a change that never comes, then watches
    // for changes while the director's scheduler runs.
    bool startNotifier();
    void stopNotifier();
    int currentReachabilityStatus();
    // Reads the status again and posts when it changed.
    void checkStatus(float dt = 0);

    const std::string& getHostName() const { return m_hostName; }

    // Where statuses come from: the network interfaces by default, a fake in tests (null restores).
    static void setStatusProbe(StatusProbe probe);
    // The status of the interfaces below a /sys/class/net-like folder.
    static int statusOfInterfaces(const std::string& netFolder);

private:
    std::string m_hostName;
    int m_lastStatus = -1;
    bool m_notifying = false;
    cocos2d::CCScheduler* m_scheduler = nullptr;
};
