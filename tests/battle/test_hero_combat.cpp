// Heroes attacking, taking damage and effects, dying and handing their slot over.
#include <cmath>

#include "BattleTestSupport.h"
#include "battle/Bullet.h"
#include "battle/TargetQueries.h"
#include "battle/buffs/Buff.h"
#include "battle/bullets/SharedBullets.h"

using namespace battletest;

namespace {

// One battle step at thirty a second. It is the time given to step() and update(), so the frame
// counts expected below, such as 30 for a one-second attack interval, hold only for this length.
const float kFrame = 1.0f / 30;

// The value the battle's generator gives next, without drawing it.
float peekRandom(DataManager* dm) {
    // A second generator started from the battle generator's current state yields the same next
    // number, while the battle's own state and its draw count stay as they were.
    CGameRandom* r = CGameRandom::create(dm->getRandom()->getState());
    return r->nextFloat();
}

class HeroCombatTest : public BattleTest {
protected:
    // The default 10000 frames outlast the tests here. Source -1 means no source, so repeated
    // buffs of one type are not refused as coming from the same giver.
    static void give(Hero* h, int type, float value, int frames = 10000, int source = -1) {
        h->addBuff(Buff::createBuff(type, frames, source, value), false);
    }
};

}  // namespace

// Each start value is 1 minus a time divided by the interval, kept from going below 0: 1 -
// 0.216667 / 2 = 0.891667 for the third row, while 1 - 0.983333 / 0.5 is negative and gives 0.
// Weapon 12 decides the style before camp and type do. Camp 4 and weapon 13 fall back to style 1
// with length 1 and start 0.75.
TEST(HeroModelTest, AttackStylesFromWeaponOrCampAndType) {
    // The set-up is shared by the whole process, so it is emptied first, lest values left by
    // another test change the hero.
    BattleSetup::purge();
    struct Case {
        int weapon, camp, type;
        float interval;
        int style;
        float length, start;
    } cases[] = {
        {0, 1, 1, 1.0f, 1, 0.783333f, 1 - 0.433333f},
        {0, 2, 3, 1.0f, 6, 0.766667f, 1 - 0.333333f},
        {0, 3, 3, 2.0f, 9, 0.4f, 1 - 0.216667f / 2},
        {12, 1, 1, 2.0f, 12, 1.5f, 1 - 0.983333f / 2},
        {12, 1, 1, 0.5f, 12, 1.5f, 0},
        {0, 4, 1, 1.0f, 1, 1.0f, 0.75f},
        {13, 1, 1, 1.0f, 1, 1.0f, 0.75f},
    };
    for (const Case& c : cases) {
        HeroBattleInfo info;
        info.heroId = 1;
        info.camp = c.camp;
        info.type = c.type;
        info.speed = c.interval;
        info.weaponId = c.weapon;
        info.hp = 100;
        Hero* h = new Hero(0, 0, nullptr, info, 0);
        EXPECT_EQ(h->getAttackStyle(), c.style) << c.weapon << " " << c.camp << " " << c.type;
        EXPECT_FLOAT_EQ(h->getAttackAnimLength(), c.length);
        EXPECT_FLOAT_EQ(h->getAttackAnimStart(), c.start);
        // The rate is the share of an attack gained per frame: an interval of 1 gives 1/30, an
        // interval of 2 gives 1/60.
        EXPECT_FLOAT_EQ(h->getBaseAttackRate(), 1.0f / (c.interval * 30));
        // The hero was made with new, so the test holds its reference and must give it up itself.
        h->release();
    }
}

