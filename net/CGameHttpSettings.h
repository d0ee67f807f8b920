#pragma once
// The fixed values the game shares with its servers: the body key, the signature salt and the
// addresses of the fixed environments. Each has a built-in default and can be replaced from the
// process environment (QOR_HTTP_BODY_KEY, QOR_HTTP_SALT, QOR_HTTP_GAME_<n>, QOR_HTTP_SOCIAL_<n>,
// QOR_SERVER_LIST_URL)
// or by a test. None of them is ever written to the log.
#include <string>

class CGameHttpSettings {
public:
    static constexpr int kFixedEnvironments = 4;

    static CGameHttpSettings& shared();
    // Back to the defaults and the process environment (tests).
    static void reset();
    // The body key the game ships with, used unless the environment or a test replaces it.
    static const char* defaultBodyKey();

    const std::string& bodyKey() const { return m_bodyKey; }
    const std::string& salt() const { return m_salt; }
    const std::string& gameEndpoint(int environment) const { return m_game[environment]; }
    const std::string& socialEndpoint(int environment) const { return m_social[environment]; }
    // The page address of the server list (the splash's first request and the list's paging).
    const std::string& serverListUrl() const { return m_serverListUrl; }
    // The maker's promotion tracker, told when a player reaches level 10.
    const std::string& promotionTrackerUrl() const { return m_promotionTrackerUrl; }

    void setBodyKey(const std::string& key) { m_bodyKey = key; }
    void setSalt(const std::string& salt) { m_salt = salt; }
    void setServerListUrl(const std::string& url) { m_serverListUrl = url; }
    void setPromotionTrackerUrl(const std::string& url) { m_promotionTrackerUrl = url; }
    void setEndpoints(int environment, const std::string& game, const std::string& social);

private:
    CGameHttpSettings();
    std::string m_bodyKey;
    std::string m_salt;
    std::string m_serverListUrl;
    std::string m_promotionTrackerUrl;
    std::string m_game[kFixedEnvironments];
    std::string m_social[kFixedEnvironments];
};
