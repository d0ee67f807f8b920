#include "net/CGameSceneHttpManager.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

#include "MD5.h"
#include "device/DeviceInfo.h"
#include "net/CGameHttpActionTable.h"
#include "net/CGameHttpCipher.h"
#include "net/CGameHttpSettings.h"
#include "net/CGameTrackManager.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

CGameSceneHttpManager* s_instance = nullptr;

time_t systemClock() {
    return time(nullptr);
}
time_t (*s_clock)() = &systemClock;

// The battle results carry the digest of the static data they were fought with.
bool sendsDatabaseDigest(int optcode) {
    static const int kCodes[] = {12002, 12006, 12102, 12302, 12304, 30012, 90005};
    for (int code : kCodes)
        if (code == optcode) return true;
    return false;
}

// Keyed by the file's identity and time, so the digest is taken again only when the update
// has put another file there (it replaces the file as a whole).
struct DigestCache {
    std::string path;
    struct stat seen {};
    std::string digest;
};

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

std::string databaseDigest() {
    static DigestCache cache;
    std::string path = CCFileUtils::sharedFileUtils()->getWritablePathAsSet() + "qor.db";
    struct stat now {};
    if (stat(path.c_str(), &now) != 0) return std::string();
    if (!cache.digest.empty() && cache.path == path && sameFile(cache.seen, now)) return cache.digest;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::string();
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) return std::string();
    MD5 md5;
    md5.update(bytes.data(), unsigned(bytes.size()));
    cache.path = path;
    cache.seen = now;
    cache.digest = md5.hexdigest();
    return cache.digest;
}

// Each byte's form-encoded spelling (itself, "+" for a space, or "%XY"), padded to four bytes so
// that one copy writes any of them.
struct UrlSpelling {
    char text[4];
    unsigned char length;
};
struct UrlSpellings {
    UrlSpelling of[256];
    UrlSpellings() {
        static const char kHex[] = "0123456789ABCDEF";
        for (int c = 0; c < 256; ++c) {
            bool safe = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
                        c == '_' || c == '.' || c == '~';
            UrlSpelling& s = of[c];
            if (safe || c == ' ') {
                s = {{char(c == ' ' ? '+' : c), 0, 0, 0}, 1};
            } else {
                s = {{'%', kHex[c >> 4], kHex[c & 15], 0}, 3};
            }
        }
    }
};
const UrlSpellings kUrl;

void appendUrlEncoded(std::string& out, const std::string& text) {
    size_t at = out.size();
    out.resize(at + text.size() * 3 + 1);  // room for the last four-byte copy
    char* o = out.data() + at;
    for (unsigned char c : text) {
        const UrlSpelling& s = kUrl.of[c];
        std::memcpy(o, s.text, 4);
        o += s.length;
    }
    out.resize(size_t(o - out.data()));
}

// A value as the request carries it: the four bytes that split a request escaped, all else as
// written, up to the value's first zero byte.
void appendEncodedValue(std::string& out, const char* value) {
    static const char kHex[] = "0123456789ABCDEF";
    for (;;) {
        size_t run = std::strcspn(value, "%&=+");
        out.append(value, run);
        value += run;
        if (!*value) return;
        unsigned char c = (unsigned char)*value++;
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
}

// The common parameters of a request, after the caller's own: names and values kept flat, the
// numbers written into the entry itself.
struct CommonParams {
    struct Entry {
        const char* key;
        const char* value;
        char number[24];
    };
    Entry entries[16];
    int count = 0;

    void add(const char* key, const char* value) { entries[count++] = {key, value, {}}; }
    void add(const char* key, long long number) {
        Entry& e = entries[count++];
        e.key = key;
        std::snprintf(e.number, sizeof e.number, "%lld", number);
        e.value = e.number;
    }
    bool has(const char* key) const {
        for (int i = 0; i < count; ++i)
            if (std::strcmp(entries[i].key, key) == 0) return true;
        return false;
    }
};

}  // namespace

CGameSceneHttpManager* CGameSceneHttpManager::getInstance() {
    if (!s_instance) s_instance = new CGameSceneHttpManager();
    return s_instance;
}

bool CGameSceneHttpManager::hasInstance() {
    return s_instance != nullptr;
}

void CGameSceneHttpManager::purgeInstance() {
    // A pending return to login holds the manager through the scheduler.
    if (s_instance)
        CCDirector::sharedDirector()->getScheduler()->unscheduleSelector(
            schedule_selector(CGameSceneHttpManager::performReturnToLogin), s_instance);
    CC_SAFE_RELEASE_NULL(s_instance);
    CCHttpClient::destroyInstance();
}

CGameSceneHttpManager::CGameSceneHttpManager() {
    observeLogout();
}

CGameSceneHttpManager::~CGameSceneHttpManager() {
    CC_SAFE_RELEASE(m_token);
    CC_SAFE_RELEASE(m_lastParams);
    CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, "MSG_SDK_LOGOUT");
}

void CGameSceneHttpManager::observeLogout() {
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(CGameSceneHttpManager::onSdkLogout), "MSG_SDK_LOGOUT", nullptr);
}

void CGameSceneHttpManager::setToken(CCString* token) {
    if (token == m_token) return;
    CC_SAFE_RETAIN(token);
    CC_SAFE_RELEASE(m_token);
    m_token = token;
}

