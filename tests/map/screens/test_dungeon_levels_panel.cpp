// The dungeon levels panel on the hub: its rows by the player's progress, opening and closing a
// row with the info panel, the corps and supply tabs, and the replies that fill them.
#include "HubFixture.h"
#include "map/HPProgressNode.h"
#include "map/model/MapDungeonRegistry.h"
#include "map/screens/DungeonLevelsLayer.h"
#include "map/screens/DungeonLevelsRow.h"
#include "ui/CGameSwitchTab.h"

using namespace cocos2d;
using namespace cocos2d::extension;

namespace {

// Progress is built for a whole map but looked up by dungeon, so the tests need both ids. The
// dungeon's levels are 7101 to 7104.
constexpr int kDungeon = 71, kMap = 7;

// Each test puts a panel on the hub with makePanel() and drives it through openLevel(),
// onTabChanged() and the reply handlers. It then reads the result from the table's cells, the row
// heights and the info panel, which moves into whichever row is open. The player's progress set
// here decides what the rows show.
class DungeonLevelsPanelTest : public maptest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        hub = enterHub();
        MapDungeonRegistry* registry = MapDungeonRegistry::getInstance();
        area = registry->findDungeon(kDungeon);
        // The dungeon is built and registered only when the registry has none under this id, so it
        // is never registered twice.
        if (!area) {
            area = MapDungeonArea::create(kDungeon, kMap, 1, {7101, 7102, 7103, 7104});
            TeamLevelRecord single;
            single.levelId = 40071;
            single.levelType = 1;
            single.energy = 4;
            // The boss starts as a copy of the single level and keeps its energy cost of 4; only
            // the id, the type and the commander differ.
            TeamLevelRecord boss = single;
            boss.levelId = 40072;
            boss.levelType = 2;
            boss.commanderId = 1;
            area->teamLevels = {single, boss};
            registry->registerDungeon(area);
        }
        // Needs the dungeon registered first, and must precede the lines below, which use the
        // result of progress() without a null check.
        player->buildDungeonProgress(kMap);
        // 7101 won with rank 2, 7102 lost, 7103 open and never fought, 7104 locked.
        progress(7101)->opened = true;
        progress(7101)->rank = 2;
        progress(7102)->opened = true;
        progress(7102)->rank = 8;
        progress(7103)->opened = true;
        progress(7104)->opened = false;
    }
    void TearDown() override {
        // The panel leaves the hub while the hub and its managers are still there;
        // HubTest::TearDown then takes those down.
        drop();
        HubTest::TearDown();
    }
    LevelProgress* progress(int levelId) { return player->findLevelProgress(kDungeon, levelId); }
    // On the hub, so that its animations run.
    DungeonLevelsLayer* makePanel(int tab, MapDungeonArea* dungeon = nullptr) {
        // A test may make several panels in turn. The one before is taken off the hub first, so
        // only one is on stage at a time.
        drop();
        panel = DungeonLevelsLayer::create(dungeon ? dungeon : area, tab);
        // A reference besides the hub's, so the pointer stays valid until drop() even if the panel
        // is taken off the stage.
        panel->retain();
        hub->addChild(panel);
        return panel;
    }
    // Can be called at any time, also twice in a row, because the pointer is cleared. Removal
    // gives up the hub's reference and stops the panel's actions, then release() gives up the
    // fixture's own.
    void drop() {
        if (!panel) return;
        panel->removeFromParentAndCleanup(true);
        panel->release();
        panel = nullptr;
    }
    // The table hands out only cells it has in use at the moment, so this may be null; shows()
    // takes a null parent as not showing the picture.
    CCTableViewCell* row(int index) { return panel->getTable()->cellAtIndex(unsigned(index)); }
    static bool shows(CCNode* parent, int tag, const char* image) {
        auto* s = parent ? dynamic_cast<CCSprite*>(parent->getChildByTag(tag)) : nullptr;
        // The texture cache returns the same texture for the same path, so equal pointers mean the
        // sprite shows that very image.
        return s && s->getTexture() == CCTextureCache::sharedTextureCache()->addImage(image);
    }
    // Asks the panel for the height and does not measure the cell. A closed row is 125 high; an
    // open one adds 400, 456 or 500 for the info panel.
    float rowHeight(int index) { return panel->cellSizeForIndex(panel->getTable(), unsigned(index)).height; }
    bool visible(int tag) {
        CCNode* n = panel->getInfoPanel()->getChildByTag(tag);
        // A control that is missing counts as hidden. Only its own flag is read, not those of the
        // nodes above it.
        return n && n->isVisible();
    }
    // The foot of the fight button's picture over the open row's own foot (the row under it
    // begins there and is drawn after it).
    float fightButtonClearance() {
        CCNode* button = panel->getInfoPanel()->getChildByTag(DungeonLevelsLayer::kInfoFight);
        CCNode* cell = panel->getInfoPanel()->getParent();
        // With no button, or with no row open, the result is far below zero, so a check for at
        // least 0 fails instead of passing by accident.
        if (!button || !cell) return -1000;
        // The button's position is in its parent's space, so it goes through world space to reach
        // that of the row's cell.
        const CCPoint centre = cell->convertToNodeSpace(button->getParent()->convertToWorldSpace(button->getPosition()));
        // A centre at 60 with a picture 100 high gives 10, clear of the next row; a centre at 40
        // gives -10, which would hang over it.
        return centre.y - button->getContentSize().height / 2;
    }

    MapScene* hub = nullptr;
    MapDungeonArea* area = nullptr;
    DungeonLevelsLayer* panel = nullptr;
};

