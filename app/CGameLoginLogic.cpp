/*
 * Takes a publisher login from the opened view to the screen that asked for it, across threads.
 * showPublisherLogin stores the retained target, clears the old result, starts a poll on every
 * frame and opens the view; the publisher's callback leaves its result in a record guarded by a
 * mutex. The poll copies that result into the object, stops itself and delivers a reply
 * dictionary. Closing the view or resetting the state ends the wait without calling the target.
 * The saved token then serves the automatic login request.
 */
#include "app/CGameLoginLogic.h"

#include <mutex>

#include "app/platform/MVSDKHelper.h"
#include "net/CGameSceneHttpManager.h"

USING_NS_CC;

namespace {

CGameLoginLogic* s_instance = nullptr;

// The publisher's result as its thread left it, until the main thread takes it.
struct PendingResult {
    std::mutex mutex;
    // Separates "no result yet" from a failed login, which also has ok at 0.
    bool ready = false;
    int ok = 0;
    std::string token;
};

PendingResult& pending() {
    // Built on first use, from whichever thread comes first, as the language makes that
    // initialisation thread-safe. It does not belong to the singleton, so a result can be stored
    // even while no login logic exists.
    static PendingResult p;
    return p;
}

}  // namespace

CGameLoginLogic* CGameLoginLogic::getInstance() {
    if (!s_instance) s_instance = new CGameLoginLogic();
    return s_instance;
}

void CGameLoginLogic::purge() {
    // A pending poll holds the logic through the scheduler.
    if (s_instance)
        CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
            schedule_selector(CGameLoginLogic::pollPublisherLoginResult), s_instance);
    // Gives up the reference from getInstance() and clears the pointer, so the next getInstance()
    // starts with a fresh object.
    CC_SAFE_RELEASE_NULL(s_instance);
}

CGameLoginLogic::CGameLoginLogic() {
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(CGameLoginLogic::onCloseLoginView), "MSG_CLOSE_LOGIN_VIEW", nullptr);
}

CGameLoginLogic::~CGameLoginLogic() {
    MVSDKHelper::joinLoginView();
    // The notification centre does not retain its observers. Without this line a later message
    // would reach a destroyed object.
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    CC_SAFE_RELEASE(m_publisherTarget);
    CC_SAFE_RELEASE(m_serverList);
}

void CGameLoginLogic::setServerList(CCObject* list) {
    // Retains the new list before releasing the old one, so setting the same list again cannot
    // free it. Null clears the list.
    CC_SAFE_RETAIN(list);
    CC_SAFE_RELEASE(m_serverList);
    m_serverList = list;
}

// Drops the waiting target without calling it. The server list and the in-game and logged-in flags
// are kept.
void CGameLoginLogic::resetState() {
    CC_SAFE_RELEASE_NULL(m_publisherTarget);
    m_publisherCallback = nullptr;
    m_publisherToken.clear();
    m_publisherResult = 0;
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(CGameLoginLogic::pollPublisherLoginResult), this);
    // The return to login drops the notification centre; observe the new one.
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(CGameLoginLogic::onCloseLoginView), "MSG_CLOSE_LOGIN_VIEW", nullptr);
}

void CGameLoginLogic::showPublisherLogin(CCObject* target, SEL_CallFuncO callback) {
    // The stored target marks a pending login. A second request is ignored, so its callback is
    // never called.
    if (m_publisherTarget) return;
    if (target && callback) {
        // Keeps the screen alive until the answer comes. The reference is given back on delivery,
        // on closing the view or on reset.
        target->retain();
        m_publisherTarget = target;
        m_publisherCallback = callback;
    }
    {
        std::lock_guard<std::mutex> lock(pending().mutex);
        // A result left over from an abandoned attempt would otherwise answer this one at the
        // first poll.
        pending().ready = false;
    }
    // The result may come on the client's thread; the main thread looks for it every frame.
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(CGameLoginLogic::pollPublisherLoginResult), this, 0, false);
    // Opened last, since the result may come at once and clearing the flag after that would lose
    // it.
    MVSDKHelper::showLoginView();
}

void CGameLoginLogic::onPublisherLoginResult(int ok, const char* token, const char*) {
    // This may run off the main thread, so it touches only the guarded record and no cocos2d
    // objects, whose reference counts are not thread-safe. A second result before the next poll
    // replaces the first.
    std::lock_guard<std::mutex> lock(pending().mutex);
    pending().ready = true;
    pending().ok = ok;
    pending().token = token ? token : "";
}

void CGameLoginLogic::pollPublisherLoginResult(float) {
    {
        // The lock covers only the copying. Delivery comes after it, because the callback may call
        // showPublisherLogin, which takes the same non-recursive mutex and would deadlock.
        std::lock_guard<std::mutex> lock(pending().mutex);
        if (!pending().ready) return;
        pending().ready = false;
        m_publisherResult = pending().ok;
        m_publisherToken = pending().ok ? pending().token : std::string();
    }
    // Stopped before delivery: if the callback starts a new login, its fresh poll must not be
    // cancelled here.
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(CGameLoginLogic::pollPublisherLoginResult), this);
    deliverPublisherLoginResult();
}

void CGameLoginLogic::deliverPublisherLoginResult() {
    CCDictionary* reply = CCDictionary::create();
    reply->setObject(CCString::create(m_publisherResult ? "true" : "false"), "optcode");
    reply->setObject(CCString::create(m_publisherResult ? "0" : "99997"), "errcode");
    if (!m_publisherResult) reply->setObject(CCDictionary::create(), "data");
    // The members are emptied before the call, so that the callback can ask for another login
    // without being refused as pending. The local pointer keeps the reference until the call
    // returns.
    CCObject* target = m_publisherTarget;
    SEL_CallFuncO callback = m_publisherCallback;
    m_publisherTarget = nullptr;
    m_publisherCallback = nullptr;
    if (target && callback) (target->*callback)(reply);
    CC_SAFE_RELEASE(target);
}

// Ends the wait silently. A result that still arrives stays in the record until the next
// showPublisherLogin discards it.
void CGameLoginLogic::onCloseLoginView(CCObject*) {
    CC_SAFE_RELEASE_NULL(m_publisherTarget);
    m_publisherCallback = nullptr;
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(CGameLoginLogic::pollPublisherLoginResult), this);
}

void CGameLoginLogic::requestAutoLogin() {
    CGameSceneHttpManager::getInstance()->requestUserAutoLogin(
        m_publisherToken.c_str(), m_partner.c_str(), this,
        callfuncO_selector(CGameLoginLogic::onAutoLoginResponse));
}

void CGameLoginLogic::onAutoLoginResponse(CCObject*) {}
