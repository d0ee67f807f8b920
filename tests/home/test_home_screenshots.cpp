// The home base drawn for real, offscreen, over placeholder art of the sizes the art would have:
// the training machine with its list of hero cards, and the rune machine of the crafting
// profession with its level bar, each saved as a screenshot (in QOR_SCREENSHOT_DIR when set, for
// the screenshot check) and required to hold more than one colour.
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/ScreenshotTestSupport.h"
#include "gamedata/CGameJsonHelper.h"
#include "gamedata/CGamePurgeSteps.h"
#include "gamedata/CGameSceneDataManager.h"
#include "gamedata/text/TranslationDirector.h"
#include "home/CGameGalleryLayer.h"
#include "home/DepotScene.h"
#include "home/GroupListLayer.h"
#include "home/HomeBaseScene.h"
#include "home/HomeData.h"
#include "home/HomeItemGroupLayer.h"
#include "home/HomeItemRuneLayer.h"
#include "home/HomeLayer.h"
#include "home/HomeScene.h"
#include "home/MaterialLayer.h"
#include "home/RuneListLayer.h"
#include "player/CGamePlayerInfoManager.h"
#include "support/RecordingServices.h"
#include "ui/CGameNormalButton.h"
#include "ui/NewTableView.h"

// Builds whole home scenes from a few JSON records, lets them run so that their layout and actions
// settle, checks one or two facts about the tree and then saves a picture. The facts come first so
// that a picture is not taken of a scene that lacks its main part. The scenes read their contents
// from singletons, which SetUp fills and TearDown destroys; a test that needs other records
// replaces them before opening its scene.
USING_NS_CC;

