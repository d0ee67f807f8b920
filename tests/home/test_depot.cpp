// The depot over the home test database: its two lists and statistics, the sell slot filled by
// dragging whole items and parts of stacks, batch mode with its pre-selection and totals, and the
// sale's requests and replies (the HTTP manager records requests and answers none).
#include <chrono>
#include <climits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "HomeSceneFixture.h"
#include "home/CGameItemCard.h"
#include "home/DepotRules.h"
#include "home/DepotScene.h"
#include "home/EquipCard.h"
#include "home/HeroTableViewCell.h"
#include "net/GameServerPeer.h"
#include "support/RecordingServices.h"
#include "ui/CGameMsgboxLayer.h"
#include "ui/CGameNormalButton.h"
#include "ui/ChooseNumLayer.h"
#include "ui/NewTableView.h"
#include "ui/NumberSelector.h"
#include "ui/ScrollingObjectView.h"

USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Sets the delegate's fields straight from its arguments, so a case picks its own type, ids,
// count, price and rarity without reading a database row.
class PricedItem : public HomeCardDelegate {
public:
    PricedItem(int type, int cardId, int staticId, int count, float price, int rarity = 1) {
        m_itemType = type;
        m_cardId = cardId;
        m_staticId = staticId;
        m_count = count;
        m_sellPrice = price;
        m_rarity = rarity;
    }
};

// Takes over the caller's reference to each item: `new` leaves a count of one, addObject adds the
// array's own, and the release leaves the array as sole owner. Pass freshly made items only, and
// don't use an item once its array is gone. The array itself is autoreleased.
CCArray* itemsOf(std::vector<HomeCardDelegate*> items) {
    CCArray* array = CCArray::create();
    for (HomeCardDelegate* item : items) {
        array->addObject(item);
        item->release();
    }
    return array;
}

// Reads the counts in list order, so one comparison checks the entries, their sizes and their
// order. The cast is unchecked, so the list may hold nothing but HomeCardDelegate objects.
std::vector<int> countsOf(CCArray* list) {
    std::vector<int> counts;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(list, o) counts.push_back(static_cast<HomeCardDelegate*>(o)->getCount());
    return counts;
}

std::vector<int> typesOf(CCArray* list) {
    std::vector<int> types;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(list, o) types.push_back(static_cast<HomeCardDelegate*>(o)->getItemType());
    return types;
}

// splitIntoPacks fills two output lists: one for the item bag, one for the hero cards. With a pack
// size of 10, a stack of 23 becomes 10, 10 and 3, an exact multiple leaves no empty rest, and a
// count of 0 adds no entry at all.
TEST(DepotRules, StacksSplitIntoPacksAndUniqueItemsStayWhole) {
    struct Case {
        int count;
        std::vector<int> packs;
    };
    const Case cases[] = {{23, {10, 10, 3}}, {20, {10, 10}}, {7, {7}}, {0, {}}, {1, {1}}};
    for (const Case& c : cases) {
        CCArray* items = CCArray::create();
        CCArray* cards = CCArray::create();
        depot::splitIntoPacks(itemsOf({new PricedItem(2, 1, 5, c.count, 50)}), 10, items, cards);
        EXPECT_EQ(c.packs, countsOf(items)) << c.count << " gems";
        EXPECT_EQ(0u, cards->count());
    }
    CCArray* items = CCArray::create();
    CCArray* cards = CCArray::create();
    // Type 24 and type 15 each pass through as one whole entry. Only type 15 goes to the card
    // list, so the type decides the list as well as whether an item is split.
    depot::splitIntoPacks(itemsOf({new PricedItem(24, 81, 701, 1, 40), new PricedItem(15, 7, 11, 1, 5)}), 10, items,
                          cards);
    EXPECT_EQ(std::vector<int>{24}, typesOf(items));
    EXPECT_EQ(std::vector<int>{15}, typesOf(cards));
}

// The running total is cut to an integer after each item is added, so the order of adding and
// cutting matters. Two items at 1.5 give 0 + 1.5 = 1, then 1 + 1.5 = 2, where a single cut at the
// end would give 3. Three pieces at 12.5 make 37.5, cut to 37, so the count is multiplied in
// before the cut.
TEST(DepotRules, TheBatchTotalTruncatesAfterEveryItem) {
    EXPECT_EQ(2, depot::batchTotal(itemsOf({new PricedItem(3, -1, 4, 1, 1.5f), new PricedItem(3, -1, 4, 1, 1.5f)})));
    EXPECT_EQ(37, depot::batchTotal(itemsOf({new PricedItem(3, -1, 4, 3, 12.5f)})));
    EXPECT_EQ(0, depot::batchTotal(CCArray::create()));
    // This item lives on the stack and is passed by address. It must not go through itemsOf, which
    // would release it.
    PricedItem partial(3, -1, 4, 3, 12.5f);
    EXPECT_EQ(37, depot::saleValue(&partial));
}

