/*
 * Checks the pure arithmetic that places hero cards and mana crystals, with no scene, battle or
 * texture involved. The card tests go from a side and slot to a home position, back from a dragged
 * position to a cell, and on to hit circles and entrance moves. The crystal test covers how many
 * crystals a cost shows, how they fan out and how many are lit. Positions are worked out for one
 * fixed screen, and the two sides mirror each other around its centre.
 */
#include <gtest/gtest.h>

#include "battle/view/CrystalLayout.h"
#include "battle/view/HeroCardGeometry.h"

using namespace cocos2d;

namespace {
const CCSize kScreen(1024, 768);  // centre (512, 384)

struct HomeCase {
    int side, slot;
    float x, y;
};
}  // namespace

TEST(HeroCardGeometry, BattleCellsAre192ApartAndRows400Apart) {
    // A row has five slots, so slot 7 is row 1, column 2. On the own side x = 512 + (2 - 2) x 192
    // = 512 and y = 384 - 150 - 400 = -166. A slot of -1 gives the screen centre.
    const HomeCase cases[] = {
        {0, 0, 128, 234},  {0, 4, 896, 234},  {0, 7, 512, -166},
        {1, 0, 128, 534},  {1, 7, 512, 934},  // second row, column 2: 400 + 150 above the centre
        {0, -1, 512, 384}, {1, -1, 512, 384},
    };
    for (const HomeCase& c : cases) {
        CCPoint p = HeroCardGeometry::battleHome(kScreen, c.side, c.slot);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.side << "/" << c.slot;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.side << "/" << c.slot;
    }
    // A swap to a new slot always lands on the front row.
    CCPoint front = HeroCardGeometry::frontHome(kScreen, 1, 7);
    EXPECT_FLOAT_EQ(front.x, 512);
    EXPECT_FLOAT_EQ(front.y, 534);
}

TEST(HeroCardGeometry, FormationRowsAre300Apart) {
    // Row 1, column 3 of the own side: x = 512 + 192 = 704, and y lies 150 + 300 = 450 below the
    // centre.
    CCPoint own1 = HeroCardGeometry::formationHome(kScreen, 0, 1, 3);
    EXPECT_FLOAT_EQ(own1.x, 704);
    EXPECT_FLOAT_EQ(own1.y, 384 - 450);
    CCPoint enemy1 = HeroCardGeometry::formationHome(kScreen, 1, 1, 0);
    EXPECT_FLOAT_EQ(enemy1.x, 128);
    EXPECT_FLOAT_EQ(enemy1.y, 384 + 450);
}

TEST(HeroCardGeometry, DropCellsAndDragClamp) {
    struct Case {
        float x, y;
        int row, column;
    };
    // Cell borders lie halfway between neighbouring homes, such as (128 + 320) / 2 = 224, and a
    // point on the border belongs to the cell on its right.
    const Case cases[] = {
        {223, 234, 0, 0}, {224, 234, 0, 1}, {415, 234, 0, 1}, {416, 234, 0, 2},
        {607, 234, 0, 2}, {608, 234, 0, 3}, {800, 234, 0, 4}, {512, 83, 1, 2},  // 301 below the centre
        {512, 390, 0, 2},  // above the centre truncates to row 0
    };
    for (const Case& c : cases) {
        // No case expects -9, so an output that was never written fails the check.
        int row = -9, column = -9;
        HeroCardGeometry::cellAtPosition(kScreen, ccp(c.x, c.y), &row, &column);
        EXPECT_EQ(row, c.row) << c.x << "," << c.y;
        EXPECT_EQ(column, c.column) << c.x << "," << c.y;
    }
    // A drag stays between the outer columns, 128 to 896, and within 10 points of the visible
    // rows: 224 to 244 when only the front row shows.
    CCPoint p = HeroCardGeometry::clampDragPosition(kScreen, ccp(0, 0), 0);
    EXPECT_FLOAT_EQ(p.x, 128);
    EXPECT_FLOAT_EQ(p.y, 224);  // only the front row while the view shows it
    p = HeroCardGeometry::clampDragPosition(kScreen, ccp(2000, 0), 1);
    EXPECT_FLOAT_EQ(p.x, 896);
    EXPECT_FLOAT_EQ(p.y, 0);  // the second row too: down to 234 - 300 - 10
    p = HeroCardGeometry::clampDragPosition(kScreen, ccp(500, 800), 1);
    EXPECT_FLOAT_EQ(p.y, 244);
}

