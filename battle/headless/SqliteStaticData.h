#pragma once
#include <string>

#include "battle/BattleStaticData.h"

struct sqlite3;

// Static data from an SQL script run into an in-memory database: the fixture of tests, the
// headless driver and the benchmark. Rows come back in the database manager's form.
class SqliteStaticData : public BattleStaticData {
public:
    SqliteStaticData();
    ~SqliteStaticData() override;
    SqliteStaticData(const SqliteStaticData&) = delete;
    SqliteStaticData& operator=(const SqliteStaticData&) = delete;

    // Runs the statements of the script; false (with the message) when one fails.
    bool exec(const std::string& sql, std::string* error = nullptr);
    bool execFile(const std::string& path, std::string* error = nullptr);

    void queryRows(const char* sql, cocos2d::CCArray* out) override;
    // From the table of constants ("StaticData": key, value).
    cocos2d::CCString* getStaticValue(const std::string& key) override;
    // Dictionaries by resource path, set by the caller.
    cocos2d::CCDictionary* loadDictionaryFile(const char* path) override;
    void setDictionaryFile(const std::string& path, cocos2d::CCDictionary* dict);

private:
    sqlite3* m_db = nullptr;
    cocos2d::CCDictionary* m_files;
};
