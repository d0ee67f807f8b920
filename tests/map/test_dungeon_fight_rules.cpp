// The dungeon panel's decisions that need no screen: bag check, mop-up arithmetic, row sizes and
// markers, the corps battle dictionary and the sweep records.
#include <gtest/gtest.h>

#include <cstring>

#include "home/model/HomeCardDelegate.h"
#include "map/DungeonFightRules.h"
#include "map/MopUpSweepResult.h"

using namespace cocos2d;

// Each bag counts as full once its count reaches its size, so 60 of 60 is already too many. A
// count at or above bagMax turns the answer from extendable to sell-only. The ceiling applies even
// when the bag itself is larger: 200 cards in a bag of 300 with a maximum of 200 give
// CardsSellOnly.
TEST(DungeonBagCheck, OrderAndBoxes) {
    struct Case {
        BagCounts counts;
        BagCheck expected;
    };
    const Case cases[] = {
        {{10, 60, 10, 80, 200}, BagCheck::Ok},
        {{60, 60, 10, 80, 200}, BagCheck::CardsExtendable},
        {{200, 300, 10, 80, 200}, BagCheck::CardsSellOnly},  // at the ceiling, a larger bag or not
        {{201, 60, 10, 80, 200}, BagCheck::CardsSellOnly},
        {{10, 60, 80, 80, 200}, BagCheck::ItemsExtendable},
        {{10, 60, 200, 300, 200}, BagCheck::ItemsSellOnly},
        {{60, 60, 200, 80, 200}, BagCheck::CardsExtendable},  // cards are checked first
    };
    // When both bags are full only the card result comes back, so 60/60 cards hide an item bag
    // that is at its ceiling.
    for (const auto& c : cases) {
        const auto& k = c.counts;
        SCOPED_TRACE(testing::Message() << k.cards << "/" << k.cardBagSize << " " << k.itemSlotsUsed
                                        << "/" << k.itemBagSize << " max " << k.bagMax);
        EXPECT_EQ(checkBags(k), c.expected);
    }
    EXPECT_STREQ(bagCheckMessage(BagCheck::CardsSellOnly), "home.cardBag.max");
    EXPECT_STREQ(bagCheckMessage(BagCheck::ItemsExtendable), "home.itemBag.max");
    // Ok has no message key, so a caller has to handle null before looking up a text.
    EXPECT_EQ(bagCheckMessage(BagCheck::Ok), nullptr);
    EXPECT_TRUE(bagCheckExtendable(BagCheck::ItemsExtendable));
    EXPECT_FALSE(bagCheckExtendable(BagCheck::CardsSellOnly));
}

// Energy is tested for the whole batch first, then the sweeps beyond the free ones are priced at
// one gem each. Ten sweeps at cost 6 need exactly 60 energy, so 60 passes and 59 stops the request
// with needsEnergy set and no gems reported.
TEST(DungeonMopUp, GemsAndEnergyBeforeTheRequest) {
    struct Case {
        // The cost is per sweep, not for the batch.
        int times, freeLeft, energy, cost;
        bool askForGems;
        bool needsEnergy;
        int gems;
    };
    const Case cases[] = {
        {10, 3, 60, 6, true, false, 7},   // 3 free leave 7 gems for ten
        {1, 0, 60, 6, true, false, 1},    // none free: one gem for one
        {1, 2, 60, 6, true, false, 0},
        {10, 3, 59, 6, true, true, 0},    // energy first: no gem prompt
        {10, 3, 60, 6, false, false, 0},  // gems confirmed: sent without asking again
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.times << " times, " << c.freeLeft << " free");
        MopUpAsk ask = askMopUp(c.times, c.freeLeft, c.energy, c.cost, c.askForGems);
        EXPECT_EQ(ask.needsEnergy, c.needsEnergy);
        // gemsToPay is the amount to ask the player about, not a bill: with askForGems false it
        // stays 0 although seven sweeps are still unpaid.
        EXPECT_EQ(ask.gemsToPay, c.gems);
    }
}

