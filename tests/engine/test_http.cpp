/*
 * Sends requests through CCHttpClient to a local test server and checks the replies, their order
 * and who holds which object. The client transfers in the background, and finished replies wait
 * until a director frame hands one to Receiver::onResponse, which stores it as a Reply. Tests
 * therefore pump frames to receive anything: pumpUntil() does that, while waitFinished() waits
 * without frames so that replies pile up. Many checks index replies by send order, which the first
 * test establishes. The client is a shared instance, so teardown destroys it before the receiver
 * and the director go.
 */
#include <gtest/gtest.h>

#include <strings.h>

#include <chrono>
#include <thread>

#include "cocos-ext.h"
#include "engine/EngineTestSupport.h"
#include "engine/LocalHttpServer.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Strings are copies, so tests can read them after the callback has returned. callerTarget is a
// bare pointer that holds no reference; it is there to be compared.
struct Reply {
    std::string tag;
    bool succeed;
    int code;
    std::string body;
    std::string error;
    CCObject* callerTarget;
    SEL_CallFuncO callerSelector;
};

class Receiver : public CCObject {
public:
    std::vector<Reply> replies;
    void onResponse(CCHttpClient*, CCHttpResponse* r) {
        // The body is built from a begin and end pair rather than a C string, so a zero byte would
        // not cut it short.
        replies.push_back({r->getHttpRequest()->getTag(), r->isSucceed(), r->getResponseCode(),
                           std::string(r->getResponseData()->begin(), r->getResponseData()->end()),
                           r->getErrorBuffer(), r->getCallerTarget(), r->getCallerSelector()});
    }
    // Needed only for its selector, which the caller-pair test sends along and compares.
    void onReply(CCObject*) {}
};

// Replies reach their callbacks from the director's frames, on a fixed clock.
class HttpClientTest : public enginetest::DirectorTest {
protected:
    void TearDown() override {
        // The client goes first: it may still hold requests that keep the receiver alive and would
        // call it. After that the test's own reference is the one left to drop, and the director
        // can be torn down.
        CCHttpClient::destroyInstance();
        receiver->release();
        DirectorTest::TearDown();
    }

    void send(const std::string& url, const char* tag,
              CCHttpRequest::HttpRequestType type = CCHttpRequest::kHttpGet, const std::string& body = "") {
        CCHttpRequest* request = new CCHttpRequest();
        request->setRequestType(type);
        request->setUrl(url.c_str());
        request->setTag(tag);
        // Without a body no request data is set at all.
        if (!body.empty()) request->setRequestData(body.data(), unsigned(body.size()));
        request->setResponseCallback(receiver, httpresponse_selector(Receiver::onResponse));
        CCHttpClient::getInstance()->send(request);
        // The client keeps its own reference to what it was sent, so the one from new is dropped
        // here.
        request->release();
    }

    // Frames pumped on the main thread until `count` replies arrived (or 10 s of wall time passed).
    void pumpUntil(size_t count) {
        // The deadline uses wall time because the director's clock is fixed: each frame advances
        // it by the same step however long the transfer really takes.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (receiver->replies.size() < count && std::chrono::steady_clock::now() < deadline) {
            frames(1);
            // Gives the transfer time to progress between frames instead of spinning.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_EQ(receiver->replies.size(), count);
    }

    void waitFinished(unsigned count) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Runs no frames on purpose, so the finished replies stay undelivered in the client.
        // Pumping here would hand them out before the caller can count them.
        while (CCHttpClient::getInstance()->getFinishedCount() < count &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_EQ(CCHttpClient::getInstance()->getFinishedCount(), count);
    }

    // Destroyed with the fixture, after TearDown has destroyed the client, so the server outlasts
    // any transfer.
    LocalHttpServer server;
    // Starts with a reference count of 1, owned by the fixture. The tests on ownership measure
    // against that number.
    Receiver* receiver = new Receiver();
};

