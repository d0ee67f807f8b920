// Particle plists, the simulation on its own, and particle nodes on the director's fixed clock.
#include <filesystem>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "particle_nodes/CCParticleBatchNode.h"
#include "particle_nodes/CCParticleConfig.h"
#include "particle_nodes/CCParticleEmitter.h"
#include "particle_nodes/CCParticleSystemQuad.h"
#include "support/base64.h"
#include "support/zip_support/ZipUtils.h"

USING_NS_CC;
using enginetest::DirectorTest;

namespace {

// The step of the simulation. Times in the plists become frames by multiplying by 30: a life of
// 1.31 s is 39.3 frames.
constexpr float kFrame = 1.0f / 30;

// Shared by both fixtures. Tests clear it just before the call under test, so a non-empty list
// shows that this call logged something.
std::vector<std::string> g_logLines;
void captureLog(LogLevel, const std::string& line) {
    g_logLines.push_back(line);
}

// The emitter's own set-up, the way a particle system without an override does it.
struct PlainHost : CCParticleEmitter::Host {
    // Must be set before the first step, since a birth goes through it; load() does that.
    CCParticleEmitter* emitter = nullptr;
    CCPoint origin;
    int births = 0;
    void initParticle(tCCParticle* p) override {
        emitter->initParticle(p, origin);
        ++births;
    }
};

class ParticlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        CCFileUtils::sharedFileUtils()->setResourceRoot(QOR_TEST_FIXTURES "/engine");
        g_logLines.clear();
        setLogSink(captureLog);
    }
    // The sink is taken out first, so clean-up messages no longer reach the list. These tests run
    // no director loop to drain the autorelease pool, so it is popped here.
    void TearDown() override {
        setLogSink(nullptr);
        CCFileUtils::purgeFileUtils();
        CCPoolManager::sharedPoolManager()->pop();
    }
    // False means either that the plist was refused or that the emitter would not start from it.
    // The host is wired up before the emitter can ask it for a particle.
    bool load(const char* file) {
        ccParticleConfig config;
        if (!ccParticleConfigFromFile(file, config)) return false;
        host.emitter = &emitter;
        return emitter.init(config);
    }
    // Advances one frame. The result is true once emission has ended and no particle is left.
    bool step() { return emitter.update(kFrame, &host); }

    CCParticleEmitter emitter;
    PlainHost host;
};

