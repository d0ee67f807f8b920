#pragma once
#include <vector>

#include "particle_nodes/CCParticleSystem.h"

NS_CC_BEGIN

class CCSpriteFrame;

// The particle system drawn as one textured quad per particle. The quads are refreshed after
// every step, ready for the renderer (which draws them, or its batch's atlas, in order).
class CCParticleSystemQuad : public CCParticleSystem {
public:
    static CCParticleSystemQuad* create(const char* plistFile);
    static CCParticleSystemQuad* create();
    static CCParticleSystemQuad* createWithTotalParticles(unsigned int numberOfParticles);

    bool initWithTotalParticles(unsigned int numberOfParticles) override;
    void setTotalParticles(unsigned int total) override;
    void setTexture(CCTexture2D* texture) override;
    // Only part of the texture: the rect in points.
    void setTextureWithRect(CCTexture2D* texture, const CCRect& rect);
    void setDisplayFrame(CCSpriteFrame* spriteFrame);
    void initTexCoordsWithRect(const CCRect& rect);

    const std::vector<ccV3F_C4B_T2F_Quad>& getQuads() const { return m_quads; }

protected:
    void postStep() override;
    void draw() override;
    void updateQuadWithParticle(tCCParticle* particle, const CCPoint& newPosition,
                                ccV3F_C4B_T2F_Quad& quad) const;

    std::vector<ccV3F_C4B_T2F_Quad> m_quads;  // the living particles', in particle order
    ccV3F_C4B_T2F_Quad m_texQuad{};           // texture coordinates every quad takes
};

NS_CC_END
