#include "app/platform/HeadlessScript.h"

#include <cxxabi.h>

#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <thread>
#include <typeinfo>

#include "app/platform/AppController.h"
#include "app/platform/FramePacer.h"
#include "cocos-ext.h"
#include "cocos2d.h"
#include "platform/CCWindowInput.h"
#include "touch_dispatcher/CCTouchTaken.h"

USING_NS_CC;

namespace {

struct Syntax {
    const char* word;
    HeadlessScript::Command::Kind kind;
    int numbers;  // how many numbers follow
    const char* usage;
};

// The commands with their numeric arguments; text and screenshot take the rest of the line.
const Syntax kSyntax[] = {
    {"wait", HeadlessScript::Command::Wait, 1, "wait needs a number of seconds"},
    {"tap", HeadlessScript::Command::Tap, 2, "tap needs X and Y"},
    {"drag", HeadlessScript::Command::Drag, 5, "drag needs X1 Y1 X2 Y2 and a number of seconds"},
    {"background", HeadlessScript::Command::Background, 0, ""},
    {"foreground", HeadlessScript::Command::Foreground, 0, ""},
    {"quit", HeadlessScript::Command::Quit, 0, ""},
    {"text", HeadlessScript::Command::Text, 0, "text needs a string"},
    {"done", HeadlessScript::Command::Done, 0, ""},
    {"screenshot", HeadlessScript::Command::Screenshot, 0, "screenshot needs a file name"},
    {"expect", HeadlessScript::Command::Expect, 0,
     "expect needs a class name and at most a number of seconds"},
    {"expect_text", HeadlessScript::Command::ExpectText, 0, "expect_text needs a number of seconds and a text"},
};

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r"), e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// A "quoted" string with \" \\ and \n escapes, or the text as it stands.
bool unquote(const std::string& s, std::string& out) {
    if (s.empty() || s[0] != '"') {
        out = s;
        return true;
    }
    out.clear();
    for (size_t i = 1; i < s.size(); ++i) {
        if (s[i] == '"') return trim(s.substr(i + 1)).empty();
        if (s[i] == '\\' && i + 1 < s.size()) {
            ++i;
            out += s[i] == 'n' ? '\n' : s[i];
        } else {
            out += s[i];
        }
    }
    return false;  // no closing quote
}

// Numbers are plain decimals ("2", "0.5", "-3"): no exponent, hexadecimal or infinity, and no
// more than a command can use, so that "wait 1e300" or "wait 0x10" is refused rather than run
// as some other wait.
constexpr double kMostSeconds = 24 * 60 * 60;
constexpr double kMostPixels = 1e6;

bool plainDecimal(const std::string& word, double least, double most, double& value) {
    const char* end = word.data() + word.size();
    auto [stop, ec] = std::from_chars(word.data(), end, value, std::chars_format::fixed);
    return ec == std::errc() && stop == end && std::isfinite(value) && value >= least && value <= most;
}

// A tap's comment starts at a '#' that begins a word: the one of CLASS#TAG belongs to the name.
size_t commentStart(const std::string& body) {
    for (size_t i = 0; i < body.size(); ++i)
        if (body[i] == '#' && (i == 0 || body[i - 1] == ' ' || body[i - 1] == '\t')) return i;
    return std::string::npos;
}

// CLASS or CLASS#TAG: a C++ class name (with its namespaces) and a whole number.
bool takerName(const std::string& word, std::string& className, bool& tagged, int& tag) {
    const size_t hash = word.find('#');
    className = word.substr(0, hash);
    tagged = hash != std::string::npos;
    if (tagged) {
        const char* begin = word.data() + hash + 1;
        const char* end = word.data() + word.size();
        auto [stop, ec] = std::from_chars(begin, end, tag);
        if (begin == end || ec != std::errc() || stop != end) return false;
    }
    bool wordStart = true;
    for (size_t i = 0; i < className.size(); ++i) {
        const char ch = className[i];
        if (ch == ':') {
            if (wordStart || i + 1 >= className.size() || className[i + 1] != ':') return false;
            ++i;
            wordStart = true;
            continue;
        }
        const bool letter = std::isalpha(static_cast<unsigned char>(ch)) || ch == '_';
        if (!letter && (wordStart || !std::isdigit(static_cast<unsigned char>(ch)))) return false;
        wordStart = false;
    }
    return !wordStart;
}

bool number(std::istringstream& words, bool seconds, double& value) {
    std::string w;
    if (!(words >> w)) return false;
    return seconds ? plainDecimal(w, 0, kMostSeconds, value) : plainDecimal(w, -kMostPixels, kMostPixels, value);
}

// Stands between the director and its renderer and lets a frame's own drawing through only when
// the frame is to be drawn. An undrawn frame runs as a drawn one does (the nodes see a renderer,
// the pictures that code draws into textures are made), but the frame buffer keeps the last
// frame drawn.
class FrameFilter : public CCRenderer {
public:
    explicit FrameFilter(CCRenderer* renderer) : m_renderer(renderer) {}
    CCRenderer* renderer() const { return m_renderer; }
    void setDrawn(bool drawn) { m_drawn = drawn; }

