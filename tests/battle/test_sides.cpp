/*
 * Checks how a side places its heroes in rows, cells and slots, and what each way of rearranging
 * them keeps or changes. A hero list goes through startBattle into BattleSide, where the front row
 * fills the five active slots and a second row waits behind it. Cell swaps and formation tables
 * are applied before beginFighting, while slot swaps and shuffles run on a battle brought to its
 * running state. The setup, the recorded match and the data manager are shared instances, so a
 * test that needs a second battle destroys the manager first.
 */
#include "BattleTestSupport.h"

using namespace battletest;

namespace {
const float kFrame = 1.0f / 30;

// Joins two groups of five, so base 0 uses the groups at 0 and 5. The opposing side starts at 20
// to stay clear of both.
std::vector<HeroSpec> tenHeroes(int base) {
    std::vector<HeroSpec> v = fiveHeroes(base);
    for (HeroSpec h : fiveHeroes(base + 5)) v.push_back(h);
    return v;
}

// An empty slot gives -1 instead of being left out, so an index into the result is still the slot
// number.
std::vector<int> activeIds(DataManager* dm, int side) {
    std::vector<int> ids;
    for (int s = 0; s < 5; ++s)
        ids.push_back(dm->getHero(side, s) ? dm->getHero(side, s)->getObjectId() : -1);
    return ids;
}
}  // namespace

class BattleSideTest : public BattleTest {};

TEST_F(BattleSideTest, RowsFollowTheListAndTheFrontRowTakesTheSlots) {
    DataManager* dm = startBattle(tenHeroes(0), fiveHeroes(20));
    BattleSide* own = dm->getSide(0);
    EXPECT_EQ(own->getRowCount(), 2);
    EXPECT_TRUE(BattleSetup::shared().sides[0].hasBackRow);
    EXPECT_EQ(activeIds(dm, 0), (std::vector<int>{1, 2, 3, 4, 5}));
    // Cell ids run on through the rows, five to a row: row 1, column 2 is 1 x 5 + 2 = 7. The slot
    // is -1 because only the front row holds slots.
    Hero* back = own->getHeroAt(1, 2);
    EXPECT_EQ(back->getCellId(), 7);
    EXPECT_EQ(back->getSlot(), -1);
    EXPECT_EQ(own->getBackRowHero(2), back);
    // One row: no back-row heroes, and five -1 for the back cells.
    BattleSide* enemy = dm->getSide(1);
    EXPECT_EQ(enemy->getRowCount(), 1);
    EXPECT_EQ(enemy->getBackRowHero(0), nullptr);
    EXPECT_EQ(enemy->formationCells(), (std::vector<int>{0, 1, 2, 3, 4, -1, -1, -1, -1, -1}));
    std::vector<Hero*> all;
    own->getAllHeroes(all);
    EXPECT_EQ(all.size(), 10u);
}

TEST_F(BattleSideTest, EmptyBackCellsLeaveTheBackRowFlagClear) {
    std::vector<HeroSpec> list = fiveHeroes(0);
    // The list still has ten entries, but the last five are placeholders. The flag must depend on
    // real heroes in the back row, not on the length of the list.
    for (int i = 0; i < 5; ++i) list.push_back({0, 0});
    DataManager* dm = startBattle(list, fiveHeroes(20));
    EXPECT_FALSE(BattleSetup::shared().sides[0].hasBackRow);
    EXPECT_EQ(dm->getSide(0)->getBackRowHero(0), nullptr);  // empty placeholder
    std::vector<Hero*> real;
    dm->getSide(0)->getRealHeroes(real);
    EXPECT_EQ(real.size(), 5u);
}

TEST_F(BattleSideTest, SwapCellsKeepsCellIdsSoTheSentFormationShowsTheExchange) {
    RecordingMatch::createInstance();
    // With the last argument false the test calls beginFighting itself, which leaves room to
    // rearrange the cells before the formation is sent.
    DataManager* dm = startBattle(tenHeroes(0), fiveHeroes(20), info({{"battle_type", "3"}}), false);
    BattleSide* own = dm->getSide(0);
    own->swapCells(0, 1, 1, 3);
    EXPECT_EQ(own->getHeroAt(0, 1)->getRow(), 0);
    // The hero from row 1, column 3 now stands in front but keeps its id 8. The sent table lists
    // these ids by place, so place 1 reads 8 and place 8 reads 1.
    EXPECT_EQ(own->getHeroAt(0, 1)->getCellId(), 8);
    own->swapCells(0, 0, 1, 9);  // outside the row: nothing
    dm->beginFighting();         // real-time: the own formation is sent
    ASSERT_EQ(RecordingMatch::getInstance()->sentFormations.size(), 1u);
    EXPECT_EQ(RecordingMatch::getInstance()->sentFormations[0],
              (std::vector<int>{0, 8, 2, 3, 4, 5, 6, 7, 1, 9}));
}

