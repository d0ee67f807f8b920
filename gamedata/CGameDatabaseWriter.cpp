/*
 * Builds a database file by running SQL text as one transaction on a fresh connection through the
 * codec's VFS. A failure at any step closes the connection and removes the file.
 */
#include "CGameDatabaseWriter.h"

#include <sqlite3.h>

#include <cstdio>

#include "CGameDatabaseCodec.h"

namespace {

void removeDatabase(const std::string& path) {
    std::remove(path.c_str());
    // A leftover journal could be taken for an interrupted transaction and rolled back into the
    // new file.
    std::remove((path + "-journal").c_str());
}

bool fail(sqlite3* db, const std::string& path, const char* what, std::string* error) {
    // The message belongs to the connection, so it is copied before the close. A failed open can
    // still hand over a connection, which is closed here too.
    if (error) *error = db ? sqlite3_errmsg(db) : what;
    sqlite3_close(db);
    removeDatabase(path);
    return false;
}

}  // namespace

bool CGameDatabaseWriter::writeFromSql(const std::string& path, const std::string& sql,
                                       const std::string& key, std::string* error) {
    if (CGameDatabaseCodec::registerCodec() != SQLITE_OK)
        return fail(nullptr, path, "codec not registered", error);
    removeDatabase(path);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        CGameDatabaseCodec::vfsName()) != SQLITE_OK) {
        return fail(db, path, "cannot open", error);
    }
    // Has to precede the SQL, which writes the first pages.
    if (CGameDatabaseCodec::key(db, key.data(), int(key.size())) != SQLITE_OK)
        return fail(db, path, "key", error);
    char* message = nullptr;
    // The newline ends a trailing "--" comment in the text, and the semicolon ends an unfinished
    // last statement. The text must not open a transaction itself, since SQLite does not nest
    // BEGIN.
    std::string script = "BEGIN;\n" + sql + "\n;COMMIT;";
    if (sqlite3_exec(db, script.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        if (error) *error = message ? message : "SQL error";
        sqlite3_free(message);
        sqlite3_close(db);
        removeDatabase(path);
        return false;
    }
    if (sqlite3_close(db) != SQLITE_OK) return fail(nullptr, path, "close failed", error);
    return true;
}
