/*
 * Puts a particle emitter into the scene as a node. The plist and dictionary inits read a config,
 * secure its texture, set the node up and only then start the emitter with that config. While the
 * node is on stage the scheduler calls update, which steps the emitter, lets the drawing side
 * refresh and may take a finished system out of its parent. Births come back from the emitter
 * through initParticle, which adds the node's current origin.
 */
#include "particle_nodes/CCParticleSystem.h"

#include "cocoa/CCDictionary.h"
#include "platform/CCCommon.h"
#include "platform/CCImage.h"
#include "support/CCFileUtils.h"
#include "textures/CCTextureCache.h"

NS_CC_BEGIN

CCParticleSystem* CCParticleSystem::create(const char* plistFile) {
    auto* p = new CCParticleSystem();
    if (p->initWithFile(plistFile)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

CCParticleSystem* CCParticleSystem::createWithTotalParticles(unsigned int numberOfParticles) {
    auto* p = new CCParticleSystem();
    if (p->initWithTotalParticles(numberOfParticles)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

CCParticleSystem::CCParticleSystem() = default;

CCParticleSystem::~CCParticleSystem() {
    CC_SAFE_RELEASE(m_pTexture);
}

bool CCParticleSystem::initWithFile(const char* plistFile) {
    // The name is stored before anything can fail, because loadTexture prints it in its log line.
    m_sPlistFile = plistFile ? plistFile : "";
    ccParticleConfig config;
    if (!ccParticleConfigFromFile(m_sPlistFile, config)) return false;
    if (!loadTexture(config)) return false;
    // The order matters: initWithTotalParticles starts the emitter with a blank config, and the
    // second init replaces that with the plist's values.
    return initWithTotalParticles(config.totalParticles) && m_emitter.init(config);
}

bool CCParticleSystem::initWithDictionary(CCDictionary* dictionary) {
    return initWithDictionary(dictionary, "");
}

bool CCParticleSystem::initWithDictionary(CCDictionary* dictionary, const char* dirname) {
    ccParticleConfig config;
    if (!ccParticleConfigFromDictionary(dictionary, dirname ? dirname : "", config)) return false;
    if (!loadTexture(config)) return false;
    return initWithTotalParticles(config.totalParticles) && m_emitter.init(config);
}

bool CCParticleSystem::initWithTotalParticles(unsigned int numberOfParticles) {
    if (!CCNode::init()) return false;
    ccParticleConfig config;
    // Rate and life stay 0 in this config, so a system built from a count alone emits nothing by
    // itself until its caller sets them.
    config.totalParticles = numberOfParticles;
    config.duration = kCCParticleDurationInfinity;
    if (!m_emitter.init(config)) {
        CCLogLevel(LogLevel::Error, "particle system: %u particles is not in 1..%u", numberOfParticles,
                   kCCParticleMaxTotal);
        return false;
    }
    // A system is drawn around its position.
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    return true;
}

bool CCParticleSystem::loadTexture(const ccParticleConfig& config) {
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    const std::string& name = config.textureFileName;
    CCTexture2D* texture = nullptr;
    // The sources are tried in order: a file of that name, a texture already cached under it, the
    // image inside the plist, and last the cache's own answer for a missing file. A real file
    // therefore wins over an embedded image.
    if (!name.empty() && CCFileUtils::sharedFileUtils()->isFileExist(name))
        texture = cache->addImage(name.c_str());
    if (!texture && !name.empty()) texture = cache->textureForKey(name.c_str());
    if (!texture && !config.textureImageData.empty()) {
        // The image the plist carries, cached under the texture's name for the next system.
        auto* image = new CCImage();
        // The config is const, and this copy gives the image loader a buffer it may write to.
        std::vector<unsigned char> bytes = config.textureImageData;
        if (image->initWithImageData(bytes.data(), int(bytes.size())))
            texture = cache->addUIImage(image, name.empty() ? nullptr : name.c_str());
        image->release();
    }
    if (!texture && !name.empty()) texture = cache->addImage(name.c_str());  // a placeholder, when allowed
    if (!texture) {
        CCLogLevel(LogLevel::Error, "particle system %s: no texture \"%s\"", m_sPlistFile.c_str(),
                   name.c_str());
        return false;
    }
    setTexture(texture);
    return true;
}

void CCParticleSystem::setTexture(CCTexture2D* texture) {
    if (m_pTexture == texture) return;
    CC_SAFE_RETAIN(texture);
    CC_SAFE_RELEASE(m_pTexture);
    m_pTexture = texture;
}

bool CCParticleSystem::isBlendAdditive() const {
    // Only this exact pair counts; another additive pair such as GL_ONE with GL_ONE answers false.
    return c().blendFunc.src == GL_SRC_ALPHA && c().blendFunc.dst == GL_ONE;
}

// Turning additive off picks the normal blending by the texture's alpha, so the texture should be
// set first.
void CCParticleSystem::setBlendAdditive(bool additive) {
    if (additive) {
        c().blendFunc = {GL_SRC_ALPHA, GL_ONE};
    } else if (m_pTexture && !m_pTexture->hasPremultipliedAlpha()) {
        c().blendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    } else {
        c().blendFunc = {CC_BLEND_SRC, CC_BLEND_DST};
    }
}

// Births and drawing must measure the origin in the same frame. A free system uses the world, a
// relative one its parent, and a grouped one needs no outside frame, so its origin is zero.
CCPoint CCParticleSystem::getCurrentOrigin() {
    switch (c().positionType) {
        case kCCPositionTypeFree:
            return convertToWorldSpace(CCPointZero);
        case kCCPositionTypeRelative:
            return getPosition();
        default:
            return CCPointZero;
    }
}

void CCParticleSystem::initParticle(tCCParticle* particle) {
    m_emitter.initParticle(particle, getCurrentOrigin());
}

void CCParticleSystem::onEnter() {
    CCNode::onEnter();
    // Priority 1 runs after the default 0, so nodes updated at 0 have already moved the emitter in
    // this frame.
    scheduleUpdateWithPriority(1);
}

void CCParticleSystem::onExit() {
    // Off stage the simulation stands still; living particles stay in the emitter and go on after
    // the next onEnter.
    unscheduleUpdate();
    CCNode::onExit();
}

void CCParticleSystem::update(float dt) {
    bool finished = m_emitter.update(dt, this);
    // This comes before any removal, while the node is sure to exist, and it shows the drawing
    // side the empty system too.
    postStep();
    if (finished && m_bIsAutoRemoveOnFinish) {
        unscheduleUpdate();
        // The parent may hold the last reference: nothing of this may be touched afterwards.
        if (getParent()) getParent()->removeChild(this, true);
    }
}

NS_CC_END
