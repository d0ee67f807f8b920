// The home's journey machine follows the player's level: made once the journey has unlocked,
// and made anew each time the home is entered.
#include "home/HomeData.h"
#include "player/PlayerTestSupport.h"

USING_NS_CC;

namespace {

using playertest::PlayerStateTest;

TEST_F(PlayerStateTest, EnteringTheHomeRebuildsTheJourneyMachineOnceItHasUnlocked) {
    player->setExp(120);  // level 2; the journey unlocks at 3
    HomeData::getInstance()->onEnterHome();
    EXPECT_EQ(nullptr, HomeData::getInstance()->getJourneyMachine());
    player->setExp(300);
    HomeData::getInstance()->onEnterHome();
    HomeMachine* first = HomeData::getInstance()->getJourneyMachine();
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(8, first->getMachineId());
    EXPECT_EQ(1, first->getSlotCount());
    EXPECT_EQ(0u, first->getItems()->count());
    first->getItems()->addObject(CCString::create("hero"));
    HomeData::getInstance()->onEnterHome();
    HomeMachine* again = HomeData::getInstance()->getJourneyMachine();
    EXPECT_EQ(0u, again->getItems()->count()) << "made anew, not kept";
    HomeData::destroyInstance();
}

}  // namespace
