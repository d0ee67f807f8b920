// Karl: the stages that fallen heroes open, the ghosts and their hits, the puppets that shield
// the parts, and the turn handed back when a puppet cannot rise.
#include "BossTestSupport.h"
#include "battle/bosses/BossKarl.h"
#include "battle/bosses/BossKarlBullets.h"
#include "battle/bosses/BossRules.h"

using namespace battletest;

namespace {

constexpr int kKarl = 3002;  // ghosts 10 x 2 + 15; N 1, 2, 3, 4; puppets 200; waves 8, heal 0.5

class KarlTest : public BossBattleTest {
protected:
    BossKarl* karl() const { return bossAs<BossKarl>(); }
    void cast(int skillId) {
        BossSkill s = karl()->findSkill(skillId);
        karl()->holdSkillTimer();
        karl()->castSkill(s);
    }
    // Raises puppets until every part has one (or the tries run out).
    void raiseAllPuppets() {
        for (int tries = 0; tries < 40; ++tries) {
            int active = 0;
            for (int p = 0; p < 5; ++p) active += karl()->getPuppetState(p) == BossKarl::kActive;
            if (active == 5) return;
            cast(2);
            steps(BossKarl::kPuppetReadyFrame);
        }
    }
};

}  // namespace

TEST_F(KarlTest, FallenHeroesMoveItThroughItsStages) {
    startBoss(kKarl);
    const struct {
        float ghosts;
        int secondWave;
        int thirdWave;
    } stages[] = {{1, 0, 0}, {2, 0, 0}, {3, 1, 0}, {4, 1, 1}, {4, 1, 1}};
    for (int fallen = 0; fallen < 5; ++fallen) {
        if (fallen > 0) karl()->onPlayerHeroDied(fallen - 1);
        EXPECT_EQ(karl()->getFallen(), fallen);
        EXPECT_FLOAT_EQ(karl()->getGhostCount(), stages[fallen].ghosts) << fallen;
        EXPECT_EQ(karl()->getWaveFlag(2), stages[fallen].secondWave) << fallen;
        EXPECT_EQ(karl()->getWaveFlag(3), stages[fallen].thirdWave) << fallen;
    }
    // The wave is a triggered skill used at most twice: the second wave, then the third.
    BossSkill wave = karl()->findSkill(3);
    EXPECT_EQ(karl()->canUseSkill(wave), 1);
    EXPECT_EQ(karl()->getWaveFlag(2), BossKarl::kInUse);
    EXPECT_EQ(karl()->canUseSkill(wave), 0);
    karl()->playAction(BossKarl::kGhostWave);
    steps(121);
    EXPECT_EQ(karl()->getWaveFlag(2), BossKarl::kSpent);
    // The boss itself now takes the third wave.
    EXPECT_EQ(karl()->getWaveFlag(3), BossKarl::kInUse);
    EXPECT_EQ(karl()->getActionId(), BossKarl::kGhostWave);
    steps(121);
    EXPECT_EQ(karl()->getWaveFlag(3), BossKarl::kSpent);
    EXPECT_EQ(karl()->canUseSkill(wave), 0);
}

TEST_F(KarlTest, AGhostHitsOncePerSecondThenDealsItsFinalBlow) {
    startBoss(kKarl);
    int hp = hero(2)->getHp();
    bossrules::launch(new BulletKarlGhost(1, 1, 0, 2, 10, 3, 15));
    steps(10);  // the flight from slot 1 to slot 2
    EXPECT_EQ(hero(2)->getHp(), hp - 10);
    steps(30);
    EXPECT_EQ(hero(2)->getHp(), hp - 20);
    steps(30);
    EXPECT_EQ(hero(2)->getHp(), hp - 35);
    steps(31);
    EXPECT_EQ(hero(2)->getHp(), hp - 35);
    for (Bullet* b : dm->getBullets()) EXPECT_FALSE(dynamic_cast<BulletKarlGhost*>(b));
}

TEST_F(KarlTest, PuppetsWaitForAFallenHeroAndTakeTheHitsInTheBossPlace) {
    startBoss(kKarl);
    cast(2);  // nobody has fallen: the turn is handed back
    EXPECT_EQ(karl()->getActionId(), BossKarl::kIdle);
    karl()->onPlayerHeroDied(0);
    cast(2);
    EXPECT_EQ(karl()->getActionId(), BossKarl::kPuppet);
    steps(BossKarl::kPuppetReadyFrame);
    const int p = karl()->getChosenPuppet();
    ASSERT_GE(p, 0);
    EXPECT_EQ(karl()->getPuppetState(p), BossKarl::kActive);
    EXPECT_EQ(karl()->getPuppetHp(p), 200);
    float hp = karl()->getHp();
    karl()->takeSkillDamage(150, p);
    EXPECT_EQ(karl()->getPuppetHp(p), 50);
    karl()->takeSkillDamage(500, p);  // the excess is lost with the puppet
    EXPECT_EQ(karl()->getPuppetState(p), BossKarl::kNoPuppet);
    EXPECT_FLOAT_EQ(karl()->getHp(), hp);
    karl()->takeSkillDamage(100, p);
    EXPECT_FLOAT_EQ(karl()->getHp(), hp - 100);
}

TEST_F(KarlTest, WithAPuppetOnEveryPartNoneRisesAndTheBossChoosesAgain) {
    startBoss(kKarl);
    karl()->onPlayerHeroDied(0);
    raiseAllPuppets();
    for (int p = 0; p < 5; ++p) ASSERT_EQ(karl()->getPuppetState(p), BossKarl::kActive) << p;
    karl()->takeSkillDamage(50, 3);
    // A rising with no free part arms none: the worn puppet keeps its HP.
    karl()->puppetRising();
    EXPECT_EQ(karl()->getChosenPuppet(), -1);
    karl()->puppetReady();
    EXPECT_EQ(karl()->getPuppetHp(3), 150);
    // Chosen again, the puppet skill hands the turn back: the boss goes on to another skill.
    steps(10);
    cast(2);
    EXPECT_EQ(karl()->getActionId(), BossKarl::kIdle);
    EXPECT_LT(stepUntil([&] { return karl()->getActionId() == BossKarl::kGhostCall; }, 300), 300);
}
