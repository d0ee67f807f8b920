/*
 * Drives the shared SimpleAudioEngine with files from the audio fixture folder and checks what it
 * reports back: music state, effect ids, voice limits, volumes, loaded files and log lines. The
 * fixture sets the resource root before a test and ends the engine after it, so effect ids and
 * volumes do not carry over into the next one. Within a test the calls build on each other, and
 * the checks on the first and last log line depend on their order.
 */
#include <gtest/gtest.h>

#include "SimpleAudioEngine.h"
#include "cocos2d.h"
#include "engine/ResourcesTestSupport.h"

using namespace CocosDenshion;
USING_NS_CC;
using restest::logLines;

namespace {

class AudioTest : public restest::ResourcesTest {
protected:
    void SetUp() override {
        ResourcesTest::SetUp();
        CCFileUtils::sharedFileUtils()->setResourceRoot(restest::fixture("audio"));
    }
    void TearDown() override {
        SimpleAudioEngine::end();
        ResourcesTest::TearDown();
    }
    // Runs when gtest constructs the fixture object, once per test and before SetUp. The pointer
    // goes stale once end() is called, so a test that ends the engine itself has to fetch it
    // again.
    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
};

TEST_F(AudioTest, MusicFollowsASequenceOfCalls) {
    using S = SimpleAudioEngine::MusicState;
    struct Step {
        const char* call;
        S state;
    } steps[] = {
        {"play", S::Playing},   {"pause", S::Paused},   {"pause", S::Paused},
        {"resume", S::Playing}, {"rewind", S::Playing}, {"stop", S::Stopped},
        {"resume", S::Stopped}, {"rewind", S::Playing}, {"missing", S::Stopped},
    };
    // The engine is not reset between steps, so each expected state also depends on the steps
    // before it: "resume" gives Playing after a pause but stays Stopped after a stop, while
    // "rewind" starts the music again even from Stopped.
    for (const Step& step : steps) {
        std::string call = step.call;
        if (call == "play") audio->playBackgroundMusic("music/bgm_title.mp3", true);
        if (call == "pause") audio->pauseBackgroundMusic();
        if (call == "resume") audio->resumeBackgroundMusic();
        if (call == "rewind") audio->rewindBackgroundMusic();
        if (call == "stop") audio->stopBackgroundMusic();
        if (call == "missing") audio->playBackgroundMusic("music/none.mp3", true);
        EXPECT_EQ(audio->getMusicState(), step.state) << call;
        EXPECT_EQ(audio->isBackgroundMusicPlaying(), step.state == S::Playing) << call;
    }
    // The failed play stopped the music but left the path of the last file that was found.
    EXPECT_EQ(audio->getBackgroundMusicPath(), "music/bgm_title.mp3");
    EXPECT_TRUE(audio->isBackgroundMusicLooping());
    // Both rewinds count, the one during playback and the one that restarted stopped music.
    EXPECT_EQ(audio->getBackgroundMusicRewindCount(), 2);
    EXPECT_TRUE(audio->willPlayBackgroundMusic());
    EXPECT_NE(logLines().front().find("music \"music/bgm_title.mp3\" looped"), std::string::npos);
    EXPECT_NE(logLines().back().find("no sound file \"music/none.mp3\""), std::string::npos);
}

TEST_F(AudioTest, EffectsGetIdsAndKeepTheirOwnState) {
    unsigned click = audio->playEffect("sound/button_click.mp3");
    unsigned loop = audio->playEffect("sound/rune_enter_loop", true);  // a file without extension
    EXPECT_EQ(click, 1u);
    EXPECT_EQ(loop, 2u);
    EXPECT_EQ(audio->playEffect("sound/none.mp3"), 0u);
    EXPECT_EQ(audio->getActiveEffects().size(), 2u);

    audio->pauseEffect(loop);
    EXPECT_TRUE(audio->getEffect(loop)->paused);
    EXPECT_FALSE(audio->getEffect(click)->paused);
    audio->pauseAllEffects();
    // Resuming one effect after pauseAllEffects works on its own; the loop stays paused until
    // resumeAllEffects.
    audio->resumeEffect(click);
    EXPECT_FALSE(audio->getEffect(click)->paused);
    audio->resumeAllEffects();
    EXPECT_FALSE(audio->getEffect(loop)->paused);

    audio->stopEffect(loop);
    EXPECT_EQ(audio->getEffect(loop), nullptr);
    audio->stopEffect(0);  // the id of a failed play
    audio->stopEffect(99);
    EXPECT_EQ(audio->getActiveEffects().size(), 1u);
    audio->stopAllEffects();
    EXPECT_TRUE(audio->getActiveEffects().empty());
    EXPECT_NE(logLines().front().find("effect 1 \"sound/button_click.mp3\""), std::string::npos);
}

TEST_F(AudioTest, OneShotEffectsGiveUpTheirVoicesButLoopsKeepThem) {
    unsigned loop = audio->playEffect("sound/rune_enter_loop", true);
    // With the loop, which took id 1, this makes kMaxVoices + 11 plays, so 11 one-shots have to
    // give way, starting at id 2.
    for (size_t i = 0; i < SimpleAudioEngine::kMaxVoices + 10; ++i)
        audio->playEffect("sound/button_click.mp3");
    EXPECT_EQ(audio->getActiveEffects().size(), SimpleAudioEngine::kMaxVoices);
    ASSERT_NE(audio->getEffect(loop), nullptr);
    EXPECT_EQ(audio->getEffect(2), nullptr);  // the oldest one-shot
}

TEST_F(AudioTest, VolumesClampAndPreloadUnloadTrackFiles) {
    audio->setBackgroundMusicVolume(0.25f);
    audio->setEffectsVolume(1.5f);
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.25f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f);
    audio->setEffectsVolume(-1.0f);
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.0f);

    audio->preloadEffect("sound/button_click.mp3");
    audio->preloadEffect("sound/none.mp3");
    audio->preloadBackgroundMusic("music/bgm_title.mp3");
    EXPECT_TRUE(audio->isEffectLoaded("sound/button_click.mp3"));
    EXPECT_FALSE(audio->isEffectLoaded("sound/none.mp3"));
    EXPECT_TRUE(audio->isMusicLoaded("music/bgm_title.mp3"));
    unsigned id = audio->playEffect("sound/button_click.mp3", true);
    audio->unloadEffect("sound/button_click.mp3");
    EXPECT_FALSE(audio->isEffectLoaded("sound/button_click.mp3"));
    // Unloading a file also ends an effect still playing from it, even a looping one.
    EXPECT_EQ(audio->getEffect(id), nullptr);
}

TEST_F(AudioTest, EndLeavesAFreshEngine) {
    audio->playBackgroundMusic("music/bgm_title.mp3");
    audio->setEffectsVolume(0.5f);
    SimpleAudioEngine::end();
    audio = SimpleAudioEngine::sharedEngine();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 1.0f);
    // Numbering restarts at 1 with the new engine.
    EXPECT_EQ(audio->playEffect("sound/button_click.mp3"), 1u);
}

}  // namespace
