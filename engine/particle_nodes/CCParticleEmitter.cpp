/*
 * Simulates the particles of one system on a fixed array whose first m_uParticleCount entries are
 * the living ones. Each update first emits what the clock allows, calling the host to set up every
 * newborn, and then ages, moves and fades the living, newborns included. A birth turns the
 * config's means and variances into a particle's own start values and rates per second, so later
 * steps only add rate times dt. Stopping ends the births but lets the living play out.
 */
#include "particle_nodes/CCParticleEmitter.h"

#include <algorithm>
#include <cmath>

NS_CC_BEGIN

namespace {

float clamp01(float v) {
    return clampf(v, 0.0f, 1.0f);
}

ccColor4F varied(const ccColor4F& base, const ccColor4F& var) {
    // Each channel draws its own random number, so a variance shifts the hue as well as the
    // brightness. The clamp keeps both ends of a fade within 0..1.
    return {clamp01(base.r + var.r * CCRANDOM_MINUS1_1()), clamp01(base.g + var.g * CCRANDOM_MINUS1_1()),
            clamp01(base.b + var.b * CCRANDOM_MINUS1_1()), clamp01(base.a + var.a * CCRANDOM_MINUS1_1())};
}

}  // namespace

bool CCParticleEmitter::init(const ccParticleConfig& config) {
    // A refused config leaves the emitter as it was, because nothing is assigned before this
    // check.
    if (config.totalParticles == 0 || config.totalParticles > kCCParticleMaxTotal) return false;
    m_config = config;
    m_particles.assign(config.totalParticles, tCCParticle{});
    m_uParticleCount = 0;
    m_fEmitCounter = 0;
    m_fElapsed = 0;
    m_bIsActive = true;
    return true;
}

void CCParticleEmitter::initParticle(tCCParticle* p, const CCPoint& startPos) const {
    const ccParticleConfig& c = m_config;
    // A life of 1 with a variance of 0.5 gives 0.5 to 1.5 seconds; a negative draw is raised to 0.
    p->timeToLive = std::max(0.0f, c.life + c.lifeVar * CCRANDOM_MINUS1_1());
    // A particle without life dies in the step that made it: give it no rates to divide by.
    float inv = p->timeToLive > 0 ? 1.0f / p->timeToLive : 0.0f;

    p->pos.x = c.sourcePosition.x + c.posVar.x * CCRANDOM_MINUS1_1();
    p->pos.y = c.sourcePosition.y + c.posVar.y * CCRANDOM_MINUS1_1();

    ccColor4F start = varied(c.startColor, c.startColorVar);
    ccColor4F end = varied(c.endColor, c.endColorVar);
    p->color = start;
    p->deltaColor = {(end.r - start.r) * inv, (end.g - start.g) * inv, (end.b - start.b) * inv,
                     (end.a - start.a) * inv};

    float startS = std::max(0.0f, c.startSize + c.startSizeVar * CCRANDOM_MINUS1_1());
    p->size = startS;
    // The marker is compared with the configured end size before any variance. Otherwise a start
    // of 10 and an end of 30 over 2 seconds give a rate of 10 a second.
    if (c.endSize == kCCParticleStartSizeEqualToEndSize) {
        p->deltaSize = 0;
    } else {
        float endS = std::max(0.0f, c.endSize + c.endSizeVar * CCRANDOM_MINUS1_1());
        p->deltaSize = (endS - startS) * inv;
    }

    float startA = c.startSpin + c.startSpinVar * CCRANDOM_MINUS1_1();
    float endA = c.endSpin + c.endSpinVar * CCRANDOM_MINUS1_1();
    p->rotation = startA;
    p->deltaRotation = (endA - startA) * inv;

    p->startPos = startPos;

    float a = CC_DEGREES_TO_RADIANS(c.angle + c.angleVar * CCRANDOM_MINUS1_1());
    if (c.emitterMode == kCCParticleModeGravity) {
        float s = c.modeA.speed + c.modeA.speedVar * CCRANDOM_MINUS1_1();
        p->modeA.dir = CCPoint(std::cos(a), std::sin(a)) * s;
        p->modeA.radialAccel = c.modeA.radialAccel + c.modeA.radialAccelVar * CCRANDOM_MINUS1_1();
        p->modeA.tangentialAccel = c.modeA.tangentialAccel + c.modeA.tangentialAccelVar * CCRANDOM_MINUS1_1();
        // The sign turns the counterclockwise angle of the direction into the clockwise rotation
        // of nodes: a particle flying straight up gets -90.
        if (c.modeA.rotationIsDir) p->rotation = -CC_RADIANS_TO_DEGREES(ccpToAngle(p->modeA.dir));
    } else {
        float startRadius = c.modeB.startRadius + c.modeB.startRadiusVar * CCRANDOM_MINUS1_1();
        float endRadius = c.modeB.endRadius + c.modeB.endRadiusVar * CCRANDOM_MINUS1_1();
        p->modeB.radius = startRadius;
        p->modeB.deltaRadius =
            c.modeB.endRadius == kCCParticleStartRadiusEqualToEndRadius ? 0 : (endRadius - startRadius) * inv;
        p->modeB.angle = a;
        // Despite its name, the field holds radians per second, the unit update adds to the angle.
        p->modeB.degreesPerSecond =
            CC_DEGREES_TO_RADIANS(c.modeB.rotatePerSecond + c.modeB.rotatePerSecondVar * CCRANDOM_MINUS1_1());
    }
}

