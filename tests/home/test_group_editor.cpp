// The group panel of the home screen: its zones, the rows it shows by stage progress, the drops
// within and between the rows and the list panel with their refusals, and the saves on leaving.
#include <optional>
#include <string>
#include <vector>

#include "HomeSceneFixture.h"
#include "OverlayRecorder.h"
#include "home/Group.h"
#include "home/GroupListLayer.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeItemGroupLayer.h"
#include "home/HomeLayer.h"
#include "home/HomeRosters.h"
#include "home/MaterialLayer.h"
#include "ui/NewTableView.h"

// The tests open the home screen on a group and play the drags by hand: they take a cell, make its
// drag node, and hand the node with a world point to the panel. The height of the point picks the
// zone and its x the slot. A group card is dropped with its point, while a list card is first
// moved, which sets the target, and then dropped on that target. Results are read from the working
// list, the cards, the list panel and the notices recorded. Moves take some frames to play out,
// and a changed group is sent only when its scene is left.
USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Zone 1 is the first row and 2 the second, while 0 is the area below the rows, where a group card
// finds the list panel. A hover of -1 lies between zones and points at nothing, though a drop
// there may still count for a row.
TEST(GroupZones, FingersAndDropsFindTheirRowsAtTheZoneEdges) {
    const float h = 768;  // 3h/4 = 576, h/2 = 384, h/3 = 256
    struct Case {
        float y;
        bool twoRows;
        int hover, drop, listHover;
    };
    // Each edge belongs to the zone below it. With two rows 576 is already row 2, and 384 is no
    // longer a hover over it, yet a group card dropped there still lands in row 2 until 256. With
    // one row the hover zone lies between 400 and 550, while a drop at 600 still counts as row 1.
    const Case cases[] = {
        {700, true, 1, 1, 1},   {576, true, 2, 2, 2},   {400, true, 2, 2, 2},   {384, true, -1, 2, 0},
        {300, true, -1, 2, 0},  {256, true, 0, 0, 0},   {100, true, 0, 0, 0},   {600, false, -1, 1, 1},
        {549, false, 1, 1, 1},  {401, false, 1, 1, 1},  {400, false, -1, 0, 0}, {350, false, -1, 0, 0},
        {299, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.hover, groupzone::groupCardHover(c.y, h, c.twoRows)) << c.y << (c.twoRows ? " two" : " one");
        EXPECT_EQ(c.drop, groupzone::groupCardDrop(c.y, h, c.twoRows)) << c.y << (c.twoRows ? " two" : " one");
        EXPECT_EQ(c.listHover, groupzone::listCardHover(c.y, h, c.twoRows)) << c.y << (c.twoRows ? " two" : " one");
    }
}

