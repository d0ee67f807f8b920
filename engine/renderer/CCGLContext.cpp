#include "renderer/CCGLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2ext.h>

#include <sys/mman.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/CCPlatformWindow.h"

NS_CC_BEGIN

namespace {
bool fail(std::string* error, const std::string& what) {
    if (error) *error = what;
    return false;
}

EGLDisplay noDisplay(std::string* error, const std::string& what) {
    fail(error, what);
    return EGL_NO_DISPLAY;
}

// The files mapped into the process now, from /proc/self/maps.
std::set<std::string> mappedFiles() {
    std::set<std::string> files;
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        const size_t slash = line.find('/');
        if (slash != std::string::npos) files.insert(line.substr(slash));
    }
    return files;
}

// The libraries that initialising the display brought in: the driver and what it links.
std::set<std::string>& driverFiles() {
    static std::set<std::string> files;
    return files;
}

// The display is initialised once and kept for the process. Terminating it unloads the
// driver, which then drops the state it keeps for the whole process without freeing it; kept,
// a renderer made again after a purge also finds the driver loaded.
EGLDisplay sharedDisplay(std::string* error) {
    static EGLDisplay s_display = EGL_NO_DISPLAY;
    if (s_display != EGL_NO_DISPLAY) return s_display;
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) return noDisplay(error, "EGL has no platform displays");
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) return noDisplay(error, "no surfaceless EGL display");
    EGLint major = 0, minor = 0;
    const std::set<std::string> before = mappedFiles();
    if (!eglInitialize(display, &major, &minor)) return noDisplay(error, "EGL cannot be initialised");
    for (const std::string& file : mappedFiles())
        if (!before.count(file)) driverFiles().insert(file);
    s_display = display;
    return s_display;
}

}  // namespace

size_t CCGLContext::releaseDriverStartupPages() {
    if (driverFiles().empty()) return 0;
    // Read whole first: dropping pages while the kernel writes the listing would change it.
    std::stringstream smaps;
    {
        std::ifstream file("/proc/self/smaps");
        smaps << file.rdbuf();
    }
    struct Mapping {
        unsigned long start = 0, end = 0;
        bool candidate = false;
        long rss = 0, anonymous = -1;
    };
    std::vector<Mapping> mappings;
    std::string line;
    while (std::getline(smaps, line)) {
        unsigned long start = 0, end = 0;
        char perms[8] = {0};
        if (std::sscanf(line.c_str(), "%lx-%lx %7s", &start, &end, perms) == 3) {
            Mapping m{start, end};
            const size_t slash = line.find('/');
            // Read-only pages of the driver's files: the same as the file's until written, and
            // never written where the mapping has no page of its own (relocated data has).
            m.candidate = slash != std::string::npos && perms[1] != 'w' && driverFiles().count(line.substr(slash));
            mappings.push_back(m);
            continue;
        }
        if (mappings.empty()) continue;
        long kb = 0;
        if (std::sscanf(line.c_str(), "Rss: %ld", &kb) == 1) mappings.back().rss = kb;
        else if (std::sscanf(line.c_str(), "Anonymous: %ld", &kb) == 1) mappings.back().anonymous = kb;
    }
    size_t released = 0;
    for (const Mapping& m : mappings) {
        if (!m.candidate || m.anonymous != 0 || m.rss <= 0) continue;
        if (madvise(reinterpret_cast<void*>(m.start), m.end - m.start, MADV_DONTNEED) == 0) released += size_t(m.rss);
    }
    return released;
}

CCGLContext* CCGLContext::create(int width, int height, std::string* error, CCPlatformWindow* window) {
    auto* context = new CCGLContext();
    if (context->init(width, height, error, window)) return context;
    delete context;
    return nullptr;
}

void* CCGLContext::chooseConfig(std::string* error) {
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_SURFACE_TYPE, 0,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(m_display, configAttributes, &config, 1, &count) || count < 1) {
        fail(error, "no EGL configuration for OpenGL ES 2");
        return nullptr;
    }
    return config;
}

