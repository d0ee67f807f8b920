#include "platform/window/CCX11Window.h"

// The engine's headers come before Xlib's, whose macros (None, Status, Bool) would rename theirs.
#include "label_nodes/CCTextLayout.h"
#include "platform/CCCommon.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/keysym.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>

NS_CC_BEGIN

struct CCX11Window::Native {
    Display* display = nullptr;
    ::Window window = 0;
    Visual* visual = nullptr;
    int depth = 0;
    XIM inputMethod = nullptr;
    XIC inputContext = nullptr;
    Atom deleteWindow = 0;
    GC gc = nullptr;
    // The frame's image, made once: in a segment shared with the server, or in memory of its own.
    XImage* image = nullptr;
    XShmSegmentInfo segment{};
    bool shared = false;
    // Shared puts the server has not finished reading, and where they read: the image is not
    // written there meanwhile (elsewhere it may be).
    struct Area {
        int left, top, width, height;
    };
    int putsPending = 0;
    std::vector<Area> pendingAreas;
    int completionType = -1;
};

namespace {
bool fail(std::string* error, const std::string& what) {
    if (error) *error = what;
    return false;
}

// Xlib's own handler ends the process on any protocol error; a failed read of the window's
// pixels, or memory the server cannot share, is an error the caller hears of instead.
int s_lastXError = 0;
int recordXError(Display*, XErrorEvent* event) {
    s_lastXError = event->error_code;
    return 0;
}

// One connection to the X server for the process, opened with the first window and never
// closed: a window made again later (a new game's, a test's) goes on it.
Display* sharedConnection() {
    static Display* s_connection = nullptr;
    if (!s_connection) {
        s_connection = XOpenDisplay(nullptr);
        if (s_connection) XSetErrorHandler(recordXError);
    }
    return s_connection;
}

// A key's text where no input method composes it: Latin-1 keysyms are their own code points,
// Unicode keysyms carry theirs above 0x1000000.
std::string utf8ForKeysym(KeySym sym) {
    if (sym >= 0x20 && sym <= 0xff) return cc_utf32_to_utf8(std::u32string(1, char32_t(sym)));
    if (sym >= 0x1000100 && sym <= 0x110ffff) return cc_utf32_to_utf8(std::u32string(1, char32_t(sym - 0x1000000)));
    return "";
}

// Control characters are keys, not text.
bool printable(const std::string& text) {
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return false;
    return !text.empty();
}

// The share of a pixel that a channel mask selects, scaled to 8 bits.
unsigned char channel(unsigned long pixel, unsigned long mask) {
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    unsigned long value = (pixel & mask) >> shift, most = mask >> shift;
    return static_cast<unsigned char>(most == 255 ? value : value * 255 / most);
}

// Where a channel of 8 bits sits in a pixel of 32, or -1 when its mask is not 8 bits on a byte.
int byteShift(unsigned long mask) {
    for (int shift = 0; shift <= 24; shift += 8)
        if (mask == 0xFFUL << shift) return shift;
    return -1;
}

bool hostIsLittleEndian() {
    const uint32_t one = 1;
    unsigned char first = 0;
    std::memcpy(&first, &one, 1);
    return first == 1;
}

// A channel of 8 bits scaled into its mask, for visuals of other layouts.
unsigned long intoMask(unsigned char value, unsigned long mask) {
    if (!mask) return 0;
    int shift = 0;
    while (!((mask >> shift) & 1)) ++shift;
    const unsigned long most = mask >> shift;
    return ((most == 255 ? value : (unsigned long)value * most / 255) << shift) & mask;
}

// A region of GL's rows from the bottom, RGBA, at (left, bottom) of a frame `frameHeight` rows
// high, into the image's rows from the top in the visual's layout.
void fillImage(XImage* image, const unsigned char* rgba, int left, int bottom, int width, int height,
               int frameHeight) {
    const int red = byteShift(image->red_mask), green = byteShift(image->green_mask),
              blue = byteShift(image->blue_mask);
    const bool nativeOrder = (image->byte_order == LSBFirst) == hostIsLittleEndian();
    const size_t rowBytes = size_t(width) * 4;
    if (image->bits_per_pixel == 32 && nativeOrder && red >= 0 && green >= 0 && blue >= 0) {
        for (int y = 0; y < height; ++y) {
            const unsigned char* in = rgba + size_t(y) * rowBytes;
            const size_t row = size_t(frameHeight - 1 - (bottom + y));
            auto* out = reinterpret_cast<uint32_t*>(image->data + row * size_t(image->bytes_per_line)) + left;
            for (int x = 0; x < width; ++x, in += 4)
                out[x] = uint32_t(in[0]) << red | uint32_t(in[1]) << green | uint32_t(in[2]) << blue;
        }
        return;
    }
    for (int y = 0; y < height; ++y) {
        const unsigned char* in = rgba + size_t(y) * rowBytes;
        const int row = frameHeight - 1 - (bottom + y);
        for (int x = 0; x < width; ++x, in += 4)
            XPutPixel(image, left + x, row,
                      intoMask(in[0], image->red_mask) | intoMask(in[1], image->green_mask) |
                          intoMask(in[2], image->blue_mask));
    }
}

// The server's word that it has read the shared image put into this window.
struct Completion {
    int type;
    ::Window window;
};
Bool isCompletion(Display*, XEvent* event, XPointer arg) {
    const auto* wanted = reinterpret_cast<const Completion*>(arg);
    return event->type == wanted->type && event->xany.window == wanted->window ? True : False;
}
}  // namespace

