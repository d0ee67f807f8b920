// The flat "key:value," text of small records (battle records, stored entries): every key of
// the text looked up, a missing one and an empty one, the index of the text answering as those
// lookups do, and a record written back read the same.
#include <cstring>

#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "ui/KeyValueString.h"

USING_NS_CC;

QOR_FUZZ_TARGET(key_value) {
    // The decoder reads C text: it ends at the first NUL, as a stored record does.
    const std::string text = qorfuzz::text(data, size).c_str();
    for (const char* key : {"", "a", "lhc", "bt", "boc0", ":", ","}) valueFromKeyValueString(text.c_str(), key);
    // The index read once answers every key as the single lookups do.
    const KeyValueIndex index(text.c_str());
    size_t start = 0;
    int keys = 0;
    while (start < text.size() && keys++ < 64) {
        size_t colon = text.find(':', start);
        if (colon == std::string::npos) break;
        std::string key = text.substr(start, colon - start);
        CCString* value = valueFromKeyValueString(text.c_str(), key.c_str());
        if (!value) __builtin_trap();
        if (key.find(',') == std::string::npos &&
            (index.value(key) != value->m_sString ||
             index.count(key) != countFromKeyValueString(text.c_str(), key.c_str())))
            __builtin_trap();
        size_t comma = text.find(',', colon);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // A record of the text's pieces as values, written and read back.
    CCDictionary* record = CCDictionary::create();
    std::string clean;
    for (char c : text)
        if (c != ':' && c != ',') clean += c;
    record->setObject(CCString::create(clean), "v");
    std::string written = dictionaryToKeyValueString(record);
    if (valueFromKeyValueString(written.c_str(), "v")->m_sString != clean) __builtin_trap();
    qorfuzz::endInput();
}
