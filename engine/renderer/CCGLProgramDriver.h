#pragma once
#include <map>
#include <set>
#include <vector>

#include "shaders/CCGLProgramBackend.h"

NS_CC_BEGIN

// Shader programs compiled and linked by the GL driver of the current context.
class CCGLProgramDriver : public CCGLProgramBackend {
public:
    ~CCGLProgramDriver() override;
    GLuint createProgram() override;
    bool compileShader(GLuint program, GLenum type, const std::string& source, std::string& log) override;
    void bindAttribLocation(GLuint program, GLuint index, const std::string& name) override;
    bool linkProgram(GLuint program, std::string& log) override;
    GLint getUniformLocation(GLuint program, const std::string& name) override;
    void useProgram(GLuint program) override;
    void setUniform(GLuint program, GLint location, const CCGLUniformValue& value) override;
    void deleteProgram(GLuint program) override;
    // Grows with every uniform value set and every program linked or dropped: a frame drawn
    // again may differ from the last.
    unsigned long changes() const { return m_changes; }

private:
    // Names a program had before this context (recorded ones) are not the driver's.
    bool owns(GLuint program) const { return m_programs.count(program) != 0; }

    std::set<GLuint> m_programs;
    std::map<GLuint, std::vector<GLuint>> m_shaders;  // attached until the link
    unsigned long m_changes = 0;
};

NS_CC_END
