// The twelve weapons: their triggers, draws and stat bonuses.
#include <cmath>
#include <memory>

#include "BattleTestSupport.h"
#include "battle/Bullet.h"
#include "battle/buffs/Buff.h"
#include "battle/CardText.h"
#include "battle/weapons/Weapon.h"
#include "battle/weapons/Weapons.h"

using namespace battletest;

namespace {

// Tests weapons one at a time in a running battle, then the texts shown on cards. A weapon is made
// by the factory, bound to a slot of side 0 and triggered directly through onAttack or
// applyStatBonus; the effect is read from the heroes, the bullets and the draw counter. Chance
// tests need to know the coming random number, so it is read from a second generator built on the
// battle's current state, which leaves the battle's own sequence and counter untouched.
float peekRandom(DataManager* dm) {
    return CGameRandom::create(dm->getRandom()->getState())->nextFloat();
}

class WeaponTest : public BattleTest {
protected:
    DataManager* battle() { return frontRowsBattle(); }
    // The owner is always on side 0, so the targets stand on side 1. Where a test calls a method
    // straight on the result, the weapon is destroyed at the end of that statement, and only its
    // effect on the battle remains.
    static std::unique_ptr<Weapon> weapon(int id, int slot, float A, float B, float C, float D, float E = 0,
                                          float F = 0) {
        std::unique_ptr<Weapon> w(Weapon::createWeapon(id, A, B, C, D, E, F));
        w->setOwner(0, slot);
        return w;
    }
};

}  // namespace

TEST_F(WeaponTest, FactoryMakesTwelve) {
    // 0 and 13 lie just outside the valid range and must give null.
    for (int id = 0; id <= 13; ++id) {
        std::unique_ptr<Weapon> w(Weapon::createWeapon(id, 0, 0, 0, 0, 0, 0));
        EXPECT_EQ(w != nullptr, id >= 1 && id <= 12) << id;
    }
}

