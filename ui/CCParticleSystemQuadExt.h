#pragma once
// A particle system that can emit from the opaque pixels of an image instead of its source area.
#include <vector>

#include "cocos2d.h"

class CCParticleSystemQuadExt : public cocos2d::CCParticleSystemQuad {
public:
    static CCParticleSystemQuadExt* create(const char* plistFile);
    // Adds a point for every pixel of the image whose alpha is not zero (rows counted from the
    // top, points from the bottom); points accumulate over calls.
    void setEmitterImage(const char* imageFile);
    void initParticle(cocos2d::tCCParticle* particle) override;
    const std::vector<cocos2d::CCPoint>& getEmissionPoints() const { return m_points; }

private:
    std::vector<cocos2d::CCPoint> m_points;
    int m_imageWidth = 0;
    int m_imageHeight = 0;
    bool m_fromImage = false;
};