// The field item_id changes its meaning with the type. Types 15 and 24 send the card id, here 7
// and 81, while type 2 sends the static id 5 because its card id is -1. The text is compared
// exactly, so field order and the lack of spaces count too, and an empty selection gives an empty
// array rather than an empty string.
TEST(DepotRules, TheBatchBodyNamesUniqueItemsByCardAndStacksByStaticId) {
    CCArray* selection = itemsOf({new PricedItem(15, 7, 11, 1, 5), new PricedItem(2, -1, 5, 10, 50),
                                  new PricedItem(24, 81, 701, 1, 40)});
    EXPECT_EQ("[{\"item_caty\":15,\"item_id\":7,\"item_num\":1},{\"item_caty\":2,\"item_id\":5,\"item_num\":10},"
              "{\"item_caty\":24,\"item_id\":81,\"item_num\":1}]",
              depot::sellAllJson(selection));
    EXPECT_EQ("[]", depot::sellAllJson(CCArray::create()));
}

// The mapping from profession to recipe type isn't in numerical order: 6 gives 3 and 7 gives 2. A
// profession of 0 gives 0.
TEST(DepotRules, ProfessionsSpareTheirOwnMaterials) {
    EXPECT_EQ(1, depot::professionRecipeType(5));
    EXPECT_EQ(3, depot::professionRecipeType(6));
    EXPECT_EQ(2, depot::professionRecipeType(7));
    EXPECT_EQ(0, depot::professionRecipeType(0));
    // A hero card of rarity 2 is ticked and one of rarity 3 is not. The gem stays unticked even at
    // rarity 1, so low rarity alone isn't enough: the type has to qualify as well.
    PricedItem lowHero(15, 7, 11, 1, 5, 2), highHero(15, 8, 12, 1, 5, 3), lowGem(2, -1, 5, 1, 50, 1);
    EXPECT_TRUE(depot::isPreselected(&lowHero, 0));
    EXPECT_FALSE(depot::isPreselected(&highHero, 6));
    EXPECT_FALSE(depot::isPreselected(&lowGem, 6));
}