    void beginFrame() override {
        m_inFrame = true;
        if (m_drawn) m_renderer->beginFrame();
    }
    void endFrame() override {
        m_inFrame = false;
        if (m_drawn) m_renderer->endFrame();
    }
    void pushNode(CCNode* node) override {
        if (passes()) m_renderer->pushNode(node);
    }
    void popNode(CCNode* node) override {
        if (passes()) m_renderer->popNode(node);
    }
    void applyTransform(CCNode* node) override {
        if (passes()) m_renderer->applyTransform(node);
    }
    void drawTriangles(CCTexture2D* texture, const ccBlendFunc& blend, const ccV3F_C4B_T2F* vertices,
                       unsigned int count, GLenum mode) override {
        if (passes()) m_renderer->drawTriangles(texture, blend, vertices, count, mode);
    }
    void drawQuads(CCTexture2D* texture, const ccBlendFunc& blend, const ccV3F_C4B_T2F_Quad* quads,
                   unsigned int count) override {
        if (passes()) m_renderer->drawQuads(texture, blend, quads, count);
    }
    void beginStencil(float alphaThreshold, bool inverted) override {
        if (passes()) m_renderer->beginStencil(alphaThreshold, inverted);
    }
    void endStencil() override {
        if (passes()) m_renderer->endStencil();
    }
    void popStencil() override {
        if (passes()) m_renderer->popStencil();
    }
    // Drawing into a texture always happens: its pixels may be used later.
    void beginTarget(CCTexture2D* texture, int width, int height) override {
        ++m_targets;
        m_renderer->beginTarget(texture, width, height);
    }
    void clearTarget(const ccColor4F& color, float depth, int stencil) override {
        m_renderer->clearTarget(color, depth, stencil);
    }
    void endTarget(std::vector<unsigned char>* pixels) override {
        if (m_targets > 0) --m_targets;
        m_renderer->endTarget(pixels);
    }
    bool readTarget(CCTexture2D* texture, int width, int height, std::vector<unsigned char>& pixels) override {
        return m_renderer->readTarget(texture, width, height, pixels);
    }
    bool readFrame(std::vector<unsigned char>& pixels, int& width, int& height) override {
        return m_renderer->readFrame(pixels, width, height);
    }

private:
    // Outside a frame's visit (code drawing into a texture) or inside a texture, or drawn.
    bool passes() const { return m_drawn || !m_inFrame || m_targets > 0; }

    CCRenderer* m_renderer;
    bool m_drawn = true, m_inFrame = false;
    unsigned m_targets = 0;
};

// The engine's record of where a claimed touch went, read through its classes' protected state:
// a menu tracks the item the touch began on, a table the cell it began on.
struct MenuTouch : CCMenu {
    static CCObject* taker(CCMenu* menu) {
        if (menu->*(&MenuTouch::m_eState) != kCCMenuStateTrackingTouch) return menu;
        return menu->*(&MenuTouch::m_pSelectedItem);
    }
};
struct TableTouch : extension::CCTableView {
    static CCObject* taker(extension::CCTableView* table) {
        CCObject* cell = table->*(&TableTouch::m_pTouchedCell);
        return cell && table->getDelegate() ? cell : table;
    }
};

// The node that takes a touch the delegate claimed (asked right after its began-handler), as the
// engine's classes hand touches on: a menu to the item under the touch, a table that tells its
// delegate of touched cells to the cell under it; any other delegate takes the touch itself.
CCObject* touchTaker(CCTouchDelegate* delegate) {
    if (auto* menu = dynamic_cast<CCMenu*>(delegate)) return MenuTouch::taker(menu);
    if (auto* table = dynamic_cast<extension::CCTableView*>(delegate)) return TableTouch::taker(table);
    return dynamic_cast<CCObject*>(delegate);
}

// What a tap learns of the nodes that take its touch down.
struct TakerCheck {
    const HeadlessScript::Command& tap;
    bool landed = false;
    std::string takers;  // each taker's class, tag and place, for the failure's message

