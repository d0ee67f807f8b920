#include "app/platform/QorReachability.h"

#include <dirent.h>
#include <sys/stat.h>

#include <fstream>

USING_NS_CC;

namespace {

QorReachability::StatusProbe s_probe = nullptr;

// Interfaces change rarely; a look every two seconds tells the screens soon enough.
const float kPollSeconds = 2.0f;

bool isMobileLink(const std::string& name) {
    for (const char* prefix : {"wwan", "ppp", "rmnet", "ccmni"})
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}

bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

}  // namespace

QorReachability* QorReachability::reachabilityWithHostName(const char* hostName) {
    QorReachability* r = new QorReachability();
    r->m_hostName = hostName ? hostName : "";
    r->autorelease();
    return r;
}

QorReachability::~QorReachability() {
    stopNotifier();
}

void QorReachability::setStatusProbe(StatusProbe probe) {
    s_probe = probe;
}

int QorReachability::statusOfInterfaces(const std::string& netFolder) {
    DIR* dir = opendir(netFolder.c_str());
    if (!dir) return NotReachable;
    int status = NotReachable;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name == "." || name == ".." || name == "lo") continue;
        std::ifstream state(netFolder + "/" + name + "/operstate");
        std::string word;
        if (!(state >> word) || word != "up") continue;
        if (isMobileLink(name) && !exists(netFolder + "/" + name + "/wireless")) {
            if (status == NotReachable) status = ReachableViaWWAN;
        } else {
            status = ReachableViaWiFi;  // a local network is preferred, as the platform does
        }
    }
    closedir(dir);
    return status;
}

int QorReachability::currentReachabilityStatus() {
    return s_probe ? s_probe() : statusOfInterfaces("/sys/class/net");
}

bool QorReachability::startNotifier() {
    m_notifying = true;
    m_lastStatus = -1;
    checkStatus();
    if (!m_scheduler) {
        // Kept, so that stopping after the director has gone does not build a new one.
        m_scheduler = CCDirector::sharedDirector()->getScheduler();
        m_scheduler->retain();
        m_scheduler->scheduleSelector(schedule_selector(QorReachability::checkStatus), this, kPollSeconds,
                                      false);
    }
    return true;
}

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
    m_lastStatus = status;
    CCNotificationCenter::sharedNotificationCenter()->postNotification(
        "kNetworkReachabilityChangedNotification", this);
}
