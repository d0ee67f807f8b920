/*
 * Declares what a shader program is made of: the attribute slots, the built-in uniform slots with
 * their names in shader text, the cache keys, and the class that owns the program. Two sources go
 * in through an init call, addAttribute ties names to slots, link joins the shaders, and
 * updateUniforms then fills a location array indexed by the second enum; CCShaderCache follows
 * this order. Values set later are remembered by location.
 */
#pragma once
#include <map>
#include <string>

#include "cocoa/CCObject.h"
#include "shaders/CCGLProgramBackend.h"

NS_CC_BEGIN

enum {
    // These numbers are the indices the cache binds before linking, so vertex data must be fed to
    // the same numbers: position 0, colour 1, texture coordinates 2.
    kCCVertexAttrib_Position,
    kCCVertexAttrib_Color,
    kCCVertexAttrib_TexCoords,
    kCCVertexAttrib_MAX,
};

enum {
    // Each value indexes m_uUniforms. A new entry goes before kCCUniform_MAX and needs another -1
    // in that array's initialiser, because an element left out would start as 0, which is a valid
    // location.
    kCCUniformPMatrix,
    kCCUniformMVMatrix,
    kCCUniformMVPMatrix,
    kCCUniformTime,
    kCCUniformSinTime,
    kCCUniformCosTime,
    kCCUniformRandom01,
    kCCUniformSampler,
    kCCUniform_MAX,
};

#define kCCShader_PositionTextureColor "ShaderPositionTextureColor"
#define kCCShader_PositionTextureColorAlphaTest "ShaderPositionTextureColorAlphaTest"
#define kCCShader_PositionColor "ShaderPositionColor"
#define kCCShader_PositionTexture "ShaderPositionTexture"
#define kCCShader_PositionTexture_uColor "ShaderPositionTexture_uColor"
#define kCCShader_PositionTextureA8Color "ShaderPositionTextureA8Color"
#define kCCShader_Position_uColor "ShaderPosition_uColor"
#define kCCShader_PositionLengthTexureColor "ShaderPositionLengthTextureColor"

#define kCCUniformPMatrix_s "CC_PMatrix"
#define kCCUniformMVMatrix_s "CC_MVMatrix"
#define kCCUniformMVPMatrix_s "CC_MVPMatrix"
#define kCCUniformTime_s "CC_Time"
#define kCCUniformSinTime_s "CC_SinTime"
#define kCCUniformCosTime_s "CC_CosTime"
#define kCCUniformRandom01_s "CC_Random01"
#define kCCUniformSampler_s "CC_Texture0"
// Unlike the names above, this one has no slot in the enum, so its location has to be asked for by
// name.
#define kCCUniformAlphaTestValue "CC_alpha_value"

// These must match the attribute declarations in the vertex sources letter for letter, since
// binding goes by name.
#define kCCAttributeNameColor "a_color"
#define kCCAttributeNamePosition "a_position"
#define kCCAttributeNameTexCoord "a_texCoord"

// A shader program: a vertex and a fragment shader, attributes bound before linking, and uniforms
// whose last values are kept so that unchanged values are not handed on again.
class CCGLProgram : public CCObject {
public:
    CCGLProgram() = default;
    ~CCGLProgram() override;

    // Autoreleased, or null (with a log line) when a file is missing or a shader is refused.
    static CCGLProgram* createWithByteArrays(const GLchar* vShaderByteArray, const GLchar* fShaderByteArray);
    static CCGLProgram* createWithFilenames(const char* vShaderFilename, const char* fShaderFilename);

    bool initWithVertexShaderByteArray(const GLchar* vShaderByteArray, const GLchar* fShaderByteArray);
    bool initWithVertexShaderFilename(const char* vShaderFilename, const char* fShaderFilename);

    // GL applies attribute bindings when a program is linked, so a call made after link changes
    // nothing until the next link.
    void addAttribute(const char* attributeName, GLuint index);
    bool link();
    void use();
    // Looks up the built-in uniforms and points the sampler at texture unit 0.
    void updateUniforms();
    // Drops the driver's program, for a reload after the graphics context was lost.
    void reset();

    GLint getUniformLocationForName(const char* name);
    // Answers from the array without asking the driver. An index outside 0 to 7 gives -1, the same
    // answer as a slot that still holds its starting value.
    GLint getUniformLocation(int builtin) const {
        return builtin >= 0 && builtin < kCCUniform_MAX ? m_uUniforms[builtin] : -1;
    }

    void setUniformLocationWith1i(GLint location, GLint i1);
    void setUniformLocationWith2i(GLint location, GLint i1, GLint i2);
    void setUniformLocationWith3i(GLint location, GLint i1, GLint i2, GLint i3);
    void setUniformLocationWith4i(GLint location, GLint i1, GLint i2, GLint i3, GLint i4);
    void setUniformLocationWith2iv(GLint location, GLint* ints, unsigned int numberOfArrays);
    void setUniformLocationWith3iv(GLint location, GLint* ints, unsigned int numberOfArrays);
    void setUniformLocationWith4iv(GLint location, GLint* ints, unsigned int numberOfArrays);
    void setUniformLocationWith1f(GLint location, GLfloat f1);
    void setUniformLocationWith2f(GLint location, GLfloat f1, GLfloat f2);
    void setUniformLocationWith3f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3);
    void setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3, GLfloat f4);
    void setUniformLocationWith2fv(GLint location, GLfloat* floats, unsigned int numberOfArrays);
    void setUniformLocationWith3fv(GLint location, GLfloat* floats, unsigned int numberOfArrays);
    void setUniformLocationWith4fv(GLint location, GLfloat* floats, unsigned int numberOfArrays);
    void setUniformLocationWithMatrix4fv(GLint location, GLfloat* matrixArray, unsigned int numberOfMatrices);

    // The value last handed on for a location, or null.
    const CCGLUniformValue* getUniformValue(GLint location) const;

    // The log pointers lead into member strings, so they hold only until that log changes or the
    // program is destroyed.
    const char* vertexShaderLog() const { return m_vertexLog.c_str(); }
    const char* fragmentShaderLog() const { return m_fragmentLog.c_str(); }
    const char* programLog() const { return m_programLog.c_str(); }
    GLuint getProgram() const { return m_uProgram; }
    bool isLinked() const { return m_linked; }
    bool usesTime() const { return m_bUsesTime; }

private:
    bool compile(GLenum type, const GLchar* source, std::string& log);
    void setUniform(GLint location, CCGLUniformValue value);
    void setInts(GLint location, unsigned int components, const GLint* ints, unsigned int count);
    // The kind travels with the numbers because one 4x4 matrix and an array of four vec4 both hold
    // 16 floats.
    void setFloats(GLint location, CCGLUniformValue::Kind kind, unsigned int components,
                   const GLfloat* floats, unsigned int count);

    // Zero is GL's number for no program, and the recorder likewise starts its ids at 1.
    GLuint m_uProgram = 0;
    GLint m_uUniforms[kCCUniform_MAX] = {-1, -1, -1, -1, -1, -1, -1, -1};
    // Values are equal only when kind, component count and both number lists agree, so integer 1
    // and float 1 at one location count as a change. Entries describe one driver program; kept
    // past its replacement, they would hold back values the new one never received.
    std::map<GLint, CCGLUniformValue> m_values;
    std::string m_vertexLog, m_fragmentLog, m_programLog;
    bool m_linked = false;
    bool m_bUsesTime = false;
};

NS_CC_END
