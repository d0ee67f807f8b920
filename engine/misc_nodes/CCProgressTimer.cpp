/*
 * Cuts a percentage of a sprite into polygons and draws them with the sprite's own texture, colour
 * and blending. shownPolygons works in a unit square, using radialFan for sweeps and a rectangle
 * for bars, and draw maps those points onto the sprite's quad. The sprite is retained but is not a
 * child, so colour and opacity are forwarded to it. Setters only store state; the shape is worked
 * out anew on each draw.
 */
#include "misc_nodes/CCProgressTimer.h"

#include <cmath>

#include "CCDirector.h"
#include "CCRenderer.h"
#include "sprite_nodes/CCSprite.h"

NS_CC_BEGIN

CCProgressTimer::~CCProgressTimer() {
    CC_SAFE_RELEASE(m_pSprite);
}

CCProgressTimer* CCProgressTimer::create(CCSprite* sp) {
    auto* timer = new CCProgressTimer();
    if (timer->initWithSprite(sp)) {
        timer->autorelease();
        return timer;
    }
    delete timer;
    return nullptr;
}

bool CCProgressTimer::initWithSprite(CCSprite* sp) {
    if (!CCNodeRGBA::init()) return false;
    m_fPercentage = 0;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_eType = kCCProgressTimerTypeRadial;
    m_bReverseDirection = false;
    m_tMidpoint = CCPoint(0.5f, 0.5f);
    m_tBarChangeRate = CCPoint(1, 1);
    setSprite(sp);
    return true;
}

void CCProgressTimer::setType(CCProgressTimerType type) {
    m_eType = type;
}

void CCProgressTimer::setPercentage(float fPercentage) {
    m_fPercentage = clampf(fPercentage, 0, 100);
}

void CCProgressTimer::setSprite(CCSprite* pSprite) {
    if (m_pSprite == pSprite) return;
    // Retaining first keeps the new sprite alive if the old one held its last reference.
    CC_SAFE_RETAIN(pSprite);
    CC_SAFE_RELEASE(m_pSprite);
    m_pSprite = pSprite;
    setContentSize(m_pSprite ? m_pSprite->getContentSize() : CCSizeZero);
}

void CCProgressTimer::setMidpoint(const CCPoint& point) {
    // The radial geometry relies on the midpoint lying in the unit square: the search for the
    // sweep's edge measures distances from it to the sides.
    m_tMidpoint = ccpClamp(point, CCPointZero, CCPoint(1, 1));
}

void CCProgressTimer::setColor(const ccColor3B& color) {
    CCNodeRGBA::setColor(color);
    if (m_pSprite) m_pSprite->setColor(color);
}

// The sprite's colour wins while there is one, since that is what gets drawn. A newly set sprite
// therefore keeps its own colour until setColor is called.
const ccColor3B& CCProgressTimer::getColor() {
    return m_pSprite ? m_pSprite->getColor() : CCNodeRGBA::getColor();
}

void CCProgressTimer::setOpacity(GLubyte opacity) {
    CCNodeRGBA::setOpacity(opacity);
    if (m_pSprite) m_pSprite->setOpacity(opacity);
}

GLubyte CCProgressTimer::getOpacity() {
    return m_pSprite ? m_pSprite->getOpacity() : CCNodeRGBA::getOpacity();
}

// Builds a fan of midpoint, top point, the corners already passed and the point where the sweep
// ends. At 25 percent with a centred midpoint the sweep is a quarter turn, giving (0.5,0.5),
// (0.5,1), (1,1), (1,0.5).
std::vector<CCPoint> CCProgressTimer::radialFan() const {
    const double kTau = 6.283185307179586;
    const double mx = m_tMidpoint.x, my = m_tMidpoint.y;
    // Worked out as a clockwise sweep; reversed, x is mirrored about the midpoint, which moves
    // the square's sides to x0 and x1.
    const double sx = m_bReverseDirection ? -1 : 1;
    // For a midpoint x of 0.25 the mirrored sides are -0.5 and 0.5; back() turns them into 1 and 0
    // again.
    const double x0 = m_bReverseDirection ? 2 * mx - 1 : 0, x1 = m_bReverseDirection ? 2 * mx : 1;
    auto back = [&](double x, double y) { return CCPoint(float(mx + sx * (x - mx)), float(y)); };
    auto angleOf = [&](double x, double y) {  // clockwise from straight up, in [0, tau)
        double a = std::atan2(x - mx, y - my);
        return a < 0 ? a + kTau : a;
    };

    double sweep = m_fPercentage / 100.0 * kTau;
    std::vector<CCPoint> fan = {back(mx, my), back(mx, 1)};
    // Listed clockwise from the top right, so the corners join the fan in order of rising angle.
    const double corners[4][2] = {{x1, 1}, {x1, 0}, {x0, 0}, {x0, 1}};
    for (const auto& c : corners) {
        double a = angleOf(c[0], c[1]);
        // A corner at angle 0 lies straight above the midpoint, where the fan already starts, so
        // it is left out.
        if (a > 0 && a < sweep) fan.push_back(back(c[0], c[1]));
    }
    // A full sweep ends where it began, so the top point is repeated to close the last triangle.
    if (m_fPercentage >= 100) {
        fan.push_back(fan[1]);
        return fan;
    }
    // Where the sweep's edge leaves the square.
    double dx = std::sin(sweep), dy = std::cos(sweep), t = 1e30;
    // The ray meets several side lines; the smallest t is the first one reached. Directions within
    // 1e-9 of parallel to a side are skipped to avoid dividing by almost zero, as with dy at 25
    // percent.
    if (dx > 1e-9) t = std::min(t, (x1 - mx) / dx);
    if (dx < -1e-9) t = std::min(t, (x0 - mx) / dx);
    if (dy > 1e-9) t = std::min(t, (1 - my) / dy);
    if (dy < -1e-9) t = std::min(t, (0 - my) / dy);
    fan.push_back(back(mx + dx * t, my + dy * t));
    return fan;
}

