// A battle's story file (a downloaded "Data/*.dat" resource): loaded as the battle start does,
// then its event lists walked without a scene.
#include "battle/BattleSetupLoader.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"
#include "map/StageStoryManager.h"
#include "support/RecordingServices.h"

QOR_FUZZ_TARGET(stage_story) {
    RecordingServices services;  // the battle service: nothing above the rules loads the story
    qorfuzz::writeFile(qorfuzz::resourceDir() + "Data/fuzz.dat", qorfuzz::text(data, size));
    loadStory("Data/fuzz.dat");
    StageStoryManager* story = StageStoryManager::getInstance();
    for (int i = 0; i < 8; ++i) story->step();
    StageStoryManager::purgeInstance();
    qorfuzz::endInput();
}
