// Boss hit parts: what they tell their boss and how hits on them are shaped.
#include "BattleTestSupport.h"
#include "battle/Bullet.h"
#include "battle/HeroVirtual.h"
#include "battle/buffs/Buff.h"

using namespace battletest;

namespace {

// Stands in for the boss and logs every call a part forwards, so a test reads what was left of a
// hit after the part applied its own rules. Normal damage is kept as float; skill damage and heals
// are cut to int.
class RecordingBoss : public FakeBoss {
public:
    void onPartDepleted(int slot) override { depleted.push_back(slot); }
    void takeNormalDamage(float damage, int) override { normalHits.push_back(damage); }
    void takeSkillDamage(float damage, int) override { skillHits.push_back(static_cast<int>(damage)); }
    void heal(float amount, int) override { heals.push_back(static_cast<int>(amount)); }
    // The buff arrives owned by the receiver. Nothing is stored here, so it is freed at once and
    // only the count remains.
    void addBuffToPart(Buff* buff, bool, int) override {
        ++buffs;
        delete buff;
    }
    std::vector<int> depleted, skillHits, heals;
    std::vector<float> normalHits;
    int buffs = 0;
};

class HeroVirtualTest : public BattleTest {
protected:
    // A boss battle whose boss stands five parts of 1000 HP in the front row.
    DataManager* battle() {
        DataManager* dm =
            startBattle(fiveHeroes(0), {}, info({{"skip_ready_go", "true"}, {"enemy_type", "2"}}), false);
        // The side is handed the boss; the fixture keeps a plain pointer for reading the logs and
        // does not delete it.
        boss = new RecordingBoss();
        BattleSide* side = dm->getSide(1);
        side->setBoss(boss);
        for (int k = 0; k < 5; ++k) {
            HeroBattleInfo info;
            info.heroId = k;
            info.hp = 1000;
            auto* part = new HeroVirtual(1, k, nullptr, info, boss);
            part->setPartLevel(1);
            // Row cell and active slot use the same k, which is also the number a part reports on
            // depletion: parts[2] logs 2. All five stand before beginFighting runs.
            side->addToFirstRow(part, k);
            side->setActiveHero(part, static_cast<unsigned>(k));
            parts[k] = part;
        }
        dm->beginFighting();
        return dm;
    }
    RecordingBoss* boss = nullptr;
    HeroVirtual* parts[5] = {};
};

}  // namespace

TEST_F(HeroVirtualTest, DepletionRefillsAndTellsTheBossOnce) {
    battle();
    HeroVirtual* p = parts[2];
    // The hit of 50 is larger than the 30 HP left. The part goes back to the full 1000, not to
    // 980, and the boss still takes all 50.
    p->setHp(30);
    int hit[2] = {50, 0};
    p->takeNormalDamage(hit);
    EXPECT_EQ(p->getHp(), 1000);
    EXPECT_EQ(boss->depleted, std::vector<int>{2});
    EXPECT_EQ(boss->normalHits, std::vector<float>{50});
    EXPECT_FALSE(p->isDead());
    p->update(1.0f / 30);
    EXPECT_EQ(p->getState(), Hero::kIdle);  // parts never fall
}

TEST_F(HeroVirtualTest, WeakPointFixedDamageAndScale) {
    battle();
    HeroVirtual* p = parts[0];
    p->setWeakPoint(true);
    p->setDamageTakenRate(1.5f);
    int hit[2] = {100, 0};
    p->takeNormalDamage(hit);
    // 100 x 1.5 = 150 reaches the boss, and the part loses the same 150: 1000 - 150 = 850.
    EXPECT_EQ(boss->normalHits.back(), 150);
    EXPECT_EQ(p->getHp(), 850);
    int miss[2] = {0, 1};
    p->takeNormalDamage(miss);
    // A miss is still forwarded, as a hit of 0. Without that call back() would still read 150.
    EXPECT_EQ(boss->normalHits.back(), 0);

    HeroVirtual* q = parts[1];
    q->setFixedNormalDamage(1);
    // The fixed damage replaces the 500 for both kinds of hit.
    for (int kind : {0, 2}) {
        int h[2] = {500, kind};
        q->takeNormalDamage(h);
        EXPECT_EQ(boss->normalHits.back(), 1);
    }
    q->setDamageScale(0.5f);
    // -1 switches the fixed damage off again, so the scale shows: 80 x 0.5 = 40.
    q->setFixedNormalDamage(-1);
    int h[2] = {80, 0};
    q->takeNormalDamage(h);
    EXPECT_EQ(boss->normalHits.back(), 40);
}

