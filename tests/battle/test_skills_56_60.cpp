// Skills 56 to 60: the berserker's stacks frame by frame, the battle spirit on every own cast,
// the assassin's flights and choice, the psionic blade that wounds the enemy commander.
#include "SkillArena.h"
#include "battle/Commander.h"

using namespace skilltest;

namespace {

// Runs five skills in a test arena and compares what changed in heroes, random draws, flights and
// cast events with exact expectations. The outcome table covers single triggers; the longer tests
// keep the skill returned by give() and call its hooks by hand. A snapshot is taken just before a
// trigger, so changes() reports only what came after it. build() sets up a fresh arena with its
// event count back at zero, and the tests give the skill again after it.
class Skills56To60 : public SkillArena {};

// Expected text for n stacks: first all buffs, alternating types 13 and 17, then all statuses,
// alternating 12 and 4. The result is compared as one exact string, so this order matters; for n =
// 2 the statuses read s12 s4 s12 s4.
std::string pairs(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += " b13/-1/0.05 b17/-1/10";
    for (int i = 0; i < n; ++i) out += " s12/-1 s4/-1";
    return out;
}

}  // namespace

TEST_F(Skills56To60, Outcomes) {
    const Row rows[] = {
        {"56: the passive marks the owner", 56, {0.1f, 0.05f, 10, 0, 0, 0, 0, 2}, 2, kPassive, -1, -1, nullptr, 0, 0,
         "", "o2 s27/-1"},
        {"57: the passive marks the owner", 57, {10, 0.05f, 4, 5, 0, 0, 0, 2}, 2, kPassive, -1, -1, nullptr, 0, 0,
         "", "o2 s25/-1"},
        {"58: straight ahead 3 ticks", 58, {350.5f}, 2, kCast, 1, 2, nullptr, 0, 0, "3", "e2 hp-350"},
        {"58: across four slots 7 ticks", 58, {350}, 0, kCast, 1, 4, nullptr, 0, 0, "7", "e4 hp-350"},
        {"58: nothing at a fallen target", 58, {350}, 2, kCast, 1, 2, [](SkillArena& a) { a.hero(1, 2)->setHp(0); },
         0, 0, "", ""},
        {"59: only the glow", 59, {1, 2}, 2, kCast, -1, -1, nullptr, 0, 0, "", ""},
        {"60: a normal hit does nothing", 60, {1, 0, 0, 0, 0, 0, 0, 2}, 2, kOwnerHit, -1, -1, nullptr, 0, 0, "", ""},
        {"60: a sure critical hit fires, one draw", 60, {1, 0, 0, 0, 0, 0, 0, 2}, 2, kOwnerCritical, -1, -1,
         nullptr, 0, 1, "19", "", 1},
    };
    for (const Row& row : rows) check(row);
}

TEST_F(Skills56To60, BerserkerStacksFollowTheMissingHp) {
    Skill* s = give(0, 2, 56, {0.1f, 0.05f, 10, 0, 0, 0, 0, 2});
    Hero* o = hero(0, 2);
    Snapshot full = snapshot();
    s->update(1.0f / 30);
    EXPECT_EQ(changes(full), "");  // full HP: no stacks, no status 31

    // At 35% HP 65% is missing, and at 0.1 per stack that makes six whole stacks; the remaining
    // half counts for nothing.
    o->setHp(o->getMaxHp() * 35 / 100);
    Snapshot before = snapshot();
    s->update(1.0f / 30);
    EXPECT_EQ(changes(before), "o2" + pairs(6) + " s31/-1");
    EXPECT_EQ(o->countBuffs(13), 6);
    EXPECT_EQ(o->countBuffs(17), 6);
    EXPECT_EQ(o->countStatuses(31), 1);

    // A stack from elsewhere goes too when the count falls.
    o->addBuff(Buff::createBuff(13, -1, -1, 0.5f), false);
    // Now 45% is missing, so four stacks are due. Type 13 stood at seven with the extra one and
    // type 17 at six, yet both must come down to four.
    o->setHp(o->getMaxHp() * 55 / 100);
    s->update(1.0f / 30);
    EXPECT_EQ(o->countBuffs(13), 4);
    EXPECT_EQ(o->countBuffs(17), 4);
    EXPECT_EQ(o->countStatuses(12), 4);
    EXPECT_EQ(o->countStatuses(31), 1);

    o->setHp(o->getMaxHp());
    s->update(1.0f / 30);
    EXPECT_EQ(o->countBuffs(13), 0);
    EXPECT_EQ(o->countStatuses(31), 0);
}

