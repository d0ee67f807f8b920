// The first tutorial battle's story in the sample data: it goes on into the two boss phases and
// ends in the closing texts rather than a result screen, and both bosses stand in the first-battle
// database.
#include "support/StaticDataFixture.h"
#include "map/StageStoryEvent.h"
#include "map/StageStoryManager.h"

USING_NS_CC;

namespace {

class SampleDataTest : public StaticDataTest {
protected:
    void SetUp() override {
        StaticDataTest::SetUp();
        CCFileUtils::sharedFileUtils()->setResourceRoot(QOR_SOURCE_DIR "/data/resources");
    }
};

TEST_F(SampleDataTest, FirstBattleStoryFitsTheOriginDatabase) {
    ASSERT_EQ(0, CGameSceneDataManager::getInstance()->openOriginDatabase());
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
    EXPECT_EQ(2u, query("select id from BossStaticData where id in (1106, 1050)").size());
    StageStoryManager::purgeInstance();
}

}  // namespace
