#pragma once
#include <set>
#include <string>

#include "cocos2d_base.h"

// The text table: every visible text and font name by dotted key. Filled from the database's
// "Localizable" table and completed from "Localizable/Localizable" with the language's suffix;
// the database wins. A key with no text comes back as itself.
class TranslationDirector {
public:
    static TranslationDirector* getInstance();
    static bool hasInstance();
    static void purge();
    static const char* getText(const char* key);
    // The keys asked for that had no text, since the process started (their screens showed the key).
    static std::set<std::string> missingKeys();

    // The key's text, or the very pointer passed in when it has none. Valid until the table is
    // rebuilt or purged.
    const char* textForKey(const char* key) const;
    // Rebuilds the table for a language (0 counts as 1) without changing the stored number.
    void loadLanguage(int language);
    virtual int getLanguage();
    virtual void setLanguage(int language);

    // One line of the text file: key and value trimmed of spaces (the value of '=' too); false
    // for a comment, an empty line or a line without '='.
    static bool parseLine(const std::string& line, std::string& key, std::string& value);
    static std::string fileNameForLanguage(int language);

    virtual ~TranslationDirector();

protected:
    TranslationDirector();

private:
    void loadFile(const std::string& fileName);

    cocos2d::CCDictionary* m_table;
    int m_language;
};

// Replaces every occurrence of pattern in place, searching on after each inserted replacement.
void replaceAll(std::string& text, const std::string& pattern, const std::string& replacement);
// The count texts joined with ",", as an autoreleased engine string's characters.
const char* joinStrings(int count, ...);
const char* getRarityText(int rarity);
const char* getStarText(int star);
const char* getHeroTypeName(int heroType);
