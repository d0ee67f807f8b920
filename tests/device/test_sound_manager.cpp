// The sound manager: its tables, volumes, the mute switch and the three fade phases.
#include "SimpleAudioEngine.h"
#include "support/StaticDataFixture.h"
#include "device/sound/CGameSoundManager.h"
#include "device/sound/CGameSoundTables.h"
#include "support/CCUserDefault.h"

USING_NS_CC;
using CocosDenshion::SimpleAudioEngine;

namespace {

class SoundManagerTest : public StaticDataTest {
protected:
    // The base fixture runs first because the files go under its resourceDir(). Their content is
    // just a word: the cases look at paths, volumes and flags, not at sound.
    void SetUp() override {
        StaticDataTest::SetUp();
        CCUserDefault::purgeSharedUserDefault();
        for (const char* f :
             {"music/bgm_title.mp3", "music/bgm_map.mp3", "music/bgm_victory.mp3", "sound/button_click.mp3"})
            writeFile(resourceDir() + f, "audio");
    }
    // The manager goes first, while the director that updates it and the engine it drives still
    // exist; the base fixture, set up first, is torn down last.
    void TearDown() override {
        CGameSoundManager::purge();
        CCDirector::purgeSharedDirector();
        SimpleAudioEngine::end();
        CCUserDefault::purgeSharedUserDefault();
        StaticDataTest::TearDown();
    }
    static SimpleAudioEngine* audio() { return SimpleAudioEngine::sharedEngine(); }
    // Makes the manager if there is none, so a call after purge() gives a new one that starts from
    // the stored settings.
    static CGameSoundManager* sound() { return CGameSoundManager::getInstance(); }
};

TEST_F(SoundManagerTest, Tables) {
    const auto& effects = CGameSoundTables::effectTable();
    // The numbers 0 to 183 without 32 make 183 entries, so the size is one less than the count of
    // numbers in that range.
    EXPECT_EQ(183u, effects.size());
    EXPECT_EQ(0u, effects.count(32));
    struct {
        int number;
        const char* file;
    } cases[] = {
        {0, "sound/get_coin.mp3"},
        {9, "sound/b_atk_3_3.mp3"},
        {19, "sound/b_start.mp3"},
        {21, "sound/rune_enter_loop"},
        {31, "sound/level_up.mp3"},
        {37, "sound/button_click.mp3"},
        {38, "sound/b_skill_1_active.mp3"},
        {116, "sound/b_skill_58_active.mp3"},
        {131, "sound/b_skill_76_active.mp3"},
        {132, "sound/boss/b_boss_dragon_die.mp3"},
        {167, "sound/boss/b_boss_world_flame.mp3"},
        {169, "sound/g_ftue_2.mp3"},
        {170, "sound/g_lv_2.mp3"},
        {183, "sound/g_lv_15.mp3"},
    };
    // The file names are compared as they stand, number 21 without an extension too; at() throws
    // on a missing number instead of adding an entry.
    for (const auto& c : cases) EXPECT_EQ(c.file, effects.at(c.number)) << c.number;
    EXPECT_EQ(11u, CGameSoundTables::musicTable().size());
    EXPECT_EQ("music/bgm_battle_dragon.mp3", CGameSoundTables::musicTable().at(4000));
}

TEST_F(SoundManagerTest, VolumesReachTheEngineOncePerChange) {
    sound()->setMasterVolume(0.5f);
    sound()->setMusicVolume(0.5f);
    sound()->setEffectVolume(0.8f);
    // The engine gets each volume times the master: 0.5 * 0.5 = 0.25 for music and 0.5 * 0.8 = 0.4
    // for effects.
    sound()->update(1 / 30.f);
    EXPECT_FLOAT_EQ(0.25f, audio()->getBackgroundMusicVolume());
    EXPECT_FLOAT_EQ(0.4f, audio()->getEffectsVolume());
    // Nothing changed: the engine's volume is left alone.
    audio()->setBackgroundMusicVolume(0.9f);
    sound()->update(1 / 30.f);
    // The 0.9 was set behind the manager's back; a manager that wrote its volume on every update
    // would have put 0.25 back.
    EXPECT_FLOAT_EQ(0.9f, audio()->getBackgroundMusicVolume());
}

TEST_F(SoundManagerTest, MuteIsStoredAndSilencesBoth) {
    // A stored true means muted, the reverse of what the key suggests.
    CCUserDefault::sharedUserDefault()->setBoolForKey("openSound", true);
    EXPECT_TRUE(sound()->isMuted());
    sound()->update(1 / 30.f);
    EXPECT_FLOAT_EQ(0.f, audio()->getBackgroundMusicVolume());
    EXPECT_FLOAT_EQ(0.f, audio()->getEffectsVolume());
    // Muting works through the volumes and does not refuse the effect: the caller still gets a
    // valid handle.
    EXPECT_GT(sound()->playEffect(37, false), 0);

    sound()->setMuted(false);
    sound()->update(1 / 30.f);
    EXPECT_FLOAT_EQ(1.f, audio()->getBackgroundMusicVolume());
    // The switch survives a restart.
    CGameSoundManager::purge();
    // Both singletons are dropped, so the next manager can learn the switch only from what was
    // stored.
    CCUserDefault::purgeSharedUserDefault();
    EXPECT_FALSE(sound()->isMuted());
    sound()->setMuted(true);
    CGameSoundManager::purge();
    CCUserDefault::purgeSharedUserDefault();
    EXPECT_TRUE(sound()->isMuted());
}

TEST_F(SoundManagerTest, EffectsAndMusicByNumber) {
    // The gap in the table and the first number past its end both give -1, not a handle.
    EXPECT_EQ(-1, sound()->playEffect(32, false));
    EXPECT_EQ(-1, sound()->playEffect(184, false));
    int handle = sound()->playEffect(37, true);
    ASSERT_GT(handle, 0);
    ASSERT_NE(nullptr, audio()->getEffect(unsigned(handle)));
    EXPECT_TRUE(audio()->getEffect(unsigned(handle))->loop);
    // A caller may pass on the -1 of a failed playEffect: the effect already playing is left
    // alone.
    CGameSoundManager::stopEffect(-1);
    EXPECT_NE(nullptr, audio()->getEffect(unsigned(handle)));
    CGameSoundManager::stopEffect(handle);
    EXPECT_EQ(nullptr, audio()->getEffect(unsigned(handle)));

    sound()->playMusic(1000);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio()->isBackgroundMusicLooping());
    EXPECT_EQ(1000, sound()->getCurrentMusic());
    sound()->playMusic(77);  // not in the table: silence
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    // The number asked for is kept even though nothing plays, so getCurrentMusic() does not tell
    // whether there is sound.
    EXPECT_EQ(77, sound()->getCurrentMusic());
    sound()->playMusic(0);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

TEST_F(SoundManagerTest, ZeroLengthFadeTakesThreeUpdates) {
    sound()->playMusic(1000);
    sound()->fadeToMusic(2000, 0, 0, 0);
    // Each update finishes one phase even at length zero: the first ends the fade-out with 1000
    // still current, the second ends the silence and starts 2000 at factor 0, the third ends the
    // fade-in at 1.
    struct Step {
        float factor;
        bool fading;
        int music;
    } steps[] = {{0.f, true, 1000}, {0.f, true, 2000}, {1.f, false, 2000}};
    for (const Step& s : steps) {
        sound()->update(1 / 30.f);
        EXPECT_FLOAT_EQ(s.factor, sound()->getFadeFactor());
        EXPECT_EQ(s.fading, sound()->isFading());
        EXPECT_EQ(s.music, sound()->getCurrentMusic());
    }
    EXPECT_TRUE(audio()->getBackgroundMusicPath().find("bgm_map.mp3") != std::string::npos);
    // The engine's volume is checked one update after the factor reached 1, so the case does not
    // ask for both in the same update.
    sound()->update(1 / 30.f);
    EXPECT_FLOAT_EQ(1.f, audio()->getBackgroundMusicVolume());
}

TEST_F(SoundManagerTest, TimedFadePhases) {
    sound()->playMusic(1000);
    sound()->fadeToMusic(2000, 1.0f, 0.5f, 1.0f);
    // fade-out 1 s, silence 0.5 s, fade-in 1 s, in steps of 0.25 s
    const float factors[] = {0.75f, 0.5f, 0.25f, 0.f, 0.f, 0.f, 0.f, 0.f, 0.25f, 0.5f, 0.75f, 1.f, 1.f};
    // The values fit phases that end on the update going past their length, with the excess
    // dropped. The fade-out reaches 0 at index 3 (1 s) and ends at index 4; the silence takes
    // indices 5 to 7, at 0.25, 0.5 and 0.75 s, and 2000 starts at index 7. The fade-in runs from
    // 0.25 at index 8 to 1 at index 11, and index 12 closes it.
    const int music[] = {1000, 1000, 1000, 1000, 1000, 1000, 1000, 2000, 2000, 2000, 2000, 2000, 2000};
    for (size_t i = 0; i < sizeof(factors) / sizeof(factors[0]); ++i) {
        sound()->update(0.25f);
        EXPECT_NEAR(factors[i], sound()->getFadeFactor(), 1e-5) << i;
        EXPECT_EQ(music[i], sound()->getCurrentMusic()) << i;
    }
    EXPECT_FALSE(sound()->isFading());
}

TEST_F(SoundManagerTest, FadeRestartsFromTheCurrentFactor) {
    sound()->playMusic(1000);
    // A fade to the music already current starts nothing, whatever its lengths.
    sound()->fadeToMusic(1000, 1, 1, 1);
    EXPECT_FALSE(sound()->isFading());
    sound()->fadeToMusic(2000, 1.0f, 0, 0);
    sound()->update(0.5f);
    EXPECT_NEAR(0.5f, sound()->getFadeFactor(), 1e-5);
    // The new fade replaces the target 2000 and falls from the current 0.5 over its own full
    // second: halfway through, 0.5 * 0.5 = 0.25.
    sound()->fadeToMusic(5000, 1.0f, 0, 0);
    sound()->update(0.5f);
    EXPECT_NEAR(0.25f, sound()->getFadeFactor(), 1e-5);
    // 0.5 + 0.6 = 1.1 s passes the fade-out's second; the next update ends the zero-length silence
    // and starts 5000.
    sound()->update(0.6f);
    sound()->update(0.1f);
    EXPECT_EQ(5000, sound()->getCurrentMusic());
    // A zero step in a zero-length phase keeps the factor a number.
    sound()->fadeToMusic(2000, 0, 0, 0);
    // The factor is still 0, as the fade-in of 5000 has not advanced; dividing the zero step by
    // the zero length would give NaN, which fails the comparison.
    sound()->update(0.f);
    EXPECT_FLOAT_EQ(0.f, sound()->getFadeFactor());
}

TEST_F(SoundManagerTest, UpdatesEveryFrameOfTheDirector) {
    CCDirector* director = CCDirector::sharedDirector();
    director->setClock(CCFixedClock::create());
    director->runWithScene(CCScene::create());
    // This case makes no update call itself, so the volume and the fade below can move only
    // through the director's frames.
    sound()->setMasterVolume(0.5f);
    director->mainLoop();
    director->mainLoop();
    EXPECT_FLOAT_EQ(0.5f, audio()->getBackgroundMusicVolume());
    sound()->playMusic(1000);
    sound()->fadeToMusic(2000, 0, 0, 0);
    // Three frames for the three zero-length phases, one each.
    for (int i = 0; i < 3; ++i) director->mainLoop();
    EXPECT_EQ(2000, sound()->getCurrentMusic());
    EXPECT_FALSE(sound()->isFading());
    // Purged between frames: no later frame reaches it.
    CGameSoundManager::purge();
    director->mainLoop();
    // Asks hasInstance() because sound() would make a new manager and hide the purge.
    EXPECT_FALSE(CGameSoundManager::hasInstance());
}

TEST_F(SoundManagerTest, SurvivesTheReturnToLoginButNotTheTeardown) {
    // Called just to make the manager, so that there is one to survive or to go.
    sound();
    CGameSceneDataManager::getInstance()->purge();
    EXPECT_TRUE(CGameSoundManager::hasInstance());
    // Made again after its purge, so the last check shows that the teardown removed it.
    CGameSceneDataManager::getInstance();
    // The director's end posts "OnGameClose" on its next frame.
    CCDirector* director = CCDirector::sharedDirector();
    director->runWithScene(CCScene::create());
    director->end();
    director->mainLoop();
    EXPECT_FALSE(CGameSoundManager::hasInstance());
    EXPECT_FALSE(CGameSceneDataManager::hasInstance());
}

}  // namespace
