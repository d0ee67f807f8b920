#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "cocos2d_base.h"

// Where the battle set-up reads its static data: rows of the static-data database, the table of
// constants and resource dictionaries. The game installs its data managers; tests and the
// headless driver install a fixture.
class BattleStaticData {
public:
    using Rows = std::vector<std::vector<std::string>>;

    virtual ~BattleStaticData() = default;

    // Rows as the database manager gives them: a one-column row as a string, a wider one as an
    // array of strings; nothing for no rows.
    virtual void queryRows(const char* sql, cocos2d::CCArray* out) = 0;
    // The texts of at most maxRows rows, column by column, with the integers bound to ?1, ?2...
    // (NULL reads "(null)"). This one writes the integers into the text and asks queryRows;
    // a source on the database manager binds them, so that one prepared statement serves every
    // card.
    virtual void queryTexts(const char* sql, std::span<const int> params, Rows& out, size_t maxRows);
    // A value of the table of constants, or null.
    virtual cocos2d::CCString* getStaticValue(const std::string& key) = 0;
    // A resource file read as a dictionary, or null.
    virtual cocos2d::CCDictionary* loadDictionaryFile(const char* path) = 0;
    // The queries between the two read as one (a source on a database: in one transaction);
    // RowCacheScope brackets a set-up with them.
    virtual void beginReading() {}
    virtual void endReading() {}
    // A number that moves on whenever queryRows may answer a text otherwise than before; 0 when
    // the source cannot tell, and its rows are kept for one set-up only.
    virtual uint64_t rowsGeneration() const { return 0; }

    // The installed source; the game's data managers when none is installed.
    static BattleStaticData* get();
    // Not owned; null uninstalls.
    static void install(BattleStaticData* source);

    // The first row of a query as texts, the integers bound to ?1, ?2...; empty when none.
    static const std::vector<std::string>& queryRow(const char* sql, std::initializer_list<int> params);
    // Every row of a query as texts.
    static const Rows& queryAllRows(const char* sql, std::initializer_list<int> params = {});

    // queryRow and queryAllRows answer a query they answered before from memory (valid until the
    // next query): a set-up asks for the same hero,
    // skill and level rows once per card, and every battle for the same cards again. Rows of a
    // source that tells its generation are kept while it lasts; others only while a scope
    // lives (on this thread), going with the outermost one. The outermost scope also reads its
    // queries as one (beginReading, endReading).
    class RowCacheScope {
    public:
        RowCacheScope();
        ~RowCacheScope();
        RowCacheScope(const RowCacheScope&) = delete;
        RowCacheScope& operator=(const RowCacheScope&) = delete;
    };
};
