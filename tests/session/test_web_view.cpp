/*
 * Drives web views through a real HTTP client against a loopback port that refuses connections, so
 * a load that is let through ends in failure without any server. The scene is stepped by hand: the
 * tests run frames until the client has nothing pending or the recording callback has heard
 * enough. They then compare the order of the callback's events, the view's frame and address, and
 * whether the manager still holds its hidden view.
 */
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/SceneTestSupport.h"
#include "cocos-ext.h"
#include "session/TQWebView.h"
#include "social/CGameWebNoticeLayer.h"

USING_NS_CC;

namespace {

using apptest::SceneTest;

// Nothing listens on port 1 of the loopback: every load fails at once.
const char* const kDeadAddress = "http://127.0.0.1:1/track?uid=7";

// Keeps the calls in one list, so a test checks their order as well as their number. With allow
// false the view is told not to load.
class RecordingCallback : public TQWebView_Callback {
public:
    std::vector<std::string> events;
    bool allow = true;
    bool shouldStartLoad(const char* address) override {
        events.push_back(std::string("should:") + address);
        return allow;
    }
    void didStartLoad() override { events.push_back("start"); }
    void didFinishLoad() override { events.push_back("finish"); }
    void didFailLoad(const char*) override { events.push_back("fail"); }
};

class WebViewTest : public SceneTest {
protected:
    void TearDown() override {
        // The client is shared through getInstance(), so it goes after every test, while the scene
        // is still up.
        extension::CCHttpClient::destroyInstance();
        SceneTest::TearDown();
    }
    // Frames until the condition holds, giving the HTTP worker time between them.
    bool framesUntil(const std::function<bool()>& done, int limit = 300) {
        // With 300 rounds of 5 ms the wait lasts at least 1.5 seconds before it gives up.
        for (int i = 0; i < limit && !done(); ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Asked once more, so a condition met in the very last frame still counts.
        return done();
    }
};

TEST_F(WebViewTest, AHiddenViewLoadsOffScreenAndIsLetGoFiveSecondsAfterItsPage) {
    start();
    manager->openWebView(kDeadAddress, true);
    TQWebView* view = manager->getHiddenWebView();
    ASSERT_NE(view, nullptr);
    const CCRect& frame = view->getNativeView()->getFrame();
    EXPECT_LT(frame.origin.x + frame.size.width, 0);  // wholly outside the screen
    EXPECT_EQ(frame.size.width, 10);

    ASSERT_TRUE(framesUntil([&] { return extension::CCHttpClient::getInstance()->getPendingCount() == 0; }));
    // Brackets the five seconds: at 4.5 the view is still held, at 5.5 it is gone.
    seconds(4.5);
    EXPECT_NE(manager->getHiddenWebView(), nullptr);
    seconds(1);
    EXPECT_EQ(manager->getHiddenWebView(), nullptr);
}

TEST_F(WebViewTest, TheViewReportsItsPageAndASecondShowKeepsTheFirst) {
    start();
    RecordingCallback callback;
    TQWebView* view = TQWebView::create();
    view->retain();  // past the frames' pool drains
    view->setCallback(&callback);
    view->showWebView(kDeadAddress, 0, 0, 100, 100);
    // Had this call taken effect, the width below would be 10 instead of 100.
    view->showWebView("http://127.0.0.1:1/other", 5, 5, 10, 10);
    EXPECT_EQ(view->getNativeView()->getFrame().size.width, 100);
    ASSERT_TRUE(framesUntil([&] { return callback.events.size() >= 3; }));
    EXPECT_EQ(callback.events,
              (std::vector<std::string>{std::string("should:") + kDeadAddress, "start", "fail"}));

    // Refused by its callback: nothing is loaded.
    RecordingCallback refusing;
    refusing.allow = false;
    TQWebView* other = TQWebView::create();
    other->setCallback(&refusing);
    other->showWebView(kDeadAddress, 0, 0, 10, 10);
    // The second view is not retained, so after these frames only the callback on the stack is
    // read.
    frames(10);
    EXPECT_EQ(refusing.events.size(), 1u);
    view->release();
}

TEST_F(WebViewTest, TheViewKeepsItsAddressAndAsksWithEscapesDecoded) {
    start();
    RecordingCallback refusing;
    refusing.allow = false;
    TQWebView* view = TQWebView::create();
    EXPECT_FALSE(view->isShown());
    view->setCallback(&refusing);
    view->showWebView("http://127.0.0.1:1/a%20b?name=%E5%90%8D", 0, 0, 10, 10);
    // The view counts as shown even though its callback refused the load.
    EXPECT_TRUE(view->isShown());
    EXPECT_EQ("http://127.0.0.1:1/a%20b?name=%E5%90%8D", view->getNativeView()->getURL());
    // Compared without running a frame: the question is asked inside showWebView itself. The three
    // escapes %E5%90%8D arrive as three raw bytes.
    EXPECT_EQ(refusing.events, std::vector<std::string>{"should:http://127.0.0.1:1/a b?name=\xE5\x90\x8D"});
    // The log shows no query: tracker addresses carry identifiers there.
    EXPECT_EQ("http://host/path", TQWebView_Linux::loggableAddress("http://host/path?uid=7&idfa=x"));
    // A percent sign without two hex digits after it stays as it is.
    EXPECT_EQ("bad%", TQWebView_Linux::decodedAddress("bad%"));
    EXPECT_EQ("%zz", TQWebView_Linux::decodedAddress("%zz"));
}

TEST_F(WebViewTest, AViewDestroyedWhileLoadingCallsNobody) {
    start();
    RecordingCallback callback;
    // Made with new, so no autorelease pool holds a reference and the release below drops the
    // test's own while the request is pending.
    TQWebView* view = new TQWebView();
    view->setCallback(&callback);
    view->showWebView(kDeadAddress, 0, 0, 10, 10);
    view->release();
    ASSERT_TRUE(framesUntil([&] { return extension::CCHttpClient::getInstance()->getPendingCount() == 0; }));
    // Extra frames give a late reply the chance to show up as a third event.
    frames(5);
    EXPECT_EQ(callback.events.size(), 2u);  // asked and started, nothing after
}

TEST_F(WebViewTest, AVisibleNoticeOpensAboveEveryOverlay) {
    CCScene* root = start();
    manager->openWebView("http://127.0.0.1:1/notice", false);
    CGameWebNoticeLayer* notice = nullptr;
    CCObject* child = nullptr;
    CCARRAY_FOREACH(root->getChildren(), child) {
        if (auto* n = dynamic_cast<CGameWebNoticeLayer*>(child)) notice = n;
    }
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getZOrder(), 700001);
    EXPECT_EQ(notice->getTouchPriority(), -121);
    EXPECT_EQ(manager->getHiddenWebView(), nullptr);
}

}  // namespace
