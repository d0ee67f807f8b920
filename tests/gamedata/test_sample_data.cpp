// The sample static data the build writes into data/resources, read the way the game reads it.
#include <map>

#include "support/StaticDataFixture.h"
#include "gamedata/text/LocalizedFormat.h"

USING_NS_CC;

namespace {

class SampleDataTest : public StaticDataTest {
protected:
    void SetUp() override {
        StaticDataTest::SetUp();
        // Set after the base SetUp, so that this root is the one in force when the test body runs.
        CCFileUtils::sharedFileUtils()->setResourceRoot(QOR_SOURCE_DIR "/data/resources");
    }

    // Splits a file with the game's own line parser but without the manager, which holds one
    // language at a time. A repeated key keeps its last line here.
    static std::map<std::string, std::string> fileEntries(const char* name) {
        std::map<std::string, std::string> entries;
        std::string bytes = readFile(std::string(QOR_SOURCE_DIR "/data/resources/Localizable/") + name);
        size_t start = 0;
        while (start < bytes.size()) {
            size_t end = bytes.find('\n', start);
            // A last line without a newline ends at the end of the text; start then passes the
            // size and the loop stops.
            if (end == std::string::npos) end = bytes.size();
            std::string key, value;
            if (TranslationDirector::parseLine(bytes.substr(start, end - start), key, value))
                entries[key] = value;
            start = end + 1;
        }
        return entries;
    }
};

TEST_F(SampleDataTest, ResourcesReadThroughTheManagers) {
    EXPECT_STREQ("DejaVuSans-Bold", TranslationDirector::getText("title.font"));
    EXPECT_EQ("加载中... 30%", formatLocalized("login.loading", 30));
    ASSERT_NE(nullptr, CGameJsonHelper::getInstance()->getStaticValue("energy_max"));
    EXPECT_EQ(100, CGameJsonHelper::getInstance()->getStaticValue("energy_max")->intValue());
    EXPECT_EQ(2u, query("select id, texture_id from HeroStaticData where rarity = 5").size());
    int dungeon = -1;
    CGameSceneDataManager::getInstance()->queryInt("select DungeonID from DungeonLevels where LevelID = 202",
                                                   &dungeon);
    EXPECT_EQ(2, dungeon);
    // This replaces the open database, so the queries on the first one have to come before it.
    EXPECT_EQ(0, CGameSceneDataManager::getInstance()->openOriginDatabase());
    EXPECT_EQ(11u, query("select Lev from VipData").size());
}

TEST_F(SampleDataTest, BothLanguagesHaveTheSameKeysAndConversions) {
    auto chs = fileEntries("Localizable_chs");
    auto en = fileEntries("Localizable_en");
    // Two empty files would otherwise agree on everything and pass.
    ASSERT_FALSE(chs.empty());
    for (const auto& [key, value] : chs) {
        ASSERT_TRUE(en.count(key)) << key;
        // A text accepts the arguments its other language accepts.
        for (auto probe : {std::initializer_list<FormatArg>{}, {1}, {1, 2}, {"s"}}) {
            // A format with a single %d accepts {1} and none of the other probes; a translation
            // that lost its %d would accept the empty list instead and fail here.
            EXPECT_EQ(formatMatches(value.c_str(), probe), formatMatches(en[key].c_str(), probe)) << key;
        }
    }
    // Each key of the first file was found in the second, so equal sizes mean the second has no
    // extra ones.
    EXPECT_EQ(chs.size(), en.size());
}

}  // namespace
