// Screen effects: shakes, the line ticker, snow, image emitters and the self-turning sprite.
#include "engine/EngineTestSupport.h"
#include "ui/CCParticleSystemQuadExt.h"
#include "ui/CCShake.h"
#include "ui/CGameActionSingleLine.h"
#include "ui/CGameSnowLayer.h"
#include "ui/SelfRotationSprite.h"

// Steps effects by hand or by running the director for a set number of frames, then reads
// positions, text, opacity or counts. The fixture turns on placeholder textures, so that sprites
// can be made without their art, and runs a scene that holds the nodes under test. The timings
// below count 30 frames to a second.
USING_NS_CC;

namespace {

class EffectsTest : public enginetest::DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        CCTextureCache::setPlaceholdersEnabled(true);
        scene = runScene();
    }
    void TearDown() override {
        DirectorTest::TearDown();
        // The placeholder switch outlives the scene, so it is turned off for the tests that
        // follow.
        CCTextureCache::setPlaceholdersEnabled(false);
        CCFileUtils::purgeFileUtils();
    }
    CCScene* scene = nullptr;
};

TEST_F(EffectsTest, ShakesStayInTheirAmplitudeAndReturnHome) {
    for (bool decrease : {false, true}) {
        CCNode* n = CCNode::create();
        n->setPosition(ccp(100, 100));
        scene->addChild(n);
        CCShake* shake = decrease ? CCShakeDecrease::create(1.0f, 10) : CCShake::create(1.0f, 10);
        // The position at the start is the home that the node must be back at after stop().
        shake->startWithTarget(n);
        for (float t = 0; t <= 1.0f; t += 0.05f) {
            shake->update(t);
            // At t 0.5 the plain shake may stray 5 points and the decreasing one 2.5; the latter's
            // limit is 0 at both ends.
            float bound = decrease ? t * (1 - t) * 10 : t * 10;
            EXPECT_LE(std::fabs(n->getPositionX() - 100), bound + 1e-4) << t;
            EXPECT_LE(std::fabs(n->getPositionY() - 100), bound + 1e-4) << t;
        }
        shake->stop();
        EXPECT_TRUE(n->getPosition().equals(ccp(100, 100)));
    }
    // An instant decreasing shake divides by nothing.
    CCNode* n = CCNode::create();
    CCShakeDecrease* instant = CCShakeDecrease::create(0, 10);
    instant->startWithTarget(n);
    instant->update(0.5f);
    EXPECT_TRUE(n->getPosition().equals(CCPointZero));
}

TEST_F(EffectsTest, LinesFadeInHoldAndFadeOut) {
    CCLabelTTF* label = CCLabelTTF::create("", "font", 20);
    scene->addChild(label);
    CGameActionSingleLine* a = CGameActionSingleLine::create(1.0f, new std::list<std::string>{"A", "B", "C"});
    // The first line starts without a fade in and the last stays without a fade out: A takes 2
    // seconds, B 3 and C 2, which makes 7.
    EXPECT_FLOAT_EQ(7, a->getDuration());
    label->runAction(a);
    struct {
        float at;
        const char* text;
        int phase;
    } timeline[] = {
        {0.5f, "A", CGameActionSingleLine::kHolding},  {1.5f, "A", CGameActionSingleLine::kFadingOut},
        {2.5f, "B", CGameActionSingleLine::kFadingIn}, {3.5f, "B", CGameActionSingleLine::kHolding},
        {5.5f, "C", CGameActionSingleLine::kFadingIn}, {6.5f, "C", CGameActionSingleLine::kHolding}};
    float now = 0;
    for (const auto& step : timeline) {
        // Runs on from the last check: from 0.5 to 1.5 is 30 frames, and the added half rounds to
        // the nearest.
        frames(int((step.at - now) * 30 + 0.5f));
        now = step.at;
        EXPECT_STREQ(step.text, label->getString()) << step.at;
        EXPECT_EQ(step.phase, a->getPhase()) << step.at;
    }
    // Now 7.5 seconds in, past the end: the last line stays, fully opaque.
    frames(30);
    EXPECT_STREQ("C", label->getString());
    EXPECT_EQ(255, label->getOpacity());

    CGameActionSingleLine* empty = CGameActionSingleLine::create(1.0f, new std::list<std::string>());
    EXPECT_FLOAT_EQ(0, empty->getDuration());
    label->runAction(empty);
    frames(2);
    EXPECT_STREQ("C", label->getString());
}

TEST_F(EffectsTest, SnowStopsAtTwentySixFlakes) {
    CGameSnowLayer* snow = CGameSnowLayer::create();
    scene->addChild(snow);
    // Twelve seconds, long enough for the three kinds to reach 20, 4 and 2.
    frames(30 * 12);
    EXPECT_EQ(20, snow->flakeCount(1));
    EXPECT_EQ(4, snow->flakeCount(2));
    EXPECT_EQ(2, snow->flakeCount(3));
    EXPECT_EQ(26u, snow->getChildrenCount());
}

TEST_F(EffectsTest, EmitterImagePoints) {
    CCFileUtils::sharedFileUtils()->setResourceRoot(std::string(QOR_TEST_FIXTURES) + "/ui/res/");
    CCParticleSystemQuadExt* p = new CCParticleSystemQuadExt();
    ASSERT_TRUE(p->initWithTotalParticles(10));
    p->setEmitterImage("emitter_4x2.png");
    ASSERT_EQ(1u, p->getEmissionPoints().size());
    EXPECT_TRUE(p->getEmissionPoints()[0].equals(ccp(0, 2)));
    // An image that is missing leaves the earlier points in place.
    p->setEmitterImage("missing.png");
    EXPECT_EQ(1u, p->getEmissionPoints().size());
    p->release();
}

TEST_F(EffectsTest, SelfRotationFacesTheWayItMoves) {
    SelfRotationSprite* s = SelfRotationSprite::create("arrow.png");
    ASSERT_NE(nullptr, s);
    scene->addChild(s);
    s->setPosition(ccp(0, 50));
    frames(1);
    EXPECT_FLOAT_EQ(0, s->getRotation());
    // The first move went up from the origin and gave 0; this one goes down and gives 180.
    s->setPosition(ccp(0, 10));
    frames(1);
    EXPECT_FLOAT_EQ(180, s->getRotation());
    frames(1);  // not moved: kept
    EXPECT_FLOAT_EQ(180, s->getRotation());
}

}  // namespace
