// Skills 66 to 70: the roar's stance and blow, the reshuffles and swaps with their draws, the
// escape trap that refuses a death once per cooldown, the instant heal.
#include "SkillArena.h"
#include "battle/AutoBattleController.h"
#include "battle/skills/Skills66to70.h"

using namespace skilltest;

namespace {

class Skills66To70 : public SkillArena {
public:
    int objectAt(int side, int slot) const { return hero(side, slot)->getObjectId(); }
};

}  // namespace

TEST_F(Skills66To70, Outcomes) {
    const Row rows[] = {
        {"66: the stance and the blow ahead", 66, {300.9f, 0.3f, 4}, 2, kCast, -1, -1, nullptr, 0, 0, "12",
         "o2 b23/120/0 s16/120, e2 hp-300 b47/120/0.3 s40/120"},
        {"66: an empty lane still takes the bullet", 66, {300, 0.3f, 4}, 2, kCast, -1, -1,
         [](SkillArena& a) { a.hero(1, 2)->setHp(0); }, 0, 0, "12", "o2 b23/120/0 s16/120"},
        {"68: no other living hero, no draw", 68, {}, 2, kCast, 1, 2,
         [](SkillArena& a) {
             for (int k : {0, 1, 3, 4}) a.hero(1, k)->setHp(0);
         },
         0, 0, "", ""},
        {"68: a fallen target still draws", 68, {}, 2, kCast, 1, 2, [](SkillArena& a) { a.hero(1, 2)->setHp(0); }, 0,
         1, "", ""},
        {"70: the heal whatever the need", 70, {400.5f}, 2, kCast, 0, 1,
         [](SkillArena& a) { a.hero(0, 1)->setHp(1000); }, 0, 0, "", "o1 hp+400"},
    };
    for (const Row& row : rows) check(row);
}

TEST_F(Skills66To70, ShufflesAndSwapsMoveHeroes) {
    // 68: the target changes places with a drawn living neighbour of its side.
    Skill* s = give(0, 2, 68, {});
    int target = objectAt(1, 2);
    EXPECT_EQ(cast(s, 1, 2), 1);
    fly();
    step(2);
    EXPECT_NE(objectAt(1, 2), target);

    // 67: both sides reshuffled.
    build();
    s = give(0, 2, 67, {});
    cast(s);
    EXPECT_EQ(dm()->getBullets().size(), 2u);
}

TEST_F(Skills66To70, EscapeTrapCheatsDeathOncePerCooldown) {
    Skill* s = give(0, 2, 69, {300, 10, 0, 0, 0, 0, 0, 2});
    auto* trap = static_cast<SkillTaoTuoXianJing*>(s);
    Hero* o = hero(0, 2);
    o->addBuff(Buff::createBuff(47, 60, -1, 0.3f), false);
    int events = castEvents();
    int d = draws();
    bool allowed = s->allowDeath();
    EXPECT_EQ(draws() - d, 1);
    // A draw of the owner's own slot lets it die; otherwise it is saved.
    if (!allowed) {
        EXPECT_EQ(o->getHp(), 300);
        EXPECT_EQ(o->countBuffs(47), 0);
        EXPECT_EQ(trap->getCooldownCounter(), 300);
        EXPECT_EQ(castEvents() - events, 1);
        EXPECT_TRUE(s->allowDeath());  // the cooldown holds
        for (int i = 0; i < 300; ++i) s->update(1.0f / 30);
        EXPECT_EQ(trap->getCooldownCounter(), 0);
    }
    // Silenced, it dies.
    build();
    s = give(0, 2, 69, {300, 10, 0, 0, 0, 0, 0, 2});
    hero(0, 2)->addBuff(Buff::createBuff(33, 60, -1, 0), false);
    EXPECT_TRUE(s->allowDeath());
    // With every ally immune only the owner can be drawn, and it dies.
    build();
    s = give(0, 2, 69, {300, 10, 0, 0, 0, 0, 0, 2});
    for (int k : {0, 1, 3, 4}) hero(0, k)->addBuff(Buff::createBuff(28, 0, -1, 0), false);
    EXPECT_TRUE(s->allowDeath());
}

TEST_F(Skills66To70, ADeadlyBlowIsTurnedIntoASwap) {
    Skill* s = give(0, 2, 69, {300, 10, 0, 0, 0, 0, 0, 2});
    for (int k : {0, 1, 4}) hero(0, k)->addBuff(Buff::createBuff(28, 0, -1, 0), false);
    (void)s;
    int id = objectAt(0, 2);
    // Slots 2 and 3 are the candidates: the draw decides; a saved owner ends up in slot 3.
    hero(0, 2)->takeSkillDamage(5000, -1, false);
    fly();
    step(2);
    Hero* owner = dm()->findHeroByObjectId(id);
    ASSERT_NE(owner, nullptr);
    if (owner->isAlive()) {
        EXPECT_EQ(owner->getHp(), 300);
        EXPECT_EQ(owner->getSlot(), 3);
    }
}

TEST_F(Skills66To70, Proposals) {
    // 66: a living hero in front; 8000 more when it would nearly fall.
    Skill* s = give(0, 2, 66, {300, 0.3f, 4});
    EXPECT_NEAR(proposeAction(s).given, 600, 0.01);
    hero(1, 2)->setHp(400);
    EXPECT_NEAR(proposeAction(s).given, 8600, 0.01);
    hero(1, 2)->setHp(0);
    EXPECT_FALSE(proposeAction(s).made);

    // 67: only when behind.
    build();
    s = give(0, 2, 67, {});
    EXPECT_NEAR(proposeAction(s).given, -100, 0.01);
    hero(0, 0)->setHp(0);
    EXPECT_NEAR(proposeAction(s).given, 11900, 0.01);

    // 70: the owner's maximum HP minus the lowest HP must exceed the heal.
    build();
    s = give(0, 2, 70, {400});
    EXPECT_FALSE(proposeAction(s).made);
    hero(0, 4)->setHp(1000);
    Proposal p = proposeAction(s);
    EXPECT_EQ(p.targetSlot, 4);
    EXPECT_NEAR(p.given, 600, 0.01);

    // 68: the defence moves the threatened hero away; one answer per bullet.
    build();
    s = give(0, 2, 68, {});
    Bullet* b = new BulletYuanShiPaoXiao(1, 1, 0, 1, 12, 100, 0, 0);
    AutoBattleAction* a = s->proposeDefence(b);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getCommand().targetSlot, 1);
    EXPECT_NEAR(a->getPriority() - 0, 20000, 10);
    delete a;
    EXPECT_EQ(s->proposeDefence(b), nullptr);
    b->release();
}
