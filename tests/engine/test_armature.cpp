// Armature export files, the animation clock on its own, and armature nodes on the director.
#include <filesystem>
#include <string>
#include <vector>

#include "CocoStudio/Armature/CCArmature.h"
#include "CocoStudio/Armature/animation/CCArmatureAnimation.h"
#include "CocoStudio/Armature/utils/CCArmatureDataManager.h"
#include "CocoStudio/Armature/utils/CCDataReaderHelper.h"
#include "EngineTestSupport.h"
#include "particle_nodes/CCParticleSystemQuad.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// One tick, the same step as the director's clock, so tick counts agree between the animation
// tests and the node tests.
constexpr float kFrame = 1.0f / 30;
const char* kConfig = "armature/testarm.ExportJson";

// Shared by the fixtures below and cleared in SetUp(). A test clears it again right before a step
// that must log, so older lines cannot satisfy the check.
std::vector<std::string> g_logLines;
void captureLog(LogLevel, const std::string& line) {
    g_logLines.push_back(line);
}

// Records every event with the tick it arrived in.
class EventLog : public CCObject {
public:
    // Raised by the fixtures' ticks() before each update, so events of the first update carry 1.
    int tick = 0;
    std::vector<std::string> events;
    void onMovement(CCArmature*, MovementEventType type, const char* id) {
        // Indexed by the event type, so the order must be that of MovementEventType. An entry
        // reads "2 START attack".
        static const char* names[] = {"START", "COMPLETE", "LOOP_COMPLETE"};
        events.push_back(std::to_string(tick) + " " + names[type] + " " + id);
    }
    // origin is the frame the keyframe sits on, not the playhead: "hit@6" still says 6 when a
    // looping playhead first passes it at 7.
    void onFrame(CCBone*, const char* evt, int origin, int) {
        events.push_back(std::to_string(tick) + " frame " + evt + "@" + std::to_string(origin));
    }
};

class ArmatureDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        CCFileUtils::sharedFileUtils()->setResourceRoot(QOR_TEST_FIXTURES "/engine");
        g_logLines.clear();
        setLogSink(captureLog);
    }
    void TearDown() override {
        // The sink goes first so that the purges cannot write to the log. No main loop runs here
        // to drain the autorelease pool, so pop() does it once the caches are gone.
        setLogSink(nullptr);
        CCArmatureDataManager::purge();
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        CCTextureCache::purgeSharedTextureCache();
        CCFileUtils::purgeFileUtils();
        CCPoolManager::sharedPoolManager()->pop();
    }
    CCArmatureDataManager* manager() { return CCArmatureDataManager::sharedArmatureDataManager(); }
};

TEST_F(ArmatureDataTest, ExportFileGivesBonesMovementsAndImages) {
    ASSERT_TRUE(manager()->addArmatureFileInfo("armature/testarm0.png", "armature/testarm0.plist", kConfig));
    CCArmatureData* arm = manager()->getArmatureData("testarm");
    ASSERT_NE(arm, nullptr);
    ASSERT_EQ(arm->boneDataDic->count(), 2u);
    CCBoneData* armBone = arm->getBoneData("arm");
    ASSERT_NE(armBone, nullptr);
    EXPECT_EQ(armBone->parentName, "body");
    EXPECT_FLOAT_EQ(armBone->y, 8);
    EXPECT_EQ(armBone->zOrder, 1);
    auto* display = static_cast<CCSpriteDisplayData*>(arm->getBoneData("body")->getDisplayData(0));
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->displayType, CS_DISPLAY_SPRITE);
    EXPECT_EQ(display->displayName, "testarm_body.png");
    EXPECT_FLOAT_EQ(display->skinData.y, 4);

    CCAnimationData* anim = manager()->getAnimationData("testarm");
    ASSERT_NE(anim, nullptr);
    // The order counts: playByIndex(1) means "attack" because it is second here.
    EXPECT_EQ(anim->movementNames, (std::vector<std::string>{"idle", "attack"}));
    CCMovementData* attack = anim->getMovement("attack");
    EXPECT_EQ(attack->duration, 11);
    EXPECT_EQ(attack->durationTo, 4);
    EXPECT_FALSE(attack->loop);
    CCMovementBoneData* body = attack->getMovementBoneData("body");
    ASSERT_EQ(body->getFrameCount(), 3);
    // Each keyframe lasts until the next; the last one until the movement's end.
    EXPECT_EQ(body->getFrameData(0)->duration, 6);
    // With keys on frames 0, 6 and 10 of 11 frames, the spans are 6, 4 and 1.
    EXPECT_EQ(body->getFrameData(1)->duration, 4);
    EXPECT_EQ(body->getFrameData(2)->duration, 1);
    EXPECT_EQ(body->getFrameData(1)->strEvent, "hit");
    EXPECT_TRUE(body->getFrameData(2)->isUseColorInfo);
    EXPECT_EQ(body->getFrameData(2)->a, 128);
    // Without tweening the arm holds its first key and then jumps to this one, which
    // PoseFollowsTheKeyframes relies on.
    EXPECT_FALSE(attack->getMovementBoneData("arm")->getFrameData(1)->isTween);

    CCTextureData* tex = manager()->getTextureData("testarm_arm");
    ASSERT_NE(tex, nullptr);
    EXPECT_FLOAT_EQ(tex->pivotY, 0);
    EXPECT_FLOAT_EQ(tex->height, 8);
}