    void taken(CCObject* taker);
};

std::string describeTaker(CCObject* taker);

void TakerCheck::taken(CCObject* taker) {
    CCNode* node = dynamic_cast<CCNode*>(taker);
    if (!tap.text.empty() && HeadlessScript::classNameOf(taker) == tap.text &&
        (!tap.tagged || (node && node->getTag() == tap.tag)))
        landed = true;
    takers += (takers.empty() ? "" : " and ") + describeTaker(taker);
}

// "CLASS #TAG at X,Y": the node's position (its anchor point) in the script's screen pixels.
std::string describeTaker(CCObject* taker) {
    if (!taker) return "a delegate that is no object";
    std::string text = HeadlessScript::classNameOf(taker);
    CCNode* node = dynamic_cast<CCNode*>(taker);
    if (!node) return text;
    text += " #" + std::to_string(node->getTag());
    const CCPoint world = node->convertToWorldSpace(node->getAnchorPointInPoints());
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    const float height = CCDirector::sharedDirector()->getWinSize().height;
    const float x = world.x * view->getScaleX() + view->getViewPortRect().origin.x;
    const float y = (height - world.y) * view->getScaleY() + view->getViewPortRect().origin.y;
    char at[64];
    std::snprintf(at, sizeof at, " at %.0f,%.0f", x, y);
    return text + at;
}

// A click of the window's mouse in the debug log, as a script's tap is: who took its touch.
void logClick(float x, float y, const std::vector<CCTouchDelegate*>& delegates) {
    std::string takers;
    for (CCTouchDelegate* d : delegates) takers += (takers.empty() ? "" : " and ") + describeTaker(touchTaker(d));
    CCLogLevel(LogLevel::Debug, "click %g %g: %s", x, y,
               takers.empty() ? "nothing took the touch" : ("the touch went to " + takers).c_str());
}

void logWheel(float x, float y, CCTouchDelegate* list) {
    CCLogLevel(LogLevel::Debug, "wheel %g %g: %s", x, y,
               list ? ("the list " + describeTaker(touchTaker(list)) + " scrolled").c_str()
                    : "no list under the pointer");
}

}  // namespace

std::string HeadlessScript::classNameOf(CCObject* object) {
    if (!object) return "";
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(*object).name(), nullptr, nullptr, &status);
    std::string plain = status == 0 && name ? name : typeid(*object).name();
    std::free(name);
    return plain;
}

bool HeadlessScript::hasNodeOfClass(CCNode* node, const std::string& className) {
    if (!node) return false;
    if (classNameOf(node) == className) return true;
    CCObject* child = nullptr;
    CCARRAY_FOREACH(node->getChildren(), child) {
        if (hasNodeOfClass(static_cast<CCNode*>(child), className)) return true;
    }
    return false;
}

bool HeadlessScript::hasVisibleText(CCNode* node, const std::string& text) {
    if (!node || !node->isVisible()) return false;
    if (CCLabelTTF* label = dynamic_cast<CCLabelTTF*>(node)) {
        const char* shown = label->getString();
        if (shown && std::strstr(shown, text.c_str())) return true;
    }
    CCObject* child = nullptr;
    CCARRAY_FOREACH(node->getChildren(), child) {
        if (hasVisibleText(static_cast<CCNode*>(child), text)) return true;
    }
    return false;
}

