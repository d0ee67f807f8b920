// The sample static data the build writes into data/resources, read the way the game reads it.
#include <map>

#include "support/StaticDataFixture.h"
#include "battle/BattleSetup.h"
#include "gamedata/text/LocalizedFormat.h"
#include "map/StageStoryEvent.h"
#include "map/StageStoryManager.h"
#include "pvp/BattleRecord.h"

USING_NS_CC;

namespace {

class SampleDataTest : public StaticDataTest {
protected:
    void SetUp() override {
        StaticDataTest::SetUp();
        CCFileUtils::sharedFileUtils()->setResourceRoot(QOR_SOURCE_DIR "/data/resources");
    }

    static std::map<std::string, std::string> fileEntries(const char* name) {
        std::map<std::string, std::string> entries;
        std::string bytes = readFile(std::string(QOR_SOURCE_DIR "/data/resources/Localizable/") + name);
        size_t start = 0;
        while (start < bytes.size()) {
            size_t end = bytes.find('\n', start);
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
    EXPECT_EQ(0, CGameSceneDataManager::getInstance()->openOriginDatabase());
    EXPECT_EQ(11u, query("select Lev from VipData").size());
}

TEST_F(SampleDataTest, BothLanguagesHaveTheSameKeysAndConversions) {
    auto chs = fileEntries("Localizable_chs");
    auto en = fileEntries("Localizable_en");
    ASSERT_FALSE(chs.empty());
    for (const auto& [key, value] : chs) {
        ASSERT_TRUE(en.count(key)) << key;
        // A text accepts the arguments its other language accepts.
        for (auto probe : {std::initializer_list<FormatArg>{}, {1}, {1, 2}, {"s"}}) {
            EXPECT_EQ(formatMatches(value.c_str(), probe), formatMatches(en[key].c_str(), probe)) << key;
        }
    }
    EXPECT_EQ(chs.size(), en.size());
}

// The first tutorial battle's files: every hero of the record has its battle numbers in the
// first-battle database, the guided cast of own hero 2 is recorded, and the story goes on into
// the two boss phases and ends in the closing texts rather than a result screen.
TEST_F(SampleDataTest, FirstBattleRecordAndStoryFitTheOriginDatabase) {
    ASSERT_EQ(0, CGameSceneDataManager::getInstance()->openOriginDatabase());
    CCDictionary* battle = decodeIntroBattleRecord(
        CCFileUtils::sharedFileUtils()->fullPathForFilename("Data/BattleRecord.txt").c_str());
    ASSERT_NE(nullptr, battle);
    for (const char* side : {"local", "remote"}) {
        auto* heroes = static_cast<CCArray*>(
            static_cast<CCDictionary*>(battle->objectForKey(side))->objectForKey("fight_card_list"));
        ASSERT_EQ(5u, heroes->count()) << side;
        CCObject* o = nullptr;
        CCARRAY_FOREACH(heroes, o) {
            auto* hero = static_cast<CCDictionary*>(o);
            std::string sql = "select hp from HeroLevelBattleData where hero_id = " +
                              hero->valueForKey("hero_id")->m_sString +
                              " and level = " + hero->valueForKey("hero_level")->m_sString;
            EXPECT_EQ(1u, query(sql.c_str()).size()) << side << " " << sql;
        }
    }
    const auto& casts = BattleSetup::shared().replayCommands;
    ASSERT_EQ(1u, casts.size());
    EXPECT_EQ(0, casts[0].side);
    EXPECT_EQ(2, casts[0].slot);

    StageStoryManager* story = StageStoryManager::getInstance();
    story->loadStory("Data/FTUE_0_Story.dat");
    EXPECT_EQ(4u, story->getBefore()->count());
    // The fight leads into the two boss phases, the last of which ends in the closing texts.
    struct Phase {
        const char* file;
        int lastEvent;
    } chain[] = {
        {"Data/FTUE_0_Story.dat", StageStoryEvent::kTitanDragon},
        {"Data/FTUE_0_1_Story.dat", StageStoryEvent::kFirstDragon},
        {"Data/FTUE_4_2_Story.dat", StageStoryEvent::kFTUELogin},
    };
    for (const Phase& phase : chain) {
        story->loadStory(phase.file);
        ASSERT_EQ(1u, story->getAfterBattle()->count()) << phase.file;
        EXPECT_EQ(phase.lastEvent, static_cast<StageStoryEvent*>(story->getAfterBattle()->objectAtIndex(0))->type)
            << phase.file;
    }
    // Both bosses stand in the first-battle database.
    EXPECT_EQ(2u, query("select id from BossStaticData where id in (1106, 1050)").size());
    StageStoryManager::purgeInstance();
    BattleSetup::purge();
}

}  // namespace
