#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/CCPlatformWindow.h"
#include "platform/CCWindowInput.h"

NS_CC_BEGIN

// The device's screen on an X11 desktop: a window of the frame's size that does not resize (the
// engine's view scales the design to the frame, not to a window dragged larger), the left button
// as the finger, the wheel as a short drag, the keyboard into the focused edit box through an
// input method, and the window manager's close button as the end of the game. Frames are put
// into the window from one image kept for it, in memory shared with the X server where the
// server offers that (MIT-SHM), else sent over the connection from the same image.
class CCX11Window : public CCPlatformWindow {
public:
    // Null, with the reason in error, when there is no X display (DISPLAY) or no window on it.
    // shareMemory false: frames go over the connection even where the server could share memory.
    static CCX11Window* create(int width, int height, const std::string& title, std::string* error,
                               bool shareMemory = true);
    ~CCX11Window() override;
    CCX11Window(const CCX11Window&) = delete;
    CCX11Window& operator=(const CCX11Window&) = delete;

    // A pointer to the X window's id.
    void* getNativeWindow();
    int getWidth() const override { return m_width; }
    int getHeight() const override { return m_height; }
    using CCPlatformWindow::showFrame;
    void showFrame(const unsigned char* pixels, int x, int y, int width, int height) override;
    // Whether frames go through the server's shared memory (else over the connection).
    bool isSharingMemory() const;

    void pollEvents(CCEGLView* view) override;
    bool isCloseRequested() const override { return m_bCloseRequested; }
    bool readScreen(std::vector<unsigned char>& pixels, int& width, int& height) override;

private:
    struct Native;
    CCX11Window();
    bool init(int width, int height, const std::string& title, std::string* error, bool shareMemory);
    void handleKey(void* keyEvent);
    bool makeImage(bool shareMemory);
    void dropImage();
    void waitForLastFrame();
    // Puts the kept image's part (from the top left) into the window.
    void putImage(int left, int top, int width, int height);

    std::unique_ptr<Native> m_native;
    CCWindowInput m_input;
    int m_width = 0, m_height = 0;
    bool m_bCloseRequested = false;
};

NS_CC_END