TEST_F(DungeonLevelsPanelTest, RowsShowTheirStateAndTheLevelAfterTheLastWonIsPreselected) {
    player->setMaxClearedLevelId(7101);
    makePanel(0);
    ASSERT_EQ(4u, panel->numberOfCellsInTableView(panel->getTable()));
    // 7101 is row 0, so the level after it, 7102, is row 1; that it was lost does not matter.
    EXPECT_EQ(1, panel->getSelectedIndex());
    EXPECT_TRUE(shows(row(0), DungeonLevelsLayer::kRowMarker, "Map/LayerItemUI/LevelRankBG.png"));
    EXPECT_TRUE(shows(row(0), DungeonLevelsLayer::kRowRank, "PublicUI/b_assess_mid_ss.png"));
    EXPECT_TRUE(shows(row(1), DungeonLevelsLayer::kRowMarker, "Map/LayerItemUI/PVPPoint.png"));  // lost
    EXPECT_EQ(nullptr, row(1)->getChildByTag(DungeonLevelsLayer::kRowRank));
    EXPECT_TRUE(shows(row(3), DungeonLevelsLayer::kRowMarker, "Map/LayerItemUI/LevelLocked.png"));
    // A cell's tag carries the level id, not the row index.
    EXPECT_EQ(7103, row(2)->getTag());
    // Another dungeon than the first always shows the energy cost.
    EXPECT_NE(nullptr, row(2)->getChildByTag(DungeonLevelsLayer::kRowCost));

    // Past the last level the last row; an initial corps tab selects nothing.
    player->setMaxClearedLevelId(7104);
    // 7104 is the last of four levels, so there is no row 4 to select and the index stops at 3.
    EXPECT_EQ(3, makePanel(0)->getSelectedIndex());
    EXPECT_EQ(-1, makePanel(1)->getSelectedIndex());
}

TEST_F(DungeonLevelsPanelTest, FirstDungeonRowsBeforeItsFifthLevel) {
    LevelRowView view;
    view.levelId = 2;
    view.index = 1;
    view.open = true;
    view.tutorialBadges = true;
    view.showCost = false;
    CCNode* row = CCNode::create();
    // Fills a bare node, with neither panel nor table, so the view's fields alone decide which
    // children appear.
    fillLevelRow(row, view);
    EXPECT_TRUE(shows(row, DungeonLevelsLayer::kRowBadge, "Map/LayerItemUI/ftue_level_bg.png"));
    EXPECT_TRUE(shows(row, DungeonLevelsLayer::kRowBadgeMark, "Map/LayerItemUI/ftue_bg_red.png"));
    auto* number = dynamic_cast<CCLabelTTF*>(row->getChildByTag(DungeonLevelsLayer::kRowBadgeNumber));
    ASSERT_NE(nullptr, number);
    EXPECT_STREQ("2", number->getString());
    EXPECT_EQ(nullptr, row->getChildByTag(DungeonLevelsLayer::kRowCost));

    view.open = false;  // a locked badge has no number
    // Cleared before each refill; otherwise a child left from the last fill could be found by its
    // tag and hide a missing or unwanted one.
    row->removeAllChildren();
    fillLevelRow(row, view);
    EXPECT_NE(nullptr, row->getChildByTag(DungeonLevelsLayer::kRowBadge));
    EXPECT_EQ(nullptr, row->getChildByTag(DungeonLevelsLayer::kRowBadgeNumber));
    EXPECT_EQ(nullptr, row->getChildByTag(DungeonLevelsLayer::kRowBadgeMark));

    view.levelId = 4;  // beyond the third level: no badge
    row->removeAllChildren();
    fillLevelRow(row, view);
    EXPECT_EQ(nullptr, row->getChildByTag(DungeonLevelsLayer::kRowBadge));
}