TEST_F(Skills56To60, BattleSpiritOnEveryOwnCast) {
    Skill* s = give(0, 2, 57, {10, 0.05f, 4, 5, 0, 0, 0, 2});
    Skill* own = give(0, 1, 59, {1, 2});
    Skill* foe = give(1, 1, 59, {1, 2});
    Snapshot before = snapshot();
    int events = castEvents();
    // Three casts are reported but only two events follow: an ally's cast and the skill's own both
    // count, the foe's does not. The second trigger adds its own buffs instead of renewing the
    // first, and 4 seconds become 120 frames.
    s->onAnySkillCast(own);
    s->onAnySkillCast(s);
    s->onAnySkillCast(foe);
    EXPECT_EQ(castEvents() - events, 2);
    EXPECT_EQ(changes(before), "o2 b11/120/0.05 b16/120/10 b11/120/0.05 b16/120/10 s9/120 s3/120 s33/120 s9/120 "
                               "s3/120 s33/120");
    // Silenced or fallen, it rests.
    hero(0, 2)->addBuff(Buff::createBuff(33, 60, -1, 0), false);
    s->onAnySkillCast(own);
    EXPECT_EQ(castEvents() - events, 2);
    build();
    s = give(0, 2, 57, {10, 0.05f, 4, 5, 0, 0, 0, 2});
    hero(0, 2)->setHp(0);
    s->onAnySkillCast(s);
    EXPECT_EQ(castEvents(), 0);
    // Only type-26 buffs count against the limit: a limit of 0 never triggers.
    build();
    s = give(0, 2, 57, {10, 0.05f, 4, 0, 0, 0, 0, 2});
    s->onAnySkillCast(s);
    EXPECT_EQ(castEvents(), 0);
    build();
    s = give(0, 2, 57, {10, 0.05f, 4, 1, 0, 0, 0, 2});
    // One such buff already reaches a limit of 1. The buffs the skill hands out itself are of
    // types 11 and 16, so they do not use the limit up.
    hero(0, 2)->addBuff(Buff::createBuff(26, 60, -1, 0), false);
    s->onAnySkillCast(s);
    EXPECT_EQ(castEvents(), 0);
}

TEST_F(Skills56To60, AssassinPicksTheWeakest) {
    Skill* s = give(0, 2, 58, {350});
    hero(1, 3)->setHp(400);
    Proposal p = proposeAction(s);
    EXPECT_EQ(p.targetSide, 1);
    EXPECT_EQ(p.targetSlot, 3);
    EXPECT_NEAR(p.given, 8600, 0.01);
    // Half of 350 is 175. At 400 HP the priority held 8000 on top of 600; at 150 HP that part is
    // gone, though slot 3 is still chosen.
    hero(1, 3)->setHp(150);  // not above half the damage
    p = proposeAction(s);
    EXPECT_EQ(p.targetSlot, 3);
    EXPECT_NEAR(p.given, 600, 0.01);
    // Buff 28 makes the hero immune, so it is passed over although it is still the weakest.
    hero(1, 3)->addBuff(Buff::createBuff(28, 0, -1, 0), false);
    EXPECT_NE(proposeAction(s).targetSlot, 3);
}

TEST_F(Skills56To60, PsionicBladeWoundsTheEnemyCommander) {
    // From each slot of side 0 the flight takes 29, 24, 19, 16 and 15 ticks.
    const int ticks[5] = {29, 24, 19, 16, 15};
    for (int k = 0; k < 5; ++k) {
        build();
        Skill* s = give(0, k, 60, {1, 0, 0, 0, 0, 0, 0, 2});
        Commander* c = dm()->getCommander(1);
        ASSERT_NE(c, nullptr);
        int hp = c->getHp();
        // The second argument is the kind of hit: 2 is a critical, 1 a miss. The commander loses
        // one HP, not the 100 of the blow.
        s->onOwnerAttack(100, 2);
        EXPECT_EQ(join(fly()), std::to_string(ticks[k])) << k;
        EXPECT_EQ(c->getHp(), hp - 1) << k;
    }
    // A chance of 0 draws and fails; silence and a miss draw nothing.
    build();
    Skill* s = give(0, 2, 60, {0, 0, 0, 0, 0, 0, 0, 2});
    int d = draws();
    s->onOwnerAttack(100, 2);
    EXPECT_EQ(draws() - d, 1);
    s->onOwnerAttack(100, 1);
    // Silence comes after the miss, so the miss is tested on an owner that could still trigger.
    // The unchanged count below then covers both cases.
    hero(0, 2)->addBuff(Buff::createBuff(33, 60, -1, 0), false);
    s->onOwnerAttack(100, 2);
    EXPECT_EQ(draws() - d, 1);
    EXPECT_TRUE(fly().empty());
}
