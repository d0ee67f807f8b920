/*
 * Supplies the program that draws a portrait in grey, passing its source to the shared shader
 * cache under a fixed key.
 */
#include "battle/view/HeroDeathShader.h"

using namespace cocos2d;

namespace {
// The weights add up to 1, so white stays white.
const GLchar* kGreyFrag =
    "#ifdef GL_ES\n"
    "precision mediump float;\n"
    "#endif\n"
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "uniform sampler2D CC_Texture0;\n"
    "void main() {\n"
    "    vec4 c = texture2D(CC_Texture0, v_texCoord);\n"
    "    float g = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;\n"
    "    gl_FragColor = vec4(g, g, g, c.a);\n"
    "}\n";
}  // namespace

CCGLProgram* HeroDeathShader::getProgram() {
    return CCShaderCache::sharedShaderCache()->textureProgramForKey(kKey, kGreyFrag);
}
