// A particle effect file (a property list, its texture perhaps inside it): read into an emitter
// on the running scene and run for a few frames.
#include "cocos2d.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

USING_NS_CC;

QOR_FUZZ_TARGET(particle) {
    qorfuzz::writeFile(qorfuzz::resourceDir() + "fuzz.plist", qorfuzz::text(data, size));
    CCScene* scene = qorfuzz::runningScene();
    if (CCParticleSystemQuad* particles = CCParticleSystemQuad::create("fuzz.plist")) {
        scene->addChild(particles);
        qorfuzz::frames(3);
        particles->removeFromParent();
    }
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    qorfuzz::endInput();
}
