/*
 * Keeps shader programs in a dictionary under string keys and builds the built-in ones from a
 * table. The first access to the shared cache creates it and runs each table row through build; a
 * reload runs the same rows over the objects already stored. Further programs come in through
 * addProgram, or through textureProgramForKey, which builds one on demand.
 */
#include "shaders/CCShaderCache.h"

#include "shaders/ccShaders.h"

NS_CC_BEGIN

namespace {

CCShaderCache* s_sharedShaderCache = nullptr;

struct BuiltinProgram {
    const char* key;
    // The table holds addresses of the source variables, and build reads the text through them.
    // Copying the pointers here would make the table depend on ccShaders.cpp being initialised
    // first.
    const GLchar* const* vert;
    const GLchar* const* frag;
    // These must agree with the attributes the row's vertex source declares:
    // ccPosition_uColor_vert declares only a_position, so its row has just the first one set.
    bool position, color, texCoord;
};

// One row per built-in program: its sources and the attributes it binds.
const BuiltinProgram kBuiltins[] = {
    {kCCShader_PositionTextureColor, &ccPositionTextureColor_vert, &ccPositionTextureColor_frag, true, true,
     true},
    {kCCShader_PositionTextureColorAlphaTest, &ccPositionTextureColor_vert,
     &ccPositionTextureColorAlphaTest_frag, true, true, true},
    {kCCShader_PositionColor, &ccPositionColor_vert, &ccPositionColor_frag, true, true, false},
    {kCCShader_PositionTexture, &ccPositionTexture_vert, &ccPositionTexture_frag, true, false, true},
    {kCCShader_PositionTexture_uColor, &ccPositionTexture_uColor_vert, &ccPositionTexture_uColor_frag, true,
     false, true},
    {kCCShader_PositionTextureA8Color, &ccPositionTextureA8Color_vert, &ccPositionTextureA8Color_frag, true,
     true, true},
    {kCCShader_Position_uColor, &ccPosition_uColor_vert, &ccPosition_uColor_frag, true, false, false},
    {kCCShader_PositionLengthTexureColor, &ccPositionColorLengthTexture_vert,
     &ccPositionColorLengthTexture_frag, true, true, true},
};

void build(CCGLProgram* program, const BuiltinProgram& row) {
    program->initWithVertexShaderByteArray(*row.vert, *row.frag);
    // Bindings go between compiling and linking because linking fixes the attribute indices;
    // uniform locations exist only after it, so their lookup comes last.
    if (row.position) program->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
    if (row.color) program->addAttribute(kCCAttributeNameColor, kCCVertexAttrib_Color);
    if (row.texCoord) program->addAttribute(kCCAttributeNameTexCoord, kCCVertexAttrib_TexCoords);
    program->link();
    program->updateUniforms();
}

}  // namespace

CCShaderCache* CCShaderCache::sharedShaderCache() {
    if (!s_sharedShaderCache) {
        s_sharedShaderCache = new CCShaderCache();
        // Loading runs after the pointer is set, so a call to sharedShaderCache made during the
        // build would get this object instead of starting a second one.
        s_sharedShaderCache->loadDefaultShaders();
    }
    return s_sharedShaderCache;
}

void CCShaderCache::purgeSharedShaderCache() {
    // The pointer is cleared as well, so the next sharedShaderCache call builds a new cache.
    CC_SAFE_RELEASE_NULL(s_sharedShaderCache);
}

CCShaderCache::CCShaderCache() : m_pPrograms(new CCDictionary()) {}

CCShaderCache::~CCShaderCache() {
    m_pPrograms->release();
}

std::vector<const char*> CCShaderCache::builtinKeys() {
    std::vector<const char*> keys;
    for (const BuiltinProgram& row : kBuiltins) keys.push_back(row.key);
    return keys;
}

void CCShaderCache::loadDefaultShaders() {
    for (const BuiltinProgram& row : kBuiltins) {
        CCGLProgram* program = new CCGLProgram();
        build(program, row);
        addProgram(program, row.key);
        // Gives up the reference from new; the dictionary's own reference now keeps the program
        // alive.
        program->release();
    }
}

void CCShaderCache::reloadDefaultShaders() {
    for (const BuiltinProgram& row : kBuiltins) {
        // The stored object is reused, so pointers to it held elsewhere stay good. Only table rows
        // are covered: programs added under other keys are not rebuilt here.
        CCGLProgram* program = programForKey(row.key);
        if (!program) continue;
        program->reset();
        build(program, row);
    }
}

CCGLProgram* CCShaderCache::programForKey(const char* key) {
    // The cast passes null through, so an unknown key gives null, as does an object of another
    // type.
    return key ? dynamic_cast<CCGLProgram*>(m_pPrograms->objectForKey(key)) : nullptr;
}

void CCShaderCache::addProgram(CCGLProgram* program, const char* key) {
    if (program && key) m_pPrograms->setObject(program, key);
}

CCGLProgram* CCShaderCache::textureProgramForKey(const char* key, const GLchar* fragmentSource) {
    // A hit ignores fragmentSource: a second call with the same key and different text gets the
    // first program.
    if (CCGLProgram* p = programForKey(key)) return p;
    CCGLProgram* p = new CCGLProgram();
    if (!p->initWithVertexShaderByteArray(ccPositionTextureColor_vert, fragmentSource)) {
        p->release();
        return nullptr;
    }
    p->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
    p->addAttribute(kCCAttributeNameColor, kCCVertexAttrib_Color);
    p->addAttribute(kCCAttributeNameTexCoord, kCCVertexAttrib_TexCoords);
    // As with a refused source above, nothing has been stored yet, so the next call with this key
    // tries again.
    if (!p->link()) {
        p->release();
        return nullptr;
    }
    p->updateUniforms();
    addProgram(p, key);
    p->release();
    return p;
}

NS_CC_END
