/*
 * Sends HTTP posts for the game's screens and brings the replies back to the callers. The send
 * methods build a request and pass it to send, which stores the caller and its selector on it.
 * onHttpRequestCompleted takes that hold back, turns the response into a dictionary and calls the
 * selector, unless handleCentrally has dealt with the reply. A reply handled centrally opens a
 * message box whose button leads to an update address or back to login. The return to login is put
 * off to the scheduler and then tears the running game down in a fixed order.
 */
#include <cstring>
#include <string>

#include "device/MVSDKHelper.h"
#include "gamedata/CGameJsonHelper.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/ServerReply.h"
#include "gamedata/text/TranslationDirector.h"
#include "net/CGameHttpRequest.h"
#include "net/CGameSceneHttpManager.h"
#include "net/CGameServerEventManager.h"
#include "net/CGameTrackManager.h"
#include "services/Services.h"

USING_NS_CC;
USING_NS_CC_EXT;

extern int g_httpRequestCounter;

namespace {

// Shapes a failure found on the client as a reply dictionary, so the caller's selector gets the
// same kind of argument either way. The result is autoreleased.
CCDictionary* clientReply(const char* errcode, CCObject* data) {
    CCDictionary* reply = CCDictionary::create();
    reply->setObject(CCString::create("false"), "optcode");
    reply->setObject(CCString::create(errcode), "errcode");
    reply->setObject(data, "data");
    return reply;
}

// The engine reading of a flag: empty, "0" and "false" are false.
bool isTrue(CCObject* value) {
    CCString* text = dynamic_cast<CCString*>(value);
    if (!text) return false;
    const char* s = text->getCString();
    return *s && std::strcmp(s, "0") != 0 && std::strcmp(s, "false") != 0;
}

}  // namespace

void CGameSceneHttpManager::send(CGameHttpRequest* request, CCObject* target, SEL_CallFuncO selector) {
    request->setTag(std::to_string(g_httpRequestCounter++).c_str());
    request->setResponseCallback(this, httpresponse_selector(CGameSceneHttpManager::onHttpRequestCompleted));
    request->holdCaller(target, selector);  // given up once the reply has been handled
    CCHttpClient::getInstance()->send(request);
    // The HTTP client retains what it is sent, so this gives up the reference that came from new.
    request->release();
}

void CGameSceneHttpManager::sendRequest(const char* url, CCObject* target, SEL_CallFuncO selector) {
    if (!url || !target || !selector) return;
    CGameHttpRequest* request = new CGameHttpRequest();
    request->setRequestType(CCHttpRequest::kHttpPost);
    // Splits the address at the marker: "host/a?vxsecret=1&b=2" posts "vxsecret=1&b=2" to
    // "host/a". Without the marker the address is used whole and no data is set.
    const char* secret = std::strstr(url, "?vxsecret");
    if (secret) {
        request->setUrl(std::string(url, secret).c_str());
        request->setRequestData(secret + 1, unsigned(std::strlen(secret + 1)));
    } else {
        request->setUrl(url);
    }
    send(request, target, selector);

    // The first request of a new day, once in the game, logs in again silently.
    SceneService& scenes = Services::scenes();
    if (scenes.inGame() && CGameTrackManager::getInstance()->checkActiveDay()) scenes.autoLogin();
}

// Unlike sendRequest, this leaves the address whole and skips the new-day check. A null body posts
// no data.
void CGameSceneHttpManager::sendJsonRequest(const char* url, CCData* body, CCObject* target,
                                            SEL_CallFuncO selector, int addJsonHeader) {
    if (!url || !target || !selector) return;
    CGameHttpRequest* request = new CGameHttpRequest();
    request->setRequestType(CCHttpRequest::kHttpPost);
    request->setUrl(url);
    if (body)
        request->setRequestData(reinterpret_cast<const char*>(body->getBytes()), unsigned(body->getSize()));
    if (addJsonHeader == 1) request->setHeaders({"Content-Type:application/json"});
    send(request, target, selector);
}

void CGameSceneHttpManager::sendUrlRequest(const std::string& url, CCObject* target, SEL_CallFuncO selector) {
    if (target && selector) sendRequest(url.c_str(), target, selector);
}

