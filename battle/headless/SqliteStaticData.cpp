/*
 * Answers static-data queries from a private in-memory SQLite database that exec and execFile
 * fill. Results are copied into autoreleased cocos2d objects, so they stay valid after their
 * statement is finalized. Dictionary files do not come from the database but from a separate map
 * that the caller fills.
 */
#include "battle/headless/SqliteStaticData.h"

#include <sqlite3.h>

#include <fstream>
#include <sstream>

USING_NS_CC;

// The map is made with new and not autoreleased, so this object owns it until the destructor
// releases it.
SqliteStaticData::SqliteStaticData() : m_files(new CCDictionary()) {
    sqlite3_open(":memory:", &m_db);
}

SqliteStaticData::~SqliteStaticData() {
    sqlite3_close(m_db);
    m_files->release();
}

bool SqliteStaticData::exec(const std::string& sql, std::string* error) {
    char* msg = nullptr;
    int rc = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &msg);
    if (rc != SQLITE_OK && error) *error = msg ? msg : "sqlite error";
    // SQLite allocates the message, so it is freed here after being copied; freeing null does
    // nothing.
    sqlite3_free(msg);
    return rc == SQLITE_OK;
}

bool SqliteStaticData::execFile(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        if (error) *error = "cannot read " + path;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return exec(ss.str(), error);
}

// The shape of a row depends on the column count: one column adds the text itself to the output,
// several add an array of texts. A statement that fails to prepare leaves the output untouched.
void SqliteStaticData::queryRows(const char* sql, CCArray* out) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        int n = sqlite3_column_count(st);
        auto text = [&](int i) {
            const unsigned char* t = sqlite3_column_text(st, i);
            return CCString::create(t ? reinterpret_cast<const char*>(t) : "(null)");
        };
        if (n == 1) {
            out->addObject(text(0));
        } else if (n > 1) {
            CCArray* row = CCArray::create();
            for (int i = 0; i < n; ++i) row->addObject(text(i));
            out->addObject(row);
        }
    }
    sqlite3_finalize(st);
}

// Returns null when the key has no row, but an empty text when the row's value is NULL, unlike
// queryRows, which writes "(null)".
CCString* SqliteStaticData::getStaticValue(const std::string& key) {
    sqlite3_stmt* st = nullptr;
    CCString* value = nullptr;
    if (sqlite3_prepare_v2(m_db, "select value from StaticData where key = ?", -1, &st, nullptr) ==
        SQLITE_OK) {
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            value = CCString::create(t ? reinterpret_cast<const char*>(t) : "");
        }
    }
    sqlite3_finalize(st);
    return value;
}

CCDictionary* SqliteStaticData::loadDictionaryFile(const char* path) {
    return path ? dynamic_cast<CCDictionary*>(m_files->objectForKey(path)) : nullptr;
}

void SqliteStaticData::setDictionaryFile(const std::string& path, CCDictionary* dict) {
    // The map retains the dictionary, so an autoreleased one can be passed in.
    m_files->setObject(dict, path);
}
