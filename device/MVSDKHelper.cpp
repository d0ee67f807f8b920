/*
 * Stands in for the publisher's client with state kept in one static StandIn. showLoginView picks
 * an outcome, then either tells the delegate at once that the view closed or starts a thread that
 * passes the result to the installed handler. At most one such thread exists, because each new
 * view and reset join the previous one first. Opened addresses and reported events are only
 * appended to lists that callers can read back.
 */
#include "MVSDKHelper.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "MVPayBackDelegate.h"
#include "cocos2d.h"

USING_NS_CC;

namespace {

struct StandIn {
    int publisherId = 0;
    bool outcomeChosen = false;
    MVSDKHelper::LoginOutcome outcome = MVSDKHelper::kLoginSucceeds;
    std::string gameId = "1001", openId = "standin", sessionId = "local-session";
    std::vector<std::string> opened;
    std::vector<MVSDKHelper::ReportedEvent> events;
    MVPayBackDelegate* delegate = nullptr;  // retained
    std::thread loginView;
};

StandIn& standIn() {
    static StandIn s;
    return s;
}

// Retaining before releasing keeps the object alive when the delegate passed in is the one already
// held.
void setDelegate(MVPayBackDelegate* delegate) {
    StandIn& s = standIn();
    CC_SAFE_RETAIN(delegate);
    CC_SAFE_RELEASE(s.delegate);
    s.delegate = delegate;
}

// An outcome set in code wins over the environment; an unset or unknown value means success.
MVSDKHelper::LoginOutcome chosenOutcome() {
    StandIn& s = standIn();
    if (s.outcomeChosen) return s.outcome;
    const char* env = std::getenv("QOR_PUBLISHER_LOGIN");
    if (env && std::strcmp(env, "fail") == 0) return MVSDKHelper::kLoginFails;
    if (env && std::strcmp(env, "close") == 0) return MVSDKHelper::kLoginClosed;
    return MVSDKHelper::kLoginSucceeds;
}

}  // namespace

void MVSDKHelper::setLoginOutcome(LoginOutcome outcome) {
    standIn().outcomeChosen = true;
    standIn().outcome = outcome;
}

void MVSDKHelper::setLoginResult(const std::string& gameId, const std::string& openId,
                                 const std::string& sessionId) {
    standIn().gameId = gameId;
    standIn().openId = openId;
    standIn().sessionId = sessionId;
}

namespace {
// Not owned, and called from the login thread. Call joinLoginView before destroying the handler,
// as that thread may still be using it.
MVSDKHelper::LoginResultHandler* s_loginResultHandler = nullptr;

void reportLoginResult(int ok, const char* token, const char* publisher) {
    if (s_loginResultHandler) s_loginResultHandler->onLoginResult(ok, token, publisher);
}
}  // namespace

void MVSDKHelper::setLoginResultHandler(LoginResultHandler* handler) {
    s_loginResultHandler = handler;
}

// create returns an autoreleased delegate, so the retain in setDelegate is what keeps it. The id
// is zeroed first and stays 0 when the file, the key or a string value is missing.
void MVSDKHelper::initSDK() {
    setDelegate(MVPayBackDelegate::create());
    standIn().publisherId = 0;
    if (CCDictionary* config = CCDictionary::createWithContentsOfFile("Config.plist"))
        if (CCString* id = dynamic_cast<CCString*>(config->objectForKey("kAppQORChannelID")))
            standIn().publisherId = id->intValue();
}

int MVSDKHelper::getPublisherId() {
    return standIn().publisherId;
}

MVPayBackDelegate* MVSDKHelper::getDelegate() {
    return standIn().delegate;
}

// The earlier thread must be joined first: assigning to a std::thread that is still joinable ends
// the program.
void MVSDKHelper::showLoginView() {
    joinLoginView();
    const LoginOutcome outcome = chosenOutcome();
    if (outcome == kLoginClosed) {
        // The player closed the view: no result; the delegate lets the logic open it again.
        if (MVPayBackDelegate* delegate = standIn().delegate) delegate->closeLoginView();
        return;
    }
    const std::string publisher = std::to_string(standIn().publisherId);
    // With the default fields the token reads "1001|standin|local-session".
    const std::string token = standIn().gameId + "|" + standIn().openId + "|" + standIn().sessionId;
    // The lambda captures copies, so later setter calls do not affect a login under way. The text
    // pointers given to the handler last only for that call.
    standIn().loginView = std::thread([outcome, publisher, token] {
        if (outcome == kLoginFails) {
            CCLog("error");
            reportLoginResult(0, nullptr, publisher.c_str());
        } else {
            CCLog("publisher login succeeded");
            reportLoginResult(1, token.c_str(), publisher.c_str());
        }
    });
}

// Does nothing when no thread was started or it was already joined. It must not run on the login
// thread itself, since a thread cannot join itself.
void MVSDKHelper::joinLoginView() {
    if (standIn().loginView.joinable()) standIn().loginView.join();
}

bool MVSDKHelper::openURL(const char* address) {
    if (!address) return false;
    if (std::strncmp(address, "http://", 7) != 0 && std::strncmp(address, "https://", 8) != 0) {
        CCLogLevel(LogLevel::Warning, "openURL refused an address that is not http or https");
        return false;
    }
    CCLog("openURL %s", address);
    standIn().opened.push_back(address);
    return true;
}

const std::vector<std::string>& MVSDKHelper::openedAddresses() {
    return standIn().opened;
}

// A null name is stored as an empty one, and parameters whose value is not a CCString are left
// out.
void MVSDKHelper::reportEvent(const char* name, CCDictionary* parameters) {
    ReportedEvent event{name ? name : "", {}};
    CCDICT_FOREACH(parameters, e) {
        if (CCString* value = dynamic_cast<CCString*>(e->getObject()))
            event.parameters[e->getStrKey()] = value->getCString();
    }
    standIn().events.push_back(event);
}

const std::vector<MVSDKHelper::ReportedEvent>& MVSDKHelper::reportedEvents() {
    return standIn().events;
}

// Joins first, so no login result arrives while the state is being restored. The result handler
// stays installed; the old outcome is ignored once outcomeChosen is false.
void MVSDKHelper::reset() {
    joinLoginView();
    StandIn& s = standIn();
    s.publisherId = 0;
    s.outcomeChosen = false;
    s.gameId = "1001";
    s.openId = "standin";
    s.sessionId = "local-session";
    s.opened.clear();
    s.events.clear();
    setDelegate(nullptr);
}

void inviteThirdPartyFriends() {}
void reportAchievement(const char*, int) {}
void reportLeaderboardScore(const char*, int) {}
