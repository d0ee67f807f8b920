#include "CGameJsonHelper.h"

#include <json/reader.h>
#include <json/value.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <exception>
#include <memory>

#include "CGameSceneDataManager.h"

USING_NS_CC;

namespace {

CGameJsonHelper* s_instance = nullptr;

// Parses whatever the reader can: its success flag is not the answer, the tree it built is.
bool parseRoot(const std::string& text, Json::Value& root) {
    if (text.empty()) return false;
    // One reader for the thread: making one takes longer than reading a chat push.
    thread_local const std::unique_ptr<Json::CharReader> reader = [] {
        Json::CharReaderBuilder builder;
        builder["collectComments"] = false;
        builder["allowComments"] = true;
        return std::unique_ptr<Json::CharReader>(builder.newCharReader());
    }();
    std::string errors;
    try {
        reader->parse(text.data(), text.data() + text.size(), &root, &errors);
    } catch (const std::exception&) {
        // Nesting beyond the reader's limit: keep what it had built.
    }
    return true;
}

// A real as "%lf" writes it: six decimals.
void realDigits(double v, std::string& out) {
    char digits[400];  // the widest double, 309 digits, and its decimals
    auto written = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed, 6);
    if (written.ec == std::errc()) {
        out.assign(digits, written.ptr);
    } else {
        const int n = std::snprintf(digits, sizeof digits, "%lf", v);
        out.assign(digits, n > 0 ? std::min(size_t(n), sizeof digits - 1) : 0);
    }
}

CCString* realString(double v) {
    auto* number = new CCString();
    realDigits(v, number->m_sString);
    number->autorelease();
    return number;
}

CCString* scalarString(const Json::Value& v) {
    switch (v.type()) {
        case Json::stringValue: {
            // The text straight into the string, without a copy between.
            const char* begin = nullptr;
            const char* end = nullptr;
            auto* text = new CCString();
            if (v.getString(&begin, &end)) text->m_sString.assign(begin, size_t(end - begin));
            text->autorelease();
            return text;
        }
        case Json::booleanValue:
            return CCString::create(v.asBool() ? "true" : "false");
        case Json::intValue:
        case Json::uintValue:
            if (v.isInt() || v.isUInt()) {
                // Whole numbers written as "%d" and "%u" would write them.
                char digits[16];
                auto written = v.isInt() ? std::to_chars(digits, digits + sizeof digits, v.asInt())
                                         : std::to_chars(digits, digits + sizeof digits, v.asUInt());
                auto* number = new CCString();
                number->m_sString.assign(digits, written.ptr);
                number->autorelease();
                return number;
            }
            // Beyond 32 bits the value is read as a real, as every other number out of range.
            return realString(v.asDouble());
        case Json::realValue:
            return realString(v.asDouble());
        default:
            return nullptr;
    }
}

// Plain JSON straight into the containers, without a tree between: what servers and the game
// write (objects, arrays, texts with the short escapes, integers of up to 18 digits, literals).
// Anything else (comments, reals, \u escapes, trailing commas, leading zeros, deep nesting,
// control characters, text after the value or text that breaks off) makes it give up, and the
// general reader above takes the text, so both give the same containers for every text.
// Members go in by name, as the general reader's tree orders them; a repeated name keeps its
// last value. Objects come back with one reference, their children held by them alone.
// The text ends in a zero byte past its length (as a std::string's does): the reader stops at
// it where it would stop at the end.
class DirectReader {
public:
    DirectReader(const char* text, size_t length)
        : m_p(text), m_end(text + length), m_names(scratch().names), m_scratch(scratch().text),
          m_items(scratch().items) {
        m_names.clear();
        m_items.clear();
    }
    DirectReader(const DirectReader&) = delete;
    DirectReader& operator=(const DirectReader&) = delete;

    // The value, or null with isNull set for a JSON null; null with failed() otherwise.
    CCObject* root() {
        skipSpaces();
        CCObject* v = value(0);
        if (m_failed) return nullptr;
        skipSpaces();
        if (m_p != m_end) {
            if (v) v->release();
            return fail();
        }
        return v;
    }
    bool failed() const { return m_failed; }

private:
    static constexpr int kMaxDepth = 64;
    static constexpr size_t kMaxDigits = 18;
    // Members out of order are appended, a repeated name's earlier value taken out, up to this
    // many (a dictionary searched along its list); past them they take the keyed set.
    static constexpr unsigned kScannedNames = 8;

