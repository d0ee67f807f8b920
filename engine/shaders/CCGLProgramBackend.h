#pragma once
#include <map>
#include <string>
#include <vector>

#include "cocoa/ccTypes.h"
#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// A uniform's value as the program last handed it on: integers or floats, in components
// (1 to 4 per element, 16 for a 4x4 matrix) times the element count.
struct CCGLUniformValue {
    enum Kind { kInt, kFloat, kMatrix4 };
    Kind kind = kFloat;
    unsigned int components = 1;
    std::vector<GLint> ints;
    std::vector<GLfloat> floats;
    bool operator==(const CCGLUniformValue&) const = default;
};

// The calls a shader program makes of the graphics driver, one to one. The drawing code installs a
// backend that makes them for real; until then the recorder below keeps what was asked, checks the
// sources' shape so that broken files are refused, and answers uniform locations by declaration.
class CCGLProgramBackend {
public:
    virtual ~CCGLProgramBackend() = default;
    virtual GLuint createProgram() = 0;
    // False with a log text when the source is refused.
    virtual bool compileShader(GLuint program, GLenum type, const std::string& source, std::string& log) = 0;
    virtual void bindAttribLocation(GLuint program, GLuint index, const std::string& name) = 0;
    virtual bool linkProgram(GLuint program, std::string& log) = 0;
    virtual GLint getUniformLocation(GLuint program, const std::string& name) = 0;  // -1 when unknown
    virtual void useProgram(GLuint program) = 0;
    virtual void setUniform(GLuint program, GLint location, const CCGLUniformValue& value) = 0;
    virtual void deleteProgram(GLuint program) = 0;

    // The backend in use; setting null puts the recorder back.
    static CCGLProgramBackend* current();
    static void setCurrent(CCGLProgramBackend* backend);
};

class CCGLProgramRecorder : public CCGLProgramBackend {
public:
    struct Program {
        std::string vertexSource, fragmentSource;
        std::map<std::string, GLuint> attributes;
        std::vector<std::string> uniforms;  // location = position in this list
        std::map<GLint, CCGLUniformValue> values;
        unsigned int uniformWrites = 0;
        bool linked = false;
    };

    static CCGLProgramRecorder* sharedRecorder();
    // Forgets every record; programs still alive then find theirs gone and do nothing.
    static void purgeSharedRecorder();

    GLuint createProgram() override;
    bool compileShader(GLuint program, GLenum type, const std::string& source, std::string& log) override;
    void bindAttribLocation(GLuint program, GLuint index, const std::string& name) override;
    bool linkProgram(GLuint program, std::string& log) override;
    GLint getUniformLocation(GLuint program, const std::string& name) override;
    void useProgram(GLuint program) override { m_currentProgram = program; }
    void setUniform(GLuint program, GLint location, const CCGLUniformValue& value) override;
    void deleteProgram(GLuint program) override { m_programs.erase(program); }

    const Program* program(GLuint id) const;
    GLuint getCurrentProgram() const { return m_currentProgram; }
    size_t getProgramCount() const { return m_programs.size(); }

    // The shape a shader source must have: printable text, a main function, balanced brackets
    // outside comments. Empty when it has it, else what is wrong.
    static std::string checkSource(const std::string& source);

private:
    std::map<GLuint, Program> m_programs;
    GLuint m_nextProgram = 1;
    GLuint m_currentProgram = 0;
};

NS_CC_END
