/*
 * Works out the network status from the interface folders under /sys/class/net and posts a
 * notification when it changes. An interface reading is first turned into reachability flags, then
 * into a status by one of two mappings, chosen by whether the object was made for local WiFi.
 * Without a probe the flags are the same for every object, whatever its host name or address.
 * Between startNotifier and stopNotifier the scheduler repeats the check, and each object
 * remembers the last status it saw.
 */
#include "app/platform/QorReachability.h"

#include <dirent.h>
#include <sys/stat.h>

#include <fstream>

USING_NS_CC;

namespace {

// Both probes are shared by all objects. s_probe replaces the whole status, while s_flagsProbe
// replaces only the flags, so the mapping to a status still runs on them.
QorReachability::StatusProbe s_probe = nullptr;
QorReachability::FlagsProbe s_flagsProbe = nullptr;

// Interfaces change rarely; a look every two seconds tells the screens soon enough.
const float kPollSeconds = 2.0f;

bool isMobileLink(const std::string& name) {
    // Only the start of the name counts: "rmnet0" matches, "wlan0" does not.
    for (const char* prefix : {"wwan", "ppp", "rmnet", "ccmni"})
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}

bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

}  // namespace

// The object is autoreleased, so a caller that keeps it past the current pool must retain it. A
// null name is stored as an empty string.
QorReachability* QorReachability::reachabilityWithHostName(const char* hostName) {
    QorReachability* r = new QorReachability();
    r->m_hostName = hostName ? hostName : "";
    r->autorelease();
    return r;
}

// The address is copied, so the caller's need not outlive the call. A null address gives a null
// result.
QorReachability* QorReachability::reachabilityWithAddress(const sockaddr_in* address) {
    if (!address) return nullptr;
    QorReachability* r = new QorReachability();
    r->m_address = *address;
    r->m_hasAddress = true;
    r->autorelease();
    return r;
}

QorReachability* QorReachability::reachabilityForInternetConnection() {
    sockaddr_in zero{};
    zero.sin_family = AF_INET;
    return reachabilityWithAddress(&zero);
}

QorReachability* QorReachability::reachabilityForLocalWiFi() {
    sockaddr_in linkLocal{};
    linkLocal.sin_family = AF_INET;
    linkLocal.sin_addr.s_addr = htonl(0xA9FE0000);  // 169.254.0.0
    QorReachability* r = reachabilityWithAddress(&linkLocal);
    // This mark makes currentReachabilityStatus use localWiFiStatusForFlags instead of the general
    // mapping.
    if (r) r->m_localWiFiRef = true;
    return r;
}

// A set flag shows its letter and a clear one a dash: reachable and direct alone read "-R
// ------d". A long comment is cut to fit the buffer.
std::string QorReachabilityPrintFlags(uint32_t flags, const char* comment) {
    auto bit = [flags](uint32_t mask, char c) { return (flags & mask) ? c : '-'; };
    char text[128];
    snprintf(text, sizeof(text), "QorReachability Flag Status: %c%c %c%c%c%c%c%c%c %s\n",
             bit(kQorReachabilityFlagsIsWWAN, 'W'), bit(kQorReachabilityFlagsReachable, 'R'),
             bit(kQorReachabilityFlagsTransientConnection, 't'),
             bit(kQorReachabilityFlagsConnectionRequired, 'c'),
             bit(kQorReachabilityFlagsConnectionOnTraffic, 'C'),
             bit(kQorReachabilityFlagsInterventionRequired, 'i'),
             bit(kQorReachabilityFlagsConnectionOnDemand, 'D'), bit(kQorReachabilityFlagsIsLocalAddress, 'l'),
             bit(kQorReachabilityFlagsIsDirect, 'd'), comment ? comment : "");
    CCLogLevel(LogLevel::Debug, "%s", text);
    return text;
}

// The order of the tests matters: a reachable WWAN link counts as WWAN even when a connection is
// still required. Reachable with only ConnectionRequired gives none, but adding ConnectionOnDemand
// gives WiFi, unless InterventionRequired is set too.
int QorReachability::networkStatusForFlags(uint32_t flags) {
    QorReachabilityPrintFlags(flags, "networkStatusForFlags");
    if (!(flags & kQorReachabilityFlagsReachable)) return NetworkStatusNone;
    if (flags & kQorReachabilityFlagsIsWWAN) return NetworkStatusWWAN;
    if (!(flags & kQorReachabilityFlagsConnectionRequired)) return NetworkStatusWiFi;
    // a connection made on demand or by traffic, with nobody asked to step in
    if ((flags & (kQorReachabilityFlagsConnectionOnDemand | kQorReachabilityFlagsConnectionOnTraffic)) &&
        !(flags & kQorReachabilityFlagsInterventionRequired))
        return NetworkStatusWiFi;
    return NetworkStatusNone;
}

