#include "battle/BattleStaticData.h"

#include <cctype>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "gamedata/CGameJsonHelper.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/StaticConstants.h"

USING_NS_CC;

namespace {

// The game's own: the static-data database manager and the JSON helper.
class GameStaticData : public BattleStaticData {
public:
    void queryRows(const char* sql, CCArray* out) override {
        CGameSceneDataManager::getInstance()->queryRows(sql, out);
    }
    void queryTexts(const char* sql, std::span<const int> params, Rows& out, size_t maxRows) override {
        CGameSceneDataManager::getInstance()->queryTexts(sql, params, out, maxRows);
    }
    CCString* getStaticValue(const std::string& key) override { return StaticConstants::lookup(key); }
    CCDictionary* loadDictionaryFile(const char* path) override {
        return CGameJsonHelper::loadDictionaryFile(path);
    }
    uint64_t rowsGeneration() const override { return CGameSceneDataManager::dataGeneration(); }
    // Only on a manager already there: making one here would open a database earlier than the
    // game means to.
    void beginReading() override {
        if (m_reading || !CGameSceneDataManager::hasInstance()) return;
        CGameSceneDataManager::getInstance()->beginReading();
        m_reading = true;
    }
    void endReading() override {
        if (m_reading && CGameSceneDataManager::hasInstance()) CGameSceneDataManager::getInstance()->endReading();
        m_reading = false;
    }

private:
    bool m_reading = false;
};

GameStaticData g_game;
BattleStaticData* g_installed = nullptr;

thread_local int t_cacheScopes = 0;
using Rows = BattleStaticData::Rows;
// Kept answers by query: first rows (queryRow) and all rows (queryAllRows).
thread_local std::unordered_map<std::string, Rows> t_rows;
thread_local std::unordered_map<std::string, Rows> t_allRows;
// The source and its generation that the kept rows came from (generation 0: kept for a scope).
thread_local const BattleStaticData* t_rowsSource = nullptr;
thread_local uint64_t t_rowsGeneration = 0;
// The source the outermost scope began reading on.
thread_local BattleStaticData* t_reading = nullptr;
// The kept rows at most: a game's battles ask for a few hundred texts.
constexpr size_t kKeptRows = 4096;

}  // namespace

BattleStaticData* BattleStaticData::get() {
    return g_installed ? g_installed : &g_game;
}

void BattleStaticData::install(BattleStaticData* source) {
    g_installed = source;
}

BattleStaticData::RowCacheScope::RowCacheScope() {
    if (t_cacheScopes++ == 0) {
        t_reading = BattleStaticData::get();
        t_reading->beginReading();
    }
}

BattleStaticData::RowCacheScope::~RowCacheScope() {
    if (--t_cacheScopes > 0) return;
    // the source it began on, should another have been installed meanwhile
    if (t_reading) t_reading->endReading();
    t_reading = nullptr;
    if (t_rowsGeneration == 0) {
        t_rows.clear();
        t_allRows.clear();
    }
}

namespace {

std::vector<std::string> rowTexts(CCObject* row) {
    std::vector<std::string> out;
    if (auto* s = dynamic_cast<CCString*>(row)) {
        out.push_back(s->m_sString);
    } else if (auto* a = dynamic_cast<CCArray*>(row)) {
        for (CCObject* c : a->items()) {
            auto* cs = dynamic_cast<CCString*>(c);
            out.push_back(cs ? cs->m_sString : std::string());
        }
    }
    return out;
}

// The query's text with each ?N written as its integer (a parameter that is not given reads NULL).
std::string withParams(const char* sql, std::span<const int> params) {
    std::string out;
    for (const char* p = sql; *p; ++p) {
        if (*p != '?' || !std::isdigit(static_cast<unsigned char>(p[1]))) {
            out += *p;
            continue;
        }
        size_t n = 0;
        while (std::isdigit(static_cast<unsigned char>(p[1])) && n < 1000) n = n * 10 + size_t(*++p - '0');
        out += n >= 1 && n <= params.size() ? std::to_string(params[n - 1]) : std::string("NULL");
    }
    return out;
}

// The key of a query and its parameters among the kept answers.
std::string keyOf(const char* sql, std::span<const int> params) {
    std::string key(sql);
    for (int v : params) {
        key += '\0';
        key.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    return key;
}

// The rows of a query (its first only, for queryRow), kept as RowCacheScope says; valid until the
// next call.
const Rows& keptRows(const char* sql, std::span<const int> params, bool firstOnly) {
    BattleStaticData* source = BattleStaticData::get();
    const uint64_t generation = source->rowsGeneration();
    if (source != t_rowsSource || generation != t_rowsGeneration) {
        t_rows.clear();
        t_allRows.clear();
        t_rowsSource = source;
        t_rowsGeneration = generation;
    }
    std::unordered_map<std::string, Rows>& kept = firstOnly ? t_rows : t_allRows;
    const bool keep = generation != 0 || t_cacheScopes > 0;
    thread_local std::string key;
    thread_local Rows scratch;
    if (keep) {
        key = keyOf(sql, params);
        auto it = kept.find(key);
        if (it != kept.end()) return it->second;
    }
    source->queryTexts(sql, params, scratch, firstOnly ? 1 : SIZE_MAX);
    if (!keep) return scratch;
    if (kept.size() >= kKeptRows) kept.clear();
    return kept.emplace(std::move(key), std::move(scratch)).first->second;
}

}  // namespace

void BattleStaticData::queryTexts(const char* sql, std::span<const int> params, Rows& out, size_t maxRows) {
    out.clear();
    if (!sql || maxRows == 0) return;
    CCArray* rows = new CCArray();
    queryRows(withParams(sql, params).c_str(), rows);
    for (CCObject* row : rows->items()) {
        if (out.size() >= maxRows) break;
        out.push_back(rowTexts(row));
    }
    rows->release();
}

const std::vector<std::string>& BattleStaticData::queryRow(const char* sql, std::initializer_list<int> params) {
    static const std::vector<std::string> none;
    const Rows& rows = keptRows(sql, std::span<const int>(params.begin(), params.size()), true);
    return rows.empty() ? none : rows.front();
}

const BattleStaticData::Rows& BattleStaticData::queryAllRows(const char* sql, std::initializer_list<int> params) {
    return keptRows(sql, std::span<const int>(params.begin(), params.size()), false);
}
