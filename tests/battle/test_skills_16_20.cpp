// Skills 16 to 20: what each trigger does to the field, the draws it takes and its bullets'
// flights; the drain channel of skill 18 and the wandering bolt of skill 19.
#include "SkillArena.h"
#include "battle/Commander.h"
#include "battle/weapons/Weapon.h"
#include "battle/skills/BulletQuShiELing.h"

using namespace skilltest;

namespace {

class Skills16To20 : public SkillArena {
public:
    void fell(int side, std::initializer_list<int> slots) {
        for (int k : slots) hero(side, k)->setHp(0);
    }
    void shield(int side, std::initializer_list<int> slots) {
        for (int k : slots) hero(side, k)->addBuff(Buff::createBuff(28, 0, -1, 0), false);
    }
    // The bolts in the air.
    std::vector<BulletQuShiELing*> bolts() const {
        std::vector<BulletQuShiELing*> out;
        // Dead bolts still in the battle's list are left out. The pointers are not retained, so
        // they are good only while the battle keeps the bolts.
        for (Bullet* b : dm()->getBullets())
            if (auto* q = dynamic_cast<BulletQuShiELing*>(b); q && q->alive) out.push_back(q);
        return out;
    }
};

}  // namespace

TEST_F(Skills16To20, Outcomes) {
    // Skill 16 deals cost x B: the hero of cost 4 loses 4 x 40 = 160, while its passive neighbours
    // are flown at too and lose nothing. The channel of skill 18 lasts 2 x 30 + 1 = 61 frames.
    const Row rows[] = {
        {"16: judgement by the mana cost: a passive hero takes 0", 16, {3, 40, 2}, 2, kCast, -1, -1,
         [](SkillArena& a) { a.hero(1, 2)->setSkill(2, 1, 4, 5, 0, 0.3f, 5, 0, 0, 0, 0, 0, 1); }, 0, 0, "6 6 6",
         "e2 hp-160"},
        {"17: a critical sends a flame at the one enemy that can be picked", 17, {25, 4, 0, 0, 0, 0, 0, 2}, 2,
         kOwnerCritical, -1, -1,
         [](SkillArena& a) {
             // The cast is valid because the rows are checked from this fixture. With two fallen
             // and two immune, slot 2 is the one candidate, so the single draw has a known
             // outcome.
             static_cast<Skills16To20&>(a).fell(1, {0, 1});
             static_cast<Skills16To20&>(a).shield(1, {3, 4});
         },
         0, 1, "7", "e2 b49/120/25 s39/120", 1},
        {"17: nobody but immune heroes: no draw, no event", 17, {25, 4, 0, 0, 0, 0, 0, 2}, 2, kOwnerCritical, -1,
         -1, [](SkillArena& a) { static_cast<Skills16To20&>(a).shield(1, {0, 1, 2, 3, 4}); }, 0, 0, "", ""},
        {"17: a plain hit sends nothing", 17, {25, 4, 0, 0, 0, 0, 0, 2}, 2, kOwnerHit, -1, -1, nullptr, 0, 0, "",
         ""},
        {"18: the channel starts on the owner", 18, {40, 2}, 2, kCast, -1, -1, nullptr, 0, 0, "", "o2 b27/61/0"},
        {"20: pattern 5 waves at five", 20, {5, 90}, 2, kCast, -1, -1, nullptr, 0, 0, "12 12 12 12 12",
         "e0 hp-90, e1 hp-90, e2 hp-90, e3 hp-90, e4 hp-90"},
        {"20: pattern 1 at an empty front cell lands on nothing", 20, {1, 90}, 2, kCast, -1, -1,
         [](SkillArena& a) { a.hero(1, 2)->setHp(0); }, 0, 0, "12", ""},
    };
    for (const Row& row : rows) check(row);
}