void CGameSceneHttpManager::onHttpRequestCompleted(CCHttpClient*, CCHttpResponse* response) {
    if (!response) return;
    auto* request = dynamic_cast<CGameHttpRequest*>(response->getHttpRequest());
    // From here the hold is this handler's to give up.
    CCObject* target = request ? request->takeCallerHold() : nullptr;
    SEL_CallFuncO selector = response->getCallerSelector();
    if (!target) return;
    if (!selector) {
        target->release();
        return;
    }

    if (!response->isSucceed()) {
        // Delivered even when the caller has let go: the screen must learn that nothing came.
        CCDictionary* reply = clientReply("99998", CCString::create(response->getErrorBuffer()));
        (target->*selector)(reply);
        target->release();
        return;
    }
    std::vector<char>* data = response->getResponseData();
    std::string body(data->begin(), data->end());
    // The hold taken in send counts as one reference, so a count of 1 means nobody else keeps the
    // target and the reply is dropped. With 2 or more, the hold can be released before the
    // selector runs.
    if (target->retainCount() <= 1) {
        target->release();
        return;
    }
    // Only a JSON object is a reply; an array or a bare value is as bad as no JSON at all.
    size_t first = body.find_first_not_of(" \t\r\n");
    bool object = first != std::string::npos && body[first] == '{';
    CCDictionary* reply = object ? CGameJsonHelper::parseDictionary(body) : nullptr;
    if (!reply) {
        reply = clientReply(std::to_string(ServerReply::kNotAReply).c_str(), CCDictionary::create());
    } else if (handleCentrally(reply)) {
        target->release();
        return;
    }
    // Keeps the reply alive through the selector, because onRequestFinished is given it
    // afterwards.
    reply->retain();
    target->release();
    (target->*selector)(reply);
    CGameServerEventManager::getInstance()->onRequestFinished(reply);
    reply->release();
}

// Returns true when a message box has taken over the reply; the caller's selector is then not
// called. db_number is tested first, so it wins over the error code. Code 110014 shows the text
// stored under "error.110014".
bool CGameSceneHttpManager::handleCentrally(CCDictionary* reply) {
    SEL_MenuHandler toLogin = menu_selector(CGameSceneHttpManager::returnToLogin);
    if (isTrue(reply->objectForKey("db_number"))) {
        showCentralBox(TranslationDirector::getText("error.110022"), toLogin);
        return true;
    }
    const int code = ServerReply::errorCode(reply);
    CCString* message = dynamic_cast<CCString*>(reply->objectForKey("message"));
    const char* messageText = message ? message->getCString() : "";
    switch (code) {
        case 199998:
            showCentralBox(messageText, toLogin);
            return true;
        case 110014:
        case 110015:
        case 110019:
            showCentralBox(TranslationDirector::getText(("error." + std::to_string(code)).c_str()), toLogin);
            return true;
        case 110025: {
            CCDictionary* data = dynamic_cast<CCDictionary*>(reply->objectForKey("data"));
            CCString* url = data ? dynamic_cast<CCString*>(data->objectForKey("url")) : nullptr;
            // Kept in a member because the box's callback is passed no address. A missing url
            // leaves it empty, which openUpdateUrl refuses.
            m_updateUrl = url ? url->getCString() : "";
            showCentralBox(messageText, menu_selector(CGameSceneHttpManager::openUpdateUrl));
            return true;
        }
        default:
            return false;
    }
}

void CGameSceneHttpManager::showCentralBox(const char* message, SEL_MenuHandler callback) {
    MessageBox box;
    box.text = message ? message : "";
    box.title = TranslationDirector::getText("error.prompt.title");
    box.button1 = TranslationDirector::getText("error.ok");
    box.callback1 = callback;
    box.target = this;
    box.titleSize = 45;
    Services::overlays().showMessageBox(box);
}

void CGameSceneHttpManager::openUpdateUrl() {
    const std::string& url = m_updateUrl;
    bool web = url.compare(0, 7, "http://") == 0 || url.compare(0, 8, "https://") == 0;
    if (!web) {
        CCLogLevel(LogLevel::Warning, "update address refused: not an http or https address");
        return;
    }
    MVSDKHelper::openURL(url.c_str());
}

// Leaves the teardown to the scheduler, so it does not run inside the button's own callback.
// Further calls before it has run are ignored through m_returnPending.
void CGameSceneHttpManager::returnToLogin() {
    if (m_returnPending) return;
    m_returnPending = true;
    CCDirector::sharedDirector()->getScheduler()->scheduleSelector(
        schedule_selector(CGameSceneHttpManager::performReturnToLogin), this, 0, 0, 0, false);
}

void CGameSceneHttpManager::performReturnToLogin(float) {
    CCDirector* director = CCDirector::sharedDirector();
    director->getScheduler()->unscheduleSelector(
        schedule_selector(CGameSceneHttpManager::performReturnToLogin), this);
    m_returnPending = false;
    // The manager must outlive its own teardown step.
    retain();
    director->getScheduler()->setTimeScale(1.0f);
    db_number = 0;
    restart = true;
    director->getTouchDispatcher()->removeAllDelegates();
    // Every observer of the old game goes with the old centre.
    CCNotificationCenter::purgeNotificationCenter();
    // Must follow the purge: an observer added earlier would have gone with the old centre.
    observeLogout();
    CCTextureCache::purgeSharedTextureCache();
    SceneService& scenes = Services::scenes();
    scenes.leaveGame();
    if (CGameSceneDataManager::hasInstance()) CGameSceneDataManager::getInstance()->purge();
    CGameServerEventManager::purgeInstance();
    director->popToRootScene();
    // Without a login scene the director stays on the root scene.
    if (CCScene* login = scenes.loginScene()) director->replaceScene(login);
    release();
}
