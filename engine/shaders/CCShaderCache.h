#pragma once
#include "cocoa/CCDictionary.h"
#include "shaders/CCGLProgram.h"

NS_CC_BEGIN

// The shared programs by name: the built-in ones, loaded at first use, and any the game adds.
class CCShaderCache : public CCObject {
public:
    static CCShaderCache* sharedShaderCache();
    static void purgeSharedShaderCache();

    void loadDefaultShaders();
    // Builds the built-in programs again in place (after the graphics context was lost).
    void reloadDefaultShaders();
    CCGLProgram* programForKey(const char* key);
    void addProgram(CCGLProgram* program, const char* key);

private:
    CCShaderCache();
    ~CCShaderCache() override;
    CCDictionary* m_pPrograms;
};

NS_CC_END
