/*
 * Fills one process-wide settings object from environment variables, with the built-in values as
 * fallback. The constructor reads the environment once, on the first call to shared(); later
 * changes to the variables show only after reset(). Setters overwrite single values in that same
 * object until then.
 */
#include "net/CGameHttpSettings.h"

#include <cstdlib>

namespace {

std::string fromEnvironment(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset, so it cannot blank a value.
    return value && *value ? value : fallback;
}

// Development, test, simulation and temporary hosts; every one serves "/api_open.php".
const char* const kDefaultGame[] = {
    "http://dev.qor-game.net/api_open.php", "http://test.qor-game.net/api_open.php",
    "http://sim.qor-game.net/api_open.php", "http://tmp.qor-game.net/api_open.php"};
const char* const kDefaultSocial[] = {
    "http://dev.qor-social.net/api_open.php", "http://test.qor-social.net/api_open.php",
    "http://sim.qor-social.net/api_open.php", "http://tmp.qor-social.net/api_open.php"};

}  // namespace

CGameHttpSettings& CGameHttpSettings::shared() {
    static CGameHttpSettings settings;
    return settings;
}

void CGameHttpSettings::reset() {
    // Assigns into the existing object: references to the object stay valid, while values given
    // through setters are lost.
    shared() = CGameHttpSettings();
}

const char* CGameHttpSettings::defaultBodyKey() {
    return "k4wq9rnd3vpz6ufe";
}

CGameHttpSettings::CGameHttpSettings() {
    m_bodyKey = fromEnvironment("QOR_HTTP_BODY_KEY", defaultBodyKey());
    // Twelve lower-case letters and three digits, shared with the game servers.
    m_salt = fromEnvironment("QOR_HTTP_SALT", "kqmvxrtplnwb731");
    m_serverListUrl = fromEnvironment("QOR_SERVER_LIST_URL", "http://list.qor-game.net/serverlist");
    m_promotionTrackerUrl =
        fromEnvironment("QOR_PROMOTION_TRACKER_URL", "http://track.qor-game.net/zorozudTrack/TrackTester.php");
    for (int i = 0; i < kFixedEnvironments; ++i) {
        // For i = 2 this reads QOR_HTTP_GAME_2 and falls back to the third entry of kDefaultGame.
        m_game[i] = fromEnvironment(("QOR_HTTP_GAME_" + std::to_string(i)).c_str(), kDefaultGame[i]);
        m_social[i] = fromEnvironment(("QOR_HTTP_SOCIAL_" + std::to_string(i)).c_str(), kDefaultSocial[i]);
    }
}

void CGameHttpSettings::setEndpoints(int environment, const std::string& game, const std::string& social) {
    // An index outside 0 to 3 is ignored here, whereas the endpoint getters index without a check.
    if (environment < 0 || environment >= kFixedEnvironments) return;
    m_game[environment] = game;
    m_social[environment] = social;
}