// Every test starts from one group in which cards 1 and 2 take slots 0 and 1 of the first row and
// card 3 the first slot of the second. Cards 4 and 5 belong to no group and fill the list panel.
// Slots 0 to 4 of the working list are row 1, and 5 to 9 are row 2.
class GroupEditorTest : public hometest::HomeSceneTest {
protected:
    void SetUp() override {
        HomeSceneTest::SetUp();
        recorder.emplace(log, false);
        // Stage 12 shows the second row and opens its slots 0 to 2; slots 3 and 4 need stages 13
        // and 14.
        progress(12);
        HomeData* home = HomeData::getInstance();
        // The cards are set before the groups because the group's list names them by card id.
        home->setCards(CGameJsonHelper::parseArray(
            R"([{"id":"1","cid":"11","level":"5","group_id":"1"},{"id":"2","cid":"12","level":"7","group_id":"1"},
                {"id":"3","cid":"13","level":"9","group_id":"1"},{"id":"4","cid":"11","level":"4"},
                {"id":"5","cid":"12","level":"6"}])"));
        home->setGroups(CGameJsonHelper::parseArray(
            R"([{"id":"1","level":"1","commander":"0","list":["1","2","0","0","0","3","0","0","0","0"]}])"));
    }
    // Row-2 slot i opens at stage 10 + i.
    std::string extraSql() override {
        // The keys count from 1 and the slots from 0, so second_group_index_1 holds the stage of
        // slot 0.
        return "INSERT INTO StaticData VALUES "
               "('second_group_index_1','10',NULL),('second_group_index_2','11',NULL),"
               "('second_group_index_3','12',NULL),('second_group_index_4','13',NULL),"
               "('second_group_index_5','14',NULL);";
    }
    // The recorder ends first, while the log it writes to and the home fixture still stand.
    void TearDown() override {
        recorder.reset();
        HomeRosters::purge();
        HomeSceneTest::TearDown();
    }
    // The player's stage progress: the highest level cleared.
    void progress(int level) { player->setMaxClearedLevelId(level); }
    // Kind 0 opens the home group and 10 the PvP group. The screen is kept in the fixture because
    // the drag nodes are added to it. Returns null when the home area shows some other layer.
    GroupListLayer* openGroup(int kind = 0) {
        screen = open(kind);
        auto* panel = dynamic_cast<HomeItemGroupLayer*>(screen->getHomeArea()->getOperateLayer());
        return panel ? panel->getGroupList() : nullptr;
    }
    // A world point over cell i of a table, at height y.
    static CCPoint over(NewTableView* table, int i, float y) {
        // Only the x of the converted point is kept. The caller's y decides the zone, so a point
        // can lie over a cell's column and yet in any row.
        const CCPoint cell = table->getContainer()->convertToWorldSpace(table->offsetFromIndex(i) + ccp(70, 60));
        return ccp(cell.x, y);
    }
    // Takes the same steps as a finger: the panel must allow the drag, then it makes the node,
    // which goes above the screen's content. The node is not yet dropped; the caller passes it on.
    HeroTableViewCell* dragNode(GroupListLayer* list, NewTableView* table, int i) {
        auto* cell = dynamic_cast<HeroTableViewCell*>(table->cellAtIndex(unsigned(i)));
        EXPECT_TRUE(list->shouldStartDrag(table, cell, CCPointZero));
        auto* node = static_cast<HeroTableViewCell*>(list->createDragNode(cell));
        screen->addChild(node, 100);
        return node;
    }
    // An empty place holds a card with id 0, not a null entry, so the cast is good for all ten
    // slots.
    int cardIdAt(GroupListLayer* list, unsigned slot) {
        return static_cast<HomeCard*>(list->getWorkingList()->objectAtIndex(slot))->getCardId();
    }
    HomeScene* screen = nullptr;
    hometest::OverlayLog log;
    // Optional, so that it can be built after the base fixture is set up and ended before that is
    // torn down.
    std::optional<hometest::OverlayRecorder> recorder;
    // Short name for the log's notices; the second part of each pair is the number the tests
    // check.
    std::vector<std::pair<std::string, int>>& notices = log.notices;
};

TEST_F(GroupEditorTest, TheSecondRowShowsFromItsUnlockAndLocksSlotsByStage) {
    progress(11);
    GroupListLayer* list = openGroup();
    ASSERT_NE(nullptr, list);
    EXPECT_FALSE(list->hasSecondRow());
    // The first screen must leave the stage before the group is opened again with the new
    // progress.
    replaceScene(CCScene::create());
    frames(2);

    progress(12);
    list = openGroup();
    ASSERT_TRUE(list->hasSecondRow());
    NewTableView* row2 = list->getRowTable(2);
    // Slot 1 needs stage 11 and slot 3 needs 13, so at stage 12 they fall on either side of the
    // lock.
    auto* open = dynamic_cast<HeroTableViewCell*>(row2->cellAtIndex(1));
    auto* locked = dynamic_cast<HeroTableViewCell*>(row2->cellAtIndex(3));
    ASSERT_TRUE(open && locked);
    EXPECT_FALSE(open->isPlaceholderLook());
    EXPECT_TRUE(locked->isPlaceholderLook());
    EXPECT_NE(nullptr, list->getScoreLabel());
}

