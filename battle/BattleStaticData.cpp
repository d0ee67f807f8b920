#include "battle/BattleStaticData.h"

#include <cstdarg>
#include <cstdio>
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
    CCString* getStaticValue(const std::string& key) override { return StaticConstants::lookup(key); }
    CCDictionary* loadDictionaryFile(const char* path) override {
        return CGameJsonHelper::loadDictionaryFile(path);
    }
    uint64_t rowsGeneration() const override { return CGameSceneDataManager::dataGeneration(); }
};

GameStaticData g_game;
BattleStaticData* g_installed = nullptr;

thread_local int t_cacheScopes = 0;
using Rows = std::vector<std::vector<std::string>>;
// Kept answers by query: first rows (queryRow) and all rows (queryAllRows).
thread_local std::unordered_map<std::string, Rows> t_rows;
thread_local std::unordered_map<std::string, Rows> t_allRows;
// The source and its generation that the kept rows came from (generation 0: kept for a scope).
thread_local const BattleStaticData* t_rowsSource = nullptr;
thread_local uint64_t t_rowsGeneration = 0;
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
    ++t_cacheScopes;
}

BattleStaticData::RowCacheScope::~RowCacheScope() {
    if (--t_cacheScopes == 0 && t_rowsGeneration == 0) {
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

// The rows of a query as texts (its first only, for queryRow), kept as RowCacheScope says; valid
// until the next call.
__attribute__((format(printf, 1, 0))) const Rows& keptRows(const char* format, va_list ap, bool firstOnly) {
    char sql[1024];
    vsnprintf(sql, sizeof sql, format, ap);

    const BattleStaticData* source = BattleStaticData::get();
    const uint64_t generation = source->rowsGeneration();
    if (source != t_rowsSource || generation != t_rowsGeneration) {
        t_rows.clear();
        t_allRows.clear();
        t_rowsSource = source;
        t_rowsGeneration = generation;
    }
    std::unordered_map<std::string, Rows>& kept = firstOnly ? t_rows : t_allRows;
    const bool keep = generation != 0 || t_cacheScopes > 0;
    if (keep) {
        auto it = kept.find(sql);
        if (it != kept.end()) return it->second;
    }
    thread_local Rows scratch;
    Rows out;
    CCArray* rows = new CCArray();
    BattleStaticData::get()->queryRows(sql, rows);
    for (CCObject* row : rows->items()) {
        out.push_back(rowTexts(row));
        if (firstOnly) break;
    }
    rows->release();
    if (!keep) {
        scratch = std::move(out);
        return scratch;
    }
    if (kept.size() >= kKeptRows) kept.clear();
    return kept.emplace(sql, std::move(out)).first->second;
}

}  // namespace

std::vector<std::string> BattleStaticData::queryRow(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    const Rows& rows = keptRows(format, ap, true);
    va_end(ap);
    return rows.empty() ? std::vector<std::string>() : rows.front();
}

std::vector<std::vector<std::string>> BattleStaticData::queryAllRows(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    const Rows& rows = keptRows(format, ap, false);
    va_end(ap);
    return rows;
}