CCX11Window::CCX11Window() : m_native(std::make_unique<Native>()) {}

CCX11Window* CCX11Window::create(int width, int height, const std::string& title, std::string* error,
                                 bool shareMemory) {
    auto* window = new CCX11Window();
    if (window->init(width, height, title, error, shareMemory)) return window;
    delete window;
    return nullptr;
}

bool CCX11Window::init(int width, int height, const std::string& title, std::string* error, bool shareMemory) {
    if (width <= 0 || height <= 0) return fail(error, "bad window size");
    m_width = width, m_height = height;
    Native& n = *m_native;
    n.display = sharedConnection();
    if (!n.display) return fail(error, "no X display to open a window on (is DISPLAY set?)");
    int screen = DefaultScreen(n.display);
    n.visual = DefaultVisual(n.display, screen);
    n.depth = DefaultDepth(n.display, screen);
    if (n.depth < 24) return fail(error, "the X display has fewer than 24 bits of colour");
    n.window = XCreateSimpleWindow(n.display, RootWindow(n.display, screen), 0, 0, unsigned(width),
                                   unsigned(height), 0, BlackPixel(n.display, screen), BlackPixel(n.display, screen));
    if (!n.window) return fail(error, "the X display made no window");
    XStoreName(n.display, n.window, title.c_str());
    // A fixed size: the frame buffer and the view's scale are made for this one.
    XSizeHints* hints = XAllocSizeHints();
    hints->flags = PMinSize | PMaxSize;
    hints->min_width = hints->max_width = width;
    hints->min_height = hints->max_height = height;
    XSetWMNormalHints(n.display, n.window, hints);
    XFree(hints);
    n.deleteWindow = XInternAtom(n.display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(n.display, n.window, &n.deleteWindow, 1);
    XSelectInput(n.display, n.window,
                 ButtonPressMask | ButtonReleaseMask | Button1MotionMask | KeyPressMask | StructureNotifyMask |
                     FocusChangeMask | ExposureMask);
    // The desktop's input method (one for Chinese names, say) is chosen by the person's locale;
    // only the character type is taken from it, and only where Xlib supports it.
    if (const char* locale = setlocale(LC_CTYPE, "")) {
        if (!XSupportsLocale()) setlocale(LC_CTYPE, "C");
        else if (std::strcmp(locale, "C") != 0) XSetLocaleModifiers("");
    }
    n.inputMethod = XOpenIM(n.display, nullptr, nullptr, nullptr);
    if (n.inputMethod)
        n.inputContext = XCreateIC(n.inputMethod, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow,
                                   n.window, XNFocusWindow, n.window, nullptr);
    n.gc = XCreateGC(n.display, n.window, 0, nullptr);
    if (!makeImage(shareMemory)) return fail(error, "no image for the window's frames");
    XMapWindow(n.display, n.window);
    // The first frames and the first reads of the screen need the window shown.
    for (XEvent event;;) {
        XWindowEvent(n.display, n.window, StructureNotifyMask, &event);
        if (event.type == MapNotify) break;
    }
    return true;
}

bool CCX11Window::makeImage(bool shareMemory) {
    Native& n = *m_native;
    const auto width = unsigned(m_width), height = unsigned(m_height);
    int major = 0, minor = 0;
    Bool pixmaps = False;
    if (shareMemory && XShmQueryVersion(n.display, &major, &minor, &pixmaps)) {
        n.image = XShmCreateImage(n.display, n.visual, unsigned(n.depth), ZPixmap, nullptr, &n.segment, width, height);
        if (n.image) {
            n.segment.shmid = shmget(IPC_PRIVATE, size_t(n.image->bytes_per_line) * height, IPC_CREAT | 0600);
            void* memory = n.segment.shmid >= 0 ? shmat(n.segment.shmid, nullptr, 0) : reinterpret_cast<void*>(-1);
            if (memory != reinterpret_cast<void*>(-1)) {
                n.segment.shmaddr = n.image->data = static_cast<char*>(memory);
                n.segment.readOnly = False;
                // A server on another machine (or one that refuses) answers the attach with an error.
                s_lastXError = 0;
                XShmAttach(n.display, &n.segment);
                XSync(n.display, False);
                n.shared = s_lastXError == 0;
                if (!n.shared) shmdt(memory);
            }
            // Marked for removal at once: the segment goes with the last of the two to detach,
            // however the process ends.
            if (n.segment.shmid >= 0) shmctl(n.segment.shmid, IPC_RMID, nullptr);
            if (!n.shared) {
                n.image->data = nullptr;
                XDestroyImage(n.image);
                n.image = nullptr;
            }
        }
        if (n.shared) n.completionType = XShmGetEventBase(n.display) + ShmCompletion;
    }
    if (n.shared) return true;
    // Over the connection: the same image every frame, in memory of the client's own.
    n.image = XCreateImage(n.display, n.visual, unsigned(n.depth), ZPixmap, 0, nullptr, width, height, 32, 0);
    if (!n.image) return false;
    n.image->data = static_cast<char*>(std::calloc(size_t(n.image->bytes_per_line), height));
    if (!n.image->data) {
        XDestroyImage(n.image);
        n.image = nullptr;
        return false;
    }
    return true;
}

void CCX11Window::dropImage() {
    Native& n = *m_native;
    if (!n.image) return;
    if (n.shared) {
        waitForLastFrame();
        XShmDetach(n.display, &n.segment);
        XSync(n.display, False);
        shmdt(n.segment.shmaddr);
        n.image->data = nullptr;  // the segment's, not the image's to free
    }
    XDestroyImage(n.image);
    n.image = nullptr;
    n.shared = false;
}

void CCX11Window::waitForLastFrame() {
    Native& n = *m_native;
    Completion wanted{n.completionType, n.window};
    for (; n.putsPending > 0; --n.putsPending) {
        XEvent event;
        XIfEvent(n.display, &event, isCompletion, reinterpret_cast<XPointer>(&wanted));
    }
    n.pendingAreas.clear();
}

void CCX11Window::showFrame(const unsigned char* pixels, int x, int y, int width, int height) {
    Native& n = *m_native;
    if (!n.image || !pixels) return;
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > m_width || y + height > m_height) return;
    // The image keeps the whole frame; only the region is written and put, once the server has
    // read what it is still reading there.
    const int top = m_height - y - height;
    for (const Native::Area& a : n.pendingAreas) {
        if (x < a.left + a.width && a.left < x + width && top < a.top + a.height && a.top < top + height) {
            waitForLastFrame();
            break;
        }
    }
    fillImage(n.image, pixels, x, y, width, height, m_height);
    putImage(x, top, width, height);
}

