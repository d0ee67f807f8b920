// The bad-input corpus: corrupt or truncated database files and malformed JSON. Every file is
// replayed through the paths the game uses; queries answer nothing and nothing crashes.
// tests/fixtures/static_data/make_corpus.sh writes the corpus.
#include <algorithm>
#include <map>

#include "support/StaticDataFixture.h"

USING_NS_CC;

namespace {

std::vector<std::string> corpus(const char* extension) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(QOR_TEST_FIXTURES "/static_data/corpus")) {
        if (entry.path().extension() == extension) names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string corpusFile(const std::string& name) {
    return std::string(QOR_TEST_FIXTURES "/static_data/corpus/") + name;
}

std::vector<std::string>& logged() {
    static std::vector<std::string> lines;
    return lines;
}

// Files without a usable first page, or in the other form: they answer nothing.
bool answersNothing(const std::string& name) {
    static const char* const kNothing[] = {"garbage.db",   "header_only.db",
                                           "one_byte.db",  "codec_header_then_garbage.db",
                                           "no_tables.db", "page_size_lie.db"};
    return std::find(std::begin(kNothing), std::end(kNothing), name) != std::end(kNothing);
}

class BadDatabase : public StaticDataTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        StaticDataTest::SetUp();
        logged().clear();
        setLogSink([](LogLevel, const std::string& line) { logged().push_back(line); });
    }
    void TearDown() override {
        setLogSink(nullptr);
        StaticDataTest::TearDown();
    }
    // The damaged database was reported when it was opened.
    static bool reported(const std::string& file) {
        for (const std::string& line : logged())
            if (line.find(file + " is damaged or not a static database") != std::string::npos) return true;
        return false;
    }
    // Every query shape the game makes, on every table the corpus touches.
    void replay() {
        CGameSceneDataManager* data = CGameSceneDataManager::getInstance();
        for (const char* sql : {"select Key,Value from Localizable", "select * from StaticData",
                                "select Lev, Diamond from VipData", "select count(*) from Localizable",
                                "select * from DoesNotExist"}) {
            CCArray* rows = CCArray::create();
            data->queryRows(sql, rows);
            int n = -5;
            data->queryInt(sql, &n);
            m_rows += rows->count();
        }
        TranslationDirector::getInstance()->loadLanguage(0);
        EXPECT_STREQ("energy_max", TranslationDirector::getText("energy_max"));
        CGameJsonHelper::getInstance()->loadStaticData();
        CGameJsonHelper::getInstance()->getStaticValue("energy_max");
        CCPoolManager::sharedPoolManager()->pop();
    }
    unsigned m_rows = 0;
};

TEST_P(BadDatabase, AsTheWritableCopy) {
    writeFile(writableDir() + "qor.db", readFile(corpusFile(GetParam())));
    replay();
    // Rows that lie before a damaged page may still come; a file without a usable first page
    // or in the other form answers nothing, and says so when it is opened.
    if (answersNothing(GetParam())) {
        EXPECT_EQ(0u, m_rows);
        EXPECT_TRUE(reported(writableDir() + "qor.db"));
    }
}

