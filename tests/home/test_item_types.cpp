// The factory per type code, the name and icon lookups, capacity cards, profession progress and
// machine slot prices.
#include <gtest/gtest.h>

#include "ItemsFixture.h"
#include "home/HomeCapacity.h"
#include "home/HomeData.h"
#include "home/HomeMachine.h"
#include "home/ProInfo.h"

namespace {

using HomeItemTypesTest = HomeItemsTest;

// A code either makes an object or gives null, and the rows with made false hold zeros that are
// never compared. Codes 2, 3 and 4 stack, so they carry the static id as card id; 15, 16, 24 and
// 26 keep the id passed in. The count of 4 survives for 2, 3, 4 and 24, while 15, 16 and 26 report
// 1.
TEST_F(HomeItemTypesTest, CreateItemMakesTheClassOfEachCode) {
    struct Case {
        int code;
        int staticId;
        bool made;
        int count;   // the count the object carries
        int cardId;  // stacking kinds take the static id
    } cases[] = {
        {2, 1, true, 4, 1},      {3, 4, true, 4, 4},    {4, 31, true, 4, 31},  {6, 101, false, 0, 0},
        {10, 0, false, 0, 0},    {11, 0, false, 0, 0},  {12, 0, false, 0, 0},  {13, 0, false, 0, 0},
        {14, 0, false, 0, 0},    {15, 11, true, 1, 77}, {16, 3, true, 1, 77},  {19, 0, false, 0, 0},
        {20, 0, false, 0, 0},    {21, 0, false, 0, 0},  {22, 0, false, 0, 0},  {23, 0, false, 0, 0},
        {24, 701, true, 4, 77},  {26, 3, true, 1, 77},  {27, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        // No static id in the table is 77, so the card id read back shows which of the two ids the
        // object took.
        HomeCardDelegate* item = HomeData::createItem(77, c.code, c.staticId, 4, 10, 2, true);
        ASSERT_EQ(c.made, item != nullptr) << c.code;
        // A null that was expected has passed its check above; going on would dereference it.
        if (!item) continue;
        EXPECT_EQ(c.code, item->getItemType()) << c.code;
        EXPECT_EQ(c.staticId, item->getStaticId()) << c.code;
        EXPECT_EQ(c.cardId, item->getCardId()) << c.code;
        EXPECT_EQ(c.count, item->getCount()) << c.code;
        EXPECT_TRUE(item->isNew()) << c.code;
        EXPECT_TRUE(item->isUsable()) << c.code;
    }
}

TEST_F(HomeItemTypesTest, GainedEquipmentAndWeaponsTakeTheBindFlag) {
    HomeData* home = HomeData::getInstance();
    for (int bind : {0, 1}) {
        // The last two arguments are the new flag and the bind flag. The piece gets 1 and the
        // weapon 0 as new flag, so isNew differs between them, while the trade type follows bind
        // for both. Adding bind to the card id keeps the two passes from gaining the same card
        // twice.
        HomeCardDelegate* piece = home->gainItem(40 + bind, 24, 701, 1, 1, 1, 1, bind);
        HomeCardDelegate* weapon = home->gainItem(50 + bind, 26, 3, 1, 1, 1, 0, bind);
        ASSERT_NE(nullptr, piece);
        ASSERT_NE(nullptr, weapon);
        EXPECT_EQ(bind, piece->getTradeType());
        EXPECT_EQ(bind, weapon->getTradeType());
        EXPECT_TRUE(piece->isNew());
        EXPECT_FALSE(weapon->isNew());
    }
    // The gained items live in the singleton, so it is dropped to keep them out of later tests.
    HomeData::destroyInstance();
}

TEST_F(HomeItemTypesTest, NamesAndIconsByTypeCode) {
    // For code 12 the name depends on the type alone and the static id 7 is ignored, whereas codes
    // 2 and 16 put the static id into the key. Codes 26 and 27 have no name here and give null,
    // which callers must check before reading the string.
    EXPECT_EQ("CATY_12", std::string(HomeData::getItemNameByType(12, 7)->getCString()));
    EXPECT_EQ("gem_name_5", std::string(HomeData::getItemNameByType(2, 5)->getCString()));
    EXPECT_EQ("hero_name_3", std::string(HomeData::getItemNameByType(16, 3)->getCString()));
    EXPECT_EQ(nullptr, HomeData::getItemNameByType(26, 3));
    EXPECT_EQ(nullptr, HomeData::getItemNameByType(27, 1));
    EXPECT_EQ(nullptr, HomeData::getInstance()->getItemName(nullptr));
    HomeData::destroyInstance();

    // Potion 9 uses the picture numbered 001, so the number in the path cannot be taken for the
    // static id.
    EXPECT_EQ("ItemUI/Potion/a_item_po_001_big.jpg", std::string(HomeData::getItemIconPath(3, 9, true)->getCString()));
    EXPECT_EQ(nullptr, HomeData::getItemIconPath(16, 3, true));
    EXPECT_EQ(nullptr, HomeData::getItemIconPath(26, 3, true));
}

TEST_F(HomeItemTypesTest, CapacityCardsAreNamedWithTheirCount) {
    // Made through its own class because createItem returns null for codes 20 and 22.
    HeroCapacity* hero = HeroCapacity::create(5);
    EXPECT_EQ("Card bag +5", hero->getName());
    EXPECT_EQ("ItemUI/card_bag.jpg", hero->getIconPath(true));
    EXPECT_EQ(20, hero->getItemType());
    EXPECT_EQ(4, hero->getRarity());
    EXPECT_EQ(0, hero->getSellPrice());
    EXPECT_EQ("", hero->getDetail());
    EXPECT_EQ("ItemUI/friend_bag.jpg", FriendCapacity::create(2)->getIconPath(false));
    EXPECT_EQ(22, ItemCapacity::create(2)->getItemType());
}

// The levels begin at 0, 100 and 300, and 600 ends the last. At 150 the player is 50 into a span
// of 200, from 100 to 300; from 600 on both outputs are -600, so a caller must not treat them as a
// ratio of progress.
TEST_F(HomeItemTypesTest, ProfessionProgressAgainstThresholds) {
    struct Case {
        int exp, gained, span;
    } cases[] = {{0, 0, 100}, {150, 50, 200}, {599, 299, 300}, {600, -600, -600}, {900, -600, -600}};
    for (const Case& c : cases) {
        ProInfo info(5, c.exp);
        // Starting values that differ from the first row's results, so an output left unwritten
        // would be noticed.
        int gained = 1, span = 2;
        info.getLevelProgress(gained, span);
        EXPECT_EQ(c.gained, gained) << c.exp;
        EXPECT_EQ(c.span, span) << c.exp;
    }
    ProInfo capped(5, 0);
    // setExp holds the value at 599, one below the end, but the constructor does not, as the rows
    // with 600 and 900 show.
    capped.setExp(600);
    EXPECT_EQ(599, capped.getExp());
    capped.setExp(20);
    EXPECT_EQ(20, capped.getExp());
}

TEST_F(HomeItemTypesTest, NextSlotPriceReadsTheFollowingSlot) {
    HomeMachine machine(2, 2);
    EXPECT_EQ(150, machine.getNextSlotPrice());
}

}  // namespace

namespace {

// A part-filled pack takes a whole place: 23 and 10 pieces need 4 places at ten a pack and 7 at
// five. A pack size of zero, below zero or missing counts as 1, which gives 33 and avoids a
// division by zero.
TEST_F(HomeItemTypesTest, PackCountDividesByTheItemPackClampedToOne) {
    cocos2d::CCArray* list = cocos2d::CCArray::create();
    list->addObject(HomeData::createItem(0, 2, 1, 23, 0, 0, false));
    list->addObject(HomeData::createItem(0, 4, 31, 10, 0, 0, false));
    struct Case {
        const char* pack;  // null leaves the constant out
        int slots;
    } cases[] = {{"10", 4}, {"5", 7}, {"0", 33}, {"-3", 33}, {nullptr, 33}};
    for (const Case& c : cases) {
        // Forgets the constant set by the previous pass, so the row without one really runs
        // without it.
        CGameJsonHelper::purge();
        if (c.pack) CGameJsonHelper::getInstance()->setStaticValue(cocos2d::CCString::create(c.pack), "ITEM_PACK");
        EXPECT_EQ(c.slots, HomeData::getPackCount(list)) << (c.pack ? c.pack : "missing");
    }
    EXPECT_EQ(0, HomeData::getPackCount(nullptr));
}

}  // namespace