class DepotTest : public hometest::HomeSceneTest {
protected:
    // Sets the pack size to 10 for the scene tests. Every list length and index below depends on
    // it, such as the 23 gems shown as 10, 10 and 3.
    std::string extraSql() override {
        return "INSERT INTO StaticData VALUES ('ITEM_PACK','10',NULL);";
    }
    // The base set-up comes first because the later steps use the player and the home data. The
    // cards must be in place before the journey's answer is set, since that answer is looked up
    // among them.
    void SetUp() override {
        HomeSceneTest::SetUp();
        fake.emplace();
        allowBatchSelling(true);
        HomeData* home = HomeData::getInstance();
        // Cards 1 to 3 of the fixture are free; 4 is on the journey, 5 in a group, 6 in training.
        home->setCards(CGameJsonHelper::parseArray(
            R"([{"id":"1","cid":"11","level":"5"},{"id":"2","cid":"12","level":"7"},{"id":"3","cid":"13","level":"9"},
                {"id":"4","cid":"11","level":"3"},{"id":"5","cid":"20","level":"3","group_id":"1"},
                {"id":"6","cid":"12","level":"3","status":"1"}])"));
        // Keys are static ids and values are counts. These are whole holdings: the depot makes its
        // own packs from them, so the 12 pieces of material 31 show up as entries of 10 and 2.
        home->setGems(dict({{"5", "23"}}));
        home->setPotions(dict({{"4", "3"}}));
        home->setMaterials(dict({{"31", "12"}}));
        CCArray* equipment = CCArray::create();
        equipment->addObject(CGameJsonHelper::parseArray(R"(["81","701","1"])"));
        home->setEquipment(equipment);
        CCArray* weapons = CCArray::create();
        weapons->addObject(CGameJsonHelper::parseArray(R"(["91","3","0"])"));
        home->setWeapons(weapons);
        player->setCoins(100);
        // Card 4's row looks like that of a free card. This answer from the recorded journey
        // service is what puts it on the journey.
        fake->journey.heroAnswer = home->findCard(4);
    }
    // Undoes the set-up in reverse, so the recording services are gone before the base takes down
    // what it built.
    void TearDown() override {
        fake.reset();
        HomeSceneTest::TearDown();
    }
    // Each pair reads key first, then value, while setObject takes the value first. Both are text,
    // as in the parsed JSON. The dictionary is autoreleased.
    static CCDictionary* dict(std::initializer_list<std::pair<const char*, const char*>> pairs) {
        CCDictionary* d = CCDictionary::create();
        for (const auto& p : pairs) d->setObject(CCString::create(p.second), p.first);
        return d;
    }
    // The frames let the scene change take effect and the table lay out its cells. Without them
    // cellAt could be asked before there is a cell to return.
    DepotScene* openDepot() {
        DepotScene* depot = DepotScene::create();
        replaceScene(depot);
        frames(3);
        return depot;
    }
    // Returns null when the table has no cell at the index or one of another class, so check the
    // result before building a drag node from it.
    HeroTableViewCell* cellAt(DepotScene* depot, unsigned index) {
        return dynamic_cast<HeroTableViewCell*>(depot->getTable()->cellAtIndex(index));
    }
    // Drags the entry at a list index into the sell slot; a stack asks how many.
    void dragToSlot(DepotScene* depot, unsigned index, int count = 1) {
        // The failed assertions here leave only this helper, not the calling test, which then goes
        // on with the slot unchanged.
        HeroTableViewCell* cell = cellAt(depot, index);
        ASSERT_NE(nullptr, cell) << "no cell at " << index;
        CCNode* node = depot->createDragNode(cell);
        depot->addChild(node, 10);
        // The point (300, 500) lies above the list strip, so the depot takes the drop and returns
        // true. That is also the answer when it first opens a box to ask something.
        ASSERT_TRUE(depot->dropped(depot->getTable(), node, ccp(300, 500)));
        // A box appears only where the depot has to ask for a count, so for a whole item the count
        // argument has no effect. The chosen number goes straight to the depot instead of through
        // the reel, and the box is then removed by hand. A count of 0 would leave the box open.
        if (depot->getChildByTag(DepotScene::kBoxTag) && count > 0) {
            depot->onCountChosen(count);
            depot->getChildByTag(DepotScene::kBoxTag)->removeFromParent();
        }
        frames(12);
    }
    // Finds the first gem entry holding exactly this count. Counts change with every drag: once 3
    // are taken from the first pack of 10, the same call finds the second pack. Keep the index
    // when a test means to stay on one entry. If nothing matches, it returns CC_INVALID_INDEX.
    unsigned indexOfGem(DepotScene* depot, int count) {
        CCArray* list = depot->getItemList();
        for (unsigned i = 0; i < list->count(); ++i) {
            auto* item = static_cast<HomeCardDelegate*>(list->objectAtIndex(i));
            if (item->getItemType() == 2 && item->getCount() == count) return i;
        }
        return CC_INVALID_INDEX;
    }
    // The VIP level's privilege of selling in batches.
    void allowBatchSelling(bool allowed) {
        // The row is edited as a copy, so the change has no effect until setLevelRow puts it back.
        CGameVIPData row = player->getVipData().getLevelRow();
        row.setEnableBatchSell(allowed);
        player->getVipData().setLevelRow(row);
    }
    // Optional, so that it can be built after the base set-up and destroyed before the base
    // teardown, rather than with the fixture object.
    std::optional<RecordingServices> fake;
};

// Eight entries come from one piece of equipment, three gem packs, one potion stack, two material
// packs and one weapon, in that order. The statistics follow another rule than the card list: they
// count all six cards, including the three that can't be sold.
TEST_F(DepotTest, TheBagsListWhatMaySellAndTheStatisticsCountEveryCard) {
    DepotScene* depot = openDepot();
    EXPECT_EQ((std::vector<int>{24, 2, 2, 2, 3, 4, 4, 26}), typesOf(depot->getItemList()));
    EXPECT_EQ((std::vector<int>{1, 10, 10, 3, 3, 10, 2, 1}), countsOf(depot->getItemList()));
    ASSERT_EQ(3u, depot->getCardList()->count()) << "journey, group and training cards stay out";
    EXPECT_EQ(6, depot->getHeroCount());
    EXPECT_EQ(1, depot->getRarityCount(6));
    // Cards 1 and 4 share cid 11 and cards 2 and 6 share cid 12, which gives the two pairs. With
    // the two single cards the four counts add up to the six heroes.
    EXPECT_EQ(2, depot->getRarityCount(2));
    EXPECT_EQ(2, depot->getRarityCount(3));
    EXPECT_EQ(1, depot->getRarityCount(4));
    auto* stat = dynamic_cast<CCLabelTTF*>(depot->getStatisticsPanel()->getChildByTag(0));
    ASSERT_NE(nullptr, stat);
    EXPECT_STREQ("1", stat->getString());
    EXPECT_EQ(8u, depot->numberOfCellsInTableView(depot->getTable()));
    EXPECT_FALSE(depot->isSellEnabled());
}