    // The thread's working storage, kept from one text to the next (a reader reads no other
    // text while it works).
    struct Scratch {
        std::string names;
        std::string text;
        std::vector<CCObject*> items;
    };
    static Scratch& scratch() {
        thread_local Scratch s;
        return s;
    }

    CCObject* fail() {
        m_failed = true;
        return nullptr;
    }

    // The end's zero byte is no space: the loop stops there.
    void skipSpaces() {
        if ((unsigned char)*m_p > ' ') return;
        while (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t') ++m_p;
    }

    // A member's or an element's value: numbers and objects, the most of them, read here in line.
    // Spaces before it are skipped here: a compact text has none, and its first byte is read
    // anyway. A number is read in the caller's body: a call would cost as much as the number.
    __attribute__((always_inline)) CCObject* member(int depth) {
        const char c = *m_p;
        if (unsigned((unsigned char)c) - '0' < 10 || c == '-') return number();
        return notNumber(depth);
    }

    __attribute__((noinline)) CCObject* notNumber(int depth) {
        if (*m_p == '{') return object(depth);
        skipSpaces();
        return value(depth);
    }

    CCObject* value(int depth) {
        switch (*m_p) {
            case '{':
                return object(depth);
            case '[':
                return array(depth);
            case '"':
                return text();
            case 't':
                return literal("true", 4, "true");
            case 'f':
                return literal("false", 5, "false");
            case 'n':
                return literal("null", 4, nullptr);
            default:
                return number();
        }
    }

    CCObject* literal(const char* word, size_t length, const char* asText) {
        if (size_t(m_end - m_p) < length || std::memcmp(m_p, word, length) != 0) return fail();
        m_p += length;
        if (!asText) return nullptr;
        return new CCString(asText, length);
    }

    // The high bit of each byte of the eight from p on that is no digit, of the first such byte
    // at least (a byte after it may be marked wrongly: a borrow or a carry crosses from it).
    static uint64_t nonDigits(const char* p) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        const uint64_t t = w - 0x3030303030303030ull;  // a digit's byte becomes 0 to 9
        return (t | (t + 0x7676767676767676ull)) & 0x8080808080808080ull;
    }

    // Whole numbers that fit 32 bits keep their digits ("%d" or "%u" writes them back the same);
    // larger ones are written as reals, as the general conversion does.
    __attribute__((always_inline)) CCObject* number() {
        const char* start = m_p;
        const char* p = m_p;
        const bool negative = *p == '-';
        p += negative;
        const char* digits = p;
        uint64_t v = 0;
        // Up to seven digits fit 32 bits whatever they are: counted eight bytes at a time
        // without their value. Longer ones are read one digit at a time.
        bool small = false;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        if (m_end + 1 - p >= 8) {
            if (const uint64_t stops = nonDigits(p)) {
                p += __builtin_ctzll(stops) >> 3;
                small = true;
            }
        }
#endif
        if (!small)
            for (unsigned d; (d = unsigned((unsigned char)*p) - '0') < 10; ++p) v = v * 10 + d;
        const size_t n = size_t(p - digits);
        if (n == 0 || n > kMaxDigits || (*digits == '0' && (n > 1 || negative))) return fail();
        if (const char c = *p; c != ',' && c != '}' && c != ']' &&
                               (c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-'))
            return fail();
        m_p = p;
        const bool fits = small || (negative ? v <= uint64_t(INT_MAX) + 1 : v <= uint64_t(UINT_MAX));
        if (fits) return new CCString(start, size_t(p - start), size_t(m_end + 1 - start));
        auto* s = new CCString();
        realDigits(negative ? -double(v) : double(v), s->m_sString);
        return s;
    }

    // The first quote, backslash or control character from p on (end when there is none):
    // long texts pass sixteen bytes at a step.
    static const char* plainRun(const char* p, const char* end) {
#if defined(__SSE2__)
        const __m128i quote = _mm_set1_epi8('"');
        const __m128i backslash = _mm_set1_epi8('\\');
        const __m128i control = _mm_set1_epi8(0x1f);
        while (end - p >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i low = _mm_cmpeq_epi8(_mm_max_epu8(v, control), control);  // v <= 0x1f
            const __m128i stop = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)), low);
            if (const int mask = _mm_movemask_epi8(stop)) return p + __builtin_ctz(unsigned(mask));
            p += 16;
        }
#endif
        while (p < end && *p != '"' && *p != '\\' && (unsigned char)*p >= 0x20) ++p;
        return p;
    }

    // A byte that a text holds as it is: no quote, backslash or control character.
    static bool plainByte(char c) { return (unsigned char)c >= 0x20 && c != '"' && c != '\\'; }

    // At the opening quote: a text that ends within the sixteen bytes after it, without an
    // escape or a control character, read in line; false (nothing read) for any other.
    bool plainText(const char*& begin, size_t& length) {
#if defined(__SSE2__)
        const char* p = m_p + 1;
        if (m_end - p < 16) return false;
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i control = _mm_set1_epi8(0x1f);
        const __m128i low = _mm_cmpeq_epi8(_mm_max_epu8(v, control), control);
        const unsigned quotes = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('"'))));
        const unsigned stops =
            unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\\')), low))) | quotes;
        // the first byte that stops the text must be its closing quote
        if (!(stops & (0u - stops) & quotes)) return false;
        const char* q = p + __builtin_ctz(stops);
        begin = p;
        length = size_t(q - p);
        m_p = q + 1;
        return true;
