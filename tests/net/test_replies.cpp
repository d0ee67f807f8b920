// Reply handling: the reply-code table, the hold on the caller's target, the request tags,
// the daily re-login and the deferred return to the login screen.
#include "device/MVSDKHelper.h"
#include "net/CGameHttpRequest.h"
#include "net/CGameServerEventManager.h"
#include "net/CGameTrackManager.h"
#include "net/HttpTestSupport.h"

USING_NS_CC;
USING_NS_CC_EXT;
using namespace nettest;

namespace {

int s_replies = 0;

class Caller : public CCObject {
public:
    std::vector<std::string> errcodes;
    CCDictionary* last = nullptr;
    ~Caller() override { CC_SAFE_RELEASE(last); }
    void onReply(CCObject* reply) {
        ++s_replies;
        CCDictionary* d = dynamic_cast<CCDictionary*>(reply);
        errcodes.push_back(textOf(d, "errcode"));
        CC_SAFE_RETAIN(d);
        CC_SAFE_RELEASE(last);
        last = d;
    }
};

}  // namespace

class ReplyTest : public ServicesHttpTest {
protected:
    void SetUp() override {
        ServicesHttpTest::SetUp();
        caller = new Caller();
    }
    void TearDown() override {
        caller->release();
        ServicesHttpTest::TearDown();
    }
    // Hands a finished response to the manager as the engine's client would, the request holding
    // the target as a send does; without `hold` the test's own reference becomes that hold.
    void complete(bool succeed, const std::string& body, CCObject* target = nullptr, bool hold = true) {
        target = target ? target : caller;
        CGameHttpRequest* request = new CGameHttpRequest();
        request->holdCaller(target, callfuncO_selector(Caller::onReply));
        if (!hold) target->release();
        CCHttpResponse* response = new CCHttpResponse(request);
        response->setSucceed(succeed);
        std::vector<char> data(body.begin(), body.end());
        response->setResponseData(&data);
        if (!succeed) response->setErrorBuffer("Connection refused");
        http->onHttpRequestCompleted(nullptr, response);
        response->release();
        request->release();
    }
    Caller* caller = nullptr;
};

