// Skills 31 to 35: what each trigger does to the field, the draws it takes and its bullets'
// flights; the answer to enemy casts, the shield's defence and the stacking curse.
#include "SkillArena.h"
#include "battle/skills/Skills26to30.h"

using namespace skilltest;

namespace {

class Skills31To35 : public SkillArena {
public:
    void fell(int side, std::initializer_list<int> slots) {
        for (int k : slots) hero(side, k)->setHp(0);
    }
    void shield(int side, std::initializer_list<int> slots) {
        for (int k : slots) hero(side, k)->addBuff(Buff::createBuff(28, 0, -1, 0), false);
    }
};

Skills31To35& arena(SkillArena& a) {
    return static_cast<Skills31To35&>(a);
}

}  // namespace

TEST_F(Skills31To35, Outcomes) {
    const char* stunned = "b31/45/0 s36/45";
    std::string front32 = std::string("o1 b11/150/0.3 s9/150, o2 b11/150/0.3 s9/150, o3 b11/150/0.3 s9/150, ") +
                          "e1 hp-80 " + stunned + ", e2 hp-80 " + stunned + ", e3 hp-80 " + stunned;
    const Row rows[] = {
        {"31: the passive marks the owner", 31, {0.2f, 0, 0, 0, 0, 0, 0, 2}, 2, kPassive, -1, -1, nullptr, 0, 0, "",
         "o2 s22/-1"},
        {"32: the ship strikes three in front and speeds three own, the owner too", 32, {80, 1.5f, 0.3f, 5}, 2,
         kCast, -1, -1, nullptr, 0, 0, "30 30 30", front32.c_str()},
        {"32: a fallen hero in front draws a bullet that does nothing", 32, {80, 1.5f, 0.3f, 5}, 4, kCast, -1, -1,
         [](SkillArena& a) { arena(a).fell(1, {3}); }, 0, 0, "30 30",
         "o3 b11/150/0.3 s9/150, o4 b11/150/0.3 s9/150, e4 hp-80 b31/45/0 s36/45"},
        {"33: the chasm from slot 0 reaches two", 33, {90, 1.5f}, 0, kCast, -1, -1, nullptr, 0, 0, "15 15",
         "e0 hp-90 b31/45/0 s36/45, e1 hp-90 b31/45/0 s36/45"},
        {"34: a reflecting shield on an own hero", 34, {3}, 2, kCast, 0, 1, nullptr, 0, 0, "", "o1 b18/90/0 s5/90"},
        {"34: a fallen hero gets nothing", 34, {3}, 2, kCast, 0, 1, [](SkillArena& a) { arena(a).fell(0, {1}); }, 0,
         0, "", ""},
        {"35: the curse on the one enemy that can be picked", 35, {0.1f, 5, 6, 0.05f, 3, 3}, 2, kCast, -1, -1,
         [](SkillArena& a) {
             arena(a).fell(1, {0, 1});
             arena(a).shield(1, {3, 4});
         },
         0, 1, "17", "e2 b55/180/0.1 s49/180"},
        {"35: every enemy immune: no draw, no bullet", 35, {0.1f, 5, 6, 0.05f, 3, 3}, 2, kCast, -1, -1,
         [](SkillArena& a) { arena(a).shield(1, {0, 1, 2, 3, 4}); }, 0, 0, "", ""},
    };
    for (const Row& row : rows) check(row);
}

TEST_F(Skills31To35, ReversalAnswersEnemyCastsOnly) {
    Skill* s = give(0, 2, 31, {0.2f, 0, 0, 0, 0, 0, 0, 2});
    Skill* enemy = give(1, 0, 30, {50});
    Skill* own = give(0, 4, 30, {50});
    int events = castEvents();
    s->onAnySkillCast(own);
    EXPECT_EQ(hero(0, 2)->countBuffs(9), 0);
    s->onAnySkillCast(enemy);
    s->onAnySkillCast(enemy);
    // The dodge comes once; the cast event with every enemy cast.
    EXPECT_EQ(hero(0, 2)->countBuffs(9), 1);
    EXPECT_FLOAT_EQ(hero(0, 2)->getDodgeRate(), 0.2f);
    EXPECT_EQ(hero(0, 2)->countStatuses(32), 1);
    EXPECT_EQ(castEvents() - events, 2);

    // Under a zero-cost buff it stays still.
    build();
    s = give(0, 2, 31, {0.2f, 0, 0, 0, 0, 0, 0, 2});
    enemy = give(1, 0, 30, {50});
    hero(0, 2)->addBuff(Buff::createBuff(33, 0, -1, 0), false);
    events = castEvents();
    s->onAnySkillCast(enemy);
    EXPECT_EQ(hero(0, 2)->countBuffs(9), 0);
    EXPECT_EQ(castEvents(), events);
}

