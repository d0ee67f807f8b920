// The bullets that only delay an action: sieges, swaps and shuffles.
#include "BattleTestSupport.h"
#include "battle/Bullet.h"
#include "battle/buffs/Buff.h"
#include "battle/bullets/SharedBullets.h"

using namespace battletest;

namespace {

const float kFrame = 1.0f / 30;

class SharedBulletTest : public BattleTest {};

// The list keeps its own reference, so the creator's is given up here. A caller that needs the
// pointer after the bullet has ended must retain it first.
void add(DataManager* dm, Bullet* b) {
    dm->addBullet(b);
    b->release();
}

}  // namespace

// Both sieges count from the same frame: 17 steps leave the HP as it was, and the 18th lands both
// at one point each.
TEST_F(SharedBulletTest, TwoSiegesInOneFrameHurtTwiceEighteenStepsLater) {
    DataManager* dm = frontRowsBattle();
    Commander* c = dm->getCommander(1);
    int lives = c->getHp();
    add(dm, new BulletSiege(1, 5));
    add(dm, new BulletSiege(1, 5));
    for (int i = 0; i < 17; ++i) dm->step(kFrame);
    EXPECT_EQ(c->getHp(), lives);
    dm->step(kFrame);
    EXPECT_EQ(c->getHp(), lives - 2);
    EXPECT_TRUE(dm->getBullets().empty());
}

TEST_F(SharedBulletTest, ASiegeOnABossSideOnlyEnds) {
    FakeBoss* boss = nullptr;
    DataManager* dm = startBossBattle(boss);
    // Starting a battle may already have recorded entries, so the loop at the end looks only at
    // those added from here on.
    size_t stats = dm->getStatistics().size();
    auto* siege = new BulletSiege(1, 5);
    add(dm, siege);
    // This reference keeps the siege readable once it has ended, when alive is checked. The
    // matching release comes only after that check.
    siege->retain();
    for (int i = 0; i < 18; ++i) siege->update(kFrame);
    EXPECT_FALSE(siege->alive);
    siege->release();
    for (size_t i = stats; i < dm->getStatistics().size(); ++i) EXPECT_NE(dm->getStatistics()[i].kind, 5);
}

TEST_F(SharedBulletTest, SwapsMoveLivingHeroesOnlyAndShufflesDraw) {
    DataManager* dm = frontRowsBattle();
    Hero* a = dm->getHero(0, 0);
    Hero* b = dm->getHero(0, 3);
    add(dm, new BulletSwapPosition(0, 0, 3));
    dm->step(kFrame);
    EXPECT_EQ(dm->getHero(0, 0), b);
    EXPECT_EQ(dm->getHero(0, 3), a);
    EXPECT_TRUE(a->isMoving());
    EXPECT_TRUE(dm->getBullets().empty());

    Hero* dead = dm->getHero(0, 1);
    dead->setHp(0);
    // One update lets the hero take in its zero HP before the swap bullet looks at it.
    dead->update(kFrame);
    Hero* living = dm->getHero(0, 2);
    add(dm, new BulletSwapPosition(0, 1, 2));
    dm->step(kFrame);
    EXPECT_EQ(dm->getHero(0, 1), dead);  // a dead hero keeps its slot: nothing moves
    EXPECT_EQ(dm->getHero(0, 2), living);
    EXPECT_TRUE(dm->getBullets().empty());

    int draws = dm->getRandom()->getDraws();
    add(dm, new BulletShuffle(1));
    // Updating the bullet directly instead of stepping the battle keeps draws made elsewhere out
    // of the count.
    dm->getBullets().back()->update(kFrame);
    EXPECT_EQ(dm->getRandom()->getDraws() - draws, 4);  // five living heroes: four swaps
}

TEST_F(SharedBulletTest, AMoveTakesFifteenFramesAndDropsTheEffectsOfBothCells) {
    DataManager* dm = frontRowsBattle();
    Hero* a = dm->getHero(0, 0);
    Hero* foe = dm->getHero(1, 0);
    // The first two buffs name the opposite hero as their source, the third names none (-1). All
    // three must be gone as soon as swapSlots returns, before a single update runs.
    foe->addBuff(Buff::createBuff(47, 1000, a->getObjectId(), 0.1f), false);  // a's debuff on its foe
    a->addBuff(Buff::createBuff(38, 1000, foe->getObjectId(), 0.1f), false);  // the foe's on a
    a->addBuff(Buff::createBuff(27, 1000, -1, 0), false);
    ASSERT_TRUE(dm->getSide(0)->swapSlots(0, 1));
    EXPECT_EQ(foe->countBuffs(47), 0);
    EXPECT_EQ(a->countBuffs(38), 0);
    EXPECT_EQ(a->countBuffs(27), 0);
    int frames = 0;
    // The limit of 30 turns a move that never ends into a failed count instead of a hang.
    while (a->isMoving() && frames < 30) {
        a->update(kFrame);
        ++frames;
    }
    EXPECT_EQ(frames, 15);
    EXPECT_EQ(a->getSlot(), 1);
}