// Repeated drags from one entry add up in the slot while the entry shrinks by the same amount, so
// slot and entry always hold 10 between them here: 3 and 7, then 5 and 5, then 10 and 0. The total
// follows the slot's count at 50 a gem, so 3 gems give 150.
TEST_F(DepotTest, PartsOfOneStackGatherInTheSlotAndTheLastPartEmptiesTheEntry) {
    DepotScene* depot = openDepot();
    const unsigned first = indexOfGem(depot, 10);
    auto* entry = static_cast<HomeCardDelegate*>(depot->getItemList()->objectAtIndex(first));
    dragToSlot(depot, first, 3);
    ASSERT_NE(nullptr, depot->getSlotItem());
    EXPECT_EQ(3, depot->getSlotItem()->getCount());
    EXPECT_EQ(7, entry->getCount());
    // The slot remembers the entry its part came from. That link decides whether the next drag
    // adds to the slot or gives the part back first.
    EXPECT_EQ(entry, depot->getSlotOrigin());
    EXPECT_EQ(150, depot->getSellTotal());
    EXPECT_TRUE(depot->isSellEnabled());

    dragToSlot(depot, first, 2);
    EXPECT_EQ(5, depot->getSlotItem()->getCount());
    EXPECT_EQ(5, entry->getCount());
    const unsigned before = depot->getItemList()->count();
    // Taking the last 5 empties the entry, so it leaves the list and the slot's origin becomes
    // null. The raw pointer `entry` isn't read after this, because the list has let go of it.
    dragToSlot(depot, first, 5);
    EXPECT_EQ(10, depot->getSlotItem()->getCount());
    EXPECT_EQ(before - 1, depot->getItemList()->count()) << "the emptied entry leaves the list";
    EXPECT_EQ(nullptr, depot->getSlotOrigin());
}

// The slot holds parts of one entry at a time. Dragging the equipment first puts the 3 gems back
// on their own entry, 7 + 3 = 10, and only then fills the slot, so the total becomes the
// equipment's 40 and not 190.
TEST_F(DepotTest, AnotherEntryGivesTheSlotsPartBackFirst) {
    DepotScene* depot = openDepot();
    const unsigned first = indexOfGem(depot, 10);
    auto* entry = static_cast<HomeCardDelegate*>(depot->getItemList()->objectAtIndex(first));
    dragToSlot(depot, first, 3);
    dragToSlot(depot, 0);  // the equipment piece
    EXPECT_EQ(10, entry->getCount());
    ASSERT_NE(nullptr, depot->getSlotItem());
    EXPECT_EQ(24, depot->getSlotItem()->getItemType());
    EXPECT_EQ(40, depot->getSellTotal());

    // A whole item replaced by part of a stack goes back to its former place.
    dragToSlot(depot, indexOfGem(depot, 10), 4);
    // The equipment had left index 0 and the gem packs had moved up. It comes back at index 0 and
    // not at the end, so its former position is kept while it sits in the slot.
    EXPECT_EQ(24, static_cast<HomeCardDelegate*>(depot->getItemList()->objectAtIndex(0))->getItemType());
    EXPECT_EQ(4, depot->getSlotItem()->getCount());
}

TEST_F(DepotTest, DropsOnTheListStripAndMovesOfTheSlotCardReturnItems) {
    DepotScene* depot = openDepot();
    HeroTableViewCell* cell = cellAt(depot, 0);
    CCNode* node = depot->createDragNode(cell);
    depot->addChild(node);
    // The strip's upper edge belongs to the list: a drop exactly at kListTop is refused. The table
    // then reports the node as returned, and that second call makes the entry's card fully opaque
    // again.
    EXPECT_FALSE(depot->dropped(depot->getTable(), node, ccp(300, DepotScene::kListTop)));
    depot->dragReturned(depot->getTable(), node, CCPointZero);
    EXPECT_EQ(255, cell->getCard()->getOpacity());
    node->removeFromParent();

    dragToSlot(depot, 0);
    // A whole item leaves the list as soon as it enters the slot, so the list drops from 8 to 7
    // entries.
    EXPECT_EQ(7u, depot->getItemList()->count());
    CCNode* slotCard = depot->getSellSlot()->getChildByTag(DepotScene::kSlotCardTag);
    ASSERT_NE(nullptr, slotCard);
    // Ending the slot card's move at y = 100, down in the list's area, counts as taking the item
    // out. The item returns to its old index, the list is back at 8 and the total at 0.
    EXPECT_TRUE(depot->onCardMoveEnded(slotCard, ccp(500, 100), false));
    frames(2);
    EXPECT_EQ(nullptr, depot->getSlotItem());
    EXPECT_EQ(8u, depot->getItemList()->count());
    EXPECT_EQ(24, static_cast<HomeCardDelegate*>(depot->getItemList()->objectAtIndex(0))->getItemType());
    EXPECT_EQ(0, depot->getSellTotal());
}

