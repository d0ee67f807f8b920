#pragma once
#include <GLES2/gl2.h>

#include <string>
#include <vector>

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

class CCPlatformWindow;

// An offscreen OpenGL ES 2 context: EGL on the surfaceless platform (software rasteriser
// where no GPU is present) and a frame buffer of RGBA8 colour with 16-bit depth and a stencil
// for clipping nodes. Frames are drawn into it and read back from it. Given a desktop window,
// each finished frame is read once into a buffer kept for the context and shown in the window;
// the drawing itself is the same.
class CCGLContext {
public:
    // Null, with the reason in error, when no context can be made (no EGL, no ES 2, a window of
    // another size).
    static CCGLContext* create(int width, int height, std::string* error, CCPlatformWindow* window = nullptr);
    ~CCGLContext();
    CCGLContext(const CCGLContext&) = delete;
    CCGLContext& operator=(const CCGLContext&) = delete;

    bool makeCurrent();
    // Binds the frame buffer that frames are drawn into.
    void bindFrameBuffer();
    GLuint getFrameBuffer() const { return m_frameBuffer; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    bool hasExtension(const char* name) const;
    // Ends a frame: its commands go to the rasteriser, and the caller waits for the frame
    // before it, as a swap chain of two buffers would. Without the wait the software rasteriser
    // queues frame after frame, each holding its binned commands. In a window the frame is
    // shown there instead, which waits for it as well. Given a region (x, y, width, height from
    // the bottom left), only that part of the frame changed: only it is read and shown.
    void finishFrame(const GLint* region = nullptr);
    bool isInWindow() const { return m_windowSource != nullptr; }
    // Loading the driver reads much of it once: its relocations, its symbols, its start-up
    // code (the shader compiler's above all). Those pages are the files' own, kept in the
    // page cache and read again where touched; this lets the process's resident set go of
    // them. Only read-only mappings of the libraries the display brought in that hold no page
    // of the process's own are let go. Returns the kilobytes let go.
    static size_t releaseDriverStartupPages();

private:
    CCGLContext() = default;
    bool init(int width, int height, std::string* error, CCPlatformWindow* window);
    void* chooseConfig(std::string* error);
    bool makeFrameBuffer(std::string* error);

    void* m_display = nullptr;
    void* m_context = nullptr;
    GLuint m_frameBuffer = 0;
    GLuint m_colour = 0, m_depth = 0, m_stencil = 0;
    CCPlatformWindow* m_windowSource = nullptr;
    // The frame's pixels on their way to the window, the same buffer every frame.
    std::vector<unsigned char> m_windowPixels;
    int m_width = 0, m_height = 0;
    std::string m_extensions;
    void* m_lastFrame = nullptr;  // the fence after the frame before
};

NS_CC_END
