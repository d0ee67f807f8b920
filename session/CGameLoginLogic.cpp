/*
 * Login runs in two stages. The publisher's result is left in a locked slot, and a poll on the
 * main thread picks it up and answers the waiting callback. The stored token then goes to the game
 * server with a login or register request, and onLoginResponse either fills the player state or
 * routes the failure. Three target and callback pairs (publisher, requester, login) share the
 * helpers keep, drop and callOnce, which manage the hold on each target.
 */
#include "CGameLoginLogic.h"

#include <mutex>

#include "CGameSceneManager.h"
#include "device/MVSDKHelper.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/TranslationDirector.h"
#include "net/CGameSceneHttpManager.h"
#include "ui/CGameMsgboxLayer.h"

USING_NS_CC;

int currentActivity = 0;

namespace {

CGameLoginLogic* s_instance = nullptr;

// The publisher's result as its thread left it, until the main thread takes it.
struct PendingResult {
    // Guards the three fields below, which are read and written only under this lock.
    std::mutex mutex;
    bool ready = false;
    int ok = 0;
    std::string token;
};

PendingResult& pending() {
    // Created on first use, so a result can be stored even when no login logic exists yet.
    static PendingResult p;
    return p;
}

// Failures the caller of the login handles itself: no reply, not JSON, and an account without a
// role (the start layer then opens the commander choice).
bool isForwardedFailure(int errcode) {
    return errcode == 99998 || errcode == ServerReply::kNotAReply || errcode == 150001;
}

// An incomplete pair leaves the slot as it was. The new target is retained before the old one is
// released, since both may be the same object.
void keep(CCObject*& slotTarget, SEL_CallFuncO& slotCallback, CCObject* target, SEL_CallFuncO callback) {
    if (!target || !callback) return;
    target->retain();
    CC_SAFE_RELEASE(slotTarget);
    slotTarget = target;
    slotCallback = callback;
}

void drop(CCObject*& slotTarget, SEL_CallFuncO& slotCallback) {
    CC_SAFE_RELEASE_NULL(slotTarget);
    slotCallback = nullptr;
}

// Calls a one-shot callback after taking it out of its slots, so the call may set a new one.
void callOnce(CCObject*& slotTarget, SEL_CallFuncO& slotCallback, CCObject* reply) {
    // The slot's hold passes to this local variable, so the target stays alive through the call
    // and is released only afterwards.
    CCObject* target = slotTarget;
    SEL_CallFuncO callback = slotCallback;
    slotTarget = nullptr;
    slotCallback = nullptr;
    if (target && callback) (target->*callback)(reply);
    CC_SAFE_RELEASE(target);
}

}  // namespace

CGameLoginLogic* CGameLoginLogic::getInstance() {
    if (!s_instance) s_instance = new CGameLoginLogic();
    return s_instance;
}

void CGameLoginLogic::purge() {
    // A pending poll holds the logic through the scheduler, an open error box through its button.
    if (s_instance) {
        CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
            schedule_selector(CGameLoginLogic::pollPublisherLoginResult), s_instance);
        s_instance->closeErrorBox();
    }
    CC_SAFE_RELEASE_NULL(s_instance);
}

CGameLoginLogic::CGameLoginLogic() {
    observe();
}

CGameLoginLogic::~CGameLoginLogic() {
    MVSDKHelper::joinLoginView();
    CCNotificationCenter::sharedNotificationCenter()->removeAllObservers(this);
    drop(m_publisherTarget, m_publisherCallback);
    drop(m_requesterTarget, m_requesterCallback);
    drop(m_loginTarget, m_loginCallback);
    closeErrorBox();
    CC_SAFE_RELEASE(m_serverList);
    CC_SAFE_RELEASE(m_pendingPush);
}

void CGameLoginLogic::observe() {
    CCNotificationCenter* centre = CCNotificationCenter::sharedNotificationCenter();
    // Removing first keeps repeated calls from registering twice, as both the constructor and
    // resetState come here.
    centre->removeAllObservers(this);
    centre->addObserver(this, callfuncO_selector(CGameLoginLogic::onCloseLoginView), "MSG_CLOSE_LOGIN_VIEW",
                        nullptr);
    centre->addObserver(this, callfuncO_selector(CGameLoginLogic::onUserClickPush), "MSG_USER_CLICK_PUSH",
                        nullptr);
}

