// The client's hub opening the auction on an item type, as an empty home list asks it to: the
// search tab that enters next looks for that type at once, and the hub lays its bar out again.
#include <gtest/gtest.h>

#include "support/PlayerStateFixture.h"
#include "app/ClientServices.h"
#include "economy/AuctionSearchView.h"
#include "services/Services.h"

namespace {

class ClientHubAuctionTest : public apptest::PlayerStateTest {
protected:
    void SetUp() override {
        PlayerStateTest::SetUp();
        installClientSeams();
        start();
    }
    void TearDown() override {
        AuctionSearchView::purgePendingFilter();
        PlayerStateTest::TearDown();
    }
};

TEST_F(ClientHubAuctionTest, AnItemTypesAuctionSearchesItFirstAndTheHubLaysItsBarOutAgain) {
    player->setFirstMapVisit(true);
    Services::hub().openAuctionForItem(24);
    EXPECT_EQ(24, AuctionSearchView::pendingFilter().itemType);
    EXPECT_EQ(6, AuctionSearchView::pendingFilter().sortKind);
    EXPECT_TRUE(AuctionSearchView::pendingFilter().runSearch);
    EXPECT_FALSE(player->isFirstMapVisit());
}

}  // namespace
