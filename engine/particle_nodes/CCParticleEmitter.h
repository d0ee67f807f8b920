#pragma once
#include <vector>

#include "particle_nodes/CCParticleConfig.h"

NS_CC_BEGIN

// One particle. pos is relative to the emitter's origin; startPos is where that origin was
// when the particle was born (world space for free systems, the parent's space for relative).
typedef struct sCCParticle {
    CCPoint pos;
    CCPoint startPos;
    ccColor4F color;
    ccColor4F deltaColor;
    float size;
    float deltaSize;
    float rotation;
    float deltaRotation;
    float timeToLive;
    unsigned int atlasIndex;
    struct {
        CCPoint dir;
        float radialAccel;
        float tangentialAccel;
    } modeA;
    struct {
        float angle;
        float degreesPerSecond;
        float radius;
        float deltaRadius;
    } modeB;
} tCCParticle;

// The particle simulation, apart from any node: emission on the clock, ageing, motion in
// gravity or radius mode, colour, size and spin over a particle's life. The particle system
// node owns one and feeds it its origin each frame; tests drive it directly.
class CCParticleEmitter {
public:
    // Who sets up a newborn particle. Particle systems override their initParticle; the
    // emitter calls back through this so an override sees every birth.
    class Host {
    public:
        virtual ~Host() = default;
        virtual void initParticle(tCCParticle* particle) = 0;
    };

    bool init(const ccParticleConfig& config);
    ccParticleConfig& config() { return m_config; }
    const ccParticleConfig& config() const { return m_config; }

    // The engine's particle set-up from the config, with the given birth origin.
    void initParticle(tCCParticle* particle, const CCPoint& startPos) const;

    // Emits what the rate allows, then ages and moves every particle by dt. Answers true when
    // the system no longer emits and its last particle died in this step (the moment a system
    // removes itself).
    bool update(float dt, Host* host);
    bool addParticle(Host* host);

    // Where a particle is drawn in the emitter's space, given the emitter's current origin.
    CCPoint drawPosition(const tCCParticle& p, const CCPoint& currentOrigin) const;

    void stopSystem();
    void resetSystem();
    bool isActive() const { return m_bIsActive; }
    bool isFull() const { return m_uParticleCount == m_config.totalParticles; }
    unsigned int getParticleCount() const { return m_uParticleCount; }
    tCCParticle* getParticles() { return m_particles.data(); }
    float getElapsed() const { return m_fElapsed; }
    // Capacity changes keep the living particles that still fit.
    void setTotalParticles(unsigned int total);

private:
    ccParticleConfig m_config;
    std::vector<tCCParticle> m_particles;
    unsigned int m_uParticleCount = 0;
    float m_fEmitCounter = 0;
    float m_fElapsed = 0;
    bool m_bIsActive = false;
};

NS_CC_END