void CCX11Window::putImage(int left, int top, int width, int height) {
    Native& n = *m_native;
    if (n.shared) {
        XShmPutImage(n.display, n.window, n.gc, n.image, left, top, left, top, unsigned(width), unsigned(height),
                     True);
        ++n.putsPending;
        n.pendingAreas.push_back({left, top, width, height});
    } else {
        XPutImage(n.display, n.window, n.gc, n.image, left, top, left, top, unsigned(width), unsigned(height));
    }
    XFlush(n.display);
}

bool CCX11Window::isSharingMemory() const {
    return m_native->shared;
}

CCX11Window::~CCX11Window() {
    Native& n = *m_native;
    if (!n.display) return;
    dropImage();
    if (n.gc) XFreeGC(n.display, n.gc);
    if (n.inputContext) XDestroyIC(n.inputContext);
    if (n.inputMethod) XCloseIM(n.inputMethod);
    if (n.window) XDestroyWindow(n.display, n.window);
    XFlush(n.display);
}

void* CCX11Window::getNativeWindow() {
    return &m_native->window;
}

void CCX11Window::pollEvents(CCEGLView* view) {
    Native& n = *m_native;
    while (XPending(n.display)) {
        XEvent event;
        XNextEvent(n.display, &event);
        // The input method takes the keys it composes and hands the text back as a key press.
        if (XFilterEvent(&event, None)) continue;
        if (event.type == n.completionType && event.xany.window == n.window) {
            if (n.putsPending > 0 && --n.putsPending == 0) n.pendingAreas.clear();
            continue;
        }
        // The connection is shared: what is left of an earlier window is not this one's.
        if (event.xany.window != n.window) continue;
        switch (event.type) {
            case ButtonPress:
                if (event.xbutton.button == Button1)
                    m_input.mouseDown(view, float(event.xbutton.x), float(event.xbutton.y));
                else if (event.xbutton.button == Button4 || event.xbutton.button == Button5)
                    m_input.wheel(view, float(event.xbutton.x), float(event.xbutton.y),
                                  event.xbutton.button == Button4 ? 1 : -1);
                // The wheel's sideways buttons: 6 to the left (the content moves right), 7 to the right.
                else if (event.xbutton.button == 6 || event.xbutton.button == 7)
                    m_input.wheelSideways(view, float(event.xbutton.x), float(event.xbutton.y),
                                          event.xbutton.button == 6 ? 1 : -1);
                break;
            case MotionNotify:
                m_input.mouseMove(view, float(event.xmotion.x), float(event.xmotion.y));
                break;
            case ButtonRelease:
                if (event.xbutton.button == Button1)
                    m_input.mouseUp(view, float(event.xbutton.x), float(event.xbutton.y));
                break;
            case KeyPress:
                handleKey(&event.xkey);
                break;
            case FocusIn:
                if (n.inputContext) XSetICFocus(n.inputContext);
                break;
            case FocusOut:
                if (n.inputContext) XUnsetICFocus(n.inputContext);
                break;
            case Expose:
                // Uncovered: what the window lost comes again from the kept frame, which may
                // not change for a while.
                if (n.image && event.xexpose.count == 0) {
                    waitForLastFrame();
                    putImage(0, 0, m_width, m_height);
                }
                break;
            case ClientMessage:
                if (Atom(event.xclient.data.l[0]) == n.deleteWindow) m_bCloseRequested = true;
                break;
            case DestroyNotify:
                m_bCloseRequested = true;
                break;
            default:
                break;
        }
    }
}

