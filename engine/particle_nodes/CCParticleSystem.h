/*
 * Declares the particle system node, which joins a scene node, a texture holder and the host that
 * sets up newborn particles. The simulation and its values live in the emitter, and most methods
 * here pass straight through to it or to its config. Values used at birth, such as life, size,
 * speed and colour, reach only particles born after a change. Values that update reads in each
 * step, such as gravity, emission rate and duration, take effect at the next one. Subclasses hook
 * in through the virtual inits, initParticle, postStep and setBatchNode.
 */
#pragma once
#include <string>

#include "CCProtocols.h"
#include "base_nodes/CCNode.h"
#include "particle_nodes/CCParticleEmitter.h"
#include "textures/CCTexture2D.h"

NS_CC_BEGIN

class CCParticleBatchNode;

// A particle system node: the emitter's simulation on the scheduler's clock, placed in the
// scene. Subclasses change how particles are born by overriding initParticle.
class CCParticleSystem : public CCNode, public CCTextureProtocol, public CCParticleEmitter::Host {
public:
    // Answers an autoreleased system, or null when the init fails; a caller that keeps it must
    // retain it or add it to a parent.
    static CCParticleSystem* create(const char* plistFile);
    static CCParticleSystem* createWithTotalParticles(unsigned int numberOfParticles);
    CCParticleSystem();
    ~CCParticleSystem() override;

    bool init() override { return initWithTotalParticles(150); }
    // Null-returning creates rest on these: a plist that cannot describe a system, or whose
    // texture cannot be had, answers false with a log line.
    virtual bool initWithFile(const char* plistFile);
    virtual bool initWithDictionary(CCDictionary* dictionary);
    // The folder is put before the plist's texture name and must end in a slash. Null counts as
    // empty, which leaves the name as the plist has it.
    virtual bool initWithDictionary(CCDictionary* dictionary, const char* dirname);
    virtual bool initWithTotalParticles(unsigned int numberOfParticles);

    // The engine's set-up of a newborn particle; the game's own systems override it.
    void initParticle(tCCParticle* particle) override;
    // Makes one particle at once, outside the emission rate, and answers false when the system is
    // full. It works on a stopped system too.
    bool addParticle() { return m_emitter.addParticle(this); }
    void stopSystem() { m_emitter.stopSystem(); }
    void resetSystem() { m_emitter.resetSystem(); }
    bool isActive() const { return m_emitter.isActive(); }
    bool isFull() const { return m_emitter.isFull(); }
    unsigned int getParticleCount() const { return m_emitter.getParticleCount(); }
    // Only the first getParticleCount() entries are alive. A death moves the last particle into
    // the gap, so an index does not follow one particle from step to step.
    tCCParticle* getParticles() { return m_emitter.getParticles(); }
    float getElapsed() const { return m_emitter.getElapsed(); }
    // Where the particles' origin is now, in the frame the position type keeps them in.
    CCPoint getCurrentOrigin();

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    // Advances the simulation one step: what the scheduler calls, open to tests.
    void updateWithNoTime() { update(0); }

    bool isAutoRemoveOnFinish() const { return m_bIsAutoRemoveOnFinish; }
    // The removal comes in the step where the last particle of a stopped system dies, and needs a
    // parent. Code that keeps a pointer without retaining it must not use it after that.
    void setAutoRemoveOnFinish(bool value) { m_bIsAutoRemoveOnFinish = value; }
    tCCPositionType getPositionType() const { return m_emitter.config().positionType; }
    // Best set before particles are born: each keeps its birth origin in the frame of the old
    // type, and a new type would measure it against another frame.
    void setPositionType(tCCPositionType type) { m_emitter.config().positionType = type; }