// The offset is added to the hit rate, and what does not fit moves into criticals as (1 + offset)
// * hit * (1 + crit) / new hit - 1. With 0.3, 0.9 becomes 1.2, is held at 1, and criticals rise to
// 1.287 - 1 = 0.287. With -0.6, the hit rate stops at 0.45 instead of 0.3, and criticals fall from
// 0.5 to 0.54 / 0.45 - 1 = 0.2.
TEST(HeroModelTest, CombatValueOffsetMovesHitIntoRangeAndSpillsIntoCriticals) {
    BattleSetup::purge();
    struct Case {
        float offset, hit, crit, wantHit, wantCrit;
    } cases[] = {
        {0.05f, 0.9f, 0.1f, 0.95f, 0.1f},
        {0.3f, 0.9f, 0.1f, 1.0f, std::clamp(1.3f * 0.9f * 1.1f / 1.0f - 1, 0.0f, 1.0f)},
        {-0.6f, 0.9f, 0.5f, 0.45f, std::clamp(0.4f * 0.9f * 1.5f / 0.45f - 1, 0.0f, 1.0f)},
    };
    for (const Case& c : cases) {
        BattleSetup::shared().sides[0].cvOffset = c.offset;
        HeroBattleInfo info;
        info.heroId = 1;
        info.hit = c.hit;
        info.critRate = c.crit;
        info.speed = 1;
        Hero* h = new Hero(0, 0, nullptr, info, 0);
        EXPECT_FLOAT_EQ(h->getHitRate(), c.wantHit);
        EXPECT_FLOAT_EQ(h->getCritRate(), c.wantCrit);
        h->release();
    }
    // Drops the last case's offset of -0.6, which would otherwise stay in the shared set-up for
    // later tests.
    BattleSetup::purge();
}

TEST_F(HeroCombatTest, FirstAttackThirtyFramesAfterAOneSecondTimer) {
    DataManager* dm = frontRowsBattle();
    Hero* h = dm->getHero(0, 0);  // hero 101: one attack a second
    ASSERT_FLOAT_EQ(h->getAttackTimer(), 0);
    int foe = dm->getHero(1, 0)->getObjectId();
    // An attack counts whether it hits or misses: a hit is recorded as kind 2 under the attacker,
    // a miss as kind 4 under the target. Counting hits alone would let a missed first attack pass
    // unseen.
    auto attacks = [&] {
        int n = 0;
        for (const BattleStatRecord& r : dm->getStatistics())
            n +=
                (r.kind == 2 && r.heroObjectId == h->getObjectId()) || (r.kind == 4 && r.heroObjectId == foe);
        return n;
    };
    int frame = 0;
    // The limit of 100 frames ends the loop with a failed expectation, not a hang, if no attack
    // ever comes.
    while (attacks() == 0 && frame < 100) {
        dm->step(kFrame);
        ++frame;
    }
    EXPECT_EQ(frame, 30);
}

