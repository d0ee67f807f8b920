// Hero cards, commanders, gems, potions and materials read from their rows, with the sell
// price, the stars and the rule of which gems a card may take.
#include <gtest/gtest.h>

#include "ItemsFixture.h"
#include "home/Gem.h"
#include "home/HomeCard.h"
#include "home/model/HomePotion.h"
#include "home/RecipeMaterial.h"

namespace {

using HomeCardsTest = HomeItemsTest;

// Hero 11 reads texture 40 from its row, and the name key and both picture paths are built from
// that number, not from the hero id. The price is 150 x 2.8561 = 428.415 plus 2000, so 2428.415.
TEST_F(HomeCardsTest, HeroCardReadsItsRowAndPricesByRarityAndLevel) {
    HomeCard card(5, 11, 10, 3, 0, 0);
    EXPECT_EQ(2, card.getRarity());
    EXPECT_EQ(40, card.getTextureId());
    EXPECT_EQ(2, card.getHeroType());
    EXPECT_FLOAT_EQ(150.0f * 2.8561f + 2000.0f, card.getSellPrice());
    EXPECT_NEAR(2428.415f, card.getSellPrice(), 0.01f);
    EXPECT_EQ("hero_name_40", card.getName());
    EXPECT_EQ("HeroUI/a_hero_pic_040_big.jpg", card.getIconPath(true));
    EXPECT_EQ("HeroUI/a_hero_pic_040_small.png", card.getIconPath(false));

    // Hero id 0 and an id without a row both give a usable card whose fields read 0, so callers
    // need no null check for them.
    HomeCard placeholder(0, 0, 1, 1, 0, 0);
    EXPECT_EQ(0, placeholder.getRarity());
    HomeCard unknown(6, 999, 1, 1, 0, 0);
    EXPECT_EQ(0, unknown.getTextureId());
}

// Level 20 still belongs to star 1 as its twentieth step, and level 21 opens star 2 at step 1.
// Level 0 is pinned as a full first star.
TEST_F(HomeCardsTest, StarsRunInTwentyLevels) {
    struct Case {
        int level, star, inStar;
        bool full;
    } cases[] = {{1, 1, 1, false}, {20, 1, 20, true}, {21, 2, 1, false}, {40, 2, 20, true}, {0, 1, 20, true}};
    for (const Case& c : cases) {
        HomeCard card(1, 0, c.level, 1, 0, 0);
        EXPECT_EQ(c.star, card.getStar()) << c.level;
        EXPECT_EQ(c.inStar, card.getLevelInStar()) << c.level;
        EXPECT_EQ(c.full, card.isStarFull()) << c.level;
    }
}

// Gem 5 takes skill levels 5 to 12, so 4 and 13 are refused. Level 40 fills a star: coin gem 1 is
// refused there and a star-up gem is wanted, which is 7 for hero 11 and the general 6 for hero 12.
// At level 41 this turns round, with gem 1 accepted and gem 6 refused.
TEST_F(HomeCardsTest, GemRule) {
    // Hero 11: rarity 2, type 2, an own star-up gem (7) at level 40. Hero 12: rarity 3, none.
    struct Case {
        int heroId, level, skillLevel, gemId;
        bool applies;
    } cases[] = {
        {11, 10, 5, 5, true},    {11, 10, 12, 5, true},   {11, 10, 4, 5, false},  {11, 10, 13, 5, false},
        {12, 10, 12, 5, true},   {12, 10, 20, 11, false},  // skill at the rarity's maximum
        {11, 10, 22, 11, false}, {11, 10, 1, 8, false},   {12, 10, 1, 8, true},   {20, 10, 1, 9, false},
        {11, 40, 1, 1, false},   {11, 40, 1, 6, false},   {11, 40, 1, 7, true},   {12, 40, 1, 6, true},
        {12, 40, 1, 10, false},  {11, 41, 1, 1, true},    {11, 41, 1, 6, false},  {11, 41, 1, 12, false},
        {11, 120, 1, 1, false},
    };
    for (const Case& c : cases) {
        HomeCard card(1, c.heroId, c.level, c.skillLevel, 0, 0);
        Gem gem(c.gemId);
        EXPECT_EQ(c.applies, card.canUseItem(&gem))
            << "hero " << c.heroId << " level " << c.level << " skill " << c.skillLevel << " gem " << c.gemId;
    }
    HomeCard card(1, 11, 10, 5, 0, 0);
    // A null item is answered with false instead of being read.
    EXPECT_FALSE(card.canUseItem(nullptr));
}

// Going up swaps the hero id for that of the next rarity with the same texture, here 12 to 13, so
// an id read before the call is out of date. At the top the call changes nothing.
TEST_F(HomeCardsTest, RarityUpFollowsTheTexture) {
    HomeCard card(1, 12, 10, 1, 0, 0);
    card.upgradeRarity();
    EXPECT_EQ(13, card.getHeroId());
    EXPECT_EQ(4, card.getRarity());
    card.upgradeRarity();  // the top of texture 40
    EXPECT_EQ(13, card.getHeroId());
    EXPECT_EQ(4, card.getRarity());
}

// The picture number 008 comes from the row, while the text keys use the commander id 3.
TEST_F(HomeCardsTest, CommanderReadsItsRow) {
    HomeCommander commander(9, 3, 0);
    EXPECT_EQ(25, commander.getHp());
    EXPECT_EQ(10, commander.getMana());
    EXPECT_EQ(4, commander.getRarity());
    EXPECT_EQ(100, commander.getSellPrice());
    EXPECT_EQ("HeroUI/a_hero_pic_008_small.png", commander.getIconPath(false));
    EXPECT_EQ("commander_detail_3", commander.getDetail());
    EXPECT_EQ("commander_skill_name_3", commander.getSkillName());
}

TEST_F(HomeCardsTest, GemRowSkillRateAndDescription) {
    Gem coin(1);
    EXPECT_EQ(1, coin.gemType);
    EXPECT_EQ(300, coin.reduceCoin);
    EXPECT_EQ(50, coin.getSellPrice());
    EXPECT_EQ("Coin cost -300", coin.getDetail());
    EXPECT_EQ("ItemUI/Gems/a_item_ge_001_big.jpg", coin.getIconPath(true));
    // Gem 12 has no description and gives an empty string, not a key.
    EXPECT_EQ("", Gem(12).getDetail());
    EXPECT_EQ("gem_detail_type_5_2", Gem(5).getDetail());
    EXPECT_EQ(1, Gem(7).getTradeType());

    struct Case {
        // The two rows of gem 5 fit a loss of 12 points for each skill level above 5: at level 12
        // that is 100 - 7 x 12 = 16.
        int gemId, skillLevel, rate;
    } rates[] = {{5, 5, 100}, {5, 12, 16}, {11, 29, 28}, {1, 6, 40}};
    for (const Case& c : rates) EXPECT_EQ(c.rate, Gem(c.gemId).getSkillUpRate(c.skillLevel)) << c.gemId;
}

// The field durence holds seconds and the detail text shows minutes: 1800 / 60 = 30. The price is
// a float, as 12.5 would lose its half in an int. An unknown potion has an empty effect text.
TEST_F(HomeCardsTest, PotionDurationInMinutesAndEffect) {
    HomePotion potion(4);
    EXPECT_EQ(1800, potion.durence);
    EXPECT_EQ(2, potion.getRarity());
    EXPECT_FLOAT_EQ(12.5f, potion.getSellPrice());
    EXPECT_EQ("Coins +25%", potion.getEffectText());
    EXPECT_EQ("Coins +25%,30 min", potion.getDetail());
    EXPECT_EQ("ItemUI/Potion/a_item_po_001_small.jpg", potion.getIconPath(false));
    EXPECT_EQ("", HomePotion(999).getEffectText());
}

TEST_F(HomeCardsTest, MaterialRowAndRecipeType) {
    RecipeMaterial used(31, 2);
    EXPECT_EQ(2, used.getRarity());
    EXPECT_EQ(15, used.getSellPrice());
    EXPECT_EQ(1, used.getRecipeType());
    EXPECT_EQ(2, used.getCount());
    // A material may have no recipe type, which reads as 0.
    EXPECT_EQ(0, RecipeMaterial(32, 1).getRecipeType());
    EXPECT_EQ("ItemUI/Material/a_item_pm_031_big.jpg", used.getIconPath(true));
    EXPECT_EQ("material_detail_31", used.getDetail());
}

}  // namespace