    // The plist's values, changeable in code.
    int getEmitterMode() const { return c().emitterMode; }
    // Every value but the gravity mode is simulated as radius mode. Living particles carry values
    // only for the mode they were born in, so after a switch to radius they fall to radius 0.
    void setEmitterMode(int mode) { c().emitterMode = mode; }
    float getDuration() const { return c().duration; }
    // In seconds; exactly -1 means endless. The time runs only while the emission rate is above 0.
    void setDuration(float v) { c().duration = v; }
    float getEmissionRate() const { return c().emissionRate; }
    // Births per second, the only source of automatic emission; 0 or less turns it off.
    void setEmissionRate(float v) { c().emissionRate = v; }
    unsigned int getTotalParticles() const { return c().totalParticles; }
    // The count is held to 1..kCCParticleMaxTotal, and living particles beyond a smaller total are
    // dropped.
    virtual void setTotalParticles(unsigned int total) { m_emitter.setTotalParticles(total); }
    float getLife() const { return c().life; }
    // The emission rate does not follow. With 100 particles at 50 births a second, a life of 2
    // keeps the system just full; a life of 4 would need 200, so births must wait for deaths.
    void setLife(float v) { c().life = v; }
    float getLifeVar() const { return c().lifeVar; }
    void setLifeVar(float v) { c().lifeVar = v; }
    float getAngle() const { return c().angle; }
    // In degrees. In gravity mode it is the direction of flight, 0 to the right and 90 up; in
    // radius mode it is the place on the circle, where 0 lies to the left of the origin.
    void setAngle(float v) { c().angle = v; }
    float getAngleVar() const { return c().angleVar; }
    void setAngleVar(float v) { c().angleVar = v; }
    const CCPoint& getSourcePosition() const { return c().sourcePosition; }
    // An offset from the node's origin. It shows in gravity mode only, since radius mode works out
    // its own positions around the origin.
    void setSourcePosition(const CCPoint& v) { c().sourcePosition = v; }
    const CCPoint& getPosVar() const { return c().posVar; }
    // Each axis draws by itself, so particles start in a box: (10, 5) spreads them over 20 by 10
    // units.
    void setPosVar(const CCPoint& v) { c().posVar = v; }
    float getStartSize() const { return c().startSize; }
    void setStartSize(float v) { c().startSize = v; }
    float getStartSizeVar() const { return c().startSizeVar; }
    void setStartSizeVar(float v) { c().startSizeVar = v; }
    float getEndSize() const { return c().endSize; }
    // Exactly -1 keeps each particle at its start size; other results below 0 are raised to 0.
    void setEndSize(float v) { c().endSize = v; }
    float getEndSizeVar() const { return c().endSizeVar; }
    void setEndSizeVar(float v) { c().endSizeVar = v; }
    const ccColor4F& getStartColor() const { return c().startColor; }
    // Each channel is clamped to 0..1 after its variance is added, so a base of 1 can only vary
    // downwards.
    void setStartColor(const ccColor4F& v) { c().startColor = v; }
    const ccColor4F& getStartColorVar() const { return c().startColorVar; }
    void setStartColorVar(const ccColor4F& v) { c().startColorVar = v; }
    const ccColor4F& getEndColor() const { return c().endColor; }
    void setEndColor(const ccColor4F& v) { c().endColor = v; }
    const ccColor4F& getEndColorVar() const { return c().endColorVar; }
    void setEndColorVar(const ccColor4F& v) { c().endColorVar = v; }
    float getStartSpin() const { return c().startSpin; }
    void setStartSpin(float v) { c().startSpin = v; }
    float getStartSpinVar() const { return c().startSpinVar; }
    void setStartSpinVar(float v) { c().startSpinVar = v; }
    float getEndSpin() const { return c().endSpin; }
    // The turn is spread over the particle's life: from 0 to 360 in 2 seconds is 180 degrees a
    // second.
    void setEndSpin(float v) { c().endSpin = v; }
    float getEndSpinVar() const { return c().endSpinVar; }
    void setEndSpinVar(float v) { c().endSpinVar = v; }
    // Gravity mode.
    const CCPoint& getGravity() const { return c().modeA.gravity; }
    // Read afresh in every step, so living particles bend to a new value as well.
    void setGravity(const CCPoint& v) { c().modeA.gravity = v; }
    float getSpeed() const { return c().modeA.speed; }
    void setSpeed(float v) { c().modeA.speed = v; }
    float getSpeedVar() const { return c().modeA.speedVar; }
    void setSpeedVar(float v) { c().modeA.speedVar = v; }
    float getTangentialAccel() const { return c().modeA.tangentialAccel; }
    // Positive values push counterclockwise around the origin, negative ones clockwise.
    void setTangentialAccel(float v) { c().modeA.tangentialAccel = v; }
    float getTangentialAccelVar() const { return c().modeA.tangentialAccelVar; }
    void setTangentialAccelVar(float v) { c().modeA.tangentialAccelVar = v; }
    float getRadialAccel() const { return c().modeA.radialAccel; }
    // Positive values push away from the origin, negative ones pull towards it.
    void setRadialAccel(float v) { c().modeA.radialAccel = v; }
    float getRadialAccelVar() const { return c().modeA.radialAccelVar; }
    void setRadialAccelVar(float v) { c().modeA.radialAccelVar = v; }
    bool getRotationIsDir() const { return c().modeA.rotationIsDir; }
    // Sets only the rotation at birth; a particle does not turn with its path later, though its
    // spin still applies.
    void setRotationIsDir(bool v) { c().modeA.rotationIsDir = v; }
    // Radius mode.
    float getStartRadius() const { return c().modeB.startRadius; }
    void setStartRadius(float v) { c().modeB.startRadius = v; }
    float getStartRadiusVar() const { return c().modeB.startRadiusVar; }
    void setStartRadiusVar(float v) { c().modeB.startRadiusVar = v; }
    float getEndRadius() const { return c().modeB.endRadius; }
    // Exactly -1 keeps the radius a particle starts with, whatever the variance.
    void setEndRadius(float v) { c().modeB.endRadius = v; }
    float getEndRadiusVar() const { return c().modeB.endRadiusVar; }
    void setEndRadiusVar(float v) { c().modeB.endRadiusVar = v; }
    float getRotatePerSecond() const { return c().modeB.rotatePerSecond; }
    // In degrees; each birth converts it to radians for the simulation.
    void setRotatePerSecond(float v) { c().modeB.rotatePerSecond = v; }
    float getRotatePerSecondVar() const { return c().modeB.rotatePerSecondVar; }
    void setRotatePerSecondVar(float v) { c().modeB.rotatePerSecondVar = v; }

