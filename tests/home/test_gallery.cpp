// The collection gallery over the home test database with visible flags: the tabs of each group,
// lists built once from their queries, columns of three, owned marks; the chooser's count and its
// slides; and the commander picker's arithmetic and touches.
#include <vector>

#include "HomeSceneFixture.h"
#include "home/CGameCommanderList.h"
#include "home/CGameGalleryChooseLayer.h"
#include "home/CGameGalleryLayer.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeRosters.h"
#include "support/RecordingServices.h"
#include "ui/CGameNormalButton.h"
#include "ui/NewTableView.h"

// Two plain tests check the tab tables and the picker's arithmetic through static functions, with
// no scene. The others run on a fixture that adds visible flags to the home database and an owned
// hero to the rosters, then put a gallery, chooser or picker on the stage. They call its handlers
// directly and let frames or seconds pass before they look. State changes at once while slides and
// animations end later, so the order of call, check and wait matters. The rosters are shared
// between screens and are purged after each test.
USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Indices and titles are compared as whole vectors, so the order of the tabs counts as well as
// their number. Group 1, for example, runs from index 5 down to 1 but opens on 4, its second tab.
TEST(GalleryTabs, EachGroupHasItsTabsAndItsFirstChoice) {
    struct Case {
        int group;
        std::vector<int> indices;
        std::vector<int> titles;
        int first;
    };
    const Case cases[] = {{1, {5, 4, 3, 2, 1}, {1, 2, 3, 4, 5}, 4},
                          {2, {1, 2}, {6, 7}, 1},
                          {3, {7, 6, 5, 4, 3, 2, 1}, {10, 11, 12, 13, 14, 15, 16}, 7}};
    for (const Case& c : cases) {
        std::vector<int> indices, titles;
        for (const GalleryTab& tab : CGameGalleryLayer::tabsOf(c.group)) {
            indices.push_back(tab.index);
            titles.push_back(tab.title);
        }
        EXPECT_EQ(c.indices, indices) << "group " << c.group;
        EXPECT_EQ(c.titles, titles) << "group " << c.group;
        EXPECT_EQ(c.first, CGameGalleryLayer::firstTabOf(c.group));
    }
    // Seven tabs at width 1024 each give up a seventh of 181.5, about 25.9 of their 147, which
    // makes a scale of about 0.82. Five tabs at that width, or seven at 1280, keep scale 1.
    EXPECT_FLOAT_EQ((147 - 181.5f / 7) / 147, CGameGalleryLayer::tabScale(3, 1024));
    EXPECT_FLOAT_EQ(1, CGameGalleryLayer::tabScale(1, 1024));
    EXPECT_FLOAT_EQ(1, CGameGalleryLayer::tabScale(3, 1280));
}

// The focused portrait is 479 from its neighbour and the others are 175 apart. With widths of 768
// and 160 that leaves gaps of 15 everywhere, and the row spans -909 to 909 whichever portrait has
// the focus.
TEST(CommanderPicker, TheRowCentresTheWidePortraitsNeighbours) {
    const std::vector<float> first = CGameCommanderList::layoutFor(7, 0);
    ASSERT_EQ(7u, first.size());
    EXPECT_FLOAT_EQ(-525, first[0]);
    EXPECT_FLOAT_EQ(-46, first[1]);
    EXPECT_FLOAT_EQ(129, first[2]);
    const std::vector<float> middle = CGameCommanderList::layoutFor(7, 3);
    EXPECT_FLOAT_EQ(-829, middle[0]);
    EXPECT_FLOAT_EQ(0, middle[3]);
    EXPECT_FLOAT_EQ(829, middle[6]);
    // A row of no portraits gives an empty layout, not an entry for the focus index.
    EXPECT_TRUE(CGameCommanderList::layoutFor(0, 0).empty());
}

