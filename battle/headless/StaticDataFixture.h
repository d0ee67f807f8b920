#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/BattleStaticData.h"

// Static data from an SQL script, for tests, the headless driver and the benchmark: the script
// becomes a database file that the static-data manager opens, so every query runs the game's
// own path. Only one fixture's database is open at a time; a fixture opens its own again when
// it is asked after another.
class StaticDataFixture : public BattleStaticData {
public:
    StaticDataFixture();
    ~StaticDataFixture() override;
    StaticDataFixture(const StaticDataFixture&) = delete;
    StaticDataFixture& operator=(const StaticDataFixture&) = delete;

    // Builds the database from the script's statements; false (with the message) when one fails.
    bool execFile(const std::string& path, std::string* error = nullptr);
    // The scripts one after the other, as one database.
    bool execFiles(const std::vector<std::string>& paths, std::string* error = nullptr);
    // Runs more statements on the built database (a test's change to the data).
    void exec(const std::string& sql);

    void queryRows(const char* sql, cocos2d::CCArray* out) override;
    void queryTexts(const char* sql, std::span<const int> params, Rows& out, size_t maxRows) override;
    // From the table of constants ("StaticData": key, value).
    cocos2d::CCString* getStaticValue(const std::string& key) override;
    // Dictionaries by resource path, set by the caller.
    cocos2d::CCDictionary* loadDictionaryFile(const char* path) override;
    uint64_t rowsGeneration() const override;
    void beginReading() override;
    void endReading() override;
    void setDictionaryFile(const std::string& path, cocos2d::CCDictionary* dict);

private:
    bool open();

    std::string m_dir;  // holds the fixture's "qor.db" as the manager's writable copy
    bool m_built = false;
    bool m_reading = false;     // a beginReading of ours is on the manager
    uint64_t m_generation = 0;  // the manager's data generation when ours was last opened or changed
    cocos2d::CCDictionary* m_files;
    // Constants answered while the data stays as it was (the manager's generation): a set-up
    // asks for the same few every time.
    std::unordered_map<std::string, std::optional<std::string>> m_values;
    uint64_t m_valuesGeneration = 0;
};