// Changing bags empties the slot in another way than a new drag does: the 3 gems aren't merged
// into their pack, which stays at 7, but are appended as a ninth entry of 3.
TEST_F(DepotTest, SwitchingBagsAppendsTheSlotsPartAsAnEntryOfItsOwn) {
    DepotScene* depot = openDepot();
    const unsigned before = depot->getItemList()->count();
    dragToSlot(depot, indexOfGem(depot, 10), 3);
    depot->onCardTab();
    EXPECT_TRUE(depot->isSwitching());
    EXPECT_EQ(before + 1, depot->getItemList()->count());
    EXPECT_EQ(3, static_cast<HomeCardDelegate*>(depot->getItemList()->lastObject())->getCount());
    // The shown bag changes at once, but the switch takes some frames, and a tab pressed in that
    // time is ignored. The 40 frames let it finish, after which the table counts the three cards.
    depot->onItemTab();  // during the switch: nothing
    EXPECT_FALSE(depot->isShowingItems());
    frames(40);
    EXPECT_FALSE(depot->isSwitching());
    EXPECT_EQ(3u, depot->numberOfCellsInTableView(depot->getTable()));
}

// Cancelling must undo all that the drop began: close the box, remove the dragged node, make the
// entry's card opaque again and leave slot, count and total as they were.
TEST_F(DepotTest, TheCountChoosersCancelKeepsTheWholeStackInTheList) {
    DepotScene* depot = openDepot();
    const unsigned first = indexOfGem(depot, 10);
    auto* entry = static_cast<HomeCardDelegate*>(depot->getItemList()->objectAtIndex(first));
    HeroTableViewCell* cell = cellAt(depot, first);
    ASSERT_NE(nullptr, cell);
    CCNode* node = depot->createDragNode(cell);
    depot->addChild(node, 10);
    // The extra reference keeps the node alive after the depot removes it, so that its null parent
    // can be read below. The release after that check balances it.
    node->retain();  // to see it leave
    ASSERT_TRUE(depot->dropped(depot->getTable(), node, ccp(300, 500)));
    auto* chooser = dynamic_cast<ChooseNumLayer*>(depot->getChildByTag(DepotScene::kBoxTag));
    ASSERT_NE(nullptr, chooser);
    CGameNormalButton* cancel = nullptr;
    CCObject* child = nullptr;
    // The chooser gives access to its OK button only, so the cancel button is found as the other
    // CGameNormalButton among its children. With a third such button the last one would win, and
    // this loop would need a stricter test.
    CCARRAY_FOREACH(chooser->getChildren(), child) {
        auto* button = dynamic_cast<CGameNormalButton*>(child);
        if (button && button != chooser->getOkButton()) cancel = button;
    }
    ASSERT_NE(nullptr, cancel);
    // If the two buttons overlapped, the tap below could land on OK and the test would no longer
    // show what cancelling does.
    EXPECT_FALSE(cancel->boundingBox().intersectsRect(chooser->getOkButton()->boundingBox()));
    // The finger on the cancel button, as the player taps it.
    const CCPoint at = chooser->convertToWorldSpace(cancel->getPosition());
    touch(kCCTouchPhaseBegan, at.x, at.y);
    touch(kCCTouchPhaseEnded, at.x, at.y);
    frames(3);
    EXPECT_EQ(nullptr, depot->getChildByTag(DepotScene::kBoxTag));
    EXPECT_EQ(nullptr, depot->getSlotItem());
    EXPECT_EQ(10, entry->getCount());
    EXPECT_EQ(nullptr, node->getParent());
    node->release();
    EXPECT_EQ(255, cellAt(depot, first)->getCard()->getOpacity());
    EXPECT_EQ(0, depot->getSellTotal());
}

// The count chooser over the stand-ins of the art's own sizes, as the game shows it: its reel's
// numbers sit a third of the reel's frame apart, so that neighbours never run into each other.
class DepotChooserTest : public DepotTest {
protected:
    // The image sizes must be listed before the base set-up, so that everything loaded from then
    // on gets its real dimensions.
    void SetUp() override {
        testsupport::useListedImageSizes();
        DepotTest::SetUp();
    }
    // The texture cache is shared by the whole program, so the sizes are cleared for the tests
    // that follow, once the scene that used them is gone.
    void TearDown() override {
        DepotTest::TearDown();
        CCTextureCache::clearPlaceholderSizes();
    }
};

