#pragma once
#include <vector>

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

class CCEGLView;

// A desktop window in place of the device's screen. The view takes its touches and typed text
// from it each frame, and the GL context draws into a surface made on it. The engine knows only
// this interface; the window system behind it is linked by the client alone.
class CCPlatformWindow {
public:
    virtual ~CCPlatformWindow() = default;

    // What eglGetPlatformDisplayEXT and eglCreatePlatformWindowSurfaceEXT take: the EGL platform,
    // the native display, a pointer to the native window, and the window's visual, which the
    // surface's configuration must match.
    virtual unsigned int getEGLPlatform() const = 0;
    virtual void* getNativeDisplay() const = 0;
    virtual void* getNativeWindow() = 0;
    virtual unsigned long getNativeVisualId() const = 0;
    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;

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
