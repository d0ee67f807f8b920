#pragma once
// A flat text form for small records of named strings: "key:value," per entry, every entry
// ending with its comma, nothing escaped.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "cocos2d.h"

// Every key of dict in the dictionary's order; every value must be an engine string.
std::string dictionaryToKeyValueString(cocos2d::CCDictionary* dict);
// The value of key in text (autoreleased), or the empty string when the entry is missing or
// lacks its ':' or closing ','.
cocos2d::CCString* valueFromKeyValueString(const char* text, const char* key);
// The count stored under key, as a loop bound over entries of the same text: never below 0 nor
// above the number of entries the text holds (its commas), so a short text cannot ask for more.
int countFromKeyValueString(const char* text, const char* key);

// The pairs of a text read once, for records with many lookups: each lookup answers as
// valueFromKeyValueString and countFromKeyValueString answer for the same text (the first entry
// of a key wins), without reading the text again.
class KeyValueIndex {
public:
    explicit KeyValueIndex(const char* text);
    KeyValueIndex(const KeyValueIndex&) = delete;
    KeyValueIndex& operator=(const KeyValueIndex&) = delete;

    // The value of key; empty when the entry is missing or lacks its closing ','.
    std::string_view value(std::string_view key) const;
    // Whether an entry of key starts the text or follows a comma (closed or not).
    bool has(std::string_view key) const;
    // The count stored under key, never below 0 nor above the number of entries of the text.
    int count(std::string_view key) const;

    // Characters read by every index built in this process, as a measure of decoding work.
    static unsigned long long charactersRead();

private:
    struct Entry {
        std::string_view value;
        bool closed = false;
    };
    std::string m_text;
    std::unordered_map<std::string_view, Entry> m_entries;
    long m_commas = 0;
};

// A value with no ',' or ':' of its own (each becomes ';'), so text from a player, such as a
// name, can neither end its pair early nor pass for a later key.
std::string keyValueSafeText(const std::string& value);
// A real as "%f" writes it in the "C" locale (six decimals), whatever the process locale.
std::string keyValueReal(double value);
// A real read as atof reads it in the "C" locale: leading blanks and sign, then digits; 0 when
// none.
double keyValueRealValue(const std::string& text);