bool CCGLContext::init(int width, int height, std::string* error, CCPlatformWindow* window) {
    if (width <= 0 || height <= 0) return fail(error, "bad frame size");
    if (window && (window->getWidth() != width || window->getHeight() != height))
        return fail(error, "the window is not of the frame's size");
    m_width = width, m_height = height;
    // Pixels must not depend on the machine: the software rasteriser everywhere.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("GALLIUM_DRIVER", "llvmpipe", 0);
    // The drawing thread rasterises its frames itself. With threads of its own the rasteriser
    // bins the next commands while they draw the last, and every batch so queued holds its
    // binned commands (some 20 MB over a drawn battle, 10 MB over the road's pictures); in a
    // window, whose frames are mostly drawn again in a few small boxes of its tiles, none is
    // woken or waited for either. A person's own setting wins.
    setenv("LP_NUM_THREADS", "0", 0);
    m_windowSource = window;
    EGLDisplay display = sharedDisplay(error);
    if (display == EGL_NO_DISPLAY) return false;
    m_display = display;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return fail(error, "EGL has no OpenGL ES");
    EGLConfig config = chooseConfig(error);
    if (!config) return false;
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) return fail(error, "no OpenGL ES 2 context");
    m_context = context;
    if (window) m_windowPixels.resize(size_t(width) * size_t(height) * 4);
    if (!makeCurrent()) return fail(error, "the context cannot be made current");
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    m_extensions = extensions ? std::string(" ") + extensions + " " : "";
    return makeFrameBuffer(error);
}

bool CCGLContext::makeFrameBuffer(std::string* error) {
    glGenFramebuffers(1, &m_frameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_frameBuffer);
    glGenRenderbuffers(1, &m_colour);
    glBindRenderbuffer(GL_RENDERBUFFER, m_colour);
    glRenderbufferStorage(GL_RENDERBUFFER, hasExtension("GL_OES_rgb8_rgba8") ? GL_RGBA8_OES : GL_RGBA4, m_width,
                          m_height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colour);
    // 16-bit depth with its own stencil where the driver takes both; else one packed buffer.
    glGenRenderbuffers(1, &m_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, m_width, m_height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    glGenRenderbuffers(1, &m_stencil);
    glBindRenderbuffer(GL_RENDERBUFFER, m_stencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, m_width, m_height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_stencil);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE &&
        hasExtension("GL_OES_packed_depth_stencil")) {
        glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, m_width, m_height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return fail(error, "the frame buffer is incomplete");
    glViewport(0, 0, m_width, m_height);
    return true;
}

void CCGLContext::finishFrame(const GLint* region) {
    if (m_windowSource) {
        GLint x = 0, y = 0, width = m_width, height = m_height;
        if (region) {
            x = std::clamp(region[0], 0, m_width), y = std::clamp(region[1], 0, m_height);
            width = std::clamp(region[2], 0, m_width - x), height = std::clamp(region[3], 0, m_height - y);
            if (width == 0 || height == 0) return;
        }
        // Reading the frame waits for it, as a swap would.
        glBindFramebuffer(GL_FRAMEBUFFER, m_frameBuffer);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, m_windowPixels.data());
        m_windowSource->showFrame(m_windowPixels.data(), x, y, width, height);
        return;
    }
    static auto createSync = reinterpret_cast<PFNEGLCREATESYNCKHRPROC>(eglGetProcAddress("eglCreateSyncKHR"));
    static auto waitSync =
        reinterpret_cast<PFNEGLCLIENTWAITSYNCKHRPROC>(eglGetProcAddress("eglClientWaitSyncKHR"));
    static auto destroySync = reinterpret_cast<PFNEGLDESTROYSYNCKHRPROC>(eglGetProcAddress("eglDestroySyncKHR"));
    // The fence follows the frame's commands; the flush sends both on.
    EGLSyncKHR fence = createSync && waitSync && destroySync
                           ? createSync(m_display, EGL_SYNC_FENCE_KHR, nullptr)
                           : EGL_NO_SYNC_KHR;
    if (fence == EGL_NO_SYNC_KHR) {
        glFinish();
        return;
    }
    glFlush();
    if (m_lastFrame) {
        waitSync(m_display, m_lastFrame, EGL_SYNC_FLUSH_COMMANDS_BIT_KHR, EGL_FOREVER_KHR);
        destroySync(m_display, m_lastFrame);
    }
    m_lastFrame = fence;
}

CCGLContext::~CCGLContext() {
    if (m_lastFrame) {
        auto destroySync =
            reinterpret_cast<PFNEGLDESTROYSYNCKHRPROC>(eglGetProcAddress("eglDestroySyncKHR"));
        if (destroySync) destroySync(m_display, m_lastFrame);
    }
    if (m_context && makeCurrent()) {
        GLuint buffers[] = {m_colour, m_depth, m_stencil};
        glDeleteRenderbuffers(3, buffers);
        glDeleteFramebuffers(1, &m_frameBuffer);
    }
    if (m_display) {
        eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (m_context) eglDestroyContext(m_display, m_context);
    }
}

bool CCGLContext::makeCurrent() {
    return eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_context) == EGL_TRUE;
}

void CCGLContext::bindFrameBuffer() {
    glBindFramebuffer(GL_FRAMEBUFFER, m_frameBuffer);
    glViewport(0, 0, m_width, m_height);
}

bool CCGLContext::hasExtension(const char* name) const {
    return m_extensions.find(std::string(" ") + name + " ") != std::string::npos;
}

NS_CC_END
