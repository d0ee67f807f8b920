// The bad-input corpus: corrupt or truncated database files and malformed JSON. Every file is
// replayed through the paths the game uses; queries answer nothing and nothing crashes.
// tests/fixtures/static_data/make_corpus.sh writes the corpus.
#include <algorithm>

#include "StaticDataFixture.h"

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

class BadDatabase : public StaticDataTest, public ::testing::WithParamInterface<std::string> {
protected:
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
    // or in the other form answers nothing.
    static const char* const kNothing[] = {"garbage.db",   "header_only.db",
                                           "one_byte.db",  "codec_header_then_garbage.db",
                                           "no_tables.db", "page_size_lie.db"};
    if (std::find(std::begin(kNothing), std::end(kNothing), GetParam()) != std::end(kNothing)) {
        EXPECT_EQ(0u, m_rows);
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
}

INSTANTIATE_TEST_SUITE_P(Corpus, BadDatabase, ::testing::ValuesIn(corpus(".db")),
                         [](const auto& info) { return info.param.substr(0, info.param.size() - 3); });

class BadJson : public StaticDataTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(BadJson, ParsesToWhateverCanBeReadOrNothing) {
    std::string text = readFile(corpusFile(GetParam()));
    ASSERT_FALSE(text.empty());
    CGameJsonHelper::parseDictionary(text);
    CCArray* array = CGameJsonHelper::parseArray(text);
    EXPECT_NE(nullptr, array);
    writeFile(resourceDir() + "bad.json", text);
    CGameJsonHelper::loadDictionaryFile("bad.json");
    CGameJsonHelper::loadArrayFile("bad.json");
    CCPoolManager::sharedPoolManager()->pop();
}

INSTANTIATE_TEST_SUITE_P(Corpus, BadJson, ::testing::ValuesIn(corpus(".json")),
                         [](const auto& info) { return info.param.substr(0, info.param.size() - 5); });

}  // namespace
