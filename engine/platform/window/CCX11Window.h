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
// input method, and the window manager's close button as the end of the game.
class CCX11Window : public CCPlatformWindow {
public:
    // Null, with the reason in error, when there is no X display (DISPLAY) or no window on it.
    static CCX11Window* create(int width, int height, const std::string& title, std::string* error);
    ~CCX11Window() override;
    CCX11Window(const CCX11Window&) = delete;
    CCX11Window& operator=(const CCX11Window&) = delete;

    unsigned int getEGLPlatform() const override;
    void* getNativeDisplay() const override;
    void* getNativeWindow() override;
    unsigned long getNativeVisualId() const override;
    int getWidth() const override { return m_width; }
    int getHeight() const override { return m_height; }

    void pollEvents(CCEGLView* view) override;
    bool isCloseRequested() const override { return m_bCloseRequested; }
    bool readScreen(std::vector<unsigned char>& pixels, int& width, int& height) override;

private:
    struct Native;
    CCX11Window();
    bool init(int width, int height, const std::string& title, std::string* error);
    void handleKey(void* keyEvent);

    std::unique_ptr<Native> m_native;
    CCWindowInput m_input;
    int m_width = 0, m_height = 0;
    bool m_bCloseRequested = false;
};

NS_CC_END
