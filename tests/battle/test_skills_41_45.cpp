// Skills 41 to 45: what each trigger does to the field, the draws it takes and its bullets'
// flights; the storm's beat, the eclipse's strikes and the swap as a dodge.
#include "SkillArena.h"
#include "battle/bullets/SharedBullets.h"
#include "battle/skills/Skills26to30.h"
#include "battle/skills/Skills41to45.h"

using namespace skilltest;

namespace {

class Skills41To45 : public SkillArena {
public:
    void fell(int side, std::initializer_list<int> slots) {
        for (int k : slots) hero(side, k)->setHp(0);
    }
    void shield(int side, std::initializer_list<int> slots) {
        for (int k : slots) hero(side, k)->addBuff(Buff::createBuff(28, 0, -1, 0), false);
    }
};

Skills41To45& arena(SkillArena& a) {
    return static_cast<Skills41To45&>(a);
}

}  // namespace

TEST_F(Skills41To45, Outcomes) {
    const Row rows[] = {
        {"41: a sure hit silences the enemy in front",
         41,
         {1, 2, 0, 0, 0, 0, 0, 2},
         2,
         kOwnerHit,
         -1,
         -1,
         nullptr,
         0,
         1,
         "",
         "e2 b37/60/0 s37/60",
         1},
        {"41: a hopeless chance draws and does nothing",
         41,
         {0, 2, 0, 0, 0, 0, 0, 2},
         2,
         kOwnerHit,
         -1,
         -1,
         nullptr,
         0,
         1,
         "",
         ""},
        {"42: the storm channels and makes the caster immune",
         42,
         {60, 3},
         2,
         kCast,
         -1,
         -1,
         nullptr,
         0,
         0,
         "",
         "o2 b27/91/0 b28/91/0 s30/91"},
        {"43: the sleep dart two slots away flies 9 ticks",
         43,
         {3},
         2,
         kCast,
         1,
         4,
         nullptr,
         0,
         0,
         "9",
         "e4 b36/90/0 s38/90"},
        {"43: straight ahead 6 ticks", 43, {3}, 2, kCast, 1, 2, nullptr, 0, 0, "6", "e2 b36/90/0 s38/90"},
        {"44: from slot 4 the first strike picks slot 3 or 4",
         44,
         {3, 5, 45},
         4,
         kCast,
         -1,
         -1,
         [](SkillArena& a) { arena(a).fell(1, {4}); },
         0,
         1,
         "6",
         "o4 b27/90/0, e3 hp-45"},
        {"44: with every enemy in front immune nothing is struck",
         44,
         {3, 5, 45},
         2,
         kCast,
         -1,
         -1,
         [](SkillArena& a) {
             arena(a).shield(1, {1, 2, 3});
         },
         0,
         0,
         "",
         "o2 b27/90/0"},
    };
    for (const Row& row : rows) check(row);
}

TEST_F(Skills41To45, SilenceDrawsOnlyOnAHit) {
    Skill* s = give(0, 2, 41, {1, 2, 0, 0, 0, 0, 0, 2});
    int d = draws();
    s->onOwnerAttack(0, 1);
    EXPECT_EQ(draws(), d);
    hero(0, 2)->addBuff(Buff::createBuff(33, 0, -1, 0), false);
    s->onOwnerAttack(100, 0);
    EXPECT_EQ(draws(), d);
    EXPECT_EQ(hero(1, 2)->countBuffs(37), 0);
}

TEST_F(Skills41To45, StormCutsOnceASecondAndRefusesEveryBuff) {
    Hero* o = hero(0, 2);
    o->addBuff(Buff::createBuff(47, 90, -1, 0.2f), false);
    o->addBuff(Buff::createBuff(11, 90, -1, 0.2f), false);
    Skill* s = give(0, 2, 42, {60, 3});
    cast(s);
    // Everything removable went before the channel came.
    EXPECT_EQ(o->countBuffs(47), 0);
    EXPECT_EQ(o->countBuffs(11), 0);
    o->addBuff(Buff::createBuff(16, 90, -1, 10), false);
    EXPECT_EQ(o->countBuffs(16), 0);
    step(29);
    EXPECT_EQ(hero(1, 2)->getHp(), 1500);
    step(1);
    for (int k : {1, 2, 3}) EXPECT_EQ(hero(1, k)->getHp(), 1440) << k;
    EXPECT_EQ(hero(1, 0)->getHp(), 1500);
    // Three seconds and the extra frame: three cuts, then the storm's mark goes.
    step(70);
    EXPECT_EQ(hero(1, 2)->getHp(), 1500 - 3 * 60);
    EXPECT_FALSE(o->hasChannelBuff());
    EXPECT_EQ(o->countStatuses(30), 0);
}

