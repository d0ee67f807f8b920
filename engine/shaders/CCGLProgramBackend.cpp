/*
 * Chooses the backend that shader programs talk to and implements the recorder that serves when
 * none is installed. The recorder keeps one record per program id: compiling stores a source that
 * passes the shape check, linking derives the list of uniforms from the stored sources, and a
 * location is a position in that list. Calls with an unknown id change no record.
 */
#include "shaders/CCGLProgramBackend.h"

#include <algorithm>
#include <regex>

NS_CC_BEGIN

namespace {
// Borrowed: setCurrent stores the pointer without taking ownership, so an installed backend must
// outlive its use.
CCGLProgramBackend* s_backend = nullptr;
CCGLProgramRecorder* s_recorder = nullptr;

// Source without its comments, so brackets and declarations inside them do not count.
std::string stripComments(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s.compare(i, 2, "//") == 0) {
            i = s.find('\n', i);
            if (i == std::string::npos) break;
            // Puts back the line end that the jump landed on, so that words on either side stay
            // apart.
            out += '\n';
        } else if (s.compare(i, 2, "/*") == 0) {
            // Searching from i + 2 keeps the opening mark's star from also serving as the star of
            // the closing mark.
            size_t end = s.find("*/", i + 2);
            if (end == std::string::npos) return out + "/*";  // left open: checkSource refuses it
            i = end + 1;
            // A comment counts as a space in GLSL; without it, void and main separated only by a
            // comment would merge into one word and fail the test for main.
            out += ' ';
        } else {
            out += s[i];
        }
    }
    return out;
}
}  // namespace

CCGLProgramBackend* CCGLProgramBackend::current() {
    return s_backend ? s_backend : CCGLProgramRecorder::sharedRecorder();
}

void CCGLProgramBackend::setCurrent(CCGLProgramBackend* backend) {
    s_backend = backend;
}

CCGLProgramRecorder* CCGLProgramRecorder::sharedRecorder() {
    if (!s_recorder) s_recorder = new CCGLProgramRecorder();
    return s_recorder;
}

void CCGLProgramRecorder::purgeSharedRecorder() {
    // Has to come before the delete, or a recorder that was installed explicitly would leave
    // s_backend dangling.
    if (s_backend == s_recorder) s_backend = nullptr;
    delete s_recorder;
    s_recorder = nullptr;
}

std::string CCGLProgramRecorder::checkSource(const std::string& source) {
    // Read as unsigned, bytes from 0x80 up, as in UTF-8 comments, are not negative and so do not
    // fall under the control character limit.
    for (unsigned char c : source)
        if (c < 0x20 && c != '\n' && c != '\r' && c != '\t') return "not shader text";
    std::string code = stripComments(source);
    // Stripped text ends in an opening mark only when a comment was left open, since every closed
    // one has become a space.
    if (code.size() >= 2 && code.compare(code.size() - 2, 2, "/*") == 0) return "unterminated comment";
    static const std::regex mainFunction(R"(\bvoid\s+main\s*\()");
    if (!std::regex_search(code, mainFunction)) return "no main function";
    // A stack of open brackets, newest last. For "(]" the closing bracket wants '[' but finds '(',
    // so ']' is reported; for "{(" both remain and the innermost, '(', is named.
    std::string open;
    for (char c : code) {
        if (c == '(' || c == '{' || c == '[') open += c;
        if (c == ')' || c == '}' || c == ']') {
            char want = c == ')' ? '(' : c == '}' ? '{' : '[';
            if (open.empty() || open.back() != want) return std::string("unbalanced '") + c + "'";
            open.pop_back();
        }
    }
    if (!open.empty()) return std::string("unclosed '") + open.back() + "'";
    return {};
}

GLuint CCGLProgramRecorder::createProgram() {
    GLuint id = m_nextProgram++;
    // The lookup itself inserts an empty record, and that is what makes the id known to the other
    // methods.
    m_programs[id];
    return id;
}

bool CCGLProgramRecorder::compileShader(GLuint program, GLenum type, const std::string& source,
                                        std::string& log) {
    auto it = m_programs.find(program);
    if (it == m_programs.end()) {
        log = "no such program";
        return false;
    }
    // An empty text means the source passed, so success also clears the caller's log. A refused
    // source leaves the one stored earlier for that stage in place.
    log = checkSource(source);
    if (!log.empty()) return false;
    (type == GL_VERTEX_SHADER ? it->second.vertexSource : it->second.fragmentSource) = source;
    return true;
}

void CCGLProgramRecorder::bindAttribLocation(GLuint program, GLuint index, const std::string& name) {
    if (auto it = m_programs.find(program); it != m_programs.end()) it->second.attributes[name] = index;
}

bool CCGLProgramRecorder::linkProgram(GLuint program, std::string& log) {
    auto it = m_programs.find(program);
    // An empty source can stand for "not compiled" because checkSource refuses empty text for
    // having no main function.
    if (it == m_programs.end() || it->second.vertexSource.empty() || it->second.fragmentSource.empty()) {
        log = "both shaders are needed to link";
        return false;
    }
    Program& p = it->second;
    // Linking again numbers the uniforms afresh, so locations fetched earlier must be looked up
    // again.
    p.uniforms.clear();
    // Steps over a precision word and the type to capture the name: "uniform lowp vec4 u_color"
    // yields u_color.
    static const std::regex declaration(R"(\buniform\s+(?:(?:lowp|mediump|highp)\s+)?\w+\s+(\w+))");
    // As a driver does, only uniforms a shader actually reads get a location: a name that occurs
    // once in its source is just its declaration.
    for (const std::string* source : {&p.vertexSource, &p.fragmentSource}) {
        std::string code = stripComments(*source);
        for (std::sregex_iterator m(code.begin(), code.end(), declaration), end; m != end; ++m) {
            std::string name = (*m)[1];
            // Whole words only, so u_color is not counted inside a longer name such as
            // u_colorScale.
            const std::regex word("\\b" + name + "\\b");
            auto uses =
                std::distance(std::sregex_iterator(code.begin(), code.end(), word), std::sregex_iterator());
            // The search keeps a uniform that both shaders read at a single location.
            if (uses > 1 && std::find(p.uniforms.begin(), p.uniforms.end(), name) == p.uniforms.end())
                p.uniforms.push_back(name);
        }
    }
    p.linked = true;
    return true;
}

GLint CCGLProgramRecorder::getUniformLocation(GLuint program, const std::string& name) {
    auto it = m_programs.find(program);
    if (it == m_programs.end() || !it->second.linked) return -1;
    const auto& names = it->second.uniforms;
    auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : GLint(found - names.begin());
}

void CCGLProgramRecorder::setUniform(GLuint program, GLint location, const CCGLUniformValue& value) {
    auto it = m_programs.find(program);
    if (it == m_programs.end()) return;
    it->second.values[location] = value;
    // Counts each call, even one that repeats the stored value, so it shows how many writes got
    // past the program's own filter.
    ++it->second.uniformWrites;
}

const CCGLProgramRecorder::Program* CCGLProgramRecorder::program(GLuint id) const {
    auto it = m_programs.find(id);
    // The pointer leads into the map: adding programs leaves it valid, deleting this one or
    // purging the recorder does not.
    return it == m_programs.end() ? nullptr : &it->second;
}

NS_CC_END
