// The item detail popup: its flight and closing, its side panels by item, and its fight and
// mop-up flows against the local game server.
#include <string>
#include <vector>

#include "home/CGameItemCard.h"
#include "home/CardLabels.h"
#include "home/EquipCard.h"
#include "home/HeroTableViewCell.h"
#include "home/HomeCard.h"
#include "home/ItemPopupTest.h"
#include "home/Recipe.h"
#include "map/model/DungeonLevelInfo.h"
#include "ui/CGameButton.h"

// Drives ItemCardInfoLayer through the ItemPopupTest fixture: a case builds an item, opens a popup
// on it, calls its handlers or taps the screen, and reads back child nodes by tag, label text or
// recorded calls. Values such as cash, energy, freeMopUps, cardBag and level are inputs set before
// a handler runs, while boxes, tips, notices, mapPages, batches and battles record what the popup
// asked for. Server requests go to peer and are answered later, so the cases that need a reply
// wait with waitUntil. The records build up within a case, so loops clear those they count.
USING_NS_CC;

namespace {

using hometest::ItemPopupTest;

// Type 6 is built by hand because createItem returns null for that code. The card id -1 marks an
// item that is not taken from the player's bag by this helper, and the count, level and remaining
// numbers are plain ones.
HomeCardDelegate* item(int type, int id) {
    if (type == 6) {
        auto* recipe = new Recipe(-1, id);
        // Balances the reference that new gave, so the pointer lives only until the pool drains
        // unless the popup keeps it.
        recipe->autorelease();
        return recipe;
    }
    return HomeData::createItem(-1, type, id, 1, 1, 1, false);
}

// Every plain label's text under a node, with its colour.
void collectLabels(CCNode* node, std::vector<std::pair<std::string, ccColor3B>>& out) {
    // The foreach macro accepts the null children array of a leaf node, so the recursion needs no
    // check of its own.
    CCObject* o = nullptr;
    CCARRAY_FOREACH(node->getChildren(), o) {
        auto* child = static_cast<CCNode*>(o);
        if (auto* label = dynamic_cast<CCLabelTTF*>(child)) out.emplace_back(label->getString(), label->getColor());
        // Goes down into labels as well as containers, so the result is in depth-first order with
        // a parent ahead of its children.
        collectLabels(child, out);
    }
}

// Matches the whole text, not a part of it. With several equal labels the first in depth-first
// order gives the colour; with none, colour keeps its old value, which is why callers assert the
// result before they compare colours.
bool hasLabel(CCNode* node, const std::string& text, ccColor3B* colour = nullptr) {
    std::vector<std::pair<std::string, ccColor3B>> labels;
    collectLabels(node, labels);
    for (const auto& [t, c] : labels) {
        if (t != text) continue;
        if (colour) *colour = c;
        return true;
    }
    return false;
}

// Looks at direct children only, unlike collectLabels, so a card nested in another node is not
// counted. The order is that of the children array, and callers rely on it when they index the
// materials.
std::vector<CGameItemCard*> cardsOf(CCNode* node) {
    std::vector<CGameItemCard*> cards;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(node->getChildren(), o) if (auto* c = dynamic_cast<CGameItemCard*>(o)) cards.push_back(c);
    return cards;
}

bool sameColour(const ccColor3B& a, const ccColor3B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// A JSON array of n sweep results.
std::string sweeps(int n) {
    // The comma goes before each entry but the first: n = 2 gives two objects with one comma
    // between them, and n = 0 gives an empty array.
    std::string json = "[";
    for (int i = 0; i < n; ++i) json += std::string(i ? "," : "") + R"({"coins":"10","exp":"5","dust":"0"})";
    return json + "]";
}

TEST_F(ItemPopupTest, ACoinOrACommanderShowsOnlyItsCardAndAnyTapClosesItOnceOpen) {
    struct Closed : CCObject {
        int calls = 0;
        void onClosed() { ++calls; }
    } closed;
    // Made directly, since createItem returns null for code 11.
    HomeItem* coins = HomeItem::create(11, 0, 0, 300);
    ItemCardInfoLayer* popup = ItemCardInfoLayer::create(coins, ccp(100, 100), -200);
    ASSERT_NE(nullptr, popup);
    popup->setCloseCallback(&closed, callfunc_selector(Closed::onClosed));
    // Closing takes the popup off root, which drops root's reference. Without this extra one the
    // getParent check after the close could read a freed object; the release below pairs with it.
    popup->retain();
    root->addChild(popup, 500);
    EXPECT_FALSE(infoBarVisible);
    EXPECT_EQ(nullptr, popup->getSidePanel());
    // Three frames are too few for the flight to end, so the next tap arrives while the card is
    // still moving and must be ignored.
    frames(3);
    tap(700, 300);
    seconds(0.5);
    EXPECT_EQ(root, popup->getParent()) << "a tap during the flight out does not close";
    EXPECT_TRUE(popup->isOpened());
    EXPECT_TRUE(popup->getCardHolder()->getPosition().equals(ccp(285, 384))) << "a 4:3 screen";
    // The same tap now starts the flight back. The popup leaves its parent, shows the info bar and
    // calls back once only when that flight is over, hence the second wait.
    tap(700, 300);
    EXPECT_EQ(root, popup->getParent()) << "the card flies back first";
    seconds(0.5);
    EXPECT_EQ(nullptr, popup->getParent());
    EXPECT_TRUE(infoBarVisible);
    EXPECT_EQ(1, closed.calls);
    popup->release();

    auto* commander = new HomeCommander(-1, 3, -1);
    commander->autorelease();
    ItemCardInfoLayer* other = open(commander);
    ASSERT_NE(nullptr, other);
    EXPECT_EQ(nullptr, other->getSidePanel());
}

// A popup opened from another has restoreInfoBar off, so its close leaves the bar alone; only the
// outer close brings the bar back.
TEST_F(ItemPopupTest, APopupFromInsideKeepsTheInfoBarHiddenUntilTheOuterOneCloses) {
    ItemCardInfoLayer* outer = open(item(6, 104));
    ASSERT_NE(nullptr, outer);
    std::vector<CGameItemCard*> materials = cardsOf(outer->getSidePanel());
    ASSERT_FALSE(materials.empty());
    EXPECT_EQ(outer, materials[0]->listener);
    // Calls the listener method directly in place of a touch, with the card the outer popup itself
    // listens to.
    outer->onCardTapped(materials[0]);
    ItemCardInfoLayer* inner = nullptr;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(outer->getChildren(), o) if (auto* p = dynamic_cast<ItemCardInfoLayer*>(o)) inner = p;
    ASSERT_NE(nullptr, inner);
    EXPECT_EQ(300, inner->getZOrder());
    // Cocos2d-x serves lower priority numbers first, so a popup on top needs a lower number than
    // the one beneath it to get the tap ahead of it.
    EXPECT_EQ(-220, inner->getTouchPriority());
    EXPECT_FALSE(inner->restoreInfoBar);
    EXPECT_EQ(materials[0]->getItem(), inner->getItem());
    // Lets the flight out finish before the close, as each close below is then given time to fly
    // back.
    seconds(0.4);
    inner->close();
    seconds(0.4);
    EXPECT_FALSE(infoBarVisible);
    outer->close();
    seconds(0.4);
    EXPECT_TRUE(infoBarVisible);
}

TEST_F(ItemPopupTest, ProductionShowsTheMaterialsAndWhetherThePlayersProfessionFits) {
    // Profession 7 matches the recipe, so its name is white, but experience 0 means level 1
    // against the needed 3, so the level label reads 1/3 in red. The two labels are coloured
    // independently.
    HomeData::getInstance()->setProfession(7, 0);
    ItemCardInfoLayer* recipe = open(item(6, 104));
    ASSERT_NE(nullptr, recipe);
    std::vector<CGameItemCard*> materials = cardsOf(recipe->getSidePanel());
    ASSERT_EQ(2u, materials.size()) << "material type 3 has no card";
    EXPECT_FLOAT_EQ(-130, materials[0]->getPositionX());
    EXPECT_EQ(4, materials[0]->getItemType());
    EXPECT_FLOAT_EQ(130, materials[1]->getPositionX());
    // A recipe's material codes are not item type codes: its 2 comes out as item type 3. Comparing
    // the two without that mapping would show the wrong card.
    EXPECT_EQ(3, materials[1]->getItemType()) << "type 2 is a potion";
    ccColor3B colour;
    ASSERT_TRUE(hasLabel(recipe->getSidePanel(), "equip.card.leather", &colour));
    EXPECT_TRUE(sameColour(ccWHITE, colour));
    ASSERT_TRUE(hasLabel(recipe->getSidePanel(), "1/3", &colour)) << "own level 1, needed 3";
    EXPECT_TRUE(sameColour(cardui::kRed, colour));

    const struct {
        int profession;
        ccColor3B name;
    } cases[] = {{7, ccWHITE}, {5, cardui::kRed}};
    // A new popup is opened for each profession, so its panel is built after the profession is
    // set. The armour shows the cannot-produce text in place of the material heading, yet still
    // names its profession.
    for (const auto& c : cases) {
        HomeData::getInstance()->setProfession(c.profession, 0);
        ItemCardInfoLayer* armour = open(HomeData::createItem(-1, 24, 901, 1, 1, 1, false));
        ASSERT_NE(nullptr, armour);
        EXPECT_TRUE(hasLabel(armour->getSidePanel(), "CardUI.Item.CannotProduce"));
        EXPECT_FALSE(hasLabel(armour->getSidePanel(), "CardUI.Item.Material"));
        ASSERT_TRUE(hasLabel(armour->getSidePanel(), "equip.card.leather", &colour));
        EXPECT_TRUE(sameColour(c.name, colour)) << c.profession;
    }
}

// Each row pairs an origin with what its panel holds and where the go button leads. Only the wild
// row has a title and a dungeon; the gacha row opens page 3 with dungeon -1, which means none is
// given.
TEST_F(ItemPopupTest, OriginsByTypeLeadToTheirPlaces) {
    const struct {
        int type, id, origin;
        bool title, button;
        const char* text;  // the origin's text, when it is one
        int page, dungeon;  // where the go button leads (0 nowhere)
    } cases[] = {
        {4, 31, ItemCardInfoLayer::kWild, true, true, nullptr, 4, 2},
        {3, 4, ItemCardInfoLayer::kGacha, false, true, nullptr, 3, -1},
        {24, 701, ItemCardInfoLayer::kExclusive, false, false, "CardUI.Item.ExclusiveProduce", 0, 0},
        {26, 3, ItemCardInfoLayer::kGuildShop, false, false, "CardUI.Item.GuildShop", 0, 0},
    };
    for (const auto& c : cases) {
        mapPages.clear();
        ItemCardInfoLayer* popup = open(item(c.type, c.id));
        ASSERT_NE(nullptr, popup) << c.type;
        EXPECT_EQ(c.origin, popup->getOriginType()) << c.type;
        CCNode* panel = popup->getSidePanel();
        EXPECT_EQ(c.title, panel->getChildByTag(ItemCardInfoLayer::kOriginTitleTag) != nullptr) << c.type;
        // The action tag holds either a button or a plain label, so the cast, not the mere
        // presence of the tag, tells the two apart.
        EXPECT_EQ(c.button, dynamic_cast<CGameButton*>(panel->getChildByTag(ItemCardInfoLayer::kActionTag)) != nullptr)
            << c.type;
        if (c.text) {
            EXPECT_STREQ(c.text, static_cast<CCLabelTTF*>(panel->getChildByTag(ItemCardInfoLayer::kActionTag))->getString());
        }
        EXPECT_NE(nullptr, panel->getChildByTag(ItemCardInfoLayer::kAuctionTag));
        // Called for the text-only origins too: the handler itself must do nothing there, whether
        // or not a button exists to reach it.
        popup->onGoTapped();
        if (c.page) {
            ASSERT_EQ(1u, mapPages.size()) << c.type;
            EXPECT_EQ(c.page, mapPages[0].page);
            EXPECT_EQ(c.dungeon, mapPages[0].dungeonId);
        } else {
            EXPECT_TRUE(mapPages.empty()) << c.type;
        }
    }
    originOpen = false;
    mapPages.clear();
    open(item(4, 31))->onGoTapped();
    EXPECT_TRUE(mapPages.empty()) << "a locked origin goes nowhere";

    // The auction page is opened with the item's name key as its search keyword, so gem 1 searches
    // for gem_name_1.
    open(item(2, 1))->onAuctionTapped();
    ASSERT_EQ(1u, mapPages.size());
    EXPECT_EQ(5, mapPages[0].page);
    EXPECT_EQ("gem_name_1", mapPages[0].keyword);
    auctionOpen = false;
    open(item(2, 1))->onAuctionTapped();
    // The list is not cleared after the first auction tap, so a count still at 1 shows that the
    // locked tap added nothing.
    EXPECT_EQ(1u, mapPages.size()) << "a locked auction house opens nothing";
}

TEST_F(ItemPopupTest, ADungeonLevelOriginReadsItsDungeonAndInBattleOffersNoWayOut) {
    // The second argument is true in the cases that use the mop-up buttons.
    ItemCardInfoLayer* popup = open(item(2, 1), true);
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(ItemCardInfoLayer::kDungeonLevel, popup->getOriginType());
    EXPECT_EQ(3, popup->getDungeonId());
    EXPECT_EQ(101, popup->getLevelId());
    CCNode* panel = popup->getSidePanel();
    auto* title = dynamic_cast<CCLabelTTF*>(panel->getChildByTag(ItemCardInfoLayer::kOriginTitleTag));
    ASSERT_NE(nullptr, title);
    EXPECT_STREQ("MapScene.Dungeons.Name3", title->getString());
    EXPECT_TRUE(hasLabel(panel->getChildByTag(ItemCardInfoLayer::kActionTag), "5")) << "the level's energy";
    ASSERT_NE(nullptr, popup->getMopUpButton(false));
    EXPECT_TRUE(static_cast<CGameButton*>(popup->getMopUpButton(true))->isEnabled());
    EXPECT_TRUE(panel->getChildByTag(ItemCardInfoLayer::kAuctionTag)->getPosition().equals(ccp(0, -320)));

    // Switching an open popup to battle changes the same panel in place: the title and icon go,
    // and the action and auction tags now belong to notice labels. Pointers to the old nodes, such
    // as title, must not be used after this.
    popup->setInBattle(true);
    for (int tag : {ItemCardInfoLayer::kActionTag, ItemCardInfoLayer::kAuctionTag}) {
        auto* notice = dynamic_cast<CCLabelTTF*>(panel->getChildByTag(tag));
        ASSERT_NE(nullptr, notice) << tag;
        EXPECT_STREQ("CardUI.Item.DisableInBattle", notice->getString());
    }
    EXPECT_EQ(nullptr, panel->getChildByTag(ItemCardInfoLayer::kOriginTitleTag));
    EXPECT_EQ(nullptr, panel->getChildByTag(ItemCardInfoLayer::kOriginIconTag));
    EXPECT_EQ(panel, popup->getMopUpButton(false)->getParent()) << "the mop-up buttons stay";

    // A level not yet won greys the mop-up out and says why.
    ItemCardInfoLayer* uncleared = open(item(2, 5), true);
    EXPECT_FALSE(static_cast<CGameButton*>(uncleared->getMopUpButton(false))->isEnabled());
    // Calls the handler past its disabled button, so the refusal has to come from mopUpOnce itself
    // and not just from the greyed button.
    uncleared->mopUpOnce();
    EXPECT_EQ((std::vector<std::string>{"MapScene.MopUp.error/31"}), notices);
    grade = 8;  // lost only
    open(item(2, 1), true)->mopUpTen();
    EXPECT_EQ(2u, notices.size());
    EXPECT_TRUE(peer.requests().empty());
}

// The price is the number of sweeps less the free ones, never below zero. With 3 free and ten
// asked, 7 diamonds turn 50 into 43 and no free ones remain; with 12 free there is no box and 2
// are left.
TEST_F(ItemPopupTest, MopUpsPayOneDiamondForEverySweepBeyondTheFreeOnes) {
    HomeData* home = HomeData::getInstance();
    home->gainItem(1, 15, 11, 1, 1, 1, 0, 0);
    CCArray* list = CCArray::create();
    // The first of the ten places names card 1, gained above; the other nine hold 0, which is no
    // gained card.
    for (const char* id : {"1", "0", "0", "0", "0", "0", "0", "0", "0", "0"}) list->addObject(CCString::create(id));
    CCDictionary* group = CCDictionary::create();
    group->setObject(CCString::create("1"), "id");
    group->setObject(list, "list");
    CCArray* groups = CCArray::create();
    groups->addObject(group);
    home->setGroups(groups);

    const struct {
        int free;
        bool ten;
        int asked;  // the diamonds the box asks for; 0 no box
        int sweeps, freeAfter, cashAfter;
    } cases[] = {
        {3, true, 7, 10, 0, 43},
        {12, true, 0, 10, 2, 50},
        {0, false, 1, 1, 0, 49},
    };
    for (const auto& c : cases) {
        freeMopUps = c.free;
        cash = 50;
        // Energy goes back to 100 on each pass because the wait below takes a drop under 100 as
        // the sign that the sweep was applied.
        energy = 100;
        boxes.clear();
        batches.clear();
        // Reset before answer() primes the reply, so that the request count below covers this pass
        // alone.
        peer.reset();
        answer("dungeon", "pkrush", sweeps(c.sweeps));
        ItemCardInfoLayer* popup = open(item(2, 1), true);
        if (c.ten) popup->mopUpTen();
        else popup->mopUpOnce();
        if (c.asked) {
            ASSERT_EQ(1u, boxes.size()) << c.free;
            EXPECT_EQ(c.asked, popup->getMopUpCost());
            EXPECT_EQ(35, boxes[0].textSize);
            EXPECT_EQ("home.msg.cancel", boxes[0].button2);
            EXPECT_EQ(nullptr, boxes[0].callback2) << "cancel only closes the box";
            EXPECT_TRUE(peer.requests().empty()) << "nothing is sent before the answer";
            pressFirst(boxes[0]);
        } else {
            EXPECT_TRUE(boxes.empty()) << c.free;
        }
        // Equal loading counts are not enough by themselves: they are equal at 0 before anything
        // is sent, and again from an earlier pass, as the loop does not reset them. The energy
        // test makes the wait belong to this pass.
        ASSERT_TRUE(waitUntil([&] { return loadingHidden == loadingShown && loadingShown > 0 && energy < 100; }))
            << c.free;
        const Json::Value requests = peer.requests();
        ASSERT_EQ(1u, requests.size());
        EXPECT_EQ(std::to_string(c.sweeps), peer.param(requests[0], "times"));
        EXPECT_EQ("3", peer.param(requests[0], "dungeon_id"));
        EXPECT_EQ("101", peer.param(requests[0], "guanka_id"));
        EXPECT_EQ("true", peer.param(requests[0], "IsBoss")) << "commander 1203 is a boss";
        // Each sweep costs 5 energy, so ten leave 50 and one leaves 95.
        EXPECT_EQ(100 - 5 * c.sweeps, energy);
        EXPECT_EQ(c.freeAfter, freeMopUps) << c.free;
        EXPECT_EQ(c.cashAfter, cash) << c.free;
        EXPECT_EQ((std::vector<std::vector<int>>{{1, 1203, 3, 101, c.sweeps}}), batches);
    }
}

// Three refusals in turn, each reached by clearing the way past the one before. The tips are
// compared as a growing list, so the order and the absence of extra tips are checked too.
TEST_F(ItemPopupTest, MopUpsRefusedByTheVipStateCashOrEnergy) {
    mopUpTenAllowed = false;
    ItemCardInfoLayer* popup = open(item(2, 1), true);
    popup->mopUpTen();
    EXPECT_EQ((std::vector<int>{12}), tips);
    // With no free sweep the price is 1 against cash 0. The box still appears, and the cash is
    // checked only once it is accepted.
    freeMopUps = 0;
    cash = 0;
    popup->mopUpOnce();
    ASSERT_EQ(1u, boxes.size());
    pressFirst(boxes[0]);
    EXPECT_EQ((std::vector<int>{12, 15}), tips) << "too little cash: the recharge offer";
    // A free sweep takes cash out of the matter, and 4 energy is one short of the 5 a sweep costs.
    freeMopUps = 1;
    energy = 4;
    popup->mopUpOnce();
    EXPECT_EQ((std::vector<int>{12, 15, 1}), tips) << "too little energy: the energy offer";
    EXPECT_TRUE(peer.requests().empty());
}

// The checks run in the order card bag, item bag, energy, and the first that fails ends the
// attempt. Each part therefore repairs the previous obstacle before it sets up the next.
TEST_F(ItemPopupTest, AFightChecksTheBagsAndEnergyBeforeItStarts) {
    ItemCardInfoLayer* popup = open(item(2, 1));
    // One card and no room for another: full, but the bag can still grow.
    HomeData::getInstance()->gainItem(1000, 15, 11, 1, 1, 1, 0, 0);
    cardBag = 1;
    popup->onGoTapped();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("home.cardBag.max", boxes[0].text);
    EXPECT_EQ("deopt.extent", boxes[0].button1);
    EXPECT_EQ("depot.sell", boxes[0].button2);
    EXPECT_EQ(45, boxes[0].textSize);
    // Brings the cards to 201 with the one gained above, enough for the offer to extend the bag to
    // go.
    for (int cardId = 1; cardId <= 200; ++cardId) HomeData::getInstance()->gainItem(cardId, 15, 11, 1, 1, 1, 0, 0);
    popup->onGoTapped();
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ("depot.sell", boxes[1].button1) << "at the largest bag only selling helps";
    EXPECT_EQ("", boxes[1].button2);

    // Room for all 201 cards, so the card bag no longer stops the fight and the item bag check is
    // reached.
    cardBag = 300;
    // A gem stack in the item bag and no room for anything else.
    HomeData::getInstance()->gainItem(0, 2, 1, 1, 1, 1, 0, 0);
    itemBag = 1;
    popup->onGoTapped();
    ASSERT_EQ(3u, boxes.size());
    EXPECT_EQ("home.itemBag.max", boxes[2].text);

    itemBag = 40;
    energy = 4;
    popup->onGoTapped();
    EXPECT_EQ((std::vector<int>{1}), tips);
    EXPECT_TRUE(peer.requests().empty());

    energy = 100;
    // The last argument makes the server's reply a failure: an error is recorded and no battle
    // starts.
    answer("dungeon", "pk", R"({"drop_rate":"1.0"})", "false");
    popup->onGoTapped();
    ASSERT_TRUE(waitUntil([&] { return !errors.empty(); }));
    EXPECT_TRUE(battles.empty());
    // Removes the failing reply, so the same tap now goes through.
    peer.reset();
    popup->onGoTapped();
    ASSERT_TRUE(waitUntil([&] { return !battles.empty(); }));
    EXPECT_EQ("3/101@" + std::to_string(loadLevelInfo(101)->dropRate), battles[0])
        << "at the level's drop rate";
    EXPECT_EQ(loadingShown, loadingHidden);
}

// Both bag handlers check the player's level themselves: at 1 each gives a notice and pushes no
// scene, at 30 each pushes one.
TEST_F(ItemPopupTest, TheBagButtonsWaitForTheirFeatureLevel) {
    ItemCardInfoLayer* popup = open(item(2, 1));
    fake->shopPages.sceneAnswer = CCScene::create();  // the item shop
    level = 1;                              // below every unlock level
    popup->onExpandBag();
    popup->onSellFromBag();
    EXPECT_EQ(2u, notices.size());
    EXPECT_EQ(0, fake->count("pushScene"));
    level = 30;
    popup->onExpandBag();
    popup->onSellFromBag();
    EXPECT_EQ(2, fake->count("pushScene"));
}

// The cells list the equipment first and the weapon last, which is what the indexes below rely on.
TEST_F(ItemPopupTest, TheHeroPageShowsItsWornPiecesAsTapOnlyCells) {
    auto* hero = new HomeCard(5, 11, 30, 2, 0, 0);
    hero->autorelease();
    auto* helm = new EquipCard(-1, 701, 1);
    hero->addEquipment(helm);
    // Gives up the test's own reference; the piece lives on through the hero's.
    helm->release();
    hero->setWeapon(3);
    ItemCardInfoLayer* popup = open(hero);
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(ItemCardInfoLayer::kDungeonLevel, popup->getOriginType());
    ASSERT_EQ(2u, popup->getEquipmentCells()->count());
    auto* piece = static_cast<HeroTableViewCell*>(popup->getEquipmentCells()->objectAtIndex(0));
    EXPECT_TRUE(piece->getPosition().equals(ccp(512 + 265, 325))) << "a helm sits in the part 3 place";
    EXPECT_TRUE(piece->tapOnly);
    EXPECT_EQ(popup, piece->moveDelegate);
    EXPECT_FALSE(piece->getCard()->isContentVisible());
    EXPECT_FLOAT_EQ(0.725f, piece->getScale());
    auto* weapon = static_cast<HeroTableViewCell*>(popup->getEquipmentCells()->objectAtIndex(1));
    EXPECT_EQ(26, weapon->getItem()->getItemType());
    EXPECT_TRUE(weapon->getPosition().equals(ccp(512 + 40, 260)));
    CCNode* action = popup->getSidePanel()->getChildByTag(ItemCardInfoLayer::kActionTag);
    ASSERT_NE(nullptr, action);
    EXPECT_FLOAT_EQ(0.8f, action->getScale());
    EXPECT_TRUE(action->getPosition().equals(ccp(-10, -245)));
    EXPECT_TRUE(hasLabel(popup, "CardUI.Hero.SkillValueLabel")) << "the format without its number stays the key";

    // A tapped cell opens an inner popup for the very item object the cell holds, not for a new
    // one.
    popup->onCardTapped(piece);
    ItemCardInfoLayer* inner = nullptr;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(popup->getChildren(), o) if (auto* p = dynamic_cast<ItemCardInfoLayer*>(o)) inner = p;
    ASSERT_NE(nullptr, inner);
    EXPECT_EQ(piece->getItem(), inner->getItem());
}

// In equip a 0 is an empty slot and is dropped, so {701, 0, 705} becomes 701 and 705. In fequip
// the place matters: 704 at index 1 is stored under the key "1", so the empty slot before it must
// not shift it.
TEST_F(ItemPopupTest, ABattleHeroBecomesACardWithItsEquipmentBoundPiecesAndWeapon) {
    HeroBattleInfo hero;
    hero.heroId = 11;
    hero.level = 25;
    hero.skill.level = 3;
    hero.equip = {701, 0, 705};
    hero.fequip = {0, 704};
    hero.weaponId = 3;
    ItemCardInfoLayer* popup = ItemCardInfoLayer::createForBattleHero(hero, ccp(10, 10), -300);
    ASSERT_NE(nullptr, popup);
    auto* card = dynamic_cast<HomeCard*>(popup->getItem());
    ASSERT_NE(nullptr, card);
    // The card is built for display from battle data, so it carries -1 in place of a bag id.
    EXPECT_EQ(-1, card->getCardId());
    EXPECT_EQ(25, card->getLevel());
    EXPECT_EQ(3, card->getSkillLevel());
    EXPECT_EQ((std::vector<int>{701, 705}), card->getEquipmentIds());
    ASSERT_NE(nullptr, card->getBoundEquipment());
    EXPECT_STREQ("704", card->getBoundEquipment()->valueForKey("1")->getCString());
    EXPECT_EQ(3, card->getWeaponId());
}

}  // namespace
