/*
 * Turns living particles into textured quads and submits them to the renderer. The texture setters
 * work out one set of texture coordinates and keep it in m_texQuad. After a simulation step,
 * postStep() sizes m_quads to the living count, and updateQuadWithParticle() fills each entry from
 * that template plus the particle's colour, size, rotation and position. draw() then passes the
 * finished array on unchanged, so a new texture rect shows in the quads only after the next
 * postStep().
 */
#include "particle_nodes/CCParticleSystemQuad.h"

#include <cmath>
#include <utility>

#include "CCDirector.h"
#include "CCRenderer.h"
#include "sprite_nodes/CCSpriteFrame.h"

NS_CC_BEGIN

namespace {
// Finishes the create() functions: a successful object goes to the autorelease pool, so a caller
// who wants to keep it must retain it. A failed one is deleted at once and the caller gets null.
template <class T>
T* created(T* p, bool ok) {
    if (ok) {
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}
}  // namespace

CCParticleSystemQuad* CCParticleSystemQuad::create(const char* plistFile) {
    auto* p = new CCParticleSystemQuad();
    return created(p, p->initWithFile(plistFile));
}

CCParticleSystemQuad* CCParticleSystemQuad::create() {
    auto* p = new CCParticleSystemQuad();
    return created(p, p->init());
}

CCParticleSystemQuad* CCParticleSystemQuad::createWithTotalParticles(unsigned int numberOfParticles) {
    auto* p = new CCParticleSystemQuad();
    return created(p, p->initWithTotalParticles(numberOfParticles));
}

bool CCParticleSystemQuad::initWithTotalParticles(unsigned int numberOfParticles) {
    if (!CCParticleSystem::initWithTotalParticles(numberOfParticles)) return false;
    // Reserving the full capacity up front lets postStep() grow and shrink m_quads without
    // reallocating while the living count stays within the total.
    m_quads.reserve(numberOfParticles);
    return true;
}

void CCParticleSystemQuad::setTotalParticles(unsigned int total) {
    CCParticleSystem::setTotalParticles(total);
    m_quads.reserve(getTotalParticles());
}

void CCParticleSystemQuad::setTexture(CCTexture2D* texture) {
    CCParticleSystem::setTexture(texture);
    if (texture)
        initTexCoordsWithRect(
            CCRect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
}

void CCParticleSystemQuad::setTextureWithRect(CCTexture2D* texture, const CCRect& rect) {
    // Calls the base version directly: this class's own setTexture() would first set coordinates
    // for the whole texture.
    CCParticleSystem::setTexture(texture);
    initTexCoordsWithRect(rect);
}

void CCParticleSystemQuad::setDisplayFrame(CCSpriteFrame* spriteFrame) {
    if (spriteFrame) setTextureWithRect(spriteFrame->getTexture(), spriteFrame->getRect());
}

void CCParticleSystemQuad::initTexCoordsWithRect(const CCRect& rect) {
    // Without a texture the rect's own size is the divisor, so a rect at the origin maps to 0..1.
    float wide = m_pTexture ? float(m_pTexture->getPixelsWide()) : rect.size.width;
    float high = m_pTexture ? float(m_pTexture->getPixelsHigh()) : rect.size.height;
    // Avoids dividing by zero; the previous coordinates stay in place.
    if (wide <= 0 || high <= 0) return;
    float left = rect.origin.x / wide;
    float bottom = rect.origin.y / high;
    float right = left + rect.size.width / wide;
    float top = bottom + rect.size.height / high;
    // Images are stored top row first: v runs downwards.
    std::swap(top, bottom);
    // For a 64x64 texture and a rect at (16, 0) sized 32x32, u runs from 0.25 to 0.75. After the
    // swap the bottom corners take v 0.5 and the top corners v 0.
    m_texQuad.bl.texCoords = {left, bottom};
    m_texQuad.br.texCoords = {right, bottom};
    m_texQuad.tl.texCoords = {left, top};
    m_texQuad.tr.texCoords = {right, top};
}

void CCParticleSystemQuad::updateQuadWithParticle(tCCParticle* p, const CCPoint& newPos,
                                                  ccV3F_C4B_T2F_Quad& quad) const {
    ccColor4F col = p->color;
    if (m_bOpacityModifyRGB) col = {col.r * col.a, col.g * col.a, col.b * col.a, col.a};
    // Clamping comes first because a colour outside 0..1 would not fit a byte. The fraction is
    // dropped, so 0.5 becomes 127.
    auto byte = [](float v) { return GLubyte(clampf(v, 0, 1) * 255); };
    ccColor4B color = {byte(col.r), byte(col.g), byte(col.b), byte(col.a)};
    // Overwrites the whole quad, so it must come before the colours and vertices are set.
    quad = m_texQuad;
    quad.bl.colors = quad.br.colors = quad.tl.colors = quad.tr.colors = color;

    float h = p->size / 2;
    float x = newPos.x, y = newPos.y;
    if (p->rotation != 0) {
        // The negated angle makes positive rotation clockwise with y pointing up: at 90 degrees
        // the bottom left corner (-h, -h) moves to (-h, h).
        float r = -CC_DEGREES_TO_RADIANS(p->rotation);
        float cr = std::cos(r), sr = std::sin(r);
        auto corner = [&](float dx, float dy) {
            return ccVertex3F{dx * cr - dy * sr + x, dx * sr + dy * cr + y, 0};
        };
        quad.bl.vertices = corner(-h, -h);
        quad.br.vertices = corner(h, -h);
        quad.tr.vertices = corner(h, h);
        quad.tl.vertices = corner(-h, h);
    } else {
        quad.bl.vertices = {x - h, y - h, 0};
        quad.br.vertices = {x + h, y - h, 0};
        quad.tl.vertices = {x - h, y + h, 0};
        quad.tr.vertices = {x + h, y + h, 0};
    }
}

void CCParticleSystemQuad::postStep() {
    CCPoint origin = getCurrentOrigin();
    unsigned int count = getParticleCount();
    tCCParticle* particles = getParticles();
    m_quads.resize(count);
    for (unsigned int i = 0; i < count; ++i) {
        CCPoint pos = m_emitter.drawPosition(particles[i], origin);
        // In a batch the system draws in its batch's space: its own position is added here.
        if (m_pBatchNode) pos = pos + getPosition();
        updateQuadWithParticle(&particles[i], pos, m_quads[i]);
    }
}

void CCParticleSystemQuad::draw() {
    // In a batch the batch node draws the quads.
    if (m_pBatchNode) return;
    if (CCRenderer* renderer = CCDirector::sharedDirector()->getRenderer())
        renderer->drawQuads(m_pTexture, getBlendFunc(), m_quads.data(), unsigned(m_quads.size()));
}

NS_CC_END