TEST_F(HttpClientTest, RepliesComeBackInSendOrderEvenWhenTheFirstIsSlow) {
    send(server.url("/delay/200"), "slow");
    send(server.url("/echo"), "post", CCHttpRequest::kHttpPost, "a=1&b=2");
    send(server.url("/status/200"), "fast");
    pumpUntil(3);
    ASSERT_EQ(receiver->replies[0].tag, "slow");
    EXPECT_EQ(receiver->replies[1].tag, "post");
    EXPECT_EQ(receiver->replies[2].tag, "fast");
    // The echo begins with the method, a space and the body; "POST a=1&b=2" is 12 characters long.
    EXPECT_EQ(receiver->replies[1].body.substr(0, 12), "POST a=1&b=2");
    EXPECT_TRUE(receiver->replies[0].succeed);
    EXPECT_EQ(receiver->replies[0].code, 200);
    // The server saw the requests in send order too, so the slow one was not overtaken on the way
    // out either.
    EXPECT_EQ(server.paths(), (std::vector<std::string>{"/delay/200", "/echo", "/status/200"}));
}

TEST_F(HttpClientTest, HandsBackExactlyOneFinishedReplyPerFrame) {
    for (const char* tag : {"1", "2", "3"}) send(server.url("/status/200"), tag);
    // With the three replies finished before the first frame, the count after each frame shows the
    // delivery rule and not the speed of the transfers. The fourth frame has nothing left to hand
    // over.
    waitFinished(3);
    for (size_t frame = 1; frame <= 3; ++frame) {
        frames(1);
        EXPECT_EQ(receiver->replies.size(), frame);
    }
    frames(1);
    EXPECT_EQ(receiver->replies.size(), 3u);
    EXPECT_EQ(CCHttpClient::getInstance()->getPendingCount(), 0u);
}

// Each request's declared type as the server sees it: a body without a type of its own is a form
// body and says so, a body with one keeps it alone, and a request without a body declares none.
TEST_F(HttpClientTest, HeadersAndRequestTypesReachTheServer) {
    // firstLine is the method and body as echoed; typeLines is the full list of content type
    // headers the server received, so an extra one added by the client fails the case as surely as
    // a missing one.
    const struct Case {
        const char* tag;
        CCHttpRequest::HttpRequestType type;
        std::vector<std::string> headers;
        std::string body;
        const char* firstLine;
        std::vector<std::string> typeLines;
    } cases[] = {
        {"put", CCHttpRequest::kHttpPut, {"Content-Type: application/json", "X-Qor: 7"}, "{}", "PUT {}",
         {"H:Content-Type: application/json"}},
        {"json", CCHttpRequest::kHttpPost, {"Content-Type:application/json"}, "[1]", "POST [1]",
         {"H:Content-Type:application/json"}},
        {"form", CCHttpRequest::kHttpPost, {}, "vxsecret=a%2Bb", "POST vxsecret=a%2Bb",
         {"H:Content-Type: application/x-www-form-urlencoded"}},
        {"empty", CCHttpRequest::kHttpPost, {}, "", "POST ", {}},
        {"delete", CCHttpRequest::kHttpDelete, {}, "", "DELETE ", {}},
    };
    for (const Case& c : cases) {
        CCHttpRequest* request = new CCHttpRequest();
        request->setRequestType(c.type);
        request->setUrl(server.url("/echo").c_str());
        request->setTag(c.tag);
        request->setHeaders(c.headers);
        if (!c.body.empty()) request->setRequestData(c.body.data(), unsigned(c.body.size()));
        request->setResponseCallback(receiver, httpresponse_selector(Receiver::onResponse));
        CCHttpClient::getInstance()->send(request);
        request->release();
    }
    pumpUntil(std::size(cases));
    // Replies arrive in send order, so reply i belongs to case i.
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].tag);
        const std::string& echo = receiver->replies[i].body;
        EXPECT_EQ(echo.substr(0, echo.find('\n')), cases[i].firstLine);
        std::vector<std::string> typeLines;
        // at is the newline before the line being read, so the method line is skipped. With "POST
        // [1]" the first newline is at 8 and the first header starts at 9. On the last line next
        // is npos: substr takes the rest, and at = npos ends the loop.
        for (size_t at = echo.find('\n'); at != std::string::npos;) {
            const size_t next = echo.find('\n', at + 1);
            const std::string line = echo.substr(at + 1, next == std::string::npos ? next : next - at - 1);
            // 15 is the length of "H:Content-Type:". The name is matched in any letter case, but
            // the whole line is then compared exactly, including whether a space follows the
            // colon.
            if (strncasecmp(line.c_str(), "H:Content-Type:", 15) == 0) typeLines.push_back(line);
            at = next;
        }
        EXPECT_EQ(typeLines, cases[i].typeLines) << echo;
    }
    EXPECT_NE(receiver->replies[0].body.find("H:X-Qor: 7"), std::string::npos);
}