TEST_F(Skills16To20, JudgementRewardsAKill) {
    Skill* s = give(0, 2, 16, {1, 40, 2.5f});
    hero(1, 2)->setSkill(2, 1, 4, 5, 0, 0.3f, 5, 0, 0, 0, 0, 0, 1);
    hero(1, 2)->setHp(100);
    // Read right before the cast, so that the reward of 2.5 is measured against whatever mana the
    // commander has; the sum stops at the maximum. The blow of 4 x 40 = 160 is enough for 100 HP.
    float mana = dm()->getCommander(0)->getMana();
    cast(s);
    fly();
    EXPECT_FALSE(hero(1, 2)->isAlive());
    EXPECT_FLOAT_EQ(dm()->getCommander(0)->getMana(), std::min(mana + 2.5f, dm()->getCommander(0)->getMaxMana()));
}

TEST_F(Skills16To20, DrainTicksEveryThirtyFramesAndEndsWithItsTarget) {
    Skill* s = give(0, 2, 18, {100, 2});
    hero(0, 2)->setHp(1000);
    // With 40 HP slot 3 is the one drained; among equally healthy enemies, further down, it is
    // slot 0.
    hero(1, 3)->setHp(40);
    cast(s);
    step(29);
    EXPECT_EQ(hero(1, 3)->getHp(), 40);
    EXPECT_EQ(hero(0, 2)->countStatuses(29), 1);
    step(1);
    // Lethal when the drain exceeds the HP: HP + 1.
    EXPECT_EQ(hero(1, 3)->getHp(), 0);
    // The drain of 100 exceeds 40 HP, so 41 is taken and the owner gets the same 41.
    EXPECT_EQ(hero(0, 2)->getHp(), 1041);
    step(1);
    EXPECT_FALSE(hero(0, 2)->hasChannelBuff());
    EXPECT_EQ(hero(0, 2)->countStatuses(29), 0);

    // B seconds drain n(B) times: the extra frame of the buff lets the last one happen.
    build();
    s = give(0, 2, 18, {50, 2});
    cast(s);
    int hp = hero(1, 0)->getHp();
    // 70 frames go beyond the end of the 61-frame channel: two drains of 50, at frames 30 and 60,
    // and no third.
    step(70);
    EXPECT_EQ(hero(1, 0)->getHp(), hp - 100);
    EXPECT_FALSE(hero(0, 2)->hasChannelBuff());
}

TEST_F(Skills16To20, BoltOfNoLifetimeEndsAtOnce) {
    hero(0, 2)->setHp(1000);
    int d = draws();
    // A lifetime of 0 ends the bolt inside its constructor, before a target is drawn. It never
    // joins the battle, so the test gives it up with its own release.
    auto* b = new BulletQuShiELing(0, 2, 30, 0, 0.5f);
    EXPECT_FALSE(b->alive);
    EXPECT_EQ(draws(), d);
    EXPECT_EQ(hero(0, 2)->getHp(), 1000);
    b->release();
}

TEST_F(Skills16To20, BoltHopsOutAndBackByDistance) {
    fell(1, {0, 1, 2, 3});
    hero(0, 0)->setHp(1000);
    int d = draws();
    Skill* s = give(0, 0, 19, {1, 30, 0.3f, 0.5f});
    cast(s);
    EXPECT_EQ(draws() - d, 1);
    ASSERT_EQ(bolts().size(), 1u);
    BulletQuShiELing* b = bolts()[0];
    // From home to the farthest slot: 22 ticks.
    EXPECT_EQ(b->getState(), BulletQuShiELing::kToEnemy);
    EXPECT_EQ(b->getTicks(), 22);
    // Updating the bolt by hand moves nothing else, so the HP changes come from it alone.
    for (int i = 0; i < 22; ++i) b->update(0);
    // The lifetime (9 frames) ran out on the way: it hits, then flies home, 37 ticks.
    EXPECT_EQ(hero(1, 4)->getHp(), 1470);
    EXPECT_EQ(b->getState(), BulletQuShiELing::kHome);
    EXPECT_EQ(b->getTicks(), 37);
    for (int i = 0; i < 37; ++i) b->update(0);
    EXPECT_FALSE(b->alive);
    // Half of the 30 damage dealt comes home as healing: 1000 + 15.
    EXPECT_EQ(hero(0, 0)->getHp(), 1015);
}

