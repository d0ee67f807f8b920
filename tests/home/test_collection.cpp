// The collection filled from the server's records, gains and removals, bag counts, the sorted
// views, the recipe list and the small rules the home screens share.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "ItemsFixture.h"
#include "gamedata/CGameJsonHelper.h"
#include "gamedata/CGameSceneDataManager.h"
#include "home/EquipCard.h"
#include "home/Gem.h"
#include "home/HomeCard.h"
#include "home/HomeData.h"
#include "home/ProInfo.h"
#include "home/Recipe.h"
#include "player/CGamePlayerInfoManager.h"
#include "support/RecordingServices.h"

// Drives the HomeData singleton the way the game does: server records go in through the setters,
// single gains and losses through gainItem and the removal calls, and the results are read back
// from its lists. Lists are picked by item type number: 2 gems, 3 potions, 4 materials, 15 heroes,
// 16 commanders, 24 equipment and 26 weapons. Coins go to the player singleton instead. The
// fixture destroys both singletons after each test, so holdings do not leak from one test to the
// next.
USING_NS_CC;

namespace {

// The server sends numbers as strings, so the records here are built from CCString. Like the two
// helpers below, it returns an autoreleased object that the caller must not release.
CCString* text(const char* s) {
    return CCString::create(s);
}

// The pairs are given key first, while setObject takes the value first.
CCDictionary* dict(std::initializer_list<std::pair<const char*, CCObject*>> entries) {
    CCDictionary* d = CCDictionary::create();
    for (const auto& [key, value] : entries) d->setObject(value, key);
    return d;
}

// Builds the positional form used for equipment and weapons: card id, static id and, optionally,
// the bind flag.
CCArray* row(std::initializer_list<const char*> values) {
    CCArray* a = CCArray::create();
    for (const char* v : values) a->addObject(text(v));
    return a;
}

class CollectionTest : public HomeItemsTest {
protected:
    void SetUp() override {
        HomeItemsTest::SetUp();
        home = HomeData::getInstance();
    }
    void TearDown() override {
        HomeData::destroyInstance();
        CGamePlayerInfoManager::purge();
        HomeItemsTest::TearDown();
    }
    // Gives -1 when there is no such stack, so a missing stack can be told from one that holds 0.
    static int countOf(CCArray* list, int staticId) {
        auto* item = HomeData::findItemById(list, staticId);
        return item ? item->getCount() : -1;
    }
    HomeData* home = nullptr;
};

// The equip and weapon entries map a card id to a static id, so 71 to 701 is piece 71 of kind 701.
// The components text is cut at the underscores: in 4_s_9_4 the s is no number and the second 4 is
// a repeat, which leaves 4 and 9.
TEST_F(CollectionTest, ServerCardsBecomeHeroCardsWithTheirEquipmentWeaponAndComponents) {
    CCArray* cards = CCArray::create();
    cards->addObject(dict({{"id", text("501")},
                           {"cid", text("11")},
                           {"level", text("25")},
                           {"skill", text("4")},
                           {"status", text("1")},
                           {"group_id", text("2")},
                           {"equip", dict({{"71", text("701")}})},
                           {"bind_equip", dict({{"3", text("704")}})},
                           {"weapon", dict({{"90", text("3")}})},
                           {"components", text("4_s_9_4")}}));
    cards->addObject(dict({{"id", text("502")}, {"level", text("3")}}));  // no hero id: left out
    // An id and a hero id are enough for a card. With the record before it dropped, two of the
    // three remain.
    cards->addObject(dict({{"id", text("503")}, {"cid", text("20")}}));
    home->setCards(cards);
    CCArray* held = home->getItemList(15);
    ASSERT_EQ(2u, held->count());
    HomeCard* card = home->findCard(501);
    ASSERT_NE(nullptr, card);
    EXPECT_EQ(11, card->getHeroId());
    EXPECT_EQ(25, card->getLevel());
    EXPECT_EQ(4, card->getSkillLevel());
    EXPECT_EQ(1, card->getStatus());
    EXPECT_EQ(2, card->getGroupId());
    ASSERT_EQ(1u, card->getEquipment()->count());
    auto* piece = static_cast<EquipCard*>(card->getEquipment()->objectAtIndex(0));
    EXPECT_EQ(71, piece->getCardId());
    EXPECT_EQ(701, piece->getStaticId());
    EXPECT_EQ(1, piece->getTradeType()) << "worn equipment is bound";
    EXPECT_STREQ("704", static_cast<CCString*>(card->getBoundEquipment()->objectForKey("3"))->getCString());
    EXPECT_EQ(90, card->getWeaponCardId());
    EXPECT_EQ(3, card->getWeaponId());
    EXPECT_TRUE(card->isJourneyStarted());
    EXPECT_EQ(2u, card->getComponents()->count());
    EXPECT_TRUE(card->hasComponent(4));
    EXPECT_TRUE(card->hasComponent(9));

    // An empty or missing list keeps the cards.
    home->setCards(CCArray::create());
    home->setCards(nullptr);
    EXPECT_EQ(2u, held->count());
}

// A filled dictionary replaces the whole list instead of adding to it: after gems 1 and 5, sending
// gem 2 alone leaves a single stack. An empty one is ignored, so the server cannot clear the gems
// that way.
TEST_F(CollectionTest, StacksEquipmentWeaponsCommandersAndProfessionFromTheLogin) {
    home->setGems(dict({{"1", text("3")}, {"5", text("2")}}));
    home->setGems(CCDictionary::create());
    EXPECT_EQ(2u, home->getItemList(2)->count()) << "an empty dictionary keeps the gems";
    home->setGems(dict({{"2", text("7")}}));
    ASSERT_EQ(1u, home->getItemList(2)->count());
    EXPECT_EQ(7, countOf(home->getItemList(2), 2));
    home->setPotions(dict({{"4", text("2")}}));
    home->setMaterials(dict({{"31", text("12")}}));
    EXPECT_EQ(2, countOf(home->getItemList(3), 4));
    EXPECT_EQ(12, countOf(home->getItemList(4), 31));

    CCArray* equipment = CCArray::create();
    equipment->addObject(row({"81", "701"}));  // no bind flag: 0
    // An entry of the wrong type is skipped and the rows after it are still read, so two pieces
    // come out of three entries.
    equipment->addObject(text("not an array"));
    equipment->addObject(row({"82", "705", "1"}));
    home->setEquipment(equipment);
    CCArray* pieces = home->getItemList(24);
    ASSERT_EQ(2u, pieces->count());
    EXPECT_EQ(0, static_cast<HomeCardDelegate*>(pieces->objectAtIndex(0))->getTradeType());
    EXPECT_EQ(1, static_cast<HomeCardDelegate*>(pieces->objectAtIndex(1))->getTradeType());
    CCArray* weapons = CCArray::create();
    weapons->addObject(row({"91", "3", "0"}));
    home->setWeapons(weapons);
    EXPECT_EQ(91, static_cast<HomeCardDelegate*>(home->getItemList(26)->objectAtIndex(0))->getCardId());

    CCArray* commanders = CCArray::create();
    commanders->addObject(dict({{"id", text("61")}, {"cid", text("3")}, {"group_id", text("1")}}));
    // Without a cid a commander is left out, as a hero card is.
    commanders->addObject(dict({{"id", text("62")}}));
    home->setCommanders(commanders);
    ASSERT_EQ(1u, home->getCommanders()->count());
    auto* commander = static_cast<HomeCommander*>(home->getCommanders()->objectAtIndex(0));
    EXPECT_EQ(61, commander->getCardId());
    EXPECT_EQ(3, commander->getCommanderId());
    EXPECT_EQ(1, commander->getGroupId());

    home->setProfession(6, 150);
    EXPECT_EQ(6, home->getProfession()->getType());
    EXPECT_EQ(150, home->getProfession()->getExp());
    // A type number without a list gives null, not an empty array, so callers must check before
    // counting.
    EXPECT_EQ(nullptr, home->getItemList(5));
    EXPECT_EQ(nullptr, home->getItemList(27));
}

// The object returned describes this gain alone: the second call returns a count of 4 while the
// stack in the list holds 3 + 4 = 7. Use the list to learn what the player owns.
TEST_F(CollectionTest, GainsStackByStaticIdAndCurrenciesGoToThePlayer) {
    HomeCardDelegate* first = home->gainItem(0, 2, 5, 3, 1, 1, 1, 0);
    HomeCardDelegate* second = home->gainItem(0, 2, 5, 4, 1, 1, 1, 0);
    ASSERT_EQ(1u, home->getItemList(2)->count());
    EXPECT_EQ(7, countOf(home->getItemList(2), 5));
    EXPECT_EQ(4, second->getCount());
    EXPECT_NE(first, home->getItemList(2)->objectAtIndex(0)) << "the list keeps a copy of its own";
    home->gainItem(61, 16, 3, 1, 1, 1, 0, 0);
    // The two commanders differ in card id (61 and 62) but share static id 3, and the static id
    // decides the stacking. Hero cards with the same hero id stay separate.
    home->gainItem(62, 16, 3, 1, 1, 1, 0, 0);
    ASSERT_EQ(1u, home->getCommanders()->count()) << "a commander stacks";
    EXPECT_EQ(2, static_cast<HomeCardDelegate*>(home->getCommanders()->objectAtIndex(0))->getCount());
    home->gainItem(501, 15, 11, 1, 12, 3, 0, 0);
    home->gainItem(502, 15, 11, 1, 12, 3, 0, 0);
    EXPECT_EQ(2, home->getCardCount()) << "hero cards are unique";
    // A type that the collection does not hold gives null, so the result must be checked before
    // use.
    EXPECT_EQ(nullptr, home->gainItem(0, 19, 1, 1, 1, 1, 0, 0));

    CGamePlayerInfoManager* player = CGamePlayerInfoManager::getInstance();
    player->setCoins(5);
    // Taking 10 from 5 coins is refused as a whole: the purse stays at 5 and is not emptied to 0.
    EXPECT_EQ(nullptr, home->gainItem(0, 11, 0, -10, 1, 1, 0, 0));
    EXPECT_EQ(5, player->getCoins()) << "a purse never goes negative";
    home->gainItem(0, 11, 0, 20, 1, 1, 0, 0);
    EXPECT_EQ(25, player->getCoins());
}

// Counts from replies may be anything an int holds: stacks and currencies stay at the limit
// rather than wrap, and removals from a stack near the bottom do not wrap either.
TEST_F(CollectionTest, HoldingsNearTheLimitStayAtIt) {
    const struct {
        const char* what;
        int type, first, second, expected;
    } cases[] = {
        {"two gem stacks of INT_MAX", 2, INT_MAX, INT_MAX, INT_MAX},
        {"a potion stack topped past the limit", 3, INT_MAX - 1, 5, INT_MAX},
        {"a corps buy of INT_MAX materials onto a stack", 4, 7, INT_MAX, INT_MAX},
    };
    for (const auto& c : cases) {
        // The collection lives on through the loop, so the list is emptied to keep the last case's
        // stack out of the next sum.
        home->getItemList(c.type)->removeAllObjects();
        home->gainItem(0, c.type, 5, c.first, 1, 1, 0, 0);
        home->gainItem(0, c.type, 5, c.second, 1, 1, 0, 0);
        EXPECT_EQ(c.expected, countOf(home->getItemList(c.type), 5)) << c.what;
    }
    // Every list full to the limit: the bag's slots are held at the limit too.
    CGameJsonHelper::getInstance()->setStaticValue(text("1"), "ITEM_PACK");
    // With a pack size of 1 every piece takes a slot, so the two stacks together need twice
    // INT_MAX slots. The total has to be held while the stacks are summed, and again when the
    // materials are added to the gems.
    home->setGems(dict({{"1", text("2147483647")}, {"2", text("2147483647")}}));
    EXPECT_EQ(INT_MAX, HomeData::getPackCount(home->getItemList(2)));
    home->setMaterials(dict({{"31", text("2147483647")}}));
    EXPECT_EQ(INT_MAX, home->getItemBagUsed());
    // A stack at the bottom of the range loses INT_MAX and is gone instead of wrapping.
    home->setMaterials(dict({{"9", text("1")}}));
    // The count is set directly to get a value this low. Taking INT_MAX from INT_MIN + 1 gives
    // -4294967294, which would wrap to 2 in 32 bits and leave a stack that looks valid.
    static_cast<HomeCardDelegate*>(home->getItemList(4)->objectAtIndex(0))->setCount(INT_MIN + 1);
    home->consumeMaterial(4, 9, INT_MAX);
    EXPECT_EQ(nullptr, HomeData::findItemById(home->getItemList(4), 9));
}

// A hero's row with numbers no int or float holds: each column reads as a checked number (past
// the float range or not a number, 0; a real past the int range, held at its bound).
TEST_F(CollectionTest, AHeroRowOfExtremeNumbersReadsChecked) {
    writeDatabase(resourceDir() + "qor.db",
                  std::string(homeItemsSql()) +
                      "INSERT INTO HeroStaticData VALUES (90, 1e300, 1e38, 99999999999, 'nan', -1e300, 0.5,"
                      " 99999999999, -99999999999, 'x');");
    // The file has been written anew, so the database is opened again before the card looks up row
    // 90.
    ASSERT_EQ(0, CGameSceneDataManager::getInstance()->openDatabase());
    auto* card = new HomeCard(1, 90, 1, 1, 0, 0);
    EXPECT_EQ(0, card->getCamp());
    // 1e38 still fits a float, so it is held at the int bound, whereas 1e300 is past the float
    // range and reads as 0.
    EXPECT_EQ(INT_MAX, card->getHeroType());
    EXPECT_EQ(INT_MAX, card->getSkillId());
    EXPECT_FLOAT_EQ(0, card->getSpeed());
    EXPECT_FLOAT_EQ(0, card->getHit());
    EXPECT_FLOAT_EQ(0.5f, card->getCritRate());
    EXPECT_EQ(0, card->getTextureId());
    EXPECT_EQ(0, card->getRarity());
    EXPECT_EQ(0, card->getTradeType());
    card->release();
}

// Removing more than a stack holds, 5 from 3, takes the stack away and leaves no negative count.
// Weapons of one kind are told apart by card id, so removing 92 leaves 91.
TEST_F(CollectionTest, RemovalsOfStacksAndUniqueItems) {
    struct Case {
        int remove;
        int left;  // -1: the stack is gone
    } cases[] = {{3, -1}, {5, -1}, {2, 1}};
    for (const Case& c : cases) {
        // Sending the gems again puts the stack back to 3 for each case.
        home->setGems(dict({{"1", text("3")}}));
        home->removeItemById(0, 2, 1, c.remove, false);
        EXPECT_EQ(c.left, countOf(home->getItemList(2), 1)) << c.remove;
    }

    home->gainItem(91, 26, 3, 1, 1, 1, 0, 0);
    home->gainItem(92, 26, 3, 1, 1, 1, 0, 0);
    home->removeItemById(92, 26, 3, 1, false);
    ASSERT_EQ(1u, home->getItemList(26)->count());
    EXPECT_EQ(91, static_cast<HomeCardDelegate*>(home->getItemList(26)->objectAtIndex(0))->getCardId());

    // When a hero card goes, the flag decides what happens to its gear: with true the piece and
    // the weapon return to their own lists, with false they are lost along with the card.
    for (bool giveBack : {true, false}) {
        // Both lists are emptied first, as weapon 91 is left from above and the first pass puts
        // gear back.
        home->getItemList(24)->removeAllObjects();
        home->getItemList(26)->removeAllObjects();
        auto* card = static_cast<HomeCard*>(home->gainItem(501, 15, 11, 1, 30, 1, 0, 0));
        auto* piece = new EquipCard(71, 701, 1);
        card->addEquipment(piece);
        piece->release();
        // The weapon's own card id and its static id are set separately. The id 95 must survive
        // the way back to the list, since the server's records name a weapon by it.
        card->setWeaponCardId(95);
        card->setWeapon(3);
        home->removeItem(card, giveBack);
        EXPECT_EQ(0, home->getCardCount());
        EXPECT_EQ(giveBack ? 1u : 0u, home->getItemList(24)->count());
        ASSERT_EQ(giveBack ? 1u : 0u, home->getItemList(26)->count());
        if (giveBack) {
            EXPECT_EQ(95, static_cast<HomeCardDelegate*>(home->getItemList(26)->objectAtIndex(0))->getCardId());
        }
    }
    // Removing a card id that is not held returns false and is no error.
    EXPECT_FALSE(home->removeItemByCardId(777, 24));
}

// Each stack is rounded up to whole packs of ten, and an empty one takes no slot: counts 0, 1, 10
// and 11 need 0 + 1 + 1 + 2 = 4. The 25 materials need 3, and the equipment piece and the weapon
// one slot each.
TEST_F(CollectionTest, BagSlotsCountStacksInPacks) {
    CGameJsonHelper::getInstance()->setStaticValue(text("10"), "ITEM_PACK");
    home->setGems(dict({{"1", text("0")}, {"2", text("1")}, {"3", text("10")}, {"4", text("11")}}));
    EXPECT_EQ(4, HomeData::getPackCount(home->getItemList(2)));
    home->setMaterials(dict({{"31", text("25")}}));
    home->gainItem(81, 24, 701, 1, 1, 1, 0, 0);
    home->gainItem(91, 26, 3, 1, 1, 1, 0, 0);
    EXPECT_EQ(4 + 3 + 1 + 1, home->getItemBagUsed());
    // Using up the exact count removes the stack, so none is left at 0.
    home->consumeMaterial(4, 31, 25);
    EXPECT_EQ(nullptr, HomeData::findItemById(home->getItemList(4), 31));
    // The first argument is not the list's type number here: 2 is the gem list elsewhere, but this
    // call takes piece 81 out of list 24.
    home->consumeMaterial(2, 81, 1);
    EXPECT_EQ(0u, home->getItemList(24)->count()) << "equipment ingredients go by card id";
}

// A time shows at most its two largest units, with the smaller one written even at zero: 3600
// seconds are 1h0m.
TEST_F(CollectionTest, TimeTextsSpeedUpCostAndStarLevels) {
    struct Case {
        int seconds;
        const char* text;
    } cases[] = {{59, "59s"}, {60, "1m0s"}, {3600, "1h0m"}, {86400, "1d0h"}, {2 * 86400 + 3 * 3600, "2d3h"}};
    for (const Case& c : cases) {
        std::string out;
        HomeData::formatTime(out, c.seconds);
        EXPECT_EQ(c.text, out) << c.seconds;
    }
    CGameJsonHelper::getInstance()->setStaticValue(text("60"), "machine_speed");
    EXPECT_EQ(0, HomeData::getSpeedUpCost(59));
    EXPECT_EQ(0, HomeData::getSpeedUpCost(0));
    EXPECT_EQ(1, HomeData::getSpeedUpCost(60));
    // The cost is rounded down: 119 / 60 gives 1, and anything below 60 seconds is free.
    EXPECT_EQ(1, HomeData::getSpeedUpCost(119));
    CGameJsonHelper::getInstance()->setStaticValue(text("0"), "machine_speed");
    EXPECT_EQ(30, HomeData::getSpeedUpCost(30)) << "a zero divisor counts as one";
    EXPECT_TRUE(HomeData::isStarLevel(40));
    EXPECT_FALSE(HomeData::isStarLevel(41));
    EXPECT_EQ(100, HomeData::getMaxCardLevel());
    EXPECT_EQ(2, HomeData::getProfessionLevel(150));
    EXPECT_EQ(3, HomeData::getProfessionLevel(900)) << "past the top: the top level";
}

// Grouped cards come first in the order of their rows, so card 4 in row 1 precedes card 3 in row 2
// despite its lower rarity. The ungrouped ones follow by falling rarity, 2 before 1.
TEST_F(CollectionTest, SortedViewsAndTheGroupEditorsOffer) {
    auto add = [this](int cardId, int heroId, int level, int groupId, int row, int status) {
        auto* card = new HomeCard(cardId, heroId, level, 1, status, groupId);
        card->setRow(row);
        home->addItem(card);
        // The home keeps its own reference after addItem, so the one from new is given up here.
        card->release();
        return card;
    };
    add(1, 11, 10, 0, 0, 0);   // rarity 2
    add(2, 13, 5, 0, 0, 1);    // rarity 4, busy
    add(3, 12, 8, 1, 2, 0);    // rarity 3, grouped in row 2
    add(4, 11, 30, 1, 1, 0);   // rarity 2, grouped in row 1
    auto ids = [](CCArray* cards) {
        std::vector<int> out;
        CCObject* o = nullptr;
        CCARRAY_FOREACH(cards, o) out.push_back(static_cast<HomeCardDelegate*>(o)->getCardId());
        return out;
    };
    EXPECT_EQ(std::vector<int>({4, 3, 2, 1}), ids(home->getSortedCards()));
    EXPECT_EQ(std::vector<int>({4, 3, 1}), ids(home->getIdleCards()));
    // Row -1 leaves out both grouped cards. Row 1 leaves out just card 4, which stands in it.
    EXPECT_EQ(std::vector<int>({2, 1}), ids(home->getCardsOutsideGroup(-1, nullptr)));
    EXPECT_EQ(std::vector<int>({3, 2, 1}), ids(home->getCardsOutsideGroup(1, nullptr)));

    CCArray* five = CCArray::create();
    // No card has id 0, so findCard gives null and a placeholder fills the entry. That keeps the
    // array at five, one entry for each place in the group.
    for (int id : {4, 1, 0, 0, 0}) five->addObject(home->findCard(id) ? static_cast<CCObject*>(home->findCard(id))
                                                                        : Group::createPlaceholder(2, 0));
    EXPECT_EQ(std::vector<int>({4, 3, 2, 1}), ids(home->getCardsOutsideGroup(2, five)))
        << "row 2 with five entries leaves nothing out";
    // For row 1 the cards named in the five entries are left out, 4 and 1, so an ungrouped card
    // just placed in the editor is not offered twice.
    EXPECT_EQ(std::vector<int>({3, 2}), ids(home->getCardsOutsideGroup(1, five)));
}

// The flags of a recipe are brought up to date by getRecipesByType, not by the setters. After a
// change of profession or materials it has to be called again, even where its result is not
// needed, before isLocked or isUsable is read.
TEST_F(CollectionTest, RecipesOfATypeAreLockedBelowTheirUnlockExperience) {
    home->loadRecipes();
    ASSERT_EQ(3u, home->getRecipes()->count());
    home->setMaterials(dict({{"31", text("3")}}));
    // Recipe 102 (type 2) unlocks at 50 and needs one material 31.
    home->setProfession(5, 49);
    CCArray* list = home->getRecipesByType(2);
    ASSERT_EQ(1u, list->count());
    auto* recipe = static_cast<Recipe*>(list->objectAtIndex(0));
    EXPECT_TRUE(recipe->isLocked());
    // The limit itself counts as reached: 49 is locked and 50 is open.
    home->setProfession(5, 50);
    home->getRecipesByType(2);
    EXPECT_FALSE(recipe->isLocked());
    EXPECT_TRUE(recipe->isUsable());
    home->setMaterials(dict({{"31", text("0")}}));
    home->getRecipesByType(2);
    EXPECT_FALSE(recipe->isUsable());
    // A null recipe counts as one whose materials are missing.
    EXPECT_FALSE(home->hasRecipeMaterials(nullptr));

    // Paying spends the ingredients and the coins.
    CGamePlayerInfoManager::getInstance()->setCoins(1000);
    home->setMaterials(dict({{"31", text("4")}}));
    auto* first = static_cast<Recipe*>(home->getRecipesByType(1)->objectAtIndex(0));
    // The first recipe of type 1 takes three of material 31, 4 - 3 = 1, and 500 of the 1000 coins.
    home->payRecipe(first);
    EXPECT_EQ(1, countOf(home->getItemList(4), 31));
    EXPECT_EQ(500, CGamePlayerInfoManager::getInstance()->getCoins());

    // Recipe 103 needs the equipment piece of card id 81.
    auto* rune = static_cast<Recipe*>(home->getRecipesByType(3)->objectAtIndex(0));
    EXPECT_FALSE(rune->isUsable());
    // The piece must carry card id 81, because this recipe looks for the card id and not for the
    // static id 701.
    home->gainItem(81, 24, 701, 1, 1, 1, 0, 0);
    home->getRecipesByType(3);
    EXPECT_TRUE(rune->isUsable());
    home->payRecipe(rune);
    EXPECT_EQ(0u, home->getItemList(24)->count());
    home->clearRecipes();
    // After clearing, the list is null and not an empty array.
    EXPECT_EQ(nullptr, home->getRecipes());
}

// The journey offers cards of the same texture even when they are busy or grouped, such as 3 and
// 6. The sacrifice is stricter: for card 1 it takes a card of the same hero that is idle and in no
// group, and not card 1 itself, which leaves 2.
TEST_F(CollectionTest, JourneyAndSacrificeCandidates) {
    auto add = [this](int cardId, int heroId, int status, int groupId) {
        auto* card = new HomeCard(cardId, heroId, 10, 1, status, groupId);
        home->addItem(card);
        card->release();
    };
    add(1, 11, 0, 0);  // texture 40, rarity 2: the journey card
    add(2, 11, 0, 0);  // a twin
    add(3, 11, 1, 0);  // a twin, busy
    add(4, 12, 0, 0);  // same texture, rarity 3
    add(5, 20, 0, 0);  // rarity 6: never on a journey
    add(6, 11, 0, 1);  // a twin in a group
    CCArray* list = CCArray::create();
    list->addObject(CCString::create("6"));
    CCDictionary* record = CCDictionary::create();
    record->setObject(list, "list");
    CCArray* groups = CCArray::create();
    groups->addObject(record);
    // Card 6 is named in the group record as well as carrying group id 1, so both sources agree
    // that it is in a group.
    home->setGroups(groups);
    // Card 2 is on its journey.
    RecordingServices fake;
    fake.journey.heroAnswer = home->findCard(2);
    auto ids = [](CCArray* cards) {
        std::vector<int> out;
        CCObject* o = nullptr;
        CCARRAY_FOREACH(cards, o) out.push_back(static_cast<HomeCardDelegate*>(o)->getCardId());
        // Sorted by card id, so these checks cover which cards are offered and not their order.
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(std::vector<int>({1, 3, 4, 6}), ids(home->getJourneyCandidates()));
    // The journey's hero is cleared so that card 2 is no longer away when the sacrifice is asked
    // for.
    fake.journey.heroAnswer = nullptr;
    EXPECT_EQ(std::vector<int>({2}), ids(home->getSacrificeCandidates(home->findCard(1))));
}

// The oldest card is the one with the lowest card id, not the one added first: 7 arrives after 9
// and is still the one that changes. Its hero id goes from 44 to 292, and the other copy stays as
// it was.
TEST_F(CollectionTest, TheTutorialHeroEvolvesItsOldestCard) {
    home->gainItem(9, 15, 44, 1, 5, 1, 0, 0);
    home->gainItem(7, 15, 44, 1, 5, 1, 0, 0);
    home->evolveTutorialHero();
    EXPECT_EQ(292, home->findCard(7)->getHeroId());
    EXPECT_EQ(1, home->findCard(7)->getRarity());
    EXPECT_EQ(44, home->findCard(9)->getHeroId());
}

}  // namespace
