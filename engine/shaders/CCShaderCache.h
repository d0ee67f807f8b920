#pragma once
#include <vector>

#include "cocoa/CCDictionary.h"
#include "shaders/CCGLProgram.h"

NS_CC_BEGIN

// The shared programs by name: the built-in ones, loaded at first use, and any the game adds.
class CCShaderCache : public CCObject {
public:
    static CCShaderCache* sharedShaderCache();
    static void purgeSharedShaderCache();

    // The keys of the engine's own programs, in the order they are built.
    static std::vector<const char*> builtinKeys();

    void loadDefaultShaders();
    // Builds the built-in programs again in place (after the graphics context was lost).
    void reloadDefaultShaders();
    CCGLProgram* programForKey(const char* key);
    void addProgram(CCGLProgram* program, const char* key);
    // The program under key; at first use it is built from the sprites' vertex shader and this
    // fragment source and kept. Null when it cannot be built (no drawing context, bad source).
    CCGLProgram* textureProgramForKey(const char* key, const GLchar* fragmentSource);

private:
    CCShaderCache();
    ~CCShaderCache() override;
    CCDictionary* m_pPrograms;
};

NS_CC_END