TEST_F(ArmatureDataTest, FileIsReadOnceAndRemovedWhole) {
    ASSERT_TRUE(manager()->addArmatureFileInfo(kConfig));
    CCArmatureData* first = manager()->getArmatureData("testarm");
    // The sheet the file lists, beside it, is in the frame cache.
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("testarm_arm.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect().size, CCSize(4, 8));
    // A second sheet for the same file: the data stays the one already read.
    ASSERT_TRUE(manager()->addArmatureFileInfo("armature/testarm0.png", "armature/testarm0.plist", kConfig));
    // Compares pointers, so reading the file again into a new object would fail even with equal
    // content.
    EXPECT_EQ(manager()->getArmatureData("testarm"), first);
    EXPECT_TRUE(manager()->isLoaded(kConfig));

    // One call takes out the whole set the file brought in: armature, animation and texture data,
    // and the frames of its sheet. The pointer in first is not for use after this.
    manager()->removeArmatureFileInfo(kConfig);
    EXPECT_EQ(manager()->getArmatureData("testarm"), nullptr);
    EXPECT_EQ(manager()->getAnimationData("testarm"), nullptr);
    EXPECT_EQ(manager()->getTextureData("testarm_body"), nullptr);
    EXPECT_FALSE(manager()->isLoaded(kConfig));
    EXPECT_EQ(CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName("testarm_arm.png"), nullptr);
    ASSERT_TRUE(manager()->addArmatureFileInfo(kConfig));  // and can come back
    EXPECT_NE(manager()->getArmatureData("testarm"), nullptr);
}

// The files are found by listing the directory, so a new bad file is covered as soon as it is
// added. For each one the load must fail, log at least one line, and leave both registries empty,
// so nothing read before the error may stay behind.
TEST_F(ArmatureDataTest, CorpusOfBadExportFilesRegistersNothing) {
    namespace fs = std::filesystem;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(QOR_TEST_FIXTURES "/engine/corpus/armature")) {
        g_logLines.clear();
        std::string rel = "corpus/armature/" + entry.path().filename().string();
        EXPECT_FALSE(manager()->addArmatureFileInfo(rel.c_str())) << rel;
        EXPECT_FALSE(g_logLines.empty()) << rel;
        EXPECT_EQ(manager()->getArmatureDatas()->count(), 0u) << rel;
        EXPECT_EQ(manager()->getAnimationDatas()->count(), 0u) << rel;
        ++files;
    }
    // Guards against an empty or shrunken directory, with which the loop would pass without
    // testing much.
    EXPECT_GE(files, 12);
    EXPECT_FALSE(manager()->addArmatureFileInfo("a.png", "a.plist", "armature/missing.ExportJson"));
}

TEST(ArmatureEasing, EndsAreFixedAndFamiliesDiffer) {
    for (int type = Linear; type <= Bounce_EaseInOut; ++type) {
        EXPECT_NEAR(ccTweenTo(0, CCTweenType(type)), 0, 1e-3) << type;
        EXPECT_NEAR(ccTweenTo(1, CCTweenType(type)), 1, 1e-3) << type;
    }
    EXPECT_FLOAT_EQ(ccTweenTo(0.5f, Linear), 0.5f);
    // Quadratic curves at 0.5: in gives 0.5 * 0.5 = 0.25, out mirrors it to 0.75, and in-out
    // crosses the middle.
    EXPECT_FLOAT_EQ(ccTweenTo(0.5f, Quad_EaseIn), 0.25f);
    EXPECT_FLOAT_EQ(ccTweenTo(0.5f, Quad_EaseOut), 0.75f);
    EXPECT_FLOAT_EQ(ccTweenTo(0.5f, Quad_EaseInOut), 0.5f);
    EXPECT_LT(ccTweenTo(0.2f, Back_EaseIn), 0);  // back goes behind the start first
}

