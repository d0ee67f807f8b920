// The static-data manager: which file opens, the row shapes, the purge orders.
#include <sqlite3.h>

#include <cstdint>
#include <set>

#include "support/StaticDataFixture.h"
#include "gamedata/CGamePurgeSteps.h"

USING_NS_CC;

namespace {

// The tag is stored as a text under the key which, so one query tells which of several files is
// open. The NULL label in the row of 9 serves the tests of missing values.
std::string tableSql(const char* tag) {
    return std::string(
               "CREATE TABLE Localizable(Key TEXT, Value TEXT);"
               "CREATE TABLE Numbers(n INTEGER, label TEXT);"
               "INSERT INTO Numbers VALUES(5,'five'),(7,'seven'),(9,NULL);"
               "INSERT INTO Localizable VALUES('which','") +
           tag + "');";
}

class DataManagerTest : public StaticDataTest {
protected:
    std::string writableCopy() const { return writableDir() + "qor.db"; }
    // The first query opens the database if nothing has yet, so a test that writes its files
    // beforehand needs no explicit open. An empty result means that no file with the tag could be
    // read.
    std::string which() {
        auto rows = query("select Value from Localizable where Key='which'");
        return rows.empty() ? "" : rows[0];
    }
};

TEST_F(DataManagerTest, WritableCopyOpensInEitherForm) {
    writeDatabase(resourceDir() + "qor.db", tableSql("resource"));
    struct Case {
        const char* name;
        const char* key;  // "" writes the plain form
    } cases[] = {{"codec form", CGameSceneDataManager::defaultDatabaseKey()}, {"plain copy of the resource", ""}};
    for (const Case& c : cases) {
        writeDatabase(writableCopy(), tableSql("writable"), c.key);
        // The explicit open matters in the second round, when the manager still holds the
        // connection to the file as it was before. The resource carries another tag, so falling
        // back to it would show in the next check.
        EXPECT_EQ(0, CGameSceneDataManager::getInstance()->openDatabase()) << c.name;
        EXPECT_EQ("writable", which()) << c.name;
    }
}

TEST_F(DataManagerTest, MissingOrEmptyWritableCopyFallsBackToTheResource) {
    writeDatabase(resourceDir() + "qor.db", tableSql("resource"));
    EXPECT_EQ("resource", which());
    // SQLite takes a file of zero bytes for a valid database without tables, so opening it would
    // succeed and hide the resource; the manager has to pass over it.
    writeFile(writableCopy(), "");
    EXPECT_EQ(0, CGameSceneDataManager::getInstance()->openDatabase());
    EXPECT_EQ("resource", which());
}

TEST_F(DataManagerTest, KeyIsASetting) {
    writeDatabase(writableCopy(), tableSql("writable"), "another key");
    // The key is set before the first query because that query opens the file. There is no
    // resource database here, so a wrong key would leave the tag empty.
    CGameSceneDataManager::setDatabaseKey("another key");
    EXPECT_EQ("writable", which());
}

TEST_F(DataManagerTest, MissingResourcesOpenNothingAndLeaveNoFile) {
    CGameSceneDataManager* data = CGameSceneDataManager::getInstance();
    // Getting the instance opens nothing by itself.
    EXPECT_FALSE(data->isOpen());
    EXPECT_NE(0, data->openOriginDatabase());
    // The statement needs no table, so an empty answer shows that there is no connection at all.
    EXPECT_TRUE(query("select 1").empty());
    // SQLite's plain open creates a missing file. Both the resource directory and the working
    // directory are checked for such a leftover.
    EXPECT_FALSE(std::filesystem::exists(resourceDir() + "qor_origin.db"));
    EXPECT_FALSE(std::filesystem::exists("qor_origin.db"));
}

TEST_F(DataManagerTest, RowShapes) {
    writeDatabase(resourceDir() + "qor.db", tableSql("resource"));
    CCArray* rows = CCArray::create();
    // The shape of a row depends on the number of columns: with two, each row is an array of their
    // texts; with one, as in the second query, the text stands in the result directly without an
    // array around it. Code that changes a column list must change how it reads the rows.
    CGameSceneDataManager::getInstance()->queryRows("select Key,Value from Localizable", rows);
    ASSERT_EQ(1u, rows->count());
    auto* pair = dynamic_cast<CCArray*>(rows->objectAtIndex(0));
    ASSERT_NE(nullptr, pair);
    EXPECT_EQ(2u, pair->count());

    rows = CCArray::create();
    CGameSceneDataManager::getInstance()->queryRows("select label from Numbers order by n", rows);
    ASSERT_EQ(3u, rows->count());
    EXPECT_NE(nullptr, dynamic_cast<CCString*>(rows->objectAtIndex(0)));
    EXPECT_EQ((std::vector<std::string>{"five", "seven", "(null)"}), texts(rows));

    // The fixture's query joins the columns of a row with a bar, and NULL becomes the text (null)
    // in every shape.
    EXPECT_EQ((std::vector<std::string>{"5|five", "9|(null)"}),
              query("select n, label from Numbers where n<>7 order by n"));
}

// Kept in a static because the log sink below is a lambda that captures nothing.
std::vector<std::pair<LogLevel, std::string>>& openLog() {
    static std::vector<std::pair<LogLevel, std::string>> lines;
    return lines;
}

// A sound file that lacks one of the two tables (a battle's data without texts) is no damaged
// database: the log names what it lacks. One without either, or unreadable, is reported.
TEST_F(DataManagerTest, WhatTheOpenedFileLacksIsSaidAndOnlyDamageWarns) {
    struct Case {
        const char* name;
        std::string sql;
        std::string bytes;  // written as they are when not empty
        const char* said;   // the line's text after the path; "" says nothing
        LogLevel level;
    } cases[] = {
        {"both tables", tableSql("x") + "CREATE TABLE StaticData(key TEXT, value TEXT);", "", "", LogLevel::Info},
        {"no texts", "CREATE TABLE StaticData(key TEXT, value TEXT);", "", " has no table Localizable",
         LogLevel::Info},
        {"no constants", tableSql("x"), "", " has no table StaticData", LogLevel::Info},
        {"neither", "CREATE TABLE Numbers(n INTEGER);", "",
         " is damaged or not a static database (no table Localizable nor StaticData)", LogLevel::Warning},
        {"texts without their columns", "CREATE TABLE Localizable(Other TEXT);", "",
         " is damaged or not a static database (no such column: Key)", LogLevel::Warning},
        {"not a database", "", std::string(4096, 'x'),
         " is damaged or not a static database (file is not a database)", LogLevel::Warning},
    };
    for (const Case& c : cases) {
        // Each case starts with no file, so no table of the previous case can satisfy the check.
        std::filesystem::remove(writableCopy());
        if (c.bytes.empty())
            writeDatabase(writableCopy(), c.sql);
        else
            writeFile(writableCopy(), c.bytes);
        // Cleared after the file is written and just before the sink goes in, so that the lines
        // counted belong to this opening. The sink drops lines of other subjects.
        openLog().clear();
        setLogSink([](LogLevel level, const std::string& line) {
            if (line.find("static data:") != std::string::npos) openLog().emplace_back(level, line);
        });
        CGameSceneDataManager::getInstance()->openDatabase();
        // The sink is taken out before the assertions, because a failing ASSERT returns from the
        // test at once and would leave it in place for the tests that follow.
        setLogSink(nullptr);
        if (!*c.said) {
            // The message is built only when the expectation fails, and then the log has a first
            // line to show.
            EXPECT_TRUE(openLog().empty()) << c.name << ": " << openLog()[0].second;
            continue;
        }
        ASSERT_EQ(1u, openLog().size()) << c.name;
        EXPECT_EQ(c.level, openLog()[0].first) << c.name;
        // Path and text are searched as one string, so the line must name the writable copy and
        // not the resource.
        EXPECT_NE(std::string::npos, openLog()[0].second.find(writableCopy() + c.said))
            << c.name << ": " << openLog()[0].second;
    }
}

// Each row overwrites the caller's number, so 5, 7, 9 leaves 9, and with no row or a failing
// statement the preset stays. A row that is no number does overwrite it: NULL and 'abc' both turn
// the preset into 0. Text gives its leading integer, and 99999999999 is held at 2147483647 rather
// than cut to its low 32 bits.
TEST_F(DataManagerTest, IntegerQueryKeepsTheLastRowOrTheCallersValue) {
    writeDatabase(resourceDir() + "qor.db", tableSql("resource"));
    CGameSceneDataManager* data = CGameSceneDataManager::getInstance();
    struct Case {
        const char* sql;
        int preset, expected;
    } cases[] = {
        {"select n from Numbers order by n", -1, 9},
        {"select n from Numbers where n > 100", -1, -1},
        {"select n from Numbers where n > 100", 0, 0},
        {"select label from Numbers where n = 9", 4, 0},  // NULL reads as 0
        {"select ' 42abc'", 0, 42},
        {"select '-17'", 0, -17},
        {"select 'abc'", 3, 0},
        {"select 99999999999", 0, 2147483647},
        {"select n from NoSuchTable", 8, 8},
    };
    for (const Case& c : cases) {
        int value = c.preset;
        data->queryInt(c.sql, &value);
        EXPECT_EQ(c.expected, value) << c.sql;
    }
}

TEST_F(DataManagerTest, ErrorsAreSilentAndEarlierRowsStay) {
    writeDatabase(resourceDir() + "qor.db", tableSql("resource"));
    // Statements run one after another until one fails: the three rows of the first are kept, the
    // second names a table that doesn't exist, and the third is not reached, or a "1" would follow
    // the 9.
    EXPECT_EQ((std::vector<std::string>{"5", "7", "9"}),
              query("select n from Numbers order by n; select nothing from Nowhere; select 1"));
    EXPECT_TRUE(query("select * from NoSuchTable").empty());
    EXPECT_TRUE(query("this is not sql").empty());
    EXPECT_TRUE(query("").empty());
}

TEST_F(DataManagerTest, OutsideTextIsBoundNotSpliced) {
    // The doubled quote is SQL's way to write one quote inside a literal, so the stored key is
    // it's; DROP.
    writeDatabase(resourceDir() + "qor.db",
                  tableSql("resource") + "INSERT INTO Localizable VALUES('it''s; DROP', 'x');");
    CGameSceneDataManager* data = CGameSceneDataManager::getInstance();
    CCArray* rows = CCArray::create();
    data->queryRows("select Value from Localizable where Key = ?1", rows, {"it's; DROP"});
    EXPECT_EQ(std::vector<std::string>{"x"}, texts(rows));
    rows = CCArray::create();
    // Joined into the statement, this text would end the literal and match every row; bound, it is
    // merely a key that no row has.
    data->queryRows("select Value from Localizable where Key = ?", rows, {"' or 1=1 --"});
    EXPECT_TRUE(texts(rows).empty());
    int n = 0;
    // The integer query takes bound texts as well; the preset 0 differs from the expected count of
    // 1.
    data->queryInt("select count(*) from Numbers where label = ?", &n, {"seven"});
    EXPECT_EQ(1, n);
}

// Integers bound as numbers, one statement for every value: the rows' texts column by column,
// NULL as "(null)", no more rows than asked for, nothing left bound for the next run.
TEST_F(DataManagerTest, TextsOfRowsWithIntegersBound) {
    writeDatabase(resourceDir() + "qor.db", tableSql("resource"));
    CGameSceneDataManager* data = CGameSceneDataManager::getInstance();
    using Rows = std::vector<std::vector<std::string>>;
    Rows rows;
    const char* between = "select n, label from Numbers where n >= ?1 and n <= ?2 order by n";
    const int all[] = {5, 9};
    // SIZE_MAX stands for no limit on the rows.
    data->queryTexts(between, all, rows, SIZE_MAX);
    EXPECT_EQ((Rows{{"5", "five"}, {"7", "seven"}, {"9", "(null)"}}), rows);
    const int first[] = {6, 9};
    // 6 to 9 matches the rows of 7 and 9, and the limit of 1 keeps the first. The three rows of
    // the earlier call are gone, so the result is replaced and not appended to.
    data->queryTexts(between, first, rows, 1);
    EXPECT_EQ((Rows{{"7", "seven"}}), rows);
    // An unbound parameter is NULL in SQLite and a comparison with NULL is not true, so no row
    // matches. Had 6 and 9 stayed bound from the run before, two rows would come back.
    data->queryTexts(between, {}, rows, SIZE_MAX);
    EXPECT_TRUE(rows.empty());
    data->queryTexts("not sql", all, rows, SIZE_MAX);
    EXPECT_TRUE(rows.empty());
}

// Between beginReading and endReading the queries read in one transaction: the file stays
// locked for reading (a writer elsewhere waits) until the last endReading; the rows read are
// the same as without it, and a connection opened meanwhile reads in its own again.
TEST_F(DataManagerTest, ReadingPairsHoldOneTransaction) {
    const std::string path = resourceDir() + "qor.db";
    writeDatabase(path, tableSql("resource"));
    CGameSceneDataManager* data = CGameSceneDataManager::getInstance();
    sqlite3* writer = nullptr;
    // A second connection plays the other program. It sets no busy timeout, so a blocked write
    // returns SQLITE_BUSY at once instead of waiting.
    ASSERT_EQ(SQLITE_OK, sqlite3_open(path.c_str(), &writer));
    auto write = [&](int n) {
        const std::string sql = "INSERT INTO Numbers VALUES(" + std::to_string(n) + ", 'x')";
        return sqlite3_exec(writer, sql.c_str(), nullptr, nullptr, nullptr);
    };
    // Begun twice to show that the calls are counted: the first endReading below leaves the file
    // locked and the second frees it.
    data->beginReading();
    data->beginReading();
    // In SQLite a plain transaction takes its read lock at the first read, so a query has to come
    // before the write that is expected to fail.
    EXPECT_EQ("resource", which());
    EXPECT_EQ(SQLITE_BUSY, write(11));
    data->endReading();
    EXPECT_EQ(SQLITE_BUSY, write(11));
    EXPECT_EQ(std::vector<std::string>{"five"}, query("select label from Numbers where n = 5"));
    data->endReading();
    EXPECT_EQ(SQLITE_OK, write(11));
    data->endReading();  // one too many: nothing to end
    EXPECT_EQ(std::vector<std::string>{"x"}, query("select label from Numbers where n = 11"));

    data->beginReading();
    EXPECT_EQ("resource", which());
    // The count of open pairs survives the reopening although the transaction doesn't. 12 can be
    // written because the new connection has read nothing yet; the next query starts a transaction
    // there and 13 is refused until endReading.
    EXPECT_EQ(0, data->openDatabase());  // closing ends the transaction
    EXPECT_EQ(SQLITE_OK, write(12));
    EXPECT_EQ("resource", which());
    EXPECT_EQ(SQLITE_BUSY, write(13));
    data->endReading();
    EXPECT_EQ(SQLITE_OK, write(13));
    sqlite3_close(writer);
}

// A text asked again runs its kept statement afresh: its own bindings, nothing of the previous
// run's, and nothing of a closed connection.
TEST_F(DataManagerTest, KeptStatementsAnswerAsFreshOnes) {
    writeDatabase(resourceDir() + "qor.db", tableSql("resource"));
    CGameSceneDataManager* data = CGameSceneDataManager::getInstance();
    // The number is passed as text, and SQLite converts it for the comparison because the column
    // is declared INTEGER, so "5" finds the row of 5.
    const char* byNumber = "select label from Numbers where n = ?1";
    auto label = [&](const char* n) {
        CCArray* rows = CCArray::create();
        data->queryRows(byNumber, rows, {n});
        return texts(rows);
    };
    EXPECT_EQ(std::vector<std::string>{"five"}, label("5"));
    EXPECT_EQ(std::vector<std::string>{"seven"}, label("7"));
    // unbound: the earlier run's value does not linger
    EXPECT_TRUE(query(byNumber).empty());
    EXPECT_EQ("resource", which());
    writeDatabase(writableCopy(), tableSql("writable"));
    // A prepared statement belongs to its connection. The two texts asked below were both kept
    // from the old one and must be prepared again for the new file.
    EXPECT_EQ(0, data->openDatabase());
    EXPECT_EQ("writable", which());
    EXPECT_EQ(std::vector<std::string>{"five"}, label("5"));
}

TEST_F(DataManagerTest, PurgeAfterTheOriginDatabaseReturnsToQorDb) {
    writeDatabase(resourceDir() + "qor.db", tableSql("resource"));
    writeDatabase(resourceDir() + "qor_origin.db", tableSql("origin"));
    EXPECT_EQ(0, CGameSceneDataManager::getInstance()->openOriginDatabase());
    EXPECT_EQ("origin", which());
    // The purge deletes the manager, and the query below creates a new one, which opens qor.db by
    // default. The choice of the origin database is lost with the old object.
    CGameSceneDataManager::getInstance()->purge();
    EXPECT_FALSE(CGameSceneDataManager::hasInstance());
    EXPECT_EQ("resource", which());
}

// Recording doubles in every step; the manager's own deletion stays real.
class PurgeOrderTest : public StaticDataTest {
protected:
    void SetUp() override {
        StaticDataTest::SetUp();
        // Many steps stand in both orders. The set binds each once; a second binding would wrap
        // the first recorder as the real operation, and the deletion would be recorded twice.
        std::set<std::string> steps;
        for (const auto* order :
             {&CGamePurgeSteps::teardownOrder(), &CGamePurgeSteps::returnToLoginOrder()}) {
            steps.insert(order->begin(), order->end());
        }
        for (const std::string& step : steps) {
            // The real operation has to be fetched before bind replaces it. Only the deletion
            // calls it, so the other managers are left alone and the tests can still check that
            // the instance is gone.
            CGamePurgeSteps::Hook real = CGamePurgeSteps::hookFor(step);
            CGamePurgeSteps::bind(step, [this, step, real] {
                m_calls.push_back(step);
                if (step == "CGameSceneDataManager::destroyInstance") real();
            });
        }
    }
    std::vector<std::string> m_calls;
};

TEST_F(PurgeOrderTest, TeardownOnGameClose) {
    // Creating the manager is what makes the notification work: it observes OnGameClose and runs
    // the teardown. Without an instance nothing would be recorded.
    CGameSceneDataManager::getInstance();
    CCNotificationCenter::sharedNotificationCenter()->postNotification("OnGameClose");
    // Compared as a whole, so a step that is moved, repeated or added fails too. Three steps
    // follow the deletion of the manager, so whatever runs the order must not touch the manager's
    // members after that step.
    const std::vector<std::string> expected = {
        "CGameSceneManager::purge",
        "FTUEManager::purge",
        "CGameJsonHelper::purge",
        "TranslationDirector::purge",
        "CGameChatDataManager::purgeInstance",
        "CGameSettingDataManager::purge",
        "CGamePomeloManager::purgeInstance",
        "NotifyManager::purgeInstance",
        "ShopDataManager::purgeInstance",
        "CGameLoginLogic::purge",
        "HomeData::destroyInstance",
        "StageStoryManager::purgeInstance",
        "CGameFriendDataManger::purgeInstance",
        "PreloadManager::purge",
        "CGameSceneDataManager::destroyInstance",
        "CGameSceneHttpManager::purgeInstance",
        "CGameSoundManager::purge",
        "MVSDKHelper::onGameDestroy",
    };
    EXPECT_EQ(expected, m_calls);
    EXPECT_FALSE(CGameSceneDataManager::hasInstance());
    // The deleted manager no longer observes the teardown.
    m_calls.clear();
    CCNotificationCenter::sharedNotificationCenter()->postNotification("OnGameClose");
    EXPECT_TRUE(m_calls.empty());
}

TEST_F(PurgeOrderTest, ReturnToLogin) {
    CGameSceneDataManager::getInstance()->purge();
    // The manager's purge runs this shorter order, in which its own deletion comes last. HomeData
    // is purged here instead of destroyed, and the scene manager, HTTP, sound and login steps of
    // the teardown are absent.
    const std::vector<std::string> expected = {
        "FTUEManager::purge",
        "CGameJsonHelper::purge",
        "TranslationDirector::purge",
        "HomeData::purge",
        "ThirdPartyManager::purge",
        "CGameChatDataManager::purgeInstance",
        "CGameSettingDataManager::purge",
        "CGamePomeloManager::purgeInstance",
        "NotifyManager::purgeInstance",
        "ShopDataManager::purgeInstance",
        "CGamePlayerInfoManager::reset",
        "CGameTrackManager::addObservers",
        "StageStoryManager::purgeInstance",
        "CGameFriendDataManger::purgeInstance",
        "PreloadManager::purge",
        "CGameSceneDataManager::destroyInstance",
    };
    EXPECT_EQ(expected, m_calls);
    EXPECT_FALSE(CGameSceneDataManager::hasInstance());
}

std::vector<std::string>& loggedErrors() {
    static std::vector<std::string> lines;
    return lines;
}

TEST_F(PurgeOrderTest, AStepWithoutAnOperationIsReportedAndTheRestRun) {
    // An empty hook replaces the recorder, so this step has nothing to call.
    CGamePurgeSteps::bind("ShopDataManager::purgeInstance", {});
    loggedErrors().clear();
    setLogSink([](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) loggedErrors().push_back(line);
    });
    const bool whole = CGamePurgeSteps::run(CGamePurgeSteps::returnToLoginOrder());
    setLogSink(nullptr);
    // The result tells that a step was left out, although the run went on to the end.
    EXPECT_FALSE(whole);
    ASSERT_EQ(1u, loggedErrors().size());
    // The error line has to name the step, since the returned value can't say which one it was.
    EXPECT_NE(std::string::npos, loggedErrors()[0].find("ShopDataManager::purgeInstance"));
    // The order has 16 steps, and the one without an operation is not recorded.
    EXPECT_EQ(15u, m_calls.size());
    EXPECT_EQ("CGameSceneDataManager::destroyInstance", m_calls.back());
}

}  // namespace