TEST(CommanderPicker, WindowsWidenAndNarrowAroundTheFocus) {
    // At 1 the window is the narrow strip, 160 wide and centred on the focus: 0.5 * 768 - 80 =
    // 304. At 0 it is the full 768.
    const CCRect start = CGameCommanderList::wideningWindow(0.5f, 1);
    EXPECT_FLOAT_EQ(304, start.origin.x);
    EXPECT_FLOAT_EQ(160, start.size.width);
    const CCRect wide = CGameCommanderList::wideningWindow(0.5f, 0);
    EXPECT_FLOAT_EQ(0, wide.origin.x);
    EXPECT_FLOAT_EQ(768, wide.size.width);
    // Halfway, both edges have gone half their way: the left one to 0.5 * (460.8 - 80) = 190.4,
    // and the width to the mean of 768 and 160, which is 464.
    const CCRect half = CGameCommanderList::narrowingWindow(0.6f, 0.5f);
    EXPECT_FLOAT_EQ(0.5f * (768 * 0.6f - 80), half.origin.x);
    EXPECT_FLOAT_EQ(464, half.size.width);
    EXPECT_FLOAT_EQ(768, half.size.height);
}

class GalleryTest : public hometest::HomeSceneTest {
protected:
    // The order of the statements matters: the Material rows give a value for visible, so the
    // column must exist first. The gems start hidden and only ids below 3 are then shown. Hero 14
    // and material 38 are the hidden rows that the lists must leave out.
    std::string extraSql() override {
        return "ALTER TABLE HeroStaticData ADD COLUMN visible INTEGER DEFAULT 1;"
               "INSERT INTO HeroStaticData(id,camp,type,skill_id,spd,hit,cri_rate,texture_id,rarity,tradeType,visible)"
               " VALUES (14,1,2,5,1.0,0.9,0.1,40,4,0,0),(15,1,2,5,1.0,0.9,0.1,40,2,0,1);"
               "ALTER TABLE Material ADD COLUMN visible INTEGER DEFAULT 1;"
               "INSERT INTO Material VALUES (33,1,5,0,1),(34,1,5,0,1),(35,1,5,0,1),(36,1,5,0,1),(37,1,5,0,1),"
               "(38,1,5,0,0);"
               "ALTER TABLE GemsData ADD COLUMN visible INTEGER DEFAULT 0;"
               "UPDATE GemsData SET visible = 1 WHERE gem_id < 3;"
               "ALTER TABLE WeaponData ADD COLUMN visible INTEGER DEFAULT 1;"
               "ALTER TABLE EquipTypeData ADD COLUMN visible INTEGER DEFAULT 1;";
    }
    void SetUp() override {
        HomeSceneTest::SetUp();
        // Of the heroes the galleries show, the player owns hero 11.
        CCArray* owned = CCArray::create();
        owned->addObject(CCString::create("11"));
        HomeRosters::getInstance()->setOwnedHeroes(owned);
    }
    void TearDown() override {
        HomeRosters::purge();
        HomeSceneTest::TearDown();
    }
    // The scene owns the gallery, so the returned pointer is good only while that scene lives. The
    // frames let the new scene take the stage before a test looks at its table.
    CGameGalleryLayer* openGallery(int group) {
        CCScene* scene = CCScene::create();
        CGameGalleryLayer* gallery = CGameGalleryLayer::create(-1, group);
        scene->addChild(gallery);
        replaceScene(scene);
        frames(2);
        return gallery;
    }
    // Finds a button by its index, which differs from its place in the row: in group 1 index 4 is
    // the second button. Returns null when no tab has that index.
    CGameNormalButton* tabOf(CGameGalleryLayer* gallery, int index) {
        CCObject* o = nullptr;
        CCARRAY_FOREACH(gallery->getTabButtons(), o) {
            auto* button = static_cast<CGameNormalButton*>(o);
            if (button->getButtonIndex() == index) return button;
        }
        return nullptr;
    }
};

