/*
 * Runs battles frame by frame to check how bullets fly and what a battle does as heroes are
 * selected, marked or killed. The bullet tests send a counting bullet at the enemy side; it notes
 * its launches and the cells it strikes. The event tests call the battle directly and read its
 * state, its counters or the view's log. One battle exists at a time, so a test that needs several
 * destroys the old one before it starts the next.
 */
#include "BattleTestSupport.h"
#include "battle/Bullet.h"
#include "battle/buffs/Buff.h"

using namespace battletest;

namespace {
const float kFrame = 1.0f / 30;

// Counts its launches and hits.
class CountingBullet : public Bullet {
public:
    CountingBullet(int ss, int sl, int ts, int tl, int ticks) : Bullet(ss, sl, ts, tl, ticks, -1) {}
    void launch() override { ++launches; }
    // Packs the cell into one number: side 1, slot 2 gives 12 and side 0, slot 1 gives 1. A
    // reflected bullet has the former source as its target, so the list shows its path.
    void hit() override { hits.push_back(targetSide * 10 + targetSlot); }
    int launches = 0;
    std::vector<int> hits;
};
}  // namespace

class BulletTest : public BattleTest {
protected:
    DataManager* battle() {
        DataManager* dm = startBattle(fiveHeroes(0), fiveHeroes(20), info({{"skip_ready_go", "true"}}));
        toRunning(dm);
        return dm;
    }
    // The pointer returned is borrowed: the battle drops the bullet once it has landed, so a test
    // that reads it after that must retain it first and release it itself.
    static CountingBullet* fly(DataManager* dm, int ticks, int targetSlot = 2) {
        auto* b = new CountingBullet(0, 1, 1, targetSlot, ticks);
        dm->addBullet(b);
        b->release();  // the battle holds it now
        return b;
    }
};

TEST_F(BulletTest, FlightLaunchAndArrival) {
    DataManager* dm = battle();
    CountingBullet* one = fly(dm, 1);
    one->retain();
    dm->step(kFrame);  // launches and lands in the same step
    EXPECT_EQ(one->launches, 1);
    EXPECT_EQ(one->hits, (std::vector<int>{12}));
    EXPECT_FALSE(one->alive);
    EXPECT_TRUE(dm->getBullets().empty());
    one->release();

    CountingBullet* four = fly(dm, 4);
    EXPECT_EQ(four->ownerId, 2);  // the hero at the source cell
    // Each step takes one tick off: three of the four leave 1 and no hit, the fourth lands. This
    // bullet was not retained, so after that only the battle's list is looked at.
    for (int i = 0; i < 3; ++i) dm->step(kFrame);
    EXPECT_TRUE(four->hits.empty());
    EXPECT_EQ(four->ticksLeft, 1);
    dm->step(kFrame);
    EXPECT_TRUE(dm->getBullets().empty());
}

TEST_F(BulletTest, OwnerIdIsNoneWithoutASourceHero) {
    DataManager* dm = battle();
    // Side 2 and, below, slot 7 name no hero's cell. The test keeps its own references until both
    // owner ids are read, which the helper would not do.
    auto* b = new CountingBullet(2, 0, 1, 1, 5);
    dm->addBullet(b);
    EXPECT_EQ(b->ownerId, -1);
    auto* c = new CountingBullet(0, 7, 1, 1, 5);
    dm->addBullet(c);
    EXPECT_EQ(c->ownerId, -1);
    b->release();
    c->release();
}

