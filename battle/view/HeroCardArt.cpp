/*
 * Builds the moving parts of a hero card from art files and tints or blends existing nodes. The
 * builders look for their files first and hand back null or an empty sprite when art is absent, so
 * callers have to test the pointers they get. Armature data and grey textures go into the engine's
 * shared caches, where later cards find them again.
 */
#include "battle/view/HeroCardArt.h"

#include "ui/CGameHelpers.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace HeroCardArt {

bool exists(const std::string& file) {
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    // The name is resolved through the engine's search paths first, so relative resource names
    // work.
    return files->isFileExist(files->fullPathForFilename(file.c_str()));
}

CCAction* animation(const char* folder, const char* name, int frames, float delay, int repeat) {
    // Without its sheet an animation has no frames: nothing to play, nothing to report per frame.
    if (!name || !exists(std::string(folder ? folder : "") + (folder ? "/" : "") + name + ".plist"))
        return nullptr;
    return createFrameAnimation(folder, name, frames, repeat, delay, false);
}

CCSprite* animated(const char* folder, const char* name, int frames, float delay, int repeat) {
    CCSprite* s = CCSprite::create();
    // Without an action the sprite is still returned, empty and idle, so it can be placed like any
    // other.
    if (CCAction* a = animation(folder, name, frames, delay, repeat)) s->runAction(a);
    return s;
}

CCArmature* armature(const char* name, const std::vector<ArmatureFiles>& files) {
    CCArmatureDataManager* manager = CCArmatureDataManager::sharedArmatureDataManager();
    for (const ArmatureFiles& f : files)
        if (exists(f.config)) manager->addArmatureFileInfo(f.image, f.plist, f.config);
    // Asked first so that a battle without the art does not log a failed build per card.
    if (!manager->getArmatureData(name)) return nullptr;
    return CCArmature::create(name);
}

void playMovement(CCNode* node, int index, int loop) {
    // The cast gives null for a null node or another kind of node, and the call then does nothing.
    if (CCArmature* a = dynamic_cast<CCArmature*>(node)) a->getAnimation()->playByIndex(index, -1, -1, loop);
}

CCParticleSystemQuad* particle(const char* plist) {
    if (!plist || !exists(plist)) return nullptr;
    return CCParticleSystemQuad::create(plist);
}

CCProgressTimer* radialBar(const char* file, const ccColor3B& colour, float percent) {
    CCProgressTimer* bar = CCProgressTimer::create(spriteOrEmpty(file));
    if (!bar) return nullptr;
    bar->setType(kCCProgressTimerTypeRadial);
    bar->setColor(colour);
    bar->setPercentage(percent);
    return bar;
}

void setAdditive(CCNode* node) {
    // Blending belongs to a protocol that not every node implements; others are left as they are.
    if (CCBlendProtocol* b = dynamic_cast<CCBlendProtocol*>(node)) b->setBlendFunc({GL_ONE, GL_ONE});
}

void setOpacityOf(CCNode* node, GLubyte opacity) {
    if (CCRGBAProtocol* rgba = dynamic_cast<CCRGBAProtocol*>(node)) rgba->setOpacity(opacity);
}

CCTexture2D* greyTexture(const std::string& file) {
    // The suffix keeps the grey copy apart from the coloured texture, which may be cached under
    // the plain file name.
    std::string key = file + "#grey";
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    if (CCTexture2D* t = cache->textureForKey(key.c_str())) return t;
    if (!exists(file)) return nullptr;
    CCImage image;
    if (!image.initWithImageFile(file.c_str())) return nullptr;
    std::vector<unsigned char> px = image.pixels();
    // The loop below steps through four bytes per pixel, so any other layout is refused here.
    if (px.size() != size_t(image.getWidth()) * image.getHeight() * 4) return nullptr;
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        float g = 0.299f * px[i] + 0.587f * px[i + 1] + 0.114f * px[i + 2];
        // Adding 0.5 rounds to the nearest value: 200, 100, 50 gives 124.2 and is stored as 124.
        // The cap keeps the result within a byte.
        unsigned char v = static_cast<unsigned char>(g + 0.5f > 255 ? 255 : g + 0.5f);
        px[i] = px[i + 1] = px[i + 2] = v;
    }
    CCImage grey;
    if (!grey.initWithImageData(px.data(), int(px.size()), CCImage::kFmtRawData, image.getWidth(),
                                image.getHeight()))
        return nullptr;
    // The cache keeps the texture under the key, so the next call returns early without reading
    // the file.
    return cache->addUIImage(&grey, key.c_str());
}

}  // namespace HeroCardArt