// The animation on its own, driven tick by tick as the armature's update does.
class ArmatureAnimationTest : public ArmatureDataTest {
protected:
    void SetUp() override {
        ArmatureDataTest::SetUp();
        ASSERT_TRUE(manager()->addArmatureFileInfo(kConfig));
        // No armature is attached, so the animation data and one tween per bone are added by hand.
        // The tweens carry the bone names of the export file.
        animation = CCArmatureAnimation::create(nullptr);
        animation->setAnimationData(manager()->getAnimationData("testarm"));
        body = CCTween::create("body");
        arm = CCTween::create("arm");
        animation->addTween(body);
        animation->addTween(arm);
        log = new EventLog();
        animation->setMovementEventCallFunc(log, movementEvent_selector(EventLog::onMovement));
        animation->setFrameEventCallFunc(log, frameEvent_selector(EventLog::onFrame));
    }
    void TearDown() override {
        log->release();
        ArmatureDataTest::TearDown();
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            ++log->tick;
            animation->update(kFrame);
        }
    }

    CCArmatureAnimation* animation = nullptr;
    CCTween* body = nullptr;
    CCTween* arm = nullptr;
    EventLog* log = nullptr;
};

// Export frames are 1/60 s: each 1/30 s tick moves the playhead two frames. "attack" has 11
// frames (0..10) and blends in over 4 frames.
TEST_F(ArmatureAnimationTest, EventsArriveAtTheExpectedTicks) {
    struct Case {
        const char* name;
        // -1 takes the movement's own value from the file: attack blends over 4 frames and does
        // not loop, idle loops. Otherwise durationTo is a blend length in frames, with 0 for no
        // blend.
        int durationTo, loop;
        float speed;
        int runTicks;
        std::vector<std::string> expected;
    };
    // First row: the 4 frame blend takes two ticks, START comes with the playhead at 0, three more
    // ticks reach frame 6 and another two reach 10. Without a blend the first tick both starts and
    // moves to 2, so the events come at 1, 3 and 5. At half speed a tick is one frame, giving 6
    // and 10. A looping attack uses all 11 frames: tick 6 gives 12, which wraps to 1, tick 9
    // passes frame 6 at 7, and tick 11 wraps again at 11.
    const Case cases[] = {
        {"attack", -1, -1, 1, 9, {"2 START attack", "5 frame hit@6", "7 COMPLETE attack"}},
        {"attack", 0, -1, 1, 9, {"1 START attack", "3 frame hit@6", "5 COMPLETE attack"}},
        {"attack", 0, -1, 0.5f, 12, {"1 START attack", "6 frame hit@6", "10 COMPLETE attack"}},
        {"idle",
         -1,
         -1,
         1,
         9,
         {"1 START idle", "2 frame step@4", "4 LOOP_COMPLETE idle", "6 frame step@4",
          "8 LOOP_COMPLETE idle"}},
        {"attack",
         0,
         1,
         1,
         12,
         {"1 START attack", "3 frame hit@6", "6 LOOP_COMPLETE attack", "9 frame hit@6",
          "11 LOOP_COMPLETE attack"}},
    };
    for (const Case& c : cases) {
        // Expected ticks count from play(). One animation serves all the cases, so the counter and
        // log start over while play() replaces the movement before it.
        log->tick = 0;
        log->events.clear();
        animation->setSpeedScale(c.speed);
        animation->play(c.name, c.durationTo, -1, c.loop);
        ticks(c.runTicks);
        EXPECT_EQ(log->events, c.expected) << c.name << " to " << c.durationTo << " speed " << c.speed;
    }
}