int QorReachability::localWiFiStatusForFlags(uint32_t flags) {
    QorReachabilityPrintFlags(flags, "localWiFiStatusForFlags");
    const uint32_t both = kQorReachabilityFlagsReachable | kQorReachabilityFlagsIsDirect;
    // Compared with the whole mask because both bits are needed; a mobile link is reachable but
    // not direct, so it gives none here.
    return (flags & both) == both ? NetworkStatusWiFi : NetworkStatusNone;
}

void QorReachability::setFlagsProbe(FlagsProbe probe) {
    s_flagsProbe = probe;
}

// A false result means the flags could not be had; callers then answer as if there were no
// connection and none required.
bool QorReachability::reachabilityFlags(uint32_t* flags) const {
    if (s_flagsProbe) return s_flagsProbe(this, flags);
    *flags = flagsOfInterfaces("/sys/class/net");
    return true;
}

// The interface reading never sets ConnectionRequired, so this can be true only with a flags
// probe.
bool QorReachability::connectionRequired() {
    uint32_t flags = 0;
    return reachabilityFlags(&flags) && (flags & kQorReachabilityFlagsConnectionRequired);
}

QorReachability::~QorReachability() {
    stopNotifier();
}

void QorReachability::setStatusProbe(StatusProbe probe) {
    s_probe = probe;
}

// Reads the given folder directly, without asking either probe.
int QorReachability::statusOfInterfaces(const std::string& netFolder) {
    uint32_t flags = flagsOfInterfaces(netFolder);
    if (!(flags & kQorReachabilityFlagsReachable)) return NotReachable;
    return (flags & kQorReachabilityFlagsIsWWAN) ? ReachableViaWWAN : ReachableViaWiFi;
}

// A folder that cannot be opened gives 0, the same as no interface being up. With rmnet0 and wlan0
// both up the result is the local network in whichever order the folder lists them, because a
// mobile link is taken only while nothing else was found.
uint32_t QorReachability::flagsOfInterfaces(const std::string& netFolder) {
    DIR* dir = opendir(netFolder.c_str());
    if (!dir) return 0;
    int status = NotReachable;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name == "." || name == ".." || name == "lo") continue;
        std::ifstream state(netFolder + "/" + name + "/operstate");
        std::string word;
        // An interface counts only when its operstate reads exactly "up"; a missing file or
        // another word, such as "unknown", skips it.
        if (!(state >> word) || word != "up") continue;
        // A mobile-style name with a wireless entry in its folder is treated as a local network.
        if (isMobileLink(name) && !exists(netFolder + "/" + name + "/wireless")) {
            if (status == NotReachable) status = ReachableViaWWAN;
        } else {
            status = ReachableViaWiFi;  // a local network is preferred, as the platform does
        }
    }
    closedir(dir);
    if (status == ReachableViaWWAN) return kQorReachabilityFlagsReachable | kQorReachabilityFlagsIsWWAN;
    // The direct bit is what lets localWiFiStatusForFlags accept this link.
    if (status == ReachableViaWiFi) return kQorReachabilityFlagsReachable | kQorReachabilityFlagsIsDirect;
    return 0;
}

int QorReachability::currentReachabilityStatus() {
    if (s_probe) return s_probe();
    uint32_t flags = 0;
    if (!reachabilityFlags(&flags)) return NetworkStatusNone;
    return m_localWiFiRef ? localWiFiStatusForFlags(flags) : networkStatusForFlags(flags);
}

bool QorReachability::startNotifier() {
    // Must be set before the check below, which returns at once while it is false.
    m_notifying = true;
    // Forgetting the last status makes the check below post the current one, even on a repeated
    // start, unless a probe itself returns -1.
    m_lastStatus = -1;
    checkStatus();
    // A scheduler already held means the check is scheduled, so a second start does not schedule
    // it again.
    if (!m_scheduler) {
        // Kept, so that stopping after the director has gone does not build a new one.
        m_scheduler = CCDirector::sharedDirector()->getScheduler();
        m_scheduler->retain();
        m_scheduler->scheduleSelector(schedule_selector(QorReachability::checkStatus), this, kPollSeconds,
                                      false);
    }
    return true;
}

// May be called repeatedly or without a start: with no scheduler held there is nothing to undo.
// Clearing the pointer lets a later startNotifier schedule again.
void QorReachability::stopNotifier() {
    m_notifying = false;
    if (!m_scheduler) return;
    m_scheduler->unscheduleSelector(schedule_selector(QorReachability::checkStatus), this);
    CC_SAFE_RELEASE_NULL(m_scheduler);
}

void QorReachability::checkStatus(float) {
    if (!m_notifying) return;
    int status = currentReachabilityStatus();
    if (status == m_lastStatus) return;
    // Stored before posting, so a check made by an observer during the notification does not post
    // the same status again.
    m_lastStatus = status;
    CCNotificationCenter::sharedNotificationCenter()->postNotification(
        "kNetworkReachabilityChangedNotification", this);
}