// Only the publisher's callback, token and result are reset. The requester, the login callback and
// the logged-in flag keep their values.
void CGameLoginLogic::resetState() {
    drop(m_publisherTarget, m_publisherCallback);
    m_publisherToken.clear();
    m_publisherResult = 0;
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(CGameLoginLogic::pollPublisherLoginResult), this);
    // The return to login drops the notification centre with every observer: observe the new one.
    observe();
}

void CGameLoginLogic::showPublisherLogin(CCObject* target, SEL_CallFuncO callback) {
    // A stored target doubles as the sign of a pending login, so a second call is ignored until
    // the first is answered or closed.
    if (m_publisherTarget) return;
    keep(m_publisherTarget, m_publisherCallback, target, callback);
    {
        // Discards a result left over from a view that was closed earlier. It has to happen before
        // the view opens, because a reset after that could wipe out the new result.
        std::lock_guard<std::mutex> lock(pending().mutex);
        pending().ready = false;
    }
    // The result may come on the client's thread; the main thread looks for it every frame.
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(CGameLoginLogic::pollPublisherLoginResult), this, 0, false);
    MVSDKHelper::showLoginView();
}

// The token is copied, so the caller's buffer need not outlive the call. A second result that
// arrives before the poll replaces the first.
void CGameLoginLogic::onPublisherLoginResult(int ok, const char* token, const char*) {
    std::lock_guard<std::mutex> lock(pending().mutex);
    pending().ready = true;
    pending().ok = ok;
    pending().token = token ? token : "";
}

void CGameLoginLogic::pollPublisherLoginResult(float) {
    {
        // The lock ends with this block, before the callback is called. That callback may start a
        // new login, which takes the same mutex and would otherwise deadlock.
        std::lock_guard<std::mutex> lock(pending().mutex);
        if (!pending().ready) return;
        pending().ready = false;
        m_publisherResult = pending().ok;
        m_publisherToken = pending().ok ? pending().token : std::string();
    }
    // Unscheduling comes before the delivery; the other way round, it would cancel the poll of a
    // new login started by the callback.
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(CGameLoginLogic::pollPublisherLoginResult), this);
    deliverPublisherLoginResult();
}

// The token is not part of the reply; a receiver gets it from getPublisherToken. A result of 1
// gives "true" and "0", while 0 gives "false", "99997" and an empty data dictionary.
void CGameLoginLogic::deliverPublisherLoginResult() {
    CCDictionary* reply = CCDictionary::create();
    reply->setObject(CCString::create(m_publisherResult ? "true" : "false"), "optcode");
    reply->setObject(CCString::create(m_publisherResult ? "0" : "99997"), "errcode");
    if (!m_publisherResult) reply->setObject(CCDictionary::create(), "data");
    callOnce(m_publisherTarget, m_publisherCallback, reply);
}

// The waiting callback is dropped without being called, which also allows the next
// showPublisherLogin.
void CGameLoginLogic::onCloseLoginView(CCObject*) {
    drop(m_publisherTarget, m_publisherCallback);
    CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
        schedule_selector(CGameLoginLogic::pollPublisherLoginResult), this);
}

void CGameLoginLogic::setRequester(CCObject* target, SEL_CallFuncO callback) {
    keep(m_requesterTarget, m_requesterCallback, target, callback);
}

// With clear the requester is called once and forgotten. Without it the slot stays filled, so a
// later reply can still reach the same requester.
void CGameLoginLogic::tellRequester(CCObject* reply, bool clear) {
    if (clear) {
        callOnce(m_requesterTarget, m_requesterCallback, reply);
        return;
    }
    if (!m_requesterTarget || !m_requesterCallback) return;
    // The call may release the last other hold of its target.
    CCObject* target = m_requesterTarget;
    target->retain();
    (target->*m_requesterCallback)(reply);
    target->release();
}

// Sends the token kept by the publisher poll, so that stage has to be finished first.
void CGameLoginLogic::requestLogin(CCObject* target, SEL_CallFuncO callback) {
    setRequester(target, callback);
    CGameSceneHttpManager::getInstance()->requestUserLogin(
        m_publisherToken.c_str(), m_partner.c_str(), this,
        callfuncO_selector(CGameLoginLogic::onLoginResponse));
}

// The reply goes to the same handler as a login, so a new account continues along the same path.
void CGameLoginLogic::requestRegister(int headId, const char* nickname, CCObject* target,
                                      SEL_CallFuncO callback) {
    setRequester(target, callback);
    CGameSceneHttpManager::getInstance()->requestUserRegister(
        m_partner.c_str(), m_publisherToken.c_str(), headId, nickname ? nickname : "", this,
        callfuncO_selector(CGameLoginLogic::onLoginResponse));
}

