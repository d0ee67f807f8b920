// The X11 window: what the desktop sends reaches the view and the edit box, closing is heard,
// and a frame drawn in the context shows in the window as drawn.
#include <gtest/gtest.h>

#include "cocos-ext.h"
#include "platform/window/CCX11Window.h"
#include "renderer/CCGLContext.h"
#include "window/VirtualDisplay.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

const auto* const s_display = ::testing::AddGlobalTestEnvironment(new windowtest::VirtualDisplay());

class Touches : public EGLTouchDelegate {
public:
    std::vector<std::string> log;
    void touchesBegan(CCSet* s, CCEvent*) override { note("began", s); }
    void touchesMoved(CCSet* s, CCEvent*) override { note("moved", s); }
    void touchesEnded(CCSet* s, CCEvent*) override { note("ended", s); }
    void touchesCancelled(CCSet* s, CCEvent*) override { note("cancelled", s); }

private:
    void note(const char* phase, CCSet* set) {
        CCPoint p = static_cast<CCTouch*>(set->anyObject())->getLocationInView();
        log.push_back(std::string(phase) + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }
};

// A second client of the X server, as the desktop: it sends events to the window.
class Desktop {
public:
    explicit Desktop(CCX11Window* window)
        : m_display(XOpenDisplay(nullptr)), m_window(*static_cast<::Window*>(window->getNativeWindow())) {}
    ~Desktop() {
        if (m_display) XCloseDisplay(m_display);
    }
    bool ok() const { return m_display != nullptr; }

