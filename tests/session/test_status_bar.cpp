// The status bar: reward packets, the experience ring, the width guard, selective display and
// alignment, item motion, and the boxes rewritten by the player state's notifications.
#include "support/SceneTestSupport.h"
#include "ui/UiTestSupport.h"
#include "gamedata/CGameJsonHelper.h"
#include "player/CGamePlayerInfoManager.h"
#include "session/statusbar/CGamePlayerInfoLayer.h"
#include "ui/PortraitProgress.h"

USING_NS_CC;

namespace {

using Bar = CGamePlayerInfoLayer;

class StatusBarTest : public uitest::UiTestOn<apptest::SceneTest> {
protected:
    void SetUp() override {
        uitest::UiTestOn<apptest::SceneTest>::SetUp();
        bar = manager->getPlayerInfoLayer();
    }
    void TearDown() override {
        CGamePlayerInfoManager::purge();
        uitest::UiTestOn<apptest::SceneTest>::TearDown();
    }
    std::string text(int index) { return bar->getValueBox(index)->getLabel()->getString(); }
    CCPoint at(int index) { return bar->getItem(index).node->getPosition(); }

    CGamePlayerInfoLayer* bar = nullptr;
};

TEST(StatusBarRules, RewardPackets) {
    struct Case {
        int amount;
        int count;
        int size;
        int last;
    } cases[] = {
        {250, 3, 100, 50},    {1099, 11, 100, 99}, {1100, 11, 100, 100},
        {2500, 13, 200, 100}, {100, 1, 100, 100},
    };
    for (const Case& c : cases) {
        std::vector<int> packets = Bar::splitPackets(c.amount);
        ASSERT_EQ(size_t(c.count), packets.size()) << c.amount;
        EXPECT_EQ(c.size, packets.front()) << c.amount;
        EXPECT_EQ(c.last, packets.back()) << c.amount;
        int sum = 0;
        for (int p : packets) sum += p;
        EXPECT_EQ(c.amount, sum);
    }
    EXPECT_TRUE(Bar::splitPackets(0).empty());
}

TEST(StatusBarRules, RingAndWidthGuard) {
    EXPECT_FLOAT_EQ(50.0f * 328 / 360, Bar::ringPercent(50, 100));
    EXPECT_FLOAT_EQ(100.0f * 328 / 360, Bar::ringPercent(80, 80));
    // A level whose step of experience is 0 shows an empty ring.
    EXPECT_FLOAT_EQ(0, Bar::ringPercent(30, 0));
    // Nine digits: 8 x 17 = 136 points against 135.
    EXPECT_FLOAT_EQ(135.0f / 136, Bar::widthGuardScale(100000000, 135));
    EXPECT_FLOAT_EQ(1, Bar::widthGuardScale(99999999, 135));
    EXPECT_FLOAT_EQ(105.0f / 119, Bar::widthGuardScale(12345678, 105));
    EXPECT_FLOAT_EQ(1, Bar::widthGuardScale(0, 105));
}

TEST_F(StatusBarTest, BuiltHiddenByTheSceneManager) {
    EXPECT_TRUE(bar->itemsHidden());
    const float top = 768 - 10;
    EXPECT_FLOAT_EQ(10, bar->getItem(Bar::kPortrait).home.x);
    EXPECT_FLOAT_EQ(top, bar->getItem(Bar::kPortrait).home.y);
    EXPECT_FLOAT_EQ(1024 + 200, bar->getItem(Bar::kSupply).home.x);
    EXPECT_EQ(Bar::kHidden, bar->getItem(Bar::kCardBag).state);
    EXPECT_FLOAT_EQ(184.8f, bar->getItem(Bar::kCoins).width);
    EXPECT_FLOAT_EQ(bar->getItem(Bar::kCoins).home.x + 184.8f + 10, bar->getItem(Bar::kDust).home.x);
}

TEST_F(StatusBarTest, ShowOnlyItemsLaysThemOutFromEitherEdge) {
    const int listed[] = {Bar::kCoins, Bar::kGems};
    bar->showOnlyItems(listed, 2, 2, 0, 0);
    seconds(0.5);
    EXPECT_FLOAT_EQ(1024 - 10 - 151.2f, at(Bar::kGems).x);
    EXPECT_FLOAT_EQ(at(Bar::kGems).x - 10 - 184.8f, at(Bar::kCoins).x);
    EXPECT_FLOAT_EQ(bar->getItem(Bar::kGems).home.y, at(Bar::kGems).y);
    EXPECT_EQ(Bar::kShown, bar->getItem(Bar::kGems).state);
    EXPECT_EQ(Bar::kHidden, bar->getItem(Bar::kDust).state);
    EXPECT_EQ(Bar::kHidden, bar->getItem(Bar::kPortrait).state);

    bar->showOnlyItems(listed, 2, 1, 40, 0);
    seconds(0.5);
    EXPECT_FLOAT_EQ(50, at(Bar::kCoins).x);
    EXPECT_FLOAT_EQ(50 + 184.8f + 10, at(Bar::kGems).x);
}

TEST_F(StatusBarTest, ItemsSlideAndJump) {
    bar->slideItemsIn();
    seconds(0.5);
    EXPECT_FLOAT_EQ(bar->getItem(Bar::kEnergy).home.y, at(Bar::kEnergy).y);
    EXPECT_FALSE(bar->itemsHidden());
    bar->slideItemsOut();
    seconds(0.5);
    EXPECT_FLOAT_EQ(bar->getItem(Bar::kEnergy).home.y + 200, at(Bar::kEnergy).y);
    EXPECT_TRUE(bar->itemsHidden());
    bar->showItemsImmediately();  // the portrait stays out
    EXPECT_EQ(Bar::kShown, bar->getItem(Bar::kCoins).state);
    EXPECT_EQ(Bar::kHidden, bar->getItem(Bar::kPortrait).state);
    bar->setItemPositionX(Bar::kCoins, 300);
    EXPECT_FLOAT_EQ(300, at(Bar::kCoins).x);
    bar->hideItemsImmediately();
    EXPECT_FLOAT_EQ(bar->getItem(Bar::kCoins).home.y + 200, at(Bar::kCoins).y);
    // showAll brings everything home from its hidden place.
    bar->showAll();
    seconds(0.5);
    EXPECT_FLOAT_EQ(bar->getItem(Bar::kCoins).home.x, at(Bar::kCoins).x);
    EXPECT_FLOAT_EQ(bar->getItem(Bar::kCoins).home.y, at(Bar::kCoins).y);
}

// The hub coming back from a battle shows the bar (its items slide home) and then opens the
// fought dungeon's panel, which lays the bar out for it while the slide still runs: the items end
// where the panel put them, not at home under the panel.
TEST_F(StatusBarTest, ALayoutDuringASlideHoldsWhenTheSlideEnds) {
    bar->showAll();
    seconds(0.1);
    const int listed[] = {Bar::kEnergy};
    bar->showOnlyItems(listed, 1, 2, 0, 560);
    seconds(0.5);
    EXPECT_FLOAT_EQ(1024 - 560 - 10 - 184.8f, at(Bar::kEnergy).x);
    EXPECT_FLOAT_EQ(bar->getItem(Bar::kEnergy).home.y, at(Bar::kEnergy).y);
    EXPECT_FLOAT_EQ(bar->getItem(Bar::kCoins).home.y + 200, at(Bar::kCoins).y);
}

TEST_F(StatusBarTest, NotificationsRewriteTheirBoxes) {
    CGameJsonHelper::getInstance()->setStaticValue(CCString::create("10"), "energy_max");
    bar->addObservers();
    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    player->setCoins(123);
    player->setCash(100000000);
    player->setEnergy(5);
    player->setCorpsTickets(4);
    player->getVipData().setBossTickets(2);
    player->setDust(7);
    EXPECT_EQ("123", text(Bar::kCoins));
    EXPECT_EQ("100000000", text(Bar::kGems));
    EXPECT_FLOAT_EQ(105.0f / 136, bar->getValueBox(Bar::kGems)->getLabel()->getScaleX());
    EXPECT_EQ("5/10", text(Bar::kEnergy));
    EXPECT_FLOAT_EQ(0.5f, bar->getValueBox(Bar::kEnergy)->getPercent());
    EXPECT_EQ("4", text(Bar::kCorps));
    EXPECT_EQ("2", text(Bar::kBoss));
    EXPECT_EQ("7", text(Bar::kDust));
    // Without a level table the step of experience is 0: the ring stays empty, nothing divides.
    player->setExp(10);
    ASSERT_NE(nullptr, bar->getExpRing());
    EXPECT_FLOAT_EQ(0, bar->getExpRing()->getPercentage());
    EXPECT_STREQ("1", bar->getLevelLabel()->getString());
}

}  // namespace
