#include "CGameSceneDataManager.h"

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "CGameDatabaseCodec.h"
#include "CGamePurgeSteps.h"

USING_NS_CC;

namespace {

CGameSceneDataManager* s_instance = nullptr;

// The key is a setting; this is its default value.
const char kDefaultDatabaseKey[] = "qa7709tvbn";

std::string& databaseKey() {
    static std::string s_key = kDefaultDatabaseKey;
    return s_key;
}

const char kNullText[] = "(null)";

// The first bytes and the size of a file; size 0 when it is missing.
long readHead(const std::string& path, unsigned char* head, size_t length, size_t* got) {
    *got = 0;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return 0;
    *got = std::fread(head, 1, length, f);
    long size = 0;
    if (std::fseek(f, 0, SEEK_END) == 0) size = std::ftell(f);
    std::fclose(f);
    return size < 0 ? 0 : size;
}

// The engine string's integer conversion, without overflow: blanks, a sign, digits.
int intValueOf(const char* text) {
    if (!text) return 0;
    errno = 0;
    long v = std::strtol(text, nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return int(v);
}

// A column's text written once, straight into the row's string.
CCString* columnString(sqlite3_stmt* st, int column) {
    const unsigned char* text = sqlite3_column_text(st, column);
    if (!text) return CCString::create(kNullText);
    auto* value = new CCString();
    value->m_sString.assign(reinterpret_cast<const char*>(text), size_t(sqlite3_column_bytes(st, column)));
    value->autorelease();
    return value;
}

// SQLITE_OK when an open connection answers the two tables every start reads: the texts and
// the constants.
int probeTables(sqlite3* db) {
    static const char* const kProbes[] = {"SELECT Key, Value FROM Localizable LIMIT 1",
                                          "SELECT key, value FROM StaticData LIMIT 1"};
    int rc = SQLITE_OK;
    for (const char* sql : kProbes) {
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            int step = sqlite3_step(st);
            rc = step == SQLITE_ROW || step == SQLITE_DONE ? SQLITE_OK : step;
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_OK) break;
    }
    return rc;
}

// How an opened file serves as the static data. A file that cannot be read, or that holds
// neither of the two tables, is damaged or no static database, and *detail says why; a sound
// one without one of them (a battle's data holds no texts) only lacks it, and *detail names it.
enum class Fitness { Sound, Lacking, Damaged };

Fitness examine(sqlite3* db, std::string* detail) {
    static const struct {
        const char* table;
        const char* probe;
    } kTables[] = {{"Localizable", "SELECT Key, Value FROM Localizable LIMIT 1"},
                   {"StaticData", "SELECT key, value FROM StaticData LIMIT 1"}};
    bool present[2] = {false, false};
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &st, nullptr);
    int step = SQLITE_DONE;
    while (rc == SQLITE_OK && (step = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        for (int i = 0; i < 2; ++i)
            if (name && sqlite3_stricmp(name, kTables[i].table) == 0) present[i] = true;
    }
    if (rc == SQLITE_OK && step != SQLITE_DONE) rc = step;
    sqlite3_finalize(st);
    if (rc != SQLITE_OK) {
        *detail = sqlite3_errmsg(db);
        return Fitness::Damaged;
    }
    if (!present[0] && !present[1]) {
        *detail = "no table Localizable nor StaticData";
        return Fitness::Damaged;
    }
    std::string missing;
    for (int i = 0; i < 2; ++i) {
        if (!present[i]) {
            missing += missing.empty() ? kTables[i].table : std::string(", ") + kTables[i].table;
            continue;
        }
        rc = sqlite3_prepare_v2(db, kTables[i].probe, -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            step = sqlite3_step(st);
            rc = step == SQLITE_ROW || step == SQLITE_DONE ? SQLITE_OK : step;
        }
        if (rc != SQLITE_OK) *detail = sqlite3_errmsg(db);
        sqlite3_finalize(st);
        if (rc != SQLITE_OK) return Fitness::Damaged;
    }
    *detail = missing;
    return missing.empty() ? Fitness::Sound : Fitness::Lacking;
}

}  // namespace

CGameSceneDataManager* CGameSceneDataManager::getInstance() {
    if (!s_instance) s_instance = new CGameSceneDataManager();
    return s_instance;
}

bool CGameSceneDataManager::hasInstance() {
    return s_instance != nullptr;
}

void CGameSceneDataManager::destroyInstance() {
    CGameSceneDataManager* doomed = s_instance;
    s_instance = nullptr;
    if (doomed) doomed->release();
}