bool CCParticleEmitter::addParticle(Host* host) {
    if (isFull()) return false;
    tCCParticle* p = &m_particles[m_uParticleCount];
    *p = tCCParticle{};
    // The count goes up only after the host has set the particle up, so an override that reads the
    // count does not yet find the newborn in it.
    host->initParticle(p);
    ++m_uParticleCount;
    return true;
}

bool CCParticleEmitter::update(float dt, Host* host) {
    if (m_bIsActive && m_config.emissionRate > 0) {
        // Here rate is the time between births. At 250 a second it is 0.004, so a step of 1/60
        // second makes 4 particles and carries about 0.0007 over to the next.
        float rate = 1.0f / m_config.emissionRate;
        // Time only accumulates while there is room, so a full system does not burst when
        // particles die.
        if (m_uParticleCount < m_config.totalParticles) m_fEmitCounter += dt;
        while (m_uParticleCount < m_config.totalParticles && m_fEmitCounter > rate) {
            addParticle(host);
            m_fEmitCounter -= rate;
        }
        // The duration runs only inside this block, so at an emission rate of 0 a finite system
        // does not time out.
        m_fElapsed += dt;
        if (m_config.duration != kCCParticleDurationInfinity && m_config.duration < m_fElapsed) stopSystem();
    }

    const ccParticleConfig& c = m_config;
    bool died = false;
    unsigned int i = 0;
    while (i < m_uParticleCount) {
        tCCParticle& p = m_particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // The last particle takes the dead one's place: order among particles is not kept.
            if (i != m_uParticleCount - 1) p = m_particles[m_uParticleCount - 1];
            --m_uParticleCount;
            died = true;
            // The index stays put, because the particle just moved into this slot has not been
            // aged in this step.
            continue;
        }
        if (c.emitterMode == kCCParticleModeGravity) {
            CCPoint radial;
            // A particle exactly at the origin has no outward direction, so only gravity pulls it.
            if (p.pos.x != 0 || p.pos.y != 0) radial = p.pos.normalize();
            // The outward direction turned a quarter counterclockwise: (1, 0) becomes (0, 1).
            CCPoint tangential(-radial.y, radial.x);
            radial = radial * p.modeA.radialAccel;
            tangential = tangential * p.modeA.tangentialAccel;
            CCPoint accel = (radial + tangential + c.modeA.gravity) * dt;
            // Velocity changes first and the move uses the new value: from rest, a gravity of -100
            // over 0.1 seconds gives a speed of -10 and a move of -1.
            p.modeA.dir = p.modeA.dir + accel;
            p.pos = p.pos + p.modeA.dir * dt;
        } else {
            p.modeB.angle += p.modeB.degreesPerSecond * dt;
            p.modeB.radius += p.modeB.deltaRadius * dt;
            // The position is rebuilt from angle and radius, which overwrites the one given at
            // birth. Angle 0 with radius 50 lies at -50 on the x axis.
            p.pos.x = -std::cos(p.modeB.angle) * p.modeB.radius;
            p.pos.y = -std::sin(p.modeB.angle) * p.modeB.radius;
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    // A reset system loses its old particles while emitting again: that is no finish.
    return died && m_uParticleCount == 0 && !m_bIsActive;
}

CCPoint CCParticleEmitter::drawPosition(const tCCParticle& p, const CCPoint& currentOrigin) const {
    if (m_config.positionType == kCCPositionTypeGrouped) return p.pos;
    // Born with the origin at x 100 and now 5 from it, a particle is drawn at -25 once the origin
    // has moved to 130, which keeps it at 105 outside.
    return p.pos - (currentOrigin - p.startPos);
}

void CCParticleEmitter::stopSystem() {
    m_bIsActive = false;
    m_fElapsed = m_config.duration;
    m_fEmitCounter = 0;
}

void CCParticleEmitter::resetSystem() {
    m_bIsActive = true;
    // The array is not emptied here; the next update removes the particles through its usual path,
    // and until then they still count.
    m_fElapsed = 0;
    // Living particles end at the next step; the emission starts over.
    for (unsigned int i = 0; i < m_uParticleCount; ++i) m_particles[i].timeToLive = 0;
}

void CCParticleEmitter::setTotalParticles(unsigned int total) {
    total = std::min(std::max(total, 1u), kCCParticleMaxTotal);
    // Resizing may move the array, so pointers from getParticles must be fetched again. The
    // emission rate is not adapted to the new total.
    m_particles.resize(total);
    m_config.totalParticles = total;
    m_uParticleCount = std::min(m_uParticleCount, total);
}

NS_CC_END