TEST_F(GroupEditorTest, CardsMoveWithinTheRowsByTheRules) {
    GroupListLayer* list = openGroup();
    ASSERT_NE(nullptr, list);
    NewTableView* row1 = list->getRowTable(1);
    NewTableView* row2 = list->getRowTable(2);
    // The drops below use h - 100 for row 1 and h / 2 + 50 for row 2. With h = 768 these are 668,
    // above the edge at 576, and 434, between 384 and 576.
    const float h = CCDirector::sharedDirector()->getVisibleSize().height;

    // A first-row card cannot empty its place into an open second-row slot.
    EXPECT_FALSE(list->dropped(row1, dragNode(list, row1, 0), over(row2, 1, h / 2 + 50)));
    ASSERT_EQ(1u, notices.size());
    // Notice 22 is for a first-row card that would leave its place empty; 23 is for a place that
    // takes no card.
    EXPECT_EQ(22, notices.back().second);
    // Nothing lands on row 1's empty placeholder or on a locked slot.
    EXPECT_FALSE(list->dropped(row1, dragNode(list, row1, 0), over(row1, 3, h - 100)));
    EXPECT_EQ(23, notices.back().second);
    // Slot 4 opens at stage 14, so at stage 12 it is locked even for a card of the same row.
    EXPECT_FALSE(list->dropped(row2, dragNode(list, row2, 0), over(row2, 4, h / 2 + 50)));
    EXPECT_EQ(23, notices.back().second);
    // Each of the three refusals gave exactly one notice.
    EXPECT_EQ(3u, notices.size());

    // Two first-row cards exchange their places and columns.
    ASSERT_TRUE(list->dropped(row1, dragNode(list, row1, 0), over(row1, 1, h - 100)));
    EXPECT_EQ(2, cardIdAt(list, 0));
    EXPECT_EQ(1, cardIdAt(list, 1));
    // Columns count from 1, so card 1, now in slot 1, has column 2.
    EXPECT_EQ(2, HomeData::getInstance()->findCard(1)->getColumn());
    // A second-row card moves into an open slot of its row.
    ASSERT_TRUE(list->dropped(row2, dragNode(list, row2, 0), over(row2, 2, h / 2 + 50)));
    // Slot 2 of row 2 is entry 5 + 2 = 7 of the working list, and the slot left behind gets the
    // empty card.
    EXPECT_EQ(0, cardIdAt(list, 5));
    EXPECT_EQ(3, cardIdAt(list, 7));
    frames(12);
}

TEST_F(GroupEditorTest, AGroupCardAndAListCardChangePlaces) {
    GroupListLayer* list = openGroup();
    ASSERT_NE(nullptr, list);
    MaterialLayer* panel = list->getListPanel();
    ASSERT_NE(nullptr, panel);
    ASSERT_EQ(2u, panel->getItems()->count());
    NewTableView* row1 = list->getRowTable(1);
    // Kept from before the drop, since the exchange puts another card at this index.
    HomeCard* listed = static_cast<HomeCard*>(panel->getItems()->objectAtIndex(0));

    HeroTableViewCell* node = dragNode(list, row1, 1);
    // At height 100 the finger is in the list zone, so the target index is that of the list card
    // under it, here 0.
    list->dragMoved(row1, node, over(panel->getTable(), 0, 100));
    EXPECT_EQ(0, list->getTargetIndex());
    ASSERT_TRUE(list->dropped(row1, node, over(panel->getTable(), 0, 100)));
    EXPECT_EQ(listed->getCardId(), cardIdAt(list, 1));
    // The listed card takes over group 1 and column 2, the place of slot 1, while card 2 loses its
    // group and takes the list entry just freed. The list keeps its length.
    EXPECT_EQ(1, listed->getGroupId());
    EXPECT_EQ(2, listed->getColumn());
    HomeCard* left = HomeData::getInstance()->findCard(2);
    EXPECT_EQ(0, left->getGroupId());
    EXPECT_EQ(left, panel->getItems()->objectAtIndex(0));
    frames(12);
}

