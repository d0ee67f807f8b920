// The page codec: files in codec form complement every byte, the key only switches it on.
#include <sqlite3.h>

#include "support/StaticDataFixture.h"
#include "gamedata/CGameDatabaseCodec.h"

namespace {

// Checks the codec from both sides: through SQLite connections opened on its VFS, and on the raw
// bytes of the files they leave. Most tests write this three-row table with or without a key,
// reopen it and compare the rows as one string. The last two do the same for the rollback journal,
// first within a live transaction and then as a leftover beside a half-changed file. A connection
// must be opened on the codec's VFS before it is keyed.
const char kSchema[] =
    "CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT);"
    "INSERT INTO t VALUES(1,'one');INSERT INTO t VALUES(2,'two');INSERT INTO t VALUES(3,NULL);";

// SQLite's 16-byte file signature, its closing zero included. In codec form the first byte, 'S' or
// 0x53, is stored as 0xAC.
const unsigned char kHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                   'o', 'r', 'm', 'a', 't', ' ', '3', 0};

class DatabaseCodecTest : public StaticDataTest {
protected:
    // Registers the codec, opens on its VFS, then sets the key. It runs for each open, so
    // registering again must succeed too. The checks are EXPECT because ASSERT cannot be used in a
    // function that returns a value. The default flags do not create a file, so it must exist
    // already. The caller closes the connection.
    sqlite3* openCodec(const std::string& path, const std::string& key, int flags = SQLITE_OPEN_READWRITE) {
        EXPECT_EQ(SQLITE_OK, CGameDatabaseCodec::registerCodec());
        sqlite3* db = nullptr;
        EXPECT_EQ(SQLITE_OK, sqlite3_open_v2(path.c_str(), &db, flags, CGameDatabaseCodec::vfsName()));
        EXPECT_EQ(SQLITE_OK, CGameDatabaseCodec::key(db, key.data(), int(key.size())));
        return db;
    }

    // Gives the rows as "1=one;2=two;3=NULL;". The result of sqlite3_exec is dropped, so a file
    // that cannot be read gives an empty string, which the wrong-form test relies on.
    static std::string names(sqlite3* db) {
        std::string out;
        sqlite3_exec(
            db, "select id, name from t order by id",
            [](void* p, int, char** v, char**) {
                *static_cast<std::string*>(p) += std::string(v[0]) + "=" + (v[1] ? v[1] : "NULL") + ";";
                // Any other value would make sqlite3_exec stop after this row.
                return 0;
            },
            &out, nullptr);
        return out;
    }

    std::string path() const { return writableDir() + "c.db"; }
};

TEST_F(DatabaseCodecTest, TransformTwiceGivesTheBytesBack) {
    std::string bytes = "any page bytes \x01\xff\x7f and an odd tail";
    std::string copy = bytes;
    CGameDatabaseCodec::transform(copy.data(), copy.size());
    // The complement is computed as an int, so it is cut back to char before comparing: 0x01
    // becomes 0xFE and 0xFF becomes 0x00.
    for (size_t i = 0; i < bytes.size(); ++i) EXPECT_EQ(char(~bytes[i]), copy[i]) << i;
    CGameDatabaseCodec::transform(copy.data(), copy.size());
    EXPECT_EQ(bytes, copy);
}

TEST_F(DatabaseCodecTest, WrittenThroughTheCodecReadsBackAndIsComplementedOnDisk) {
    writeDatabase(path(), kSchema, CGameSceneDataManager::defaultDatabaseKey());
    std::string file = readFile(path());
    // Stops the test before the header bytes are indexed if the file is shorter than one 4096-byte
    // page.
    ASSERT_GE(file.size(), 4096u);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(static_cast<unsigned char>(~kHeader[i]), static_cast<unsigned char>(file[i]));
    EXPECT_TRUE(
        CGameDatabaseCodec::isCodecHeader(reinterpret_cast<const unsigned char*>(file.data()), file.size()));

    // Turned back whole, the file is SQLite's own.
    CGameDatabaseCodec::transform(file.data(), file.size());
    // Each byte is complemented regardless of its position, so one pass over the whole file undoes
    // what was written page by page. The copy is then opened on the default VFS, with no codec
    // involved.
    writeFile(writableDir() + "plain.db", file);
    sqlite3* plain = nullptr;
    ASSERT_EQ(SQLITE_OK,
              sqlite3_open_v2((writableDir() + "plain.db").c_str(), &plain, SQLITE_OPEN_READONLY, nullptr));
    EXPECT_EQ("1=one;2=two;3=NULL;", names(plain));
    sqlite3_close(plain);

    sqlite3* db = openCodec(path(), CGameSceneDataManager::defaultDatabaseKey());
    EXPECT_TRUE(CGameDatabaseCodec::isActive(db));
    EXPECT_EQ("1=one;2=two;3=NULL;", names(db));
    sqlite3_close(db);
}

TEST_F(DatabaseCodecTest, AnyNonEmptyKeyReadsTheSameFile) {
    writeDatabase(path(), kSchema, CGameSceneDataManager::defaultDatabaseKey());
    // None of these is the key the file was written with, and their lengths differ as well.
    for (std::string key : {"x", "another key", "0123456789abcdefXYZ"}) {
        sqlite3* db = openCodec(path(), key);
        EXPECT_EQ("1=one;2=two;3=NULL;", names(db)) << key;
        sqlite3_close(db);
    }
}

