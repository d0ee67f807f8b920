// Groups read from the group/get reply: the slots, their rows and columns, the placeholders and
// the first group's commander; fight scores of groups.
#include <gtest/gtest.h>

#include "ItemsFixture.h"
#include "home/HomeData.h"

// Feeds HomeData::setGroups hand-built reply records and checks the Group and HomeCard objects
// that come out, then checks a Group built directly on a card array. The fixture gains its cards
// before each test because slots are matched against held cards. HomeData is a singleton, so it is
// destroyed after each test to keep cards and groups from reaching the next one.
USING_NS_CC;

namespace {

// Ids, level and commander are all stored as text, so the reading code has to turn them into
// numbers. A list entry of "0" asks for a placeholder slot.
CCDictionary* groupRecord(const char* id, const char* level, const char* commander,
                          std::initializer_list<const char*> list) {
    CCDictionary* d = CCDictionary::create();
    d->setObject(CCString::create(id), "id");
    d->setObject(CCString::create(level), "level");
    d->setObject(CCString::create(commander), "commander");
    CCArray* ids = CCArray::create();
    for (const char* c : list) ids->addObject(CCString::create(c));
    d->setObject(ids, "list");
    return d;
}

class GroupsTest : public HomeItemsTest {
protected:
    void SetUp() override {
        HomeItemsTest::SetUp();
        home = HomeData::getInstance();
        for (int cardId : {12, 15, 16}) home->gainItem(cardId, 15, 11, 1, 10, 1, 0, 0);
        home->gainItem(61, 16, 3, 1, 1, 1, 0, 0);
    }
    void TearDown() override {
        HomeData::destroyInstance();
        HomeItemsTest::TearDown();
    }
    // The cast is unchecked and the index must be below the count, so the tests assert the counts
    // before they reach into a group.
    Group* group(unsigned i) { return static_cast<Group*>(home->getGroups()->objectAtIndex(i)); }
    static HomeCard* slot(Group* g, unsigned i) { return static_cast<HomeCard*>(g->getCards()->objectAtIndex(i)); }
    HomeData* home = nullptr;
};

TEST_F(GroupsTest, SlotsTakeRowsAndColumnsAndPlaceholdersFillTen) {
    CCArray* groups = CCArray::create();
    groups->addObject(groupRecord("7", "1", "3", {"12", "0", "15"}));
    home->setGroups(groups);
    ASSERT_EQ(1u, home->getGroups()->count());

    Group* first = group(0);
    EXPECT_EQ(7, first->getId());
    EXPECT_EQ(1, first->getLevel());
    ASSERT_EQ(10u, first->getCards()->count());
    // A "0" entry still uses up a column: 12 takes column 1, the placeholder column 2 and 15
    // column 3. The seven slots added to reach ten have column 0.
    struct Slot {
        int cardId, row, column;
    } expected[] = {{12, 1, 1}, {0, 2, 2}, {15, 1, 3}, {0, 2, 0}, {0, 2, 0},
                    {0, 2, 0},  {0, 2, 0}, {0, 2, 0},  {0, 2, 0}, {0, 2, 0}};
    for (unsigned i = 0; i < 10; ++i) {
        EXPECT_EQ(expected[i].cardId, slot(first, i)->getCardId()) << i;
        EXPECT_EQ(expected[i].row, slot(first, i)->getRow()) << i;
        EXPECT_EQ(expected[i].column, slot(first, i)->getColumn()) << i;
    }
    EXPECT_EQ(0, slot(first, 1)->getHeroId());
    EXPECT_EQ(0, slot(first, 1)->getFightScore());
    ASSERT_NE(nullptr, first->getCommander());
    EXPECT_EQ(3, first->getCommander()->getCommanderId());

    // Card 99 is not held: the next card takes its column; the seventh entry is in row 2.
    groups->addObject(groupRecord("8", "2", "3", {"12", "99", "16", "0", "0", "0", "15"}));
    // The array still holds record 7, so two records go in; a count of 2 and not 3 shows that the
    // earlier groups are replaced.
    home->setGroups(groups);
    ASSERT_EQ(2u, home->getGroups()->count());
    Group* second = group(1);
    EXPECT_EQ(nullptr, second->getCommander()) << "only the first group has a commander";
    ASSERT_EQ(10u, second->getCards()->count());
    EXPECT_EQ(16, slot(second, 1)->getCardId());
    EXPECT_EQ(2, slot(second, 1)->getColumn());
    // Card 99 leaves no slot, so the seventh entry lands at index 5, after 12, 16 and three
    // placeholders in columns 1 to 5.
    EXPECT_EQ(15, slot(second, 5)->getCardId());
    EXPECT_EQ(2, slot(second, 5)->getRow());
    EXPECT_EQ(1, slot(second, 5)->getColumn()) << "after five the column counter starts again";

    // A null reply keeps the groups; an empty one empties them.
    home->setGroups(nullptr);
    EXPECT_EQ(2u, home->getGroups()->count());
    home->setGroups(CCArray::create());
    EXPECT_EQ(0u, home->getGroups()->count());
}

TEST_F(GroupsTest, ALooseCardListIsAGroupAsItIs) {
    CCArray* cards = CCArray::create();
    cards->addObject(home->findCard(12));
    auto* loose = new Group(cards);
    // The array is taken as it is, without filling up to ten slots.
    EXPECT_EQ(cards, loose->getCards());
    EXPECT_EQ(1, loose->getLevel());
    EXPECT_EQ(1, loose->getSecondId());
    EXPECT_EQ(nullptr, loose->getCommander());
    EXPECT_EQ(home->findCard(12)->getFightScore(), loose->getFightScore());
    EXPECT_EQ(0, Group::getFightScoreOf(nullptr));
    EXPECT_EQ(0, Group::getFightScoreOf(CCArray::create()));
    loose->release();
}

}  // namespace
