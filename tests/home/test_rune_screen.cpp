// The rune screen: placing a hero, what the list then offers, the property panel and the change a
// dragged piece brings, equipping, replacing and taking off pieces and weapons against the game
// server with the bookkeeping across the hero, the list and the collection, and one-key equip.
#include <gtest/gtest.h>

#include <utility>

#include "EquipmentFixture.h"
#include "home/EquipCard.h"
#include "home/EquipPropertyPanel.h"
#include "home/EquipRanking.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeItemRuneLayer.h"
#include "home/HomeLayer.h"
#include "home/ItemCardInfoLayer.h"
#include "home/MaterialLayer.h"
#include "home/OneKeyEquip.h"
#include "home/RuneListLayer.h"
#include "player/FTUEManager.h"
#include "ui/CGameMsgboxLayer.h"
#include "ui/CGameNormalButton.h"
#include "ui/CGamePVPUnpackChooseButton.h"
#include "ui/NewTableView.h"

// Plays the rune screen against a game server peer that starts with the same heroes, group and
// bags. Each test places a hero first, because only then does the list offer pieces instead of
// heroes. A piece is then dragged, dropped and confirmed, and once the reply has come the same
// change is looked for in the hero, the shown list, the HomeData collection and the panel's slots.
// Replies come from the peer's own state unless a test scripts one with answer. The number formats
// of the property panel are checked without any scene.
USING_NS_CC;
USING_NS_CC_EXT;

namespace {

// Keeps the order of the array, which the tests on list places depend on. A null array gives an
// empty vector.
std::vector<int> cardIds(CCArray* items) {
    std::vector<int> ids;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(items, o) ids.push_back(static_cast<HomeCardDelegate*>(o)->getCardId());
    return ids;
}

// The card id of the piece a hero wears in a part; -1 when it wears none there (or is no hero).
int wornId(HomeCard* hero, int part) {
    EquipCard* worn = hero ? hero->getEquipByPart(part) : nullptr;
    return worn ? worn->getCardId() : -1;
}

// Compares card ids and not static ids, so pieces of one kind, such as 9203 and 9209 that are both
// 817, are told apart.
bool holds(CCArray* items, int cardId) {
    for (int id : cardIds(items))
        if (id == cardId) return true;
    return false;
}

class RuneScreenTest : public hometest::EquipmentPeerTest {
protected:
    void SetUp() override {
        EquipmentPeerTest::SetUp();
        HomeData* home = HomeData::getInstance();
        // Hero 4 (level 30, band 21 to 30) wears piece 9100 (part 1, level 21, hp 40) and is grouped.
        home->setCards(CGameJsonHelper::parseArray(
            R"([{"id":"1","cid":"11","level":"5"},{"id":"2","cid":"12","level":"7"},
                {"id":"4","cid":"20","level":"30","group_id":"1","equip":{"9100":"811"}}])"));
        // The link is given from both sides: the hero carries group_id 1 and the group lists hero
        // 4. Being grouped is what makes an equip send the fight score afterwards.
        home->setGroups(CGameJsonHelper::parseArray(R"([{"id":"1","level":"1","list":["4"]}])"));
        // Each entry begins with the card id and the static id. Kind 817 is of level 1 and lies
        // below hero 4's band, and 9207 lies above the hero's level, so neither is offered to hero
        // 4.
        home->setEquipment(CGameJsonHelper::parseArray(
            R"([["9201","818","0"],["9202","812","0"],["9203","817","0"],["9204","814","0"],
                ["9205","819","0"],["9206","816","0"],["9207","820","0"],["9208","701","0"],
                ["9209","817","0"]])"));
        // Card id first, then weapon id: 9303 is weapon 3. The hero reports the two through
        // separate getters.
        home->setWeapons(CGameJsonHelper::parseArray(R"([["9301","4","0"],["9302","5","0"],["9303","3","0"]])"));
        // The server's world holds the same heroes, group, bags and static data.
        peer.staticTables(databaseSql());
        peer.player(R"({"collection":{"cards":[{"id":"1","cid":"11","level":"5"},{"id":"2","cid":"12","level":"7"},
            {"id":"4","cid":"20","level":"30","group_id":"1","equip":{"9100":"811"}}],
            "groups":[{"id":"1","level":"1","list":["4"]}],
            "equipment":[["9201","818","0"],["9202","812","0"],["9203","817","0"],["9204","814","0"],["9205","819","0"],
                         ["9206","816","0"],["9207","820","0"],["9208","701","0"],["9209","817","0"]],
            "weapons":[["9301","4","0"],["9302","5","0"],["9303","3","0"]]}})");
        // Every drop asks first: the tutorial's one pass is used up.
        FTUEManager::getInstance()->skipNextConfirm = false;
        // Opened only now, so that the screen builds its list from the heroes and bags set above.
        screen = open(2);
        list = screen->getListPanel();
        rune = dynamic_cast<HomeItemRuneLayer*>(screen->getHomeArea()->getOperateLayer());
        // A fatal failure in SetUp keeps the test body from running, so the tests can use rune
        // without checking it again.
        ASSERT_NE(nullptr, rune);
        panel = rune->getEquipmentPanel();
        seconds(0.5);
    }
    // Finds the piece or hero in what the list offers at the moment, and gives null when it is not
    // there. The new node is a child of the screen. It stays there until a drop takes it or the
    // caller removes it.
    CCNode* dragNode(int cardId) {
        const std::vector<int> ids = cardIds(list->getItems());
        for (unsigned i = 0; i < ids.size(); ++i) {
            if (ids[i] != cardId) continue;
            // The table keeps cells only for rows in view, so it is scrolled to the row before its
            // cell is asked for.
            list->getTable()->setContentOffset(list->getTable()->contentOffsetForIndex(i));
            CCTableViewCell* cell = list->getTable()->cellAtIndex(i);
            if (!cell) return nullptr;
            CCNode* node = list->createDragNode(cell);
            screen->addChild(node, 10001);
            return node;
        }
        return nullptr;
    }
    // Drops the hero on the rune area above the list. The result says only that some hero is
    // placed, and a refused node stays on the screen.
    bool placeHero(int cardId = 4) {
        CCNode* node = dragNode(cardId);
        if (!node || !list->dropped(list->getTable(), node, ccp(300, 500))) return false;
        seconds(0.5);
        return rune->getHero() != nullptr;
    }
    // A list piece dragged onto its slot and confirmed; true once the reply has come.
    bool equip(int cardId) {
        CCNode* node = dragNode(cardId);
        if (!node) return false;
        auto* cell = dynamic_cast<CCTableViewCell*>(node);
        // The panel learns of the drag first, as it does under a real finger: the piece starts
        // over the list at height 100 and is let go over the slots at height 500.
        panel->shouldStartDrag(list->getTable(), cell, ccp(300, 100));
        if (!rune->dropped(list->getTable(), node, ccp(600, 500))) return false;
        seconds(0.5);
        // The confirmation box is only recorded, so its confirm handler is called directly.
        panel->onConfirmEquip(nullptr);
        // True means that a reply came, not that the server agreed: after a refusal equip gives
        // true as well.
        return waitForReply();
    }
    // Looked up anew on each call, and hero 4 even when a test has placed another one.
    HomeCard* hero() { return HomeData::getInstance()->findCard(4); }
    // A slot's tag is its part number, with 7 for the weapon. Null stands for an empty slot as
    // well as for a missing one.
    CCNode* slotCard(int part) {
        CCNode* slot = panel->getChildByTag(part);
        return slot ? slot->getChildByTag(RuneListLayer::kSlotCardTag) : nullptr;
    }
    std::string propertyLabel(int tag) {
        auto* label = dynamic_cast<CCLabelTTF*>(rune->getPropertyPanel()->getChildByTag(tag));
        // A missing label gives "(none)", so it cannot be mistaken for one that is there with an
        // empty text, which is how an unchanged row looks.
        return label ? label->getString() : "(none)";
    }
    HomeScene* screen = nullptr;
    MaterialLayer* list = nullptr;
    HomeItemRuneLayer* rune = nullptr;
    RuneListLayer* panel = nullptr;
    bool captureBoxes() const override { return true; }
    // A reference into the base's log, so boxes recorded later show up here without copying.
    std::vector<std::string>& boxes = log.boxes;
};

