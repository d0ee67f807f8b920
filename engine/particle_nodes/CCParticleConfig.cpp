/*
 * Turns a particle plist into a ccParticleConfig, the plain values a particle emitter is started
 * from. The file entry point finds and parses the plist, then passes its dictionary and folder to
 * the dictionary entry point, which does all the reading. There the particle count is checked
 * first, then the common values, then those of the one emitter mode in use, and last the values
 * derived from them: emission rate, texture path and decoded image. A bad count or mode ends the
 * reading with false, while a bad embedded image costs only a warning.
 */
#include "particle_nodes/CCParticleConfig.h"

#include "cocoa/CCDictionary.h"
#include "cocoa/CCString.h"
#include "platform/CCCommon.h"
#include "support/CCFileUtils.h"
#include "support/base64.h"
#include "support/zip_support/ZipUtils.h"

NS_CC_BEGIN

namespace {

float num(CCDictionary* d, const char* key) {
    // The answer of valueForKey is used unchecked, so these readers rest on it giving a string
    // object for an absent key too.
    return d->valueForKey(key)->floatValue();
}

ccColor4F color(CCDictionary* d, const char* prefix) {
    std::string p(prefix);
    // The prefix is joined with each channel name: "startColor" reads startColorRed,
    // startColorGreen, startColorBlue and startColorAlpha.
    return {num(d, (p + "Red").c_str()), num(d, (p + "Green").c_str()), num(d, (p + "Blue").c_str()),
            num(d, (p + "Alpha").c_str())};
}

// The texture sits beside the plist: only its file name is kept when the plist names a folder.
std::string texturePath(const std::string& name, const std::string& dirname) {
    // With the folder "fx/b/", both "star.png" and "fx/a/star.png" become "fx/b/star.png", while
    // "fx/b/star.png" stays as it is. The folder must end in a slash, since it is joined and
    // compared as it stands. An empty name stays empty, which later means that no file is named.
    if (name.empty() || dirname.empty()) return name;
    size_t slash = name.rfind('/');
    if (slash == std::string::npos) return dirname + name;
    if (name.substr(0, slash + 1) == dirname) return name;
    return dirname + name.substr(slash + 1);
}

}  // namespace