void CGameSceneDataManager::setDatabaseKey(const std::string& key) {
    databaseKey() = key;
}
const char* CGameSceneDataManager::defaultDatabaseKey() {
    return kDefaultDatabaseKey;
}

const std::string& CGameSceneDataManager::getDatabaseKey() {
    return databaseKey();
}

CGameSceneDataManager::CGameSceneDataManager() {
    CGameDatabaseCodec::registerCodec();
    openDatabase();
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, callfuncO_selector(CGameSceneDataManager::onGameClose), "OnGameClose", nullptr);
}

CGameSceneDataManager::~CGameSceneDataManager() {
    closeDatabase();
    CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, "OnGameClose");
    if (s_instance == this) s_instance = nullptr;
}

namespace {
uint64_t g_generation = 1;
}  // namespace

uint64_t CGameSceneDataManager::dataGeneration() {
    return g_generation;
}

void CGameSceneDataManager::closeDatabase() {
    ++g_generation;
    m_holding = false;  // closing ends the transaction
    finalizeCachedStatements();
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
}

int CGameSceneDataManager::open(const std::string& path, bool readOnly, bool withKey) {
    closeDatabase();
    // The game never writes a database: resources open read-only, so a missing one fails
    // instead of leaving an empty file behind.
    int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, CGameDatabaseCodec::vfsName());
    if (rc == SQLITE_OK && withKey) {
        const std::string& key = databaseKey();
        rc = CGameDatabaseCodec::key(db, key.data(), int(key.size()));
    }
    if (rc != SQLITE_OK) {
        CCLogLevel(LogLevel::Warning, "static data: cannot open %s (%d)", path.c_str(), rc);
        sqlite3_close(db);
        return rc;
    }
    // Queries on a damaged file answer nothing and say nothing; without a server to replace it
    // the game runs on it, so it is said once here. A sound file without one of the tables is
    // no damage: its queries answer nothing, and only what it lacks is said.
    std::string detail;
    switch (examine(db, &detail)) {
        case Fitness::Damaged:
            CCLogLevel(LogLevel::Warning, "static data: %s is damaged or not a static database (%s)",
                       path.c_str(), detail.c_str());
            break;
        case Fitness::Lacking:
            CCLogLevel(LogLevel::Info, "static data: %s has no table %s", path.c_str(), detail.c_str());
            break;
        case Fitness::Sound:
            break;
    }
    m_db = db;
    ++g_generation;
    return rc;
}

int CGameSceneDataManager::openDatabase() {
    closeDatabase();
    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    std::string writable = files->getWritablePath() + "qor.db";
    unsigned char head[16];
    size_t got = 0;
    if (readHead(writable, head, sizeof(head), &got) != 0) {
        // The update leaves either the plain resource copy or a downloaded copy in codec form
        // here; the header tells them apart. Anything else is taken as codec form.
        bool plain = CGameDatabaseCodec::isPlainHeader(head, got);
        return open(writable, false, !plain);
    }
    return open(files->fullPathForFilename("qor.db"), true, false);
}

bool CGameSceneDataManager::isUsableDatabase(const std::string& path) {
    unsigned char head[16];
    size_t got = 0;
    if (readHead(path, head, sizeof(head), &got) == 0) return false;
    CGameDatabaseCodec::registerCodec();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, CGameDatabaseCodec::vfsName());
    if (rc == SQLITE_OK && !CGameDatabaseCodec::isPlainHeader(head, got)) {
        const std::string& key = databaseKey();
        rc = CGameDatabaseCodec::key(db, key.data(), int(key.size()));
    }
    if (rc == SQLITE_OK) rc = probeTables(db);
    sqlite3_close(db);
    return rc == SQLITE_OK;
}

int CGameSceneDataManager::openOriginDatabase() {
    return open(CCFileUtils::sharedFileUtils()->fullPathForFilename("qor_origin.db"), true, false);
}

namespace {

// Whether nothing but blanks and semicolons is left after a statement.
bool onlyBlanks(const char* tail) {
    for (; tail && *tail; ++tail) {
        if (*tail != ' ' && *tail != '\t' && *tail != '\n' && *tail != '\r' && *tail != ';') return false;
    }
    return true;
}

// The statements kept at most; past it the cache starts again (a screen's texts vary by id).
constexpr size_t kCachedStatements = 256;

}  // namespace