std::vector<std::vector<CCPoint>> CCProgressTimer::shownPolygons() const {
    // A reversed bar goes on at 0 percent, because it shows what surrounds the growing part.
    if (m_fPercentage <= 0 && !(m_eType == kCCProgressTimerTypeBar && m_bReverseDirection)) return {};
    if (m_eType == kCCProgressTimerTypeRadial) return {radialFan()};

    float alpha = m_fPercentage / 100.f;
    // Half the bar's extent per axis. With a rate of 1 at 25 percent the extent is 0.25 and half
    // is 0.125; a rate of 0 gives the full extent whatever the percentage.
    CCPoint half((1 - m_tBarChangeRate.x + alpha * m_tBarChangeRate.x) * 0.5f,
                 (1 - m_tBarChangeRate.y + alpha * m_tBarChangeRate.y) * 0.5f);
    // With midpoint x 0, rate 1 and 40 percent, lo.x is -0.2 and hi.x 0.2; the slide below makes
    // that 0 to 0.4, a bar growing from the left edge.
    CCPoint lo = m_tMidpoint - half, hi = m_tMidpoint + half;
    // A bar that would leave the sprite slides back inside it.
    if (lo.x < 0) hi.x -= lo.x, lo.x = 0;
    if (hi.x > 1) lo.x -= hi.x - 1, hi.x = 1;
    if (lo.y < 0) hi.y -= lo.y, lo.y = 0;
    if (hi.y > 1) lo.y -= hi.y - 1, hi.y = 1;
    if (!m_bReverseDirection)
        return {{CCPoint(lo.x, lo.y), CCPoint(hi.x, lo.y), CCPoint(hi.x, hi.y), CCPoint(lo.x, hi.y)}};
    // Reversed, the bar shows what lies outside the growing part.
    return {{CCPoint(0, 0), CCPoint(lo.x, lo.y), CCPoint(lo.x, hi.y), CCPoint(0, 1)},
            {CCPoint(hi.x, lo.y), CCPoint(1, 0), CCPoint(1, 1), CCPoint(hi.x, hi.y)}};
}

void CCProgressTimer::draw() {
    CCRenderer* renderer = CCDirector::sharedDirector()->getRenderer();
    if (!renderer || !m_pSprite) return;
    // Normalised points go through the sprite's quad: position and texture both bilinear.
    const ccV3F_C4B_T2F_Quad& q = m_pSprite->getQuad();
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    std::vector<ccV3F_C4B_T2F> fan;
    for (const std::vector<CCPoint>& polygon : shownPolygons()) {
        fan.clear();
        for (const CCPoint& p : polygon) {
            auto at = [&](auto field) {
                // Blends along the bottom and top edges by x, then between them by y, so flipped
                // texture coordinates in the quad carry over.
                float bottom = lerp(field(q.bl), field(q.br), p.x), top = lerp(field(q.tl), field(q.tr), p.x);
                return lerp(bottom, top, p.y);
            };
            fan.push_back({vertex3(at([](const ccV3F_C4B_T2F& v) { return v.vertices.x; }),
                                   at([](const ccV3F_C4B_T2F& v) { return v.vertices.y; }), 0),
                           q.bl.colors,
                           tex2(at([](const ccV3F_C4B_T2F& v) { return v.texCoords.u; }),
                                at([](const ccV3F_C4B_T2F& v) { return v.texCoords.v; }))});
        }
        // One call per polygon, as a single fan cannot span two separate strips. A sweep past half
        // a turn still fills correctly because its first vertex is the midpoint.
        renderer->drawTriangles(m_pSprite->getTexture(), m_pSprite->getBlendFunc(), fan.data(),
                                unsigned(fan.size()), GL_TRIANGLE_FAN);
    }
}

NS_CC_END