TEST_F(RuneScreenTest, APlacedHeroIsOfferedItsBandsEquipmentThenItsWeapons) {
    EXPECT_FALSE(rune->getPropertyPanel()->isVisible());
    EXPECT_FALSE(panel->getOneKeyButton()->isEnabled());
    ASSERT_TRUE(placeHero());
    EXPECT_EQ(hero(), rune->getHero());
    // Only the first six ids are sorted: the order among the equipment is left open, while the
    // three weapons must still follow it in their own order.
    EXPECT_EQ((std::vector<int>{9201, 9202, 9204, 9205, 9206, 9208, 9301, 9302, 9303}),
              [&] {
                  std::vector<int> ids = cardIds(list->getItems());
                  std::sort(ids.begin(), ids.begin() + 6);
                  return ids;
              }());
    // The list counts as equipment, type 24, although weapons stand at its end.
    EXPECT_EQ(24, list->getItemType());
    // Slots: part 1 worn, the others empty with their "+"; the weapon slot never has one.
    ASSERT_NE(nullptr, slotCard(1));
    EXPECT_EQ(nullptr, slotCard(2));
    EXPECT_FALSE(panel->getChildByTag(RuneListLayer::kPlusTagBase + 1)->isVisible());
    EXPECT_TRUE(panel->getChildByTag(RuneListLayer::kPlusTagBase + 2)->isVisible());
    EXPECT_EQ(nullptr, panel->getChildByTag(RuneListLayer::kPlusTagBase + 7));
    EXPECT_TRUE(panel->getOneKeyButton()->isEnabled());
    EXPECT_STREQ("equip.star.level.2", panel->getStarLabel()->getString());
    // The property panel: hp +40 from piece 9100, nothing else.
    EXPECT_TRUE(rune->getPropertyPanel()->isVisible());
    EXPECT_EQ("+40", propertyLabel(EquipPropertyPanel::kValueTagBase + 1));
    EXPECT_EQ("+0", propertyLabel(EquipPropertyPanel::kValueTagBase + 2));
    EXPECT_EQ("+0.00%", propertyLabel(EquipPropertyPanel::kValueTagBase + 3));

    // A second hero is refused while one is placed.
    CCNode* second = dragNode(1);
    EXPECT_EQ(nullptr, second);  // the list offers pieces now, not heroes
    // The list can no longer supply a hero, so the drop is offered to the layer directly. Null
    // means it was refused.
    EXPECT_EQ(nullptr, rune->acceptDrop(nullptr, HomeData::getInstance()->findCard(1), 0, ccp(300, 500), nullptr));
}