TEST_F(ArmatureAnimationTest, PoseFollowsTheKeyframes) {
    animation->play("attack", 0);
    ticks(2);  // playhead at frame 4: body between x 0 (frame 0) and x 30 (frame 6)
    EXPECT_FLOAT_EQ(animation->getCurrentFrame(), 4);
    // Four of the six frames to the next key: 30 * 4/6 = 20, and the scale, going from 1 to 2, is
    // as far along.
    EXPECT_NEAR(body->getTweenData().x, 20, 1e-4);
    EXPECT_NEAR(body->getTweenData().scaleX, 1 + 4.0f / 6, 1e-4);
    EXPECT_EQ(arm->getTweenData().displayIndex, 0);
    ticks(2);  // frame 8: the arm's second keyframe hides it and does not tween
    EXPECT_EQ(arm->getTweenData().displayIndex, -1);
    ticks(1);  // frame 10, the end: the last keyframe's pose and colour
    EXPECT_TRUE(animation->isComplete());
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FLOAT_EQ(body->getTweenData().x, 40);
    EXPECT_EQ(body->getTweenData().a, 128);
    ticks(3);  // a complete movement holds its last pose
    EXPECT_FLOAT_EQ(body->getTweenData().x, 40);
}

TEST_F(ArmatureAnimationTest, BlendStartsFromThePoseHeld) {
    animation->play("attack", 0);
    ticks(5);  // body at x 40
    // A blend of 4 frames lasts two ticks. It starts from the pose held, x 40, so one tick in, x
    // is 20.
    animation->play("idle", 4);
    ticks(1);  // halfway from x 40 to idle's first frame (x 0)
    EXPECT_TRUE(animation->isBlending());
    EXPECT_NEAR(body->getTweenData().x, 20, 1e-4);
    ticks(1);
    EXPECT_FALSE(animation->isBlending());
    EXPECT_NEAR(body->getTweenData().x, 0, 1e-4);
}

TEST_F(ArmatureAnimationTest, IndexNamesPauseAndStop) {
    EXPECT_EQ(animation->getMovementCount(), 2);
    // Index 1 is the second name in the movement list. One tick moves to frame 2, the ten paused
    // ticks add nothing, and four more after resume() reach frame 10.
    animation->playByIndex(1, 0);
    EXPECT_EQ(animation->getCurrentMovementID(), "attack");
    ticks(1);
    animation->pause();
    ticks(10);
    EXPECT_FALSE(animation->isComplete());
    EXPECT_FLOAT_EQ(animation->getCurrentFrame(), 2);
    animation->resume();
    ticks(4);
    EXPECT_TRUE(animation->isComplete());

    // Unknown movements change nothing and say so.
    g_logLines.clear();
    // Index 0 is valid and switches to idle; the two calls after it are refused, giving two log
    // lines in all, and idle stays current.
    animation->playWithIndex(0);
    animation->playByIndex(7);
    animation->play("fly");
    EXPECT_EQ(animation->getCurrentMovementID(), "idle");
    EXPECT_EQ(g_logLines.size(), 2u);

    animation->stop();
    EXPECT_TRUE(animation->isComplete());
    // Idle loops, so if stop() had left it running, the five ticks below would bring new events.
    log->events.clear();
    ticks(5);
    EXPECT_TRUE(log->events.empty());
}

// A callback that plays the next movement, as screens chain them.
class Chainer : public CCObject {
public:
    CCArmatureAnimation* animation = nullptr;
    int completes = 0;
    void onMovement(CCArmature*, MovementEventType type, const char*) {
        // Counts each COMPLETE but chains only on the first; otherwise attack would restart
        // without end.
        if (type == COMPLETE && ++completes == 1) animation->play("attack", 0);
    }
};

// play() is called from inside update(). isPlaying() after tick 5 shows that the finishing
// movement does not overwrite the state of the new one, whose own COMPLETE follows five ticks
// later.
TEST_F(ArmatureAnimationTest, CallbackMayPlayTheNextMovement) {
    Chainer chainer;
    chainer.animation = animation;
    animation->setMovementEventCallFunc(&chainer, movementEvent_selector(Chainer::onMovement));
    animation->play("attack", 0);
    ticks(5);
    EXPECT_EQ(chainer.completes, 1);
    EXPECT_TRUE(animation->isPlaying());
    ticks(5);
    EXPECT_EQ(chainer.completes, 2);
    // chainer is on the stack, but the animation lives until the pool is drained in TearDown(), so
    // it must not keep the pointer.
    animation->setMovementEventCallFunc(nullptr, nullptr);
}