TEST_F(GalleryTest, HeroTabsQueryTheirRarityOnceAndMarkOwnedHeroes) {
    CGameGalleryLayer* gallery = openGallery(1);
    ASSERT_NE(nullptr, gallery);
    EXPECT_EQ(4, gallery->getSelectedTab());
    ASSERT_EQ(1u, gallery->getCurrentList()->count()) << "the invisible rarity-4 hero stays out";
    // The list of a tab that has not been opened yet is null; only the first tab's query has run.
    EXPECT_EQ(nullptr, gallery->listOf(2));
    auto* hero = static_cast<HomeCard*>(gallery->getCurrentList()->objectAtIndex(0));
    EXPECT_EQ(13, hero->getHeroId());
    EXPECT_EQ(100, hero->getLevel());
    EXPECT_EQ(23, hero->getSkillLevel());

    // A tap on the selected tab must keep the very same array, so the pointers are compared and
    // not the contents.
    CCArray* before = gallery->getCurrentList();
    gallery->onTab(tabOf(gallery, 4));
    EXPECT_EQ(before, gallery->getCurrentList());

    gallery->onTab(tabOf(gallery, 2));
    EXPECT_EQ(2, gallery->getSelectedTab());
    // Heroes 11 and 15 have rarity 2, and as a column takes three cards, both stand in column 0.
    ASSERT_EQ(2u, gallery->getCurrentList()->count());
    EXPECT_EQ(before, gallery->listOf(4)) << "a list is built once";
    frames(2);
    CCTableViewCell* column = gallery->getTable()->cellAtIndex(0);
    ASSERT_NE(nullptr, column);
    int marks = 0;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(static_cast<CGameGalleryCell*>(column)->getCardNodes(), o) {
        if (static_cast<CCNode*>(o)->getChildByTag(CGameGalleryCell::kOwnedMarkTag)) ++marks;
    }
    EXPECT_EQ(1, marks) << "hero 11 is owned, hero 15 is not";
}

// Seven cards in columns of three need three columns: 3 + 3 + 1.
TEST_F(GalleryTest, SevenMaterialsFillThreeColumnsAndGemsComeFromTheirTab) {
    CGameGalleryLayer* gallery = openGallery(2);
    ASSERT_EQ(7u, gallery->getCurrentList()->count());
    EXPECT_EQ(3u, gallery->numberOfCellsInTableView(gallery->getTable()));
    CGameGalleryCell* cell = CGameGalleryCell::create(-2);
    // Column 2 starts at card 2 * 3 = 6, the last of the seven, so the cell makes one node and
    // leaves its other two places empty.
    cell->setData(gallery->getCurrentList(), 2, 2);
    EXPECT_EQ(1u, cell->getCardNodes()->count());
    EXPECT_EQ(4, static_cast<HomeCardDelegate*>(gallery->getCurrentList()->objectAtIndex(0))->getItemType());

    gallery->onTab(tabOf(gallery, 2));
    ASSERT_EQ(2u, gallery->getCurrentList()->count());
    // The item type shows which table a card came from: 4 for the materials of tab 1, 2 for the
    // gems of tab 2.
    EXPECT_EQ(2, static_cast<HomeCardDelegate*>(gallery->getCurrentList()->objectAtIndex(0))->getItemType());
}

// Tab 7 holds the weapons, and the lower tabs count the parts backwards as 7 minus the index: tab
// 4 is part 3 and tab 1 is part 6.
TEST_F(GalleryTest, TheEquipmentGroupOpensOnWeaponsAndBuildsPartsOnDemand) {
    CGameGalleryLayer* gallery = openGallery(3);
    EXPECT_EQ(7, gallery->getSelectedTab());
    ASSERT_EQ(1u, gallery->getCurrentList()->count());
    EXPECT_EQ(26, static_cast<HomeCardDelegate*>(gallery->getCurrentList()->objectAtIndex(0))->getItemType());
    EXPECT_EQ(7u, gallery->getTabButtons()->count());
    gallery->onTab(tabOf(gallery, 4));  // part 3
    ASSERT_EQ(1u, gallery->getCurrentList()->count());
    EXPECT_EQ(24, static_cast<HomeCardDelegate*>(gallery->getCurrentList()->objectAtIndex(0))->getItemType());
    gallery->onTab(tabOf(gallery, 1));  // part 6: none
    // A part without equipment still gets a list, an empty one, and the table then has no columns.
    EXPECT_EQ(0u, gallery->getCurrentList()->count());
    EXPECT_EQ(0u, gallery->numberOfCellsInTableView(gallery->getTable()));
}

