/*
 * Looks up sound files by number, hands them to SimpleAudioEngine and runs music fades from the
 * scheduler's per-frame update. fadeToMusic only records the next track and the phase lengths;
 * update then works through the phases and swaps tracks when the silence ends. Setters and fade
 * steps just mark the volumes as changed, and a later update sends them to the engine. The
 * instance registers itself with the scheduler when created, and purge undoes that before
 * releasing it.
 */
#include "CGameSoundManager.h"

#include "SimpleAudioEngine.h"
#include "CGameSoundTables.h"
#include "support/CCUserDefault.h"

USING_NS_CC;
using CocosDenshion::SimpleAudioEngine;

namespace {

CGameSoundManager* s_instance = nullptr;
const char kMuteKey[] = "openSound";

// An unknown number and an empty file name both give null. The pointer refers into the table
// itself.
const std::string* fileFor(const std::map<int, std::string>& table, int number) {
    auto it = table.find(number);
    return it == table.end() || it->second.empty() ? nullptr : &it->second;
}

}  // namespace

CGameSoundManager* CGameSoundManager::getInstance() {
    if (!s_instance) {
        s_instance = new CGameSoundManager();
        // The scheduler it runs on is kept, so the purge finds it even after the director went.
        s_instance->m_scheduler = CCDirector::sharedDirector()->getScheduler();
        CC_SAFE_RETAIN(s_instance->m_scheduler);
        if (s_instance->m_scheduler) s_instance->m_scheduler->scheduleUpdateForTarget(s_instance, 0, false);
    }
    return s_instance;
}

bool CGameSoundManager::hasInstance() {
    return s_instance != nullptr;
}

void CGameSoundManager::purge() {
    CGameSoundManager* doomed = s_instance;
    // Cleared first, so hasInstance is already false while the old object is being taken down.
    s_instance = nullptr;
    if (!doomed) return;
    // Updates must stop before the release, or the scheduler would go on serving a manager that
    // was purged.
    if (doomed->m_scheduler) doomed->m_scheduler->unscheduleUpdateForTarget(doomed);
    doomed->release();
}

// m_muteFactor is derived from m_muted, so m_muted must stay declared before it in the class.
CGameSoundManager::CGameSoundManager()
    : m_muted(CCUserDefault::sharedUserDefault()->getBoolForKey(kMuteKey, false)),
      m_muteFactor(m_muted ? 0.f : 1.f) {}

CGameSoundManager::~CGameSoundManager() {
    CC_SAFE_RELEASE(m_scheduler);
    if (s_instance == this) s_instance = nullptr;
}

int CGameSoundManager::playEffect(int number, bool loop) {
    const std::string* file = fileFor(CGameSoundTables::effectTable(), number);
    if (!file) return -1;
    return int(SimpleAudioEngine::sharedEngine()->playEffect(file->c_str(), loop));
}

// Ignores negative handles, so the -1 of an effect without a file can be passed in.
void CGameSoundManager::stopEffect(int handle) {
    if (handle >= 0) SimpleAudioEngine::sharedEngine()->stopEffect(unsigned(handle));
}

// The number is recorded even when it has no file, so getCurrentMusic then names a silent track.
void CGameSoundManager::playMusic(int number) {
    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
    audio->stopBackgroundMusic(false);
    m_currentMusic = number;
    if (const std::string* file = fileFor(CGameSoundTables::musicTable(), number)) {
        audio->playBackgroundMusic(file->c_str(), true);
    }
}

// Asking for the track already current changes nothing.
void CGameSoundManager::fadeToMusic(int number, float fadeOut, float silence, float fadeIn) {
    if (number == m_currentMusic) return;
    // A negative phase would never start, and the fade with it would never end.
    fadeOut = fadeOut < 0 ? 0 : fadeOut;
    silence = silence < 0 ? 0 : silence;
    fadeIn = fadeIn < 0 ? 0 : fadeIn;
    m_pendingMusic = number;
    m_fading = true;
    m_fadeOutDuration = m_fadeOutRemaining = fadeOut;
    m_silenceDuration = m_silenceRemaining = silence;
    m_fadeInDuration = m_fadeInRemaining = fadeIn;
    // Starts from the present factor, so a fade that interrupts another at 0.4 goes down from 0.4
    // instead of jumping to 1.
    m_fadeStart = m_fadeFactor;
    m_fadeTarget = 0;
}

// With duration 2, a first step of 0.5 leaves 1.5, so progress is 0.25 and a fade from 1 to 0
// stands at 0.75. The phase ends only below zero, where the factor is set exactly to its target.
bool CGameSoundManager::stepPhase(float& remaining, float duration, float dt) {
    remaining -= dt;
    if (remaining < 0) {
        m_fadeFactor = m_fadeTarget;
    } else {
        // A zero-length phase with a zero step is already at its end.
        float progress = duration > 0 ? 1.f - remaining / duration : 1.f;
        m_fadeFactor = m_fadeStart + progress * (m_fadeTarget - m_fadeStart);
    }
    m_volumesChanged = true;
    return remaining >= 0;
}

// Volumes are sent before the fade advances, so a step is heard from the following update. Each
// phase uses at least one update, and time left over is not carried into the next.
void CGameSoundManager::update(float dt) {
    if (m_volumesChanged) {
        SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
        // The factors multiply: unmuted and unfaded, a music volume of 0.8 with a master volume of
        // 0.5 gives 0.4. Effects leave out the fade factor.
        audio->setBackgroundMusicVolume(m_muteFactor * m_fadeFactor * m_musicVolume * m_masterVolume);
        audio->setEffectsVolume(m_muteFactor * m_masterVolume * m_effectVolume);
        m_volumesChanged = false;
    }
    if (!m_fading) return;
    if (m_fadeOutRemaining >= 0) {
        stepPhase(m_fadeOutRemaining, m_fadeOutDuration, dt);
        return;
    }
    if (m_silenceRemaining >= 0) {
        m_silenceRemaining -= dt;
        if (m_silenceRemaining < 0) {
            // The fade-out has left the factor at 0, so the new track starts silent. Until this
            // call getCurrentMusic still returns the old number.
            playMusic(m_pendingMusic);
            m_pendingMusic = 0;
            m_fadeStart = 0;
            m_fadeTarget = 1;
        }
        return;
    }
    if (m_fadeInRemaining >= 0 && !stepPhase(m_fadeInRemaining, m_fadeInDuration, dt)) m_fading = false;
}

bool CGameSoundManager::isMuted() {
    return m_muted;
}

// The choice is flushed to storage at once. Muting only zeroes a factor, so the set volumes return
// unchanged when sound is switched on again.
void CGameSoundManager::setMuted(bool muted) {
    m_muted = muted;
    CCUserDefault::sharedUserDefault()->setBoolForKey(kMuteKey, muted);
    CCUserDefault::sharedUserDefault()->flush();
    m_muteFactor = muted ? 0.f : 1.f;
    m_volumesChanged = true;
}

float CGameSoundManager::getMasterVolume() {
    return m_masterVolume;
}
void CGameSoundManager::setMasterVolume(float volume) {
    m_masterVolume = volume;
    m_volumesChanged = true;
}
float CGameSoundManager::getMusicVolume() {
    return m_musicVolume;
}
void CGameSoundManager::setMusicVolume(float volume) {
    m_musicVolume = volume;
    m_volumesChanged = true;
}
float CGameSoundManager::getEffectVolume() {
    return m_effectVolume;
}
void CGameSoundManager::setEffectVolume(float volume) {
    m_effectVolume = volume;
    m_volumesChanged = true;
}
