#pragma once
#include <vector>

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

class CCEGLView;

// A desktop window in place of the device's screen. The view takes its touches and typed text
// from it each frame, and each finished frame, drawn offscreen as ever, is shown in it. The
// engine knows only this interface; the window system behind it is linked by the client alone.
class CCPlatformWindow {
public:
    virtual ~CCPlatformWindow() = default;

    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;
    // Shows the part of a finished frame that changed: the region's RGBA pixels, rows from the
    // bottom as GL reads them, the region at (x, y) from the window's bottom left; the rest of
    // the window keeps what it showed. The pixels are the caller's again once it returns.
    virtual void showFrame(const unsigned char* pixels, int x, int y, int width, int height) = 0;
    // A whole frame of the window's size.
    void showFrame(const unsigned char* pixels) { showFrame(pixels, 0, 0, getWidth(), getHeight()); }

    // Hands the input that came since the last frame to the view (touches in frame pixels) and
    // to the focused edit box (text).
    virtual void pollEvents(CCEGLView* view) = 0;
    // The person closed the window: the game ends as on the device's termination.
    virtual bool isCloseRequested() const = 0;
    // The pixels the desktop shows in the window, RGBA rows from the top; false when they
    // cannot be read.
    virtual bool readScreen(std::vector<unsigned char>& pixels, int& width, int& height) = 0;
};

NS_CC_END
