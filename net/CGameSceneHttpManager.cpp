#include "net/CGameSceneHttpManager.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>
#include <typeinfo>

#include "MD5.h"
#include "device/DeviceInfo.h"
#include "net/CGameHttpActionTable.h"
#include "net/CGameHttpCipher.h"
#include "net/CGameHttpSettings.h"
#include "net/CGameTrackManager.h"
#include "services/GameClock.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

CGameSceneHttpManager* s_instance = nullptr;

// The battle results carry the digest of the static data they were fought with.
bool sendsDatabaseDigest(int optcode) {
    static const int kCodes[] = {12002, 12006, 12102, 12302, 12304, 30012, 90005};
    for (int code : kCodes)
        if (code == optcode) return true;
    return false;
}

// The digest of the writable folder's "qor.db" as last read, or that there was none to read (an
// empty digest), for that folder; kept until the file is written again.
struct DigestCache {
    bool known = false;
    std::string folder;
    std::string digest;
};
DigestCache s_digest;

const std::string& databaseDigest() {
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    const std::string& folder = files->getWritablePathAsSet();
    if (s_digest.known && s_digest.folder == folder) return s_digest.digest;
    s_digest.known = true;
    s_digest.folder = folder;
    s_digest.digest.clear();
    std::ifstream in(folder + "qor.db", std::ios::binary);
    if (!in) return s_digest.digest;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) return s_digest.digest;
    MD5 md5;
    md5.update(bytes.data(), unsigned(bytes.size()));
    s_digest.digest = md5.hexdigest();
    return s_digest.digest;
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

// The bytes that end a run of a value as written: its end and the four that split a request.
struct ValueStops {
    bool of[256] = {};
    ValueStops() {
        for (unsigned char c : {'\0', '%', '&', '=', '+'}) of[c] = true;
    }
};
const ValueStops kStops;

