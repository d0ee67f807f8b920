#pragma once
#include "cocos2d.h"

// The grey look of a fallen hero's portrait: luminance 0.299 r + 0.587 g + 0.114 b, alpha kept.
// Built once and kept in the shader cache under kKey, so every death reuses the one program;
// the cache's purge when the battle is left drops it with the rest.
class HeroDeathShader {
public:
    static constexpr const char* kKey = "HeroSpriteDeathGrey";
    // The program, or null when it cannot be built (no drawing context).
    static cocos2d::CCGLProgram* getProgram();
};