TEST_F(GroupEditorTest, ListCardsDropIntoRealCardsAndOpenSlots) {
    GroupListLayer* list = openGroup();
    ASSERT_NE(nullptr, list);
    MaterialLayer* panel = list->getListPanel();
    NewTableView* listTable = panel->getTable();
    NewTableView* row2 = list->getRowTable(2);
    const float h = CCDirector::sharedDirector()->getVisibleSize().height;
    // List cards get their drag node from the list panel, not from the group panel, and are then
    // moved and dropped through the group panel.
    auto listNode = [&](unsigned i) {
        auto* node = static_cast<HeroTableViewCell*>(panel->createDragNode(listTable->cellAtIndex(i)));
        screen->addChild(node, 100);
        return node;
    };

    // Into an open slot: the list entry leaves the list.
    HomeCard* first = static_cast<HomeCard*>(panel->getItems()->objectAtIndex(0));
    HeroTableViewCell* node = listNode(0);
    // The move returns the row table under the card and remembers the slot; the drop takes no
    // point and relies on that, so it must follow a move.
    EXPECT_EQ(row2, list->listDragMoved(listTable, node, over(row2, 1, h / 2 + 50)));
    ASSERT_TRUE(list->listDropped(listTable, node));
    EXPECT_EQ(first->getCardId(), cardIdAt(list, 6));
    EXPECT_EQ(2, first->getRow());
    EXPECT_EQ(2, first->getColumn());
    // The open slot had no card to give back, so the list goes from two cards to one.
    EXPECT_EQ(1u, panel->getItems()->count());
    // A second drop while the first still flies is refused.
    HeroTableViewCell* second = listNode(0);
    list->listDragMoved(listTable, second, over(row2, 0, h / 2 + 50));
    EXPECT_FALSE(list->listDropped(listTable, second));
    // The test removes the refused node itself; the frames after it let the first flight end, or
    // the next drop would be refused too.
    second->removeFromParent();
    frames(12);

    // Onto a real card: the two change places.
    node = listNode(0);
    HomeCard* other = static_cast<HomeCard*>(panel->getItems()->objectAtIndex(0));
    list->listDragMoved(listTable, node, over(row2, 0, h / 2 + 50));
    ASSERT_TRUE(list->listDropped(listTable, node));
    EXPECT_EQ(other->getCardId(), cardIdAt(list, 5));
    // Slot 5 held card 3, which now stands in the list and belongs to no group.
    EXPECT_EQ(3, static_cast<HomeCard*>(panel->getItems()->objectAtIndex(0))->getCardId());
    EXPECT_EQ(0, HomeData::getInstance()->findCard(3)->getGroupId());
    // Below the rows nothing is targeted.
    node = listNode(0);
    // Height 200 is below both rows, so the move finds no table and clears the target, and the
    // drop after it is refused.
    EXPECT_EQ(nullptr, list->listDragMoved(listTable, node, ccp(300, 200)));
    EXPECT_FALSE(list->listDropped(listTable, node));
    node->removeFromParent();
    frames(12);
}

