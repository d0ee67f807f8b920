#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "cocos2d_base.h"

struct sqlite3;
struct sqlite3_stmt;

// Owns the single connection to the static-data database and answers every static-data query
// with engine containers. It also ends the game's long-lived state: on "OnGameClose" it purges
// the managers in a fixed order, and purge() clears the per-account ones on a return to login.
class CGameSceneDataManager : public cocos2d::CCObject {
public:
    static CGameSceneDataManager* getInstance();
    static bool hasInstance();
    // Deletes the manager alone (closing the connection); the last-but-few step of both purges.
    static void destroyInstance();

    // The key given to the writable copy. A setting, never logged.
    static void setDatabaseKey(const std::string& key);
    static const std::string& getDatabaseKey();
    static const char* defaultDatabaseKey();

    // Closes the open connection, then opens the writable copy of "qor.db" (when it is there and
    // not empty) or else the resource copy. Answers SQLite's result code (0 success).
    int openDatabase();
    // Closes the open connection and opens the resource "qor_origin.db".
    int openOriginDatabase();
    bool isOpen() const { return m_db != nullptr; }
    // Whether the file at path opens as the writable copy would (plain or in codec form, by its
    // header) and answers the queries the start-up needs: the texts and the static constants.
    // Opens a connection of its own, read-only; safe on any thread.
    static bool isUsableDatabase(const std::string& path);

    // Appends one element per result row: a CCString for a one-column row, a CCArray of
    // CCString for a wider one; NULL reads "(null)". Errors are silent; rows before one stay.
    // Outside text (a reply value, a name) goes in params, bound to ?1, ?2..., never into sql.
    void queryRows(const char* sql, cocos2d::CCArray* out);
    void queryRows(const char* sql, cocos2d::CCArray* out, std::initializer_list<std::string> params);
    // Stores the integer value of the first column of every row into *out: the last row wins,
    // no row leaves *out as the caller set it.
    // The rows' texts column by column (NULL reads "(null)"), at most maxRows of them, with the
    // integers bound to ?1, ?2...: one prepared statement serves every id it is asked for.
    void queryTexts(const char* sql, std::span<const int> params, std::vector<std::vector<std::string>>& out,
                    size_t maxRows);
    // The queries between beginReading and endReading read in one transaction: the file is
    // locked and checked for changes once for all of them instead of once a query (a battle's
    // set-up asks a hundred). Pairs nest; the transaction starts with the first query and ends
    // with the last endReading, or when the connection closes.
    void beginReading();
    void endReading();
    void queryInt(const char* sql, int* out);
    void queryInt(const char* sql, int* out, std::initializer_list<std::string> params);

    // Moves on whenever what a query may answer can have changed: a database opened or closed,
    // a statement run that writes. Rows read under one generation stay true while it lasts.
    static uint64_t dataGeneration();

    // The return-to-login purge, ending with the deletion of this manager.
    void purge();
    // The teardown purge on "OnGameClose".
    void onGameClose(cocos2d::CCObject* obj);

    ~CGameSceneDataManager() override;

private:
    CGameSceneDataManager();
    void closeDatabase();
    int open(const std::string& path, bool readOnly, bool withKey);
    template <class RowFn>
    void execute(const char* sql, std::initializer_list<std::string> params, RowFn&& onRow);
    // A prepared statement of the single-statement text, kept for the next query of the same
    // text (reset, unbound); null when it does not prepare.
    sqlite3_stmt* cachedStatement(const char* sql);
    void finalizeCachedStatements();
    // Starts the read transaction that beginReading asked for, before a query.
    void holdReads();

    sqlite3* m_db = nullptr;
    // Statements by text: a battle's set-up and the screens ask the same texts again and again.
    std::unordered_map<std::string, sqlite3_stmt*> m_statements;
    int m_readers = 0;         // beginReading calls not yet ended
    bool m_holding = false;    // a read transaction of ours is open
};