TEST_F(DungeonLevelsPanelTest, OpeningAndClosingRows) {
    makePanel(0);
    panel->openLevel(3);  // locked: nothing
    EXPECT_EQ(-1, panel->getOpenRow());
    EXPECT_EQ(-1, panel->getOpenLevelId());

    panel->openLevel(2);  // open, never won: no mop-up controls
    EXPECT_EQ(7103, panel->getOpenLevelId());
    // The player's record counts rows from 1, so the row at index 2 is kept as 3.
    EXPECT_EQ(3, player->getSelectedLevelRow());
    // There is a single info panel, and opening a row makes it a child of that row's cell.
    EXPECT_EQ(row(2), panel->getInfoPanel()->getParent());
    // 125 for the row itself and 456 for the info panel, 581 in all.
    EXPECT_FLOAT_EQ(125 + 456, rowHeight(2));
    EXPECT_FALSE(visible(DungeonLevelsLayer::kInfoMopUpOnce));
    EXPECT_TRUE(visible(DungeonLevelsLayer::kInfoFight));
    EXPECT_GE(fightButtonClearance(), 0);
    EXPECT_FALSE(visible(DungeonLevelsLayer::kInfoHpBar));

    panel->openLevel(0);  // another row: the won one, with room for the mop-up controls
    EXPECT_EQ(7101, panel->getOpenLevelId());
    EXPECT_FLOAT_EQ(125, rowHeight(2));
    // A won level gets 500 instead of 456: the 44 more make room for the mop-up buttons.
    EXPECT_FLOAT_EQ(125 + 500, rowHeight(0));
    EXPECT_TRUE(visible(DungeonLevelsLayer::kInfoMopUpOnce));
    EXPECT_TRUE(visible(DungeonLevelsLayer::kInfoMopUpTen));

    panel->openLevel(0);  // the same row again closes it
    EXPECT_EQ(-1, panel->getOpenRow());
    // Closing takes the info panel out of its cell but does not destroy it, so it can be placed in
    // the next row opened.
    EXPECT_EQ(nullptr, panel->getInfoPanel()->getParent());
    EXPECT_FLOAT_EQ(125, rowHeight(0));
}