TEST_F(DepotChooserTest, TheCountChoosersNumbersLieApart) {
    DepotScene* depot = openDepot();
    const unsigned first = indexOfGem(depot, 10);
    HeroTableViewCell* cell = cellAt(depot, first);
    ASSERT_NE(nullptr, cell);
    CCNode* node = depot->createDragNode(cell);
    depot->addChild(node, 10);
    ASSERT_TRUE(depot->dropped(depot->getTable(), node, ccp(300, 500)));
    auto* chooser = dynamic_cast<ChooseNumLayer*>(depot->getChildByTag(DepotScene::kBoxTag));
    ASSERT_NE(nullptr, chooser);
    frames(3);
    ASSERT_NE(nullptr, chooser->getSelector());
    ScrollingObjectView* reel = chooser->getSelector()->getReel();
    // Each number's label on the screen, by its item's place on the reel.
    auto labelBox = [&](int index) {
        // The label's bounding box is in its item's coordinates, and the item's world transform
        // brings it to the screen, so boxes from different items can be compared. A missing item
        // gives an empty rectangle, which fails the height check below instead of passing as not
        // overlapping.
        CCNode* item = reel->objectAtIndex(index);
        CCNode* label = item ? static_cast<CCNode*>(item->getChildren()->objectAtIndex(0)) : nullptr;
        return label ? CCRectApplyAffineTransform(label->boundingBox(), item->nodeToWorldTransform()) : CCRect();
    };
    // The reel opens on the stack's count, its neighbours 9 below and 1 (wrapped round) above.
    EXPECT_EQ(10, chooser->getSelector()->getNumber());
    // Index n holds the number n + 1, so the pairs are 9 and 10, 10 and 1 across the wrap, and 1
    // and 2. The middle pair matters most, since its items are at opposite ends of the reel's list
    // and adjacent only on the screen.
    for (auto [a, b] : {std::pair{8, 9}, std::pair{9, 0}, std::pair{0, 1}}) {
        const CCRect one = labelBox(a), other = labelBox(b);
        ASSERT_GT(one.size.height, 0) << a + 1;
        EXPECT_FALSE(one.intersectsRect(other)) << a + 1 << " and " << b + 1 << " overlap: y " << one.getMinY()
                                                << ".." << one.getMaxY() << " and " << other.getMinY() << ".."
                                                << other.getMaxY();
    }
}

// The drop is accepted, yet the slot stays empty until the question is answered. The equipment is
// put on before the depot opens, and the card keeps its own reference to the piece. Calling
// onDropEquipConfirm stands for the player's yes, after which the slot holds the same card object
// and the box closes within two frames.
TEST_F(DepotTest, AHeroCardWearingEquipmentAsksBeforeItGoesToTheSlot) {
    auto* card = HomeData::getInstance()->findCard(1);
    auto* piece = new EquipCard(82, 705, 1);
    card->addEquipment(piece);
    piece->release();
    DepotScene* depot = openDepot();
    depot->onCardTab();
    frames(40);
    // The table's index is the card's position in the card list, so this lookup is valid only
    // after the switch to the cards has finished.
    HeroTableViewCell* cell = cellAt(depot, depot->getCardList()->indexOfObject(card));
    CCNode* node = depot->createDragNode(cell);
    depot->addChild(node);
    ASSERT_TRUE(depot->dropped(depot->getTable(), node, ccp(300, 500)));
    EXPECT_NE(nullptr, dynamic_cast<CGameMsgboxLayer*>(depot->getChildByTag(DepotScene::kBoxTag)));
    EXPECT_EQ(nullptr, depot->getSlotItem());
    depot->onDropEquipConfirm();
    EXPECT_EQ(card, depot->getSlotItem());
    frames(2);
    EXPECT_EQ(nullptr, depot->getChildByTag(DepotScene::kBoxTag));
}