TEST_F(RuneScreenTest, WhileTheHeroStepRunsOnlyTheFirstHeroMayBeDropped) {
    ASSERT_TRUE(runTutorialStep("kFTUE_Intro_Rune_Hero_Drag"));
    // The second hero is tried first. With the first one already placed, the other would be
    // refused for that reason and not because of the tutorial step.
    const int first = cardIds(list->getItems())[0];
    const int other = cardIds(list->getItems())[1];
    EXPECT_FALSE(placeHero(other));
    EXPECT_TRUE(placeHero(first));
}

TEST_F(RuneScreenTest, MovingThePlacedHeroGivesTheListItsHeroesAtOnce) {
    ASSERT_TRUE(placeHero());
    CCNode* heroCard = rune->getHeldCard();
    ASSERT_NE(nullptr, heroCard);
    EXPECT_TRUE(rune->onCardMoveEnded(heroCard, ccp(300, 500), true));
    EXPECT_EQ(15, list->getItemType());
    // The hero being moved is missing from the heroes on offer, since it has not gone back to the
    // list yet.
    EXPECT_FALSE(holds(list->getItems(), 4));
    EXPECT_FALSE(panel->getOneKeyButton()->isEnabled());
    // Flying back to its slot, the hero takes up its equipment again.
    rune->moveReturned();
    EXPECT_EQ(24, list->getItemType());
}

TEST_F(RuneScreenTest, ADraggedPieceShowsWhatItWouldChange) {
    ASSERT_TRUE(placeHero());
    struct Case {
        int cardId;
        int row;
        const char* change;
        GLubyte red;
    };
    // Each case names the property row that changes, and its label has the tag kChangeTagBase plus
    // the row. A gain has no red in its colour and a loss has full red.
    const Case cases[] = {
        {9201, 1, "↓-5", 255},     // hp 35 against the worn 40
        {9202, 6, "↑6", 0},        // def 6 in an empty part
        {9205, 3, "↑1.00%", 0},    // spd 1.5 over level 30's factor 1.5
    };
    for (const Case& c : cases) {
        CCNode* node = dragNode(c.cardId);
        ASSERT_NE(nullptr, node) << c.cardId;
        panel->shouldStartDrag(list->getTable(), dynamic_cast<CCTableViewCell*>(node), ccp(300, 100));
        EXPECT_EQ(c.change, propertyLabel(EquipPropertyPanel::kChangeTagBase + c.row)) << c.cardId;
        auto* label = static_cast<CCLabelTTF*>(rune->getPropertyPanel()->getChildByTag(EquipPropertyPanel::kChangeTagBase + c.row));
        EXPECT_EQ(c.red, label->getColor().r) << c.cardId;
        EXPECT_EQ("", propertyLabel(EquipPropertyPanel::kChangeTagBase + 2)) << c.cardId;  // atk unchanged
        // Released over the list: the changes go and the piece flies back.
        EXPECT_FALSE(rune->dropped(list->getTable(), node, ccp(300, 100)));
        EXPECT_EQ("", propertyLabel(EquipPropertyPanel::kChangeTagBase + c.row));
        // The refused node is still on the screen and has to go before the next piece is dragged.
        node->removeFromParentAndCleanup(true);
    }
}

