/*
 * Gathers particle systems that share one texture, so the renderer gets their quads with the same
 * texture and blend function. Both creates end in initWithTexture, and the addChild overloads end
 * in the one that takes a tag, where a child is checked, listed and told of its batch. That check
 * is what lets removal and the capacity count treat the children as particle systems. Adding and
 * removing also keep each child's back pointer in step with the child list.
 */
#include "particle_nodes/CCParticleBatchNode.h"

#include "CCDirector.h"
#include "CCRenderer.h"
#include "particle_nodes/CCParticleSystemQuad.h"
#include "platform/CCCommon.h"
#include "textures/CCTextureCache.h"

NS_CC_BEGIN

CCParticleBatchNode* CCParticleBatchNode::create(const char* fileImage, unsigned int capacity) {
    auto* p = new CCParticleBatchNode();
    // Autorelease follows only a successful init; a failed object is still owned here alone and is
    // deleted.
    if (p->initWithFile(fileImage, capacity)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

CCParticleBatchNode* CCParticleBatchNode::createWithTexture(CCTexture2D* texture, unsigned int capacity) {
    auto* p = new CCParticleBatchNode();
    if (p->initWithTexture(texture, capacity)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

CCParticleBatchNode::CCParticleBatchNode() = default;

CCParticleBatchNode::~CCParticleBatchNode() {
    CC_SAFE_RELEASE(m_pTexture);
}

bool CCParticleBatchNode::initWithFile(const char* fileImage, unsigned int capacity) {
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(fileImage);
    if (!texture) {
        CCLogLevel(LogLevel::Error, "particle batch: cannot load %s", fileImage ? fileImage : "");
        return false;
    }
    return initWithTexture(texture, capacity);
}

bool CCParticleBatchNode::initWithTexture(CCTexture2D* texture, unsigned int capacity) {
    if (!texture || !CCNode::init()) return false;
    setTexture(texture);
    m_uCapacity = capacity;
    return true;
}

void CCParticleBatchNode::setTexture(CCTexture2D* texture) {
    // Retaining before releasing keeps the texture alive when the same one is set again and this
    // node holds its last reference.
    CC_SAFE_RETAIN(texture);
    CC_SAFE_RELEASE(m_pTexture);
    m_pTexture = texture;
    // A texture without premultiplied alpha blends by its alpha.
    if (texture && !texture->hasPremultipliedAlpha() && m_tBlendFunc.src == CC_BLEND_SRC &&
        m_tBlendFunc.dst == CC_BLEND_DST)
        m_tBlendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
}

void CCParticleBatchNode::addChild(CCNode* child) {
    // A null child goes on with order 0 and tag -1, and the last overload refuses it because its
    // cast gives null.
    addChild(child, child ? child->getZOrder() : 0);
}

void CCParticleBatchNode::addChild(CCNode* child, int zOrder) {
    addChild(child, zOrder, child ? child->getTag() : -1);
}

void CCParticleBatchNode::addChild(CCNode* child, int zOrder, int tag) {
    auto* system = dynamic_cast<CCParticleSystem*>(child);
    if (!system) {
        CCLogLevel(LogLevel::Error, "particle batch: only particle systems can be added");
        return;
    }
    if (system->getTexture() != m_pTexture) {
        CCLogLevel(LogLevel::Error, "particle batch: %s uses another texture",
                   system->getPlistFile().c_str());
        return;
    }
    // The first system sets the blending for the whole batch.
    if (!getChildren() || getChildren()->count() == 0) setBlendFunc(system->getBlendFunc());
    CCNode::addChild(child, zOrder, tag);
    system->setBatchNode(this);
    // The need is summed afresh over all children, the new one included: systems of 300 and 400
    // particles raise a capacity of 500 to 700. Removing a child does not lower it again.
    unsigned int needed = 0;
    CCObject* obj = nullptr;
    CCARRAY_FOREACH(getChildren(), obj) {
        needed += static_cast<CCParticleSystem*>(obj)->getTotalParticles();
    }
    if (needed > m_uCapacity) m_uCapacity = needed;
}

void CCParticleBatchNode::removeChild(CCNode* child, bool cleanup) {
    if (auto* system = dynamic_cast<CCParticleSystem*>(child)) {
        // The back pointer is cleared before the base call, which may drop the last reference to
        // the child.
        if (system->getBatchNode() == this) system->setBatchNode(nullptr);
    }
    CCNode::removeChild(child, cleanup);
}

void CCParticleBatchNode::removeAllChildrenWithCleanup(bool cleanup) {
    CCObject* obj = nullptr;
    CCARRAY_FOREACH(getChildren(), obj) {
        static_cast<CCParticleSystem*>(obj)->setBatchNode(nullptr);
    }
    CCNode::removeAllChildrenWithCleanup(cleanup);
}

void CCParticleBatchNode::draw() {
    CCRenderer* renderer = CCDirector::sharedDirector()->getRenderer();
    if (!renderer || !m_pChildren) return;
    // Sorting first makes the quads go out in z order, so higher children cover lower ones.
    sortAllChildren();
    for (CCObject* o : m_pChildren->items()) {
        auto* system = dynamic_cast<CCParticleSystemQuad*>(o);
        // Any particle system can be a child, but only visible quad systems have quads to hand
        // over here.
        if (!system || !system->isVisible()) continue;
        const auto& quads = system->getQuads();
        renderer->drawQuads(m_pTexture, m_tBlendFunc, quads.data(), unsigned(quads.size()));
    }
}

NS_CC_END
