// 10,000 static-data row queries of the kinds the screens make, on the plain resource copy and
// on the writable copy in codec form, in one run. BM_CodecOverPlain reports "codec/plain": the
// static-data manager on the copy in codec form over stock SQLite (the default file system) on
// the plain copy of the same data, running the same statements and reading the same columns
// as text (the codec is meant to add less than 5 %; the manager's rows as engine containers
// are part of its side).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "cocos2d_base.h"
#include "gamedata/CGameDatabaseWriter.h"
#include "gamedata/CGameSceneDataManager.h"

USING_NS_CC;

namespace {

namespace fs = std::filesystem;

const int kQueries = 10000;

std::string sampleSql() {
    std::string sql =
        "CREATE TABLE Localizable(Key TEXT PRIMARY KEY, Value TEXT);"
        "CREATE TABLE VipData(Lev INTEGER PRIMARY KEY, Diamond INTEGER, BuyEnergyLimit INTEGER, "
        "BuyCoinLimit INTEGER, FriendLimit INTEGER);"
        "CREATE TABLE HeroStaticData(id INTEGER PRIMARY KEY, name TEXT, rarity INTEGER, texture_id INTEGER, "
        "hp INTEGER, atk INTEGER);"
        "CREATE TABLE DungeonLevels(LevelID INTEGER PRIMARY KEY, DungeonID INTEGER, Energy INTEGER);"
        "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x<3000) "
        "INSERT INTO Localizable SELECT 'screen.key.' || x, 'a localised text of moderate length ' || x FROM "
        "c;"
        "WITH RECURSIVE c(x) AS (SELECT 0 UNION ALL SELECT x+1 FROM c WHERE x<15) "
        "INSERT INTO VipData SELECT x, x*x*100, x+1, x*2+1, 20+x*5 FROM c;"
        "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x<500) "
        "INSERT INTO HeroStaticData SELECT 1000+x, 'hero.name.' || x, 1+x%5, 1000+x, 500+x, 50+x%90 FROM c;"
        "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x<800) "
        "INSERT INTO DungeonLevels SELECT 100+x, 1+x/10, 5+x%4 FROM c;";
    return sql;
}

// Two folders: one whose writable directory holds the copy in codec form, one with only the
// plain resource copy. The manager opens whichever its writable directory says.
struct Databases {
    fs::path root = fs::temp_directory_path() / ("qor_bench_sd_" + std::to_string(::getpid()));
    Databases() {
        fs::create_directories(root / "res");
        fs::create_directories(root / "rw_codec");
        fs::create_directories(root / "rw_plain");
        CGameDatabaseWriter::writeFromSql((root / "res/qor.db").string(), sampleSql(), "");
        CGameDatabaseWriter::writeFromSql((root / "rw_codec/qor.db").string(), sampleSql(),
                                          CGameSceneDataManager::getDatabaseKey());
        CCFileUtils::sharedFileUtils()->setResourceRoot((root / "res").string());
    }
    ~Databases() {
        CGameSceneDataManager::destroyInstance();
        fs::remove_all(root);
    }
    void use(bool codec) {
        CCFileUtils::sharedFileUtils()->setWritablePath((root / (codec ? "rw_codec" : "rw_plain")).string());
        CGameSceneDataManager::getInstance()->openDatabase();
    }
};

Databases& databases() {
    static Databases s_databases;
    return s_databases;
}

// The screens' shapes in turn: a VIP row by diamonds, a hero row, a dungeon number, one text.
enum class Shape { kRows, kNumber, kText };

Shape queryOf(int i, char (&sql)[512], std::string& param) {
    switch (i & 3) {
        case 0:
            std::snprintf(sql, sizeof sql,
                          "select Lev,Diamond,BuyEnergyLimit,BuyCoinLimit,FriendLimit from VipData "
                          "where Diamond <= %d order by Diamond desc limit 1",
                          (i * 37) % 30000);
            return Shape::kRows;
        case 1:
            std::snprintf(sql, sizeof sql, "select * from HeroStaticData where id = %d", 1001 + i % 500);
            return Shape::kRows;
        case 2:
            std::snprintf(sql, sizeof sql, "select DungeonID from DungeonLevels where LevelID = %d", 101 + i % 800);
            return Shape::kNumber;
        default:
            std::snprintf(sql, sizeof sql, "select Value from Localizable where Key = ?");
            param = "screen.key." + std::to_string(1 + i % 3000);
            return Shape::kText;
    }
}

long runQueries(int count) {
    CGameSceneDataManager* data = CGameSceneDataManager::getInstance();
    long rows = 0;
    char sql[512];
    std::string param;
    for (int i = 0; i < count; ++i) {
        CCArray* out = CCArray::create();
        switch (queryOf(i, sql, param)) {
            case Shape::kRows:
                data->queryRows(sql, out);
                break;
            case Shape::kNumber: {
                int dungeon = 0;
                data->queryInt(sql, &dungeon);
                rows += dungeon;
                break;
            }
            case Shape::kText:
                data->queryRows(sql, out, {param});
                break;
        }
        rows += out->count();
        if ((i & 255) == 255) CCPoolManager::sharedPoolManager()->pop();
    }
    CCPoolManager::sharedPoolManager()->pop();
    return rows;
}

void BM_RowQueries(benchmark::State& state) {
    databases().use(state.range(0) != 0);
    for (auto _ : state) benchmark::DoNotOptimize(runQueries(kQueries));
    state.SetLabel(state.range(0) ? "codec" : "plain");
}
BENCHMARK(BM_RowQueries)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Reopening before each batch: the pages come from the file again, through the codec or not.
void BM_OpenThenQueries(benchmark::State& state) {
    databases().use(state.range(0) != 0);
    for (auto _ : state) {
        CGameSceneDataManager::getInstance()->openDatabase();
        benchmark::DoNotOptimize(runQueries(100));
    }
    state.SetLabel(state.range(0) ? "codec" : "plain");
}
BENCHMARK(BM_OpenThenQueries)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Stock SQLite on the plain copy: the same statements and parameters, each column read as text.
struct StockSqlite {
    sqlite3* db = nullptr;
    StockSqlite() {
        std::string path = (databases().root / "res/qor.db").string();
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "stock sqlite: cannot open %s\n", path.c_str());
            std::exit(1);
        }
    }
    ~StockSqlite() { sqlite3_close(db); }
    long rows(const char* sql, const std::string* param = nullptr) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return 0;
        if (param) sqlite3_bind_text(st, 1, param->data(), int(param->size()), SQLITE_TRANSIENT);
        long n = 0;
        size_t bytes = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0, columns = sqlite3_column_count(st); c < columns; ++c) {
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                bytes += size_t(sqlite3_column_bytes(st, c));
            }
            ++n;
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(bytes);
        return n;
    }
};

