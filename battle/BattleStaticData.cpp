#include "battle/BattleStaticData.h"

#include <cstdarg>
#include <unordered_map>

#include "gamedata/CGameJsonHelper.h"
#include "gamedata/CGameSceneDataManager.h"

USING_NS_CC;

namespace {

// The game's own: the static-data database manager and the JSON helper.
class GameStaticData : public BattleStaticData {
public:
    void queryRows(const char* sql, CCArray* out) override {
        CGameSceneDataManager::getInstance()->queryRows(sql, out);
    }
    CCString* getStaticValue(const std::string& key) override {
        return CGameJsonHelper::getInstance()->getStaticValue(key);
    }
    CCDictionary* loadDictionaryFile(const char* path) override {
        return CGameJsonHelper::loadDictionaryFile(path);
    }
    uint64_t rowsGeneration() const override { return CGameSceneDataManager::dataGeneration(); }
};

GameStaticData g_game;
BattleStaticData* g_installed = nullptr;

thread_local int t_cacheScopes = 0;
thread_local std::unordered_map<std::string, std::vector<std::string>> t_rows;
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
    if (--t_cacheScopes == 0 && t_rowsGeneration == 0) t_rows.clear();
}

std::vector<std::string> BattleStaticData::queryRow(const char* format, ...) {
    char sql[1024];
    va_list ap;
    va_start(ap, format);
    vsnprintf(sql, sizeof sql, format, ap);
    va_end(ap);

    const BattleStaticData* source = get();
    const uint64_t generation = source->rowsGeneration();
    if (source != t_rowsSource || generation != t_rowsGeneration) {
        t_rows.clear();
        t_rowsSource = source;
        t_rowsGeneration = generation;
    }
    const bool keep = generation != 0 || t_cacheScopes > 0;
    if (keep) {
        auto it = t_rows.find(sql);
        if (it != t_rows.end()) return it->second;
    }
    std::vector<std::string> out;
    CCArray* rows = new CCArray();
    get()->queryRows(sql, rows);
    if (rows->count() > 0) {
        CCObject* row = rows->objectAtIndex(0);
        if (auto* s = dynamic_cast<CCString*>(row)) {
            out.push_back(s->m_sString);
        } else if (auto* a = dynamic_cast<CCArray*>(row)) {
            for (CCObject* c : a->items()) {
                auto* cs = dynamic_cast<CCString*>(c);
                out.push_back(cs ? cs->m_sString : std::string());
            }
        }
    }
    rows->release();
    if (keep) {
        if (t_rows.size() >= kKeptRows) t_rows.clear();
        t_rows.emplace(sql, out);
    }
    return out;
}