namespace {

class HomeScreenshotTest : public shottest::ScreenshotTestBase {
protected:
    void SetUp() override {
        ScreenshotTestBase::SetUp();
        // Without a renderer the setup ends here and the services stay empty. TearDown still runs,
        // which works because resetting an empty optional does nothing.
        if (!renderer) return;
        // The services are in place before the home data is filled and are removed after the
        // singletons are gone, so those can reach them during their whole life.
        services.emplace();
        std::ifstream sizes(std::string(QOR_SOURCE_DIR) + "/data/resources/image_sizes.txt");
        std::stringstream text;
        text << sizes.rdbuf();
        // The sizes must be registered before a scene loads its first texture, because layouts are
        // computed from texture sizes.
        cocos2d::CCTextureCache::addPlaceholderSizes(text.str());
        HomeData* home = HomeData::getInstance();
        home->setCards(CGameJsonHelper::parseArray(
            R"([{"id":"1","cid":"1001","level":"12"},{"id":"2","cid":"1002","level":"30"},
                {"id":"3","cid":"1003","level":"5"},{"id":"4","cid":"1004","level":"41"}])"));
        home->setProfession(6, 150);
        home->loadRecipes();
    }
    void TearDown() override {
        // The singletons outlive a test unless they are destroyed here; cards or experience left
        // over would change the next picture.
        HomeData::destroyInstance();
        CGamePlayerInfoManager::purge();
        cocos2d::CCTextureCache::clearPlaceholderSizes();
        CGamePurgeSteps::bindDefaults();
        CGameJsonHelper::purge();
        TranslationDirector::purge();
        CGameSceneDataManager::destroyInstance();
        services.reset();
        ScreenshotTestBase::TearDown();
    }
    std::optional<RecordingServices> services;
};

TEST_F(HomeScreenshotTest, TheTrainingMachineOverItsListOfCards) {
    HomeBaseScene* scene = HomeBaseScene::scene(1);
    ASSERT_NE(nullptr, scene);
    run(scene, 30);
    // Four is the number of card records given in SetUp, so a card dropped while parsing or
    // listing shows up here before the picture is taken.
    EXPECT_EQ(4u, scene->getHomeScreen()->getListPanel()->getItems()->count());
    EXPECT_GT(shoot("home_training.png"), 1u);
}

TEST_F(HomeScreenshotTest, TheRuneCraftingMachineWithItsProfessionBar) {
    HomeBaseScene* scene = HomeBaseScene::scene(3);
    ASSERT_NE(nullptr, scene);
    run(scene, 30);
    EXPECT_NE(nullptr, scene->getHomeScreen()->getChildByTag(HomeScene::kProfessionBarTag));
    EXPECT_GT(shoot("home_rune_crafting.png"), 1u);
}

// The list panel with nothing to show on the training screen: its empty label and, from the
// auction's unlock level, the auction shortcut beside it, clear of the bag counters.
TEST_F(HomeScreenshotTest, TheEmptyListPanelWithItsAuctionShortcut) {
    HomeBaseScene* scene = HomeBaseScene::scene(1);
    ASSERT_NE(nullptr, scene);
    run(scene, 10);
    // The experience is raised before the list is emptied, since the shortcut appears by the
    // player's level. The check that follows makes sure that 5000 is really enough, so a missing
    // button cannot be blamed on the level.
    CGamePlayerInfoManager::getInstance()->setExp(5000);
    ASSERT_GE(CGamePlayerInfoManager::getInstance()->getLevel(), HomeData::getMachineUnlockLevel(303));
    MaterialLayer* list = scene->getHomeScreen()->getListPanel();
    // An empty array, not null, gives the table its empty node, which holds the label and the
    // button.
    list->setItemList(cocos2d::CCArray::create(), 2, nullptr, nullptr, false);
    run(scene, 30);
    cocos2d::CCNode* empty = list->getTable()->getEmptyNode();
    ASSERT_NE(nullptr, empty);
    CGameNormalButton* auction = nullptr;
    cocos2d::CCObject* o = nullptr;
    // Keeps the first normal button among the children and passes over the label, whatever their
    // order.
    CCARRAY_FOREACH(empty->getChildren(), o) if (!auction) auction = dynamic_cast<CGameNormalButton*>(o);
    ASSERT_NE(nullptr, auction);
    EXPECT_GT(shoot("home_list_panel_empty.png"), 1u);
}

// The rune screen with a hero placed: its slots (one worn piece), the property panel and the
// list of the pieces the hero may wear, then the one-key dialog over it.
class RuneScreenshotTest : public HomeScreenshotTest {
protected:
    void SetUp() override {
        HomeScreenshotTest::SetUp();
        // The return in the base SetUp leaves that function alone, so the same condition has to be
        // checked again here.
        if (!renderer) return;
        HomeData* home = HomeData::getInstance();
        // Replaces the four cards of the base fixture. The second card wears piece 801; the pieces
        // 802, 803 and 804 below are loose, two of them equipment and one a weapon.
        home->setCards(CGameJsonHelper::parseArray(
            R"([{"id":"1","cid":"1001","level":"25"},{"id":"2","cid":"1002","level":"30","equip":{"801":"201"}}])"));
        home->setEquipment(CGameJsonHelper::parseArray(R"([["802","201","0"],["803","101","0"]])"));
        home->setWeapons(CGameJsonHelper::parseArray(R"([["804","1","0"]])"));
    }
    // Puts the first listed hero on the rune panel through the same calls a drag would make. Null
    // stands for a failure at any step: another panel, no cell, a refused drop or no hero after
    // the wait, so callers need a single check.
    HomeItemRuneLayer* placeHero(HomeBaseScene* scene) {
        HomeScene* screen = scene->getHomeScreen();
        MaterialLayer* list = screen->getListPanel();
        auto* rune = dynamic_cast<HomeItemRuneLayer*>(screen->getHomeArea()->getOperateLayer());
        cocos2d::extension::CCTableViewCell* cell = list->getTable()->cellAtIndex(0);
        if (!rune || !cell) return nullptr;
        cocos2d::CCNode* node = list->createDragNode(cell);
        screen->addChild(node, 10001);
        if (!list->dropped(list->getTable(), node, ccp(300, 500))) return nullptr;
        // An accepted drop does not place the hero at once; the frames let the card finish its way
        // before the panel is asked for it.
        for (int i = 0; i < 40; ++i) director->mainLoop();
        return rune->getHero() ? rune : nullptr;
    }
};

TEST_F(RuneScreenshotTest, TheRuneScreenWithAHeroItsSlotsAndItsProperties) {
    HomeBaseScene* scene = HomeBaseScene::scene(2);
    ASSERT_NE(nullptr, scene);
    run(scene, 30);
    HomeItemRuneLayer* rune = placeHero(scene);
    ASSERT_NE(nullptr, rune);
    EXPECT_TRUE(rune->getPropertyPanel()->isVisible());
    // After the hero is placed the list no longer shows heroes but what this one may wear. Two
    // entries are expected, fewer than the three loose pieces, so the list is filtered.
    EXPECT_EQ(2u, scene->getHomeScreen()->getListPanel()->getItems()->count());
    EXPECT_GT(shoot("home_rune_screen.png"), 1u);
}

TEST_F(RuneScreenshotTest, TheEquipmentPanelsOneKeyDialog) {
    HomeBaseScene* scene = HomeBaseScene::scene(2);
    ASSERT_NE(nullptr, scene);
    run(scene, 30);
    HomeItemRuneLayer* rune = placeHero(scene);
    ASSERT_NE(nullptr, rune);
    // The dialog exists as soon as the handler returns, but its content is checked after 30 more
    // frames, when its opening is over. A picture taken at once could miss it.
    rune->getEquipmentPanel()->onOneKeyPressed(nullptr);
    ASSERT_NE(nullptr, rune->getEquipmentPanel()->getOneKeyDialog());
    for (int i = 0; i < 30; ++i) director->mainLoop();
    EXPECT_TRUE(rune->getEquipmentPanel()->getOneKeyContent()->isVisible());
    EXPECT_GT(shoot("home_equipment_onekey.png"), 1u);
}

TEST_F(HomeScreenshotTest, TheGroupEditorWithBothRows) {
    HomeData* home = HomeData::getInstance();
    home->setCards(CGameJsonHelper::parseArray(
        R"([{"id":"1","cid":"1001","level":"12","group_id":"1"},{"id":"2","cid":"1002","level":"30","group_id":"1"},
            {"id":"3","cid":"1003","level":"5","group_id":"1"},{"id":"4","cid":"1004","level":"41"}])"));
    // The group and the cards must agree: cards 1, 2 and 3 name group 1 and stand in its list,
    // where "0" is an empty place. Card 3 stands sixth of ten, and card 4 belongs to no group.
    home->setGroups(CGameJsonHelper::parseArray(
        R"([{"id":"1","level":"1","commander":"0","list":["1","2","0","0","0","3","0","0","0","0"]}])"));
    // Far enough on the map for every second-row slot.
    CGamePlayerInfoManager::getInstance()->setMaxClearedLevelId(99999);
    HomeBaseScene* scene = HomeBaseScene::scene(0);
    ASSERT_NE(nullptr, scene);
    run(scene, 30);
    auto* panel = dynamic_cast<HomeItemGroupLayer*>(scene->getHomeScreen()->getHomeArea()->getOperateLayer());
    // A wrong panel gives null from the cast, so it is tested before its group list is read.
    ASSERT_TRUE(panel && panel->getGroupList());
    EXPECT_TRUE(panel->getGroupList()->hasSecondRow());
    EXPECT_GT(shoot("home_group_editor.png"), 1u);
}

TEST_F(HomeScreenshotTest, TheGalleryOfHeroes) {
    CCScene* scene = CCScene::create();
    CGameGalleryLayer* gallery = CGameGalleryLayer::create(-1, 1);
    ASSERT_NE(nullptr, gallery);
    scene->addChild(gallery);
    run(scene, 10);
    // The button itself is passed as sender, as a real tap would do, so the handler can tell which
    // tab was meant. The frames that follow let the new list be laid out.
    gallery->onTab(gallery->getTabButtons()->objectAtIndex(0));  // rarity 5
    for (int i = 0; i < 5; ++i) director->mainLoop();
    EXPECT_GT(gallery->getCurrentList()->count(), 0u);
    EXPECT_GT(shoot("home_gallery.png"), 1u);
}

TEST_F(HomeScreenshotTest, TheDepotWithItsItemBag) {
    HomeData* home = HomeData::getInstance();
    CCDictionary* gems = CCDictionary::create();
    // The object comes first and the key second: 23 pieces of gem 3, and below 4 of material 2.
    // The keys are strings, and a CCDictionary must not mix string and integer keys.
    gems->setObject(CCString::create("23"), "3");
    home->setGems(gems);
    CCDictionary* materials = CCDictionary::create();
    materials->setObject(CCString::create("4"), "2");
    home->setMaterials(materials);
    CCArray* equipment = CCArray::create();
    // The equipment is an array of rows and a row is an array itself, so the parsed row is wrapped
    // once more. The bag is filled before the depot is created, which builds its item list from
    // it.
    equipment->addObject(CGameJsonHelper::parseArray(R"(["81","101","1"])"));
    home->setEquipment(equipment);
    DepotScene* depot = DepotScene::create();
    ASSERT_NE(nullptr, depot);
    run(depot, 30);
    EXPECT_GE(depot->getItemList()->count(), 4u);
    EXPECT_GT(shoot("home_depot.png"), 1u);
}

}  // namespace