TEST(EquipPropertyFormatTest, FlatAndPercentageRows) {
    struct Case {
        int row;
        float value, divisor;
        const char* shown;
        const char* change;
    };
    // Rows 1 and 2 show plain numbers, rows 3 and 7 percentages worked out as value / divisor x
    // 100: 3 / 150 x 100 gives 2.00%. formatValue puts a plus before the number whatever its sign,
    // so -5 reads "+-5". formatChange shows the sign as an arrow and returns an empty text for no
    // change.
    const Case cases[] = {
        {1, 0, 1, "+0", ""},
        {3, 0, 100, "+0.00%", ""},
        {3, 3, 100, "+3.00%", "↑3.00%"},   // no conversion row for the level
        {3, 3, 150, "+2.00%", "↑2.00%"},   // a factor of 1.5
        {1, -5, 1, "+-5", "↓-5"},
        {7, -2, 200, "+-1.00%", "↓-1.00%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.shown, EquipPropertyPanel::formatValue(c.row, c.value, c.divisor)) << c.row << " " << c.value;
        EXPECT_EQ(c.change, EquipPropertyPanel::formatChange(c.row, c.value, c.divisor)) << c.row << " " << c.value;
    }
}

TEST_F(RuneScreenTest, EquippingAnEmptySlotAsksThenBindsAndMovesThePieceToTheHero) {
    ASSERT_TRUE(placeHero());
    // Counted after the hero is placed, when the list has changed from heroes to pieces.
    const unsigned offered = list->getItems()->count();
    ASSERT_TRUE(equip(9202));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("home.rune.msg.add", boxes[0]);
    // The score upload follows the reply on its own request.
    EXPECT_TRUE(waitUntil([this] { return actionsSeen().size() >= 2; }));
    const std::vector<std::string> sent = actionsSeen();
    ASSERT_GE(sent.size(), 1u);
    // The order matters: the equip request goes first and the score follows it, since the score
    // depends on the new equipment.
    EXPECT_EQ("runes/equipreplace", sent[0]);
    // The hero is grouped: the first group's score goes up after the change.
    EXPECT_EQ("card/SetFightScore", sent.back());
    HomeCard* card = hero();
    EquipCard* worn = card->getEquipByPart(2);
    ASSERT_NE(nullptr, worn);
    EXPECT_EQ(9202, worn->getCardId());
    // The piece ends with trade type 1 once it has been worn, and it keeps that when it is taken
    // off again.
    EXPECT_EQ(1, worn->getTradeType());
    // The collection and the shown list are separate arrays, and the piece has to leave both. One
    // left in either could be offered a second time.
    EXPECT_FALSE(holds(HomeData::getInstance()->getItemList(24), 9202));
    EXPECT_FALSE(holds(list->getItems(), 9202));
    EXPECT_EQ(offered - 1, list->getItems()->count());
    EXPECT_NE(nullptr, slotCard(2));
    EXPECT_FALSE(panel->getChildByTag(RuneListLayer::kPlusTagBase + 2)->isVisible());
    EXPECT_EQ("+6", propertyLabel(EquipPropertyPanel::kValueTagBase + 6));
}

TEST_F(RuneScreenTest, AnEquipTheServerRefusesShowsItsErrorAndLeavesThePieceInTheList) {
    // The server's bag lacks the piece the screen offers.
    peer.player(R"({"collection":{"equipment":[]}})");
    ASSERT_TRUE(placeHero());
    // The screen still offers 9202, because only the peer's bag was emptied. The refusal thus
    // comes from the server's own check and not from a scripted answer.
    const unsigned offered = list->getItems()->count();
    ASSERT_TRUE(equip(9202));
    EXPECT_EQ(std::vector<int>{120001}, errors);
    EXPECT_EQ(nullptr, hero()->getEquipByPart(2));
    EXPECT_TRUE(holds(HomeData::getInstance()->getItemList(24), 9202));
    EXPECT_TRUE(holds(list->getItems(), 9202));
    EXPECT_EQ(offered, list->getItems()->count());
    EXPECT_EQ(nullptr, slotCard(2));
    // After a refusal no score request follows, although hero 4 is grouped.
    EXPECT_EQ(std::vector<std::string>{"runes/equipreplace"}, actionsSeen());
}

TEST_F(RuneScreenTest, TheFirstDropAfterTheTutorialStartedGoesUnaskedAndAnUngroupedHeroSendsNoScore) {
    // The tutorial has just started: it passes over one confirmation.
    FTUEManager::getInstance()->skipNextConfirm = true;
    // Hero 1 (level 5) is in no group; piece 9203 (part 1, level 1) fits it.
    ASSERT_TRUE(placeHero(1));
    // The equip helper is not used here: it would call the confirm handler itself and hide whether
    // the drop went through without it.
    CCNode* node = dragNode(9203);
    ASSERT_NE(nullptr, node);
    panel->shouldStartDrag(list->getTable(), dynamic_cast<CCTableViewCell*>(node), ccp(300, 100));
    ASSERT_TRUE(rune->dropped(list->getTable(), node, ccp(600, 500)));
    seconds(0.5);
    ASSERT_TRUE(waitForReply());
    EXPECT_TRUE(boxes.empty());
    // Nothing follows the equip request, as hero 1 belongs to no group.
    EXPECT_EQ(std::vector<std::string>{"runes/equipreplace"}, actionsSeen());
    EXPECT_EQ(9203, wornId(HomeData::getInstance()->findCard(1), 1));
    // Later drops ask.
    CCNode* next = dragNode(9209);
    ASSERT_NE(nullptr, next);
    panel->shouldStartDrag(list->getTable(), dynamic_cast<CCTableViewCell*>(next), ccp(300, 100));
    ASSERT_TRUE(rune->dropped(list->getTable(), next, ccp(600, 500)));
    seconds(0.5);
    // Part 1 now holds 9203, so dropping 9209 on it asks about a replacement. The box is left
    // unanswered and nothing more is sent.
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("home.rune.msg.replace", boxes[0]);
}

TEST_F(RuneScreenTest, ReplacingSwapsThePiecesAtTheSameListPlace) {
    ASSERT_TRUE(placeHero());
    const std::vector<int> before = cardIds(list->getItems());
    // Remembers the row of 9201, because the piece taken off is expected in exactly that row and
    // not at the end.
    const auto at = std::find(before.begin(), before.end(), 9201) - before.begin();
    ASSERT_TRUE(equip(9201));
    EXPECT_EQ("home.rune.msg.replace", boxes.at(0));
    HomeCard* card = hero();
    EXPECT_EQ(9201, wornId(card, 1));
    // Still one piece: the new one takes the place of 9100 and is not worn beside it.
    EXPECT_EQ(1u, card->getEquipment()->count());
    const std::vector<int> after = cardIds(list->getItems());
    ASSERT_EQ(before.size(), after.size());
    EXPECT_EQ(9100, after[size_t(at)]);
    auto* old = static_cast<HomeCardDelegate*>(list->getItems()->objectAtIndex(unsigned(at)));
    EXPECT_EQ(1, old->getTradeType());
    EXPECT_TRUE(holds(HomeData::getInstance()->getItemList(24), 9100));
    EXPECT_FALSE(holds(HomeData::getInstance()->getItemList(24), 9201));
    // The hp shown are the 35 of the new piece alone, not 75 with the old one's 40.
    EXPECT_EQ("+35", propertyLabel(EquipPropertyPanel::kValueTagBase + 1));
}

TEST_F(RuneScreenTest, ARefusedEquipPutsThePieceBackAndChangesNothing) {
    ASSERT_TRUE(placeHero());
    // Scripted, so the peer's own rules do not matter: here it would have agreed to the change.
    answer("runes", "equipreplace", "{}", "false", "20016");
    const std::vector<int> before = cardIds(list->getItems());
    ASSERT_TRUE(equip(9202));
    EXPECT_EQ(std::vector<int>{20016}, errors);
    EXPECT_EQ(nullptr, hero()->getEquipByPart(2));
    EXPECT_TRUE(holds(HomeData::getInstance()->getItemList(24), 9202));
    // The whole order is compared, so the piece must be back in its old row and not merely
    // somewhere in the list.
    EXPECT_EQ(before, cardIds(list->getItems()));
    // The panel must let go of the dragged node after a refusal too, or it would still point to it
    // when the next drag begins.
    EXPECT_EQ(nullptr, panel->getDraggedNode());
}

TEST_F(RuneScreenTest, AWeaponTakesSlotSevenAndTheOldOneGoesBack) {
    ASSERT_TRUE(placeHero());
    // Hero 4 starts without a weapon, so this equip fills an empty slot and the next one swaps.
    // Weapons have a request of their own.
    ASSERT_TRUE(equip(9302));
    EXPECT_EQ("runes/weaponReplace", actionsSeen().at(0));
    EXPECT_EQ(5, hero()->getWeaponId());
    EXPECT_EQ(9302, hero()->getWeaponCardId());
    EXPECT_NE(nullptr, slotCard(7));
    EXPECT_FALSE(holds(HomeData::getInstance()->getItemList(26), 9302));
    ASSERT_TRUE(equip(9303));
    EXPECT_EQ(3, hero()->getWeaponId());
    ASSERT_NE(nullptr, hero()->getWeaponCard());
    EXPECT_EQ(9303, hero()->getWeaponCard()->getCardId());
    // The old weapon has to return to both the shown list and the weapon collection, type 26.
    EXPECT_TRUE(holds(list->getItems(), 9302));
    EXPECT_TRUE(holds(HomeData::getInstance()->getItemList(26), 9302));
}

TEST_F(RuneScreenTest, APieceReleasedOverTheListComesOffAndAboveItStays) {
    ASSERT_TRUE(placeHero());
    CCNode* card = slotCard(1);
    ASSERT_NE(nullptr, card);
    // Height 300 is above the list, so the move is not accepted and the piece stays on the hero
    // without a request.
    EXPECT_FALSE(rune->onCardMoveEnded(card, ccp(400, 300), false));
    EXPECT_TRUE(actionsSeen().empty());

    // Over the list, under the second cell: it goes in there.
    NewTableView* table = list->getTable();
    table->setContentOffset(CCPointZero);
    // Row 1's corner is given in the container's coordinates. A point 40 and 20 inside the cell is
    // turned into world coordinates, so the card will hang over that row.
    const CCPoint under = table->getContainer()->convertToWorldSpace(ccpAdd(table->offsetFromIndex(1), ccp(40, 20)));
    // Taking the card from its slot drops the parent's reference, which may be the last one. This
    // retain keeps the card alive until the screen holds it, and the release below balances it.
    card->retain();
    card->removeFromParentAndCleanup(false);
    screen->addChild(card, 100);
    card->setPosition(under);
    card->release();
    EXPECT_TRUE(rune->onCardMoveEnded(card, ccp(under.x, 100), false));
    ASSERT_TRUE(waitForReply());
    EXPECT_EQ("runes/putOffEquip", actionsSeen().at(0));
    // The request names the piece by its card id 9100, not by its static id 811.
    EXPECT_EQ("9100", nettest::GameServerPeer::param(peer.requests()[0], "equip_id"));
    EXPECT_EQ(nullptr, hero()->getEquipByPart(1));
    // The piece goes in at index 1, the row it was released over, and moves the later ones down.
    EXPECT_EQ(9100, cardIds(list->getItems()).at(1)) << ::testing::PrintToString(cardIds(list->getItems()));
    EXPECT_TRUE(holds(HomeData::getInstance()->getItemList(24), 9100));
    EXPECT_TRUE(panel->getChildByTag(RuneListLayer::kPlusTagBase + 1)->isVisible());
    EXPECT_EQ("+0", propertyLabel(EquipPropertyPanel::kValueTagBase + 1));
}

// A finger put down beside the placed hero, above the list, swipes the home area through the
// hero's cell; one on an equipment slot's card or over the list is not the cell's to hand over.
TEST_F(RuneScreenTest, ATouchBesideThePlacedHeroSwipesTheHomeAreaUnlessOnASlot) {
    ASSERT_TRUE(placeHero());
    auto* cell = dynamic_cast<HeroTableViewCell*>(rune->getHeldCard());
    ASSERT_NE(nullptr, cell);
    ASSERT_EQ(rune, cell->getParent());
    CCNode* slot = slotCard(1);
    ASSERT_NE(nullptr, slot);
    const CCRect box = slot->boundingBox();
    // A bounding box is given in the parent's coordinates, so it is the slot that converts the
    // centre, not the card.
    const CCPoint onSlot = slot->getParent()->convertToWorldSpace(ccp(box.getMidX(), box.getMidY()));
    const CCPoint heroAt = cell->getParent()->convertToWorldSpace(cell->getPosition());
    // Keeps the first two cases apart: the slot has to lie well above the list, or its touch could
    // be refused for being over the list.
    ASSERT_GE(onSlot.y, 250);
    const struct {
        const char* name;
        CCPoint at;
        bool handedOver;
    } kTouches[] = {
        {"on an equipment slot", onSlot, false},
        {"over the list", ccp(heroAt.x + 320, 200), false},
        {"beside the hero", ccp(heroAt.x + 320, 600), true},  // last: the swipe may turn the area
    };
    HomeLayer* area = screen->getHomeArea();
    for (const auto& t : kTouches) {
        SCOPED_TRACE(t.name);
        // All three points lie outside the hero's own 150 by 250 area, so the cell is not simply
        // being touched itself.
        ASSERT_FALSE(CCRect(0, 0, 150, 250).containsPoint(cell->convertToNodeSpace(t.at)));
        CCTouch* finger = new CCTouch();
        finger->autorelease();
        // Touch positions count from the top of the 768 high view and node positions from the
        // bottom, hence the subtraction: height 600 becomes 168.
        finger->setTouchInfo(7, t.at.x, 768 - t.at.y);
        EXPECT_EQ(cell->ccTouchBegan(finger, nullptr), t.handedOver);
        if (!t.handedOver) continue;
        // The finger moves 150 to the left, far enough for the home area to count it as a drag.
        finger->setTouchInfo(7, t.at.x - 150, 768 - t.at.y);
        cell->ccTouchMoved(finger, nullptr);
        EXPECT_TRUE(area->isDragging());
        cell->ccTouchEnded(finger, nullptr);
        EXPECT_FALSE(area->isDragging());
    }
}

// The player's finger on the one-key button, through everything the scene puts over the screen:
// no panel, tab or list takes the touch first, and no node is drawn over the button.
TEST_F(RuneScreenTest, AFingerOnTheOneKeyButtonReachesIt) {
    ASSERT_TRUE(placeHero());
    CGameNormalButton* button = panel->getOneKeyButton();
    ASSERT_NE(nullptr, button);
    ASSERT_TRUE(button->isEnabled());
    const CCRect box = button->boundingBox();
    // Only the corner is converted and the size is used as it is, which holds as long as no parent
    // scales the button.
    const CCPoint origin = panel->convertToWorldSpace(box.origin);
    const CCRect onScreen(origin.x, origin.y, box.size.width, box.size.height);
    const CCPoint centre = ccp(onScreen.getMidX(), onScreen.getMidY());
    // Nothing of the rune screen's own covers it: the property panel and the category tab.
    CCNode* properties = rune->getPropertyPanel();
    // A hidden panel would cover nothing, so the check for an overlap below means something only
    // while it is visible.
    ASSERT_TRUE(properties->isVisible());
    const CCRect propertiesBox = properties->boundingBox();
    const CCPoint at = properties->getParent()->convertToWorldSpace(propertiesBox.origin);
    EXPECT_FALSE(CCRect(at.x, at.y, propertiesBox.size.width, propertiesBox.size.height).intersectsRect(onScreen));
    touch(kCCTouchPhaseBegan, centre.x, centre.y);
    touch(kCCTouchPhaseEnded, centre.x, centre.y);
    seconds(0.5);
    // The open dialog is the proof that the touch arrived, since the test never calls the button's
    // handler.
    EXPECT_NE(nullptr, panel->getOneKeyDialog());
}

TEST_F(RuneScreenTest, ThePlusOfAnEmptySlotPreviewsTheBasicPieceOfTheBand) {
    ASSERT_TRUE(placeHero());
    // The tapped plus is handed over as the sender. Its tag is kPlusTagBase plus the part, here 3.
    panel->onPlusTapped(panel->getChildByTag(RuneListLayer::kPlusTagBase + 3));
    ASSERT_NE(nullptr, panel->getDetailPopup());
    auto* preview = dynamic_cast<EquipCard*>(panel->getDetailPopup()->getItem());
    ASSERT_NE(nullptr, preview);
    EXPECT_EQ(13, preview->getEquipTypeId());
}

TEST_F(RuneScreenTest, OneKeyRanksByLevelLimitThenRarity) {
    // All pieces made here share card id 0, so the results are told apart by static id and the
    // joined ids read "0,0,0".
    auto piece = [](int detailId) {
        auto* equip = new EquipCard(0, detailId, 0);
        equip->autorelease();
        return equip;
    };
    // 811 and 812: level 21, rarity 1; 818: level 25, rarity 1; 819: level 21, rarity 2.
    EXPECT_FALSE(onekey::beats(piece(812), piece(811)));
    // The level limit counts first: 25 beats 21 although the loser has the higher rarity. Rarity
    // decides only between equal levels, and a full tie, as with 812 and 811, beats nothing.
    EXPECT_TRUE(onekey::beats(piece(818), piece(819)));
    EXPECT_TRUE(onekey::beats(piece(819), piece(811)));
    EXPECT_TRUE(onekey::beats(piece(811), nullptr));
    // Of part 1, 817 (level 1, rarity 3) ranks below 818 but fits a level-5 hero only.
    CCArray* offered = CCArray::create(piece(817), piece(818), piece(811), nullptr);
    EXPECT_EQ(818, bestEquipOfPart(offered, 1, nullptr)->getStaticId());
    EXPECT_EQ(817, bestEquipOfPart(offered, 1, HomeData::getInstance()->findCard(1))->getStaticId());
    EXPECT_EQ(nullptr, bestEquipOfPart(offered, 2, nullptr));
    EXPECT_EQ("0,0,0", onekey::joinCardIds(offered));
}

TEST_F(RuneScreenTest, OneKeyOffersTheBestOfEachPartThatBeatsWhatIsWorn) {
    ASSERT_TRUE(placeHero());
    panel->onOneKeyPressed(nullptr);
    ASSERT_NE(nullptr, panel->getOneKeyDialog());
    // Part 1: 9201 (level 25) beats the worn 9100 (21); part 4: 9205 (rarity 2) over 9204; part 6:
    // 9206, since 9207 lies above the hero's level; the weapon: 9303 (level limit 30).
    EXPECT_EQ((std::vector<int>{9201, 9202, 9208, 9205, 9206}), cardIds(panel->getEquipCandidates()));
    EXPECT_EQ(std::vector<int>{9303}, cardIds(panel->getWeaponCandidates()));
    // One check button for each of the five pieces and one for the weapon.
    ASSERT_EQ(6u, panel->getCheckButtons()->count());
    // The content stays hidden while the dialog opens and appears only afterwards.
    EXPECT_FALSE(panel->getOneKeyContent()->isVisible());
    seconds(1);
    EXPECT_TRUE(panel->getOneKeyContent()->isVisible());

    // Parts 2 and 4 unmarked: parts 6, 3 and 1 go, in that order, with the weapon.
    static_cast<CGamePVPUnpackChooseButton*>(panel->getCheckButtons()->objectAtIndex(1))->toggleSelected();
    // The buttons start out marked and follow the order of the candidates, so index 3 is 9205 of
    // part 4 and index 1 above is 9202 of part 2.
    static_cast<CGamePVPUnpackChooseButton*>(panel->getCheckButtons()->objectAtIndex(3))->toggleSelected();
    panel->onOneKeyConfirm(nullptr);
    ASSERT_TRUE(waitForReply());
    EXPECT_EQ("runes/AutoReplaceEquip", actionsSeen().at(0));
    Json::Value sent = peer.requests()[0];
    EXPECT_EQ("4", nettest::GameServerPeer::param(sent, "ucId"));
    EXPECT_EQ("9206,9208,9201", nettest::GameServerPeer::param(sent, "new_ueIds"));
    EXPECT_EQ("9303", nettest::GameServerPeer::param(sent, "new_wId"));

    HomeCard* card = hero();
    EXPECT_EQ(9201, wornId(card, 1));
    EXPECT_EQ(9208, wornId(card, 3));
    EXPECT_EQ(9206, wornId(card, 6));
    // Part 2 was unmarked, so it stays empty although 9202 was on offer.
    EXPECT_EQ(nullptr, card->getEquipByPart(2));
    EXPECT_EQ(3, card->getWeaponId());
    EXPECT_EQ(9303, card->getWeaponCardId());
    for (int id : {9201, 9208, 9206}) EXPECT_FALSE(holds(HomeData::getInstance()->getItemList(24), id)) << id;
    EXPECT_TRUE(holds(HomeData::getInstance()->getItemList(24), 9100));
    EXPECT_FALSE(holds(HomeData::getInstance()->getItemList(26), 9303));
    // The swapped-out piece goes to the end of the list, the chosen ones leave it.
    EXPECT_EQ(9100, cardIds(list->getItems()).back());
    for (int id : {9201, 9208, 9206, 9303}) EXPECT_FALSE(holds(list->getItems(), id)) << id;
    EXPECT_EQ(nullptr, panel->getOneKeyDialog());
    // The candidates are dropped together with the dialog, so a later press starts from a new
    // selection.
    EXPECT_EQ(0u, panel->getEquipCandidates()->count());
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(-1, notices.back().second);
    EXPECT_TRUE(waitUntil([this] { return actionsSeen().size() >= 2; }));
    EXPECT_EQ("card/SetFightScore", actionsSeen().back());
}

TEST_F(RuneScreenTest, OneKeyWithEverythingUnmarkedStillAsksWithNothing) {
    ASSERT_TRUE(placeHero());
    panel->onOneKeyPressed(nullptr);
    CCObject* o = nullptr;
    // All buttons start marked, so one toggle each leaves nothing chosen, the weapon included.
    CCARRAY_FOREACH(panel->getCheckButtons(), o) static_cast<CGamePVPUnpackChooseButton*>(o)->toggleSelected();
    panel->onOneKeyConfirm(nullptr);
    ASSERT_TRUE(waitForReply());
    Json::Value sent = peer.requests()[0];
    EXPECT_EQ("", nettest::GameServerPeer::param(sent, "new_ueIds"));
    // 0 stands for no weapon, and the hero's worn piece stays where it is.
    EXPECT_EQ("0", nettest::GameServerPeer::param(sent, "new_wId"));
    EXPECT_EQ(9100, wornId(hero(), 1));
}

TEST_F(RuneScreenTest, ARefusedOneKeyKeepsTheDialogAndItsMarksForAnotherTry) {
    ASSERT_TRUE(placeHero());
    panel->onOneKeyPressed(nullptr);
    answer("runes", "AutoReplaceEquip", "{}", "false", "90033");
    panel->onOneKeyConfirm(nullptr);
    ASSERT_TRUE(waitForReply());
    EXPECT_EQ(std::vector<int>{90033}, errors);
    EXPECT_NE(nullptr, panel->getOneKeyDialog());
    EXPECT_EQ(9100, wornId(hero(), 1));
    // The refusal leaves the five candidates in place, so the second confirm below can send them
    // without the dialog being opened again.
    EXPECT_EQ(5u, panel->getEquipCandidates()->count());
    // The second try replaces the worn piece once.
    peer.dropOverride("runes", "AutoReplaceEquip");
    panel->onOneKeyConfirm(nullptr);
    ASSERT_TRUE(waitForReply());
    const std::vector<int> equipment = cardIds(HomeData::getInstance()->getItemList(24));
    // Exactly one 9100: had the refused try already put the worn piece into the collection, the
    // second would have added it again.
    EXPECT_EQ(1, int(std::count(equipment.begin(), equipment.end(), 9100)));
}

TEST_F(RuneScreenTest, OneKeyWithNothingOnOfferOrNothingBetterSaysSo) {
    ASSERT_TRUE(placeHero());
    // This array retains the items, so emptying the shown list below does not free them.
    CCArray* kept = CCArray::create();
    kept->addObjectsFromArray(list->getItems());
    // Only the part 4 piece of rarity 1 against a worn one of rarity 2.
    hero()->addEquipment(new EquipCard(9400, 819, 1));
    // Balances the new above: the hero's equipment keeps its own reference.
    hero()->getEquipment()->lastObject()->release();
    // Emptied in place, as the panel picks from this same array: it then holds only what the test
    // puts back, the 9204 that loses by rarity to the worn 9400.
    list->getItems()->removeAllObjects();
    const std::vector<int> keptIds = cardIds(kept);
    list->getItems()->addObject(
        kept->objectAtIndex(unsigned(std::find(keptIds.begin(), keptIds.end(), 9204) - keptIds.begin())));
    panel->onOneKeyPressed(nullptr);
    EXPECT_EQ(nullptr, panel->getOneKeyDialog());
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("equip.error.autoEquip", boxes[0]);
    list->getItems()->removeAllObjects();
    panel->onOneKeyPressed(nullptr);
    // An empty list gets a message of its own, different from the one for pieces that are no
    // better than those worn.
    EXPECT_EQ("equip.error.autoEquip.1", boxes.at(1));
}

}  // namespace