    // Texture and blending.
    CCTexture2D* getTexture() override { return m_pTexture; }
    void setTexture(CCTexture2D* texture) override;
    ccBlendFunc getBlendFunc() override { return c().blendFunc; }
    // A batch draws with its own blend function, taken from the first system it was given, so a
    // change here does not reach the batch.
    void setBlendFunc(ccBlendFunc blendFunc) override { c().blendFunc = blendFunc; }
    bool isBlendAdditive() const;
    void setBlendAdditive(bool additive);
    bool isOpacityModifyRGB() const { return m_bOpacityModifyRGB; }
    void setOpacityModifyRGB(bool v) { m_bOpacityModifyRGB = v; }
    bool isYCoordFlipped() const { return c().yCoordFlipped; }

    CCParticleBatchNode* getBatchNode() const { return m_pBatchNode; }
    // The batch node calls this with itself on adding and with null on removing, before the child
    // leaves its list.
    virtual void setBatchNode(CCParticleBatchNode* batchNode) { m_pBatchNode = batchNode; }
    unsigned int getAtlasIndex() const { return m_uAtlasIndex; }
    void setAtlasIndex(unsigned int index) { m_uAtlasIndex = index; }
    const std::string& getPlistFile() const { return m_sPlistFile; }

protected:
    // After every step: where the drawing side refreshes what it keeps per particle.
    virtual void postStep() {}
    // The emitter's live config, not a copy: what the setters write here is what the next step or
    // birth reads.
    ccParticleConfig& c() { return m_emitter.config(); }
    const ccParticleConfig& c() const { return m_emitter.config(); }

    CCParticleEmitter m_emitter;
    // Retained by setTexture and released by the destructor, so it must be changed through
    // setTexture alone.
    CCTexture2D* m_pTexture = nullptr;
    CCParticleBatchNode* m_pBatchNode = nullptr;  // the parent batch, not retained
    unsigned int m_uAtlasIndex = 0;
    bool m_bIsAutoRemoveOnFinish = false;
    bool m_bOpacityModifyRGB = false;
    // Stays empty for systems not built from a file; log lines use it to name the system.
    std::string m_sPlistFile;

private:
    bool loadTexture(const ccParticleConfig& config);
};

NS_CC_END
