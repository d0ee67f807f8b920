#pragma once
#include <GLES2/gl2.h>

#include <string>

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

class CCPlatformWindow;

// The window side of a drawing context: the EGL surface on a desktop window, and a context of its
// own, sharing the drawing context's textures, that copies each finished frame onto the surface
// pixel for pixel and swaps it. Frames are drawn exactly as offscreen; the copy keeps its own GL
// state, so the renderer's bindings and programs are never disturbed.
class CCGLWindowSurface {
public:
    // Null, with the reason in error, when the window takes no surface of the configuration.
    static CCGLWindowSurface* create(void* display, void* config, CCPlatformWindow* window, void* drawingContext,
                                     std::string* error);
    ~CCGLWindowSurface();
    CCGLWindowSurface(const CCGLWindowSurface&) = delete;
    CCGLWindowSurface& operator=(const CCGLWindowSurface&) = delete;

    void* getSurface() const { return m_surface; }
    // Copies the frame in the texture (the window's size) to the window and shows it, then
    // makes the drawing context current again.
    void present(GLuint frameTexture, void* drawingContext);

    // The EGL configuration a window of that visual takes: RGB of 8 bits, ES 2, window and
    // drawing both; null, with the reason, when the display has none.
    static void* chooseConfig(void* display, unsigned long visualId, std::string* error);

private:
    CCGLWindowSurface() = default;
    bool init(void* config, CCPlatformWindow* window, void* drawingContext, std::string* error);
    bool makeProgram(std::string* error);

    void* m_display = nullptr;
    void* m_surface = nullptr;
    void* m_context = nullptr;
    GLuint m_program = 0, m_vertices = 0;
    GLint m_positionAttribute = -1, m_textureUniform = -1;
    int m_width = 0, m_height = 0;
};

NS_CC_END
