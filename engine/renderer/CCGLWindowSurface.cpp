/*
 * Copies finished frames onto a desktop window through EGL. chooseConfig() picks a configuration
 * for the window's visual, create() makes the surface and a second context that shares textures
 * with the drawing context, and present() draws the frame's texture over the whole window and
 * swaps. The copy's program, quad and viewport are set once in makeProgram() and stay in that
 * second context, so present() only binds the texture and draws. The drawing context is made
 * current again after setup and after each copy.
 */
#include "renderer/CCGLWindowSurface.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <vector>

#include "platform/CCPlatformWindow.h"

NS_CC_BEGIN

namespace {
bool fail(std::string* error, const std::string& what) {
    if (error) *error = what;
    return false;
}

// Texture coordinates are the corners of the quad itself, so every window pixel samples the
// centre of its own texel: the copy is exact.
const char* kVertexShader =
    "attribute vec2 a_position;\n"
    "varying vec2 v_texCoord;\n"
    "void main() {\n"
    "    v_texCoord = a_position * 0.5 + 0.5;\n"
    "    gl_Position = vec4(a_position, 0.0, 1.0);\n"
    "}\n";
// Alpha is forced to 1 so that the frame's own alpha cannot make the window see-through. High
// precision matters on large frames: mediump may keep only about 10 bits, too few to tell
// neighbouring texels apart across 1920 pixels.
const char* kFragmentShader =
    "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
    "precision highp float;\n"
    "#else\n"
    "precision mediump float;\n"
    "#endif\n"
    "varying vec2 v_texCoord;\n"
    "uniform sampler2D u_frame;\n"
    "void main() {\n"
    "    gl_FragColor = vec4(texture2D(u_frame, v_texCoord).rgb, 1.0);\n"
    "}\n";

// Gives 0 when the source is refused, with the driver's log, cut to the buffer, in error; the
// failed shader is deleted here.
GLuint compile(GLenum type, const char* source, std::string* error) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char log[512] = {};
    glGetShaderInfoLog(shader, sizeof log - 1, nullptr, log);
    fail(error, std::string("the window's copy shader is refused: ") + log);
    glDeleteShader(shader);
    return 0;
}
}  // namespace

void* CCGLWindowSurface::chooseConfig(void* display, unsigned long visualId, std::string* error) {
    const EGLint attributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, EGL_WINDOW_BIT,
                                 EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_NONE};
    EGLint count = 0;
    // The first call passes no array and only asks how many configurations match. The colour sizes
    // asked for are minimums, so deeper configurations can be in the list too.
    if (!eglChooseConfig(display, attributes, nullptr, 0, &count) || count < 1) {
        fail(error, "no EGL configuration for an OpenGL ES 2 window");
        return nullptr;
    }
    std::vector<EGLConfig> configs(static_cast<size_t>(count));
    eglChooseConfig(display, attributes, configs.data(), count, &count);
    // The window's visual decides; the first of the sorted list is the fallback.
    for (EGLConfig config : configs) {
        EGLint visual = 0;
        if (eglGetConfigAttrib(display, config, EGL_NATIVE_VISUAL_ID, &visual) && (unsigned long)visual == visualId)
            return config;
    }
    return configs.front();
}

CCGLWindowSurface* CCGLWindowSurface::create(void* display, void* config, CCPlatformWindow* window,
                                             void* drawingContext, std::string* error) {
    auto* surface = new CCGLWindowSurface();
    surface->m_display = display;
    // A failed init() may have made a surface, context or program already; deleting the object
    // runs the destructor, which frees whatever exists.
    if (surface->init(config, window, drawingContext, error)) return surface;
    delete surface;
    return nullptr;
}

