/*
 * Defines the plain value types for colours, vertices, blend factors and font settings, with small
 * builders and converters. Colours are held either as bytes from 0 to 255 or as floats where 1 is
 * full strength. The combined vertex structs interleave position, colour and texture coordinates,
 * so the order of their fields is also their layout in memory.
 */
#pragma once
#include <GLES2/gl2.h>

#include <string>

#include "cocoa/CCGeometry.h"

NS_CC_BEGIN

struct ccColor3B {
    GLubyte r, g, b;
};
inline ccColor3B ccc3(GLubyte r, GLubyte g, GLubyte b) { return {r, g, b}; }
inline bool ccc3BEqual(const ccColor3B& a, const ccColor3B& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

struct ccColor4B {
    GLubyte r, g, b, a;
};
inline ccColor4B ccc4(GLubyte r, GLubyte g, GLubyte b, GLubyte o) { return {r, g, b, o}; }

struct ccColor4F {
    GLfloat r, g, b, a;
};
inline ccColor4F ccc4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) { return {r, g, b, a}; }
// A three-part colour carries no alpha, so the result is fully opaque.
inline ccColor4F ccc4FFromccc3B(ccColor3B c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, 1.f}; }
inline ccColor4F ccc4FFromccc4B(ccColor4B c) { return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f}; }
// Fractions are cut off, not rounded: 0.5 gives 127. Parts must lie between 0 and 1, as a larger
// or negative product may not fit a byte.
inline ccColor4B ccc4BFromccc4F(ccColor4F c) {
    return {GLubyte(c.r * 255), GLubyte(c.g * 255), GLubyte(c.b * 255), GLubyte(c.a * 255)};
}
// Exact comparison, so a colour that went through bytes and back may no longer match.
inline bool ccc4FEqual(ccColor4F a, ccColor4F b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

static const ccColor3B ccWHITE = {255, 255, 255};
static const ccColor3B ccYELLOW = {255, 255, 0};
static const ccColor3B ccBLUE = {0, 0, 255};
static const ccColor3B ccGREEN = {0, 255, 0};
static const ccColor3B ccRED = {255, 0, 0};
static const ccColor3B ccMAGENTA = {255, 0, 255};
static const ccColor3B ccBLACK = {0, 0, 0};
static const ccColor3B ccORANGE = {255, 127, 0};
static const ccColor3B ccGRAY = {166, 166, 166};

struct ccVertex2F {
    GLfloat x, y;
};
struct ccVertex3F {
    GLfloat x, y, z;
};
struct ccTex2F {
    GLfloat u, v;
};
inline ccVertex2F vertex2(float x, float y) { return {x, y}; }
inline ccVertex3F vertex3(float x, float y, float z) { return {x, y, z}; }
inline ccTex2F tex2(float u, float v) { return {u, v}; }

// 24 bytes a vertex: position at 0, colour at 12, texture coordinates at 16. Attribute offsets
// given to GL must follow any change here.
struct ccV3F_C4B_T2F {
    ccVertex3F vertices;
    ccColor4B colors;
    ccTex2F texCoords;
};
// The flat variant takes 20 bytes, with the colour at 8 and the texture coordinates at 12.
struct ccV2F_C4B_T2F {
    ccVertex2F vertices;
    ccColor4B colors;
    ccTex2F texCoords;
};
// In this order the corners form a triangle strip: tl, bl, tr and then bl, tr, br.
struct ccV3F_C4B_T2F_Quad {
    ccV3F_C4B_T2F tl, bl, tr, br;
};

struct ccBlendFunc {
    GLenum src;
    GLenum dst;
};
// Blending for colours already multiplied by their alpha: the source is added whole and the
// destination is scaled by what alpha leaves. White at half alpha, stored as 0.5, over white gives
// 0.5 + 0.5 = 1.
#define CC_BLEND_SRC GL_ONE
#define CC_BLEND_DST GL_ONE_MINUS_SRC_ALPHA
// The source replaces the destination outright, whatever its alpha.
static const ccBlendFunc kCCBlendFuncDisable = {GL_ONE, GL_ZERO};

enum CCTextAlignment { kCCTextAlignmentLeft, kCCTextAlignmentCenter, kCCTextAlignmentRight };
enum CCVerticalTextAlignment {
    kCCVerticalTextAlignmentTop,
    kCCVerticalTextAlignmentCenter,
    kCCVerticalTextAlignmentBottom
};

// Font description used by labels: face, size, alignment and the optional stroke and shadow.
struct ccFontShadow {
    bool m_shadowEnabled = false;
    CCSize m_shadowOffset;
    float m_shadowBlur = 0;
    float m_shadowOpacity = 0;
};
struct ccFontStroke {
    bool m_strokeEnabled = false;
    ccColor3B m_strokeColor = {0, 0, 0};
    float m_strokeSize = 0;
};
// A default definition is centred, aligned to the top and white, with stroke and shadow off; the
// font name is empty and the size 0 until set.
struct ccFontDefinition {
    std::string m_fontName;
    int m_fontSize = 0;
    CCTextAlignment m_alignment = kCCTextAlignmentCenter;
    CCVerticalTextAlignment m_vertAlignment = kCCVerticalTextAlignmentTop;
    CCSize m_dimensions;
    ccColor3B m_fontFillColor = {255, 255, 255};
    ccFontShadow m_shadow;
    ccFontStroke m_stroke;
};

typedef float ccTime;

NS_CC_END
