/*
 * Builds a GL program from a vertex and a fragment shader and sets its uniforms, with the driver
 * work left to the current CCGLProgramBackend. The order of calls matters: an init method compiles
 * both shaders, addAttribute() fixes attribute slots, link() joins them, and updateUniforms() then
 * looks up the built-in uniforms. The setters all end in setUniform(), which remembers the last
 * value at each location and skips the driver when nothing changed. reset() drops the program
 * together with those remembered values.
 */
#include "shaders/CCGLProgram.h"

#include <cctype>
#include <set>
#include <vector>

#include "platform/CCCommon.h"
#include "support/CCFileUtils.h"
#include "support/ccCreate.h"

NS_CC_BEGIN

namespace {
// Every shader sees the engine's built-in uniforms declared ahead of its own source.
const char* const kBuiltinUniforms[][2] = {
    {"mat4", kCCUniformPMatrix_s},  {"mat4", kCCUniformMVMatrix_s}, {"mat4", kCCUniformMVPMatrix_s},
    {"vec4", kCCUniformTime_s},     {"vec4", kCCUniformSinTime_s},  {"vec4", kCCUniformCosTime_s},
    {"vec4", kCCUniformRandom01_s},
};

// The names the source declares as uniforms ("uniform [precision] type name"), comments skipped.
std::set<std::string> declaredUniforms(const std::string& source) {
    // The source is first cut into words, identifiers only, so that spacing, line breaks and
    // punctuation do not matter to the search below.
    std::vector<std::string> words;
    for (size_t i = 0; i < source.size();) {
        char c = source[i];
        if (source.compare(i, 2, "//") == 0) {
            // With no newline or closing mark left, find() gives npos and the check at the end of
            // the loop stops the scan.
            i = source.find('\n', i);
        } else if (source.compare(i, 2, "/*") == 0) {
            i = source.find("*/", i + 2);
            if (i != std::string::npos) i += 2;
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            size_t end = i;
            while (end < source.size() &&
                   (std::isalnum(static_cast<unsigned char>(source[end])) || source[end] == '_'))
                ++end;
            words.push_back(source.substr(i, end - i));
            i = end;
        } else {
            ++i;
        }
        if (i == std::string::npos) break;
    }
    std::set<std::string> names;
    for (size_t i = 0; i + 2 < words.size(); ++i) {
        if (words[i] != "uniform") continue;
        size_t type = i + 1;
        // For "uniform highp vec4 u_tint;" the words are uniform, highp, vec4, u_tint: type moves
        // from 1 to 2 and the name is word 3.
        if (words[type] == "lowp" || words[type] == "mediump" || words[type] == "highp") ++type;
        // Stepping over a precision word can bring the name past the last word, which the loop's
        // bound does not cover.
        if (type + 1 < words.size()) names.insert(words[type + 1]);
    }
    return names;
}

// A shader that declares a built-in uniform itself keeps its own line: GLSL refuses a second.
std::string withHeader(const std::string& source) {
    std::set<std::string> own = declaredUniforms(source);
    std::string header;
    for (const auto& [type, name] : kBuiltinUniforms)
        if (!own.count(name)) header += std::string("uniform ") + type + " " + name + ";\n";
    return header + "//CC INCLUDES END\n\n" + source;
}
}  // namespace

CCGLProgram::~CCGLProgram() {
    reset();
}

// The program comes back compiled but not linked, so that attributes can still be bound; the
// caller goes on with addAttribute(), link() and updateUniforms().
CCGLProgram* CCGLProgram::createWithByteArrays(const GLchar* vShaderByteArray,
                                               const GLchar* fShaderByteArray) {
    CCGLProgram* program = new CCGLProgram();
    return ccAutoreleased(program,
                          program->initWithVertexShaderByteArray(vShaderByteArray, fShaderByteArray));
}

CCGLProgram* CCGLProgram::createWithFilenames(const char* vShaderFilename, const char* fShaderFilename) {
    CCGLProgram* program = new CCGLProgram();
    return ccAutoreleased(program, program->initWithVertexShaderFilename(vShaderFilename, fShaderFilename));
}

// Both shaders go to the same program, told apart by type. A null source is caught here because
// withHeader() takes a std::string, which must not be built from null.
bool CCGLProgram::compile(GLenum type, const GLchar* source, std::string& log) {
    if (!source) {
        log = "no source";
        return false;
    }
    return CCGLProgramBackend::current()->compileShader(m_uProgram, type, withHeader(source), log);
}

