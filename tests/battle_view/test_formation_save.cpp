#include "battle/BattleTestSupport.h"
#include "battle/view/FormationSave.h"

using namespace battletest;

namespace {
struct Card {
    int cardId;
    int row = 0, column = 0;
    int getCardId() const { return cardId; }
    void setRow(int r) { row = r; }
    void setColumn(int c) { column = c; }
};
}  // namespace

class FormationSaveTest : public BattleTest {};

TEST_F(FormationSaveTest, DetectsMovedHeroesAndListsTheArrangedOrder) {
    std::vector<HeroSpec> own = fiveHeroes(0);
    own.push_back({102, 9});  // second row, column 0
    DataManager* dm = startBattle(own, fiveHeroes(20), nullptr, false);
    EXPECT_FALSE(FormationSave::isChanged(dm, true));
    std::vector<int> before = FormationSave::identifiers(dm, true);
    dm->getSide(0)->swapCells(0, 1, 0, 3);
    EXPECT_TRUE(FormationSave::isChanged(dm, true));
    std::vector<int> after = FormationSave::identifiers(dm, true);
    ASSERT_EQ(after.size(), 10u);
    EXPECT_EQ(after[1], before[3]);
    EXPECT_EQ(after[3], before[1]);
    EXPECT_NE(after[5], 0);  // the second-row hero
    EXPECT_EQ(after[6], 0);  // an empty position
    // Without a second row its five places are 0 and its moves do not count.
    EXPECT_EQ(FormationSave::identifiers(dm, false)[5], 0);
    dm->getSide(0)->swapCells(0, 1, 0, 3);
    EXPECT_FALSE(FormationSave::isChanged(dm, true));
    dm->getSide(0)->swapCells(0, 0, 1, 0);
    EXPECT_TRUE(FormationSave::isChanged(dm, true));
    EXPECT_TRUE(FormationSave::isChanged(dm, false));  // the second-row hero now stands in front
    EXPECT_EQ(FormationSave::join({1, 2, 3, 4, 5, 0, 0, 0, 0, 10}), "1,2,3,4,5,0,0,0,0,10");
}

TEST(FormationSaveReorder, MovesEachCardToItsIndexAndPlace) {
    Card c[6] = {{11}, {12}, {13}, {14}, {15}, {16}};
    std::vector<Card*> group = {&c[0], &c[1], &c[2], &c[3], &c[4], &c[5]};
    Card firstPlayerCard{16};
    // 99 has no card: skipped; 0 entries match nothing; the search for index i starts at i, so
    // 12 (already moved behind index 4) is not found again.
    FormationSave::reorder(group, {13, 11, 99, 16, 12, 15, 0, 0, 0, 0}, &firstPlayerCard);
    std::vector<int> order;
    for (Card* g : group) order.push_back(g->cardId);
    EXPECT_EQ(order, (std::vector<int>{13, 11, 12, 16, 14, 15}));
    EXPECT_EQ(c[2].row, 1);
    EXPECT_EQ(c[2].column, 1);
    EXPECT_EQ(c[5].column, 4);
    EXPECT_EQ(firstPlayerCard.row, 1);
    EXPECT_EQ(firstPlayerCard.column, 4);
    EXPECT_EQ(c[4].row, 2);  // index 5: second row, column 1
    EXPECT_EQ(c[4].column, 1);
    EXPECT_EQ(c[1].row, 0);  // not found from its index on: untouched
    EXPECT_EQ(c[3].row, 0);
}
