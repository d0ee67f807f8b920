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

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

#if defined(__x86_64__)
bool hasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// Copies value to o thirty-two bytes at a time while as many are left, up to the first byte
// that stops a run; returns where it stopped (a stop, or fewer than 32 bytes left).
__attribute__((target("avx2"))) size_t copyRun32(char* o, const char* value, size_t length) {
    const __m256i zero = _mm256_setzero_si256(), percent = _mm256_set1_epi8('%'), amp = _mm256_set1_epi8('&'),
                  equals = _mm256_set1_epi8('='), plus = _mm256_set1_epi8('+');
    size_t i = 0;
    for (; i + 32 <= length; i += 32) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(value + i));
        const __m256i stops =
            _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(v, zero), _mm256_cmpeq_epi8(v, percent)),
                            _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(v, amp), _mm256_cmpeq_epi8(v, equals)),
                                            _mm256_cmpeq_epi8(v, plus)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(o + i), v);
        if (const unsigned m = unsigned(_mm256_movemask_epi8(stops))) return i + unsigned(__builtin_ctz(m));
    }
    return i;
}
#endif

// Copies value[0, length) to o up to the first byte that stops a run (or the end) and returns
// the run's length. Long runs go sixteen or thirty-two bytes at a time; every store lies within
// the bytes of the value it reads, so three bytes of room a byte of the value are enough.
size_t copyRun(char* o, const char* value, size_t length) {
    size_t i = 0;
#if defined(__x86_64__)
    if (length >= 32 && hasAvx2()) i = copyRun32(o, value, length);
    const __m128i zero = _mm_setzero_si128(), percent = _mm_set1_epi8('%'), amp = _mm_set1_epi8('&'),
                  equals = _mm_set1_epi8('='), plus = _mm_set1_epi8('+');
    for (; i + 16 <= length; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(value + i));
        const __m128i stops = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, zero), _mm_cmpeq_epi8(v, percent)),
                                           _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, amp), _mm_cmpeq_epi8(v, equals)),
                                                        _mm_cmpeq_epi8(v, plus)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + i), v);
        if (const unsigned m = unsigned(_mm_movemask_epi8(stops))) return i + unsigned(__builtin_ctz(m));
    }
#endif
    unsigned char c;
    while (i < length && !kStops.of[c = (unsigned char)value[i]]) o[i++] = char(c);
    return i;
}

// A value as the request carries it, written at o with room for three bytes a byte of the
// value: the four bytes that split a request escaped, all else as written, up to the value's
// first zero byte. Returns the end.
char* writeEncodedValue(char* o, const char* value, size_t length) {
    static const char kHex[] = "0123456789ABCDEF";
    const char* const end = value + length;
    for (;;) {
        const size_t run = copyRun(o, value, size_t(end - value));
        o += run;
        value += run;
        if (value == end) return o;
        const unsigned char c = (unsigned char)*value++;
        if (!c) return o;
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

// A string's storage holds capacity() + 1 bytes (its terminator's place), and its capacity is
// never below its own small buffer's fifteen: a text of fewer than sixteen bytes is copied with
// one fixed copy of fifteen (o has room for them), the rest as it is.
char* writeText(char* o, const std::string& text) {
    if (text.size() <= 15) {
        std::memcpy(o, text.data(), 15);
        return o + text.size();
    }
    return writeText(o, text.data(), text.size());
}

// A value held by a string, as writeEncodedValue writes it; o has room for sixteen bytes more.
// A short value is read whole (sixteen bytes, as above) and looked at once for a byte to escape
// or a zero byte.
char* writeEncodedValue(char* o, const std::string& value) {
#if defined(__x86_64__)
    const size_t length = value.size();
    if (length < 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(value.data()));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o), v);
        const __m128i stops = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(v, _mm_setzero_si128()), _mm_cmpeq_epi8(v, _mm_set1_epi8('%'))),
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('&')), _mm_cmpeq_epi8(v, _mm_set1_epi8('='))),
                         _mm_cmpeq_epi8(v, _mm_set1_epi8('+'))));
        if (!(unsigned(_mm_movemask_epi8(stops)) & ((1u << length) - 1))) return o + length;
    }
#endif
    return writeEncodedValue(o, value.data(), value.size());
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

// The common parameters of a request, after the caller's own, kept flat: each name spelt as it
// is written ("&name=", padded so that one fixed copy writes it), its value and the value's
// length. Numbers and fixed texts, which need no escaping, are kept in the entry itself and
// written with one fixed copy too.
struct CommonParams {
    struct Entry {
        char spelt[16];
        unsigned char speltLength;
        bool verbatim;  // the value is the entry's own text, with nothing to escape
        const char* value;
        size_t valueLength;
        char text[24];
    };
    Entry entries[16];
    int count = 0;
    uint64_t firsts = 0;   // the first bytes of the names, those from 64 to 127
    bool outside = false;  // a name starts with another byte