TEST_F(DungeonLevelsPanelTest, CorpsTabNeedsACorpsAndAskForTheTeamBossStatus) {
    makePanel(0);
    player->setCorpsId(0);
    // Goes through the switch itself, as a tap would. Without a corps the choice is refused: the
    // switch returns to tab 0 and a message box says why.
    panel->getTabSwitch()->setSelectedIndex(1, true);
    seconds(0.5);
    EXPECT_EQ(0, panel->getTabSwitch()->getSelectedIndex());
    EXPECT_EQ(0, panel->getCurrentTab());
    EXPECT_NE(nullptr, manager->getMessageBox());

    player->setCorpsId(5);
    // The corps stands at 40072, so 40071 counts as passed and gets the rank background, while
    // 40072 is the current one and gets the point marker.
    player->setCorpsLevelId(40072);
    panel->onTabChanged(1);
    seconds(1);
    EXPECT_EQ(1, panel->getCurrentTab());
    ASSERT_EQ(2u, panel->numberOfCellsInTableView(panel->getTable()));
    EXPECT_TRUE(shows(row(0), DungeonLevelsLayer::kRowMarker, "Map/LayerItemUI/LevelRankBG.png"));
    EXPECT_TRUE(shows(row(1), DungeonLevelsLayer::kRowMarker, "Map/LayerItemUI/PVPPoint.png"));
    EXPECT_TRUE(shows(row(1), DungeonLevelsLayer::kRowBackground, "Map/LayerItemUI/m_team_level_bg.png"));

    panel->openLevel(1);
    // Opening the team boss's row asks for its status at once; the replies are handed in further
    // down.
    EXPECT_EQ("corps/getdungeoninfo", lastRequest());
    EXPECT_EQ("40072", lastParam("level_id"));
    // The boss's info panel is 400 high, less than the 456 of a single level, and shows the health
    // bar in place of the drops.
    EXPECT_FLOAT_EQ(125 + 400, rowHeight(1));
    EXPECT_TRUE(visible(DungeonLevelsLayer::kInfoHpBar));
    EXPECT_FALSE(visible(DungeonLevelsLayer::kInfoDrops));
    // The team boss's shorter row still holds its fight button, and a single level's after it.
    EXPECT_GE(fightButtonClearance(), 0);
    panel->openLevel(0);
    EXPECT_FLOAT_EQ(125 + 456, rowHeight(0));
    EXPECT_GE(fightButtonClearance(), 0);
    panel->openLevel(1);
    EXPECT_GE(fightButtonClearance(), 0);

    // A fight already passed: the button is black and off.
    panel->onCorpsLevelInfoResponse(parse(
        R"({"optcode":"true","data":{"corps_level_id":"40073","is_full":"0","cd_time":"0",
            "battle_result":{"CommanderHP":"0","Monster":[]},"Player":[{"HeadID":"3"}]}})"));
    // The reply moves the corps from 40072 to 40073. The open row is still 40072, now behind the
    // corps, so its fight is switched off.
    EXPECT_EQ(40073, player->getCorpsLevelId());
    EXPECT_FALSE(panel->isFightEnabled());
    // A commander far above the level's maximum fills the bar and no more.
    panel->onCorpsLevelInfoResponse(parse(
        R"({"optcode":"true","data":{"is_full":"0","cd_time":"0","battle_result":{"CommanderHP":"20000000"}}})"));
    auto* bar = static_cast<HPProgressNode*>(panel->getInfoPanel()->getChildByTag(DungeonLevelsLayer::kInfoHpBar));
    // 20000000 is held at the maximum: the label stops at 100% and the bar at ten segments, where
    // an unclamped value would run past both.
    EXPECT_STREQ("100%", bar->getLabel()->getString());
    EXPECT_EQ(10u, bar->getSegments()->getChildren()->count());
    // A cooling-down level counts down on the button.
    panel->onCorpsLevelInfoResponse(parse(R"({"optcode":"true","data":{"is_full":"0","cd_time":"30"}})"));
    // A running cooldown marks the boss as fresh, so the fight is off for the 30 seconds even
    // though is_full is 0.
    EXPECT_TRUE(panel->getCorpsStatus().fresh);
    EXPECT_FALSE(panel->isFightEnabled());
    EXPECT_NE(nullptr, panel->getInfoPanel()->getChildByTag(DungeonLevelsLayer::kInfoFight)->getChildByTag(
                           DungeonLevelsLayer::kFightCountdown));
    // A failed reply: the error dialog, and the fight stays off.
    panel->onCorpsLevelInfoResponse(parse(R"({"optcode":"false","errcode":"10001"})"));
    EXPECT_FALSE(panel->isFightEnabled());
}

TEST_F(DungeonLevelsPanelTest, CorpsStatusIsFreshOrFromTheLastFight) {
    struct Case {
        const char* data;
        bool fresh;
        int currentHp;
        int firstMonsterHp;
    } cases[] = {
        {R"({"is_full":"1","cd_time":"0","battle_result":{"CommanderHP":"40"}})", true, 1000, 0},
        {R"({"is_full":"0","cd_time":"12","battle_result":{"CommanderHP":"40"}})", true, 1000, 0},
        {R"({"is_full":"0","cd_time":"0","battle_result":{"CommanderHP":"40","Monster":[{"MHP":"7"}]}})", false,
         40, 7},
        {R"({"is_full":"false","cd_time":"0"})", false, 0, 0},  // no last fight reported
    };
    for (const Case& c : cases) {
        // The maximum health is 1000 and the corps has 80 coins. A full or cooling-down boss is
        // fresh, so its health is 1000 and the last fight's 40 is ignored. Otherwise the last
        // fight counts: commander 40, first monster 7, or zeros when none was reported. The coins
        // pass through unchanged in each case.
        CorpsLevelStatus s = readCorpsStatus(parse(c.data), 1000, 80);
        EXPECT_EQ(c.fresh, s.fresh) << c.data;
        EXPECT_EQ(c.currentHp, s.currentHp) << c.data;
        EXPECT_EQ(c.firstMonsterHp, s.monsterHp[0]) << c.data;
        EXPECT_EQ(80, s.teamCoins);
    }
}