TEST_F(Skills31To35, CurseStacksUpToItsLimit) {
    Skill* s = give(0, 2, 35, {0.1f, 5, 6, 0.05f, 3, 3});
    fell(1, {0, 1, 3, 4});
    for (int i = 0; i < 4; ++i) {
        cast(s);
        fly();
        if (i == 0) step(10);
    }
    ASSERT_EQ(hero(1, 2)->countBuffs(55), 1);
    const Buff* curse = hero(1, 2)->getBuffs().front();
    // Three stacks at most: the fourth curse only renews the frames.
    EXPECT_FLOAT_EQ(curse->stacks, 3);
    EXPECT_FLOAT_EQ(curse->value, 0.2f);
    EXPECT_FLOAT_EQ(curse->value2, 11);
    EXPECT_EQ(curse->frames, 180);
    EXPECT_EQ(hero(1, 2)->countStatuses(49), 1);
}

TEST_F(Skills31To35, ShieldSendsAReflectableBulletBack) {
    Skill* s = give(0, 2, 34, {3});
    cast(s, 0, 2);
    // A mana burn of cost 4 at the shielded hero, which casts at a cost too.
    hero(1, 2)->setSkill(26, 1, 4, 5, 0, 2, 20, 0, 0, 0, 0, 0, 1);
    hero(0, 2)->setSkill(2, 1, 4, 5, 0, 0.3f, 5, 0, 0, 0, 0, 0, 1);
    cast(hero(1, 2)->getSkill(), 0, 2);
    // The shield takes the hit and sends the bullet back to burn its caster as well.
    EXPECT_EQ(join(fly()), "6");
    EXPECT_EQ(hero(0, 2)->countCostUpBuffs(), 1);
    EXPECT_EQ(hero(1, 2)->countCostUpBuffs(), 1);
}

TEST_F(Skills31To35, Proposals) {
    // 32: a blow that finishes someone in front gains 8000.
    Skill* s = give(0, 2, 32, {80, 1.5f, 0.3f, 5});
    EXPECT_NEAR(proposeAction(s).given, 600, 0.01);
    hero(1, 3)->setHp(90);
    EXPECT_NEAR(proposeAction(s).given, 8600, 0.01);
    fell(1, {1, 2, 3});
    EXPECT_FALSE(proposeAction(s).made);

    // 33: the same with 1.5 times the damage.
    build();
    s = give(0, 2, 33, {90, 1.5f});
    hero(1, 1)->setHp(130);
    EXPECT_NEAR(proposeAction(s).given, 8600, 0.01);

    // 34: nothing of its own; an enemy bullet at the owner is answered once.
    build();
    s = give(0, 2, 34, {3});
    give(0, 3, 34, {3});
    EXPECT_FALSE(proposeAction(s).made);
    auto* b = new BulletFaLiRanShao(1, 2, 0, 2, 3, 60, 20);
    float r = peekRandom();
    Proposal p = proposal(s->proposeDefence(b), r);
    EXPECT_EQ(p.targetSide, 0);
    EXPECT_EQ(p.targetSlot, 2);
    EXPECT_NEAR(p.given, 20100, 0.01);
    EXPECT_TRUE(b->defended);
    EXPECT_EQ(s->proposeDefence(b), nullptr);
    auto* aside = new BulletFaLiRanShao(1, 2, 0, 3, 3, 60, 20);
    EXPECT_EQ(s->proposeDefence(aside), nullptr);
    b->release();
    aside->release();

    // 35: only with a living enemy opposite.
    build();
    s = give(0, 2, 35, {0.1f, 5, 6, 0.05f, 3, 3});
    EXPECT_NEAR(proposeAction(s).given, 600, 0.01);
    fell(1, {2});
    EXPECT_FALSE(proposeAction(s).made);
}