TEST_F(ParticlesTest, GravityPlistIsReadKeyByKey) {
    ccParticleConfig c;
    ASSERT_TRUE(ccParticleConfigFromFile("particles/emit.plist", c));
    EXPECT_EQ(c.totalParticles, 10u);
    EXPECT_FLOAT_EQ(c.life, 1.31f);
    // The rate is derived, not read: the capacity over the life, about 7.6 particles a second,
    // which fills the system in one lifetime.
    EXPECT_FLOAT_EQ(c.emissionRate, 10 / 1.31f);
    EXPECT_FLOAT_EQ(c.duration, 0.55f);
    EXPECT_EQ(c.emitterMode, kCCParticleModeGravity);
    EXPECT_FLOAT_EQ(c.angle, 90);
    EXPECT_FLOAT_EQ(c.modeA.speed, 100);
    EXPECT_FLOAT_EQ(c.startSize, 8);
    EXPECT_FLOAT_EQ(c.endSize, 4);
    EXPECT_FLOAT_EQ(c.startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(c.endColor.a, 0);
    EXPECT_FLOAT_EQ(c.endSpin, 90);
    EXPECT_EQ(c.blendFunc.src, GLenum(GL_SRC_ALPHA));
    EXPECT_EQ(c.blendFunc.dst, GLenum(GL_ONE));
    // The texture is looked up beside the plist.
    EXPECT_EQ(c.textureFileName, "particles/dot.png");
    // This plist only names a picture file, so no embedded bytes may appear.
    EXPECT_TRUE(c.textureImageData.empty());
}

TEST_F(ParticlesTest, RadiusPlistWithEmbeddedImage) {
    ccParticleConfig c;
    ASSERT_TRUE(ccParticleConfigFromFile("particles/orbit.plist", c));
    EXPECT_EQ(c.emitterMode, kCCParticleModeRadius);
    EXPECT_FLOAT_EQ(c.modeB.startRadius, 50);
    EXPECT_FLOAT_EQ(c.modeB.endRadius, 0);
    EXPECT_FLOAT_EQ(c.modeB.rotatePerSecond, 90);
    // The endless duration is a marker value, not a length of time.
    EXPECT_FLOAT_EQ(c.duration, float(kCCParticleDurationInfinity));
    // The embedded image is un-gzipped to the very bytes of the PNG it was made from.
    std::vector<unsigned char> png;
    ASSERT_TRUE(CCFileUtils::sharedFileUtils()->getFileBytes("particles/dot.png", png));
    EXPECT_EQ(c.textureImageData, png);
}

// 10 particles of 1.31 s: one is born every 0.131 s (3.93 frames), the emission stops after
// 0.55 s (in frame 17), and each particle lives 39.3 frames.
TEST_F(ParticlesTest, EmitsStopsAndEmptiesOnTheFixedClock) {
    ASSERT_TRUE(load("particles/emit.plist"));
    struct Expect {
        int frame;
        unsigned count;
        bool active;
    };
    // Births fall due at 3.93, 7.86, 11.79 and 15.72 frames, so they happen in frames 4, 8, 12 and
    // 16; a fifth would come after emission stops. The birth frame already counts towards the
    // life, so a particle born in frame 4 is 39 frames old in frame 42 and dies in frame 43, and
    // the others follow in frames 47, 51 and 55.
    const Expect table[] = {{3, 0, true},   {4, 1, true},   {8, 2, true},   {16, 4, true},  {17, 4, false},
                            {42, 4, false}, {43, 3, false}, {47, 2, false}, {54, 1, false}, {55, 0, false}};
    int frame = 0;
    bool finished = false;
    for (const Expect& e : table) {
        // Steps on from the previous row, so the rows must stay in ascending frame order.
        while (frame < e.frame) {
            finished = step();
            ++frame;
            // Before frame 55 a particle still lives or emission goes on, so reporting the end any
            // earlier would remove the system too soon.
            if (frame < 55) {
                EXPECT_FALSE(finished) << "frame " << frame;
            }
        }
        EXPECT_EQ(emitter.getParticleCount(), e.count) << "frame " << frame;
        EXPECT_EQ(emitter.isActive(), e.active) << "frame " << frame;
    }
    EXPECT_TRUE(finished);  // the last particle died in frame 55: time to remove the system
    EXPECT_EQ(host.births, 4);
}

TEST_F(ParticlesTest, GravityMotionSizeColourAndSpinFollowTheLife) {
    ASSERT_TRUE(load("particles/emit.plist"));
    for (int i = 0; i < 4; ++i) step();  // the first particle is born in frame 4
    ASSERT_EQ(emitter.getParticleCount(), 1u);
    // The birth frame already moved the particle, so nine more steps make ten frames, a third of a
    // second. By then it has risen 33.3 points, shrunk from 8 to about 6.98 and turned about 22.9
    // degrees.
    for (int i = 0; i < 9; ++i) step();  // 10 frames of its life
    const tCCParticle& p = emitter.getParticles()[0];
    float age = 10 * kFrame;
    EXPECT_NEAR(p.pos.x, 0, 1e-3);
    EXPECT_NEAR(p.pos.y, 100 * age, 1e-3);  // angle 90, speed 100, no gravity
    EXPECT_NEAR(p.size, 8 - 4 * age / 1.31f, 1e-4);
    EXPECT_NEAR(p.color.a, 1 - age / 1.31f, 1e-4);
    EXPECT_NEAR(p.rotation, 90 * age / 1.31f, 1e-3);
    EXPECT_NEAR(p.timeToLive, 1.31f - age, 1e-5);
}

TEST_F(ParticlesTest, RadiusModeCirclesInwards) {
    ASSERT_TRUE(load("particles/orbit.plist"));
    step();  // 5 particles of 2 s: the first is born at once (0.4 s per particle is > one frame)
    while (emitter.getParticleCount() == 0) step();
    // The reference is read again after 15 more steps, so slot 0 must still hold this particle. It
    // does, because a life of 2 s lasts 60 frames.
    const tCCParticle& p = emitter.getParticles()[0];
    float r = p.modeB.radius;
    // The host's origin is (0, 0), so the distance from there is the radius.
    EXPECT_NEAR(p.pos.getLength(), r, 1e-3);
    EXPECT_LT(r, 50);
    float angleBefore = p.modeB.angle;
    for (int i = 0; i < 15; ++i) step();
    // The radius shrinks by 25 points a second, so 15 frames take off 12.5. In the same half
    // second 90 degrees a second gives 45, held in radians.
    EXPECT_NEAR(p.modeB.radius, r - 25 * 0.5f, 1e-3);  // 50 points in 2 s
    EXPECT_NEAR(p.modeB.angle - angleBefore, CC_DEGREES_TO_RADIANS(45), 1e-4);
}

TEST_F(ParticlesTest, EndlessSystemFillsAndStaysFull) {
    ASSERT_TRUE(load("particles/orbit.plist"));
    // 300 frames are 10 s, five full lives, so the system is long past filling up.
    for (int i = 0; i < 300; ++i) step();
    EXPECT_TRUE(emitter.isActive());
    EXPECT_LE(emitter.getParticleCount(), 5u);
    // Four is allowed because a particle can die a frame before its replacement is born.
    EXPECT_GE(emitter.getParticleCount(), 4u);
}

TEST_F(ParticlesTest, ResetEndsTheLivingAndEmitsAgain) {
    ASSERT_TRUE(load("particles/emit.plist"));
    // By frame 20 emission has stopped and all four particles still live, so the reset meets an
    // idle but not empty system.
    for (int i = 0; i < 20; ++i) step();
    ASSERT_EQ(emitter.getParticleCount(), 4u);
    ASSERT_FALSE(emitter.isActive());
    emitter.resetSystem();
    EXPECT_TRUE(emitter.isActive());
    EXPECT_FALSE(step());  // the old particles die; the system is emitting, so not finished
    EXPECT_EQ(emitter.getParticleCount(), 0u);
    // The step above was the first after the reset, so three more make four.
    for (int i = 1; i < 4; ++i) step();
    EXPECT_EQ(emitter.getParticleCount(), 1u);  // the first new particle, 4 frames after the reset
    emitter.stopSystem();
    EXPECT_FALSE(emitter.isActive());
    for (int i = 0; i < 10; ++i) step();
    EXPECT_EQ(emitter.getParticleCount(), 1u);  // stopping keeps the living particles
}

TEST_F(ParticlesTest, CapacityLimitsTheCount) {
    ASSERT_TRUE(load("particles/orbit.plist"));
    // At 1000 a second about 33 births fall due in one frame, far beyond the capacity of 5.
    emitter.config().emissionRate = 1000;
    step();
    EXPECT_TRUE(emitter.isFull());
    EXPECT_EQ(emitter.getParticleCount(), 5u);
    // Lowering the capacity below the living count drops the surplus at once.
    emitter.setTotalParticles(3);
    EXPECT_EQ(emitter.getParticleCount(), 3u);
    EXPECT_TRUE(emitter.isFull());
}

TEST_F(ParticlesTest, PositionTypeDecidesWhereLivingParticlesAreDrawn) {
    // No simulation runs here; only the two positions that matter are filled in.
    tCCParticle p{};
    p.pos = CCPoint(5, 5);
    p.startPos = CCPoint(100, 0);  // where the emitter was when the particle was born
    CCPoint movedTo(130, 20);
    struct Case {
        tCCPositionType type;
        CCPoint expected;
    };
    // Free and relative particles stay where they were born: 5 + 100 - 130 = -25 and 5 + 0 - 20 =
    // -15. A grouped one moves along with the emitter, so its own position is used as it is.
    for (const Case& c :
         {Case{kCCPositionTypeFree, CCPoint(-25, -15)}, Case{kCCPositionTypeRelative, CCPoint(-25, -15)},
          Case{kCCPositionTypeGrouped, CCPoint(5, 5)}}) {
        emitter.config().positionType = c.type;
        EXPECT_EQ(emitter.drawPosition(p, movedTo), c.expected) << int(c.type);
    }
}

TEST_F(ParticlesTest, Base64AndInflateRefuseDamage) {
    std::vector<unsigned char> out;
    // A line break inside the text is skipped, while a character outside the alphabet makes the
    // decoder refuse the whole text.
    EXPECT_TRUE(base64Decode("aGVs\nbG8=", out));
    EXPECT_EQ(std::string(out.begin(), out.end()), "hello");
    EXPECT_FALSE(base64Decode("aGVs*G8=", out));
    EXPECT_FALSE(base64Decode("aGVsb", out));  // a lone sextet: cut short
    const unsigned char notZip[] = {0x1f, 0x8b, 0x08, 0x00, 0x01};
    EXPECT_FALSE(ZipUtils::inflate(notZip, sizeof notZip, out));
    // The buffer is reused from the decodes above, and a failure must leave it empty rather than
    // partly filled.
    EXPECT_TRUE(out.empty());
}

TEST_F(ParticlesTest, CorpusOfBadPlistsIsRefusedWithALogLine) {
    namespace fs = std::filesystem;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(QOR_TEST_FIXTURES "/engine/corpus/particle")) {
        g_logLines.clear();
        ccParticleConfig c;
        // The loader takes paths relative to the resource root, so the full path from the
        // directory walk is cut down to its file name.
        std::string rel = "corpus/particle/" + entry.path().filename().string();
        EXPECT_FALSE(ccParticleConfigFromFile(rel, c)) << rel;
        EXPECT_FALSE(g_logLines.empty()) << rel;
        ++files;
    }
    // Guards against an empty or moved folder, with which the loop above would pass without
    // checking anything.
    EXPECT_GE(files, 9);
    ccParticleConfig c;
    EXPECT_FALSE(ccParticleConfigFromFile("particles/missing.plist", c));
}