    template <size_t N>
    Entry& entry(const char (&name)[N]) {
        static_assert(N >= 2 && N + 1 <= sizeof(Entry::spelt));
        const unsigned char c = (unsigned char)name[0];
        if (c >= 64 && c < 128) firsts |= uint64_t(1) << (c - 64);
        else outside = true;
        Entry& e = entries[count++];
        e.spelt[0] = '&';
        std::memcpy(e.spelt + 1, name, N - 1);
        e.spelt[N] = '=';
        e.speltLength = N + 1;
        return e;
    }
    template <size_t N>
    void add(const char (&name)[N], const char* value, size_t length) {
        Entry& e = entry(name);
        e.verbatim = false;
        e.value = value;
        e.valueLength = length;
    }
    template <size_t N>
    void add(const char (&name)[N], const char* value) {
        add(name, value, std::strlen(value));
    }
    template <size_t N>
    void add(const char (&name)[N], long long number) {
        Entry& e = entry(name);
        e.verbatim = true;
        e.value = e.text;
        e.valueLength = size_t(std::to_chars(e.text, e.text + sizeof e.text, number).ptr - e.text);
    }
    // a fixed text of no byte that needs escaping
    template <size_t N, size_t M>
    void addFixed(const char (&name)[N], const char (&text)[M]) {
        static_assert(M <= sizeof(Entry::text));
        Entry& e = entry(name);
        e.verbatim = true;
        std::memcpy(e.text, text, M);
        e.value = e.text;
        e.valueLength = M - 1;
    }
    // false when no common name starts with key's first byte, as for most of a caller's names
    bool mayHave(const char* key) const {
        const unsigned char c = (unsigned char)key[0];
        return c >= 64 && c < 128 ? (firsts >> (c - 64)) & 1 : c != 0 && outside;
    }
    bool has(const char* key) const {
        for (int i = 0; i < count; ++i) {
            const Entry& e = entries[i];
            const size_t length = e.speltLength - 2u;
            if (e.spelt[1] == key[0] && std::strncmp(e.spelt + 1, key, length) == 0 && key[length] == '\0')
                return true;
        }
        return false;
    }
    // Writes the entries at o, which has room for write(); returns the end.
    char* write(char* o) const {
        for (int i = 0; i < count; ++i) {
            const Entry& e = entries[i];
            std::memcpy(o, e.spelt, sizeof e.spelt);
            o += e.speltLength;
            if (e.verbatim) {
                std::memcpy(o, e.text, sizeof e.text);
                o += e.valueLength;
            } else {
                o = writeEncodedValue(o, e.value, e.valueLength);
            }
        }
        return o;
    }
    size_t room() const {
        size_t n = 0;
        for (int i = 0; i < count; ++i) n += sizeof(Entry::spelt) + sizeof(Entry::text) + 3 * entries[i].valueLength;
        return n;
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
    std::string out(3 * value.size(), '\0');
    out.resize(size_t(writeEncodedValue(out.data(), value.data(), value.size()) - out.data()));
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
    if (m_token && !params->objectForKey("token"))
        common.add("token", m_token->getCString(), m_token->m_sString.size());
    if (tgId >= 1) common.add("tgId", tgId);
    if (userId >= 1) common.add("userId", userId);
    if (db_number >= 1) common.add("db_number", db_number);
    if (sendsDatabaseDigest(optcode)) {
        const std::string& digest = databaseDigest();
        if (!digest.empty()) common.add("db_md5", digest.data(), digest.size());
    }
    common.addFixed("appid", "qor01");
    const char* version = DeviceInfo::getAppVersion();
    common.add("version", version ? version : "");
    common.add("domainId", domainId.data(), domainId.size());
    common.add("PublisherID", CGameTrackManager::getInstance()->getPublisherId());
    common.add("ChannelID", CGameTrackManager::getInstance()->getChannelId());
    const char* deviceId = DeviceInfo::getInstance()->getDeviceId();
    common.add("DeviceId", deviceId ? deviceId : "");
    common.addFixed("PlatID", "1");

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
        const std::string& key = element->strKey();
        if (common.mayHave(key.c_str()) && common.has(key.c_str())) continue;
        CCObject* object = element->getObject();
        CCString* value = typeid(*object) == typeid(CCString) ? static_cast<CCString*>(object)
                                                               : dynamic_cast<CCString*>(object);
        o = buffer.room(o, key.size() + 2 + (value ? 3 * value->m_sString.size() : 0) + 32);
        *o++ = '&';
        o = writeText(o, key);
        *o++ = '=';
        if (value) o = writeEncodedValue(o, value->m_sString);
    }
    o = common.write(buffer.room(o, common.room()));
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