#else
        (void)begin;
        (void)length;
        return false;
#endif
    }

    // At the opening quote. Appends the unescaped bytes to out when the text has escapes, else
    // leaves out alone and points at the bytes in the text; false on anything but plain text.
    bool rawText(const char*& begin, size_t& length, std::string& out, bool& escaped) {
        const char* p = m_p + 1;
        const char* run = p;
        escaped = false;
        while (p < m_end) {
            p = plainRun(p, m_end);
            if (p == m_end) break;
            const unsigned char c = (unsigned char)*p;
            if (c == '"') {
                if (escaped) out.append(run, size_t(p - run));
                begin = run;
                length = size_t(p - run);
                m_p = p + 1;
                return true;
            }
            if (c < 0x20) return false;
            if (c != '\\') {
                ++p;
                continue;
            }
            if (m_end - p < 2) return false;
            char e;
            switch (p[1]) {
                case '"': e = '"'; break;
                case '\\': e = '\\'; break;
                case '/': e = '/'; break;
                case 'b': e = '\b'; break;
                case 'f': e = '\f'; break;
                case 'n': e = '\n'; break;
                case 'r': e = '\r'; break;
                case 't': e = '\t'; break;
                default: return false;  // \u and anything else: the general reader
            }
            escaped = true;
            out.append(run, size_t(p - run));
            out.push_back(e);
            p += 2;
            run = p;
        }
        return false;
    }

    CCObject* text() {
        const char* begin = nullptr;
        size_t length = 0;
        bool escaped = false;
        if (plainText(begin, length)) return new CCString(begin, length, size_t(m_end + 1 - begin));
        m_scratch.clear();
        if (!rawText(begin, length, m_scratch, escaped)) return fail();
        return escaped ? new CCString(m_scratch) : new CCString(begin, length);
    }

    CCObject* array(int depth) {
        if (depth >= kMaxDepth) return fail();
        ++m_p;
        auto* a = new CCArray();
        skipSpaces();
        if (*m_p == ']') {
            ++m_p;
            return a;
        }
        // the elements gather in the thread's store (a nested list's after its parent's) and go
        // into the array at its end, in one allocation of their number
        const size_t first = m_items.size();
        for (;;) {
            // lists of objects (points, records) the most: an object read without a step between
            CCObject* v = *m_p == '{' ? object(depth + 1) : member(depth + 1);
            if (m_failed) break;
            if (v) m_items.push_back(v);  // the array takes the reference the reader made
            if (*m_p != ',' && *m_p != ']') skipSpaces();
            if (*m_p == ',') {
                ++m_p;
                continue;
            }
            if (*m_p == ']') {
                ++m_p;
                a->items().assign(m_items.begin() + std::ptrdiff_t(first), m_items.end());
                m_items.resize(first);
                return a;
            }
            break;
        }
        for (size_t i = first; i < m_items.size(); ++i) m_items[i]->release();
        m_items.resize(first);
        a->release();
        return fail();
    }

    // Names each after the one before (as servers and the game write them) go straight into
    // the dictionary. From the first name that is not, each member is set by its name (a
    // repeated name's last value kept, a null taking out an earlier value of its name; among
    // the first few members the earlier one is taken out and the new one appended, past them
    // the dictionary's keyed set does it) and the dictionary is put in the order of names at
    // the end: the order the general reader gives.
    CCObject* object(int depth) {
        if (depth >= kMaxDepth) return fail();
        ++m_p;
        auto* d = new CCDictionary();
        if (*m_p != '"') skipSpaces();
        if (*m_p == '}') {
            ++m_p;
            return d;
        }
        bool ordered = true;
        for (;;) {
            std::string_view n;
            bool escaped = false;
            if (!memberName(n, escaped)) return drop(d);
            // an escaped name ends the names' store (a value's names are taken out once read)
            const size_t at = escaped ? m_names.size() - n.size() : 0;
            if (ordered) {
                const CCDictElement* last = d->lastElement();
                ordered = !last || follows(last->strKey(), n);
            }
            CCObject* v = member(depth + 1);
            if (m_failed) return drop(d);
            // an escaped name's bytes may have moved while the value was read
            if (escaped) n = std::string_view(m_names.data() + at, n.size());
            const size_t keyReadable = escaped ? readable(n) : size_t(m_end + 1 - n.data());
            if (ordered) {
                // a null is left out: no member before it had its name
                // the reader's reference goes in
                if (v) d->setNewObject(v, n.data(), n.size(), keyReadable);
            } else if (d->count() < kScannedNames) {
                // a few members, put in order at the end: a repeated name's earlier value goes
                if (CCDictElement* same = d->elementForKey(n)) d->removeObjectForElememt(same);
                if (v) d->setNewObject(v, n.data(), n.size(), keyReadable);
            } else {
                const std::string key(n);
                if (v) {
                    d->setObject(v, key);
                    v->release();
                } else {
                    d->removeObjectForKey(key);
                }
            }
            // only an escaped name is kept among the names: a value read leaves them as they were
            if (escaped) m_names.resize(at);
            if (*m_p != ',' && *m_p != '}') skipSpaces();
            if (*m_p == ',') {
                ++m_p;
                continue;
            }
            if (*m_p == '}') {
                ++m_p;
                if (!ordered) d->sortByKey();
                return d;
            }
            return drop(d);
        }
    }

    // After last, in the order of the general reader's tree: bytes without sign, a prefix
    // first. Names mostly differ in their first byte: compared there without a call.
    static bool follows(const std::string& last, std::string_view n) {
        if (!last.empty() && !n.empty() && last[0] != n[0]) return (unsigned char)last[0] < (unsigned char)n[0];
        return std::string_view(last) < n;
    }

    // At a member (spaces before it skipped): its name, in the text or unescaped at the end of
    // m_names, and the colon after it.
    bool memberName(std::string_view& n, bool& escaped) {
        if (*m_p != '"') {
            skipSpaces();
            if (*m_p != '"') return false;
        }
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
        // A name of one or two plain bytes (coordinates, short fields) and its colon, in one
        // word: "x": or "xy": (the next byte's place then needs no scan)
        if (m_end - m_p >= 8) {
            uint64_t head;
            std::memcpy(&head, m_p, 8);
            if ((head & 0xffff00ffull) == 0x3a220022ull && plainByte(m_p[1])) {
                n = std::string_view(m_p + 1, 1);
                m_p += 4;
                return true;
            }
            if ((head & 0xffff0000ffull) == 0x3a22000022ull && plainByte(m_p[1]) && plainByte(m_p[2])) {
                n = std::string_view(m_p + 1, 2);
                m_p += 5;
                return true;
            }
        }
#endif
        const char* begin = nullptr;
        size_t length = 0;
        if (plainText(begin, length)) {
            n = std::string_view(begin, length);
        } else {
            const size_t at = m_names.size();
            if (!rawText(begin, length, m_names, escaped)) return false;
            n = escaped ? std::string_view(m_names.data() + at, m_names.size() - at) : std::string_view(begin, length);
        }
        if (*m_p != ':') {
            skipSpaces();
            if (*m_p != ':') return false;
        }
        ++m_p;  // spaces after the colon: skipped by the value's reader
        return true;
    }

    // The bytes that may be read from a name on: to the zero byte after the text, or after the
    // escaped names.
    size_t readable(std::string_view n) const {
        const char* p = n.data();
        if (p >= m_names.data() && p <= m_names.data() + m_names.size())
            return size_t(m_names.data() + m_names.size() + 1 - p);
        return size_t(m_end + 1 - p);
    }

    CCObject* drop(CCDictionary* d) {
        d->release();
        return fail();
    }

    const char* m_p;
    const char* m_end;
    bool m_failed = false;
    std::string& m_names;            // escaped names, unescaped
    std::string& m_scratch;          // an escaped text, unescaped
    std::vector<CCObject*>& m_items;  // the open lists' elements, innermost last
};

}  // namespace

