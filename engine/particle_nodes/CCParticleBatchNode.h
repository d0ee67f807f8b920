#pragma once
#include "CCProtocols.h"
#include "base_nodes/CCNode.h"
#include "textures/CCTexture2D.h"

NS_CC_BEGIN

class CCParticleSystem;

#define kCCParticleDefaultCapacity 500

// Draws the particles of its child systems in one batch: every child must use its texture.
class CCParticleBatchNode : public CCNode, public CCTextureProtocol {
public:
    static CCParticleBatchNode* create(const char* fileImage,
                                       unsigned int capacity = kCCParticleDefaultCapacity);
    static CCParticleBatchNode* createWithTexture(CCTexture2D* texture,
                                                  unsigned int capacity = kCCParticleDefaultCapacity);
    CCParticleBatchNode();
    ~CCParticleBatchNode() override;
    bool initWithFile(const char* fileImage, unsigned int capacity);
    bool initWithTexture(CCTexture2D* texture, unsigned int capacity);

    // Only particle systems of the same texture are taken; anything else is refused with a log line.
    void addChild(CCNode* child) override;
    void addChild(CCNode* child, int zOrder) override;
    void addChild(CCNode* child, int zOrder, int tag) override;
    void removeChild(CCNode* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    CCTexture2D* getTexture() override { return m_pTexture; }
    void setTexture(CCTexture2D* texture) override;
    ccBlendFunc getBlendFunc() override { return m_tBlendFunc; }
    void setBlendFunc(ccBlendFunc blendFunc) override { m_tBlendFunc = blendFunc; }
    // Every system's quads in one go, in the order of the children.
    void draw() override;
    // Quads the batch holds room for; it grows when its systems need more.
    unsigned int getCapacity() const { return m_uCapacity; }

private:
    CCTexture2D* m_pTexture = nullptr;
    ccBlendFunc m_tBlendFunc{CC_BLEND_SRC, CC_BLEND_DST};
    unsigned int m_uCapacity = 0;
};

NS_CC_END