class ParticleNodeTest : public DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        CCFileUtils::sharedFileUtils()->setResourceRoot(QOR_TEST_FIXTURES "/engine");
        // With placeholders on, a missing picture would be replaced, and the tests that expect a
        // failed load could not see it.
        CCTextureCache::setPlaceholdersEnabled(false);
        g_logLines.clear();
        setLogSink(captureLog);
        scene = runScene();
    }
    void TearDown() override {
        setLogSink(nullptr);
        // The director and its scene go before the texture cache and the file utilities, which
        // their nodes draw on.
        DirectorTest::TearDown();
        CCTextureCache::purgeSharedTextureCache();
        CCFileUtils::purgeFileUtils();
    }
    // The middle of two opposite corners is the centre, however the quad is turned. at() throws
    // when there is no such quad, instead of reading past the end.
    CCPoint quadCentre(CCParticleSystemQuad* system, unsigned i) {
        const ccV3F_C4B_T2F_Quad& q = system->getQuads().at(i);
        return CCPoint((q.bl.vertices.x + q.tr.vertices.x) / 2, (q.bl.vertices.y + q.tr.vertices.y) / 2);
    }

    CCScene* scene = nullptr;
};

TEST_F(ParticleNodeTest, SystemFromPlistTakesItsTextureAndBlend) {
    CCParticleSystemQuad* system = CCParticleSystemQuad::create("particles/emit.plist");
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 4u);
    // The plist's blend pair, GL_SRC_ALPHA and GL_ONE, is what counts as additive.
    EXPECT_TRUE(system->isBlendAdditive());
    EXPECT_EQ(system->getTotalParticles(), 10u);
    EXPECT_FLOAT_EQ(system->getSpeed(), 100);

    // The embedded image becomes a texture cached under the plist's texture name.
    CCParticleSystemQuad* orbit = CCParticleSystemQuad::create("particles/orbit.plist");
    ASSERT_NE(orbit, nullptr);
    EXPECT_EQ(orbit->getTexture()->getPixelsHigh(), 4u);
    EXPECT_EQ(CCTextureCache::sharedTextureCache()->textureForKey("particles/orbit_embedded.png"),
              orbit->getTexture());
}