CGameJsonHelper* CGameJsonHelper::getInstance() {
    if (!s_instance) {
        s_instance = new CGameJsonHelper();
        s_instance->loadStaticData();
    }
    return s_instance;
}

bool CGameJsonHelper::hasInstance() {
    return s_instance != nullptr;
}

void CGameJsonHelper::purge() {
    delete s_instance;
    s_instance = nullptr;
}

CGameJsonHelper::CGameJsonHelper() : m_constants(new CCDictionary()) {}

CGameJsonHelper::~CGameJsonHelper() {
    CC_SAFE_RELEASE(m_constants);
}

void CGameJsonHelper::loadStaticData() {
    CCArray* rows = CCArray::create();
    CGameSceneDataManager::getInstance()->queryRows("select * from StaticData", rows);
    CCObject* obj = nullptr;
    CCARRAY_FOREACH(rows, obj) {
        auto* row = dynamic_cast<CCArray*>(obj);
        if (!row || row->count() < 2) continue;
        auto* key = dynamic_cast<CCString*>(row->objectAtIndex(0));
        CCObject* value = row->objectAtIndex(1);
        if (key) m_constants->setObject(value, key->m_sString);
    }
}

CCString* CGameJsonHelper::getStaticValue(const std::string& key) const {
    return dynamic_cast<CCString*>(m_constants->objectForKey(key));
}