sqlite3_stmt* CGameSceneDataManager::cachedStatement(const char* sql) {
    auto it = m_statements.find(sql);
    if (it != m_statements.end()) return it->second;
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &st, &tail) != SQLITE_OK || !st) return nullptr;
    if (!onlyBlanks(tail)) {
        sqlite3_finalize(st);
        return nullptr;
    }
    if (m_statements.size() >= kCachedStatements) finalizeCachedStatements();
    m_statements.emplace(sql, st);
    return st;
}

void CGameSceneDataManager::finalizeCachedStatements() {
    for (auto& kv : m_statements) sqlite3_finalize(kv.second);
    m_statements.clear();
}

void CGameSceneDataManager::beginReading() {
    ++m_readers;
}

void CGameSceneDataManager::endReading() {
    if (m_readers == 0 || --m_readers > 0) return;
    if (m_holding && m_db && !sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
    m_holding = false;
}

void CGameSceneDataManager::holdReads() {
    if (m_readers == 0 || m_holding || !m_db || !sqlite3_get_autocommit(m_db)) return;
    m_holding = sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
}

template <class RowFn>
void CGameSceneDataManager::execute(const char* sql, std::initializer_list<std::string> params, RowFn&& onRow) {
    if (!m_db || !sql) return;
    holdReads();
    auto bindAndStep = [&](sqlite3_stmt* st) {
        int slots = sqlite3_bind_parameter_count(st);
        const std::string* param = params.begin();
        for (int i = 0; i < slots && i < int(params.size()); ++i) {
            sqlite3_bind_text(st, i + 1, param[i].data(), int(param[i].size()), SQLITE_TRANSIENT);
        }
        if (!sqlite3_stmt_readonly(st)) ++g_generation;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) onRow(st);
        return rc;
    };
    // One statement: prepared once and kept.
    if (sqlite3_stmt* st = cachedStatement(sql)) {
        bindAndStep(st);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return;
    }
    const char* tail = sql;
    // Several statements: one by one as SQLite's one-shot execution runs them; the first error
    // ends it.
    while (tail && *tail) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, tail, -1, &st, &tail) != SQLITE_OK) return;
        if (!st) continue;
        int rc = bindAndStep(st);
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE) return;
    }
}

void CGameSceneDataManager::queryRows(const char* sql, CCArray* out) {
    queryRows(sql, out, {});
}

void CGameSceneDataManager::queryRows(const char* sql, CCArray* out,
                                      std::initializer_list<std::string> params) {
    if (!out) return;
    execute(sql, params, [out](sqlite3_stmt* st) {
        int columns = sqlite3_column_count(st);
        if (columns == 1) {
            out->addObject(columnString(st, 0));
        } else if (columns > 1) {
            CCArray* row = CCArray::createWithCapacity(unsigned(columns));
            for (int c = 0; c < columns; ++c) row->addObject(columnString(st, c));
            out->addObject(row);
        }
    });
}

void CGameSceneDataManager::queryTexts(const char* sql, std::span<const int> params,
                                       std::vector<std::vector<std::string>>& out, size_t maxRows) {
    out.clear();
    if (!m_db || !sql || maxRows == 0) return;
    holdReads();
    sqlite3_stmt* st = cachedStatement(sql);
    if (!st) return;
    const int slots = sqlite3_bind_parameter_count(st);
    for (int i = 0; i < slots && i < int(params.size()); ++i) sqlite3_bind_int(st, i + 1, params[size_t(i)]);
    if (!sqlite3_stmt_readonly(st)) ++g_generation;
    const int columns = sqlite3_column_count(st);
    while (out.size() < maxRows && sqlite3_step(st) == SQLITE_ROW) {
        std::vector<std::string>& row = out.emplace_back();
        row.reserve(size_t(columns));
        for (int c = 0; c < columns; ++c) {
            const unsigned char* text = sqlite3_column_text(st, c);
            if (text)
                row.emplace_back(reinterpret_cast<const char*>(text), size_t(sqlite3_column_bytes(st, c)));
            else
                row.emplace_back(kNullText);
        }
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
}

void CGameSceneDataManager::queryInt(const char* sql, int* out) {
    queryInt(sql, out, {});
}

void CGameSceneDataManager::queryInt(const char* sql, int* out, std::initializer_list<std::string> params) {
    if (!out) return;
    execute(sql, params, [out](sqlite3_stmt* st) {
        if (sqlite3_column_count(st) > 0) {
            *out = intValueOf(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        }
    });
}

void CGameSceneDataManager::purge() {
    CGamePurgeSteps::run(CGamePurgeSteps::returnToLoginOrder());
}

void CGameSceneDataManager::onGameClose(CCObject*) {
    CGamePurgeSteps::run(CGamePurgeSteps::teardownOrder());
}
