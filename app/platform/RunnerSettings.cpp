/*
 * Turns settings text into calls on the process-wide objects that hold the settings, so nothing is
 * kept here between calls. The apply loop splits a line into key and value, tries the numbered
 * environment keys first, and looks the others up in a table of setter functions. A setter returns
 * false to refuse a value, which becomes a reported problem, and the loop goes on to the next
 * line. Lines take effect at once in text order, so a failure further down does not undo the ones
 * above it.
 */
#include "app/platform/RunnerSettings.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <sstream>

#include "app/platform/AppController.h"
#include "cocos2d.h"
#include "pvp/PVPManager.h"
#include "external/vxtrack_sdk/Classes/VXDTCommon.h"
#include "label_nodes/CCFontCache.h"
#include "map/screens/MapScene.h"
#include "network/HttpClient.h"
#include "net/CGameHttpSettings.h"

USING_NS_CC;

namespace {

// Strips blanks from both ends and keeps inner ones; the '\r' covers files with Windows line ends.
// For an all-blank string the npos test matters, since substr would throw on that position.
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r"), e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// An environment index 0..3 from the key's last part ("http.game.2").
bool environmentOf(const std::string& key, const char* prefix, int* environment) {
    std::string p = prefix;
    // Exactly one character may follow the prefix, so "http.game.12" is refused here and ends as
    // an unknown setting.
    if (key.compare(0, p.size(), p) != 0 || key.size() != p.size() + 1) return false;
    int n = key.back() - '0';
    if (n < 0 || n >= CGameHttpSettings::kFixedEnvironments) return false;
    *environment = n;
    return true;
}

// One row of the settings table; set returns false when the value is refused.
struct Setting {
    const char* key;
    bool (*set)(const std::string& value);
};

// 32 hexadecimal digits: the Pomelo links' handshake key.
bool setHandshakeKey(const std::string& hex) {
    if (hex.size() != 32) return false;
    unsigned char key[16];
    for (int i = 0; i < 16; ++i) {
        // The closing zero ends the text for strtol, which reads one byte from two digits: "a0"
        // gives 160.
        char pair[3] = {hex[size_t(2 * i)], hex[size_t(2 * i + 1)], 0};
        char* end = nullptr;
        long byte = std::strtol(pair, &end, 16);
        // strtol skips leading blanks and takes a sign, so " 1" or "+1" would pass as a byte
        // without the isxdigit test; a bad second digit shows up at end.
        if (*end != '\0' || !std::isxdigit(static_cast<unsigned char>(pair[0]))) return false;
        key[i] = static_cast<unsigned char>(byte);
    }
    // Reached after all 16 bytes have parsed, so a bad key leaves the earlier one in place.
    VXDTSettings::SetHandshakeKey(key);
    return true;
}

// "host:port": the gate the tracking client asks first (the game starts it on the live table of
// region 1).
// "host:port" with a port of 1 to 65535.
bool splitGate(const std::string& value, std::string* host, int* port) {
    // The last colon splits, so the host part may hold colons itself. Both outputs are written
    // after every check has passed; setPvpGate relies on this, as it passes the live host and port
    // directly.
    size_t colon = value.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    char* end = nullptr;
    long p = std::strtol(value.c_str() + colon + 1, &end, 10);
    if (*end != '\0' || p < 1 || p > 65535 || end == value.c_str() + colon + 1) return false;
    *host = value.substr(0, colon);
    *port = int(p);
    return true;
}

bool setTrackingGate(const std::string& value) {
    std::string host;
    int port = 0;
    if (!splitGate(value, &host, &port)) return false;
    VXDTSettings::SetGateTable(VXDTSettings::kRegion1Gate, {{host, port}});
    return true;
}

// The PvP server's gate, as the server list would set it.
bool setPvpGate(const std::string& value) {
    return splitGate(value, &PVPManager::host, &PVPManager::port);
}

// A whole number of bytes above 0, in decimal digits only.
bool setMaxReplyBytes(const std::string& text) {
    size_t bytes = 0;
    // from_chars takes no blanks or signs and reports overflow through ec; "64k" stops at the 'k',
    // so end falls short of the text's end and the value is refused.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), bytes);
    if (ec != std::errc() || end != text.data() + text.size() || bytes == 0) return false;
    extension::CCHttpClient::setMaxResponseSize(bytes);
    return true;
}

// Captureless lambdas convert to the plain function pointer of Setting. The comma form returns
// true after the call, so those keys accept any text, an empty value included.
const Setting kSettings[] = {
    {"http.body_key", [](const std::string& v) { return CGameHttpSettings::shared().setBodyKey(v), true; }},
    {"http.salt", [](const std::string& v) { return CGameHttpSettings::shared().setSalt(v), true; }},
    {"http.server_list",
     [](const std::string& v) { return CGameHttpSettings::shared().setServerListUrl(v), true; }},
    {"http.promotion_tracker",
     [](const std::string& v) { return CGameHttpSettings::shared().setPromotionTrackerUrl(v), true; }},
    {"http.max_reply_bytes", &setMaxReplyBytes},
    {"pomelo.handshake_key", &setHandshakeKey},
    {"map.community_address", [](const std::string& v) { return MapScene::setCommunityAddress(v), true; }},
    {"tracking.gate", &setTrackingGate},
    {"pvp.gate", &setPvpGate},
    {"reachability.host", [](const std::string& v) { return AppController::setReachabilityHost(v), true; }},
    {"fonts.directory",
     [](const std::string& v) { return CCFontCache::sharedFontCache()->setFontDirectory(v), true; }},
    {"fonts.default",
     [](const std::string& v) { return CCFontCache::sharedFontCache()->setDefaultFontPath(v), true; }},
    {"fonts.fallback",
     [](const std::string& v) { return CCFontCache::sharedFontCache()->setFallbackFontPaths({v}), true; }},
    {"log.level",
     [](const std::string& v) {
         int level = 0;
         if (!RunnerSettings::logLevelFromName(v, &level)) return false;
         setLogLevel(LogLevel(level));
         return true;
     }},
};

}  // namespace