// The armature node in a running scene on the director's fixed 1/30 s clock.
class ArmatureNodeTest : public enginetest::DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        CCFileUtils::sharedFileUtils()->setResourceRoot(QOR_TEST_FIXTURES "/engine");
        CCTextureCache::setPlaceholdersEnabled(false);
        g_logLines.clear();
        setLogSink(captureLog);
        // Has to come before CCArmature::create(), which finds its data by name and returns null
        // for a name that is not registered.
        ASSERT_TRUE(CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
            "armature/testarm0.png", "armature/testarm0.plist", kConfig));
        scene = runScene();
        armature = CCArmature::create("testarm");
        ASSERT_NE(armature, nullptr);
        scene->addChild(armature);
        log = new EventLog();
        armature->getAnimation()->setMovementEventCallFunc(log, movementEvent_selector(EventLog::onMovement));
        armature->getAnimation()->setFrameEventCallFunc(log, frameEvent_selector(EventLog::onFrame));
    }
    void TearDown() override {
        setLogSink(nullptr);
        // The base TearDown() runs before the log is released and the data purged: the armature in
        // the scene has the log as its callback target and was built from that data.
        DirectorTest::TearDown();
        log->release();
        CCArmatureDataManager::purge();
        CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        CCTextureCache::purgeSharedTextureCache();
        CCFileUtils::purgeFileUtils();
    }
    void ticks(int n) {
        for (int i = 0; i < n; ++i) {
            ++log->tick;
            director->mainLoop();
        }
    }

    CCScene* scene = nullptr;
    CCArmature* armature = nullptr;
    EventLog* log = nullptr;
};

TEST_F(ArmatureNodeTest, BuiltFromTheRegisteredData) {
    CCBone* body = armature->getBone("body");
    CCBone* arm = armature->getBone("arm");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->getParentBone(), body);
    EXPECT_EQ(armature->getAnimation()->getMovementCount(), 2);
    // Setup pose: the arm sits at (4, 8) on the body, shows its sprite from the sheet with the
    // atlas pivot, above the body.
    EXPECT_EQ(arm->getPosition(), CCPoint(4, 8));
    auto* armSprite = dynamic_cast<CCSprite*>(arm->getDisplayRenderNode());
    ASSERT_NE(armSprite, nullptr);
    EXPECT_EQ(armSprite->getContentSize(), CCSize(4, 8));
    EXPECT_EQ(armSprite->getAnchorPoint(), CCPoint(0.5f, 0));
    EXPECT_EQ(body->getDisplayRenderNode()->getPosition(), CCPoint(0, 4));  // its skin offset
    EXPECT_GT(arm->getZOrder(), body->getZOrder());

    g_logLines.clear();
    EXPECT_EQ(CCArmature::create("nobody"), nullptr);
    EXPECT_FALSE(g_logLines.empty());
}

TEST_F(ArmatureNodeTest, MovementCompleteArrivesAtTheExpectedFrame) {
    armature->getAnimation()->play("attack");  // blends in over 4 frames, then 10 frames to its end
    // The same ticks as the first row of EventsArriveAtTheExpectedTicks: going through the
    // director adds no delay.
    ticks(8);
    EXPECT_EQ(log->events,
              (std::vector<std::string>{"2 START attack", "5 frame hit@6", "7 COMPLETE attack"}));

    log->events.clear();
    log->tick = 0;
    armature->getAnimation()->playWithIndex(0);
    // Set after play(), the speed still applies to the running movement. At one frame per tick,
    // step is met on tick 4 and the 8 frame loop closes on ticks 8 and 16.
    armature->getAnimation()->setSpeedScale(0.5f);
    ticks(16);
    EXPECT_EQ(log->events, (std::vector<std::string>{"1 START idle", "4 frame step@4", "8 LOOP_COMPLETE idle",
                                                     "12 frame step@4", "16 LOOP_COMPLETE idle"}));
}