// Without the privilege the toggle only shows the VIP tip. The same depot obeys it once the row
// allows batch selling, so the permission is read at each toggle and not kept from when the scene
// opened.
TEST_F(DepotTest, BatchModeNeedsTheVipLevelAndTicksTheLowValueEntries) {
    allowBatchSelling(false);
    DepotScene* depot = openDepot();
    depot->onBatchToggle();
    EXPECT_FALSE(depot->isBatchMode());
    EXPECT_EQ(1, fake->count("showVipTip"));
    EXPECT_TRUE(fake->saw("showVipTip:13"));

    allowBatchSelling(true);
    // With this key set, the toggle enters batch mode within the same call, which the next
    // assertion relies on.
    CCUserDefault::sharedUserDefault()->setBoolForKey("EnableBatchSellTip", true);
    depot->onBatchToggle();
    ASSERT_TRUE(depot->isBatchMode());
    // Profession 6 crafts with recipe type 3: material 31 (recipe type 1, rarity 2) is ticked, and
    // so is the rarity-2 hero card 1.
    CCArray* selection = depot->getBatchSelection();
    // The two entries of type 4 are the packs of 10 and 2 from one holding of material 31. The
    // selection spans both bags, though only one is on show.
    EXPECT_EQ((std::vector<int>{15, 4, 4}), typesOf(selection));
    EXPECT_EQ(depot::batchTotal(selection), depot->getSellTotal());
    // The twelve materials at 15 coins make 180. The hero card's price comes on top, so this is
    // only a lower bound.
    EXPECT_GE(depot->getSellTotal(), 15 * 12);
    frames(2);
    HeroTableViewCell* cell = cellAt(depot, 1);
    ASSERT_NE(nullptr, cell);
    EXPECT_NE(nullptr, cell->getChildByTag(DepotScene::kCheckBoxTag));
    // In batch mode a touch on a cell ticks it, so the table must not start a drag from it.
    EXPECT_FALSE(depot->shouldStartDrag(depot->getTable(), cell, CCPointZero));

    // A tap ticks and unticks.
    depot->tableCellTouched(depot->getTable(), cell);
    // Cell 1 is a gem pack, which wasn't preselected, so the first tap takes the selection from 3
    // to 4 and the second back to 3. The array is changed in place, so the pointer fetched earlier
    // still shows the current state.
    EXPECT_EQ(4u, selection->count());
    depot->tableCellTouched(depot->getTable(), cell);
    EXPECT_EQ(3u, selection->count());
}

// Sending the request changes nothing locally; the reply does. The HTTP manager never answers, so
// the test hands each reply to onSellReply itself.
TEST_F(DepotTest, ASaleSendsItsItemPaysTheCoinsAndLeavesTheCollection) {
    DepotScene* depot = openDepot();
    dragToSlot(depot, indexOfGem(depot, 10), 4);
    depot->sell();
    // A single sale is action 14000. The parameters come from the part in the slot, 4 gems of
    // static id 5, and not from the pack it was taken from.
    EXPECT_EQ("14000", lastAction());
    EXPECT_EQ("2", lastParam("item_caty"));
    EXPECT_EQ("5", lastParam("item_id"));
    EXPECT_EQ("4", lastParam("item_num"));

    depot->onSellReply(parse(R"({"optcode":"false","errcode":"14002"})"));
    EXPECT_EQ(1, fake->count("showErrorCode"));
    EXPECT_TRUE(fake->saw("showErrorCode:14002"));
    EXPECT_NE(nullptr, depot->getSlotItem()) << "a refused sale changes nothing";

    depot->onSellReply(parse(R"({"optcode":"true","errcode":"0","data":"200"})"));
    // The reply's data is the number of coins to add: 100 + 200 = 300.
    EXPECT_EQ(300, player->getCoins());
    EXPECT_EQ(nullptr, depot->getSlotItem());
    // The sale is taken from the whole holding, 23 - 4 = 19, and not from the pack of 10 shown in
    // the list.
    EXPECT_EQ(19, static_cast<HomeCardDelegate*>(HomeData::getInstance()->getItemList(2)->objectAtIndex(0))->getCount());
    EXPECT_EQ(1, fake->count("showFloatNotice"));
    EXPECT_FALSE(depot->isSellEnabled());
    // A sale's coins near the limit fill the purse and no more.
    player->setCoins(INT_MAX - 5);
    // INT_MAX - 5 + 200 doesn't fit in an int, so the sum has to be limited before it is stored.
    // The slot is already empty here, and the coins are paid all the same.
    depot->onSellReply(parse(R"({"optcode":"true","errcode":"0","data":"200"})"));
    EXPECT_EQ(INT_MAX, player->getCoins());
}

// The reply pays 185, which isn't the depot's own total for this selection. The purse ends at 100
// + 185 = 285, so the amount comes from the server and not from the local sum.
TEST_F(DepotTest, ABatchSaleRemovesEverySelectedEntryAndStaysInBatchMode) {
    CCUserDefault::sharedUserDefault()->setBoolForKey("EnableBatchSellTip", true);
    DepotScene* depot = openDepot();
    depot->onBatchToggle();
    ASSERT_EQ(3u, depot->getBatchSelection()->count());
    depot->sell();
    EXPECT_EQ("14001", lastAction());
    depot->onSellReply(parse(R"({"optcode":"true","errcode":"0","data":"185"})"));
    EXPECT_EQ(285, player->getCoins());
    EXPECT_TRUE(depot->isBatchMode());
    EXPECT_EQ(0u, depot->getBatchSelection()->count());
    // Hero card 1 leaves the depot's list, the home data and the statistics together, and both
    // packs of material 31 go with it, which leaves that list empty.
    EXPECT_EQ(2u, depot->getCardList()->count());
    EXPECT_EQ(nullptr, HomeData::getInstance()->findCard(1));
    EXPECT_EQ(5, depot->getHeroCount());
    EXPECT_EQ(0u, HomeData::getInstance()->getItemList(4)->count());
}


