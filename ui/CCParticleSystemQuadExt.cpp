/*
 * Gathers the non-transparent pixels of an image as points and starts new particles at points
 * picked at random from them. Until an image has supplied points, particles keep the position the
 * engine gives them.
 */
#include "ui/CCParticleSystemQuadExt.h"

#include "ui/CCShake.h"

USING_NS_CC;

CCParticleSystemQuadExt* CCParticleSystemQuadExt::create(const char* plistFile) {
    CCParticleSystemQuadExt* p = new CCParticleSystemQuadExt();
    if (plistFile && p->initWithFile(plistFile)) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

void CCParticleSystemQuadExt::setEmitterImage(const char* imageFile) {
    m_fromImage = true;
    CCImage* image = new CCImage();
    if (imageFile && image->initWithImageFile(imageFile, CCImage::kFmtPng) && image->getData()) {
        int w = image->getWidth();
        int h = image->getHeight();
        m_imageWidth = w;
        m_imageHeight = h;
        // Row j becomes y = h - j because node coordinates grow upwards: in an image 10 high, the
        // top row gives 10 and the bottom row 1.
        const unsigned char* data = image->getData();
        // Rows are RGBA from the top.
        if (image->getDataLen() >= w * h * 4)
            for (int j = 0; j < h; ++j)
                for (int i = 0; i < w; ++i)
                    if (data[(j * w + i) * 4 + 3] != 0) m_points.push_back(ccp(float(i), float(h - j)));
    }
    image->release();
    setAnchorPoint(ccp(0.5f, 0.5f));
}

void CCParticleSystemQuadExt::initParticle(tCCParticle* particle) {
    // Runs first because it sets a position of its own, which the last line replaces.
    CCParticleSystemQuad::initParticle(particle);
    // An image without opaque pixels leaves the engine's source area in place.
    if (!m_fromImage || m_points.empty()) return;
    // With 5 points, 0.6 * 4 = 2.4 picks index 2.
    size_t index = size_t(visualRandom() * float(m_points.size() - 1));
    CCPoint anchor = getAnchorPoint();
    particle->pos = ccpSub(m_points[index], ccp(m_imageWidth * anchor.x, m_imageHeight * anchor.y));
}
