// The publisher's login view answers on a thread of its own; the login logic hands the result to
// its caller on the main thread, and the view's delegate is new at every start.
#include <string>
#include <vector>

#include "device/MVPayBackDelegate.h"
#include "device/MVSDKHelper.h"
#include "net/HttpTestSupport.h"
#include "session/CGameLoginLogic.h"

USING_NS_CC;
using namespace nettest;

namespace {

class LoginWaiter : public CCObject {
public:
    std::vector<std::string> results;
    void onResult(CCObject* reply) { results.push_back(textOf(static_cast<CCDictionary*>(reply), "errcode")); }
};

// The login logic hears the view's result, as the client has it at start-up.
class LoginLogicHears final : public MVSDKHelper::LoginResultHandler {
public:
    void onLoginResult(int ok, const char* token, const char* publisherId) override {
        CGameLoginLogic::onPublisherLoginResult(ok, token, publisherId);
    }
};

class PublisherLoginTest : public ServicesHttpTest {
protected:
    void SetUp() override {
        ServicesHttpTest::SetUp();
        // Lives for the run and stays installed, as the client's does.
        static LoginLogicHears hears;
        MVSDKHelper::setLoginResultHandler(&hears);
    }
    void TearDown() override {
        CGameLoginLogic::purge();
        ServicesHttpTest::TearDown();
    }
};

TEST_F(PublisherLoginTest, PublisherLoginCompletesOnAnotherThreadAndReachesTheMainThread) {
    runScene();
    LoginWaiter* waiter = new LoginWaiter();
    CGameLoginLogic* login = CGameLoginLogic::getInstance();
    MVSDKHelper::setLoginResult("g", "o", "s");
    login->showPublisherLogin(waiter, callfuncO_selector(LoginWaiter::onResult));
    MVSDKHelper::joinLoginView();
    EXPECT_TRUE(waiter->results.empty()) << "delivered on the main thread's next step only";
    director->mainLoop();
    EXPECT_EQ(waiter->results, std::vector<std::string>{"0"});
    EXPECT_EQ(login->getPublisherToken(), "g|o|s");

    MVSDKHelper::setLoginOutcome(MVSDKHelper::kLoginFails);
    login->showPublisherLogin(waiter, callfuncO_selector(LoginWaiter::onResult));
    MVSDKHelper::joinLoginView();
    director->mainLoop();
    EXPECT_EQ(waiter->results.back(), "99997");
    EXPECT_EQ(login->getPublisherToken(), "");

    // Closing the view reaches the game through the delegate the client was given at its start,
    // a new one at every start.
    MVSDKHelper::initSDK();
    MVPayBackDelegate* first = MVSDKHelper::getDelegate();
    ASSERT_NE(first, nullptr);
    MVSDKHelper::initSDK();
    EXPECT_NE(MVSDKHelper::getDelegate(), first);
    MVSDKHelper::setLoginOutcome(MVSDKHelper::kLoginClosed);
    login->showPublisherLogin(waiter, callfuncO_selector(LoginWaiter::onResult));
    director->mainLoop();
    EXPECT_EQ(waiter->results.size(), 2u) << "closing the view gives no result";
    EXPECT_FALSE(login->isPublisherLoginPending());
    waiter->release();
}

}  // namespace