// Defence 20 halves 100 to 50 at level 1, and a critical multiplies that by 1.5 to 75. Attack and
// defence can only be added to here, so each case adds the difference between the wanted and the
// current value.
TEST_F(HeroCombatTest, NormalDamageFormulaAndDraws) {
    struct Case {
        const char* name;
        int attack, defence;
        bool critical;
        int damage;
    } cases[] = {
        {"defence halves at level 1", 100, 20, false, 50},
        {"no defence", 100, 0, false, 100},
        {"critical multiplies", 100, 20, true, 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataManager* dm = frontRowsBattle();
        Hero* a = dm->getHero(0, 0);
        Hero* d = dm->getHero(1, 0);
        a->addAttack(c.attack - static_cast<int>(a->getAttack()));
        d->addDefense(c.defence - static_cast<int>(d->getDefense()));
        give(a, 5, 10);  // always hits
        // Type 41 with -100 makes the critical certain and type 42 with 1 rules it out, so the
        // expected damage does not hang on the number drawn.
        if (c.critical)
            give(a, 41, -100);
        else
            give(a, 42, 1);
        int before = dm->getRandom()->getDraws();
        int result[2];
        calcNormalDamage(result, a, d);
        EXPECT_EQ(result[0], c.damage);
        EXPECT_EQ(result[1], c.critical ? 2 : 0);
        EXPECT_EQ(a->isLastHitCritical(), c.critical);
        // One draw for the hit and one for the critical, taken even when buffs have settled both.
        // Any other count would shift every later random number of a battle and so change its
        // replay.
        EXPECT_EQ(dm->getRandom()->getDraws() - before, 2);
        DataManager::destroyInstance();
    }
}

// The hit test is draw <= hit rate - dodge. The next draw is peeked, then the attacker's hit rate
// is set either exactly to draw + dodge or a hair below it.
TEST_F(HeroCombatTest, HitNeedsTheDrawWithinHitRateMinusDodge) {
    for (bool atBoundary : {true, false}) {
        DataManager* dm = frontRowsBattle();
        Hero* a = dm->getHero(0, 0);
        Hero* d = dm->getHero(1, 0);
        give(d, 9, 0.1f);
        // Peeked with nothing drawn between here and calcNormalDamage, whose first draw has to be
        // this very number.
        float r = peekRandom(dm);
        // Hit rate exactly draw + dodge still hits; any less misses.
        float want = r + d->getDodgeRate();
        float base = a->getHitRate();
        float bonus = want - base;
        // Adding want - base back to base can miss want by a rounding step. The bonus therefore
        // moves one representable float at a time, up until the sum reaches want, or down until it
        // is just below.
        while (atBoundary ? bonus + base < want : bonus + base >= want)
            bonus = std::nextafter(bonus, atBoundary ? 1.0f : -1.0f);
        give(a, 5, bonus);
        ASSERT_EQ(a->getHitRate() == want, atBoundary);
        // Set beforehand so that a miss that cleared the flag would show.
        a->setLastHitCritical(true);
        int before = dm->getRandom()->getDraws();
        int result[2];
        calcNormalDamage(result, a, d);
        EXPECT_EQ(result[1] == 1, !atBoundary);
        // A miss ends the calculation after the hit draw; only a hit goes on to draw for the
        // critical.
        EXPECT_EQ(dm->getRandom()->getDraws() - before, atBoundary ? 2 : 1);
        if (!atBoundary) {
            EXPECT_EQ(result[0], 0);
            EXPECT_TRUE(a->isLastHitCritical());  // a miss leaves the flag
        }
        DataManager::destroyInstance();
    }
}

// takeNormalDamage gets a pair: the damage, then 0 for a plain hit, 1 for a miss or 2 for a
// critical. A reduction of 3 turns 10 into 7; a reduction of 5 would take 1 below zero, so the
// result stops at 1, but a damage of 0 is not raised to 1.
TEST_F(HeroCombatTest, NormalDamageIntakeFloorsAndStatistics) {
    struct Case {
        const char* name;
        int damage, kind;
        std::vector<std::pair<int, float>> buffs;
        bool targetable;
        int taken;
    } cases[] = {
        {"flat reduction", 10, 0, {{8, 3}}, true, 7}, {"reduction floors at 1", 1, 0, {{8, 5}}, true, 1},
        {"zero stays zero", 0, 0, {{8, 5}}, true, 0}, {"type 25 nulls", 40, 2, {{25, 0}}, true, 0},
        {"untargetable nulls", 40, 0, {}, false, 0},  {"a miss", 0, 1, {}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataManager* dm = frontRowsBattle();
        Hero* d = dm->getHero(1, 0);
        for (auto [type, v] : c.buffs) give(d, type, v);
        d->setTargetable(c.targetable);
        int hp = d->getHp();
        // Handing the pair over directly skips calcNormalDamage, so neither its draws nor its
        // formula affect the intake.
        int result[2] = {c.damage, c.kind};
        d->takeNormalDamage(result);
        EXPECT_EQ(hp - d->getHp(), c.taken);
        const BattleStatRecord& last = dm->getStatistics().back();
        // A miss is recorded under the defender. Any other result goes under the attacker, even
        // when nothing was taken, and the attacker is the enemy of the same slot, since the call
        // names none.
        if (c.kind == 1) {
            EXPECT_EQ(last.kind, 4);
            EXPECT_EQ(last.heroObjectId, d->getObjectId());
        } else {
            EXPECT_EQ(last.kind, 2);
            EXPECT_EQ(last.heroObjectId, dm->getHero(0, 0)->getObjectId());
            EXPECT_EQ(last.value, c.taken);
            EXPECT_EQ(d->getLastAttacker(), dm->getHero(0, 0)->getObjectId());
        }
        DataManager::destroyInstance();
    }
}

TEST_F(HeroCombatTest, SkillDamageRatesSharesAndImmunity) {
    DataManager* dm = frontRowsBattle();
    Hero* h = dm->getHero(1, 0);
    Hero* ally = dm->getHero(1, 1);
    // The buff's source names the ally who bears the share, so it cannot be left at -1. Of 100
    // damage the ally loses 30 and the hero 70, and the hero's record holds only the 70.
    give(h, 1, 0.3f, 10000, ally->getObjectId());
    int hp = h->getHp(), allyHp = ally->getHp();
    h->takeSkillDamage(100, 77, false);
    EXPECT_EQ(allyHp - ally->getHp(), 30);
    EXPECT_EQ(hp - h->getHp(), 70);
    EXPECT_EQ(dm->getStatistics().back().kind, 3);
    EXPECT_EQ(dm->getStatistics().back().value, 70);
    EXPECT_EQ(h->getLastAttacker(), 77);

    // The intake factor applies after the shares; the damage-taken rate before them.
    Hero* g = dm->getHero(1, 2);
    // The buff raises 100 to 150 and the reduction halves it to 75. With the last argument true,
    // the hero loses the full 150.
    give(g, 51, 0.5f);
    g->reduceDamageTaken(0.5f);
    hp = g->getHp();
    g->takeSkillDamage(100, -1, false);
    EXPECT_EQ(hp - g->getHp(), 75);
    hp = g->getHp();
    g->takeSkillDamage(100, -1, true);
    EXPECT_EQ(hp - g->getHp(), 150);

    Hero* immune = dm->getHero(1, 3);
    give(immune, 28, 0);
    hp = immune->getHp();
    immune->takeSkillDamage(100, -1, false);
    EXPECT_EQ(immune->getHp(), hp);
    EXPECT_EQ(dm->getStatistics().back().value, 0);  // still recorded
}

TEST_F(HeroCombatTest, SiegeAfterEighteenUpdatesAndLifeSteal) {
    // Own slot 0 faces an enemy that falls at its first update.
    std::vector<HeroSpec> enemy = fiveHeroes(20);
    enemy[0].initHp = 0;
    DataManager* dm = frontRowsBattle(fiveHeroes(0), enemy);
    Commander* c = dm->getCommander(1);
    int lives = c->getHp();
    Hero* a = dm->getHero(0, 0);
    dm->step(kFrame);
    ASSERT_TRUE(dm->getHero(1, 0)->isDead());
    // With no living foe in the slot, the attack sends a bullet at the enemy commander instead of
    // striking a hero.
    a->normalAttack();
    ASSERT_EQ(dm->getBullets().size(), 1u);
    EXPECT_EQ(dm->getBullets().front()->ownerId, a->getObjectId());
    // The bullet is updated by itself, not through step(), so nothing else can touch the
    // commander's lives. Seventeen updates do nothing and the eighteenth takes one life.
    for (int i = 0; i < 17; ++i) dm->getBullets().front()->update(kFrame);
    EXPECT_EQ(c->getHp(), lives);
    dm->getBullets().front()->update(kFrame);
    EXPECT_EQ(c->getHp(), lives - 1);
    EXPECT_EQ(dm->getStatistics().back().kind, 5);

    // Life steal heals a share of a hit, at least 1.
    Hero* thief = dm->getHero(0, 1);
    give(thief, 10, 0.01f);
    // A miss would heal nothing, so the hit is made certain.
    give(thief, 5, 10);
    thief->setHp(100);
    int before = thief->getHp();
    thief->normalAttack();
    EXPECT_EQ(thief->getHp(), before + 1);
}

TEST_F(HeroCombatTest, BuffAdmissionStackingAndRemoval) {
    DataManager* dm = frontRowsBattle();
    Hero* h = dm->getHero(0, 0);
    h->addBuff(Buff::createBuff(2, 100, 7, 0.1f), false);
    h->addBuff(Buff::createBuff(2, 100, 7, 0.1f), false);  // same source: refused
    h->addBuff(Buff::createBuff(2, 100, -1, 0.1f), false);
    h->addBuff(Buff::createBuff(2, 100, -1, 0.1f), false);  // no source: both count
    EXPECT_EQ(h->countBuffs(2), 3);

    h->addBuff(Buff::createBuff(6, 50, -1, 5), true);  // replace with none carried: appended
    // The second buff takes the first one's place: defence is the base 20 plus 9, not plus 14.
    h->addBuff(Buff::createBuff(6, 80, -1, 9), true);
    EXPECT_EQ(h->countBuffs(6), 1);
    EXPECT_FLOAT_EQ(h->getDefense(), 20 + 9);

    // Stacking buffs of one type merge into a single one, here limited to 3 stacks. The fourth
    // adds no stack, so the value stays at 3 * 0.1 = 0.3, but it still renews the duration to its
    // own 63 frames.
    for (int i = 0; i < 4; ++i) {
        Buff* b = Buff::createBuff(55, 60 + i, -1, 0.1f);
        b->setValue2(1);
        b->setValue3(0.1f);
        b->setValue4(1);
        b->setStacks(3);
        h->addBuff(b, false);
    }
    ASSERT_EQ(h->countBuffs(55), 1);
    const Buff* stacked = nullptr;
    for (const Buff* b : h->getBuffs())
        if (b->type == 55) stacked = b;
    EXPECT_FLOAT_EQ(stacked->stacks, 3);
    EXPECT_EQ(stacked->frames, 63);
    EXPECT_FLOAT_EQ(stacked->value, 0.3f);
    EXPECT_FLOAT_EQ(h->getDefense(), 20 + 9 - 3);

    // Buff 29 and status 34 outlast both removals; statuses 3 and 40 and the buffs of types 2 and
    // 55 do not.
    h->addBuff(Buff::createBuff(29, 100, -1, 0), false);
    h->addStatus(Status::createStatus(34, 100, -1), false);
    h->addStatus(Status::createStatus(3, 100, -1), false);
    h->addStatus(Status::createStatus(40, 100, -1), false);
    h->removeBuffs();
    h->removeDebuffs();
    EXPECT_EQ(h->countBuffs(29), 1);
    EXPECT_EQ(h->countStatuses(34), 1);
    EXPECT_EQ(h->countStatuses(3) + h->countStatuses(40), 0);
    EXPECT_EQ(h->countBuffs(2) + h->countBuffs(55), 0);

    // Once type 28 is carried, the stun buff 31 and status 36 are refused on arrival, not added
    // and removed later.
    give(h, 28, 0);
    h->addBuff(Buff::createBuff(31, 100, -1, 0), false);
    h->addStatus(Status::createStatus(36, 100, -1), false);
    EXPECT_EQ(h->countBuffs(31), 0);
    EXPECT_EQ(h->countStatuses(36), 0);
}

// Replacing a carried buff must bring over its disabling flag and credited id as well as its value
// and frames; otherwise the hero would go on acting under a buff that should stop it.
TEST_F(HeroCombatTest, ARefreshedBuffTakesTheNewDisablingFlagAndCredit) {
    DataManager* dm = frontRowsBattle();
    Hero* h = dm->getHero(0, 0);
    h->addBuff(Buff::createBuff(6, 50, -1, 5), true);
    EXPECT_FALSE(h->isIncapacitated());
    Buff* refresh = Buff::createBuff(6, 80, -1, 9);
    refresh->setDisabling(true);
    refresh->setCreditedId(21);
    h->addBuff(refresh, true);
    ASSERT_EQ(h->getBuffs().size(), 1u);
    EXPECT_TRUE(h->isIncapacitated());
    EXPECT_EQ(h->getBuffs().front()->creditedId, 21);
}

TEST_F(HeroCombatTest, AHeroTheFactoryGaveNoSkillCostsNothing) {
    // The factory is set before the battle is built, because the heroes get their skills during
    // the set-up.
    Skill::setFactory([](const SkillLevelInfo&) -> Skill* { return nullptr; });
    DataManager* dm = frontRowsBattle();
    Hero* h = dm->getHero(0, 0);
    ASSERT_EQ(h->getBattleInfo().skill.type, 1);
    ASSERT_GT(h->getBattleInfo().skill.cost, 0);
    EXPECT_EQ(h->getSkill(), nullptr);
    // The hero's data still name a skill with a cost, so the cost has to come from the skill
    // object and be 0 when there is none.
    EXPECT_EQ(h->getSkillCost(), 0);
}

TEST_F(HeroCombatTest, BuffsAndStatusesTickAndExpireWithoutAView) {
    DataManager* dm = frontRowsBattle();
    Hero* h = dm->getHero(0, 0);
    // A buff of 3 frames is still there after two steps and gone at the third. A duration of 0
    // means no end, so the second buff stays.
    h->addBuff(Buff::createBuff(2, 3, -1, 0.5f), false);
    h->addBuff(Buff::createBuff(2, 0, -1, 0.5f), false);  // never runs out
    h->addStatus(Status::createStatus(3, 3, -1), false);
    for (int i = 0; i < 2; ++i) dm->step(kFrame);
    EXPECT_EQ(h->countBuffs(2), 2);
    EXPECT_EQ(h->countStatuses(3), 1);
    dm->step(kFrame);
    EXPECT_EQ(h->countBuffs(2), 1);
    EXPECT_EQ(h->countStatuses(3), 0);
}

// Ninety frames give hits at frames 30, 60 and 90. The last falls on the frame in which the buff
// ends, so the tick must come before the removal. The loop runs to 95 to catch a hit too many.
TEST_F(HeroCombatTest, BurnTicksEveryThirtyFramesIncludingTheLast) {
    DataManager* dm = frontRowsBattle();
    Hero* h = dm->getHero(1, 0);
    h->addBuff(Buff::createBuff(49, 90, -1, 10), false);
    int hp = h->getHp();
    int hits = 0;
    for (int i = 0; i < 95; ++i) {
        // Only this hero is updated, so no enemy attack can change its HP and be counted as a
        // burn.
        h->update(kFrame);
        if (h->getHp() != hp) ++hits, hp = h->getHp();
    }
    EXPECT_EQ(hits, 3);
    EXPECT_EQ(h->countBuffs(49), 0);
}

// looksAlive() only answers, while isAlive() also lifts an undying hero from 0 to 1 HP. The order
// of the checks matters: after isAlive() the HP is no longer 0.
TEST_F(HeroCombatTest, UndyingQueryChangesNothingButTheRulesTestSetsOneHp) {
    DataManager* dm = frontRowsBattle();
    Hero* h = dm->getHero(0, 0);
    give(h, 21, 0);
    h->setHp(0);
    EXPECT_TRUE(h->looksAlive());
    EXPECT_EQ(h->getHp(), 0);  // a view or touch asking leaves the HP alone
    EXPECT_TRUE(h->isAlive());
    EXPECT_EQ(h->getHp(), 1);
    // From here the undying buff no longer helps, although it has not been removed.
    h->disableUndying();
    h->setHp(0);
    EXPECT_FALSE(h->looksAlive());
    EXPECT_FALSE(h->isAlive());
}

// A fallen front hero gives its slot to the one behind it. Normally the replacement starts at 0 HP
// and fills up while reviving. If the fallen hero's undying was disabled, it starts with full HP
// and is idle after one update, and the fallen hero's flag is cleared.
TEST_F(HeroCombatTest, HandOverToTheSecondRowAndRevive) {
    for (bool undyingDisabled : {false, true}) {
        SCOPED_TRACE(undyingDisabled);
        std::vector<HeroSpec> own = fiveHeroes(0);
        own.push_back({102, 6});
        DataManager* dm = frontRowsBattle(own);
        Hero* front = dm->getHero(0, 0);
        Hero* back = dm->getSide(0)->getHeroAt(1, 0);
        ASSERT_NE(back, nullptr);
        if (undyingDisabled) front->disableUndying();
        front->setHp(0);
        front->update(kFrame);
        EXPECT_TRUE(front->isDead());
        EXPECT_EQ(dm->getHero(0, 0), back);
        EXPECT_TRUE(back->isReplacement());
        EXPECT_EQ(back->getState(), undyingDisabled ? Hero::kReviving : Hero::kReviving);
        if (undyingDisabled) {
            EXPECT_EQ(back->getHp(), back->getMaxHp());
            back->update(kFrame);
            EXPECT_EQ(back->getState(), Hero::kIdle);
            EXPECT_FALSE(front->isUndyingDisabled());
        } else {
            EXPECT_EQ(back->getHp(), 0);
            // A replacement still at 0 HP counts as standing; otherwise the side would lose while
            // it revives.
            EXPECT_FALSE(isSideDefeated(0));
            // recover_hpps 0.5: 1/60 of the HP a frame, up and running after 61 frames.
            int frames = 0;
            while (back->getState() == Hero::kReviving && frames < 200) {
                back->update(kFrame);
                ++frames;
            }
            EXPECT_EQ(frames, 61);
            EXPECT_EQ(back->getHp(), back->getMaxHp());
        }
        DataManager::destroyInstance();
    }
}

// The flag must stay off while two or more of the five enemies stand and come on at the fourth
// fall. Setting the HP is followed by an update, in which the hero's fall is handled.
TEST_F(HeroCombatTest, LastEnemyStandingSetsTheFlag) {
    DataManager* dm = frontRowsBattle();
    for (int k = 0; k < 4; ++k) {
        EXPECT_FALSE(dm->isEnemyNearlyBeaten());
        dm->getHero(1, k)->setHp(0);
        dm->getHero(1, k)->update(kFrame);
    }
    EXPECT_TRUE(dm->isEnemyNearlyBeaten());
}

TEST_F(HeroCombatTest, CommanderCases) {
    DataManager* dm = frontRowsBattle();
    Commander* c = dm->getCommander(0);  // commander 1: 3 lives, mana 10 recovering 3 a second
    float mana = c->getMana();
    for (int i = 0; i < 30; ++i) c->regenMana();
    // Three a second is 0.1 a call, so thirty calls add 3, but never past the maximum of 10. The
    // sum of thirty floats needs a tolerance.
    EXPECT_NEAR(c->getMana(), std::min(10.0f, mana + 3), 1e-4);
    c->spendMana(100);
    EXPECT_EQ(c->getMana(), 0);
    c->addMana(100);
    EXPECT_EQ(c->getMana(), 10);
    // One hurt more than the three lives: the count stops at 0.
    for (int i = 0; i < 4; ++i) c->hurt();
    EXPECT_EQ(c->getHp(), 0);
    CommanderInfo info;
    info.hp = 3;
    // Initial HP above the usual HP raises the maximum too, so the commander starts at 5 of 5, not
    // 5 of 3.
    info.initialHp = 5;
    Commander five(0, nullptr, info);
    EXPECT_EQ(five.getHp(), 5);
    EXPECT_EQ(five.getMaxHp(), 5);
}

namespace {

// Its cast replaces the owner's skill while the owner walks its list.
class ReplacingSkill : public FakeSkill {
public:
    using FakeSkill::FakeSkill;
    // setSkill() replaces the list that holds this very skill, and the call after it still uses
    // this object. The owner must therefore keep replaced skills until its walk is over, or that
    // call would run on a freed object.
    void cast() override {
        FakeSkill::cast();
        DataManager* dm = DataManager::getInstance();
        dm->getHero(m_ownerSide, m_ownerSlot)->setSkill(99, 2, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 1);
        onAnySkillCast(this);  // still valid until the walk is done
    }
};

Skill* makeReplacing(const SkillLevelInfo& i) {
    // Only skill 11 replaces itself. The new skill 99 comes from the plain fake factory, so the
    // replacement does not repeat.
    if (i.skillId == 11) return new ReplacingSkill(i);
    return makeFakeSkill(i);
}

}  // namespace

// The command is accepted, paid for and resets the cooldown at once, yet the hero stays idle and
// the skill itself runs only in the next step.
TEST_F(HeroCombatTest, CastTimeZeroReleasesAtTheNextFrameAfterTheCooldownWasReset) {
    Skill::setFactory(makeFakeSkill);
    DataManager* dm = frontRowsBattle();
    Hero* h = dm->getHero(0, 0);  // skill 11: no cast time, cost 2
    float mana = dm->getCommander(0)->getMana();
    ASSERT_TRUE(dm->executeCommand(0, 0, -1, -1, -1, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(h->getCooldownProgress(), 0);
    EXPECT_EQ(h->getState(), Hero::kIdle);
    EXPECT_FLOAT_EQ(dm->getCommander(0)->getMana(), mana - 2);
    EXPECT_EQ(FakeSkill::casts, 0);
    dm->step(kFrame);
    EXPECT_EQ(FakeSkill::casts, 1);
}

TEST_F(HeroCombatTest, AStunDuringTheCastLosesItAndTheMana) {
    Skill::setFactory(makeFakeSkill);
    DataManager* dm = frontRowsBattle();
    Commander* c = dm->getCommander(0);
    // Fills the mana so that the cost of 3 can be paid.
    c->addMana(10);
    Hero* h = dm->getHero(0, 1);  // skill 12: a one-second cast costing 3
    ASSERT_TRUE(dm->executeCommand(0, 1, -1, -1, -1, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(h->getState(), Hero::kCasting);
    float mana = c->getMana();
    for (int i = 0; i < 10; ++i) dm->step(kFrame);
    // The stun comes 10 frames into a cast of 30. The cast is dropped inside addBuff() itself: the
    // hero is idle before any further step, and the cooldown stays at 0.
    h->addBuff(Buff::createBuff(31, 15, -1, 0), false);
    EXPECT_EQ(h->getState(), Hero::kIdle);
    EXPECT_EQ(h->getCooldownProgress(), 0);
    // Forty more steps pass both the end of the 15-frame stun and the moment the cast would have
    // been done, so a cast merely put off would show here.
    for (int i = 0; i < 40; ++i) dm->step(kFrame);
    EXPECT_EQ(FakeSkill::casts, 0);
    EXPECT_GE(c->getMana(), mana);  // only regained, never refunded at once
    // Fifty steps at 0.1 mana each are the most that can be regained, with 0.01 for rounding.
    EXPECT_LT(c->getMana(), mana + 0.01f + 50 * 0.1f);
}

TEST_F(HeroCombatTest, ASkillReplacingTheListDuringItsCastIsSafe) {
    Skill::setFactory(makeReplacing);
    DataManager* dm = frontRowsBattle();
    Hero* h = dm->getHero(0, 0);
    ASSERT_TRUE(dm->executeCommand(0, 0, -1, -1, -1, 0, 0, 0, 0, 0, 0));
    dm->step(kFrame);
    EXPECT_EQ(FakeSkill::casts, 1);
    ASSERT_NE(h->getSkill(), nullptr);
    // Id 99 and level 2 are the values given to setSkill() during the cast, so the hero ends up
    // with the new skill, not the one that was cast.
    EXPECT_EQ(h->getSkillId(), 99);
    EXPECT_EQ(h->getSkill()->getLevel(), 2);
}
