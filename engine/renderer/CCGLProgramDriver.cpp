/*
 * Takes shader programs from creation through compiling and linking to uniform upload and
 * deletion. Created names go into m_programs, and calls for a program that owns() refuses do
 * nothing or report failure. Compiled shaders wait in m_shaders until their program is linked or
 * deleted. m_changes goes up with links, uniform writes and deletions.
 */
#include "renderer/CCGLProgramDriver.h"

NS_CC_BEGIN

namespace {
std::string infoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing NUL, which the trim below removes along with trailing
    // newlines: "error\n" reports 7 and comes back as 5 characters.
    std::string log(size_t(length > 0 ? length : 0), '\0');
    if (length > 0)
        program ? glGetProgramInfoLog(object, length, nullptr, log.data())
                : glGetShaderInfoLog(object, length, nullptr, log.data());
    while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
    return log;
}
}  // namespace

CCGLProgramDriver::~CCGLProgramDriver() {
    // Only shaders whose program was neither linked nor deleted are still listed here.
    for (auto& [program, shaders] : m_shaders)
        for (GLuint shader : shaders) glDeleteShader(shader);
}

GLuint CCGLProgramDriver::createProgram() {
    GLuint program = glCreateProgram();
    if (program) m_programs.insert(program);
    return program;
}

bool CCGLProgramDriver::compileShader(GLuint program, GLenum type, const std::string& source,
                                      std::string& log) {
    if (!owns(program)) {
        log = "no such program";
        return false;
    }
    GLuint shader = glCreateShader(type);
    // Fragment shaders have no default float precision; the engine's uniform header comes
    // first, so it gets the precision the vertex shader's copy has.
    std::string text = type == GL_FRAGMENT_SHADER ? "precision highp float;\n" + source : source;
    const GLchar* sources[] = {text.c_str()};
    glShaderSource(shader, 1, sources, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // The log is written only on failure here, while linkProgram overwrites it either way.
    if (!ok) {
        log = infoLog(shader, false);
        glDeleteShader(shader);
        return false;
    }
    glAttachShader(program, shader);
    m_shaders[program].push_back(shader);
    return true;
}

void CCGLProgramDriver::bindAttribLocation(GLuint program, GLuint index, const std::string& name) {
    if (!owns(program)) return;
    // Takes effect at the next link, so it has to come before linkProgram.
    glBindAttribLocation(program, index, name.c_str());
}

bool CCGLProgramDriver::linkProgram(GLuint program, std::string& log) {
    ++m_changes;
    if (!owns(program)) {
        log = "no such program";
        return false;
    }
    glLinkProgram(program);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    log = infoLog(program, true);
    // A linked program keeps its executable without its shaders, so they go whether or not the
    // link succeeded; linking anew needs them compiled again. Detaching first lets the delete free
    // them at once.
    for (GLuint shader : m_shaders[program]) {
        glDetachShader(program, shader);
        glDeleteShader(shader);
    }
    m_shaders.erase(program);
    return ok != 0;
}

GLint CCGLProgramDriver::getUniformLocation(GLuint program, const std::string& name) {
    return owns(program) ? glGetUniformLocation(program, name.c_str()) : -1;
}

void CCGLProgramDriver::useProgram(GLuint program) {
    // Always handed on: GL keeps a deleted program current, so a cached name can lie.
    if (owns(program)) glUseProgram(program);
}

void CCGLProgramDriver::setUniform(GLuint program, GLint location, const CCGLUniformValue& value) {
    // GL gives -1 for a name that is not an active uniform, so setting one is silently skipped.
    if (location < 0 || !owns(program)) return;
    ++m_changes;
    useProgram(program);
    // The number of array elements, not of scalars: 8 floats with 4 components make 2 vectors, and
    // a remainder is dropped. A kMatrix4 value needs 16 components, since GL reads 16 floats per
    // element.
    GLsizei count = GLsizei(
        value.components ? (value.kind == CCGLUniformValue::kInt ? value.ints.size() : value.floats.size()) /
                               value.components
                         : 0);
    if (count <= 0) return;
    const GLint* i = value.ints.data();
    const GLfloat* f = value.floats.data();
    switch (value.kind) {
        case CCGLUniformValue::kMatrix4:
            // ES 2 accepts only GL_FALSE for transpose, so the floats must already be
            // column-major.
            glUniformMatrix4fv(location, count, GL_FALSE, f);
            break;
        case CCGLUniformValue::kInt:
            if (value.components == 1) glUniform1iv(location, count, i);
            if (value.components == 2) glUniform2iv(location, count, i);
            if (value.components == 3) glUniform3iv(location, count, i);
            if (value.components == 4) glUniform4iv(location, count, i);
            break;
        case CCGLUniformValue::kFloat:
            if (value.components == 1) glUniform1fv(location, count, f);
            if (value.components == 2) glUniform2fv(location, count, f);
            if (value.components == 3) glUniform3fv(location, count, f);
            if (value.components == 4) glUniform4fv(location, count, f);
            break;
    }
}

void CCGLProgramDriver::deleteProgram(GLuint program) {
    // Erasing first makes a second delete, or one of an unknown name, a no-op that leaves
    // m_changes alone.
    if (!m_programs.erase(program)) return;
    ++m_changes;
    // These are still attached, so GL only marks them and frees them once the program itself goes.
    for (GLuint shader : m_shaders[program]) glDeleteShader(shader);
    m_shaders.erase(program);
    glDeleteProgram(program);
}

NS_CC_END