// The charge follows the number of sweeps in the reply, not the number requested. For 4 sweeps
// with 3 free at cost 6, energy goes from 60 to 36, the free count to 0, and one paid sweep takes
// cash from 50 to 49.
TEST(DungeonMopUp, ReplyChargesTheSweepsReturned) {
    struct Case {
        int sweeps, freeLeft, energy, cost, cash;
        MopUpCharge expected;
    };
    const Case cases[] = {
        {10, 3, 60, 6, 50, {0, 0, 43, 7}},
        {1, 3, 60, 6, 50, {54, 2, 50, 0}},
        {1, 1, 60, 6, 50, {54, 0, 50, 0}},
        {4, 3, 60, 6, 50, {36, 0, 49, 1}},  // fewer sweeps than asked for
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sweeps << " sweeps, " << c.freeLeft << " free");
        MopUpCharge got = chargeMopUp(c.sweeps, c.freeLeft, c.energy, c.cost, c.cash);
        // The free count stops at zero; what exceeds it shows up in paidSweeps and is taken from
        // cash.
        EXPECT_EQ(got.energy, c.expected.energy);
        EXPECT_EQ(got.freeLeft, c.expected.freeLeft);
        EXPECT_EQ(got.cash, c.expected.cash);
        EXPECT_EQ(got.paidSweeps, c.expected.paidSweeps);
    }
}

// A closed row is 125 high, except row index 3 on tab 0 of dungeon 1. An open row starts from 581,
// grows to 625 when won outside a supply dungeon, and shrinks to 525 for a team boss on tab 1.
TEST(DungeonLevelRows, Sizes) {
    struct Case {
        int dungeon;
        bool supply;
        int tab, index;
        bool open, won, teamBoss;
        float height;
    };
    const Case cases[] = {
        {2, false, 0, 0, false, false, false, 125},
        {1, false, 0, 3, false, false, false, 200},  // the tutorial dungeon's fourth row
        {1, false, 1, 3, false, false, false, 125},
        {2, false, 0, 3, false, false, false, 125},
        {2, false, 0, 1, true, true, false, 625},    // won: room for the mop-up controls
        {2, false, 0, 1, true, false, false, 581},
        {7, true, 0, 1, true, true, false, 581},
        {2, false, 1, 1, true, false, true, 525},
        {2, false, 1, 1, true, false, false, 581},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "dungeon " << c.dungeon << " tab " << c.tab << " row " << c.index);
        // Exact comparison works on these floats because every expected height is a whole number.
        EXPECT_EQ(levelRowHeight(c.dungeon, c.supply, c.tab, c.index, c.open, c.won, c.teamBoss), c.height);
    }
    // The height steps up between five and six, and zero still gets the smaller full row.
    EXPECT_EQ(mopUpRowHeight(5), 250);
    EXPECT_EQ(mopUpRowHeight(6), 400);
    EXPECT_EQ(mopUpRowHeight(0), 250);
}

// Ranks 1 to 7 count as won and take the rank background, while 0 and 8 take the plain point. For
// a locked row it is miniBoss that picks between the two lock images.
TEST(DungeonLevelRows, Markers) {
    struct Case {
        bool open;
        int rank;
        bool miniBoss;
        const char* marker;
        const char* rankImage;
    };
    const Case cases[] = {
        {true, 1, false, "Map/LayerItemUI/LevelRankBG.png", "PublicUI/b_assess_mid_sss.png"},
        {true, 6, false, "Map/LayerItemUI/LevelRankBG.png", "PublicUI/b_assess_mid_c.png"},
        {true, 7, false, "Map/LayerItemUI/LevelRankBG.png", nullptr},
        {true, 8, false, "Map/LayerItemUI/PVPPoint.png", nullptr},  // lost
        {true, 0, false, "Map/LayerItemUI/PVPPoint.png", nullptr},
        {false, 0, false, "Map/LayerItemUI/LevelLocked.png", nullptr},
        {false, 0, true, "Map/LayerItemUI/LevelLocked2.png", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "rank " << c.rank);
        EXPECT_STREQ(levelRowMarkerImage(c.open, c.rank, c.miniBoss), c.marker);
        // Rank 7 is a win without a rank image, so code drawing the rank background has to accept
        // null here.
        if (c.rankImage) EXPECT_STREQ(rankImage(c.rank), c.rankImage);
        else EXPECT_EQ(rankImage(c.rank), nullptr);
    }
    EXPECT_FALSE(isLevelWon(8));
    EXPECT_FALSE(isLevelWon(0));
    EXPECT_TRUE(isLevelWon(7));
}

namespace {
// A missing key or a value that is not a string reads as "(none)", so a wrong dictionary fails the
// comparison with a readable text instead of crashing the test.
std::string text(CCDictionary* d, const char* key) {
    auto* s = dynamic_cast<CCString*>(d->objectForKey(key));
    return s ? s->getCString() : "(none)";
}
}  // namespace

