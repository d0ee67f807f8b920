// What the client's services do for the home base: the hub opening the auction on an item type,
// as an empty home list asks it to (the search tab that enters next looks for that type at once,
// and the hub lays its bar out again); the journey's machine panel the home screen of the journey
// shows; and the VIP tips of a machine's places, shown by the VIP navigation.
#include <gtest/gtest.h>

#include "support/PlayerStateFixture.h"
#include "app/ClientServices.h"
#include "economy/AuctionSearchView.h"
#include "economy/VIPNavigate.h"
#include "map/journey/MachineJourney.h"
#include "services/Services.h"

namespace {

class ClientHomeServicesTest : public apptest::PlayerStateTest {
protected:
    void SetUp() override {
        PlayerStateTest::SetUp();
        installClientSeams();
        start();
    }
    void TearDown() override {
        AuctionSearchView::purgePendingFilter();
        VIPNavigate::purge();
        PlayerStateTest::TearDown();
    }
};

TEST_F(ClientHomeServicesTest, AnItemTypesAuctionSearchesItFirstAndTheHubLaysItsBarOutAgain) {
    player->setFirstMapVisit(true);
    Services::hub().openAuctionForItem(24);
    EXPECT_EQ(24, AuctionSearchView::pendingFilter().itemType);
    EXPECT_EQ(6, AuctionSearchView::pendingFilter().sortKind);
    EXPECT_TRUE(AuctionSearchView::pendingFilter().runSearch);
    EXPECT_FALSE(player->isFirstMapVisit());
}

TEST_F(ClientHomeServicesTest, TheJourneysMachineIsTheJourneyPanel) {
    cocos2d::CCNode* holder = cocos2d::CCNode::create();
    MachineBase* machine = Services::journey().createJourneyMachine(nullptr);
    ASSERT_NE(nullptr, machine);
    holder->addChild(machine);
    EXPECT_NE(nullptr, dynamic_cast<MachineJourney*>(machine));
}

TEST_F(ClientHomeServicesTest, AMachinesPlaceTipsReachTheVipNavigation) {
    for (VipTip tip : {VipTip::Gems, VipTip::ProductionSlots}) {
        Services::overlays().showVipTip(tip, 2);
        EXPECT_EQ(int(tip), VIPNavigate::getInstance()->getTipKind());
    }
}

}  // namespace