TEST_F(BulletTest, ReflectionImmunityAndBlocking) {
    struct Case {
        const char* name;
        // Type 18 reflects; with the immunity of type 28 beside it the bullet strikes once and is
        // not sent back.
        std::vector<int> targetBuffs;
        bool targetMoves;
        bool targetBound;
        std::vector<int> hits;  // target cells hit, in order
    } cases[] = {
        {"plain hit", {}, false, true, {12}},
        {"reflected back to the source", {18}, false, true, {12, 1}},
        {"immune reflector is hit normally", {18, 28}, false, true, {12}},
        {"reflector walked away: blocked", {18}, true, true, {12}},
        {"not target-bound stays reflectable", {18}, true, false, {12, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataManager* dm = battle();
        Hero* target = dm->getHero(1, 2);
        for (int type : c.targetBuffs) {
            auto* b = new Buff(type, 1000, -1, 0);
            target->addBuff(b, false);
        }
        // Long enough for a walker to have arrived, so the cell holds a living hero again.
        CountingBullet* bullet = fly(dm, 20);
        bullet->targetBound = c.targetBound;
        bullet->retain();
        // Launches the bullet at the first hero before slots 2 and 3 trade places, so the swap
        // happens in flight, with 19 of the 20 ticks left.
        dm->step(kFrame);
        if (c.targetMoves) dm->getSide(1)->swapSlots(2, 3);
        // The hero that walked in is not a reflector, the walker is: reflecting depends on the flag alone.
        if (c.targetMoves) {
            // Both cases with a swap thus find a reflector in the cell on arrival and differ in
            // targetBound alone: the bound bullet stops at 12, the unbound one goes on to 1.
            for (int type : c.targetBuffs) {
                auto* b = new Buff(type, 1000, -1, 0);
                dm->getHero(1, 2)->addBuff(b, false);
            }
        }
        for (int i = 0; i < 60; ++i) dm->step(kFrame);
        EXPECT_EQ(bullet->hits, c.hits);
        EXPECT_FALSE(bullet->alive);
        EXPECT_EQ(bullet->launches, static_cast<int>(c.hits.size()));
        bullet->release();
        DataManager::destroyInstance();
    }
}

TEST_F(BulletTest, TwoReflectorsVolleyUntilOneStops) {
    DataManager* dm = battle();
    for (Hero* h : {dm->getHero(0, 1), dm->getHero(1, 2)}) {
        auto* b = new Buff(18, 9, -1, 0);  // runs out after 9 frames
        h->addBuff(b, false);
    }
    // Two ticks a flight put the hits at frames 2, 4, 6, 8 and 10. The buffs of 9 frames turn back
    // the first four; the fifth finds them gone and ends the volley.
    CountingBullet* bullet = fly(dm, 2);
    bullet->retain();
    for (int i = 0; i < 20; ++i) dm->step(kFrame);
    EXPECT_EQ(bullet->hits, (std::vector<int>{12, 1, 12, 1, 12}));
    bullet->release();
}

class BattleEventTest : public BattleTest {};

TEST_F(BattleEventTest, ObjectIdentifiers) {
    DataManager* dm = startBattle({{101, 0}, {101, 7}, {0, 0}}, fiveHeroes(20), nullptr, false);
    // Positive uids are taken as they are; the others count up from 1, skipping used ones.
    EXPECT_EQ(dm->getHeroAt(0, 0, 0)->getObjectId(), 1);
    EXPECT_EQ(dm->getHeroAt(0, 0, 1)->getObjectId(), 7);
    EXPECT_EQ(dm->getHeroAt(0, 0, 2)->getObjectId(), 2);
    EXPECT_EQ(DataManager::allocObjectId(7), 7);  // a wanted id is never refused
    EXPECT_EQ(DataManager::allocObjectId(0), 3);
    EXPECT_EQ(DataManager::allocObjectId(-4), 4);
    DataManager::destroyInstance();
    dm = startBattle({{101, 0}}, {{101, 0}}, nullptr, false);
    EXPECT_EQ(dm->getHeroAt(0, 0, 0)->getObjectId(), 1);  // a new battle starts again at 1
    EXPECT_EQ(dm->getHeroAt(1, 0, 0)->getObjectId(), 2);
}

TEST_F(BattleEventTest, SelectionSurvivesUntilTheFrontRowsAreActive) {
    DataManager* dm = startBattle(fiveHeroes(0), fiveHeroes(20), nullptr, false);
    dm->setSelection(0, 3);
    // Before the fight begins this leaves the selection in place, although no hero is handed out
    // for it.
    dm->clearSelection();
    EXPECT_FALSE(dm->hasNoSelection());
    EXPECT_EQ(dm->getSelectedHero(), nullptr);
    dm->beginFighting();  // clears it
    EXPECT_TRUE(dm->hasNoSelection());
    dm->setSelection(1, 4);
    EXPECT_EQ(dm->getSelectedHero(), dm->getHero(1, 4));
    dm->setSelection(1, 5);
    EXPECT_EQ(dm->getSelectedHero(), nullptr);
}

TEST_F(BattleEventTest, TargetMarksFollowTheHeroes) {
    DataManager* dm = startBattle(fiveHeroes(0), fiveHeroes(20), info({{"skip_ready_go", "true"}}));
    toRunning(dm);
    auto* immune = new Buff(28, 1000, -1, 0);
    dm->getHero(1, 1)->addBuff(immune, false);
    // Marks all five cells; the refresh carries the marks over to the heroes but passes over the
    // one with the immunity buff.
    for (int s = 0; s < 5; ++s) dm->addTargetMark(1, s);
    dm->addTargetMark(3, 0);  // skipped
    dm->refreshTargetMarks();
    EXPECT_TRUE(dm->getHero(1, 0)->isMarkedAsTarget());
    EXPECT_FALSE(dm->getHero(1, 1)->isMarkedAsTarget());
    dm->clearSelection();
    EXPECT_FALSE(dm->getHero(1, 0)->isMarkedAsTarget());
}

TEST_F(BattleEventTest, DeathsDrawForItemDropsOnEitherSide) {
    struct Case {
        const char* type;
        const char* drops;
        int side;
        // Random numbers taken by the death, counted apart from the items: an own death in battle
        // type 5 takes one without yielding an item. A changed number of draws would shift the
        // random sequence for whatever follows.
        int draws;
        int lost, killed, items;
    } cases[] = {
        {"5", "true", 0, 1, 1, 0, 0}, {"5", "true", 1, 1, 0, 1, 1}, {"5", "false", 1, 0, 0, 1, 0},
        {"1", "true", 1, 1, 0, 1, 1}, {"3", "true", 1, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + c.drops + std::to_string(c.side));
        DataManager* dm = startBattle(fiveHeroes(0), fiveHeroes(20),
                                      info({{"skip_ready_go", "true"},
                                            {"battle_type", c.type},
                                            {"enable_item_drop", c.drops},
                                            {"drop_rate", "1"}}));
        toRunning(dm);
        int draws = dm->getRandom()->getDraws();
        dm->getHero(c.side, 2)->setHp(0);
        dm->update(kFrame);
        EXPECT_EQ(dm->getRandom()->getDraws() - draws, c.draws);
        EXPECT_EQ(dm->getOwnHeroesLost(), c.lost);
        EXPECT_EQ(dm->getEnemyHeroesKilled(), c.killed);
        EXPECT_EQ(dm->getItemDropCount(), c.items);
        EXPECT_EQ(dm->getFallenHeroes(c.side).size(), 1u);
        DataManager::destroyInstance();
    }
}

TEST_F(BattleEventTest, LastStandTalkIsOfferedOnceAndOnlyWithAView) {
    DataManager* dm = startBattle(fiveHeroes(0), fiveHeroes(20), nullptr, true, true);
    dm->getCommander(0)->setHp(3);
    dm->getCommander(0)->hurt();
    dm->getCommander(0)->hurt();
    dm->onOwnLastStand();
    EXPECT_EQ(viewLog.lastStands, 1);
    dm->finishAfterLastStandTalk();
    EXPECT_EQ(dm->getState(), DataManager::kEnded);
    ASSERT_NE(dm->getResultDictionary(), nullptr);
    DataManager::destroyInstance();
    // No view this time. The log still holds the 1 from the battle before, so an unchanged count
    // means that no talk was offered.
    dm = startBattle(fiveHeroes(0), fiveHeroes(20));
    dm->onOwnLastStand();
    EXPECT_EQ(viewLog.lastStands, 1);
}
