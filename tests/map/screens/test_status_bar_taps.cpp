// The status bar's taps: the fast-buy offers, the dust dungeon from the hub or from a scene over
// it (or a notice while it is locked) and the recharge list pushed once.
#include "support/AppTestSupport.h"
#include "support/SceneTestSupport.h"
#include "ui/UiTestSupport.h"
#include "economy/ShopScene.h"
#include "economy/VIPNavigate.h"
#include "map/model/MapDungeonRegistry.h"
#include "map/screens/GameMapLayer.h"
#include "map/screens/MapScene.h"
#include "player/CGamePlayerInfoManager.h"
#include "services/Services.h"
#include "session/statusbar/CGamePlayerInfoLayer.h"
#include "ui/CGameFloatNoticeLayer.h"

USING_NS_CC;

namespace {

using Bar = CGamePlayerInfoLayer;

class StatusBarTapTest : public uitest::UiTestOn<apptest::SceneTest> {
protected:
    void SetUp() override {
        // The hub reads its dungeons from the resources: the map's tests before may have left the
        // sample data's root, where the dust dungeon stands open. Each case starts from none.
        CCFileUtils::sharedFileUtils()->setResourceRoot(noResources.path());
        uitest::UiTestOn<apptest::SceneTest>::SetUp();
        bar = manager->getPlayerInfoLayer();
        hub = MapScene::create();
        map = hub->getMapLayer();
        manager->replaceScene(hub, -1);
        frames(2);
    }
    void TearDown() override {
        VIPNavigate::purge();
        MapDungeonRegistry::purge();
        GameMapLayer::setDungeonFocus(false);
        CGamePlayerInfoManager::purge();
        uitest::UiTestOn<apptest::SceneTest>::TearDown();
    }
    void openDustDungeon() {
        MapDungeonArea* dust = MapDungeonArea::create(18, 1, 4, {});
        MapDungeonRegistry::getInstance()->registerDungeon(dust);
    }

    TempDir noResources;
    Bar* bar = nullptr;
    MapScene* hub = nullptr;
    GameMapLayer* map = nullptr;
};

TEST_F(StatusBarTapTest, FastBuyOffers) {
    const struct {
        int item;
        int kind;
    } cases[] = {{Bar::kCoins, 3}, {Bar::kEnergy, 1}};
    for (const auto& c : cases) {
        bar->onItemTapped(c.item);
        EXPECT_EQ(c.kind, VIPNavigate::getInstance()->getTipKind());
        EXPECT_EQ(1, VIPNavigate::getInstance()->getTipValue());
    }
}

TEST_F(StatusBarTapTest, LockedDustDungeonShowsTheNotice) {
    bar->onItemTapped(Bar::kDust);
    EXPECT_EQ(1u, manager->getFloatNoticeLayer()->queuedCount());
    EXPECT_EQ(0, map->getSelectedDungeon());
    EXPECT_FALSE(manager->isTransitionRunning());
}

TEST_F(StatusBarTapTest, DustOnTheHubOpensTheDungeon) {
    openDustDungeon();
    bar->onItemTapped(Bar::kDust);
    EXPECT_TRUE(GameMapLayer::hasDungeonFocus());
    EXPECT_EQ(18, map->getSelectedDungeon());
    EXPECT_EQ(-1, map->getSelectedLevelIndex());
    EXPECT_TRUE(map->isPanelOpen());
    EXPECT_NE(nullptr, hub->getChildByTag(GameMapLayer::kPanelTag));
}

TEST_F(StatusBarTapTest, DustOverTheHubGoesBackToItWithThePendingDungeon) {
    openDustDungeon();
    manager->pushScene(CCScene::create(), 0.1f);
    seconds(0.5);
    ASSERT_EQ(2u, manager->getSceneStack().size());
    bar->onItemTapped(Bar::kDust);
    EXPECT_EQ(HubPage::Dungeon, Services::hub().state().pending.page);
    EXPECT_EQ(18, Services::hub().state().pending.dungeonId);
    EXPECT_EQ(0, Services::hub().state().pending.levelId);
    seconds(1.5);
    // Back on stage, the hub opens the pending dungeon and forgets the page.
    EXPECT_EQ(1u, manager->getSceneStack().size());
    EXPECT_EQ(18, map->getSelectedDungeon());
    EXPECT_EQ(HubPage::None, Services::hub().state().pending.page);
    EXPECT_EQ(-1, Services::hub().state().pending.dungeonId);
}

TEST_F(StatusBarTapTest, GemsPushTheRechargeListOnce) {
    bar->onItemTapped(Bar::kGems);
    seconds(1);
    ASSERT_EQ(2u, manager->getSceneStack().size());
    auto* shop = dynamic_cast<ShopScene*>(manager->getSceneStack().back());
    ASSERT_NE(nullptr, shop);
    EXPECT_EQ(2, shop->getShownTab());
    EXPECT_EQ(Bar::kShown, bar->getItem(Bar::kGems).state);
    EXPECT_EQ(Bar::kShown, bar->getItem(Bar::kCoins).state);
    EXPECT_EQ(Bar::kHidden, bar->getItem(Bar::kDust).state);
    bar->onItemTapped(Bar::kGems);
    seconds(1);
    EXPECT_EQ(2u, manager->getSceneStack().size());
}

}  // namespace