bool ccParticleConfigFromDictionary(CCDictionary* dict, const std::string& dirname, ccParticleConfig& c) {
    // The reset clears what an earlier use left behind. After a false answer the config may still
    // be partly filled, so callers must go by the result.
    c = ccParticleConfig();
    if (!dict) return false;
    int total = dict->valueForKey("maxParticles")->intValue();
    if (total <= 0 || unsigned(total) > kCCParticleMaxTotal) {
        CCLogLevel(LogLevel::Error, "particle plist: maxParticles %d is not in 1..%u", total,
                   kCCParticleMaxTotal);
        return false;
    }
    c.totalParticles = unsigned(total);

    c.angle = num(dict, "angle");
    c.angleVar = num(dict, "angleVariance");
    c.duration = num(dict, "duration");
    c.blendFunc.src = GLenum(dict->valueForKey("blendFuncSource")->intValue());
    c.blendFunc.dst = GLenum(dict->valueForKey("blendFuncDestination")->intValue());
    c.startColor = color(dict, "startColor");
    c.startColorVar = color(dict, "startColorVariance");
    c.endColor = color(dict, "finishColor");
    c.endColorVar = color(dict, "finishColorVariance");
    c.startSize = num(dict, "startParticleSize");
    c.startSizeVar = num(dict, "startParticleSizeVariance");
    c.endSize = num(dict, "finishParticleSize");
    c.endSizeVar = num(dict, "finishParticleSizeVariance");
    c.sourcePosition = CCPoint(num(dict, "sourcePositionx"), num(dict, "sourcePositiony"));
    c.posVar = CCPoint(num(dict, "sourcePositionVariancex"), num(dict, "sourcePositionVariancey"));
    c.startSpin = num(dict, "rotationStart");
    c.startSpinVar = num(dict, "rotationStartVariance");
    c.endSpin = num(dict, "rotationEnd");
    c.endSpinVar = num(dict, "rotationEndVariance");

    c.emitterMode = dict->valueForKey("emitterType")->intValue();
    // Only the block of the chosen mode is read; the other keeps its zero defaults.
    if (c.emitterMode == kCCParticleModeGravity) {
        c.modeA.gravity = CCPoint(num(dict, "gravityx"), num(dict, "gravityy"));
        c.modeA.speed = num(dict, "speed");
        c.modeA.speedVar = num(dict, "speedVariance");
        c.modeA.radialAccel = num(dict, "radialAcceleration");
        c.modeA.radialAccelVar = num(dict, "radialAccelVariance");
        c.modeA.tangentialAccel = num(dict, "tangentialAcceleration");
        c.modeA.tangentialAccelVar = num(dict, "tangentialAccelVariance");
        c.modeA.rotationIsDir = dict->valueForKey("rotationIsDir")->boolValue();
    } else if (c.emitterMode == kCCParticleModeRadius) {
        // The designer's "max" radius is where particles start, its "min" where they end.
        c.modeB.startRadius = num(dict, "maxRadius");
        c.modeB.startRadiusVar = num(dict, "maxRadiusVariance");
        c.modeB.endRadius = num(dict, "minRadius");
        c.modeB.endRadiusVar = num(dict, "minRadiusVariance");
        c.modeB.rotatePerSecond = num(dict, "rotatePerSecond");
        c.modeB.rotatePerSecondVar = num(dict, "rotatePerSecondVariance");
    } else {
        CCLogLevel(LogLevel::Error, "particle plist: unknown emitterType %d", c.emitterMode);
        return false;
    }

    // The emission rate below comes from the mean life alone, without the variance: 500 particles
    // that live 2 seconds give 250 births a second.
    c.life = num(dict, "particleLifespan");
    c.lifeVar = num(dict, "particleLifespanVariance");
    // A system emits so that, at a steady state, every particle is alive. Particles without a
    // life would make the rate infinite: then every particle is emitted at once, each frame.
    c.emissionRate = c.life > 0 ? float(c.totalParticles) / c.life : float(c.totalParticles) * 1000.0f;
    // Only the value 1 counts as flipped; an absent key or any other number leaves the flag false.
    c.yCoordFlipped =
        dict->objectForKey("yCoordFlipped") && dict->valueForKey("yCoordFlipped")->intValue() == 1;

    c.textureFileName = texturePath(dict->valueForKey("textureFileName")->getCString(), dirname);
    std::string embedded = dict->valueForKey("textureImageData")->getCString();
    // Both the file name and the embedded image are kept when the plist has both; the choice
    // between them is made when the texture is loaded.
    if (!embedded.empty()) {
        std::vector<unsigned char> raw;
        // Base64 comes off first, because the compressed bytes are what the text encodes.
        // Inflating is tried before the PNG signature is looked at, so raw PNG bytes are accepted
        // only once inflating has failed.
        if (!base64Decode(embedded, raw) || raw.empty()) {
            CCLogLevel(LogLevel::Warning, "particle plist: textureImageData is not base64; ignored");
        } else if (!ZipUtils::inflate(raw.data(), raw.size(), c.textureImageData)) {
            // The designer compresses the image; an uncompressed PNG is taken as it is.
            if (raw.size() >= 4 && raw[0] == 0x89 && raw[1] == 'P' && raw[2] == 'N' && raw[3] == 'G')
                c.textureImageData = std::move(raw);
            else
                CCLogLevel(LogLevel::Warning, "particle plist: textureImageData does not inflate; ignored");
        }
    }
    return true;
}

bool ccParticleConfigFromFile(const std::string& plistFile, ccParticleConfig& out) {
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    if (plistFile.empty() || !files->isFileExist(plistFile)) {
        CCLogLevel(LogLevel::Error, "particle plist: %s not found", plistFile.c_str());
        return false;
    }
    CCDictionary* dict = files->createCCDictionaryWithContentsOfFile(plistFile);
    if (!dict) {
        CCLogLevel(LogLevel::Error, "particle plist: %s is not a property list", plistFile.c_str());
        return false;
    }
    // The slash stays in the folder: "fx/a/boom.plist" gives "fx/a/", and a plist without a folder
    // gives an empty one, which leaves the texture name untouched.
    size_t slash = plistFile.rfind('/');
    bool ok = ccParticleConfigFromDictionary(
        dict, slash == std::string::npos ? "" : plistFile.substr(0, slash + 1), out);
    if (!ok)
        CCLogLevel(LogLevel::Error, "particle plist: %s describes no particle system", plistFile.c_str());
    return ok;
}

NS_CC_END