// Failures of every kind arrive as replies that did not succeed, with an error text.
TEST_F(HttpClientTest, FailuresAreReportedAsErrors) {
    // Code 0 stands for a request that got no HTTP status. The 404 row did complete with a status,
    // which is kept, yet still counts as a failure.
    struct Case {
        const char* tag;
        std::string url;
        int code;
        const char* errorPart;
    } cases[] = {
        {"refused", "http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort()) + "/", 0, ""},
        {"timeout", server.url("/hang"), 0, "timed out"},
        {"missing", server.url("/status/404"), 404, "404"},
        {"file", "file:///etc/hostname", 0, ""},
        {"empty", "", 0, "empty URL"},
    };
    // Must come before the sends. One second lets the hanging request fail well inside pumpUntil's
    // ten seconds, and the requests queued behind it still get their turn. The setting ends with
    // this client in TearDown.
    CCHttpClient::getInstance()->setTimeoutForRead(1);
    for (const Case& c : cases) send(c.url, c.tag);
    pumpUntil(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].tag);
        const Reply& r = receiver->replies[i];
        EXPECT_EQ(r.tag, cases[i].tag);
        EXPECT_FALSE(r.succeed);
        EXPECT_EQ(r.code, cases[i].code);
        EXPECT_FALSE(r.error.empty());
        EXPECT_NE(r.error.find(cases[i].errorPart), std::string::npos) << r.error;
    }
}

// A reply body may be as large as the setting and no larger, with its length announced or not;
// a larger one fails and hands back none of its bytes.
TEST_F(HttpClientTest, RepliesLargerThanTheSettingFail) {
    const size_t limit = 64 * 1024;
    // A static setting, not part of the client instance, so destroying the client in TearDown does
    // not reset it.
    CCHttpClient::setMaxResponseSize(limit);
    server.serveBody("/fits", std::string(limit, 'a'));
    server.serveBody("/fits-nolength", std::string(limit, 'b'), LocalHttpServer::Body::NoLength);
    // One byte past the limit with the length announced. The next body announces no length, so its
    // excess can be noticed only from the bytes as they arrive.
    server.serveBody("/over", std::string(limit + 1, 'c'));
    server.serveBody("/over-nolength", std::string(3 * limit, 'd'), LocalHttpServer::Body::NoLength);
    for (const char* path : {"/fits", "/fits-nolength", "/over", "/over-nolength"}) send(server.url(path), path);
    pumpUntil(4);
    // Restored before the checks below, so a failing check cannot leave the small limit to later
    // tests.
    CCHttpClient::setMaxResponseSize(CCHttpClient::kDefaultMaxResponseSize);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(receiver->replies[i].succeed) << receiver->replies[i].tag;
        EXPECT_EQ(receiver->replies[i].body.size(), limit) << receiver->replies[i].tag;
    }
    for (int i = 2; i < 4; ++i) {
        SCOPED_TRACE(receiver->replies[i].tag);
        EXPECT_FALSE(receiver->replies[i].succeed);
        EXPECT_EQ(receiver->replies[i].error, "reply larger than 65536 bytes");
        EXPECT_TRUE(receiver->replies[i].body.empty());
    }
}