bool HeadlessScript::parse(const std::string& text, std::string* error) {
    m_commands.clear();
    std::istringstream in(text);
    std::string lineText;
    auto fail = [&](int line, const std::string& why) {
        if (error) *error = "line " + std::to_string(line) + ": " + why;
        return false;
    };
    for (int line = 1; std::getline(in, lineText); ++line) {
        std::string body = trim(lineText);
        if (body.empty() || body[0] == '#') continue;
        std::istringstream words(body);
        std::string word;
        words >> word;
        const Syntax* syntax = nullptr;
        for (const Syntax& s : kSyntax)
            if (word == s.word) syntax = &s;
        if (!syntax) return fail(line, "unknown command '" + word + "'");
        Command c{syntax->kind, 0, line, 0, 0, 0, 0, {}};
        if (c.kind == Command::Text || c.kind == Command::Screenshot) {
            std::string rest = trim(body.substr(word.size()));
            if (c.kind == Command::Screenshot) rest = trim(rest.substr(0, rest.find('#')));
            if (rest.empty() || !unquote(rest, c.text) || (c.kind == Command::Screenshot && c.text.empty()))
                return fail(line, syntax->usage);
            m_commands.push_back(c);
            continue;
        }
        if (c.kind == Command::ExpectText) {
            std::string seconds;
            words >> seconds;
            std::string rest = trim(body.substr(body.find(seconds, word.size()) + seconds.size()));
            if (!plainDecimal(seconds, 0, kMostSeconds, c.seconds) || rest.empty() || !unquote(rest, c.text) ||
                c.text.empty())
                return fail(line, syntax->usage);
            m_commands.push_back(c);
            continue;
        }
        if (c.kind == Command::Expect) {
            std::string args = body.substr(0, body.find('#'));
            std::istringstream parts(args);
            parts >> word >> c.text;
            double seconds = 0;
            std::string rest;
            if ((parts >> rest) && !plainDecimal(rest, 0, kMostSeconds, seconds)) return fail(line, syntax->usage);
            if (c.text.empty() || (parts >> rest)) return fail(line, syntax->usage);
            c.seconds = seconds;
            m_commands.push_back(c);
            continue;
        }
        std::string args = body.substr(0, c.kind == Command::Tap ? commentStart(body) : body.find('#'));
        words.str(args);
        words.clear();
        words >> word;
        // An edge word before a point: the edge its widget keeps to.
        auto edge = [&words](Command::Anchor& anchor) {
            const std::streampos at = words.tellg();
            std::string word;
            if ((words >> word) && (word == "left" || word == "right"))
                anchor = word == "left" ? Command::Left : Command::Right;
            else
                words.clear(), words.seekg(at);
        };
        double v[5] = {};
        // Wait and drag end with their seconds; the other numbers are points.
        const bool timed = c.kind == Command::Wait || c.kind == Command::Drag;
        for (int i = 0; i < syntax->numbers; ++i) {
            if (i == 0 && (c.kind == Command::Tap || c.kind == Command::Drag)) edge(c.anchor);
            if (i == 2 && c.kind == Command::Drag) edge(c.anchor2);
            if (!number(words, timed && i == syntax->numbers - 1, v[i])) return fail(line, syntax->usage);
        }
        if (c.kind == Command::Wait) c.seconds = v[0];
        if (c.kind == Command::Tap) c.x1 = c.x2 = float(v[0]), c.y1 = c.y2 = float(v[1]);
        if (c.kind == Command::Drag) {
            c.x1 = float(v[0]), c.y1 = float(v[1]), c.x2 = float(v[2]), c.y2 = float(v[3]);
            c.seconds = v[4];
        }
        std::string extra;
        if (c.kind == Command::Tap && (words >> extra) && !takerName(extra, c.text, c.tagged, c.tag))
            return fail(line, "tap's widget is CLASS or CLASS#TAG, not '" + extra + "'");
        if (words >> extra) return fail(line, "unexpected '" + extra + "'");
        m_commands.push_back(c);
    }
    return true;
}

std::vector<bool> HeadlessScript::shotsAfter(double interval, bool lastShot) const {
    const size_t n = m_commands.size();
    std::vector<bool> away(n), after(n);
    bool inBackground = false;
    for (size_t i = 0; i < n; ++i) {
        away[i] = inBackground;
        if (m_commands[i].kind == Command::Background) inBackground = true;
        if (m_commands[i].kind == Command::Foreground) inBackground = false;
    }
    // From the end backwards: whether a screenshot comes before the next frame that surely runs.
    bool shot = lastShot;
    for (size_t i = n; i-- > 0;) {
        after[i] = shot;
        const Command& c = m_commands[i];
        switch (c.kind) {
            case Command::Screenshot:
                shot = true;
                break;
            case Command::Quit:
                shot = lastShot;  // what follows it never runs
                break;
            case Command::Tap:
            case Command::Drag:
                shot = false;
                break;
            case Command::Wait:
                if (!away[i] && unsigned(c.seconds / interval + 0.5) > 0) shot = false;
                break;
            default:
                break;  // no frame, or perhaps none (an expectation already met)
        }
    }
    return after;
}

