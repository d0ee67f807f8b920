// The fight and mop-up buttons of the dungeon levels panel on the hub: the checks that refuse
// before a request, the requests they send, and the mop-up reply's charges and results box.
#include "HubFixture.h"
#include "economy/VIPNavigate.h"
#include "map/screens/CGameMopUpLayer.h"
#include "map/screens/DungeonLevelsLayer.h"
#include "economy/ShopScene.h"
#include "home/DepotScene.h"
#include "map/model/MapDungeonRegistry.h"

using namespace cocos2d;

namespace {

// Each test starts with the first level of a type 1 dungeon open on a panel the fixture holds,
// then calls the panel's button and reply handlers directly. Requests are read back from the
// recording HTTP manager and replies are handed in as parsed JSON, so both halves of an exchange
// run without a server.
class DungeonFightTest : public maptest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        hub = enterHub();
        MapDungeonRegistry* registry = MapDungeonRegistry::getInstance();
        // Takes the first type 1 dungeon that has a level. With none, area stays null and the
        // assertion after the loop ends the set-up before it is dereferenced.
        for (int i = 0; i < registry->getCount() && !area; ++i)
            if (registry->getDungeonAt(i)->type == 1 && registry->getDungeonAt(i)->getLevelCount() > 0)
                area = registry->getDungeonAt(i);
        ASSERT_NE(area, nullptr);
        levelId = area->getLevelIdAt(0);
        if (!player->findLevelProgress(area->dungeonId, levelId)) player->buildDungeonProgress(area->mapId);
        ASSERT_NE(player->findLevelProgress(area->dungeonId, levelId), nullptr);
        // Must come before openLevel(0), since a locked row does not open.
        player->findLevelProgress(area->dungeonId, levelId)->opened = true;
        panel = DungeonLevelsLayer::create(area, 0);
        // The panel is never added to the hub, so this reference is what keeps it alive across
        // frames; TearDown gives it back.
        panel->retain();
        panel->openLevel(0);
        ASSERT_EQ(panel->getOpenLevelId(), levelId);
        // These are the starting amounts the tests count from: 60 gains fill the bag, energy stays
        // at 60 after a failed reply, and cash of 50 less 7 gems leaves 43.
        player->setCardBagSize(60);
        player->setItemBagSize(80);
        player->setEnergy(60);
        player->setCash(50);
    }
    // Whether the call sends a request.
    template <class Fn>
    bool sends(Fn fn) {
        CCDictionary* before = http->getLastParams();
        if (before) before->retain();  // keeps its address from a new request's parameters
        fn();
        // Compares the dictionary's identity and not its contents, so a second request with equal
        // parameters still counts as sent.
        bool sent = http->getLastParams() != before;
        if (before) before->release();
        return sent;
    }
    void TearDown() override {
        // A failed assertion in SetUp still leads here, possibly before the panel was made, hence
        // the null check.
        if (panel) panel->release();
        VIPNavigate::purge();
        HubTest::TearDown();
    }
    void winLevel() { player->findLevelProgress(area->dungeonId, levelId)->rank = 2; }
    // The permissions for one sweep and for ten sit in the VIP level row, the free count beside
    // it, so a test can allow ten sweeps and still leave too few free ones.
    void giveVip(bool mopUp, bool ten, int freeLeft) {
        CGameVIPData row;
        row.setEnableMopUp(mopUp);
        row.setEnableMopUpTen(ten);
        player->getVipData().setLevelRow(row);
        player->getVipData().setFreeMopUpsLeft(freeLeft);
    }
    CCDictionary* reply(const std::string& json) { return parse(json); }

    MapScene* hub = nullptr;
    MapDungeonArea* area = nullptr;
    DungeonLevelsLayer* panel = nullptr;
    int levelId = 0;
};

TEST_F(DungeonFightTest, FightSendsTheLevelAndAFullBagStopsIt) {
    EXPECT_TRUE(sends([&] { panel->onFight(); }));
    EXPECT_EQ(lastRequest(), "dungeon/pk");
    EXPECT_EQ(lastParam("guanka_id"), std::to_string(levelId));
    EXPECT_EQ(panel->getPendingFightLevel(), levelId);

    // Sixty gains reach the bag size of 60 set by the fixture, so the button that sent a request
    // above now sends none.
    for (int i = 0; i < 60; ++i) HomeData::getInstance()->gainItem(i + 1, 15, 44, 1, 1, 1, 0, 0);
    EXPECT_FALSE(sends([&] { panel->onFight(); }));
}

// The steps that lead the player into a level's fight, each a root of the tree.
class GuidedFightTest : public DungeonFightTest {
protected:
    // HubTest::SetUp writes this tree to the resources before start(), so it has to come from an
    // override; a change in the test body would be too late.
    std::string tutorialTree() const override {
        std::string steps;
        for (const char* id : kGuides)
            steps += std::string(steps.empty() ? "" : ",") + R"({"ftue_id": ")" + id +
                     R"(", "parent_id": "ftue_root", "resume": "-1", "level": "0", "ui_type": "9"})";
        return R"([{"ftue_id": "ftue_root", "type": "", "tag": "0", "parent_id": "", "resume": "-1",
                    "level": "0", "ui_type": "9", "children": [)" + steps + "]}]";
    }
    // Both the tree and the test's loop read this list. The first entry must be the step that
    // opening the level starts by itself, or the loop's check of the current step fails on its
    // first pass.
    static constexpr const char* kGuides[] = {"kFTUE_Chapter_1_Battle_2_Enter_Click",
                                              "kFTUE_Chapter_1_Battle_3_Enter_Click", "kFTUE_FTUE_2_1_3"};
};