TEST_F(ParticleNodeTest, RunsInTheSceneAndRemovesItselfWhenDone) {
    CCParticleSystemQuad* system = CCParticleSystemQuad::create("particles/emit.plist");
    // Leaving the scene gives up the scene's reference, so without this one the checks after the
    // removal would read a freed object.
    system->retain();
    system->setAutoRemoveOnFinish(true);
    scene->addChild(system);
    // The frames match the emitter's own table: the node starts counting with the first frame
    // after it is added.
    frames(16);
    EXPECT_EQ(system->getParticleCount(), 4u);
    // Only living particles have quads; the capacity is 10.
    EXPECT_EQ(system->getQuads().size(), 4u);
    EXPECT_TRUE(system->isActive());
    frames(1);
    EXPECT_FALSE(system->isActive());
    frames(37);  // frame 54: one particle left
    EXPECT_EQ(system->getParticleCount(), 1u);
    EXPECT_EQ(system->getParent(), scene);
    frames(1);  // frame 55: the last one dies, and the system leaves the scene
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getParent(), nullptr);
    // The frames drained the autorelease pool and the scene let go, which leaves the test's own
    // reference.
    EXPECT_EQ(system->retainCount(), 1u);
    system->release();
}

TEST_F(ParticleNodeTest, StoppedSystemWithoutAutoRemoveStaysAndResets) {
    CCParticleSystemQuad* system = CCParticleSystemQuad::create("particles/emit.plist");
    scene->addChild(system);
    // Past frame 55, where a system with auto-removal would have left the scene.
    frames(60);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getParent(), scene);
    system->resetSystem();
    frames(4);
    EXPECT_EQ(system->getParticleCount(), 1u);
}