// A fresh level starts the commander at maximum HP and leaves hero_hps out; a level already fought
// passes the current HP and all ten monster values. Level 1201 uses the boss keys instead.
TEST(DungeonCorpsFight, BattleDictionary) {
    CorpsLevelStatus s;
    s.currentHp = 400;
    s.maximumHp = 1000;
    s.teamCoins = 30;
    // Distinct values make the order checkable: the last entry must read "90".
    for (int i = 0; i < 10; ++i) s.monsterHp[i] = 10 * i;

    s.fresh = true;
    auto* fresh = corpsBattleDictionary(s, 1100);
    EXPECT_EQ(text(fresh, "coins_up"), "30");
    EXPECT_EQ(text(fresh, "commander_init_hp"), "1000");
    EXPECT_EQ(fresh->objectForKey("hero_hps"), nullptr);

    s.fresh = false;
    auto* fought = corpsBattleDictionary(s, 1200);
    EXPECT_EQ(text(fought, "commander_init_hp"), "400");
    auto* hps = dynamic_cast<CCArray*>(fought->objectForKey("hero_hps"));
    ASSERT_NE(hps, nullptr);
    ASSERT_EQ(hps->count(), 10u);
    EXPECT_STREQ(static_cast<CCString*>(hps->objectAtIndex(9))->getCString(), "90");

    // Unlike the commander form, the boss form reports current and maximum HP whether or not the
    // level is fresh.
    for (bool f : {true, false}) {
        s.fresh = f;
        auto* boss = corpsBattleDictionary(s, 1201);
        EXPECT_EQ(text(boss, "boss_max_hp"), "1000");
        EXPECT_EQ(text(boss, "boss_hp"), "400");
        EXPECT_EQ(boss->objectForKey("commander_init_hp"), nullptr);
    }
}

namespace {
// setObject takes the value before the key, the reverse of the pairs given here. The dictionary is
// autoreleased and retains its values.
CCDictionary* dictOf(std::initializer_list<std::pair<const char*, CCObject*>> kv) {
    auto* d = CCDictionary::create();
    for (auto& [k, v] : kv) d->setObject(v, k);
    return d;
}
// Numbers are stored as strings, so readSweep has to parse them.
CCString* num(int v) { return CCString::createWithFormat("%d", v); }
}  // namespace

// Cards are passed to gain before items, and a null return means nothing is listed. Three calls
// therefore leave two items.
TEST(MopUpSweep, ReadsCurrenciesAndKeepsOnlyRealItems) {
    auto* cards = CCArray::create();
    cards->addObject(dictOf({{"id", num(5)}, {"cardid", num(44)}, {"level", num(3)}}));
    auto* items = CCArray::create();
    items->addObject(dictOf({{"typeid", num(2)}, {"id", num(6)}, {"itemid", num(7)}}));
    items->addObject(dictOf({{"typeid", num(11)}, {"id", num(0)}, {"itemid", num(0)}}));  // a currency
    auto* record = dictOf({{"coins", num(120)}, {"exp", num(30)}, {"dust", num(0)},
                           {"FreeItems", dictOf({{"cards", cards}, {"items", items}})}});
    std::vector<std::vector<int>> calls;
    auto gain = [&](int cardId, int type, int id, int count, int level, int skill, int fresh,
                    int bind) -> HomeCardDelegate* {
        calls.push_back({cardId, type, id, count, level, skill, fresh, bind});
        if (type == 11) return nullptr;
        auto* item = new HomeCardDelegate();
        item->autorelease();
        return item;
    };
    MopUpSweepResult sweep = readSweep(record, gain);
    EXPECT_EQ(sweep.coins, 120);
    EXPECT_EQ(sweep.exp, 30);
    EXPECT_EQ(sweep.itemCount(), 2);  // the currency put nothing in the list
    ASSERT_EQ(calls.size(), 3u);
    // A card record has no typeid and is passed as type 15 with its own level; an ordinary item
    // passes -1 for both level and skill.
    EXPECT_EQ(calls[0], (std::vector<int>{5, 15, 44, 1, 3, 1, 1, 2}));
    EXPECT_EQ(calls[1], (std::vector<int>{6, 2, 7, 1, -1, -1, 1, 2}));

    // Copying gives the result its own array but shares the elements: adding to one list leaves
    // the other alone, while changing an item shows in both.
    MopUpSweepResult copy = sweep;
    EXPECT_NE(copy.items, sweep.items);
    EXPECT_EQ(copy.items->objectAtIndex(0), sweep.items->objectAtIndex(0));

    // A record without FreeItems, or one that is no dictionary at all, yields an empty list rather
    // than an error.
    MopUpSweepResult bare = readSweep(dictOf({{"coins", num(1)}}), gain);
    EXPECT_EQ(bare.itemCount(), 0);
    EXPECT_EQ(readSweep(CCString::create("junk"), gain).itemCount(), 0);
}
