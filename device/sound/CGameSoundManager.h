#pragma once
#include "cocos2d.h"

// Plays every sound of the game by number through the engine's audio engine: effects, and
// background music with a three-phase fade (out, silence, in) from one track to the next. Keeps
// the mute switch in the user default "openSound" (true means sound off) and the master, music
// and effect volumes, handed to the audio engine at most once per frame.
class CGameSoundManager : public cocos2d::CCObject {
public:
    static CGameSoundManager* getInstance();
    static bool hasInstance();
    static void purge();

    // The audio engine's handle, or -1 when the number has no file.
    int playEffect(int number, bool loop = false);
    static void stopEffect(int handle);
    // Stops the music and starts the number's track looped; a number without a file (0) silences.
    void playMusic(int number);
    void fadeToMusic(int number, float fadeOut, float silence, float fadeIn);

    void update(float dt) override;
    virtual bool isMuted();
    virtual void setMuted(bool muted);
    virtual float getMasterVolume();
    virtual void setMasterVolume(float volume);
    virtual float getMusicVolume();
    virtual void setMusicVolume(float volume);
    virtual float getEffectVolume();
    virtual void setEffectVolume(float volume);

    int getCurrentMusic() const { return m_currentMusic; }
    bool isFading() const { return m_fading; }
    float getFadeFactor() const { return m_fadeFactor; }

    ~CGameSoundManager() override;

private:
    CGameSoundManager();
    // One phase of a fade: counts its time down and moves the fade factor; false once it is over.
    bool stepPhase(float& remaining, float duration, float dt);

    cocos2d::CCScheduler* m_scheduler = nullptr;
    bool m_muted;
    float m_muteFactor;
    float m_masterVolume = 1.0f;
    float m_musicVolume = 1.0f;
    float m_effectVolume = 1.0f;
    float m_fadeFactor = 1.0f;
    bool m_fading = false;
    bool m_volumesChanged = true;
    float m_fadeOutDuration = 0, m_silenceDuration = 0, m_fadeInDuration = 0;
    float m_fadeOutRemaining = 0, m_silenceRemaining = 0, m_fadeInRemaining = 0;
    float m_fadeStart = 0, m_fadeTarget = 0;
    int m_currentMusic = 0;
    int m_pendingMusic = 0;
};