TEST_F(ParticleNodeTest, PositionTypeOnAMovingSystem) {
    struct Case {
        tCCPositionType type;
        float expectedX;  // quad centre of the first particle, in the system's space
    };
    // The particle flies straight up, so x shows only the effect of the position type. One left
    // where it was born sits at 100 - 130 = -30 as seen from the moved system; a grouped one stays
    // at 0.
    for (const Case& c : {Case{kCCPositionTypeFree, -30}, Case{kCCPositionTypeRelative, -30},
                          Case{kCCPositionTypeGrouped, 0}}) {
        CCParticleSystemQuad* system = CCParticleSystemQuad::create("particles/emit.plist");
        system->setPositionType(c.type);
        system->setPosition(CCPoint(100, 100));
        scene->addChild(system);
        frames(4);  // the first particle is born at (100, 100)
        system->setPosition(CCPoint(130, 100));
        frames(1);
        ASSERT_EQ(system->getParticleCount(), 1u);
        EXPECT_NEAR(quadCentre(system, 0).x, c.expectedX, 1e-3) << int(c.type);
        // Taken out so that the next round starts with an empty scene.
        system->removeFromParentAndCleanup(true);
    }
}

// The hook the game's own particle classes override: every birth goes through it.
class FixedBirthSystem : public CCParticleSystemQuad {
public:
    static FixedBirthSystem* create(const char* plist) {
        auto* p = new FixedBirthSystem();
        if (p->initWithFile(plist)) {
            p->autorelease();
            return p;
        }
        // A failed system has not been handed to the autorelease pool, so it is deleted directly.
        delete p;
        return nullptr;
    }
    void initParticle(tCCParticle* particle) override {
        // The base call comes first because it sets the birth position; the other way round it
        // would overwrite the one chosen here.
        CCParticleSystemQuad::initParticle(particle);
        particle->pos = CCPoint(7, -3);
        ++births;
    }
    int births = 0;
};