TEST_F(GalleryTest, TheChooserCountsVisibleHeroesAndSlidesAGalleryInAndOut) {
    // The chooser opens over the owned-hero list it drops when it closes; none of them counts here.
    HomeRosters::getInstance()->setOwnedHeroes(CCArray::create());
    RecordingServices fake;
    CCScene* scene = CGameGalleryChooseLayer::scene();
    replaceScene(scene);
    frames(2);
    auto* chooser = dynamic_cast<CGameGalleryChooseLayer*>(scene->getChildren()->objectAtIndex(0));
    ASSERT_NE(nullptr, chooser);
    // Heroes 11, 12, 13 and 15 are visible of rarities 1 to 5; 14 is hidden and 20 has rarity 6.
    EXPECT_STREQ("0/4", chooser->getCountLabel()->getString());

    // The button is never shown; it only carries index 1, from which the chooser takes the group
    // to open.
    CGameNormalButton* heroes = CGameNormalButton::create("SocialUI/s_gallery_group_1.png", nullptr, nullptr,
                                                          nullptr, 0, true);
    heroes->setButtonIndex(1);
    chooser->onGroup(heroes);
    // The state and the hidden title change within the call, while the slide needs time. After 0.6
    // seconds the gallery rests at x = 0.
    EXPECT_EQ(CGameGalleryChooseLayer::kGalleryShown, chooser->getState());
    ASSERT_NE(nullptr, chooser->getGallery());
    EXPECT_EQ(1, chooser->getGallery()->getGroup());
    EXPECT_FALSE(chooser->getTitle()->isVisible());
    seconds(0.6);
    EXPECT_FLOAT_EQ(0, chooser->getGallery()->getPositionX());

    // The first step back only slides the gallery out. It is gone once the slide has ended, and no
    // scene has been popped; the second step, from the bare chooser, pops the scene.
    chooser->onBack();
    EXPECT_EQ(CGameGalleryChooseLayer::kChooser, chooser->getState());
    seconds(0.6);
    EXPECT_EQ(nullptr, chooser->getGallery());
    EXPECT_EQ(0, fake.count("popScene"));
    chooser->onBack();
    EXPECT_EQ(1, fake.count("popScene"));
    EXPECT_EQ(nullptr, HomeRosters::getInstance()->getOwnedHeroes()) << "the owned heroes are dropped";
}

TEST_F(GalleryTest, ThePickerRefusesTouchesWhileItOpensAndSelectsTheMiddle) {
    // Ids and focus values are matched by place, so the middle portrait, index 3, is id 42 with
    // focus 0.57.
    const int ids[7] = {63, 36, 44, 42, 54, 32, 59};
    const float focus[7] = {0.5f, 0.5f, 0.5f, 0.57f, 0.5f, 0.6f, 0.58f};
    CCScene* scene = CCScene::create();
    CGameCommanderList* list = CGameCommanderList::create(7, ids, focus, -10);
    list->setPosition(ccp(512, 420));
    scene->addChild(list);
    replaceScene(scene);
    frames(1);
    list->playIntro();
    EXPECT_EQ(-1, list->getSelectedId());
    // The null touch is enough here because the picker refuses before it needs a position.
    EXPECT_FALSE(list->ccTouchBegan(nullptr, nullptr)) << "touches wait for the opening";
    seconds(0.5);
    EXPECT_EQ(42, list->getSelectedId());
    EXPECT_EQ(CGameCommanderList::kNone, list->getAnimation());
    EXPECT_TRUE(list->getBorder()->isVisible());

    // The argument is the portrait's index, not its id: 3 is the portrait of id 42, already
    // selected by the opening.
    list->select(3);
    EXPECT_EQ(CGameCommanderList::kNone, list->getAnimation()) << "the selected portrait starts nothing";
    list->select(0);
    EXPECT_EQ(CGameCommanderList::kSelection, list->getAnimation());
    EXPECT_EQ(42, list->getSelectedId()) << "the selection counts once its animation has ended";
    seconds(0.2);
    EXPECT_EQ(63, list->getSelectedId());
    // When the selection ends, the old middle portrait stands where the row focused on portrait 0
    // puts index 3.
    EXPECT_FLOAT_EQ(CGameCommanderList::layoutFor(7, 0)[3], list->getPortrait(3)->getPositionX());
}

}  // namespace