TEST_F(Skills16To20, BoltCirclesWhenNobodyCanBeChosenAndHealsWhenItsTimeIsUp) {
    shield(1, {0, 1, 2, 3, 4});
    hero(0, 2)->setHp(1000);
    int d = draws();
    auto* b = new BulletQuShiELing(0, 2, 30, 45, 0.5f);
    dm()->addBullet(b);
    // addBullet holds a reference of its own, so b stays usable after the test gives up its
    // reference.
    b->release();
    // No candidate: no pick, one draw for the circling time.
    EXPECT_EQ(draws() - d, 1);
    EXPECT_EQ(b->getState(), BulletQuShiELing::kSeeking);
    EXPECT_GE(b->getTicks(), 39);
    EXPECT_LE(b->getTicks(), 58);
    // The limit of 200 stops the loop should the bolt never end. It has hit nobody, so its share
    // of 0.5 has nothing to heal and the HP stays at 1000.
    for (int i = 0; i < 200 && b->alive; ++i) b->update(0);
    EXPECT_FALSE(b->alive);
    EXPECT_EQ(hero(0, 2)->getHp(), 1000);
}

TEST_F(Skills16To20, BoltEndsWithItsOwner) {
    Skill* s = give(0, 2, 19, {3, 30, 5, 0.5f});
    cast(s);
    EXPECT_EQ(bolts().size(), 3u);
    hero(0, 2)->setHp(0);
    fly();
    EXPECT_TRUE(bolts().empty());
}

TEST_F(Skills16To20, StaffCriticalSendsFiveBolts) {
    std::unique_ptr<Weapon> staff(Weapon::createWeapon(12, 0, 0, 0.5f, 20, 2, 0.4f));
    staff->setOwner(0, 1);
    // The two attacks differ in the second argument alone: 0 sends no bolt, 2 counts as the
    // critical.
    staff->onAttack(30, 0);
    EXPECT_TRUE(bolts().empty());
    staff->onAttack(30, 2);
    EXPECT_EQ(bolts().size(), 5u);
}

TEST_F(Skills16To20, Proposals) {
    // 16: 80 for each enemy in front whose skill costs mana.
    Skill* s = give(0, 2, 16, {3, 40, 2});
    EXPECT_FALSE(proposeAction(s).made);
    hero(1, 1)->setSkill(2, 1, 4, 5, 0, 0.3f, 5, 0, 0, 0, 0, 0, 1);
    hero(1, 3)->setSkill(2, 1, 4, 5, 0, 0.3f, 5, 0, 0, 0, 0, 0, 1);
    EXPECT_NEAR(proposeAction(s).given, 760, 0.01);

    // 18 and 19: only with a living enemy.
    build();
    s = give(0, 2, 19, {3, 30, 5, 0.5f});
    EXPECT_NEAR(proposeAction(s).given, 700, 0.01);
    fell(1, {0, 1, 2, 3, 4});
    EXPECT_FALSE(proposeAction(s).made);
    build();
    s = give(0, 2, 18, {40, 2});
    EXPECT_NEAR(proposeAction(s).given, 600, 0.01);

    // 20: 8000 when the weakest in front has between 0.2 and 1.2 of the damage.
    build();
    s = give(0, 2, 20, {3, 90});
    EXPECT_NEAR(proposeAction(s).given, 600, 0.01);
    hero(1, 1)->setHp(100);
    // The damage of 90 sets the range at 18 to 108; 1500 HP lies outside it and 100 inside.
    EXPECT_NEAR(proposeAction(s).given, 8600, 0.01);
}