TEST_F(ArmatureNodeTest, BonesFollowThePose) {
    armature->getAnimation()->play("attack", 0);
    ticks(2);  // frame 4: body at x 20, scaled 1 + 4/6; the arm rides on it
    CCBone* body = armature->getBone("body");
    CCBone* arm = armature->getBone("arm");
    float s = 1 + 4.0f / 6;
    EXPECT_NEAR(body->getPositionX(), 20, 1e-3);
    EXPECT_NEAR(body->getScaleX(), s, 1e-4);
    // Bone positions are in the armature's space. The arm's setup offset (4, 8) is scaled by the
    // body, 5/3 here, so x is 20 + 6.67 and y is 13.33.
    EXPECT_NEAR(arm->getPositionX(), 20 + 4 * s, 1e-3);
    EXPECT_NEAR(arm->getPositionY(), 8 * s, 1e-3);
    ticks(2);  // frame 8: the arm's display is hidden
    EXPECT_EQ(arm->getDisplayIndex(), -1);
    EXPECT_EQ(arm->getDisplayRenderNode(), nullptr);
    ticks(1);  // frame 10: the body's colour keyframe, under the armature's own opacity
    armature->setOpacity(128);
    // The bone keeps the keyframe's opacity; the armature's own is multiplied in only for the
    // sprite, where 128 * 128 / 255 gives 64.
    EXPECT_EQ(body->getOpacity(), 128);
    EXPECT_TRUE(ccc3BEqual(body->getColor(), ccRED));
    auto* bodySprite = static_cast<CCSprite*>(body->getDisplayRenderNode());
    EXPECT_EQ(bodySprite->getDisplayedOpacity(), 128 * 128 / 255);
}

TEST_F(ArmatureNodeTest, BlendFunctionReachesEverySkin) {
    armature->setBlendFunc({GL_ONE, GL_ONE});
    armature->getAnimation()->play("attack", 0);
    // The blend function was set before play(), so it must still hold on the sprite once a frame
    // of the movement has been applied.
    ticks(1);
    auto* bodySprite = static_cast<CCSprite*>(armature->getBone("body")->getDisplayRenderNode());
    EXPECT_EQ(bodySprite->getBlendFunc().src, GLenum(GL_ONE));
    EXPECT_EQ(bodySprite->getBlendFunc().dst, GLenum(GL_ONE));
}

TEST_F(ArmatureNodeTest, PausedAnimationHoldsAndOffSceneArmatureWaits) {
    armature->getAnimation()->play("attack", 0);
    ticks(1);
    armature->getAnimation()->pause();
    ticks(10);
    EXPECT_FALSE(armature->getAnimation()->isComplete());
    armature->getAnimation()->resume();
    // Leaving the scene drops its reference, so the test holds one until addChild() takes over
    // again.
    armature->retain();
    armature->removeFromParentAndCleanup(false);  // not running: no clock
    ticks(10);
    EXPECT_FALSE(armature->getAnimation()->isComplete());
    scene->addChild(armature);
    armature->release();
    // One of attack's five ticks was used before the pause, so four are left. Progress made while
    // paused or off the scene would have completed it in the checks above.
    ticks(4);
    EXPECT_TRUE(armature->getAnimation()->isComplete());
}

// Screens remove a finished effect from its COMPLETE callback.
class Remover : public CCObject {
public:
    // Runs inside the armature's own update and drops the scene's reference, so code after the
    // callback may not count on the armature still being there.
    void onMovement(CCArmature* armature, MovementEventType type, const char*) {
        if (type == COMPLETE) armature->removeFromParentAndCleanup(true);
    }
};

TEST_F(ArmatureNodeTest, CompleteCallbackMayRemoveTheArmature) {
    Remover remover;
    armature->getAnimation()->setMovementEventCallFunc(&remover, movementEvent_selector(Remover::onMovement));
    armature->getAnimation()->play("attack", 0);
    ticks(5);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    ticks(2);  // nothing of the armature is left to run
}

TEST_F(ArmatureNodeTest, BonesShowNestedArmaturesAndParticleSystems) {
    // One bone of nested shows testarm, whose data SetUp() has already registered.
    ASSERT_TRUE(CCArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(
        "armature/nested.ExportJson"));
    CCArmature* nested = CCArmature::create("nested");
    ASSERT_NE(nested, nullptr);
    scene->addChild(nested);
    auto* inner = dynamic_cast<CCArmature*>(nested->getBone("inner")->getDisplayRenderNode());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getName(), "testarm");
    EXPECT_EQ(inner->getParentBone(), nested->getBone("inner"));
    // The particle plist is found beside the export file, and its system runs with the armature.
    auto* spark = dynamic_cast<CCParticleSystemQuad*>(nested->getBone("spark")->getDisplayRenderNode());
    ASSERT_NE(spark, nullptr);
    // The plist path is the export file's directory joined with a relative name, and the ".."
    // stays in it as written.
    EXPECT_EQ(spark->getPlistFile(), "armature/../particles/emit.plist");
    ticks(4);
    EXPECT_EQ(spark->getParticleCount(), 1u);
    EXPECT_EQ(nested->getBone("spark")->getPosition(), CCPoint(10, 20));
}

}  // namespace