TEST_F(WeaponTest, ClassWeaponsTriggerBelowTheChanceWithOneDrawPerHit) {
    // The expected frames come from D in seconds, so 2 gives 60; in the rows where D is 0 they
    // come from C, so 1.5 gives 45. Weapon 9 cuts its C of 2.7 to two buffs, which still bring
    // only one status.
    struct Case {
        int id;
        int buff, status;
        float C, D;
        int count;  // buffs per trigger
        int frames;
    } cases[] = {
        {1, 47, 43, 0.2f, 2, 1, 60}, {2, 36, 38, 1, 0, 1, 30},     {3, 37, 37, 1.5f, 0, 1, 45},
        {4, 38, 35, 0.3f, 1, 1, 30}, {5, 50, 41, 20, 3, 1, 90},    {6, 51, 44, 0.2f, 1, 1, 30},
        {7, 31, 36, 0.5f, 0, 1, 15}, {8, 49, 39, 12.7f, 2, 1, 60}, {9, 54, 47, 2.7f, 2, 2, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        for (bool triggers : {false, true}) {
            DataManager* dm = battle();
            Hero* foe = dm->getHero(1, 1);
            // Must be read before the hit, as it is the very number the hit will draw. A chance
            // equal to it has to fail and the next larger float has to pass, so the comparison is
            // strict.
            float r = peekRandom(dm);
            // Not below the chance: nothing; just below: the debuff and its status.
            float chance = triggers ? std::nextafter(r, 2.0f) : r;
            auto w = weapon(c.id, 1, 0, chance, c.C, c.D);
            int draws = dm->getRandom()->getDraws();
            // The miss comes first on purpose: if it drew, it would use up the number read above
            // and the hit would be judged by another.
            w->onAttack(10, 1);  // a miss draws nothing
            EXPECT_EQ(dm->getRandom()->getDraws(), draws);
            w->onAttack(10, 0);
            EXPECT_EQ(dm->getRandom()->getDraws(), draws + 1);
            EXPECT_EQ(foe->countBuffs(c.buff), triggers ? c.count : 0);
            EXPECT_EQ(foe->countStatuses(c.status), triggers ? 1 : 0);
            for (const Buff* b : foe->getBuffs()) {
                if (b->type != c.buff) continue;
                EXPECT_EQ(b->frames, c.frames);
                EXPECT_EQ(b->sourceId, -1);
                // The 12.7 of this weapon is cut to a whole number.
                if (c.id == 8) {
                    EXPECT_FLOAT_EQ(b->value, 12);
                }
            }
            // Ends the battle so that the next round starts with fresh heroes; dm and foe must not
            // be used after this.
            DataManager::destroyInstance();
        }
    }
}

TEST_F(WeaponTest, StatBonuses) {
    DataManager* dm = battle();
    // The bonuses below pile up on this one hero, so each expectation builds on the earlier ones.
    Hero* h = dm->getHero(0, 1);  // hero 102: 400 HP, attack 70, defence 10
    weapon(1, 1, 50.9f, 0, 0, 0)->applyStatBonus();
    EXPECT_EQ(h->getMaxHp(), 450);
    float rate = h->getBaseAttackRate();
    weapon(2, 1, 0.5f, 0, 0, 0)->applyStatBonus();
    EXPECT_FLOAT_EQ(h->getBaseAttackRate(), rate * 1.5f);
    weapon(3, 1, 0.25f, 0, 0, 0)->applyStatBonus();
    EXPECT_FLOAT_EQ(h->getDamageTakenRate(), 0.75f);
    weapon(11, 1, 4, 0, 0, 0, 0)->applyStatBonus();
    EXPECT_FLOAT_EQ(h->getDefense(), 6);
    weapon(12, 1, 20, 0.5f, 0, 0, 0)->applyStatBonus();
    EXPECT_FLOAT_EQ(h->getAttack(), 50);
    // Reductions are subtracted one after another: 1 - 0.25 - 0.5 leaves 0.25, where multiplying
    // would give 0.375.
    EXPECT_FLOAT_EQ(h->getDamageTakenRate(), 0.25f);
}

TEST_F(WeaponTest, AxeSplashesBesideAndSendsBoltsOnCriticals) {
    DataManager* dm = battle();
    auto axe = weapon(10, 1, 0, 0, 0.3f, 40);
    int hp0 = dm->getHero(1, 0)->getHp(), hp1 = dm->getHero(1, 1)->getHp(), hp2 = dm->getHero(1, 2)->getHp();
    // The neighbours of the hero in front take 57 x 0.3 = 17.1, cut to 17.
    axe->onAttack(57, 0);
    EXPECT_EQ(hp0 - dm->getHero(1, 0)->getHp(), 17);
    EXPECT_EQ(hp2 - dm->getHero(1, 2)->getHp(), 17);
    EXPECT_EQ(dm->getHero(1, 1)->getHp(), hp1);  // the one in front takes the hit itself
    EXPECT_TRUE(dm->getBullets().empty());
    auto edge = weapon(10, 0, 0, 0, 0.3f, 40);
    // From slot 0 the hero in front is slot 0 itself, so it takes no splash from this hit. Its
    // further loss is the bolt's 40 alone.
    edge->onAttack(10, 2);
    EXPECT_EQ(dm->getBullets().size(), 2u);  // slots -1 hold nobody
    for (int i = 0; i < 9; ++i) dm->getBullets().front()->update(1.0f / 30);
    EXPECT_EQ(hp0 - 17 - dm->getHero(1, 0)->getHp(), 40);
}

TEST_F(WeaponTest, SpearSlowsAndStunsOnCriticalsStaffDrains) {
    DataManager* dm = battle();
    Hero* foe = dm->getHero(1, 1);
    auto spear = weapon(11, 1, 0, 0, 0.2f, 2, 1);
    spear->onAttack(30, 0);
    EXPECT_EQ(foe->countBuffs(47), 1);
    EXPECT_EQ(foe->countBuffs(31), 0);
    // The slow comes with both kinds of hit and stacks; the stun needs the critical.
    spear->onAttack(30, 2);
    EXPECT_EQ(foe->countBuffs(47), 2);
    EXPECT_EQ(foe->countBuffs(31), 1);
    EXPECT_EQ(foe->countStatuses(36), 1);

    Hero* owner = dm->getHero(0, 1);
    // Lowered from 400 to leave room for the heal: half of 31 is 15.5, cut to 15.
    owner->setHp(100);
    weapon(12, 1, 0, 0, 0.5f, 0, 0)->onAttack(31, 0);
    EXPECT_EQ(owner->getHp(), 115);
}

// In an argument word the second letter picks the value, A being v[0], and the first says how it
// is passed: nA gives 2.9 as 2, pC turns 0.15 into 15, rB keeps 3.7.
TEST(CardTextTest, NumbersFillTheConversionsTheTextAsksFor) {
    const float v[7] = {2.9f, 3.7f, 0.15f, 0.5f, 0, 0, 0};
    struct Case {
        const char* format;
        const char* args;
        const char* text;
    } cases[] = {
        {"%d hits, %.2f%% more", "nA pC", "2 hits, 15.00% more"},
        {"%.1f then %d", "rB rA", "3.7 then 2"},  // a real number where an integer is asked
        {"%s stays, %d", "nA", "%s stays, 2"},    // nothing a number could fill
        {"%d %d", "nA", "2 %d"},                  // more conversions than numbers
        {"no numbers", "", "no numbers"},
    };
    for (const Case& c : cases) {
        char* text = formatCardText(c.format, c.args, v);
        EXPECT_STREQ(text, c.text) << c.format;
        delete[] text;
    }
    // Even the fallback texts come back as arrays that the caller must free with delete[]. An
    // unknown weapon gives an empty text, not null.
    char* none = Skill::getDescription(80, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_STREQ(none, "No skill info yet");
    delete[] none;
    char* empty = Weapon::getDescription(0, 0, 0, 0, 0, 0, 0);
    EXPECT_STREQ(empty, "");
    delete[] empty;
}
