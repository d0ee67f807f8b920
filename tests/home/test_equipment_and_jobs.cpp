// Equipment and weapons from their rows, equipment names and descriptions, recipes and the
// training job's costs and clock.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ItemsFixture.h"
#include "home/EquipCard.h"
#include "home/HomeTrainingCard.h"
#include "home/Recipe.h"
#include "player/CGamePlayerInfoManager.h"

namespace {

using HomeEquipmentTest = HomeItemsTest;

// The name is built from the stats above zero, with the type's base name at the end where there is
// one. No stats give the base name alone and four give an empty name. Piece 705 has three, attack,
// speed and hit, and its name is made from other text keys than the two-stat names.
TEST_F(HomeEquipmentTest, EquipmentNamesFromPositiveStats) {
    struct Case {
        int detailId;
        const char* name;
    } cases[] = {
        {701, "equip.paramname.1.3.0equip.paramname.1.3.1Helm of Dawn"},  // attack and hp
        {702, "Helm of Dawn"},                                            // no stats
        {703, ""},                                                        // four stats
        {704, "equip.paramname.2.0.0equip.paramname.2.0.1Helm of Dawn"},
        {705, "equip.paramname.1.5.0equip.paramname.7.0.0equip_name_8"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.name, EquipCard(1, c.detailId, 0).getName()) << c.detailId;
    // The constructor with one argument makes a preview of an equipment type without a detail row,
    // so there are no stats to name.
    EXPECT_EQ("Helm of Dawn", EquipCard(7).getName());
}

// Part, level limit, rarity and price come from the row that the second argument picks. The third
// argument isn't in the row: it marks the single piece as bound and comes back as the trade type.
TEST_F(HomeEquipmentTest, EquipmentRowsBindingAndDescription) {
    EquipCard piece(40, 701, 0);
    EXPECT_EQ(3, piece.getPart());
    EXPECT_EQ(21, piece.getLevelLimit());
    EXPECT_EQ(2, piece.getRarity());
    EXPECT_EQ(40, piece.getSellPrice());
    EXPECT_EQ(0, piece.getTradeType());
    EXPECT_EQ(1, EquipCard(40, 701, 1).getTradeType());
    EXPECT_EQ("HP 50 / ATK 10", piece.getDetail());
    EXPECT_EQ("ItemUI/Equip/a_item_eq_007_small.jpg", piece.getIconPath(false));

    // A preview has no rolled stats, so its description is a general text about random properties.
    // The number at the end of the key changes with the type: 2 for type 7, 3 for type 8.
    EXPECT_EQ("equip.randomproperties.2", EquipCard(7).getDetail());
    EXPECT_EQ("equip.randomproperties.3", EquipCard(8).getDetail());
    EXPECT_EQ(0, EquipCard(40, 999, 0).getRarity());
}

// For part 8 the function leaves the point untouched, so a caller must set it beforehand or would
// read whatever it held.
TEST_F(HomeEquipmentTest, SlotPositionsAndRemoval) {
    cocos2d::CCPoint point(-1, -1);
    EquipCard::getPartSlotPosition(8, point, 1);
    EXPECT_EQ(-1, point.x);
    cocos2d::CCArray* list = cocos2d::CCArray::create();
    list->addObject(new EquipCard(5, 701, 0));
    list->addObject(new WeaponCard(5, 3, 0));
    // The array has its own reference to each object, so these releases drop only the one left by
    // `new`, and the objects stay alive in the list.
    list->objectAtIndex(0)->release();
    list->objectAtIndex(1)->release();
    // Equipment and weapons may share an id, as both use 5 here. Only the equipment is removed, so
    // the class is checked along with the id. An id that isn't in the list changes nothing.
    EquipCard::removeFromList(list, 5);
    ASSERT_EQ(1u, list->count());
    EXPECT_NE(nullptr, dynamic_cast<WeaponCard*>(list->objectAtIndex(0)));
    EquipCard::removeFromList(list, 6);
    EXPECT_EQ(1u, list->count());
}

TEST_F(HomeEquipmentTest, WeaponReadsItsRow) {
    WeaponCard weapon(8, 3, 0);
    EXPECT_EQ(30, weapon.getLevelLimit());
    EXPECT_EQ(75, weapon.getSellPrice());
    EXPECT_EQ(6, weapon.getParams().F);
    EXPECT_EQ("Spear", weapon.getName());
    EXPECT_EQ(1, WeaponCard(8, 3, 1).getTradeType());
    // A static id of 0 stands for no weapon. Name and description are then empty strings, so
    // callers can show them without a check.
    EXPECT_EQ("", WeaponCard(8, 0, 0).getName());
    EXPECT_EQ("", WeaponCard(8, 0, 0).getDetail());
}

// A recipe describes what it makes: description and icon path are those of the equipment type it
// yields, which is why the texts match the previews of types 7 and 8.
TEST_F(HomeEquipmentTest, RecipeNamesExperienceAndRequirements) {
    Recipe recipe(-1, 101);
    EXPECT_EQ(500, recipe.getCoinCost());
    EXPECT_EQ("Lv 2-1 Helm", recipe.getName());
    EXPECT_EQ("equip.randomproperties.2", recipe.getDetail());
    EXPECT_EQ("ItemUI/Equip/a_item_eq_007_big.jpg", recipe.getIconPath(true));
    Recipe late(-1, 102);
    EXPECT_EQ("Lv 4-1 Helm", late.getName());
    EXPECT_EQ("equip.randomproperties.3", late.getDetail());

    EXPECT_EQ(100, recipe.getExp());
    // The potion raises the first recipe from 100 to 150 and leaves the later one at 100, so the
    // bonus depends on the recipe. It is worked out at each call, since the same object gives both
    // answers.
    CGamePlayerInfoManager::getInstance()->setActivePotion(9, 100);
    EXPECT_EQ(150, recipe.getExp());
    EXPECT_EQ(100, late.getExp());

    MaterialRequirement need;
    recipe.getMaterialRequirement(need, 1);
    EXPECT_EQ(31, need.materialId);
    EXPECT_EQ(3, need.needed);
    EXPECT_EQ(0, need.held);
    EXPECT_EQ(2, need.rarity);
    MaterialRequirement none;
    // Requirements are numbered from 1. Where a slot has none, the struct keeps its defaults, so
    // pass a fresh one for each call or old values will remain.
    recipe.getMaterialRequirement(none, 2);
    recipe.getMaterialRequirement(none, 4);
    EXPECT_EQ("no name", none.name);
    EXPECT_EQ(0, none.needed);
}

// The job holds its own reference to the card, so the test can release its own right after
// creating the job.
TEST_F(HomeEquipmentTest, TrainingCostsFollowTheGem) {
    auto* card = new HomeCard(1, 11, 11, 1, 0, 0);
    HomeTrainingCard job(card);
    card->release();
    EXPECT_EQ(1000, job.getCoinCost());
    EXPECT_FLOAT_EQ(600, job.getTimeCost());
    EXPECT_EQ(200, job.getDustCost());

    Gem coin(1);
    job.setAppliedItem(&coin);
    // Applying the same gem twice still gives 700 and not 490: the discount is taken from the base
    // cost and doesn't build up. Clearing the gem brings the full 1000 back.
    job.setAppliedItem(&coin);
    EXPECT_EQ(700, job.getCoinCost());
    EXPECT_EQ(1, job.getAppliedItemId());
    job.setAppliedItem(nullptr);
    EXPECT_EQ(1000, job.getCoinCost());
    EXPECT_EQ(-1, job.getAppliedItemId());

    Gem time(3);
    job.setAppliedItem(&time);
    // Gem 3 takes 30 percent off the time, 600 to 420, and leaves none of gem 1's discount behind.
    // With gem 4 the time comes to 0 and not below.
    EXPECT_FLOAT_EQ(420, job.getTimeCost());
    Gem tooMuch(4);
    job.setAppliedItem(&tooMuch);
    EXPECT_FLOAT_EQ(0, job.getTimeCost());

    Gem rarityUp(8);  // rarity 4 on a rarity-2 card: the rarity-3 row of the rarity-up costs
    job.setAppliedItem(&rarityUp);
    EXPECT_EQ(1, job.getTrainingType());
    // About 10.151, so the base costs of 5000 and 800 become 50,755 coins and 8,120 dust after the
    // cast cuts the fraction. The sum is done in floats, because a result close to a whole number
    // could otherwise be cut differently.
    const float scale = 11.0f * std::pow(0.992f, 10.0f);
    EXPECT_EQ(static_cast<int>(5000.0f * scale), job.getCoinCost());
    EXPECT_EQ(static_cast<int>(800.0f * scale), job.getDustCost());
    EXPECT_EQ("CommanderUI/a_hero_strip_040.jpg", job.getStripIcon());
    // A copy is a fresh job of the same card: level costs, no gem.
    auto* copy = dynamic_cast<HomeTrainingCard*>(job.copy());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(job.getCard(), copy->getCard());
    EXPECT_EQ(-1, copy->getAppliedItemId());
    EXPECT_EQ(nullptr, copy->getAppliedItem());
    EXPECT_EQ(1000, copy->getCoinCost());
    EXPECT_EQ(0, copy->getTrainingType());
    copy->release();
    // The gems live on this stack and go before the job does: the job lets go of its gem first.
    job.setAppliedItem(nullptr);
}

// The remaining time is worked out from the clock at each reading. It stops at 0: 5 seconds set at
// 1000 and read at 1010 don't give -5.
TEST_F(HomeEquipmentTest, JobClock) {
    auto* card = new HomeCard(1, 11, 11, 1, 0, 0);
    HomeTrainingCard job(card);
    card->release();
    s_now = 1000;
    job.setRemainingTime(5);
    s_now = 1010;
    EXPECT_FLOAT_EQ(0, job.getRemainingTime());
    EXPECT_EQ(1000, job.getStartTime());

    job.setRemainingTime(100);
    s_now = 1030;
    // Updating moves the start to the present and takes the 20 seconds passed since 1010 off the
    // stored time, 100 - 20 = 80. Moving only one of the two would count those seconds twice or
    // lose them.
    job.updateTimer();
    EXPECT_FLOAT_EQ(80, job.getRemainingTime());
    EXPECT_EQ(1030, job.getStartTime());

    Recipe recipe(0, 101);
    recipe.startTimer();
    EXPECT_EQ(1030, recipe.getStartTime());
    s_now = 1040;
    recipe.startTimer();  // a started recipe keeps its start
    EXPECT_EQ(1030, recipe.getStartTime());
    // Setting the remaining time also replaces the recipe's time cost and restarts the count at
    // 1040, so 30 seconds later 30 of the 60 are left.
    recipe.setRemainingTime(60);
    EXPECT_FLOAT_EQ(60, recipe.getTimeCost());
    s_now = 1070;
    EXPECT_FLOAT_EQ(30, recipe.getRemainingTime());
    s_now = 1000;
}

// Equipment has a lower bound, its own level limit, and an upper one: both pieces are refused at
// 41 though each fits at 40. The weapon has only the lower bound here. All the bounds include the
// level itself, so 21 and 30 already pass.
TEST_F(HomeEquipmentTest, WhatACardMayWear) {
    // Piece 701 has level limit 21, the preview of type 8 level limit 31; weapon 3 needs 30.
    struct Case {
        int level;
        bool wears21, wears31, weapon;
    } cases[] = {{20, false, false, false}, {21, true, false, false}, {30, true, false, true},
                 {40, true, true, true},    {41, false, false, true}};
    EquipCard early(1, 701, 0);
    EquipCard late(8);
    WeaponCard weapon(2, 3, 0);
    for (const Case& c : cases) {
        HomeCard card(1, 11, c.level, 1, 0, 0);
        EXPECT_EQ(c.wears21, card.canWearEquip(&early)) << c.level;
        EXPECT_EQ(c.wears31, card.canWearEquip(&late)) << c.level;
        EXPECT_EQ(c.weapon, card.canUseWeapon(&weapon)) << c.level;
    }
}

// Until a weapon is set the card returns null. After that it keeps one object, and setting the
// same weapon again must not replace it, or pointers held by callers would go stale.
TEST_F(HomeEquipmentTest, WeaponObjectIsMadeOnDemandAndBound) {
    HomeCard card(1, 11, 30, 1, 0, 0);
    EXPECT_EQ(nullptr, card.getWeaponCard());
    card.setWeaponCardId(9);
    card.setWeapon(3);
    WeaponCard* weapon = card.getWeaponCard();
    ASSERT_NE(nullptr, weapon);
    EXPECT_EQ(1, weapon->getTradeType());
    EXPECT_EQ(weapon, card.getWeaponCard());
    card.setWeapon(3);
    EXPECT_EQ(weapon, card.getWeaponCard());
}

TEST_F(HomeEquipmentTest, CloneWithRarityKeepsTheCardsPlace) {
    HomeCard card(5, 11, 25, 3, 1, 2);
    card.setRow(2);
    card.setColumn(4);
    auto* piece = new EquipCard(71, 701, 1);
    card.addEquipment(piece);
    piece->release();
    // The clone belongs to the caller. It is reference counted, so the deleter calls release
    // instead of `delete`, and the object is freed even if an assertion ends the test early.
    std::unique_ptr<HomeCard, void (*)(HomeCard*)> up(card.cloneWithRarity(4), [](HomeCard* c) { c->release(); });
    EXPECT_EQ(13, up->getHeroId());
    EXPECT_EQ(5, up->getCardId());
    EXPECT_EQ(2, up->getRow());
    EXPECT_EQ(4, up->getColumn());
    ASSERT_EQ(1u, up->getEquipment()->count());
    // The clone wears the very same piece, not a copy, so a change to it shows on both cards.
    EXPECT_EQ(piece, up->getEquipment()->objectAtIndex(0));
    // Rarity 4 turns hero 11 into hero 13. For rarity 6 no other hero is found, so the clone keeps
    // 11 instead of coming back null.
    std::unique_ptr<HomeCard, void (*)(HomeCard*)> same(card.cloneWithRarity(6), [](HomeCard* c) { c->release(); });
    EXPECT_EQ(11, same->getHeroId());
}

TEST_F(HomeEquipmentTest, WornEquipmentSumsItsStatsAndIsFoundByPart) {
    HomeCard card(1, 11, 30, 1, 0, 0);
    for (int detailId : {701, 705}) {
        auto* piece = new EquipCard(detailId, detailId, 1);
        card.addEquipment(piece);
        piece->release();
    }
    EquipStats bonus;
    // The 9 shows that the struct is reset before summing: the id comes back as 0, so leftovers
    // from an earlier use can't add to the totals. Attack is then 10 + 4 = 14, with hit points
    // from piece 701 alone and speed and hit from piece 705 alone.
    bonus.equipId = 9;
    card.getEquipmentBonus(bonus);
    EXPECT_EQ(0, bonus.equipId);
    EXPECT_FLOAT_EQ(14, bonus.atk);
    EXPECT_FLOAT_EQ(50, bonus.hp);
    EXPECT_FLOAT_EQ(2, bonus.spd);
    EXPECT_FLOAT_EQ(1, bonus.hit);
    EXPECT_FLOAT_EQ(0, bonus.def);
    EXPECT_EQ(std::vector<int>({701, 705}), card.getEquipmentIds());
    ASSERT_NE(nullptr, card.getEquipByPart(5));
    EXPECT_EQ(705, card.getEquipByPart(5)->getStaticId());
    EXPECT_EQ(701, card.getEquipByPart(3)->getStaticId());
    EXPECT_EQ(nullptr, card.getEquipByPart(1));
    // A card with id 0 and hero 0 is an empty place. Its equipment list is null and not empty, so
    // callers must check before walking it, while the lookup by part copes with that and returns
    // null.
    HomeCard placeholder(0, 0, 1, 1, 0, 0);
    EXPECT_EQ(nullptr, placeholder.getEquipment());
    EXPECT_EQ(nullptr, placeholder.getEquipByPart(3));
}

}  // namespace
