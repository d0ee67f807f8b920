/*
 * Pins the pure placement arithmetic of the battle HUD with literal expected numbers, so no scene
 * or running director is set up. Most tests walk a table of cases and stream the inputs into the
 * failure message to identify the row that broke. The row tests are linked: the step returned by a
 * scroll call is also the input that decides where cards are placed.
 */
#include <gtest/gtest.h>

#include "battle/view/BattleHudLayout.h"

using namespace cocos2d;
using namespace BattleHudLayout;

// Digits are 130 apart and centred on zero, so with n digits the units sit at (n - 1) * 65 and
// each higher digit is 130 further left: 180 gives 130, 0, -130. Zero and negative times both give
// a single 0.
TEST(HudLayout, TimeDigitsCentreAroundTheMiddle) {
    struct Case {
        int seconds;
        std::vector<std::pair<int, float>> digits;  // units first
    };
    const Case cases[] = {
        {0, {{0, 0}}},
        {-3, {{0, 0}}},
        {7, {{7, 0}}},
        {10, {{0, 65}, {1, -65}}},
        {90, {{0, 65}, {9, -65}}},
        {180, {{0, 130}, {8, 0}, {1, -130}}},
    };
    for (const Case& c : cases) {
        std::vector<DigitPlace> got = timeDigits(c.seconds);
        // Must be fatal, because the loop below indexes both vectors by the size of got.
        ASSERT_EQ(got.size(), c.digits.size()) << c.seconds;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].digit, c.digits[i].first) << c.seconds;
            EXPECT_FLOAT_EQ(got[i].x, c.digits[i].second) << c.seconds;
        }
    }
}

// The offset stays within -1 to 1, and scrolling up lowers it.
TEST(HudLayout, RowViewStepsStayWithinOneRowEitherWay) {
    struct Case {
        bool up;
        int from;
        bool moved;
        int to, direction, steps;
        float layerY;
    };
    const Case cases[] = {
        {true, 0, true, -1, 1, 1, -250},  // the enemy's second row comes into view
        {true, 1, true, 0, 1, 0, 0},      // back from the own second row
        {true, -1, false, 0, 0, 0, 0},    // already at the enemy's second row
        {false, 0, true, 1, 0, 1, 250},   // the own second row comes into view
        {false, -1, true, 0, 0, 0, 0},    // back from the enemy's second row
        {false, 1, false, 0, 0, 0, 0},    // already at the own second row
    };
    for (const Case& c : cases) {
        RowViewStep s = c.up ? scrollUp(c.from) : scrollDown(c.from);
        EXPECT_EQ(s.moved, c.moved) << c.up << c.from;
        // A refused scroll is checked for moved alone, so the zeros in those rows are only
        // fillers.
        if (!s.moved) continue;
        EXPECT_EQ(s.offset, c.to) << c.up << c.from;
        EXPECT_EQ(s.direction, c.direction) << c.up << c.from;
        EXPECT_EQ(s.steps, c.steps) << c.up << c.from;
        EXPECT_FLOAT_EQ(s.layerY(), c.layerY) << c.up << c.from;
    }
}

TEST(HudLayout, RowCardsGoWhereTheirRowIsShown) {
    // home and current are arbitrary distinct values, so a result shows which argument was passed
    // through.
    const float h = 768, mid = 384, home = 123, current = 999;
    RowViewStep normal = scrollUp(1), enemyRow = scrollUp(0), ownRow = scrollDown(0);
    struct Case {
        // Held by reference, so the steps must be locals that outlive the table.
        const RowViewStep& step;
        int side, row;
        float y;
    };
    const Case cases[] = {
        {normal, 0, 0, home},        {normal, 1, 0, home},        {normal, 0, 1, mid - 550},
        {normal, 1, 1, mid + 550},   {ownRow, 0, 0, mid - 150},   {ownRow, 0, 1, mid - 450},
        {ownRow, 1, 0, mid + 250},   {ownRow, 1, 1, current},     {enemyRow, 1, 0, mid + 150},
        {enemyRow, 1, 1, mid + 450}, {enemyRow, 0, 0, mid - 250}, {enemyRow, 0, 1, current},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(rowCardY(h, c.step, c.side, c.row, home, current), c.y) << c.side << c.row;
}

TEST(HudLayout, DropsFallFromTheirColumnAndLineUpBottomRight) {
    CCSize v(1024, 768);
    // Columns are 144 apart: column 4 lies at -384 + 4 * 144 = 192. The last argument scales the
    // 150 rise above mid-height.
    EXPECT_TRUE(dropStart(v, 0, 1).equals(ccp(512 - 384, 384 + 150)));
    EXPECT_TRUE(dropStart(v, 4, 0.5f).equals(ccp(512 + 192, 384 + 75)));
    // The third drop of a battle ends at W/2 + 255.
    EXPECT_TRUE(dropRest(v, 3).equals(ccp(512 + 255, 95)));
    EXPECT_TRUE(dropRest(v, 1).equals(ccp(512 + 185, 95)));
}

TEST(HudLayout, TutorialTouchRadiusIsMeasuredFromBelowTheCardCentre) {
    CCPoint card(300, 215);  // the reference point is (300, 200)
    EXPECT_TRUE(isNearCard(ccp(300, 200), card));
    // The limit is inclusive: 111 away counts as near, 112 does not.
    EXPECT_TRUE(isNearCard(ccp(411, 200), card));
    EXPECT_FALSE(isNearCard(ccp(412, 200), card));
    EXPECT_TRUE(isNearCard(ccp(300, 89), card));
    EXPECT_FALSE(isNearCard(ccp(300, 88), card));
    // The card centre itself is 15 away; one 111 above the centre is 126 from the reference.
    EXPECT_FALSE(isNearCard(ccp(300, 326), card));
}

TEST(HudLayout, TalkGroupTagsNameDungeonAndLevel) {
    // The tag packs decimal fields: 4 * 1000000 + 3 * 10000 + 8 * 100 + 1.
    EXPECT_EQ(talkGroupTag(kTalkBeforeFight, 3, 8), 4030801);
    EXPECT_EQ(talkGroupTag(kTalkAfterFight, 3, 8), 5030801);
    EXPECT_EQ(talkGroupTag(kTalkBeforeFight, 15, 12), 4151201);
}