void CGameJsonHelper::setStaticValue(CCObject* value, const std::string& key) {
    if (value) {
        m_constants->setObject(value, key);
    } else {
        m_constants->removeObjectForKey(key);
    }
}

CCDictionary* CGameJsonHelper::parseDictionary(const std::string& text) {
    {
        DirectReader reader(text.data(), text.size());
        CCObject* value = reader.root();
        if (!reader.failed()) {
            if (!value) return nullptr;  // a null
            auto* dict = dynamic_cast<CCDictionary*>(value);
            if (!dict) {
                // another kind of value has no place in a dictionary: it stays empty
                value->release();
                return CCDictionary::create();
            }
            dict->autorelease();
            return dict;
        }
    }
    Json::Value root;
    if (!parseRoot(text, root) || root.isNull()) return nullptr;
    CCDictionary* dict = CCDictionary::create();
    convertJsonValue(root, nullptr, dict);
    return dict;
}

CCArray* CGameJsonHelper::parseArray(const std::string& text) {
    {
        DirectReader reader(text.data(), text.size());
        CCObject* value = reader.root();
        if (!reader.failed()) {
            auto* array = dynamic_cast<CCArray*>(value);
            if (!array) {
                if (value) value->release();
                return CCArray::create();
            }
            array->autorelease();
            return array;
        }
    }
    Json::Value root;
    if (!parseRoot(text, root)) return nullptr;
    CCArray* array = CCArray::create();
    convertJsonValue(root, array, nullptr);
    return array;
}

CCDictionary* CGameJsonHelper::loadDictionaryFile(const char* fileName) {
    std::string text;
    if (!fileName || !CCFileUtils::sharedFileUtils()->getFileString(fileName, text)) return nullptr;
    return parseDictionary(text);
}

CCArray* CGameJsonHelper::loadArrayFile(const char* fileName) {
    std::string text;
    if (!fileName || !CCFileUtils::sharedFileUtils()->getFileString(fileName, text)) return nullptr;
    return parseArray(text);
}

void CGameJsonHelper::convertJsonValue(const Json::Value& value, CCArray* toArray, CCDictionary* toDict) {
    // A top-level value of the other kind has no place in the target: it stays empty.
    const bool walkObject = value.isObject() && toDict;
    const bool walkArray = value.isArray() && toArray;
    if (!walkObject && !walkArray) return;
    for (auto it = value.begin(); it != value.end(); ++it) {
        const Json::Value& member = *it;
        CCObject* converted = nullptr;
        if (member.isObject()) {
            CCDictionary* child = CCDictionary::create();
            convertJsonValue(member, nullptr, child);
            converted = child;
        } else if (member.isArray()) {
            CCArray* child = CCArray::create();
            convertJsonValue(member, child, nullptr);
            converted = child;
        } else {
            converted = scalarString(member);
        }
        if (!converted) continue;
        if (walkObject) {
            toDict->setObject(converted, it.name());
        } else {
            toArray->addObject(converted);
        }
    }
}