TEST(HeroCardGeometry, FormationViewPushesTheHiddenRows) {
    // (side, row, offset) -> pushed
    EXPECT_FALSE(HeroCardGeometry::isFormationCardPushed(0, 0, 0));
    // At offset 0 the front rows stay and the second rows are pushed. Offset -1 shows the enemy's
    // second row and pushes the own front row; offset 1 does the reverse.
    EXPECT_TRUE(HeroCardGeometry::isFormationCardPushed(1, 1, 0));
    EXPECT_TRUE(HeroCardGeometry::isFormationCardPushed(0, 0, -1));
    EXPECT_FALSE(HeroCardGeometry::isFormationCardPushed(1, 1, -1));
    EXPECT_TRUE(HeroCardGeometry::isFormationCardPushed(1, 0, 1));
    EXPECT_FALSE(HeroCardGeometry::isFormationCardPushed(0, 1, 1));
    // Pushed cards move 100 points away from the centre, the own side down and the enemy up.
    EXPECT_FLOAT_EQ(HeroCardGeometry::formationPushedHome(ccp(0, 0), 0).y, -100);
    EXPECT_FLOAT_EQ(HeroCardGeometry::formationPushedHome(ccp(0, 0), 1).y, 100);
}

TEST(HeroCardGeometry, HitCircleHasRadius111AroundTheFace) {
    // The face is 15 points towards the centre: (0, -15) on the own side, (0, 15) on the enemy's.
    EXPECT_TRUE(HeroCardGeometry::isInCard(ccp(111, -15), 0));
    EXPECT_FALSE(HeroCardGeometry::isInCard(ccp(112, -15), 0));
    EXPECT_TRUE(HeroCardGeometry::isInCard(ccp(0, 15 + 111), 1));
    EXPECT_FALSE(HeroCardGeometry::isInCard(ccp(0, -15 - 112), 0));
    EXPECT_FALSE(HeroCardGeometry::isInCard(ccp(0, 15 - 112), 1));
}

TEST(HeroCardGeometry, EnterMoveStartsByItsSpeedAndTakesTimeByDistance) {
    CCPoint home = ccp(512, 234);
    // Speed clamps to 2.5..7.5: 300 + 50 x speed below home on the own side.
    EXPECT_FLOAT_EQ(HeroCardGeometry::startPosition(home, 0, 0).y, 234 - 425);
    EXPECT_FLOAT_EQ(HeroCardGeometry::startPosition(home, 0, 20).y, 234 - 675);
    EXPECT_FLOAT_EQ(HeroCardGeometry::startPosition(home, 1, 4).y, 234 + 500);
    // The time is 0.025 s plus the distance / 800: 425 / 800 + 0.025 = 0.55625. The next case
    // moves downwards, so the distance has to count without its sign.
    EXPECT_FLOAT_EQ(HeroCardGeometry::enterMoveSeconds(234 - 425, 234), 0.55625f);
    EXPECT_FLOAT_EQ(HeroCardGeometry::enterMoveSeconds(900, 400), 0.65f);
    EXPECT_FLOAT_EQ(HeroCardGeometry::enterMoveSeconds(400, 400), 0.025f);
    // It overshoots 20 points towards the centre before settling.
    EXPECT_FLOAT_EQ(HeroCardGeometry::enterOvershoot(home, 0).y, 254);
    EXPECT_FLOAT_EQ(HeroCardGeometry::enterOvershoot(home, 1).y, 214);
}

TEST(CrystalLayout, CountsHalfStepsAndLightsTheLastHalfAtFullCost) {
    struct Case {
        float cost;
        int count;
    };
    // A half left over gets a crystal of its own, so 1.5 shows two, while anything under a half
    // shows none.
    const Case counts[] = {{0, 0}, {0.4f, 0}, {0.5f, 1}, {1, 1}, {1.5f, 2}, {2, 2}, {2.5f, 3}, {5, 5}};
    for (const Case& c : counts) EXPECT_EQ(CrystalLayout::crystalCount(c.cost), c.count) << c.cost;
    // Five crystals fan out at 72, 36, 0, -36, -72 degrees.
    const float fan[] = {72, 36, 0, -36, -72};
    // The fan is centred on 0 in steps of 36 degrees, so a single crystal stands upright.
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(CrystalLayout::crystalRotation(i, 5), fan[i]);
    EXPECT_FLOAT_EQ(CrystalLayout::crystalRotation(0, 1), 0);

    struct Lit {
        float cost, mana;
        int lit;
    };
    // Each whole point of mana lights one crystal, up to the count for the cost. The crystal for a
    // final half lights only once the full cost is reached: at cost 2.5, mana 2.4 lights two and
    // 2.5 lights three. Negative mana lights none.
    const Lit lits[] = {{2.5f, 2.4f, 2}, {2.5f, 2.5f, 3}, {2.5f, 0, 0},    {2.5f, 9, 3},    {2, 1.9f, 1},
                        {2, 2, 2},       {0, 5, 0},       {0.5f, 0.4f, 0}, {0.5f, 0.5f, 1}, {3, -1, 0}};
    for (const Lit& l : lits)
        EXPECT_EQ(CrystalLayout::litCount(l.cost, l.mana), l.lit) << l.cost << "@" << l.mana;
}
