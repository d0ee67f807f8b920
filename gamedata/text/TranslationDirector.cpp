/*
 * Keeps one table of texts by key, built when getInstance is first called and again when
 * setLanguage gets a different number. loadLanguage empties the table, fills it from the database
 * rows and then has loadFile add only keys still absent, so this order decides which source wins.
 * Lookups end in textForKey, which notes keys without a text in a set that outlives purge.
 */
#include "TranslationDirector.h"

#include <cstdarg>
#include <set>

#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/text/LocalizedFormat.h"

USING_NS_CC;

namespace {

// Created on demand by getInstance; after purge the next call builds a new one from scratch.
TranslationDirector* s_instance = nullptr;
// The keys without a text, each reported once.
std::set<std::string> s_missing;

// The data writes a line break as a backslash and an 'n', because in the text file a real one
// would end the entry.
void unescapeNewlines(std::string& text) {
    replaceAll(text, "\\n", "\n");
}

// The number goes into the key, not into the text: 3 with "home.star_%d" looks up home.star_3.
const char* textForNumberedKey(const char* format, int number) {
    // The key is autoreleased: a key without a text comes back as the very pointer.
    return TranslationDirector::getText(CCString::create(checkedFormat(format, "", {number}))->getCString());
}

}  // namespace

TranslationDirector* TranslationDirector::getInstance() {
    if (!s_instance) {
        s_instance = new TranslationDirector();
        // 0 loads the same file as 1, the number the constructor stores, so a setLanguage(1) right
        // after this has nothing to reload.
        s_instance->loadLanguage(0);
    }
    return s_instance;
}

bool TranslationDirector::hasInstance() {
    return s_instance != nullptr;
}

void TranslationDirector::purge() {
    delete s_instance;
    s_instance = nullptr;
}

std::set<std::string> TranslationDirector::missingKeys() {
    return s_missing;
}

const char* TranslationDirector::getText(const char* key) {
    return getInstance()->textForKey(key);
}

// The new dictionary starts with one reference, which belongs to this object until the destructor
// releases it.
TranslationDirector::TranslationDirector() : m_table(new CCDictionary()), m_language(1) {}

TranslationDirector::~TranslationDirector() {
    CC_SAFE_RELEASE(m_table);
}

const char* TranslationDirector::textForKey(const char* key) const {
    if (!key) return key;
    // The cast gives null both for an absent key and for an entry that is not a string; both count
    // as missing.
    auto* text = dynamic_cast<CCString*>(m_table->objectForKey(std::string(key)));
    if (text) return text->getCString();
    // A screen would show the bare key; reported once per key, so a run's log lists them.
    if (*key && s_missing.insert(key).second)
        CCLogLevel(LogLevel::Warning, "TranslationDirector: no text for %s", key);
    return key;
}

int TranslationDirector::getLanguage() {
    return m_language;
}

void TranslationDirector::setLanguage(int language) {
    if (language == m_language) return;
    m_language = language;
    loadLanguage(language);
}

std::string TranslationDirector::fileNameForLanguage(int language) {
    // Indexed by the language number; a number outside 0..3 gets the name without a suffix.
    static const char* const kSuffixes[] = {"_chs", "_chs", "_cht", "_en"};
    std::string name = "Localizable/Localizable";
    if (language >= 0 && language < int(sizeof(kSuffixes) / sizeof(kSuffixes[0])))
        name += kSuffixes[language];
    return name;
}

void TranslationDirector::loadLanguage(int language) {
    m_table->removeAllObjects();
    CCArray* rows = CCArray::create();
    CGameSceneDataManager::getInstance()->queryRows("select Key,Value from Localizable", rows);
    CCObject* obj = nullptr;
    CCARRAY_FOREACH(rows, obj) {
        auto* row = dynamic_cast<CCArray*>(obj);
        // Rows with fewer than two columns are skipped, as are those whose key or value is not a
        // string.
        if (!row || row->count() < 2) continue;
        auto* key = dynamic_cast<CCString*>(row->objectAtIndex(0));
        auto* value = dynamic_cast<CCString*>(row->objectAtIndex(1));
        if (!key || !value) continue;
        // Works on a copy, so the row's own string keeps its escapes.
        std::string text = value->m_sString;
        unescapeNewlines(text);
        // A key that occurs twice in the rows ends with the later text, whereas in the file the
        // earlier line stays.
        m_table->setObject(CCString::create(text), key->m_sString);
    }
    loadFile(fileNameForLanguage(language == 0 ? 1 : language));
}

void TranslationDirector::loadFile(const std::string& fileName) {
    std::string bytes;
    if (!CCFileUtils::sharedFileUtils()->getFileString(fileName, bytes)) return;
    size_t start = 0;
    while (start <= bytes.size()) {
        size_t end = bytes.find('\n', start);
        // The last line may lack a newline; it then runs to the end of the bytes, and start moves
        // past them, which ends the loop.
        if (end == std::string::npos) end = bytes.size();
        std::string key, value;
        if (end > start && parseLine(bytes.substr(start, end - start), key, value)) {
            // The database's text, or an earlier line, stays.
            if (!m_table->objectForKey(key)) m_table->setObject(CCString::create(value), key);
        }
        start = end + 1;
    }
}

bool TranslationDirector::parseLine(const std::string& line, std::string& key, std::string& value) {
    if (line.empty() || line[0] == '#') return false;
    size_t eq = line.find('=');
    if (eq == std::string::npos) return false;
    size_t kb = line.find_first_not_of(' ');
    // With nothing but spaces before '=' the key is empty and the line still counts. The test also
    // keeps eq - 1 from being computed when eq is 0.
    key = (kb == std::string::npos || kb >= eq)
              ? std::string()
              : line.substr(kb, line.find_last_not_of(' ', eq - 1) - kb + 1);
    // Searching for the first and last character that is neither space nor '=' keeps those inside
    // the value: "title == a=b =" gives "a=b".
    size_t vb = line.find_first_not_of(" =", eq + 1);
    if (vb == std::string::npos) {
        value.clear();
    } else {
        value = line.substr(vb, line.find_last_not_of(" =") - vb + 1);
    }
    unescapeNewlines(value);
    return true;
}

void replaceAll(std::string& text, const std::string& pattern, const std::string& replacement) {
    // An empty pattern is found at every position, so the loop would not end.
    if (pattern.empty()) return;
    size_t at = 0;
    while ((at = text.find(pattern, at)) != std::string::npos) {
        text.replace(at, pattern.size(), replacement);
        // Without this step a replacement that contains the pattern would be found again and
        // again.
        at += replacement.size();
    }
}

const char* joinStrings(int count, ...) {
    std::string joined;
    va_list args;
    va_start(args, count);
    for (int i = 0; i < count; ++i) {
        // The caller must pass at least count character pointers. A null one adds no text but
        // keeps its comma: "a", null, "b" gives "a,,b".
        const char* part = va_arg(args, const char*);
        if (i > 0) joined += ',';
        joined += part ? part : "";
    }
    va_end(args);
    return CCString::create(joined)->getCString();
}

const char* getRarityText(int rarity) {
    return textForNumberedKey("home.rarity_%d", rarity);
}
const char* getStarText(int star) {
    return textForNumberedKey("home.star_%d", star);
}
const char* getHeroTypeName(int heroType) {
    return textForNumberedKey("hero_type_name_%d", heroType);
}