TEST_F(DatabaseCodecTest, EmptyKeyInstallsNothingAndSucceeds) {
    writeDatabase(path(), kSchema, "");
    // The temporary string from readFile lives until the end of the full expression, so its data
    // is still valid during the call.
    EXPECT_TRUE(CGameDatabaseCodec::isPlainHeader(
        reinterpret_cast<const unsigned char*>(readFile(path()).data()), 16));
    // Still the codec's VFS, but with no key set the pages pass through unchanged and the plain
    // file reads normally.
    sqlite3* db = openCodec(path(), "");
    EXPECT_FALSE(CGameDatabaseCodec::isActive(db));
    EXPECT_EQ(SQLITE_OK, CGameDatabaseCodec::key(db, nullptr, 0));
    EXPECT_EQ("1=one;2=two;3=NULL;", names(db));
    sqlite3_close(db);
}

TEST_F(DatabaseCodecTest, WrongFormDoesNotReadAsADatabase) {
    writeDatabase(path(), kSchema, CGameSceneDataManager::defaultDatabaseKey());
    // Opening and keying succeed even on the wrong form, because SQLite reads the file only when a
    // query needs it. The mismatch therefore shows up in names().
    sqlite3* unkeyed = openCodec(path(), "");
    EXPECT_EQ("", names(unkeyed));
    sqlite3_close(unkeyed);

    writeDatabase(writableDir() + "p.db", kSchema, "");
    sqlite3* keyed = openCodec(writableDir() + "p.db", "k");
    EXPECT_EQ("", names(keyed));
    sqlite3_close(keyed);
}

TEST_F(DatabaseCodecTest, KeyNeedsAConnectionOfTheCodecLayer) {
    writeDatabase(path(), kSchema, "");
    sqlite3* db = nullptr;
    // Opened on the default VFS, so there is no codec layer for the key to switch on and the call
    // must fail.
    ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr));
    EXPECT_NE(SQLITE_OK, CGameDatabaseCodec::key(db, "k", 1));
    sqlite3_close(db);
    EXPECT_NE(SQLITE_OK, CGameDatabaseCodec::key(nullptr, "k", 1));
}

TEST_F(DatabaseCodecTest, RollbackJournalIsInCodecFormAndRollsBack) {
    writeDatabase(path(), kSchema, CGameSceneDataManager::defaultDatabaseKey());
    sqlite3* db = openCodec(path(), CGameSceneDataManager::defaultDatabaseKey());
    // Left without a COMMIT, so the journal is still on disk to be read.
    ASSERT_EQ(SQLITE_OK,
              sqlite3_exec(db, "BEGIN; UPDATE t SET name='changed' WHERE id=1;", nullptr, nullptr, nullptr));
    // The journal holds the page's old rows, complemented like the file.
    std::string journal = readFile(path() + "-journal");
    // An empty journal would pass the next check without proving anything.
    ASSERT_GT(journal.size(), 512u);
    EXPECT_EQ(std::string::npos, journal.find("two"));
    CGameDatabaseCodec::transform(journal.data(), journal.size());
    EXPECT_NE(std::string::npos, journal.find("one"));
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr));
    EXPECT_EQ("1=one;2=two;3=NULL;", names(db));
    // Outside a transaction, so it commits at once and must be there when the file is reopened
    // with another key.
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, "UPDATE t SET name='kept' WHERE id=2;", nullptr, nullptr, nullptr));
    sqlite3_close(db);

    db = openCodec(path(), "k");
    EXPECT_EQ("1=one;2=kept;3=NULL;", names(db));
    sqlite3_close(db);
}

TEST_F(DatabaseCodecTest, HotJournalLeftByACrashIsRolledBackThroughTheCodec) {
    writeDatabase(path(), kSchema, CGameSceneDataManager::defaultDatabaseKey());
    // Compared with the torn copy later, to prove that uncommitted pages really reached the file.
    std::string before = readFile(path());
    sqlite3* db = openCodec(path(), "k");
    // Spill the change into the file before the commit, then keep copies as a crash would.
    sqlite3_exec(db,
                 "PRAGMA cache_size=1; BEGIN; UPDATE t SET name='gone' WHERE id=1;"
                 "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x<300)"
                 " INSERT INTO t(name) SELECT hex(randomblob(1500)) FROM c;",
                 nullptr, nullptr, nullptr);
    // Both copies are taken while the transaction is open. The ROLLBACK after them restores the
    // file and ends the journal, so a later copy would show no crash.
    std::string torn = readFile(path());
    std::string journal = readFile(path() + "-journal");
    sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // Without a journal or a changed file the rows would match at the end with no recovery having
    // taken place.
    ASSERT_FALSE(journal.empty());
    ASSERT_NE(before, torn);
    // Put back only after the connection is closed, so nothing holds a lock on the file and SQLite
    // takes the journal beside it as left by a crash.
    writeFile(path(), torn);
    writeFile(path() + "-journal", journal);

    // The first read plays the journal back, which needs a writable connection. Row 1 is "one"
    // again and the 300 inserted rows are gone.
    db = openCodec(path(), "k");
    EXPECT_EQ("1=one;2=two;3=NULL;", names(db));
    sqlite3_close(db);
}

}  // namespace