long runStockQueries(StockSqlite& db, int count) {
    long rows = 0;
    char sql[512];
    std::string param;
    for (int i = 0; i < count; ++i) {
        Shape shape = queryOf(i, sql, param);
        rows += db.rows(sql, shape == Shape::kText ? &param : nullptr);
    }
    return rows;
}

void BM_StockSqlitePlain(benchmark::State& state) {
    databases();
    StockSqlite db;
    for (auto _ : state) benchmark::DoNotOptimize(runStockQueries(db, kQueries));
}
BENCHMARK(BM_StockSqlitePlain)->Unit(benchmark::kMillisecond);

// Both sides alternately in every iteration, so drift of the machine hits both alike.
void BM_CodecOverPlain(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    databases().use(true);
    StockSqlite stock;
    // fewer under callgrind (callgrind-counts sets QOR_BENCH_QUERIES)
    const char* n = std::getenv("QOR_BENCH_QUERIES");
    const int queries = n && std::atoi(n) > 0 ? std::atoi(n) : kQueries;
    double plain = 0, codec = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        benchmark::DoNotOptimize(runStockQueries(stock, queries));
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(runQueries(queries));
        auto t2 = Clock::now();
        plain += std::chrono::duration<double>(t1 - t0).count();
        codec += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["codec/plain"] = plain > 0 ? codec / plain : 0;
}
BENCHMARK(BM_CodecOverPlain)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
