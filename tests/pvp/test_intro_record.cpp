// The first tutorial battle's record in the sample data: every hero of the record has its battle
// numbers in the first-battle database and the guided cast of own hero 2 is recorded.
#include "support/StaticDataFixture.h"
#include "battle/BattleSetup.h"
#include "pvp/BattleRecord.h"

USING_NS_CC;

namespace {

class SampleDataTest : public StaticDataTest {
protected:
    void SetUp() override {
        StaticDataTest::SetUp();
        CCFileUtils::sharedFileUtils()->setResourceRoot(QOR_SOURCE_DIR "/data/resources");
    }
};

TEST_F(SampleDataTest, FirstBattleRecordFitsTheOriginDatabase) {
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
    BattleSetup::purge();
}

}  // namespace