void CGameLoginLogic::setLoginCallback(CCObject* target, SEL_CallFuncO callback) {
    // Unlike keep, which ignores an incomplete pair, this clears the slot.
    if (!target || !callback) {
        drop(m_loginTarget, m_loginCallback);
        return;
    }
    keep(m_loginTarget, m_loginCallback, target, callback);
}

void CGameLoginLogic::requestAutoLogin() {
    CGameSceneHttpManager::getInstance()->requestUserAutoLogin(
        m_publisherToken.c_str(), m_partner.c_str(), this,
        callfuncO_selector(CGameLoginLogic::onAutoLoginResponse));
}

void CGameLoginLogic::setServerList(CCObject* list) {
    // Retaining first matters when the same list is set again; a null list just clears the slot.
    CC_SAFE_RETAIN(list);
    CC_SAFE_RELEASE(m_serverList);
    m_serverList = list;
}

void CGameLoginLogic::onUserClickPush(CCObject* payload) {
    CCDictionary* dict = dynamic_cast<CCDictionary*>(payload);
    if (!dict) return;
    if (m_loggedIn) {
        sendPushAward(dict);
        return;
    }
    // Kept for the end of the post-login chain; a later tap replaces it.
    dict->retain();
    CC_SAFE_RELEASE(m_pendingPush);
    m_pendingPush = dict;
}

void CGameLoginLogic::sendPushAward(CCDictionary* payload) {
    CGameSceneHttpManager::getInstance()->requestPushRandAward(
        ServerReply::intOf(payload, "msgType"), this,
        callfuncO_selector(CGameLoginLogic::onPushAwardResponse));
}

void CGameLoginLogic::onLoginResponse(CCObject* object) {
    CCDictionary* reply = dynamic_cast<CCDictionary*>(object);
    // An object that is not a dictionary is replaced by an empty one, so the steps below never
    // meet null.
    if (!reply) reply = CCDictionary::create();
    if (!ServerReply::succeeded(reply)) {
        int errcode = ServerReply::errorCode(reply);
        // The login callback comes first and takes any failure, whatever its code. Without one, a
        // code such as 150001 goes to the requester, which stays set, and the remaining codes open
        // the error box.
        if (m_loginTarget && m_loginCallback) {
            callOnce(m_loginTarget, m_loginCallback, reply);
        } else if (isForwardedFailure(errcode)) {
            tellRequester(reply, false);
        } else {
            showErrorBox(reply);
        }
        return;
    }
    CCDictionary* data = dynamic_cast<CCDictionary*>(reply->objectForKey("data"));
    if (!data) data = CCDictionary::create();
    m_newUser = ServerReply::intOf(data, "new_user");
    // Runs before fillFromLogin, so the receiver sees a new user's reply while the player state is
    // still unfilled.
    if (m_newUser == 1 && m_loginTarget && m_loginCallback) callOnce(m_loginTarget, m_loginCallback, reply);
    fillFromLogin(data);
}

void CGameLoginLogic::showErrorBox(CCDictionary* reply) {
    // Closing the previous box first means that at most one is held at a time.
    closeErrorBox();
    CGameMsgboxLayer* box = CGameMsgboxLayer::create(
        reply->valueForKey("message")->getCString(), TranslationDirector::getText("home.msg.cue"),
        TranslationDirector::getText("home.msg.close"), menu_selector(CGameLoginLogic::closeErrorBox), this,
        nullptr, nullptr, nullptr);
    if (box) {
        // This hold is separate from the scene's, so m_errorBox stays valid even if the scene lets
        // go of the box.
        box->retain();
        m_errorBox = box;
        if (CCScene* scene = CCDirector::sharedDirector()->getRunningScene()) scene->addChild(box);
    }
    // The loading indicator is hidden even when no box could be created.
    if (CGameSceneManager* scenes = CGameSceneManager::existingInstance()) scenes->hideLoading();
}

void CGameLoginLogic::closeErrorBox(CCObject*) {
    if (!m_errorBox) return;
    CCNode* box = m_errorBox;
    // Cleared before the removal, so a nested call returns at once instead of releasing the box
    // twice.
    m_errorBox = nullptr;
    box->removeFromParentAndCleanup(true);
    box->release();
}
