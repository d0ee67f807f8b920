#pragma once
// The audio engine's interface. No sound device is driven here: the stand-in keeps what would be
// playing, so the game's sound logic runs and tests read the state back.
#include <map>
#include <set>
#include <string>
#include <vector>

namespace CocosDenshion {

class SimpleAudioEngine {
public:
    static SimpleAudioEngine* sharedEngine();
    // Stops everything and deletes the engine; the next sharedEngine() makes a fresh one.
    static void end();

    void preloadBackgroundMusic(const char* pszFilePath);
    void playBackgroundMusic(const char* pszFilePath, bool bLoop = false);
    void stopBackgroundMusic(bool bReleaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool willPlayBackgroundMusic();
    bool isBackgroundMusicPlaying();
    float getBackgroundMusicVolume() const { return m_musicVolume; }
    void setBackgroundMusicVolume(float volume);

    float getEffectsVolume() const { return m_effectsVolume; }
    void setEffectsVolume(float volume);
    // A sound id (1 and up), or 0 when the file does not exist.
    unsigned int playEffect(const char* pszFilePath, bool bLoop = false, float pitch = 1.0f, float pan = 0.0f,
                            float gain = 1.0f);
    void pauseEffect(unsigned int nSoundId);
    void pauseAllEffects();
    void resumeEffect(unsigned int nSoundId);
    void resumeAllEffects();
    void stopEffect(unsigned int nSoundId);
    void stopAllEffects();
    void preloadEffect(const char* pszFilePath);
    void unloadEffect(const char* pszFilePath);

    // Read-back for tests and the headless runner.
    enum class MusicState { Stopped, Playing, Paused };
    struct Effect {
        std::string path;
        bool loop;
        bool paused;
    };
    MusicState getMusicState() const { return m_musicState; }
    const std::string& getBackgroundMusicPath() const { return m_musicPath; }
    bool isBackgroundMusicLooping() const { return m_musicLoop; }
    int getBackgroundMusicRewindCount() const { return m_rewinds; }
    // Effects that would still sound: looped ones until stopped; one-shot ones until they are the
    // oldest of kMaxVoices, as a mixer reuses its voices.
    const std::map<unsigned int, Effect>& getActiveEffects() const { return m_effects; }
    const Effect* getEffect(unsigned int nSoundId) const;
    bool isEffectLoaded(const std::string& path) const { return m_loadedEffects.count(path) != 0; }
    bool isMusicLoaded(const std::string& path) const { return m_loadedMusic.count(path) != 0; }
    static constexpr size_t kMaxVoices = 32;

private:
    SimpleAudioEngine() = default;
    // The full path of an existing sound file, or empty (with a log line) when there is none.
    std::string locate(const char* pszFilePath, const char* what);
    void trimVoices();

    MusicState m_musicState = MusicState::Stopped;
    std::string m_musicPath;
    bool m_musicLoop = false;
    int m_rewinds = 0;
    float m_musicVolume = 1.0f;
    float m_effectsVolume = 1.0f;
    unsigned int m_nextSoundId = 1;
    std::map<unsigned int, Effect> m_effects;
    std::set<std::string> m_loadedEffects;
    std::set<std::string> m_loadedMusic;
};

}  // namespace CocosDenshion