// A value as the request carries it: the four bytes that split a request escaped, all else as
// written, up to the value's first zero byte. Most values are short and are read through the
// table; a run longer than that goes on with the library's scan.
void appendEncodedValue(std::string& out, const char* value) {
    static const char kHex[] = "0123456789ABCDEF";
    for (;;) {
        size_t run = 0;
        while (run < 16 && !kStops.of[(unsigned char)value[run]]) ++run;
        if (run == 16) run += std::strcspn(value + 16, "%&=+");
        out.append(value, run);
        value += run;
        if (!*value) return;
        unsigned char c = (unsigned char)*value++;
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
}

// The same, written at o with room for three bytes a byte of the value; returns the end.
// Short values are copied as they are read; a run longer than that goes on with the library's
// scan.
char* writeEncodedValue(char* o, const char* value) {
    static const char kHex[] = "0123456789ABCDEF";
    for (;;) {
        size_t run = 0;
        unsigned char c;
        while (run < 16 && !kStops.of[c = (unsigned char)value[run]]) o[run++] = char(c);
        if (run == 16) {
            const size_t more = std::strcspn(value + 16, "%&=+");
            std::memcpy(o + 16, value + 16, more);
            run += more;
        }
        o += run;
        value += run;
        c = (unsigned char)*value;
        if (!c) return o;
        ++value;
        o[0] = '%';
        o[1] = kHex[c >> 4];
        o[2] = kHex[c & 15];
        o += 3;
    }
}

char* writeText(char* o, const char* text, size_t length) {
    std::memcpy(o, text, length);
    return o + length;
}

char* writeText(char* o, const char* text) {
    return writeText(o, text, std::strlen(text));
}

// A request's body as it is written: a buffer that grows, keeping what it holds, when the next
// piece may not fit, and is never filled in beforehand.
struct BodyBuffer {
    char* data = nullptr;
    size_t capacity = 0;
    ~BodyBuffer() { delete[] data; }
    // room for n more bytes at o (a place in the buffer); returns o in the buffer as it is now
    char* room(char* o, size_t n) {
        const size_t used = size_t(o - data);
        if (used + n <= capacity) return o;
        const size_t grown = std::max(capacity * 2, used + n + 1024);
        char* bigger = new char[grown];
        if (used) std::memcpy(bigger, data, used);
        delete[] data;
        data = bigger;
        capacity = grown;
        return data + used;
    }
};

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
    uint64_t firsts = 0;   // the first bytes of the names, those from 64 to 127
    bool outside = false;  // a name starts with another byte

    void mark(const char* key) {
        const unsigned char c = (unsigned char)key[0];
        if (c >= 64 && c < 128) firsts |= uint64_t(1) << (c - 64);
        else outside = true;
    }
    void add(const char* key, const char* value) {
        mark(key);
        entries[count++] = {key, value, {}};
    }
    void add(const char* key, long long number) {
        mark(key);
        Entry& e = entries[count++];
        e.key = key;
        *std::to_chars(e.number, e.number + sizeof e.number - 1, number).ptr = '\0';
        e.value = e.number;
    }
    // false when no common name starts with key's first byte, as for most of a caller's names
    bool mayHave(const char* key) const {
        const unsigned char c = (unsigned char)key[0];
        return c >= 64 && c < 128 ? (firsts >> (c - 64)) & 1 : c != 0 && outside;
    }
    bool has(const char* key) const {
        for (int i = 0; i < count; ++i)
            if (entries[i].key[0] == key[0] && std::strcmp(entries[i].key, key) == 0) return true;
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
const std::string& CGameSceneHttpManager::endpointOf(bool social) const {
    if (m_environment == 4) return social ? m_socialEndpoint : m_gameEndpoint;
    int env = m_environment >= 0 && m_environment < 4 ? m_environment : 1;
    const CGameHttpSettings& settings = CGameHttpSettings::shared();
    return social ? settings.socialEndpoint(env) : settings.gameEndpoint(env);
}

std::string CGameSceneHttpManager::gameEndpoint() const {
    return endpointOf(false);
}

std::string CGameSceneHttpManager::socialEndpoint() const {
    return endpointOf(true);
}

int g_httpRequestCounter = 0;

int CGameSceneHttpManager::getRequestCounter() {
    return g_httpRequestCounter;
}

void CGameSceneHttpManager::resetRequestCounter() {
    g_httpRequestCounter = 0;
}

std::string CGameSceneHttpManager::urlEncode(const std::string& text) {
    std::string out;
    appendUrlEncoded(out, text);
    return out;
}

void CGameSceneHttpManager::forgetDatabaseDigest() {
    s_digest = DigestCache();
}

std::string CGameSceneHttpManager::encodeValue(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    appendEncodedValue(out, value.c_str());
    return out;
}

const char* CGameSceneHttpManager::buildUrl(int optcode, CCDictionary* params, int encipher) {
    static const std::string kNone;
    const CGameHttpAction* row = CGameHttpActionTable::find(optcode);
    const char* module = row ? row->module : "";
    const char* action = row ? row->action : "";
    const std::string& base = row ? endpointOf(row->endpoint == CGameHttpAction::kSocial) : kNone;

    if (!params) params = CCDictionary::create();
    // The caller's parameters in their order, then the common ones; a common one that the caller
    // also gave takes the common value and goes with them (a caller's token stays where it is).
    CommonParams common;
    if (m_token && !params->objectForKey("token")) common.add("token", m_token->getCString());
    if (tgId >= 1) common.add("tgId", tgId);
    if (userId >= 1) common.add("userId", userId);
    if (db_number >= 1) common.add("db_number", db_number);
    if (sendsDatabaseDigest(optcode)) {
        const std::string& digest = databaseDigest();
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

    // The body is written into one buffer kept for the run (main thread only), through a pointer
    // with room made before each parameter, so that a request allocates nothing but its result.
    // The signed text is the time, the salt and the query followed by the user: the query starts
    // after room for the time and the salt, which go in front of it once the time is read, so
    // that the digest reads the signed text as one run.
    static BodyBuffer buffer;
    const std::string& salt = CGameHttpSettings::shared().salt();
    const size_t head = 24 + 2 + salt.size();
    char* o = buffer.room(buffer.data, head + 2 * 4 + std::strlen(module) + std::strlen(action)) + head;
    o = writeText(writeText(writeText(writeText(o, "c=", 2), module), "&a=", 3), action);
    CCDICT_FOREACH(params, element) {
        const char* key = element->getStrKey();
        if (common.mayHave(key) && common.has(key)) continue;
        CCObject* object = element->getObject();
        CCString* value = typeid(*object) == typeid(CCString) ? static_cast<CCString*>(object)
                                                               : dynamic_cast<CCString*>(object);
        const size_t keyLength = std::strlen(key);
        o = buffer.room(o, keyLength + 2 + (value ? 3 * value->m_sString.size() : 0));
        *o++ = '&';
        o = writeText(o, key, keyLength);
        *o++ = '=';
        if (value) o = writeEncodedValue(o, value->getCString());
    }
    for (int i = 0; i < common.count; ++i) {
        const CommonParams::Entry& e = common.entries[i];
        const size_t keyLength = std::strlen(e.key);
        o = buffer.room(o, keyLength + 2 + 3 * std::strlen(e.value));
        *o++ = '&';
        o = writeText(o, e.key, keyLength);
        *o++ = '=';
        o = writeEncodedValue(o, e.value);
    }
    char uid[24], now[24];
    const size_t uidLength = size_t(std::to_chars(uid, uid + sizeof uid, tgId).ptr - uid);
    const size_t nowLength = size_t(std::to_chars(now, now + sizeof now, GameClock::now().seconds()).ptr - now);
    // The signature covers the time, the salt, the query and the user; the body is the query
    // followed by the signature, the time and the user.
    char sign[32];
    o = buffer.room(o, 6 + sizeof sign + 6 + nowLength + 5 + uidLength);
    char* const queryEnd = o;
    char* const signedText = buffer.data + head - (nowLength + 1 + salt.size() + 1);
    char* p = writeText(signedText, now, nowLength);
    *p++ = '_';
    p = writeText(p, salt.data(), salt.size());
    *p = '_';
    o = writeText(writeText(o, "&uid=", 5), uid, uidLength);
    // one digest context for every request of the thread
    thread_local MD5 md5;
    md5.reset();
    md5.update(signedText, unsigned(o - signedText));
    md5.finish(sign);
    o = writeText(writeText(queryEnd, "&sign=", 6), sign, sizeof sign);
    o = writeText(writeText(o, "&time=", 6), now, nowLength);
    o = writeText(writeText(o, "&uid=", 5), uid, uidLength);
    const std::string_view body(buffer.data + head, size_t(o - buffer.data - head));

    auto* url = new CCString();
    url->autorelease();
    std::string& out = url->m_sString;
    if (encipher) {
        // the padded cipher text in Base64, each character spelt in at most three bytes
        out.reserve(base.size() + 10 + (body.size() + 16 + 2) / 3 * 4 * 3);
        out += base;
        out += "?vxsecret=";
        CGameHttpCipher::appendEncipheredFormValue(body, CGameHttpSettings::shared().bodyKey(), out);
    } else {
        out.reserve(base.size() + 1 + body.size());
        out += base;
        out += '?';
        out.append(body.data(), body.size());
    }
    return url->getCString();
}