TEST_F(DungeonLevelsPanelTest, SupplyLevelsFromTheReplyAndAnEmptyExplanationTab) {
    MapDungeonArea* supply = MapDungeonRegistry::getInstance()->findDungeon(72);
    if (!supply) {
        // Registered with no levels of its own: a dungeon of type 4 gets its list from the server.
        supply = MapDungeonArea::create(72, kMap, 4, {});
        MapDungeonRegistry::getInstance()->registerDungeon(supply);
    }
    makePanel(0, supply);
    // Making the panel sends the request for the list, and until the reply comes the table has no
    // rows.
    EXPECT_EQ("dungeon/rush", lastRequest());
    EXPECT_EQ(0u, panel->numberOfCellsInTableView(panel->getTable()));

    panel->onSupplyLevelsResponse(
        parse(R"({"optcode":"true","data":[{"current":"1802","list":["1801","1802","1803"]},{"list":"x"}]})"));
    const auto& records = panel->getLevelRecords();
    // The three records come from the first entry; the second has text where its list should be
    // and adds nothing.
    ASSERT_EQ(3u, records.size());
    // Levels up to and including the current one are open: with 1802 current, 1801 and 1802 can be
    // opened and 1803 is locked.
    EXPECT_TRUE(records[1].open);
    EXPECT_FALSE(records[2].open);
    panel->openLevel(2);  // locked
    EXPECT_EQ(-1, panel->getOpenRow());
    panel->openLevel(0);
    EXPECT_EQ(1801, panel->getOpenLevelId());
    EXPECT_FLOAT_EQ(125 + 456, rowHeight(0));
    EXPECT_FALSE(visible(DungeonLevelsLayer::kInfoMopUpOnce));

    panel->onTabChanged(1);  // the explanations: empty rows that do nothing
    seconds(1);
    // Changing the tab closes the row that was open on the levels tab.
    EXPECT_EQ(-1, panel->getOpenRow());
    EXPECT_EQ(0u, row(0)->getChildrenCount());
    panel->openLevel(0);
    EXPECT_EQ(-1, panel->getOpenRow());

    // A failed reply leaves the list empty.
    makePanel(0, supply);
    // A new panel starts with no records, so the list from the earlier reply cannot stand in for
    // the failed one.
    panel->onSupplyLevelsResponse(parse(R"({"optcode":"false","errcode":"10001"})"));
    EXPECT_TRUE(panel->getLevelRecords().empty());
}

// Each limit belongs to the milder colour: a ratio of exactly 1.4 is still yellow and 1.41 is red,
// 1.1 is still green and 1.11 is yellow. With no power of one's own, an enemy that has some gives
// red, and none on either side gives green.
TEST(DungeonPowerLight, ByTheRatioOfEnemyToOwnPower) {
    struct Case {
        int enemy, own;
        const char* image;
    } cases[] = {
        {141, 100, "Map/LayerItemUI/m_dinfo_red.png"},    {140, 100, "Map/LayerItemUI/m_dinfo_yellow.png"},
        {111, 100, "Map/LayerItemUI/m_dinfo_yellow.png"}, {110, 100, "Map/LayerItemUI/m_dinfo_green.png"},
        {200, 0, "Map/LayerItemUI/m_dinfo_red.png"},       {0, 0, "Map/LayerItemUI/m_dinfo_green.png"},
    };
    for (const Case& c : cases) EXPECT_STREQ(c.image, powerLightImage(c.enemy, c.own)) << c.enemy << "/" << c.own;
}

}  // namespace
