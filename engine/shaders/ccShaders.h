/*
 * Declares the shader source pointers defined in ccShaders.cpp, so that CCShaderCache can build
 * programs from them.
 */
#pragma once
// Sources of the engine's built-in shader programs.
#include "cocoa/ccTypes.h"
#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

extern const GLchar* ccPosition_uColor_vert;
extern const GLchar* ccPosition_uColor_frag;
extern const GLchar* ccPositionColor_vert;
extern const GLchar* ccPositionColor_frag;
extern const GLchar* ccPositionTexture_vert;
extern const GLchar* ccPositionTexture_frag;
extern const GLchar* ccPositionTexture_uColor_vert;
extern const GLchar* ccPositionTexture_uColor_frag;
extern const GLchar* ccPositionTextureA8Color_vert;
extern const GLchar* ccPositionTextureA8Color_frag;
extern const GLchar* ccPositionTextureColor_vert;
extern const GLchar* ccPositionTextureColor_frag;
// Has no vertex source of its own; the cache pairs it with ccPositionTextureColor_vert, whose
// varyings it must match.
extern const GLchar* ccPositionTextureColorAlphaTest_frag;
extern const GLchar* ccPositionColorLengthTexture_vert;
extern const GLchar* ccPositionColorLengthTexture_frag;

NS_CC_END