CCPoint HeadlessScript::onFrame(float x, float y, Command::Anchor anchor, float scriptWidth, float scriptHeight,
                                const CCSize& frame, const CCSize& design) {
    if (!(scriptWidth > 0 && scriptHeight > 0 && frame.width > 0 && frame.height > 0 && design.height > 0))
        return ccp(x, y);
    // The design's height fills both frames; its width follows each frame's shape.
    const float scriptScale = scriptHeight / design.height, scale = frame.height / design.height;
    const float scriptDesignWidth = scriptWidth / scriptScale, designWidth = frame.width / scale;
    float dx = x / scriptScale;
    if (anchor == Command::Right) dx += designWidth - scriptDesignWidth;
    if (anchor == Command::Middle) dx += (designWidth - scriptDesignWidth) / 2;
    return ccp(dx * scale, y / scriptScale * scale);
}

bool HeadlessScript::run(bool realtime) {
    CCDirector* director = CCDirector::sharedDirector();
    AppController* controller = AppController::sharedController();
    CCEGLView* view = CCEGLView::sharedOpenGLView();
    const double interval = director->getAnimationInterval();
    bool away = false, ok = true;
    using Clock = std::chrono::steady_clock;
    auto now = [] { return std::chrono::duration<double>(Clock::now().time_since_epoch()).count(); };
    auto sleepUntil = [](double at) {
        std::this_thread::sleep_until(
            Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(at))));
    };
    FramePacer pacer(interval);
    pacer.restart(now());
    bool wasPaced = realtime;
    m_stopped = false;
    // A person's clicks in the window are followed in the log as the script's taps are.
    CCWindowInput::setClickObserver(logClick);
    CCWindowInput::setWheelObserver(logWheel);
    struct ClickLogEnd {
        ~ClickLogEnd() {
            CCWindowInput::setClickObserver(nullptr);
            CCWindowInput::setWheelObserver(nullptr);
        }
    } clickLogEnd;
    const std::vector<bool> shotAfter = shotsAfter(interval, m_lastShot);
    std::unique_ptr<FrameFilter> filter;
    if (m_drawOnlyShots && director->getRenderer()) {
        filter = std::make_unique<FrameFilter>(director->getRenderer());
        director->setRenderer(filter.get());
    }
    // drawn: a screenshot may follow this frame.
    auto frame = [&](bool drawn) {
        if (m_stopped) return;
        if (filter) filter->setDrawn(drawn || (m_shotOf && m_shotOf(director->getTotalFrames() + 1)));
        director->mainLoop();
        const bool paced = realtime || (m_waitWhile && m_waitWhile());
        // A stretch of paced frames starts from now, not from where the fast frames left it.
        if (paced && !wasPaced) pacer.restart(now());
        if (paced) sleepUntil(pacer.next(now()));
        wasPaced = paced;
        if (m_afterFrame) m_afterFrame();
        if (m_stopWhen && m_stopWhen()) m_stopped = true;
    };
    auto framesFor = [&](double seconds) { return unsigned(seconds / interval + 0.5); };
    bool quit = false;
    for (size_t at = 0; at < m_commands.size() && !quit; ++at) {
        const Command& c = m_commands[at];
        const bool shot = shotAfter[at];
        if (m_stopped) break;
        switch (c.kind) {
            case Command::Wait:
                if (away) {
                    // No frames while away: only the time passes.
                    if (realtime)
                        sleepUntil(pacer.pass(c.seconds));
                    else if (director->getClock())
                        director->getClock()->advance(c.seconds);
                    break;
                }
                for (unsigned i = 0, n = framesFor(c.seconds); i < n && !m_stopped; ++i) frame(shot && i + 1 == n);
                break;
            case Command::Tap:
            case Command::Drag: {
                // A tap asks the dispatcher which node takes its touch down: a named one checks
                // it, the others say it in the debug log (where a script's author looks it up).
                TakerCheck check{c, false, {}};
                const bool tap = c.kind == Command::Tap;
                const CCPoint from = onFrame(c.x1, c.y1, c.anchor, m_scriptWidth, m_scriptHeight, view->getFrameSize(),
                                             view->getDesignResolutionSize());
                const CCPoint to = onFrame(c.x2, c.y2, tap ? c.anchor : c.anchor2, m_scriptWidth, m_scriptHeight, view->getFrameSize(),
                                           view->getDesignResolutionSize());
                if (tap) setTouchTakenCallback([&check](CCTouch*, CCTouchDelegate* d) { check.taken(touchTaker(d)); });
                view->queueTouch(kCCTouchPhaseBegan, 0, from.x, from.y);
                frame(false);
                if (tap) setTouchTakenCallback(nullptr);
                const std::string takers = check.takers.empty() ? "nothing took the touch"
                                                                : "the touch went to " + check.takers;
                if (m_stopped) break;
                if (tap && c.text.empty())
                    CCLogLevel(LogLevel::Debug, "script line %d: tap %g %g: %s", c.line, from.x, from.y, takers.c_str());
                if (tap && !c.text.empty() && !check.landed) {
                    const std::string tag = c.tagged ? "#" + std::to_string(c.tag) : "";
                    CCLogLevel(LogLevel::Error, "script line %d: tap %g %g %s%s: %s instead", c.line, from.x, from.y,
                               c.text.c_str(), tag.c_str(), takers.c_str());
                    ok = false;
                    if (m_tapMissed) m_tapMissed(c, takers);
                    // The node that took it by mistake does not act on it.
                    view->queueTouch(kCCTouchPhaseCancelled, 0, to.x, to.y);
                    frame(shot);
                    break;
                }
                unsigned steps = c.kind == Command::Drag ? std::max(1u, framesFor(c.seconds)) : 0;
                for (unsigned i = 1; i <= steps; ++i) {
                    float t = float(i) / float(steps);
                    view->queueTouch(kCCTouchPhaseMoved, 0, from.x + (to.x - from.x) * t,
                                     from.y + (to.y - from.y) * t);
                    frame(false);
                }
                view->queueTouch(kCCTouchPhaseEnded, 0, to.x, to.y);
                frame(shot);
                break;
            }
            case Command::Text:
                if (extension::CCEditBox* box = extension::CCEditBox::getFocusedEditBox())
                    box->typeText(c.text);
                else
                    CCLogLevel(LogLevel::Warning, "script line %d: no edit box has the focus", c.line);
                break;
            case Command::Done:
                if (extension::CCEditBox* box = extension::CCEditBox::getFocusedEditBox())
                    box->closeKeyboard();
                else
                    CCLogLevel(LogLevel::Warning, "script line %d: no edit box has the focus", c.line);
                break;
            case Command::Screenshot: {
                bool relative = !c.text.empty() && c.text[0] != '/';
                std::string path =
                    relative && !m_shotDirectory.empty() ? m_shotDirectory + "/" + c.text : c.text;
                if (!director->saveScreenshot(path) || (m_afterShot && !m_afterShot(path))) {
                    CCLogLevel(LogLevel::Error, "script line %d: cannot write the screenshot %s", c.line,
                               path.c_str());
                    ok = false;
                } else {
                    // a person's play in the window waits for this before it moves on
                    CCLogLevel(LogLevel::Debug, "script line %d: screenshot %s taken", c.line, c.text.c_str());
                    if (m_shotTaken) m_shotTaken(path);
                }
                break;
            }
            case Command::Background:
                controller->didEnterBackground();
                away = true;
                break;
            case Command::Foreground:
                controller->willEnterForeground();
                away = false;
                break;
            case Command::Expect:
            case Command::ExpectText: {
                const bool text = c.kind == Command::ExpectText;
                auto shown = [&] {
                    CCNode* scene = director->getRunningScene();
                    return text ? hasVisibleText(scene, c.text) : hasNodeOfClass(scene, c.text);
                };
                // Which of these frames is the last is known only after it: each is drawn.
                for (unsigned i = 0, n = framesFor(c.seconds); i < n && !shown() && !m_stopped; ++i) frame(shot);
                if (shown()) {
                    std::printf(text ? "saw %s\n" : "reached %s\n", c.text.c_str());
                    std::fflush(stdout);
                } else {
                    CCLogLevel(LogLevel::Error, "script line %d: no %s on screen after %g s", c.line,
                               (text ? "\"" + c.text + "\"" : c.text).c_str(), c.seconds);
                    ok = false;
                }
                break;
            }
            case Command::Quit:
                quit = true;
                break;
        }
    }
    while (m_keepRunning && !m_stopped && !quit) frame(true);
    if (filter && director->getRenderer() == filter.get()) director->setRenderer(filter->renderer());
    return ok;
}