TEST_P(BadDatabase, AsTheResourceAndOriginCopies) {
    std::string bytes = readFile(corpusFile(GetParam()));
    writeFile(resourceDir() + "qor.db", bytes);
    writeFile(resourceDir() + "qor_origin.db", bytes);
    replay();
    CGameSceneDataManager::getInstance()->openOriginDatabase();
    replay();
    // Read-only: the damaged resource stays as it was delivered.
    EXPECT_EQ(bytes, readFile(resourceDir() + "qor.db"));
    // With no server to send a good copy the game runs on this one: the log says so.
    if (answersNothing(GetParam())) {
        EXPECT_TRUE(reported(resourceDir() + "qor.db"));
        EXPECT_TRUE(reported(resourceDir() + "qor_origin.db"));
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, BadDatabase, ::testing::ValuesIn(corpus(".db")),
                         [](const auto& info) { return info.param.substr(0, info.param.size() - 3); });

// The tree as text: strings quoted, arrays in brackets, dictionaries in braces with their keys in
// order; "null" for no object. Nesting deeper than four levels shows as its depth.
int depthOf(CCObject* o) {
    int below = 0;
    if (auto* a = dynamic_cast<CCArray*>(o)) {
        for (unsigned i = 0; i < a->count(); ++i) below = std::max(below, depthOf(a->objectAtIndex(i)));
    } else if (auto* d = dynamic_cast<CCDictionary*>(o)) {
        CCDICT_FOREACH(d, e) below = std::max(below, depthOf(e->getObject()));
    } else {
        return 0;
    }
    return below + 1;
}

std::string describe(CCObject* o) {
    if (!o) return "null";
    if (depthOf(o) > 4) return "depth " + std::to_string(depthOf(o));
    if (auto* s = dynamic_cast<CCString*>(o)) return "'" + s->m_sString + "'";
    std::string out;
    if (auto* a = dynamic_cast<CCArray*>(o)) {
        for (unsigned i = 0; i < a->count(); ++i) out += (i ? "," : "") + describe(a->objectAtIndex(i));
        return "[" + out + "]";
    }
    std::vector<std::string> members;
    CCDICT_FOREACH(static_cast<CCDictionary*>(o), e) members.push_back(std::string(e->getStrKey()) + ":" + describe(e->getObject()));
    std::sort(members.begin(), members.end());
    for (size_t i = 0; i < members.size(); ++i) out += (i ? "," : "") + members[i];
    return "{" + out + "}";
}

struct JsonOutcome {
    std::string dictionary, array;
};

// What each corpus file must give: whatever the reader built before it failed, nothing when it
// failed before any value began, an empty container of the other kind, and nesting kept up to
// the reader's limit of 1000 levels.
const std::map<std::string, JsonOutcome> kJsonOutcomes = {
    {"bad_escapes.json", {"{}", "[]"}},
    {"binary.json", {"null", "[]"}},
    {"deep_arrays.json", {"{}", "depth 1000"}},
    {"deep_objects.json", {"depth 1000", "[]"}},
    {"huge_numbers.json", {"{}", "[]"}},
    {"not_json.json", {"null", "[]"}},
    {"nul_inside.json", {std::string("{a:'x\0y',b:'1'}", 15), "[]"}},
    {"truncated_object.json", {"{data:{list:['1','2',{}]},optcode:'true'}", "[]"}},
    {"wrong_types.json", {"{}", "[{data:'text',errcode:[],optcode:'true'}]"}},
};

class BadJson : public StaticDataTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(BadJson, GivesWhatTheReaderBuiltOrNothing) {
    auto expected = kJsonOutcomes.find(GetParam());
    ASSERT_NE(expected, kJsonOutcomes.end()) << "a corpus file without its outcome";
    const std::string& dictionary = expected->second.dictionary;
    std::string text = readFile(corpusFile(GetParam()));
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(dictionary, describe(CGameJsonHelper::parseDictionary(text)));
    EXPECT_EQ(expected->second.array, describe(CGameJsonHelper::parseArray(text)));
    // A file read through the resource search gives the same.
    writeFile(resourceDir() + "bad.json", text);
    EXPECT_EQ(dictionary, describe(CGameJsonHelper::loadDictionaryFile("bad.json")));
    EXPECT_EQ(expected->second.array, describe(CGameJsonHelper::loadArrayFile("bad.json")));
    CCPoolManager::sharedPoolManager()->pop();
}

INSTANTIATE_TEST_SUITE_P(Corpus, BadJson, ::testing::ValuesIn(corpus(".json")),
                         [](const auto& info) { return info.param.substr(0, info.param.size() - 5); });

}  // namespace