TEST_F(GuidedFightTest, TheFightReplyEndsTheStepThatLedToIt) {
    FTUEManager* ftue = FTUEManager::getInstance();
    // The open info panel has started the first of its guides; the others are started in turn.
    for (const char* step : kGuides) {
        if (!ftue->isRunning()) {
            ASSERT_TRUE(ftue->startStep(step, nullptr, nullptr, CCPointZero)) << step;
        }
        ASSERT_TRUE(ftue->isCurrentStep(step)) << step;
        // Locked by hand, so that the unlocked state checked below can be put down to the
        // successful reply.
        ftue->setLocked(true);
        panel->onFight();
        // A refused fight leaves the step running.
        panel->onFightResponse(reply(R"({"optcode":"false","errcode":"1"})"));
        EXPECT_TRUE(ftue->isCurrentStep(step)) << step;
        panel->onFightResponse(reply(R"({"optcode":"true","data":{"drop_rate":"1"}})"));
        EXPECT_FALSE(ftue->isRunning()) << step;
        EXPECT_FALSE(ftue->canRunStep(step)) << step;
        EXPECT_FALSE(ftue->isLocked()) << step;
    }
}

TEST_F(DungeonFightTest, LevelPassedRefusalDisablesTheFight) {
    player->setMaxClearedLevelId(levelId);
    panel->onFight();
    // This error code is taken as news of progress: the highest cleared level moves from levelId
    // to levelId + 1 and the fight button goes off.
    panel->onFightResponse(reply(R"({"optcode":"false","errcode":"160218"})"));
    EXPECT_EQ(player->getMaxClearedLevelId(), levelId + 1);
    EXPECT_FALSE(panel->isFightEnabled());
}

TEST_F(DungeonFightTest, MopUpOfTenAsksForTheGemsBeyondTheFreeOnes) {
    EXPECT_FALSE(sends([&] { panel->onMopUpTen(); }));  // not won yet

    winLevel();
    // One sweep is allowed but ten are not, so the VIP tip appears in place of a price.
    giveVip(true, false, 3);
    EXPECT_FALSE(sends([&] { panel->onMopUpTen(); }));
    EXPECT_EQ(VIPNavigate::getInstance()->getTipKind(), 12);

    giveVip(true, true, 3);
    EXPECT_FALSE(sends([&] { panel->onMopUpTen(); }));
    // Ten sweeps less 3 free ones leave 7, at one gem each. The button only works out the price;
    // the request waits for the confirmation.
    EXPECT_EQ(panel->getGemsToPay(), 7);
    EXPECT_TRUE(sends([&] { panel->onMopUpGemsConfirmed(); }));
    EXPECT_EQ(lastRequest(), "dungeon/pkrush");
    EXPECT_EQ(lastParam("times"), "10");

    std::string sweeps;
    for (int i = 0; i < 10; ++i) sweeps += std::string(i ? "," : "") + R"({"coins":"10","exp":"0","dust":"0"})";
    const int coins = player->getCoins();
    panel->onMopUpResponse(reply(R"({"optcode":"true","data":[)" + sweeps + "]}"));
    // The charge falls when the reply arrives: the 3 free sweeps are used up, 7 gems leave 43 of
    // 50, and ten results of 10 coins add 100.
    EXPECT_EQ(player->getVipData().getFreeMopUpsLeft(), 0);
    EXPECT_EQ(player->getCash(), 43);
    EXPECT_EQ(player->getCoins(), coins + 100);
    CGameMopUpLayer* box = nullptr;
    // The results box is added to the hub and not to the panel, so it is looked for by type among
    // the hub's children.
    for (unsigned i = 0; i < hub->getChildren()->count() && !box; ++i)
        box = dynamic_cast<CGameMopUpLayer*>(hub->getChildren()->objectAtIndex(i));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getResults().size(), 10u);
    box->onOk();
}

TEST_F(DungeonFightTest, MopUpOnceWithoutFreeOnesAsksOneGemAndAFailedReplyChargesNothing) {
    winLevel();
    giveVip(true, true, 0);
    panel->onMopUpOnce();
    EXPECT_EQ(panel->getGemsToPay(), 1);
    EXPECT_FALSE(panel->isTenTimes());
    // With no cash the price of 1 cannot be met, so even the confirmation sends nothing and a tip
    // is shown.
    player->setCash(0);
    EXPECT_FALSE(sends([&] { panel->onMopUpGemsConfirmed(); }));
    EXPECT_EQ(VIPNavigate::getInstance()->getTipKind(), 15);

    player->setCash(5);
    EXPECT_TRUE(sends([&] { panel->onMopUpGemsConfirmed(); }));
    EXPECT_EQ(lastRequest(), "dungeon/pkrush");
    panel->onMopUpResponse(reply(R"({"optcode":"false","errcode":"10001"})"));
    // The request did go out, so unchanged cash and energy show that sending alone takes nothing.
    EXPECT_EQ(player->getCash(), 5);
    EXPECT_EQ(player->getEnergy(), 60);
}

TEST_F(DungeonFightTest, FullBagButtonsOpenTheShopItemsOrTheDepotOverTheHub) {
    panel->onBagExtend();
    seconds(1);
    auto* shop = dynamic_cast<ShopScene*>(topScene());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->getShownTab(), 1);  // the item shop, not the recharge list
    // Back to the root scene first, so that the depot is opened from the same place as the shop
    // was; the frames let the change take effect.
    manager->popToRootScene(-1);
    frames(2);
    panel->onBagSell();
    seconds(1);
    EXPECT_NE(dynamic_cast<DepotScene*>(topScene()), nullptr);
    manager->popToRootScene(-1);
    frames(2);
}

}  // namespace