TEST_F(BattleSideTest, ApplyFormationMovesRowsAndPositionsAlikeAndRefusesBadTables) {
    DataManager* dm = startBattle(fiveHeroes(0), tenHeroes(20), nullptr, false);
    BattleSide* enemy = dm->getSide(1);
    Hero* h1 = enemy->getHeroAt(0, 1);
    Hero* h6 = enemy->getHeroAt(1, 1);
    struct Bad {
        const char* why;
        std::vector<int> cells;
    } bad[] = {
        {"short", {0, 1, 2}},
        {"repeated cell", {0, 1, 1, 3, 4, 5, 6, 7, 8, 9}},
        {"out of range", {0, 1, 2, 3, 4, 5, 6, 7, 8, 10}},
        {"a hero lost", {0, 1, 2, 3, 4, 5, -1, 7, 8, 9}},
    };
    // A refused table must change nothing, so the hero in cell 1 is checked after all four. The
    // last table is refused because its -1 would drop the hero of cell 6.
    for (const Bad& b : bad) EXPECT_FALSE(enemy->applyFormation(b.cells)) << b.why;
    EXPECT_EQ(enemy->getHeroAt(0, 1), h1);

    // Entry i names the cell whose hero comes to cell i. A plain exchange reads the same in both
    // directions, so only the cycle of three further down tells this reading from the recorded
    // one.
    ASSERT_TRUE(enemy->applyFormation({0, 6, 2, 3, 4, 5, 1, 7, 8, 9}));
    EXPECT_EQ(enemy->getHeroAt(0, 1), h6);
    EXPECT_EQ(enemy->getHeroAt(1, 1), h1);
    EXPECT_EQ(h6->getRow(), 0);
    EXPECT_EQ(h1->getRow(), 1);
    dm->beginFighting();
    EXPECT_EQ(dm->getHero(1, 1), h6);

    // A cycle of three, in the recorded (destination) reading.
    DataManager::destroyInstance();
    dm = startBattle(tenHeroes(0), fiveHeroes(20), nullptr, false);
    BattleSide* own = dm->getSide(0);
    Hero* a = own->getHeroAt(0, 0);
    Hero* b = own->getHeroAt(0, 1);
    Hero* c = own->getHeroAt(1, 0);
    // Cell 1 is named twice and cell 0 not at all, so two heroes would claim one place.
    EXPECT_FALSE(own->applyRecordedFormation({1, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_FALSE(own->applyRecordedFormation({1, 5, 2, 3, 4, 0, 6, 7, 8, -1}));  // a hero without a place
    // Here entry i says where the hero of cell i goes: 0 to 1, 1 to 5 and 5 to 0. The other
    // reading would put b, not c, into cell 0.
    ASSERT_TRUE(own->applyRecordedFormation({1, 5, 2, 3, 4, 0, 6, 7, 8, 9}));
    EXPECT_EQ(own->getHeroAt(0, 1), a);
    EXPECT_EQ(own->getHeroAt(1, 0), b);
    EXPECT_EQ(own->getHeroAt(0, 0), c);
    EXPECT_EQ(a->getCol(), 1);
}

TEST_F(BattleSideTest, ShuffleMovesEveryLivingHeroToAnotherLivingSlot) {
    DataManager* dm = startBattle(fiveHeroes(0), fiveHeroes(20), info({{"skip_ready_go", "true"}}));
    toRunning(dm);
    dm->getHero(0, 1)->setHp(0);
    dm->getHero(0, 3)->setHp(0);
    dm->update(kFrame);
    std::vector<int> before = activeIds(dm, 0);
    int draws = dm->getRandom()->getDraws();
    dm->getSide(0)->shuffleSlots();
    // A shuffle of n living heroes takes n - 1 draws: three are left in slots 0, 2 and 4, so two.
    EXPECT_EQ(dm->getRandom()->getDraws(), draws + 2);
    std::vector<int> after = activeIds(dm, 0);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after[3], before[3]);
    for (int s : {0, 2, 4}) {
        EXPECT_NE(after[s], before[s]) << s;
        EXPECT_TRUE(dm->getHero(0, s)->isMoving());
        // The slot number changes at once, while the hero is still on its way there.
        EXPECT_EQ(dm->getHero(0, s)->getSlot(), s);
    }
    // Sorted, both lists must match: the living heroes only trade places, and none is lost or
    // doubled.
    std::vector<int> a = {after[0], after[2], after[4]}, b = {before[0], before[2], before[4]};
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    EXPECT_EQ(a, b);
    // One living hero: nothing drawn.
    dm->getHero(0, 0)->setHp(0);
    dm->getHero(0, 2)->setHp(0);
    // Twenty updates outlast the fifteen-frame moves of the shuffle, so the last living hero has
    // come to rest before the next one.
    for (int i = 0; i < 20; ++i) dm->update(kFrame);
    draws = dm->getRandom()->getDraws();
    dm->getSide(0)->shuffleSlots();
    EXPECT_EQ(dm->getRandom()->getDraws(), draws);
}

TEST_F(BattleSideTest, SwapsRefuseDeadHeroesAfterClearingTheSelection) {
    DataManager* dm = startBattle(fiveHeroes(0), fiveHeroes(20), info({{"skip_ready_go", "true"}}));
    toRunning(dm);
    BattleSide* own = dm->getSide(0);
    dm->getHero(0, 4)->setHp(0);
    dm->update(kFrame);
    dm->setSelection(0, 1);
    // The swap fails because slot 4 holds a dead hero, yet the selection is cleared all the same.
    // Callers can't take a refusal to mean that nothing changed.
    EXPECT_FALSE(own->swapSlots(1, 4));
    EXPECT_TRUE(dm->hasNoSelection());
    EXPECT_FALSE(own->swapSlots(1, 5));
    Hero* h0 = dm->getHero(0, 0);
    Hero* h1 = dm->getHero(0, 1);
    // The instant swap changes the slots without starting a move. The plain swap after it does
    // start one, which ends within 15 updates.
    EXPECT_TRUE(own->swapSlotsInstant(0, 1));
    EXPECT_EQ(dm->getHero(0, 0), h1);
    EXPECT_EQ(h0->getSlot(), 1);
    EXPECT_FALSE(h0->isMoving());
    EXPECT_TRUE(own->swapSlots(0, 1));
    EXPECT_TRUE(h0->isMoving());
    for (int i = 0; i < 15; ++i) dm->update(kFrame);
    EXPECT_FALSE(h0->isMoving());
}

TEST_F(BattleSideTest, ResetReplacesOnlyUnfitEnemiesAndKeepsEveryHeroInARow) {
    DataManager* dm = startBattle(fiveHeroes(0), fiveHeroes(20), info({{"skip_ready_go", "true"}}));
    toRunning(dm);
    Hero* keep = dm->getHero(1, 0);
    dm->getHero(1, 2)->setHp(0);
    dm->update(kFrame);
    Hero* dead = dm->getHero(1, 2);
    // After the reset this pointer is only compared by its address and no longer followed.
    ASSERT_TRUE(dead->isDead());
    // The lowered HP marks the hero: if the reset rebuilt it or healed it, the 100 would be gone.
    keep->setHp(100);
    dm->getSide(1)->swapSlots(3, 4);  // moving heroes are replaced too
    dm->resetBattle(1);
    EXPECT_EQ(dm->getHero(1, 0), keep);
    EXPECT_EQ(keep->getHp(), 100);
    Hero* fresh = dm->getHero(1, 2);
    ASSERT_NE(fresh, dead);
    EXPECT_TRUE(fresh->isAlive());
    // The new hero stands in the replaced one's cell, where statistics and look-ups find it.
    EXPECT_EQ(dm->getHeroAt(1, 0, 2), fresh);
    EXPECT_EQ(dm->findHeroByObjectId(fresh->getObjectId()), fresh);
    EXPECT_NE(dm->getHero(1, 3)->getObjectId(), 0);
    EXPECT_TRUE(dm->getHero(1, 3)->isAlive());
    EXPECT_EQ(dm->getState(), DataManager::kSetUp);
}