TEST_F(ReplyTest, ReplyCodeTable) {
    start();
    const struct {
        const char* body;
        bool delivered;
        const char* errcode;  // as delivered
        const char* boxText;  // the central box's text, when taken centrally
    } cases[] = {
        {R"({"optcode":"true","errcode":"0","data":{}})", true, "0", nullptr},
        {R"({"optcode":"false","errcode":"199997"})", true, "199997", nullptr},
        {R"({"optcode":"false","errcode":"5","db_number":"0"})", true, "5", nullptr},
        {R"({"optcode":"false","errcode":"5","db_number":"false"})", true, "5", nullptr},
        {"", true, "99999", nullptr},
        {"<html>", true, "99999", nullptr},
        {"[1,2]", true, "99999", nullptr},
        {R"({"errcode":"110014","db_number":"1"})", false, nullptr, "error.110022"},
        {R"({"errcode":"110015"})", false, nullptr, "error.110015"},
        {R"({"errcode":"110019"})", false, nullptr, "error.110019"},
        {R"({"errcode":"199998","message":"kicked"})", false, nullptr, "kicked"},
        {R"({"errcode":"110025","message":"update","data":{"url":"https://u.example/app"}})", false, nullptr,
         "update"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        caller->errcodes.clear();
        services.clear();
        complete(true, c.body);
        if (c.delivered) {
            ASSERT_EQ(caller->errcodes.size(), 1u);
            EXPECT_EQ(caller->errcodes[0], c.errcode);
            EXPECT_EQ(0, services.count("showMessageBox"));
        } else {
            EXPECT_TRUE(caller->errcodes.empty());
            ASSERT_EQ(1, services.count("showMessageBox"));
            EXPECT_NE(services.lastBox().text.find(c.boxText), std::string::npos) << services.lastBox().text;
        }
    }
    EXPECT_EQ(http->getUpdateUrl(), "https://u.example/app");
    complete(false, "");
    EXPECT_EQ(caller->errcodes.back(), "99998");
    EXPECT_EQ(textOf(caller->last, "data"), "Connection refused");
    EXPECT_EQ(caller->retainCount(), 1u) << "every hold given up";
}

TEST_F(ReplyTest, ReleasedTargetGetsNoSuccessButDoesGetATransportFailure) {
    // A screen that went away: only the request's hold is left, and the reply ends it.
    Caller* gone = new Caller();
    s_replies = 0;
    complete(true, R"({"optcode":"true","errcode":"0"})", gone, false);
    EXPECT_EQ(s_replies, 0) << "dropped, and the hold given up";

    Caller* alsoGone = new Caller();
    alsoGone->retain();  // kept by the test only to look at it afterwards
    complete(false, "", alsoGone, false);
    EXPECT_EQ(alsoGone->errcodes, std::vector<std::string>{"99998"});
    EXPECT_EQ(alsoGone->retainCount(), 1u);
    alsoGone->release();
}

TEST_F(ReplyTest, ForcedUpdateOpensOnlyWebAddresses) {
    start();
    complete(true, R"({"errcode":"110025","message":"m","data":{"url":"javascript:void"}})");
    runBoxButton();
    EXPECT_TRUE(MVSDKHelper::openedAddresses().empty());
    services.clear();
    complete(true, R"({"errcode":"110025","message":"m"})");
    EXPECT_EQ(http->getUpdateUrl(), "") << "no data, no address; the box shows all the same";
    EXPECT_EQ(1, services.count("showMessageBox"));
    services.clear();
    complete(true, R"({"errcode":"110025","message":"m","data":{"url":"http://u.example/a"}})");
    runBoxButton();
    EXPECT_EQ(MVSDKHelper::openedAddresses(), std::vector<std::string>{"http://u.example/a"});
    EXPECT_FALSE(http->isReturnToLoginPending()) << "the game stays where it is";
}

namespace {
// An observer that returns to login from inside its own notification, then touches itself.
class LogoutObserver : public CCObject {
public:
    int calls = 0;
    void onLogout(CCObject*) {
        CCNotificationCenter::sharedNotificationCenter()->postNotification("MSG_SDK_LOGOUT");
        ++calls;  // this object must still be alive here
    }
};
}  // namespace

TEST_F(ReplyTest, ReturnToLoginIsDeferredOutOfTheHandlerThatAskedForIt) {
    start();
    LogoutObserver* observer = new LogoutObserver();
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        observer, callfuncO_selector(LogoutObserver::onLogout), "SOMETHING", nullptr);
    CCNotificationCenter::sharedNotificationCenter()->postNotification("SOMETHING");
    EXPECT_EQ(observer->calls, 1);
    // The centre does not hold its observers: the test does, past the teardown that drops them.
    observer->release();
    EXPECT_TRUE(http->isReturnToLoginPending());
    EXPECT_FALSE(http->restart);
    http->returnToLogin();  // a second ask while pending changes nothing
    http->db_number = 4;
    frames(1);
    EXPECT_FALSE(http->isReturnToLoginPending());
    EXPECT_TRUE(http->restart);
    EXPECT_EQ(http->db_number, 0);
    // The manager observes the logout on the new centre.
    CCNotificationCenter::sharedNotificationCenter()->postNotification("MSG_SDK_LOGOUT");
    EXPECT_TRUE(http->isReturnToLoginPending());
    frames(2);
    EXPECT_TRUE(http->restart) << "stays set for the rest of the run";
}

TEST_F(ReplyTest, DeliveredRepliesReachTheServerEventHookAndTagsCount) {
    CGameSceneHttpManager::resetRequestCounter();
    http->sendRequest("http://127.0.0.1:1/x?vxsecret=abc", caller, callfuncO_selector(Caller::onReply));
    http->sendJsonRequest("http://127.0.0.1:1/y", nullptr, caller, callfuncO_selector(Caller::onReply), 1);
    http->sendRequest(nullptr, caller, callfuncO_selector(Caller::onReply));
    http->sendUrlRequest("http://127.0.0.1:1/z", caller, nullptr);
    EXPECT_EQ(CGameSceneHttpManager::getRequestCounter(), 2);
    EXPECT_EQ(caller->retainCount(), 3u) << "one hold per request in flight";
    CCHttpClient::destroyInstance();
    EXPECT_EQ(caller->retainCount(), 1u) << "the dropped requests let go of their caller";
}
