// The text table: database rows, the language file, and the helpers around them.
#include "support/StaticDataFixture.h"
#include "gamedata/text/LocalizedFormat.h"

USING_NS_CC;

namespace {

// For a line that is no entry, key and value hold placeholders, since the test stops at the
// verdict there.
struct LineCase {
    const char* line;
    bool entry;
    const char* key;
    const char* value;
};

// The first equals sign divides key from value, so a=b=c gives a and b=c, while a surplus sign at
// either end of the value is dropped, as in a==b. Spaces are trimmed at both ends but tabs and a
// carriage return stay. A hash makes a comment in the first column alone: with a space before it,
// the line is an entry whose key is "# a".
const LineCase kLines[] = {
    {"  title.font  =  Arial  Bold  ", true, "title.font", "Arial  Bold"},
    {"a=b=c", true, "a", "b=c"},
    {"a = b = c =", true, "a", "b = c"},
    {"a==b", true, "a", "b"},
    {"# a = comment", false, "", ""},
    {" # a = entry", true, "# a", "entry"},
    {"no equals sign", false, "", ""},
    {"key=", true, "key", ""},
    {"= value", true, "", "value"},
    {"tab\t=\tvalue\r", true, "tab\t", "\tvalue\r"},
    {"two=lines\\nhere", true, "two", "lines\nhere"},
};

TEST(Localisation, LineParser) {
    for (const LineCase& c : kLines) {
        std::string key = "?", value = "?";
        ASSERT_EQ(c.entry, TranslationDirector::parseLine(c.line, key, value)) << c.line;
        if (!c.entry) continue;
        EXPECT_EQ(c.key, key) << c.line;
        EXPECT_EQ(c.value, value) << c.line;
    }
}

TEST(Localisation, FileNamesByLanguage) {
    // 0 and 1 share one file, and a number outside 0 to 3 falls to the name without a suffix.
    struct {
        int language;
        const char* file;
    } cases[] = {{0, "Localizable/Localizable_chs"}, {1, "Localizable/Localizable_chs"},
                 {2, "Localizable/Localizable_cht"}, {3, "Localizable/Localizable_en"},
                 {4, "Localizable/Localizable"},     {-1, "Localizable/Localizable"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.file, TranslationDirector::fileNameForLanguage(c.language)) << c.language;
}

class TextTableTest : public StaticDataTest {
protected:
    void SetUp() override {
        StaticDataTest::SetUp();
        // The doubled backslash puts a backslash and an n into the row, so the line break expected
        // later is made while loading.
        writeDatabase(resourceDir() + "qor.db",
                      "CREATE TABLE Localizable(Key TEXT, Value TEXT);"
                      "INSERT INTO Localizable VALUES('both','from the table'),('multi','one\\ntwo'),"
                      "('home.star_4','4 stars'),('dup','first'),('dup','second');");
        // The keys overlap on purpose: both is also in the table, file.only comes twice, and the
        // last line has no newline to end it.
        writeFile(
            resourceDir() + "Localizable/Localizable_chs",
            "both = from the file\n\n\nfile.only = chs text\nfile.only = a later line\n# both = comment\n"
            "last.line=no newline at the end");
        writeFile(resourceDir() + "Localizable/Localizable_en", "file.only = english\n");
    }
    static std::string text(const char* key) { return TranslationDirector::getText(key); }
};

TEST_F(TextTableTest, TableWinsOverTheFileAndTheFileFillsTheRest) {
    EXPECT_EQ("from the table", text("both"));
    EXPECT_EQ("one\ntwo", text("multi"));
    // Repeats resolve in opposite directions: the later row wins in the table, the earlier line
    // wins in the file.
    EXPECT_EQ("second", text("dup"));
    EXPECT_EQ("chs text", text("file.only"));
    EXPECT_EQ("no newline at the end", text("last.line"));
    const char* missing = "no.such.key";
    // Both sides are char pointers, so this compares addresses: a missing key comes back as the
    // very pointer passed in, and the result lives no longer than the caller's string.
    EXPECT_EQ(missing, TranslationDirector::getText(missing));
    EXPECT_EQ(1, TranslationDirector::getInstance()->getLanguage());
}

TEST_F(TextTableTest, LanguageSwitchAndReload) {
    // Setting the language also loads its file; no separate load call is needed before the next
    // lookup.
    TranslationDirector::getInstance()->setLanguage(3);
    EXPECT_EQ("english", text("file.only"));
    EXPECT_EQ("from the table", text("both"));
    // loadLanguage(0) is the "_chs" file and keeps the stored number.
    TranslationDirector::getInstance()->loadLanguage(0);
    EXPECT_EQ("chs text", text("file.only"));
    EXPECT_EQ(3, TranslationDirector::getInstance()->getLanguage());
}

TEST_F(TextTableTest, FileAloneWhenTheDatabaseIsUnreadable) {
    // The writable copy is preferred to the sound resource database, so these bytes take the
    // table's text away and the file's line for the same key shows.
    writeFile(writableDir() + "qor.db", std::string(2048, '\x5a'));
    EXPECT_EQ("from the file", text("both"));
}

TEST_F(TextTableTest, Helpers) {
    EXPECT_EQ("4 stars", std::string(getStarText(4)));
    // Only star_4 has a row, so the other lookups return the key itself and reveal how each helper
    // builds it.
    EXPECT_EQ("home.star_5", std::string(getStarText(5)));
    EXPECT_EQ("home.rarity_2", std::string(getRarityText(2)));
    EXPECT_EQ("hero_type_name_1", std::string(getHeroTypeName(1)));
    EXPECT_EQ("a,b,c", std::string(joinStrings(3, "a", "b", "c")));
    EXPECT_EQ("solo", std::string(joinStrings(1, "solo")));
    EXPECT_EQ("", std::string(joinStrings(0)));

    std::string s = "aXbXX";
    // Inserted text is not searched again, or replacing X by XX would have no end: three X become
    // six. An empty search string changes nothing.
    replaceAll(s, "X", "XX");
    EXPECT_EQ("aXXbXXXX", s);
    replaceAll(s, "", "never");
    EXPECT_EQ("aXXbXXXX", s);
}

TEST_F(TextTableTest, LocalizedFormatFallsBackToTheKey) {
    writeFile(resourceDir() + "Localizable/Localizable_chs",
              "login.loading = loading %d%%\nbad.format = %s of %d\nplain = no conversions\n");
    // The file has just been rewritten, so it has to be loaded again before its lines can be
    // found.
    TranslationDirector::getInstance()->loadLanguage(1);
    EXPECT_EQ("loading 42%", formatLocalized("login.loading", 42));
    // Arguments must agree with the conversions in kind and number. A text for %d, a number for
    // %s, or an argument for a format without conversions each give the key instead of a formatted
    // text.
    EXPECT_EQ("login.loading", formatLocalized("login.loading", "42"));
    EXPECT_EQ("bad.format", formatLocalized("bad.format", 1, 2));
    EXPECT_EQ("no conversions", formatLocalized("plain"));
    EXPECT_EQ("plain", formatLocalized("plain", 1));
    // A key with no text is its own format.
    EXPECT_EQ("missing.key", formatLocalized("missing.key", 3));
}

}  // namespace