TEST_F(Skills41To45, EclipseStrikesOverTheChannel) {
    struct Case {
        const char* name;
        float strikes;
        int interval;
        int struck;
    } cases[] = {
        {"five strikes over 90 frames: one every 22", 5, 22, 5},
        // One strike has no count minus one to divide by: the one at the cast is all.
        {"one strike", 1, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build();
        fell(1, {1, 3});
        auto* s = dynamic_cast<SkillYueShi*>(give(0, 2, 44, {3, c.strikes, 45}));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getInterval(), c.interval);
        cast(s);
        step(10);
        EXPECT_EQ(hero(0, 2)->countStatuses(28), 1);
        step(110);
        EXPECT_EQ(1500 - hero(1, 2)->getHp(), c.struck * 45);
        EXPECT_EQ(hero(0, 2)->countStatuses(28), 0);
    }
}

TEST_F(Skills41To45, SwapExchangesTwoLivingOwnHeroes) {
    Hero* a = hero(0, 1);
    Hero* b = hero(0, 3);
    Skill* s = give(0, 1, 45, {});
    // The own cell and the other side are no swap.
    cast(s, 0, 1);
    cast(s, 1, 3);
    EXPECT_TRUE(dm()->getBullets().empty());
    cast(s, 0, 3);
    ASSERT_EQ(dm()->getBullets().size(), 1u);
    step(30);
    EXPECT_EQ(hero(0, 3), a);
    EXPECT_EQ(hero(0, 1), b);

    build();
    s = give(0, 1, 45, {});
    hero(0, 3)->setHp(0);
    s->setTarget(0, 3);
    EXPECT_FALSE(s->isTargetValid());
}

TEST_F(Skills41To45, Proposals) {
    // 42: 80 more for each living enemy in front.
    Skill* s = give(0, 0, 42, {60, 3});
    EXPECT_NEAR(proposeAction(s).given, 760, 0.01);
    fell(1, {0, 1});
    EXPECT_FALSE(proposeAction(s).made);

    // 43: the hardest hitter, or an enemy striking the commander unopposed.
    build();
    s = give(0, 2, 43, {3});
    Proposal p = proposeAction(s);
    EXPECT_EQ(p.targetSide, 1);
    EXPECT_NEAR(p.given, 600, 0.01);
    fell(0, {4});
    p = proposeAction(s);
    EXPECT_EQ(p.targetSlot, 4);
    EXPECT_NEAR(p.given, 11400, 0.01);

    // 44: with a living enemy in front.
    build();
    s = give(0, 4, 44, {3, 5, 45});
    EXPECT_NEAR(proposeAction(s).given, 700, 0.01);
    fell(1, {3, 4});
    EXPECT_FALSE(proposeAction(s).made);

    // 45: negative unless an own hero with a free lane fits better than the owner.
    build();
    s = give(0, 2, 45, {});
    int d = draws();
    p = proposal(s->proposeAction(), 0);
    EXPECT_EQ(draws() - d, 2);
    EXPECT_LT(p.given, 0);
    fell(1, {4});
    hero(0, 2)->setHp(600);
    p = proposal(s->proposeAction(), 0);
    EXPECT_EQ(p.targetSlot, 4);
    EXPECT_NEAR(p.given, 10105, 5);
}

TEST_F(Skills41To45, SwapDodgesABulletOnce) {
    Skill* s = give(0, 2, 45, {});
    // Aimed at the owner: a random other own hero takes its place.
    auto* atOwner = new BulletFaLiRanShao(1, 2, 0, 2, 3, 60, 20);
    Proposal p = proposal(s->proposeDefence(atOwner), 0);
    ASSERT_TRUE(p.made);
    EXPECT_EQ(p.targetSide, 0);
    EXPECT_NE(p.targetSlot, 2);
    EXPECT_NEAR(p.given, 20005, 5);
    EXPECT_TRUE(atOwner->defended);
    EXPECT_EQ(s->proposeDefence(atOwner), nullptr);
    // Aimed at another own hero: the owner takes that hero's place.
    auto* atOther = new BulletFaLiRanShao(1, 2, 0, 4, 3, 60, 20);
    p = proposal(s->proposeDefence(atOther), 0);
    EXPECT_EQ(p.targetSlot, 4);
    // An own bullet is no threat.
    auto* own = new BulletFaLiRanShao(0, 1, 0, 4, 3, 60, 20);
    EXPECT_EQ(s->proposeDefence(own), nullptr);
    for (Bullet* b :
         {static_cast<Bullet*>(atOwner), static_cast<Bullet*>(atOther), static_cast<Bullet*>(own)})
        b->release();
}