void CCX11Window::handleKey(void* keyEvent) {
    auto* key = static_cast<XKeyEvent*>(keyEvent);
    char buffer[64];
    KeySym sym = NoSymbol;
    std::string text;
    if (m_native->inputContext) {
        Status status = 0;
        int length = Xutf8LookupString(m_native->inputContext, key, buffer, sizeof buffer, &sym, &status);
        if ((status == XLookupChars || status == XLookupBoth) && length > 0) text.assign(buffer, size_t(length));
    } else {
        XLookupString(key, buffer, sizeof buffer, &sym, nullptr);
        text = utf8ForKeysym(sym);
    }
    if (sym == XK_BackSpace) {
        CCWindowInput::deleteBackward();
    } else if (sym == XK_Return || sym == XK_KP_Enter) {
        CCWindowInput::insertReturn();
    } else if (printable(text)) {
        CCWindowInput::typeText(text);
    }
}

bool CCX11Window::readScreen(std::vector<unsigned char>& pixels, int& width, int& height) {
    Native& n = *m_native;
    // What was swapped has reached the server before it is read back.
    XSync(n.display, False);
    s_lastXError = 0;
    XImage* image = XGetImage(n.display, n.window, 0, 0, unsigned(m_width), unsigned(m_height), AllPlanes, ZPixmap);
    XSync(n.display, False);
    if (!image || s_lastXError) {
        if (image) XDestroyImage(image);
        CCLogLevel(LogLevel::Warning, "CCX11Window: the window's pixels cannot be read (X error %d)", s_lastXError);
        return false;
    }
    width = m_width, height = m_height;
    pixels.resize(size_t(width) * size_t(height) * 4);
    unsigned char* out = pixels.data();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            unsigned long pixel = XGetPixel(image, x, y);
            *out++ = channel(pixel, image->red_mask);
            *out++ = channel(pixel, image->green_mask);
            *out++ = channel(pixel, image->blue_mask);
            *out++ = 255;
        }
    }
    XDestroyImage(image);
    return true;
}

NS_CC_END