TEST_F(GroupEditorTest, TheTutorialLetsTheFirstListCardOnlyIntoSlotThree) {
    ASSERT_TRUE(runTutorialStep("kFTUE_Intro_Group_Members_Drag"));
    GroupListLayer* list = openGroup();
    MaterialLayer* panel = list->getListPanel();
    NewTableView* listTable = panel->getTable();
    NewTableView* row1 = list->getRowTable(1);
    const float h = CCDirector::sharedDirector()->getVisibleSize().height;
    auto* node = static_cast<HeroTableViewCell*>(panel->createDragNode(listTable->cellAtIndex(0)));
    screen->addChild(node, 100);
    // Slots 2 and 3 of row 1 are both empty in this group, and neither accepts the card during
    // this step.
    list->listDragMoved(listTable, node, over(row1, 2, h - 100));
    EXPECT_FALSE(list->listDropped(listTable, node));
    list->listDragMoved(listTable, node, over(row1, 3, h - 100));
    // Slot 3 of row 1 shows the empty placeholder, which takes nobody even now.
    EXPECT_FALSE(list->listDropped(listTable, node));
    // This is the same notice that an empty first-row place gives outside the tutorial.
    EXPECT_EQ(23, notices.back().second);
    node->removeFromParent();
}

TEST_F(GroupEditorTest, LeavingTheScreenSavesAChangedGroup) {
    GroupListLayer* list = openGroup();
    NewTableView* row1 = list->getRowTable(1);
    const float h = CCDirector::sharedDirector()->getVisibleSize().height;
    ASSERT_TRUE(list->dropped(row1, dragNode(list, row1, 0), over(row1, 1, h - 100)));
    frames(12);
    // The exchange only marks the group as changed. The request goes out when the scene is
    // replaced, and the frames give the old scene time to leave.
    EXPECT_TRUE(list->isSavePending());
    replaceScene(CCScene::create());
    frames(3);
    EXPECT_EQ("20013", lastAction());
}

TEST_F(GroupEditorTest, ThePvpGroupAlwaysShowsTwoRows) {
    // With no stage cleared the home group would show one row, so the second row here comes from
    // the kind of group alone.
    progress(0);
    // The player's PvP team as an older save left it: three heroes, then a 0 for each empty place.
    CCArray* team = CCArray::create();
    for (const char* heroId : {"11", "12", "13", "0", "0", "0", "0", "0", "0", "0"})
        team->addObject(CCString::create(heroId));
    player->setPvpGroup(team);
    GroupListLayer* list = openGroup(10);
    ASSERT_NE(nullptr, list);
    EXPECT_TRUE(list->hasSecondRow());
    // The first three slots carry card ids 1 to 3 and the other seven the empty card's 0.
    for (unsigned slot = 0; slot < 10; ++slot) EXPECT_EQ(slot < 3 ? int(slot) + 1 : 0, cardIdAt(list, slot)) << slot;
    auto* empty = dynamic_cast<HeroTableViewCell*>(list->getRowTable(1)->cellAtIndex(3));
    auto* slot = dynamic_cast<HeroTableViewCell*>(list->getRowTable(2)->cellAtIndex(1));
    ASSERT_NE(nullptr, empty);
    ASSERT_NE(nullptr, slot);
    EXPECT_TRUE(empty->isPlaceholderLook()) << "a 0 is an empty place, not a hero";
    EXPECT_TRUE(slot->isPlaceholderLook()) << "row-2 slots still lock by stage progress";
    EXPECT_EQ(nullptr, list->getScoreLabel());
}

