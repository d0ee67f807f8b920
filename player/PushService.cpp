/*
 * Answers tag and alias calls at once, inside the call itself: the next queued code is taken, the
 * value is kept only if the code is 0, and PushHelperImp is told the result. On a time-out
 * PushHelperImp remembers the value and schedules one more call to the service, which takes a
 * further code from the queue, so time-outs can repeat. The service can be purged and is built
 * again on next use, while PushHelperImp stays for the whole run.
 */
#include "PushService.h"

USING_NS_CC;

namespace {
PushService* s_service = nullptr;
const int kTimedOut = 6002;
const float kRetrySeconds = 5.0f;

// Joins the tags for the log in the set's sorted order: b and a give "a,b".
std::string joined(const std::set<std::string>& tags) {
    std::string text;
    for (const std::string& tag : tags) text += (text.empty() ? "" : ",") + tag;
    return text;
}
}  // namespace

PushService* PushService::getInstance() {
    if (!s_service) s_service = new PushService();
    return s_service;
}

void PushService::purge() {
    delete s_service;
    s_service = nullptr;
}

// The array comes from create() autoreleased, so it is retained here and released in the
// destructor.
PushService::PushService() : m_received(CCArray::create()) {
    m_received->retain();
}

PushService::~PushService() {
    CC_SAFE_RELEASE(m_launchOptions);
    m_received->release();
}

void PushService::registerForRemoteNotificationTypes(int types) {
    m_types = types;
}

void PushService::setupWithOption(CCDictionary* launchOptions) {
    // The new options are retained before the old are released, so passing the same dictionary
    // again can't free it in between. Null is accepted and clears the options.
    CC_SAFE_RETAIN(launchOptions);
    CC_SAFE_RELEASE(m_launchOptions);
    m_launchOptions = launchOptions;
    m_setUp = true;
}

void PushService::registerDeviceToken(const std::string& token) {
    m_deviceToken = token;
}

void PushService::handleRemoteNotification(CCDictionary* payload) {
    if (payload) m_received->addObject(payload);
}

// Codes are used up in the order they were queued, by tag and alias calls alike; an empty queue
// means success.
int PushService::nextCode() {
    if (m_codes.empty()) return 0;
    int code = m_codes.front();
    m_codes.pop_front();
    return code;
}

// On failure m_tags keeps the last accepted set, but the callback still gets the requested one,
// which is what a retry has to send.
void PushService::setTags(const std::set<std::string>& tags) {
    ++m_tagCalls;
    int code = nextCode();
    if (code == 0) m_tags = tags;
    PushHelperImp::getInstance()->tagsCallback(code, tags, m_alias);
}

void PushService::setAlias(const std::string& alias) {
    ++m_aliasCalls;
    int code = nextCode();
    if (code == 0) m_alias = alias;
    PushHelperImp::getInstance()->aliasCallback(code, m_tags, alias);
}

void PushService::scheduleLocalNotification(long fireDate, const std::string& text, const std::string& key) {
    m_locals[key] = Local{fireDate, text};
}

void PushService::deleteLocalNotification(const std::string& key) {
    m_locals.erase(key);
}

PushHelperImp* PushHelperImp::getInstance() {
    static PushHelperImp* instance = new PushHelperImp();
    return instance;
}

// Only a time-out is retried; any other code ends with the log line.
void PushHelperImp::tagsCallback(int code, const std::set<std::string>& tags, const std::string& alias) {
    CCLog("push tags: code %d, tags [%s], alias %s", code, joined(tags).c_str(), alias.c_str());
    if (code != kTimedOut) return;
    m_retryTags = tags;
    // Interval 0 and repeat 0 with a delay make this a single run after 5 seconds.
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(PushHelperImp::retryTags), this, 0, 0, kRetrySeconds, false);
}

void PushHelperImp::aliasCallback(int code, const std::set<std::string>&, const std::string& alias) {
    CCLog("push alias: code %d, alias %s", code, alias.c_str());
    if (code != kTimedOut) return;
    m_retryAlias = alias;
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(PushHelperImp::retryAlias), this, 0, 0, kRetrySeconds, false);
}

// The service is looked up again here, so a purge during the wait does not leave a stale pointer.
void PushHelperImp::retryTags(float) {
    PushService::getInstance()->setTags(m_retryTags);
}

void PushHelperImp::retryAlias(float) {
    PushService::getInstance()->setAlias(m_retryAlias);
}