void CGameSceneHttpManager::setServer(const std::string& socialEndpoint, const std::string& gameEndpoint,
                                      const std::string& name, const std::string& id) {
    m_socialEndpoint = socialEndpoint;
    m_gameEndpoint = gameEndpoint;
    serverName = name;
    domainId = id;
}

// Environment 4 is the live servers from the server list; an unknown index means the test ones.
std::string CGameSceneHttpManager::gameEndpoint() const {
    if (m_environment == 4) return m_gameEndpoint;
    int env = m_environment >= 0 && m_environment < 4 ? m_environment : 1;
    return CGameHttpSettings::shared().gameEndpoint(env);
}

std::string CGameSceneHttpManager::socialEndpoint() const {
    if (m_environment == 4) return m_socialEndpoint;
    int env = m_environment >= 0 && m_environment < 4 ? m_environment : 1;
    return CGameHttpSettings::shared().socialEndpoint(env);
}

int g_httpRequestCounter = 0;

int CGameSceneHttpManager::getRequestCounter() {
    return g_httpRequestCounter;
}

void CGameSceneHttpManager::resetRequestCounter() {
    g_httpRequestCounter = 0;
}

void CGameSceneHttpManager::setClock(time_t (*clock)()) {
    s_clock = clock ? clock : &systemClock;
}

std::string CGameSceneHttpManager::urlEncode(const std::string& text) {
    std::string out;
    appendUrlEncoded(out, text);
    return out;
}

std::string CGameSceneHttpManager::encodeValue(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    appendEncodedValue(out, value.c_str());
    return out;
}

const char* CGameSceneHttpManager::buildUrl(int optcode, CCDictionary* params, int encipher) {
    const CGameHttpAction* row = CGameHttpActionTable::find(optcode);
    const char* module = row ? row->module : "";
    const char* action = row ? row->action : "";
    std::string base;
    if (row) base = row->endpoint == CGameHttpAction::kSocial ? socialEndpoint() : gameEndpoint();

    if (!params) params = CCDictionary::create();
    // The caller's parameters in their order, then the common ones; a common one that the caller
    // also gave takes the common value and goes with them (a caller's token stays where it is).
    CommonParams common;
    std::string digest;
    if (m_token && !params->objectForKey("token")) common.add("token", m_token->getCString());
    if (tgId >= 1) common.add("tgId", tgId);
    if (userId >= 1) common.add("userId", userId);
    if (db_number >= 1) common.add("db_number", db_number);
    if (sendsDatabaseDigest(optcode)) {
        digest = databaseDigest();
        if (!digest.empty()) common.add("db_md5", digest.c_str());
    }
    common.add("appid", "qor01");
    const char* version = DeviceInfo::getAppVersion();
    common.add("version", version ? version : "");
    common.add("domainId", domainId.c_str());
    common.add("PublisherID", CGameTrackManager::getInstance()->getPublisherId());
    common.add("ChannelID", CGameTrackManager::getInstance()->getChannelId());
    const char* deviceId = DeviceInfo::getInstance()->getDeviceId();
    common.add("DeviceId", deviceId ? deviceId : "");
    common.add("PlatID", "1");

    CC_SAFE_RETAIN(params);
    CC_SAFE_RELEASE(m_lastParams);
    m_lastParams = params;
    m_lastOptcode = optcode;

    std::string head;
    head.reserve(1024);
    head += "c=";
    head += module;
    head += "&a=";
    head += action;
    CCDICT_FOREACH(params, element) {
        if (common.has(element->getStrKey())) continue;
        CCString* value = dynamic_cast<CCString*>(element->getObject());
        head += '&';
        head += element->getStrKey();
        head += '=';
        appendEncodedValue(head, value ? value->getCString() : "");
    }
    for (int i = 0; i < common.count; ++i) {
        head += '&';
        head += common.entries[i].key;
        head += '=';
        appendEncodedValue(head, common.entries[i].value);
    }

    const std::string uid = std::to_string(tgId);
    const std::string now = std::to_string(static_cast<long long>(s_clock()));
    // The signature covers the time, the salt, the query and the user; the body is the query
    // followed by the signature, the time and the user.
    const std::string& salt = CGameHttpSettings::shared().salt();
    MD5 md5;
    md5.update(now.data(), unsigned(now.size()));
    md5.update("_", 1);
    md5.update(salt.data(), unsigned(salt.size()));
    md5.update("_", 1);
    md5.update(head.data(), unsigned(head.size()));
    md5.update("&uid=", 5);
    md5.update(uid.data(), unsigned(uid.size()));
    std::string& body = head;
    body += "&sign=";
    body += md5.hexdigest();
    body += "&time=";
    body += now;
    body += "&uid=";
    body += uid;

    CCString* url = CCString::create(base);
    std::string& out = url->m_sString;
    if (encipher) {
        out.reserve(out.size() + 10 + (body.size() + 16) / 3 * 4 * 3 + 16);
        out += "?vxsecret=";
        CGameHttpCipher::appendEncipheredFormValue(body, CGameHttpSettings::shared().bodyKey(), out);
    } else {
        out += '?';
        out += body;
    }
    return url->getCString();
}