bool CCGLProgram::initWithVertexShaderByteArray(const GLchar* vShaderByteArray,
                                                const GLchar* fShaderByteArray) {
    // An object may be initialised again: its old program and remembered values go first.
    reset();
    m_uProgram = CCGLProgramBackend::current()->createProgram();
    if (!compile(GL_VERTEX_SHADER, vShaderByteArray, m_vertexLog)) {
        CCLogLevel(LogLevel::Error, "CCGLProgram: cannot compile the vertex shader: %s", m_vertexLog.c_str());
        // The failed program is dropped, so later calls find m_uProgram at 0 and do nothing. The
        // log stays, as reset() does not touch it.
        reset();
        return false;
    }
    if (!compile(GL_FRAGMENT_SHADER, fShaderByteArray, m_fragmentLog)) {
        CCLogLevel(LogLevel::Error, "CCGLProgram: cannot compile the fragment shader: %s",
                   m_fragmentLog.c_str());
        reset();
        return false;
    }
    return true;
}

// Both files are read and checked before the present program is touched: a file that is missing or
// not text leaves it as it was, while a shader that does not compile has already replaced it.
bool CCGLProgram::initWithVertexShaderFilename(const char* vShaderFilename, const char* fShaderFilename) {
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    std::string sources[2];
    const char* names[2] = {vShaderFilename, fShaderFilename};
    for (int i = 0; i < 2; ++i) {
        if (!names[i] || !files->getFileString(files->fullPathForFilename(names[i]), sources[i])) {
            CCLogLevel(LogLevel::Error, "CCGLProgram: cannot read the shader file \"%s\"",
                       names[i] ? names[i] : "");
            return false;
        }
    }
    for (int i = 0; i < 2; ++i) {
        // A NUL inside a file would silently cut its source short.
        if (sources[i].find('\0') != std::string::npos) {
            CCLogLevel(LogLevel::Error, "CCGLProgram: the shader file \"%s\" is not text", names[i]);
            return false;
        }
    }
    if (!initWithVertexShaderByteArray(sources[0].c_str(), sources[1].c_str())) {
        CCLogLevel(LogLevel::Error, "CCGLProgram: shader files \"%s\" and \"%s\" refused", names[0],
                   names[1]);
        return false;
    }
    return true;
}

// Takes effect at the next link, so it has to be called between init and link().
void CCGLProgram::addAttribute(const char* attributeName, GLuint index) {
    if (m_uProgram && attributeName)
        CCGLProgramBackend::current()->bindAttribLocation(m_uProgram, index, attributeName);
}

// After a failure the program still exists but m_linked is false, and the driver's reason is in
// m_programLog.
bool CCGLProgram::link() {
    if (!m_uProgram) return false;
    m_linked = CCGLProgramBackend::current()->linkProgram(m_uProgram, m_programLog);
    if (!m_linked)
        CCLogLevel(LogLevel::Error, "CCGLProgram: cannot link the program: %s", m_programLog.c_str());
    return m_linked;
}

// Without a program this does nothing, so the one used before stays in use.
void CCGLProgram::use() {
    if (m_uProgram) CCGLProgramBackend::current()->useProgram(m_uProgram);
}

// To be called after link(), since uniforms have no locations before. The program is left in use.
void CCGLProgram::updateUniforms() {
    // Listed in the order of the kCCUniform enum: the index of a name here is its index in
    // m_uUniforms.
    static const char* names[kCCUniform_MAX] = {
        kCCUniformPMatrix_s, kCCUniformMVMatrix_s, kCCUniformMVPMatrix_s, kCCUniformTime_s,
        kCCUniformSinTime_s, kCCUniformCosTime_s,  kCCUniformRandom01_s,  kCCUniformSampler_s};
    for (int i = 0; i < kCCUniform_MAX; ++i) m_uUniforms[i] = getUniformLocationForName(names[i]);
    // Declaring the time uniforms in the header is not enough to set this: a GL driver answers -1
    // for a uniform the shaders do not use.
    m_bUsesTime = m_uUniforms[kCCUniformTime] != -1 || m_uUniforms[kCCUniformSinTime] != -1 ||
                  m_uUniforms[kCCUniformCosTime] != -1;
    use();
    // The sampler reads texture unit 0, so the texture must be bound there.
    setUniformLocationWith1i(m_uUniforms[kCCUniformSampler], 0);
}

// Does no harm when called twice, as the name is zeroed after the delete.
void CCGLProgram::reset() {
    if (m_uProgram) CCGLProgramBackend::current()->deleteProgram(m_uProgram);
    m_uProgram = 0;
    m_linked = false;
    // A new program can use the same location numbers. Were the old values kept, setting an equal
    // one would be skipped and never reach it.
    m_values.clear();
    for (GLint& location : m_uUniforms) location = -1;
}

GLint CCGLProgram::getUniformLocationForName(const char* name) {
    if (!m_uProgram || !name) return -1;
    return CCGLProgramBackend::current()->getUniformLocation(m_uProgram, name);
}