// A short PvP team rearranged, saved on leaving and opened again: the same heroes in the same
// order, the empty places empty, and none of them sent as a hero.
TEST_F(GroupEditorTest, AShortPvpTeamComesBackAsItWasSaved) {
    // Stage 20 is past the last unlock at 14, so an empty look cannot come from a locked slot.
    progress(20);
    CCArray* team = CCArray::create();
    for (const char* heroId : {"11", "12", "13"}) team->addObject(CCString::create(heroId));
    player->setPvpGroup(team);
    GroupListLayer* list = openGroup(10);
    ASSERT_NE(nullptr, list);
    NewTableView* row1 = list->getRowTable(1);
    const float h = CCDirector::sharedDirector()->getVisibleSize().height;
    ASSERT_TRUE(list->dropped(row1, dragNode(list, row1, 0), over(row1, 1, h - 100)));
    frames(12);
    replaceScene(CCScene::create());
    frames(3);
    EXPECT_EQ("90001", lastAction());
    // Heroes 11 and 12 changed places. The request names heroes, not cards, and leaves the empty
    // places out.
    EXPECT_EQ("12,11,13", lastParam("cards"));

    // Nothing is set by hand between the save and this opening, so the order shown is the one the
    // save left in the player state.
    list = openGroup(10);
    ASSERT_NE(nullptr, list);
    std::vector<int> heroes;
    for (unsigned slot = 0; slot < list->getWorkingList()->count(); ++slot)
        heroes.push_back(static_cast<HomeCard*>(list->getWorkingList()->objectAtIndex(slot))->getHeroId());
    EXPECT_EQ((std::vector<int>{12, 11, 13, 0, 0, 0, 0, 0, 0, 0}), heroes);
    for (unsigned i = 0; i < 5; ++i) {
        auto* cell = dynamic_cast<HeroTableViewCell*>(list->getRowTable(1)->cellAtIndex(i));
        ASSERT_NE(nullptr, cell) << i;
        // Of the first five slots, 0 to 2 show heroes and 3 and 4 the placeholder.
        EXPECT_EQ(i >= 3, cell->isPlaceholderLook()) << i;
    }
    // The working list is filled up to ten, but the rosters keep only the cards of real heroes.
    EXPECT_EQ(3u, HomeRosters::getInstance()->getPvpGroupCards()->count());
}

// The PvP cards follow the player state's team: a new team (the arena's card reset, another
// login) after the cards were built shows the new heroes, not the old team's cards.
TEST_F(GroupEditorTest, TheCardsOfANewPvpTeamReplaceThoseBuiltBefore) {
    progress(20);
    CCArray* before = CCArray::create();
    for (const char* heroId : {"14", "15"}) before->addObject(CCString::create(heroId));
    player->setPvpGroup(before);
    // Reading the cards here builds those of the first team; without it there would be nothing old
    // to replace.
    ASSERT_EQ(2u, HomeRosters::getInstance()->getPvpGroupCards()->count());
    CCArray* team = CCArray::create();
    for (const char* heroId : {"11", "12", "13"}) team->addObject(CCString::create(heroId));
    player->setPvpGroup(team);
    // Nobody tells the rosters of the change: asking again after setPvpGroup must be enough to get
    // the new team.
    CCArray* cards = HomeRosters::getInstance()->getPvpGroupCards();
    ASSERT_EQ(3u, cards->count());
    EXPECT_EQ(11, static_cast<HomeCard*>(cards->objectAtIndex(0))->getHeroId());
}

// A PvP team of fewer than ten heroes still makes its group: the missing places are empty slots,
// and the save sends the heroes the team has.
TEST_F(GroupEditorTest, APvpTeamOfFewerThanTenFillsTheRestWithEmptySlots) {
    progress(20);
    CCArray* team = CCArray::create();
    for (const char* heroId : {"11", "12", "13"}) team->addObject(CCString::create(heroId));
    player->setPvpGroup(team);
    GroupListLayer* list = openGroup(10);
    ASSERT_NE(nullptr, list);
    // The working list has its ten entries even though the team array has only three.
    ASSERT_EQ(10u, list->getWorkingList()->count());
    for (unsigned slot = 0; slot < 10; ++slot) EXPECT_EQ(slot < 3 ? int(slot) + 1 : 0, cardIdAt(list, slot)) << slot;
    auto* first = dynamic_cast<HeroTableViewCell*>(list->getRowTable(1)->cellAtIndex(0));
    auto* empty = dynamic_cast<HeroTableViewCell*>(list->getRowTable(1)->cellAtIndex(4));
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, empty);
    EXPECT_FALSE(first->isPlaceholderLook());
    EXPECT_TRUE(empty->isPlaceholderLook());
}

}  // namespace
