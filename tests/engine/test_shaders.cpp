/*
 * Exercises shader programs without a GPU by reading back what the recording backend stored for
 * them. A program passes its shader sources, attribute bindings and uniform values to the current
 * backend, and the tests compare the program's own answers with the recorder's entry for the same
 * program id. The shader cache and the recorder are shared singletons, so the fixture purges both
 * after each test, the cache first. Custom programs follow a fixed order: create, add attributes,
 * link, update uniforms, and then set values.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "cocos2d.h"
#include "engine/ResourcesTestSupport.h"

USING_NS_CC;
using restest::logLines;

namespace {

class ShaderTest : public restest::ResourcesTest {
protected:
    void TearDown() override {
        // The cache goes first because releasing its programs makes them delete their ids through
        // the backend, which must still exist then.
        CCShaderCache::purgeSharedShaderCache();
        CCGLProgramRecorder::purgeSharedRecorder();
        ResourcesTest::TearDown();
    }
    // Fetched anew for each test, since the fixture is constructed again after the previous
    // teardown purged the old recorder.
    CCGLProgramRecorder* recorder = CCGLProgramRecorder::sharedRecorder();
};

TEST_F(ShaderTest, BuiltInProgramsAreLinkedWithTheirAttributesAndSampler) {
    const char* keys[] = {kCCShader_PositionTextureColor,   kCCShader_PositionTextureColorAlphaTest,
                          kCCShader_PositionColor,          kCCShader_PositionTexture,
                          kCCShader_PositionTexture_uColor, kCCShader_PositionTextureA8Color,
                          kCCShader_Position_uColor,        kCCShader_PositionLengthTexureColor};
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        CCGLProgram* program = CCShaderCache::sharedShaderCache()->programForKey(key);
        ASSERT_NE(program, nullptr);
        EXPECT_TRUE(program->isLinked());
        // Looked up by the id the program reports, which ties the engine object to what the
        // backend saw being linked.
        const CCGLProgramRecorder::Program* recorded = recorder->program(program->getProgram());
        ASSERT_NE(recorded, nullptr);
        EXPECT_EQ(recorded->attributes.at(kCCAttributeNamePosition), GLuint(kCCVertexAttrib_Position));
        EXPECT_NE(program->getUniformLocation(kCCUniformMVPMatrix), -1);
    }
    CCGLProgram* ptc = CCShaderCache::sharedShaderCache()->programForKey("ShaderPositionTextureColor");
    // Position, colour and texture coordinates.
    EXPECT_EQ(recorder->program(ptc->getProgram())->attributes.size(), 3u);
    GLint sampler = ptc->getUniformLocation(kCCUniformSampler);
    ASSERT_NE(sampler, -1);
    // The sampler holds texture unit 0 without any caller setting it.
    EXPECT_EQ(ptc->getUniformValue(sampler)->ints, std::vector<GLint>{0});
    EXPECT_FALSE(ptc->usesTime());
    // An unknown key gives null and, as the next check shows, logs nothing.
    EXPECT_EQ(CCShaderCache::sharedShaderCache()->programForKey("NoSuchShader"), nullptr);
    EXPECT_TRUE(logLines().empty());
}

TEST_F(ShaderTest, ProgramFromFilesAnswersItsUniformsAndKeepsTheirValues) {
    CCGLProgram* program = new CCGLProgram();
    ASSERT_TRUE(program->initWithVertexShaderFilename("shaders/spot.vsh", "shaders/spot.fsh"));
    // Attribute locations are bound at link time in OpenGL, so these calls must come before link()
    // to have any effect.
    program->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
    program->addAttribute(kCCAttributeNameTexCoord, kCCVertexAttrib_TexCoords);
    ASSERT_TRUE(program->link());
    // Uniform locations are looked up after linking. This also leaves the program current, which
    // setting uniforms relies on.
    program->updateUniforms();
    EXPECT_EQ(recorder->getCurrentProgram(), program->getProgram());

    GLint p1 = program->getUniformLocationForName("v_p1");
    GLint color = program->getUniformLocationForName("v_color");
    for (const char* name : {"v_p1", "v_p2", "v_color", "center", "resolution"})
        EXPECT_NE(program->getUniformLocationForName(name), -1) << name;
    EXPECT_EQ(program->getUniformLocationForName("b_inside"), -1);  // declared, never read
    EXPECT_EQ(program->getUniformLocationForName("commented_out"), -1);
    EXPECT_EQ(program->getUniformLocationForName("nothing"), -1);

    const CCGLProgramRecorder::Program* recorded = recorder->program(program->getProgram());
    // Taken after linking and updateUniforms, whose own writes would otherwise be counted. Of the
    // four calls that follow, only the first p1 write and the colour write get through, hence
    // writes + 2.
    unsigned writes = recorded->uniformWrites;
    program->setUniformLocationWith2f(p1, 10, 20);
    program->setUniformLocationWith2f(p1, 10, 20);  // unchanged: not handed on again
    program->setUniformLocationWith4f(color, 0, 0, 0, 0.3f);
    program->setUniformLocationWith1f(-1, 5);  // unknown location: ignored
    EXPECT_EQ(recorded->uniformWrites, writes + 2);
    EXPECT_EQ(recorded->values.at(p1).floats, (std::vector<GLfloat>{10, 20}));
    EXPECT_EQ(program->getUniformValue(color)->floats, (std::vector<GLfloat>{0, 0, 0, 0.3f}));
    GLfloat matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    program->setUniformLocationWithMatrix4fv(program->getUniformLocation(kCCUniformMVPMatrix), matrix, 1);
    EXPECT_EQ(program->getUniformValue(program->getUniformLocation(kCCUniformMVPMatrix))->floats.size(), 16u);

    // Counting before the release shows that dropping the last reference also deletes the program
    // in the backend, not just the engine object.
    size_t before = recorder->getProgramCount();
    program->release();
    EXPECT_EQ(recorder->getProgramCount(), before - 1);
}

TEST_F(ShaderTest, AGameProgramFromTheBuiltInVertexShaderCanJoinTheCache) {
    // The varyings must match the names and types that the built-in vertex shader writes, or
    // linking fails. The three weights add up to 1, so white stays white, while pure red becomes a
    // grey of 0.299.
    CCGLProgram* grey = CCGLProgram::createWithByteArrays(
        ccPositionTextureColor_vert,
        "varying vec4 v_fragmentColor; varying vec2 v_texCoord; uniform sampler2D CC_Texture0;\n"
        "void main() { vec4 c = texture2D(CC_Texture0, v_texCoord);\n"
        "  float g = dot(c.rgb, vec3(0.299, 0.587, 0.114)); gl_FragColor = vec4(g, g, g, c.a); }\n");
    ASSERT_NE(grey, nullptr);
    grey->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
    grey->addAttribute(kCCAttributeNameColor, kCCVertexAttrib_Color);
    grey->addAttribute(kCCAttributeNameTexCoord, kCCVertexAttrib_TexCoords);
    ASSERT_TRUE(grey->link());
    grey->updateUniforms();
    CCShaderCache::sharedShaderCache()->addProgram(grey, "grey");
    EXPECT_EQ(CCShaderCache::sharedShaderCache()->programForKey("grey"), grey);

    CCGLProgram* builtin = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionColor);
    // Reloading rebuilds the program inside the same object: the id changes but the pointer does
    // not, so nodes that already hold the program need no update.
    GLuint old = builtin->getProgram();
    CCShaderCache::sharedShaderCache()->reloadDefaultShaders();
    EXPECT_EQ(CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionColor), builtin);
    EXPECT_NE(builtin->getProgram(), old);
    EXPECT_TRUE(builtin->isLinked());
}

// Every file of the corpus is a broken fragment shader: each gives null and one error line.
TEST_F(ShaderTest, MalformedShaderFilesGiveNullAndALogLine) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(QOR_TEST_FIXTURES "/engine/corpus/shader"))
        files.push_back("corpus/shader/" + entry.path().filename().string());
    files.push_back("shaders/missing.fsh");
    // At least five corpus files plus the missing one. Without this check an almost empty
    // directory would let the loop pass while testing next to nothing.
    ASSERT_GE(files.size(), 6u);
    size_t programs = recorder->getProgramCount();
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        // Cleared for each file, so that the last line looked at below belongs to this file and
        // not to an earlier one.
        logLines().clear();
        // The vertex shader is the one that loads and links in the other tests, so a failure here
        // comes from the fragment side.
        EXPECT_EQ(CCGLProgram::createWithFilenames("shaders/spot.vsh", file.c_str()), nullptr);
        ASSERT_FALSE(logLines().empty());
        EXPECT_NE(logLines().back().find("CCGLProgram"), std::string::npos);
        EXPECT_EQ(recorder->getProgramCount(), programs);  // nothing left behind
    }
    // With no shaders attached, link() reports failure, and the calls after it must be harmless:
    // use() and updateUniforms() return and the lookup answers -1.
    CCGLProgram bare;
    EXPECT_FALSE(bare.link());
    bare.use();
    bare.updateUniforms();
    EXPECT_EQ(bare.getUniformLocationForName("v_p1"), -1);
}

// Counts compile requests and leaves the real work to the recorder it extends, so programs built
// through it still link and can be inspected.
class CountingBackend : public CCGLProgramRecorder {
public:
    int compiles = 0;
    bool compileShader(GLuint program, GLenum type, const std::string& source, std::string& log) override {
        ++compiles;
        return CCGLProgramRecorder::compileShader(program, type, source, log);
    }
};

TEST_F(ShaderTest, ProgramsTalkToTheInstalledBackend) {
    CountingBackend backend;
    CCGLProgramBackend::setCurrent(&backend);
    CCGLProgram* program = CCGLProgram::createWithFilenames("shaders/spot.vsh", "shaders/spot.fsh");
    ASSERT_NE(program, nullptr);
    // One compile for the vertex shader and one for the fragment shader.
    EXPECT_EQ(backend.compiles, 2);
    EXPECT_NE(backend.program(program->getProgram()), nullptr);
    // The program has to give up its id while the backend that issued it is still installed. The
    // backend lives on this function's stack, so nothing may reach for it after the test returns.
    program->reset();
    // Null does not leave the engine without a backend; it selects the shared recorder again.
    CCGLProgramBackend::setCurrent(nullptr);
    EXPECT_EQ(CCGLProgramBackend::current(), CCGLProgramRecorder::sharedRecorder());
}

}  // namespace