    void button(int type, unsigned int button, int x, int y, unsigned int state = 0) {
        XEvent e{};
        e.xbutton = {type, 0, True, m_display, m_window, DefaultRootWindow(m_display), 0, CurrentTime,
                     x, y, x, y, state, button, True};
        send(e);
    }
    void motion(int x, int y) {
        XEvent e{};
        e.xmotion = {MotionNotify, 0, True, m_display, m_window, DefaultRootWindow(m_display), 0, CurrentTime,
                     x, y, x, y, Button1Mask, NotifyNormal, True};
        send(e);
    }
    void key(KeySym sym) {
        XEvent e{};
        e.xkey = {KeyPress, 0, True, m_display, m_window, DefaultRootWindow(m_display), 0, CurrentTime,
                  0, 0, 0, 0, 0, XKeysymToKeycode(m_display, sym), True};
        send(e);
    }
    void close() {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = m_window;
        e.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
        send(e);
    }

private:
    void send(XEvent& e) {
        XSendEvent(m_display, m_window, False, NoEventMask, &e);
        XFlush(m_display);
    }
    Display* m_display;
    ::Window m_window;
};

class X11WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        window.reset(CCX11Window::create(320, 240, "qor test", &error));
        ASSERT_NE(window, nullptr) << error;
    }
    void TearDown() override {
        if (CCEGLView* view = CCEGLView::sharedOpenGLView()) view->end();
        window.reset();
    }
    // Polls the window until the condition holds, for at most two seconds.
    bool pollUntil(const std::function<bool()>& done) {
        CCEGLView* view = CCEGLView::sharedOpenGLView();
        for (int i = 0; i < 200 && !done(); ++i) {
            window->pollEvents(view);
            if (!done()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }
    std::unique_ptr<CCX11Window> window;
};

// The window is half the design size: its pixels become design units as a device's do.
TEST_F(X11WindowTest, TheMouseArrivesAsTouchesInDesignUnits) {
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    view->setPlatformWindow(window.get());
    EXPECT_EQ(view->getFrameSize(), CCSizeMake(320, 240));
    view->setDesignResolutionSize(640, 480, kResolutionFixedHeight);
    Touches touches;
    view->setTouchDelegate(&touches);
    Desktop desktop(window.get());
    ASSERT_TRUE(desktop.ok());

    desktop.motion(5, 5);  // the motion mask is the button's: only dragging counts
    desktop.button(ButtonPress, Button1, 10, 20);
    desktop.motion(30, 40);
    desktop.button(ButtonRelease, Button1, 31, 41, Button1Mask);
    desktop.button(ButtonPress, Button3, 50, 50);  // other buttons are no finger
    desktop.button(ButtonPress, Button5, 100, 100);  // the wheel, over no list: no touch
    desktop.button(ButtonPress, Button1, 12, 22);
    const std::vector<std::string> expected = {"began 20,40", "moved 60,80", "ended 62,82", "began 24,44"};
    EXPECT_TRUE(pollUntil([&] { return touches.log.size() >= expected.size(); }));
    EXPECT_EQ(touches.log, expected);
    view->setTouchDelegate(nullptr);
}

TEST_F(X11WindowTest, KeysTypeIntoTheFocusedEditBoxAndClosingIsHeard) {
    CCFileUtils::sharedFileUtils()->setResourceRoot(QOR_TEST_FIXTURES "/engine");
    CCEditBox* box = CCEditBox::create(CCSizeMake(200, 40), CCScale9Sprite::create("sheets/sheet.png"));
    ASSERT_NE(box, nullptr);
    box->retain();
    box->openKeyboard();
    Desktop desktop(window.get());
    ASSERT_TRUE(desktop.ok());
    for (KeySym sym : {XK_A, XK_y, XK_BackSpace, XK_l, XK_a, XK_Tab}) desktop.key(sym);
    EXPECT_TRUE(pollUntil([&] { return std::string(box->getText()) == "ala"; })) << box->getText();
    desktop.key(XK_Return);
    EXPECT_TRUE(pollUntil([&] { return CCEditBox::getFocusedEditBox() == nullptr; }));
    EXPECT_FALSE(window->isCloseRequested());
    desktop.close();
    EXPECT_TRUE(pollUntil([&] { return window->isCloseRequested(); }));
    box->release();
    CCTextureCache::purgeSharedTextureCache();
    CCFileUtils::purgeFileUtils();
}

// Red above, and a green corner at the bottom left of the GL frame (its origin): the window shows
// it the same way up, pixel for pixel, through the server's shared memory (which the virtual
// server offers) and over the connection alike, frame after frame from the same image.
TEST_F(X11WindowTest, AFinishedFrameShowsInTheWindowAsDrawn) {
    for (bool shared : {true, false}) {
        SCOPED_TRACE(shared ? "shared memory" : "over the connection");
        std::string error;
        window.reset();
        window.reset(CCX11Window::create(320, 240, "qor test", &error, shared));
        ASSERT_NE(window, nullptr) << error;
        EXPECT_EQ(window->isSharingMemory(), shared);
        std::unique_ptr<CCGLContext> context(CCGLContext::create(320, 240, &error, window.get()));
        ASSERT_NE(context, nullptr) << error;
        EXPECT_TRUE(context->isInWindow());
        // A blue frame first, then the one checked: the second replaces the first in the image.
        for (int frame = 0; frame < 2; ++frame) {
            context->bindFrameBuffer();
            glClearColor(frame ? 1 : 0, 0, frame ? 0 : 1, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            if (frame) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(0, 0, 100, 50);
                glClearColor(0, 1, 0, 1);
                glClear(GL_COLOR_BUFFER_BIT);
                glDisable(GL_SCISSOR_TEST);
            }
            context->finishFrame();
        }

        std::vector<unsigned char> pixels;
        int width = 0, height = 0;
        ASSERT_TRUE(window->readScreen(pixels, width, height));
        ASSERT_EQ(width, 320);
        ASSERT_EQ(height, 240);
        auto at = [&](int x, int y) {
            const unsigned char* p = &pixels[(size_t(y) * 320 + size_t(x)) * 4];
            return std::vector<int>{p[0], p[1], p[2]};
        };
        EXPECT_EQ(at(0, 0), (std::vector<int>{255, 0, 0}));
        EXPECT_EQ(at(99, 239), (std::vector<int>{0, 255, 0}));
        EXPECT_EQ(at(100, 239), (std::vector<int>{255, 0, 0}));
        EXPECT_EQ(at(0, 190), (std::vector<int>{0, 255, 0}));
        EXPECT_EQ(at(0, 189), (std::vector<int>{255, 0, 0}));
        EXPECT_EQ(at(319, 239), (std::vector<int>{255, 0, 0}));
        // The frame stays readable for screenshots after it is shown.
        std::vector<unsigned char> frame(320 * 240 * 4);
        context->bindFrameBuffer();
        glReadPixels(0, 0, 320, 240, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
        EXPECT_EQ(frame[1], 255);  // the bottom-left pixel: green
    }
}

}  // namespace
