#pragma once
#include <cstdlib>
#include <string>
#include <vector>

#include "cocoa/CCGeometry.h"
#include "cocoa/ccTypes.h"

// Randomness for visuals only: the C library's generator, never a battle's.
#ifndef CCRANDOM_MINUS1_1
#define CCRANDOM_MINUS1_1() ((2.0f * ((float)rand() / RAND_MAX)) - 1.0f)
#endif
#ifndef CCRANDOM_0_1
#define CCRANDOM_0_1() ((float)rand() / RAND_MAX)
#endif

NS_CC_BEGIN

class CCDictionary;

#define kCCParticleDurationInfinity (-1)
#define kCCParticleStartSizeEqualToEndSize (-1)
#define kCCParticleStartRadiusEqualToEndRadius (-1)

// Emitter modes, as the plist's "emitterType" numbers them.
enum { kCCParticleModeGravity = 0, kCCParticleModeRadius = 1 };

// Where living particles are drawn when the emitter moves: free particles stay where they were
// born in the world, relative ones stay put in the parent, grouped ones move with the emitter.
typedef enum {
    kCCPositionTypeFree,
    kCCPositionTypeRelative,
    kCCPositionTypeGrouped,
} tCCPositionType;

struct ccParticleGravityMode {
    CCPoint gravity;
    float speed = 0, speedVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    bool rotationIsDir = false;
};

struct ccParticleRadiusMode {
    float startRadius = 0, startRadiusVar = 0;
    float endRadius = 0, endRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;
};

// Everything a particle plist describes; angles in degrees, times in seconds, colours 0..1.
struct ccParticleConfig {
    unsigned int totalParticles = 0;
    float duration = 0;
    float emissionRate = 0;
    float life = 0, lifeVar = 0;
    float angle = 0, angleVar = 0;
    CCPoint sourcePosition, posVar;
    float startSize = 0, startSizeVar = 0, endSize = 0, endSizeVar = 0;
    ccColor4F startColor{0, 0, 0, 0}, startColorVar{0, 0, 0, 0};
    ccColor4F endColor{0, 0, 0, 0}, endColorVar{0, 0, 0, 0};
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;
    int emitterMode = kCCParticleModeGravity;
    ccParticleGravityMode modeA;
    ccParticleRadiusMode modeB;
    ccBlendFunc blendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    tCCPositionType positionType = kCCPositionTypeFree;
    bool yCoordFlipped = false;
    // The texture is looked up beside the plist; the embedded image, when the file has one,
    // is already decoded (base64, then inflated when it was compressed).
    std::string textureFileName;
    std::vector<unsigned char> textureImageData;
};

// Most particles one system may hold: a corrupt count must not allocate without bound.
constexpr unsigned int kCCParticleMaxTotal = 100000;

// Fills the config from a particle plist's dictionary. dirname (may be empty) is the plist's
// folder, used for the texture. Answers false, with a log line, when the file cannot describe
// a system (no particles, an unknown emitter type, an embedded image that does not decode).
bool ccParticleConfigFromDictionary(CCDictionary* dict, const std::string& dirname, ccParticleConfig& out);
// The same from a plist file below the resource root; a file that is missing or not a property
// list answers false with a log line.
bool ccParticleConfigFromFile(const std::string& plistFile, ccParticleConfig& out);

NS_CC_END