// An index into the names is cast to LogLevel by the callers, so their order must match that enum.
// An unmatched name, such as the empty one of an absent command-line option, leaves level
// untouched.
bool RunnerSettings::logLevelFromName(const std::string& name, int* level) {
    static const char* const kNames[] = {"debug", "info", "warning", "error", "none"};
    for (int i = 0; i < 5; ++i)
        if (name == kNames[i]) {
            *level = i;
            return true;
        }
    return false;
}

void RunnerSettings::apply(const std::string& text, std::vector<std::string>* problems) {
    std::istringstream in(text);
    std::string lineText;
    auto problem = [&](int line, const std::string& what) {
        if (problems) problems->push_back("line " + std::to_string(line) + ": " + what);
    };
    // The count includes blank and comment lines, so reported numbers match the text.
    for (int line = 1; std::getline(in, lineText); ++line) {
        std::string body = trim(lineText);
        // A '#' starts a comment at the head of a line; further on it stays part of the value.
        if (body.empty() || body[0] == '#') continue;
        // The first '=' splits, so "a = b=c" gives the value "b=c".
        size_t eq = body.find('=');
        if (eq == std::string::npos) {
            problem(line, "not a key = value line");
            continue;
        }
        std::string key = trim(body.substr(0, eq)), value = trim(body.substr(eq + 1));
        int environment = 0;
        CGameHttpSettings& http = CGameHttpSettings::shared();
        if (environmentOf(key, "http.game.", &environment)) {
            // setEndpoints takes both addresses of an environment, so the one not named by the key
            // is passed back as it stands.
            http.setEndpoints(environment, value, http.socialEndpoint(environment));
            continue;
        }
        if (environmentOf(key, "http.social.", &environment)) {
            http.setEndpoints(environment, http.gameEndpoint(environment), value);
            continue;
        }
        const Setting* setting = nullptr;
        for (const Setting& s : kSettings)
            if (key == s.key) setting = &s;
        if (!setting)
            problem(line, "unknown setting '" + key + "'");
        else if (!setting->set(value))
            problem(line, "bad value for '" + key + "'");
    }
}