TEST_F(ParticleNodeTest, InitParticleOverrideDecidesTheBirthPlace) {
    FixedBirthSystem* system = FixedBirthSystem::create("particles/emit.plist");
    ASSERT_NE(system, nullptr);
    // Grouped particles are drawn at their own position, so the quad can be compared with it
    // directly.
    system->setPositionType(kCCPositionTypeGrouped);
    scene->addChild(system);
    frames(4);
    ASSERT_EQ(system->births, 1);
    // Born at (7, -3), then one frame at 100 points a second upwards.
    EXPECT_NEAR(quadCentre(system, 0).x, 7, 1e-3);
    EXPECT_NEAR(quadCentre(system, 0).y, -3 + 100.0f / 30, 1e-3);
    // Size 8 shrinking towards 4 over 1.31 s; the quad is that wide.
    const ccV3F_C4B_T2F_Quad& q = system->getQuads()[0];
    // One frame is 1 / 39.3 of the life, so about 0.1 of the 4 points is gone and the width is
    // near 7.9.
    EXPECT_NEAR(q.tr.vertices.x - q.tl.vertices.x, 8 - 4 / (1.31f * 30), 1e-2);
}

TEST_F(ParticleNodeTest, BatchTakesOnlySystemsOfItsTexture) {
    CCParticleBatchNode* batch = CCParticleBatchNode::create("particles/dot.png", 500);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getCapacity(), 500u);
    CCParticleSystemQuad* system = CCParticleSystemQuad::create("particles/emit.plist");
    batch->addChild(system);
    EXPECT_EQ(system->getParent(), batch);
    EXPECT_EQ(system->getBatchNode(), batch);

    g_logLines.clear();
    // This system carries its own embedded picture, so its texture is not the batch's. It must be
    // refused with a log line and stay without a parent.
    CCParticleSystemQuad* other = CCParticleSystemQuad::create("particles/orbit.plist");
    batch->addChild(other);
    EXPECT_EQ(other->getParent(), nullptr);
    EXPECT_FALSE(g_logLines.empty());
    // A node that is no particle system is refused as well, so the count stays at the one system
    // accepted.
    batch->addChild(CCNode::create());
    EXPECT_EQ(batch->getChildrenCount(), 1u);

    CCParticleBatchNode* small = CCParticleBatchNode::createWithTexture(system->getTexture(), 4);
    CCParticleSystemQuad* more = CCParticleSystemQuad::create("particles/emit.plist");
    // The batch has room for 4 but the system can hold 10, so taking it in must raise the
    // capacity.
    small->addChild(more);
    EXPECT_EQ(small->getCapacity(), 10u);  // grown to what its systems hold
    batch->removeChild(system, true);
    // The link back has to go with the removal, or the system would go on treating the batch as
    // its owner.
    EXPECT_EQ(system->getBatchNode(), nullptr);
    EXPECT_EQ(CCParticleBatchNode::create("particles/missing.png"), nullptr);
}

TEST_F(ParticleNodeTest, CorpusAndMissingTextureGiveNull) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(QOR_TEST_FIXTURES "/engine/corpus/particle")) {
        std::string rel = "corpus/particle/" + entry.path().filename().string();
        g_logLines.clear();
        EXPECT_EQ(CCParticleSystemQuad::create(rel.c_str()), nullptr) << rel;
        EXPECT_FALSE(g_logLines.empty()) << rel;
    }
    CCDictionary* dict =
        CCFileUtils::sharedFileUtils()->createCCDictionaryWithContentsOfFile("particles/emit.plist");
    // Everything else in the dictionary stays valid, so a failure can only come from the missing
    // picture.
    dict->setObject(CCString::create("nowhere.png"), "textureFileName");
    auto* system = new CCParticleSystemQuad();
    g_logLines.clear();
    EXPECT_FALSE(system->initWithDictionary(dict, "particles/"));
    EXPECT_FALSE(g_logLines.empty());
    // It was never autoreleased, so the test still owns it after the failed start.
    delete system;
    // With placeholders on, the missing art does not stop the system.
    CCTextureCache::setPlaceholdersEnabled(true);
    // A fresh object, so nothing of the failed attempt carries over.
    system = new CCParticleSystemQuad();
    EXPECT_TRUE(system->initWithDictionary(dict, "particles/"));
    system->release();
    CCTextureCache::setPlaceholdersEnabled(false);
}

}  // namespace
