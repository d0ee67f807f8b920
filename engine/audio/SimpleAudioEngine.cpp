/*
 * Tracks what music and sound effects are doing as plain state, without opening a sound device in
 * these methods. Music is one track that is stopped, playing or paused; effects are voices kept in
 * m_effects by numeric id. Requests to play or preload pass through locate, which turns a bad or
 * missing path into an empty string, and add a sound only when that succeeds. Voices and loaded
 * sets hold paths as the caller spelled them, so unloading an effect needs the same spelling.
 */
#include "SimpleAudioEngine.h"

#include <algorithm>

#include "platform/CCCommon.h"
#include "support/CCFileUtils.h"

using cocos2d::CCFileUtils;
using cocos2d::CCLogLevel;
using cocos2d::LogLevel;

namespace CocosDenshion {

namespace {
SimpleAudioEngine* s_engine = nullptr;
float clampVolume(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

// The engine is built on first use. After end() the next call builds a new one, so a pointer kept
// from before end() must not be used again.
SimpleAudioEngine* SimpleAudioEngine::sharedEngine() {
    if (!s_engine) s_engine = new SimpleAudioEngine();
    return s_engine;
}

void SimpleAudioEngine::end() {
    delete s_engine;
    s_engine = nullptr;
}

// Both failures are logged with what as the label of the request and come back as an empty string,
// which callers test before they use pszFilePath as a string.
std::string SimpleAudioEngine::locate(const char* pszFilePath, const char* what) {
    if (!pszFilePath || !*pszFilePath) {
        CCLogLevel(LogLevel::Warning, "audio: %s without a file", what);
        return {};
    }
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    std::string full = files->fullPathForFilename(pszFilePath);
    if (!files->isFileExist(full)) {
        CCLogLevel(LogLevel::Warning, "audio: %s: no sound file \"%s\"", what, pszFilePath);
        return {};
    }
    return full;
}

void SimpleAudioEngine::preloadBackgroundMusic(const char* pszFilePath) {
    if (!locate(pszFilePath, "preload music").empty()) m_loadedMusic.insert(pszFilePath);
}

void SimpleAudioEngine::playBackgroundMusic(const char* pszFilePath, bool bLoop) {
    // A new track always replaces the old one, even when the new file is missing.
    m_musicState = MusicState::Stopped;
    if (locate(pszFilePath, "play music").empty()) return;
    // The path changes only once the file is found; after a failed call it still names the earlier
    // track, which rewindBackgroundMusic can start.
    m_musicPath = pszFilePath;
    m_musicLoop = bLoop;
    m_rewinds = 0;
    m_musicState = MusicState::Playing;
    m_loadedMusic.insert(m_musicPath);
    CCLogLevel(LogLevel::Info, "audio: music \"%s\"%s", pszFilePath, bLoop ? " looped" : "");
}

void SimpleAudioEngine::stopBackgroundMusic(bool bReleaseData) {
    if (m_musicState != MusicState::Stopped) CCLogLevel(LogLevel::Info, "audio: music stopped");
    m_musicState = MusicState::Stopped;
    if (bReleaseData) m_loadedMusic.erase(m_musicPath);
}

// Only a playing track can become paused, so a pause and resume after a stop leave the music
// stopped.
void SimpleAudioEngine::pauseBackgroundMusic() {
    if (m_musicState == MusicState::Playing) m_musicState = MusicState::Paused;
}

void SimpleAudioEngine::resumeBackgroundMusic() {
    if (m_musicState == MusicState::Paused) m_musicState = MusicState::Playing;
}

void SimpleAudioEngine::rewindBackgroundMusic() {
    if (m_musicPath.empty()) return;
    // Rewinding starts the current track again from its beginning.
    m_musicState = MusicState::Playing;
    ++m_rewinds;
}

bool SimpleAudioEngine::willPlayBackgroundMusic() {
    return true;
}

bool SimpleAudioEngine::isBackgroundMusicPlaying() {
    return m_musicState == MusicState::Playing;
}

void SimpleAudioEngine::setBackgroundMusicVolume(float volume) {
    m_musicVolume = clampVolume(volume);
}

void SimpleAudioEngine::setEffectsVolume(float volume) {
    m_effectsVolume = clampVolume(volume);
}

unsigned int SimpleAudioEngine::playEffect(const char* pszFilePath, bool bLoop, float pitch, float pan,
                                           float gain) {
    (void)pitch;
    (void)pan;
    (void)gain;
    if (locate(pszFilePath, "play effect").empty()) return 0;
    // Id 0 is the failure answer, so the counter steps over it when it wraps: after 4294967295
    // comes 1.
    unsigned int id = m_nextSoundId++;
    if (m_nextSoundId == 0) m_nextSoundId = 1;
    m_effects[id] = Effect{pszFilePath, bLoop, false};
    m_loadedEffects.insert(pszFilePath);
    trimVoices();
    CCLogLevel(LogLevel::Info, "audio: effect %u \"%s\"%s", id, pszFilePath, bLoop ? " looped" : "");
    return id;
}

// Drops one-shot voices until at most kMaxVoices are left. Looped voices are passed over, so the
// count stays above the limit when too many loop; a new one-shot may then be dropped itself, and
// its id finds no voice.
void SimpleAudioEngine::trimVoices() {
    for (auto it = m_effects.begin(); m_effects.size() > kMaxVoices && it != m_effects.end();) {
        it = it->second.loop ? std::next(it) : m_effects.erase(it);
    }
}

const SimpleAudioEngine::Effect* SimpleAudioEngine::getEffect(unsigned int nSoundId) const {
    auto it = m_effects.find(nSoundId);
    return it == m_effects.end() ? nullptr : &it->second;
}

void SimpleAudioEngine::pauseEffect(unsigned int nSoundId) {
    // find is used because operator[] would create a voice for an unknown id.
    if (auto it = m_effects.find(nSoundId); it != m_effects.end()) it->second.paused = true;
}

void SimpleAudioEngine::pauseAllEffects() {
    for (auto& [id, effect] : m_effects) effect.paused = true;
}

void SimpleAudioEngine::resumeEffect(unsigned int nSoundId) {
    if (auto it = m_effects.find(nSoundId); it != m_effects.end()) it->second.paused = false;
}

// Clears the flag on voices paused one by one as well.
void SimpleAudioEngine::resumeAllEffects() {
    for (auto& [id, effect] : m_effects) effect.paused = false;
}

void SimpleAudioEngine::stopEffect(unsigned int nSoundId) {
    m_effects.erase(nSoundId);
}

void SimpleAudioEngine::stopAllEffects() {
    m_effects.clear();
}

void SimpleAudioEngine::preloadEffect(const char* pszFilePath) {
    if (!locate(pszFilePath, "preload effect").empty()) m_loadedEffects.insert(pszFilePath);
}

void SimpleAudioEngine::unloadEffect(const char* pszFilePath) {
    if (!pszFilePath) return;
    m_loadedEffects.erase(pszFilePath);
    // Unloading a sound silences every voice that plays it.
    std::erase_if(m_effects, [&](const auto& entry) { return entry.second.path == pszFilePath; });
}

}  // namespace CocosDenshion
