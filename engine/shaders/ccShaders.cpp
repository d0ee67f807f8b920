/*
 * Holds the GLSL text of the built-in shaders, which the table in CCShaderCache pairs into
 * programs. Each vertex source transforms a_position by CC_MVPMatrix and passes colour, texture
 * coordinate or both to its fragment source in varyings, whose names and types must agree within a
 * pair. None of these strings declares CC_MVPMatrix, so a declaration has to precede the text when
 * it is compiled.
 */
#include "shaders/ccShaders.h"

NS_CC_BEGIN

// Precision qualifiers only where the language has them, so the same text serves desktop GL.
#define CC_PRECISION "#ifdef GL_ES\nprecision lowp float;\n#endif\n"

const GLchar* ccPosition_uColor_vert =
    "attribute vec4 a_position;\n"
    "uniform vec4 u_color;\n"
    "uniform float u_pointSize;\n"
    "varying vec4 v_fragmentColor;\n"
    "void main() {\n"
    "    gl_Position = CC_MVPMatrix * a_position;\n"
    "    gl_PointSize = u_pointSize;\n"
    "    v_fragmentColor = u_color;\n"
    "}\n";
// The precision text must come first, because GLSL ES fragment shaders have no default precision
// for floats and the varying below would not compile. The uniform colour arrives through the
// varying, so u_color is declared only in the vertex source.
const GLchar* ccPosition_uColor_frag = CC_PRECISION
    "varying vec4 v_fragmentColor;\n"
    "void main() { gl_FragColor = v_fragmentColor; }\n";

// Here the colour belongs to each vertex and is interpolated across the primitive, where
// ccPosition_uColor_vert gives all vertices the same one.
const GLchar* ccPositionColor_vert =
    "attribute vec4 a_position;\n"
    "attribute vec4 a_color;\n"
    "varying vec4 v_fragmentColor;\n"
    "void main() {\n"
    "    gl_Position = CC_MVPMatrix * a_position;\n"
    "    v_fragmentColor = a_color;\n"
    "}\n";
const GLchar* ccPositionColor_frag = CC_PRECISION
    "varying vec4 v_fragmentColor;\n"
    "void main() { gl_FragColor = v_fragmentColor; }\n";

const GLchar* ccPositionTexture_vert =
    "attribute vec4 a_position;\n"
    "attribute vec2 a_texCoord;\n"
    "varying vec2 v_texCoord;\n"
    "void main() {\n"
    "    gl_Position = CC_MVPMatrix * a_position;\n"
    "    v_texCoord = a_texCoord;\n"
    "}\n";
// The sampler's name has to equal kCCUniformSampler_s, or updateUniforms would not find it to set
// its texture unit.
const GLchar* ccPositionTexture_frag = CC_PRECISION
    "varying vec2 v_texCoord;\n"
    "uniform sampler2D CC_Texture0;\n"
    "void main() { gl_FragColor = texture2D(CC_Texture0, v_texCoord); }\n";

// Both names share one text, so an edit to ccPositionTexture_vert changes both programs.
const GLchar* ccPositionTexture_uColor_vert = ccPositionTexture_vert;
// The uniform scales all four channels: a white opaque texel with u_color (1, 0, 0, 0.5) comes out
// as (1, 0, 0, 0.5).
const GLchar* ccPositionTexture_uColor_frag = CC_PRECISION
    "uniform vec4 u_color;\n"
    "varying vec2 v_texCoord;\n"
    "uniform sampler2D CC_Texture0;\n"
    "void main() { gl_FragColor = texture2D(CC_Texture0, v_texCoord) * u_color; }\n";

// Also serves the alpha-test and A8 programs and every source given to textureProgramForKey, so
// renaming v_fragmentColor or v_texCoord here breaks those fragment shaders too.
const GLchar* ccPositionTextureColor_vert =
    "attribute vec4 a_position;\n"
    "attribute vec2 a_texCoord;\n"
    "attribute vec4 a_color;\n"
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "void main() {\n"
    "    gl_Position = CC_MVPMatrix * a_position;\n"
    "    v_fragmentColor = a_color;\n"
    "    v_texCoord = a_texCoord;\n"
    "}\n";
const GLchar* ccPositionTextureColor_frag = CC_PRECISION
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "uniform sampler2D CC_Texture0;\n"
    "void main() { gl_FragColor = v_fragmentColor * texture2D(CC_Texture0, v_texCoord); }\n";

const GLchar* ccPositionTextureColorAlphaTest_frag = CC_PRECISION
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "uniform sampler2D CC_Texture0;\n"
    "uniform float CC_alpha_value;\n"
    "void main() {\n"
    "    vec4 texColor = texture2D(CC_Texture0, v_texCoord);\n"
    "    if (texColor.a <= CC_alpha_value) discard;\n"
    "    gl_FragColor = texColor * v_fragmentColor;\n"
    "}\n";

const GLchar* ccPositionTextureA8Color_vert = ccPositionTextureColor_vert;
// Only the texture's alpha is used, since an alpha-only texture samples as black and multiplying
// by its colour would lose the vertex colour. A texel alpha of 0.5 with vertex alpha 0.8 gives
// 0.4.
const GLchar* ccPositionTextureA8Color_frag = CC_PRECISION
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "uniform sampler2D CC_Texture0;\n"
    "void main() {\n"
    "    gl_FragColor = vec4(v_fragmentColor.rgb, v_fragmentColor.a * texture2D(CC_Texture0, "
    "v_texCoord).a);\n"
    "}\n";

// Anti-aliased lines: the texture coordinate carries the distance from the line's centre.
const GLchar* ccPositionColorLengthTexture_vert =
    "attribute vec4 a_position;\n"
    "attribute vec2 a_texCoord;\n"
    "attribute vec4 a_color;\n"
    "varying vec4 v_color;\n"
    "varying vec2 v_texcoord;\n"
    "void main() {\n"
    "    v_color = vec4(a_color.rgb * a_color.a, a_color.a);\n"
    "    v_texcoord = a_texCoord;\n"
    "    gl_Position = CC_MVPMatrix * a_position;\n"
    "}\n";
const GLchar* ccPositionColorLengthTexture_frag = CC_PRECISION
    "varying vec4 v_color;\n"
    "varying vec2 v_texcoord;\n"
    "void main() { gl_FragColor = v_color * step(0.0, 1.0 - length(v_texcoord)); }\n";

NS_CC_END
