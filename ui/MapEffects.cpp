/*
 * Creates armatures and particle systems from art files, testing for the file before loading so
 * that absent art ends in a null result the caller can check.
 */
#include "ui/MapEffects.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace mapfx {

namespace {

// The easing the map's armatures are exported for.
constexpr int kTweenEasing = 10000;

bool exists(const std::string& file) {
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    return files->isFileExist(files->fullPathForFilename(file.c_str()));
}

}  // namespace

CCArmature* createArmature(const std::string& folder, const char* name, float speed) {
    const std::string base = folder + "/" + name;
    CCArmatureDataManager* manager = CCArmatureDataManager::sharedArmatureDataManager();
    if (exists(base + ".ExportJson")) {
        manager->addArmatureFileInfo((base + "0.png").c_str(), (base + "0.plist").c_str(),
                                     (base + ".ExportJson").c_str());
    }
    // Data registered earlier under this name is enough, even if the folder holds no file for it.
    if (!manager->getArmatureData(name)) return nullptr;
    CCArmature* armature = CCArmature::create(name);
    if (!armature) return nullptr;
    // The three -1 arguments leave both durations and the looping to the values stored with the
    // movement.
    armature->getAnimation()->playByIndex(0, -1, -1, -1, kTweenEasing);
    armature->getAnimation()->setSpeedScale(speed);
    return armature;
}

CCParticleSystemQuad* createParticle(const std::string& plist) {
    if (!exists(plist)) return nullptr;
    CCParticleSystemQuad* particle = CCParticleSystemQuad::create(plist.c_str());
    if (!particle) return nullptr;
    // A negative duration keeps the emitter running until someone stops or removes it.
    particle->setDuration(-1);
    particle->setPositionType(kCCPositionTypeGrouped);
    return particle;
}

}  // namespace mapfx