TEST_F(HttpClientTest, CallerPairIsCopiedIntoTheResponseAndNeverRetained) {
    Receiver* caller = new Receiver();
    CCHttpRequest* request = new CCHttpRequest();
    request->setRequestType(CCHttpRequest::kHttpGet);
    request->setUrl(server.url("/status/200").c_str());
    request->setResponseCallback(receiver, httpresponse_selector(Receiver::onResponse));
    request->setCallerTarget(caller);
    request->setCallerSelector(callfuncO_selector(Receiver::onReply));
    // Setting the pair takes no reference, so whoever sends it must keep the target alive until
    // the reply has been handled.
    EXPECT_EQ(caller->retainCount(), 1u);
    CCHttpClient::getInstance()->send(request);
    request->release();
    // A second request without a pair shows that nothing of the first one's pair carries over.
    send(server.url("/status/200"), "without pair");
    pumpUntil(2);
    EXPECT_EQ(receiver->replies[0].callerTarget, caller);
    EXPECT_TRUE(receiver->replies[0].callerSelector == callfuncO_selector(Receiver::onReply));
    EXPECT_EQ(receiver->replies[1].callerTarget, nullptr);
    EXPECT_EQ(receiver->replies[1].callerSelector, nullptr);
    EXPECT_EQ(caller->retainCount(), 1u);
    caller->release();
}

TEST_F(HttpClientTest, RequestHoldsItsCallbackTargetUntilTheReplyIsHandled) {
    EXPECT_EQ(receiver->retainCount(), 1u);
    send(server.url("/status/200"), "held");
    // send() has already released the request, so the second reference belongs to the request the
    // client still holds. It goes once the callback has run.
    EXPECT_EQ(receiver->retainCount(), 2u);
    pumpUntil(1);
    EXPECT_EQ(receiver->retainCount(), 1u);
}

TEST_F(HttpClientTest, DestroyingTheClientMidTransferDropsRepliesAndAFreshClientWorks) {
    // Far longer than the 5 s allowed below, so a quick destroy shows that the transfer was broken
    // off and did not merely time out.
    CCHttpClient::getInstance()->setTimeoutForRead(30);
    send(server.url("/hang"), "hang");
    send(server.url("/status/200"), "queued");
    // Time for the hanging request to get under way while the second one waits behind it.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    auto start = std::chrono::steady_clock::now();
    CCHttpClient::destroyInstance();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(receiver->retainCount(), 1u);  // both requests released without a callback
    EXPECT_TRUE(receiver->replies.empty());

    // The new instance has the default of 60 and not the 30 set on the old one.
    EXPECT_EQ(CCHttpClient::getInstance()->getTimeoutForRead(), 60);
    send(server.url("/status/200"), "after");
    pumpUntil(1);
    EXPECT_EQ(receiver->replies[0].tag, "after");
}

// Counts its own destruction, so a test sees that the client let go of it.
class CountedRequest : public CCHttpRequest {
public:
    explicit CountedRequest(int* gone) : m_gone(gone) {}
    ~CountedRequest() override { ++*m_gone; }

private:
    // Points at a local of the test, so each request must be destroyed before that test returns.
    int* m_gone;
};

TEST_F(HttpClientTest, PurgeReleasesQueuedAndInFlightRequestsAndWhatTheyHold) {
    int gone = 0;
    // The first request hangs and keeps the other two waiting, so the destroy below meets both a
    // running transfer and queued requests.
    for (const char* path : {"/hang", "/status/200", "/status/200"}) {
        CountedRequest* request = new CountedRequest(&gone);
        request->setRequestType(CCHttpRequest::kHttpGet);
        request->setUrl(server.url(path).c_str());
        request->setResponseCallback(receiver, httpresponse_selector(Receiver::onResponse));
        CCHttpClient::getInstance()->send(request);
        request->release();
    }
    EXPECT_EQ(gone, 0) << "the client holds what it was sent";
    CCHttpClient::destroyInstance();
    EXPECT_EQ(gone, 3);
    EXPECT_EQ(receiver->retainCount(), 1u);
    // Frames after the destroy would run a callback that was still scheduled.
    frames(2);
    EXPECT_TRUE(receiver->replies.empty()) << "no callback once the client is gone";
}

TEST_F(HttpClientTest, AClientOutlivingItsDirectorServesTheNextOne) {
    CCHttpClient* client = CCHttpClient::getInstance();
    // The base class versions are called by name to swap the director alone; this fixture's own
    // TearDown would destroy the client as well. The reply below then shows that the old client
    // delivers through the new director's frames.
    DirectorTest::TearDown();
    DirectorTest::SetUp();
    EXPECT_EQ(CCHttpClient::getInstance(), client);
    send(server.url("/status/200"), "next director");
    pumpUntil(1);
}

}  // namespace