// Null for a location not set since the last reset(). The pointer leads into the kept values, so
// it must not be held across a reset().
const CCGLUniformValue* CCGLProgram::getUniformValue(GLint location) const {
    auto it = m_values.find(location);
    return it == m_values.end() ? nullptr : &it->second;
}

void CCGLProgram::setUniform(GLint location, CCGLUniformValue value) {
    // Location -1 is what the driver answers for an unknown name; setting it does nothing.
    if (location < 0 || !m_uProgram) return;
    auto it = m_values.find(location);
    // This holds only while values go through here: a glUniform call made directly would leave the
    // remembered value out of date, and a needed set could be skipped.
    if (it != m_values.end() && it->second == value) return;
    m_values[location] = value;
    CCGLProgramBackend::current()->setUniform(m_uProgram, location, value);
}

// count is in vectors, not numbers: 3 components and a count of 2 copy 6 ints. The numbers are
// copied, so the caller's array may go afterwards.
void CCGLProgram::setInts(GLint location, unsigned int components, const GLint* ints, unsigned int count) {
    CCGLUniformValue v;
    v.kind = CCGLUniformValue::kInt;
    v.components = components;
    if (ints) v.ints.assign(ints, ints + components * count);
    setUniform(location, std::move(v));
}

// kind tells plain vectors from matrices, which go to the driver by different calls although both
// are lists of floats.
void CCGLProgram::setFloats(GLint location, CCGLUniformValue::Kind kind, unsigned int components,
                            const GLfloat* floats, unsigned int count) {
    CCGLUniformValue v;
    v.kind = kind;
    v.components = components;
    if (floats) v.floats.assign(floats, floats + components * count);
    setUniform(location, std::move(v));
}

void CCGLProgram::setUniformLocationWith1i(GLint location, GLint i1) {
    // The address of the parameter is good enough, as setInts() copies the value before it
    // returns.
    setInts(location, 1, &i1, 1);
}
void CCGLProgram::setUniformLocationWith2i(GLint location, GLint i1, GLint i2) {
    GLint v[] = {i1, i2};
    setInts(location, 2, v, 1);
}
void CCGLProgram::setUniformLocationWith3i(GLint location, GLint i1, GLint i2, GLint i3) {
    GLint v[] = {i1, i2, i3};
    setInts(location, 3, v, 1);
}
void CCGLProgram::setUniformLocationWith4i(GLint location, GLint i1, GLint i2, GLint i3, GLint i4) {
    GLint v[] = {i1, i2, i3, i4};
    setInts(location, 4, v, 1);
}
void CCGLProgram::setUniformLocationWith2iv(GLint location, GLint* ints, unsigned int n) {
    setInts(location, 2, ints, n);
}
void CCGLProgram::setUniformLocationWith3iv(GLint location, GLint* ints, unsigned int n) {
    setInts(location, 3, ints, n);
}
void CCGLProgram::setUniformLocationWith4iv(GLint location, GLint* ints, unsigned int n) {
    setInts(location, 4, ints, n);
}

void CCGLProgram::setUniformLocationWith1f(GLint location, GLfloat f1) {
    setFloats(location, CCGLUniformValue::kFloat, 1, &f1, 1);
}
void CCGLProgram::setUniformLocationWith2f(GLint location, GLfloat f1, GLfloat f2) {
    GLfloat v[] = {f1, f2};
    setFloats(location, CCGLUniformValue::kFloat, 2, v, 1);
}
void CCGLProgram::setUniformLocationWith3f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3) {
    GLfloat v[] = {f1, f2, f3};
    setFloats(location, CCGLUniformValue::kFloat, 3, v, 1);
}
void CCGLProgram::setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3, GLfloat f4) {
    GLfloat v[] = {f1, f2, f3, f4};
    setFloats(location, CCGLUniformValue::kFloat, 4, v, 1);
}
void CCGLProgram::setUniformLocationWith2fv(GLint location, GLfloat* floats, unsigned int n) {
    // n is the number of vec2s, so floats must hold 2 * n values.
    setFloats(location, CCGLUniformValue::kFloat, 2, floats, n);
}
void CCGLProgram::setUniformLocationWith3fv(GLint location, GLfloat* floats, unsigned int n) {
    setFloats(location, CCGLUniformValue::kFloat, 3, floats, n);
}
void CCGLProgram::setUniformLocationWith4fv(GLint location, GLfloat* floats, unsigned int n) {
    setFloats(location, CCGLUniformValue::kFloat, 4, floats, n);
}
void CCGLProgram::setUniformLocationWithMatrix4fv(GLint location, GLfloat* matrixArray, unsigned int n) {
    // Each matrix is 16 floats, so n = 2 reads 32. Matrices are remembered and compared like other
    // values, and an unchanged one costs no driver call.
    setFloats(location, CCGLUniformValue::kMatrix4, 16, matrixArray, n);
}

NS_CC_END