bool CCGLWindowSurface::init(void* config, CCPlatformWindow* window, void* drawingContext, std::string* error) {
    auto createWindowSurface = reinterpret_cast<PFNEGLCREATEPLATFORMWINDOWSURFACEEXTPROC>(
        eglGetProcAddress("eglCreatePlatformWindowSurfaceEXT"));
    if (!createWindowSurface) return fail(error, "EGL makes no platform window surfaces");
    m_width = window->getWidth(), m_height = window->getHeight();
    m_surface = createWindowSurface(m_display, config, window->getNativeWindow(), nullptr);
    if (m_surface == EGL_NO_SURFACE) return fail(error, "no EGL surface on the window");
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    // Naming drawingContext as the share context is what lets present() bind the frame's texture
    // by the same name.
    m_context = eglCreateContext(m_display, config, drawingContext, contextAttributes);
    if (m_context == EGL_NO_CONTEXT) return fail(error, "no OpenGL ES 2 context for the window");
    if (!eglMakeCurrent(m_display, m_surface, m_surface, m_context))
        return fail(error, "the window's context cannot be made current");
    // The frame loop keeps its own pace; a swap never waits for the screen.
    eglSwapInterval(m_display, 0);
    bool ok = makeProgram(error);
    // Done whether or not the program was made, so that the caller's GL calls go to its own
    // context again, now with the window's surface.
    eglMakeCurrent(m_display, m_surface, m_surface, drawingContext);
    return ok;
}

bool CCGLWindowSurface::makeProgram(std::string* error) {
    GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader, error);
    GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, kFragmentShader, error) : 0;
    if (!fragment) {
        if (vertex) glDeleteShader(vertex);
        return false;
    }
    m_program = glCreateProgram();
    glAttachShader(m_program, vertex);
    glAttachShader(m_program, fragment);
    glLinkProgram(m_program);
    // A shader attached to a program is only marked for deletion and goes with the program, so
    // nothing else has to keep these names.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(m_program, GL_LINK_STATUS, &linked);
    if (!linked) return fail(error, "the window's copy program does not link");
    m_positionAttribute = glGetAttribLocation(m_program, "a_position");
    m_textureUniform = glGetUniformLocation(m_program, "u_frame");
    // Corners in triangle strip order: two triangles that cover all of clip space. The vertex
    // shader maps (-1, -1) to texture coordinate (0, 0) and (1, 1) to (1, 1).
    const GLfloat quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenBuffers(1, &m_vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m_vertices);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    // Only this context draws with these: set once.
    glUseProgram(m_program);
    glUniform1i(m_textureUniform, 0);
    // The null pointer means offset 0 in the buffer bound at this moment, so the quad's buffer
    // must be bound before this call.
    glVertexAttribPointer(GLuint(m_positionAttribute), 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(GLuint(m_positionAttribute));
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glViewport(0, 0, m_width, m_height);
    return true;
}

void CCGLWindowSurface::present(GLuint frameTexture, void* drawingContext) {
    // Making the copy's context current flushes the frame's commands first.
    if (!eglMakeCurrent(m_display, m_surface, m_surface, m_context)) return;
    glActiveTexture(GL_TEXTURE0);
    // Bound anew for each frame: changes another context made to a shared texture are only sure to
    // be seen after a bind.
    glBindTexture(GL_TEXTURE_2D, frameTexture);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    eglSwapBuffers(m_display, m_surface);
    eglMakeCurrent(m_display, m_surface, m_surface, drawingContext);
}

CCGLWindowSurface::~CCGLWindowSurface() {
    if (m_context != EGL_NO_CONTEXT && m_context) {
        // The program and buffer can only be deleted with their own context current. No context is
        // current afterwards, so whoever goes on drawing must make one current again.
        if (eglMakeCurrent(m_display, m_surface, m_surface, m_context)) {
            if (m_program) glDeleteProgram(m_program);
            if (m_vertices) glDeleteBuffers(1, &m_vertices);
        }
        // EGL puts off destroying a context or surface that is still current, so both are let go
        // first.
        eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(m_display, m_context);
    }
    if (m_surface != EGL_NO_SURFACE && m_surface) eglDestroySurface(m_display, m_surface);
}

NS_CC_END