TEST_F(HeroVirtualTest, SkillHitsHealsAndBuffsGoToTheBoss) {
    battle();
    HeroVirtual* p = parts[3];
    // An untargetable part does not swallow the hit; the boss is called with 0.
    p->setTargetable(false);
    p->takeSkillDamage(300, -1, false);
    EXPECT_EQ(boss->skillHits.back(), 0);
    p->setTargetable(true);
    // 7.9 replaces the 300, and the whole-number log reads it back as 7.
    p->setFixedSkillDamage(7.9f);
    p->takeSkillDamage(300, -1, false);
    EXPECT_EQ(boss->skillHits.back(), 7);
    p->heal(5);
    EXPECT_EQ(boss->heals.back(), 5);
    p->addBuff(Buff::createBuff(31, 30, -1, 0), false);
    p->addStatus(Status::createStatus(36, 30, -1), false);  // the base boss keeps none
    EXPECT_EQ(boss->buffs, 1);
    EXPECT_EQ(p->countBuffs(31), 0);
    // addBuff passes the buff on and leaves the part with none; addOwnBuff is the way to put one
    // on the part itself.
    p->addOwnBuff(Buff::createBuff(31, 30, -1, 0), false);
    EXPECT_EQ(p->countBuffs(31), 1);
}

TEST_F(HeroVirtualTest, PartsAttackOnOrderAndSiegeOverAFallenHero) {
    DataManager* dm = battle();
    Hero* own = dm->getHero(0, 4);
    // HP 0 alone does not make a hero dead; its own update runs the death. The siege below depends
    // on it.
    own->setHp(0);
    own->update(1.0f / 30);
    ASSERT_TRUE(own->isDead());
    HeroVirtual* p = parts[4];
    p->update(1.0f / 30);
    EXPECT_TRUE(dm->getBullets().empty());  // no order, no attack
    p->startPartAttack(0.5f, 0.25f);
    for (int i = 0; i < 20 && p->isAttacking(); ++i) p->update(1.0f / 30);
    EXPECT_EQ(p->isAttacking(), 0);
    ASSERT_EQ(dm->getBullets().size(), 1u);
    EXPECT_EQ(dm->getBullets().front()->ownerId, -1);
    Commander* c = dm->getCommander(0);
    int lives = c->getHp();
    // Only the bullet is updated, 18 x 1/30 = 0.6 s, so no hero can act meanwhile and the one life
    // lost is the bullet's doing.
    for (int i = 0; i < 18; ++i) dm->getBullets().front()->update(1.0f / 30);
    EXPECT_EQ(c->getHp(), lives - 1);
}

TEST_F(HeroVirtualTest, HeroesNeverSiegeOverAPart) {
    DataManager* dm = battle();
    // An untargetable part still fills its slot, so the attack must not pass through to the
    // commander as it does over a fallen hero. Slot 0, left targetable, shows that the same call
    // does hit.
    parts[1]->setTargetable(false);
    dm->getHero(0, 1)->normalAttack();
    EXPECT_TRUE(dm->getBullets().empty());
    EXPECT_TRUE(boss->normalHits.empty());  // untargetable: nothing at all
    dm->getHero(0, 0)->normalAttack();
    EXPECT_EQ(boss->normalHits.size(), 1u);
}