// The depot against the local game server: the batch sale goes out as plain JSON with its
// trailing zero, the single sale enciphered, and both replies pay their coins.
class DepotPeerTest : public DepotTest {
protected:
    // The peer must be running before its addresses are used. Every fixed environment is pointed
    // at it, so the requests reach it whichever environment is selected.
    void SetUp() override {
        DepotTest::SetUp();
        ASSERT_TRUE(peer.running()) << "node could not start the game server";
        for (int env = 0; env < CGameHttpSettings::kFixedEnvironments; ++env)
            CGameHttpSettings::shared().setEndpoints(env, peer.url("/api_open.php"), peer.url("/social.php"));
        // The server's world holds what the depot shows, priced by the same static data.
        peer.staticTables(databaseSql());
        // Repeats the collection from DepotTest::SetUp in the server's format. The server prices
        // and checks sales against this copy, so a change to one must be made in the other too.
        peer.player(R"({"coins":100,"collection":{"cards":[{"id":"1","cid":"11","level":"5"},
            {"id":"2","cid":"12","level":"7"},{"id":"3","cid":"13","level":"9"},{"id":"4","cid":"11","level":"3"},
            {"id":"5","cid":"20","level":"3","group_id":"1"},{"id":"6","cid":"12","level":"3","status":"1"}],
            "groups":[{"id":"1","level":"1","list":["5"]}],"equipment":[["81","701","1"]],"weapons":[["91","3","0"]],
            "items":{"2":{"5":23},"3":{"4":3},"4":{"31":12}}}})");
    }
    // The coins changing is the sign that a reply has arrived and been handled. Each round runs
    // one frame, so the game can deliver replies, then sleeps 5 ms, which gives the server at
    // least ten seconds in all. The awaited amount must differ from the current one, or the wait
    // ends at once.
    bool waitForCoins(int coins) {
        for (int i = 0; i < 2000 && player->getCoins() != coins; ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return player->getCoins() == coins;
    }
    // A plain member, so it is built before SetUp runs and destroyed after TearDown, and outlives
    // the scene that talks to it.
    nettest::GameServerPeer peer{"abcdefghijkl123"};
};

TEST_F(DepotPeerTest, BothSalesReachTheServerInTheirFormsAndPay) {
    CCUserDefault::sharedUserDefault()->setBoolForKey("EnableBatchSellTip", true);
    DepotScene* depot = openDepot();
    dragToSlot(depot, indexOfGem(depot, 10), 4);
    depot->sell();
    // Four gems of 50 coins each, as the server prices them from the same static data.
    ASSERT_TRUE(waitForCoins(300));

    depot->onBatchToggle();
    // Taken before the sale, because the accepted reply empties the selection.
    const std::string body = depot::sellAllJson(depot->getBatchSelection());
    depot->sell();
    // Hero 1 (rarity 2, level 5: 150 x 1.3^4 + 200 x 5) and twelve materials of 15 coins.
    ASSERT_TRUE(waitForCoins(1908));
    // The hero brings 428.4 + 1000, cut to 1428, and the materials 180, so 300 + 1608 = 1908. Both
    // replies have been handled by now, so the server's record must hold exactly two requests, in
    // sending order.
    Json::Value seen = peer.requests();
    ASSERT_EQ(2u, seen.size());
    EXPECT_TRUE(seen[0]["enciphered"].asBool());
    EXPECT_EQ("index/sell", seen[0]["module"].asString() + "/" + seen[0]["action"].asString());
    EXPECT_EQ("4", nettest::GameServerPeer::param(seen[0], "item_num"));
    EXPECT_FALSE(seen[1]["enciphered"].asBool());
    EXPECT_TRUE(seen[1]["signOk"].asBool());
    // The zero byte is part of the body as sent. It is appended as a character, since a string
    // literal would end before it. The signature is accepted with that byte in place.
    EXPECT_EQ(body + '\0', seen[1]["body"].asString());
    EXPECT_EQ(0u, depot->getBatchSelection()->count());
}

}  // namespace
