/*
 * Writes a dictionary as flat "key:value," text and reads it back in two ways: by searching the
 * text for one key, or through an index filled in a single pass. Both take a comma as the end of
 * an entry and answer with the first entry when a key occurs twice. The text has no escapes, so a
 * value that contains a comma is cut there on reading; the helpers at the end prepare strings and
 * reals for such text and read reals back.
 */
#include "ui/KeyValueString.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <atomic>

USING_NS_CC;

std::string dictionaryToKeyValueString(CCDictionary* dict) {
    std::string out;
    if (!dict) return out;
    dict->retain();
    CCDICT_FOREACH(dict, e) {
        CCString* value = dynamic_cast<CCString*>(e->getObject());
        if (dict->getType() == CCDictionary::kCCDictInt)
            out += std::to_string(e->getIntKey());
        else
            out += e->getStrKey();
        out += ':';
        // A value that is not a CCString still leaves its entry, with nothing after the colon, as
        // in "b:,".
        if (value) out += value->getCString();
        out += ',';
    }
    dict->release();
    return out;
}

CCString* valueFromKeyValueString(const char* text, const char* key) {
    if (!text || !key || !*key) return CCString::create("");
    const std::string t(text);
    const std::string needle = std::string(key) + ":";
    // An entry starts the text or follows a comma, so a key never matches the tail of a longer
    // key ("id" inside "userid") or a piece of a value.
    for (size_t at = t.find(needle); at != std::string::npos; at = t.find(needle, at + 1)) {
        if (at != 0 && t[at - 1] != ',') continue;
        size_t start = at + needle.size();
        size_t comma = t.find(',', start);
        // An entry without its comma counts as cut off, so "id:7" yields the empty string rather
        // than "7".
        if (comma == std::string::npos) return CCString::create("");
        return CCString::create(t.substr(start, comma - start));
    }
    return CCString::create("");
}

int countFromKeyValueString(const char* text, const char* key) {
    if (!text) return 0;
    const long entries = long(std::count(text, text + std::strlen(text), ','));
    const std::string value = valueFromKeyValueString(text, key)->m_sString;
    // Text that does not start with a number reads as 0. In "n:9,a:1," the 9 is lowered to 2, the
    // number of commas.
    const long count = std::strtol(value.c_str(), nullptr, 10);
    return int(std::clamp(count, 0L, entries));
}

namespace {
std::atomic<unsigned long long> s_charactersRead{0};
}

// Keys and values are views into m_text, the index's own copy of the input, so they last only as
// long as the index. A copied index would keep views into the other object's text, which is why
// copying is deleted.
KeyValueIndex::KeyValueIndex(const char* text) : m_text(text ? text : "") {
    const std::string_view t(m_text);
    s_charactersRead += t.size();
    size_t start = 0;
    while (start < t.size()) {
        const size_t comma = t.find(',', start);
        const bool closed = comma != std::string_view::npos;
        const std::string_view entry = t.substr(start, closed ? comma - start : std::string_view::npos);
        const size_t colon = entry.find(':');
        if (colon != std::string_view::npos) {
            // The first entry of a key wins, as a search from the start finds it.
            m_entries.try_emplace(entry.substr(0, colon), Entry{closed ? entry.substr(colon + 1) : std::string_view(), closed});
        }
        if (!closed) break;
        // Entries without a colon are counted too, which gives count() the same upper bound as
        // countFromKeyValueString.
        ++m_commas;
        start = comma + 1;
    }
}

std::string_view KeyValueIndex::value(std::string_view key) const {
    const auto it = key.empty() ? m_entries.end() : m_entries.find(key);
    return it == m_entries.end() ? std::string_view() : it->second.value;
}

bool KeyValueIndex::has(std::string_view key) const {
    // An unclosed last entry counts here although value() gives nothing for it: in "a:1,b:2" the
    // key b is present and its value empty.
    return !key.empty() && m_entries.count(key) != 0;
}

int KeyValueIndex::count(std::string_view key) const {
    // strtol needs a terminating null, which a view into the middle of the text does not have.
    const std::string v(value(key));
    const long count = std::strtol(v.c_str(), nullptr, 10);
    return int(std::clamp(count, 0L, m_commas));
}

unsigned long long KeyValueIndex::charactersRead() {
    return s_charactersRead;
}

std::string keyValueSafeText(const std::string& value) {
    std::string out = value;
    for (char& c : out)
        if (c == ',' || c == ':') c = ';';
    return out;
}

std::string keyValueReal(double value) {
    // The largest double has 309 digits before the point; with sign, point and six decimals that
    // makes 317 characters, so 400 are enough.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 6);
    if (r.ec != std::errc()) return "0.000000";
    return std::string(buf, r.ptr);
}

double keyValueRealValue(const std::string& text) {
    const char* p = text.c_str();
    const char* end = p + text.size();
    while (p < end && std::isspace(static_cast<unsigned char>(*p))) ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    // from_chars accepts a minus sign itself, so without this test "--5" would be read as -5 and
    // then negated to 5.
    if (p < end && (*p == '+' || *p == '-')) return 0;
    double value = 0;
    if (std::from_chars(p, end, value, std::chars_format::general).ec != std::errc()) return 0;
    return negative ? -value : value;
}
