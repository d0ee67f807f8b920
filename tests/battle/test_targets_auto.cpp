// Target queries and the auto-battle controllers, with skills the tests control.
#include "BattleTestSupport.h"
#include "battle/AutoBattleController.h"
#include "battle/Bullet.h"
#include "battle/TargetQueries.h"
#include "battle/AutoBattleAction.h"
#include "battle/buffs/Buff.h"

using namespace battletest;

namespace {

const float kFrame = 1.0f / 30;

// Proposes a cast at the priority the test sets per slot; counts what it is asked.
class ProposingSkill : public Skill {
public:
    explicit ProposingSkill(const SkillLevelInfo& i)
        : Skill(i.skillId, i.level, i.cost, i.skillCd, i.castTime, i.A, i.B, i.C, i.D, i.E, i.F, i.G, i.side,
                i.position, 1) {}
    AutoBattleAction* proposeAction() override {
        ++proposals;
        float p = priority[m_ownerSide][m_ownerSlot];
        return new AutoBattleAction(m_ownerSide, m_ownerSlot, -1, -1, -1, 0, 0, 0, 0, 0, 0, p);
    }
    AutoBattleAction* proposeCounter(BattleCommand*) override {
        ++counters;
        return new AutoBattleAction(m_ownerSide, m_ownerSlot, -1, -1, -1, 0, 0, 0, 0, 0, 0, -50);
    }
    AutoBattleAction* proposeDefence(Bullet*) override {
        ++defences;
        return nullptr;
    }
    void cast() override { ++casts; }

    static inline float priority[2][5] = {};
    static inline int proposals = 0, counters = 0, defences = 0, casts = 0;
};

Skill* makeProposing(const SkillLevelInfo& i) {
    return new ProposingSkill(i);
}

class TargetQueryTest : public BattleTest {
protected:
    DataManager* battle() { return frontRowsBattle(); }
};

class AutoBattleTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        Skill::setFactory(makeProposing);
        for (auto& side : ProposingSkill::priority)
            for (float& p : side) p = -100;  // dropped unless a test raises it
        ProposingSkill::proposals = ProposingSkill::counters = ProposingSkill::defences =
            ProposingSkill::casts = 0;
    }
    // Battle type 7: both sides played by their controllers.
    DataManager* battle() {
        DataManager* dm = startBattle(fiveHeroes(0), fiveHeroes(20),
                                      info({{"skip_ready_go", "true"}, {"battle_type", "7"}}));
        toRunning(dm);
        return dm;
    }
};

}  // namespace

TEST_F(TargetQueryTest, ExtremesWithTiesListsAndOutValues) {
    DataManager* dm = battle();
    for (int k = 0; k < 5; ++k) dm->getHero(1, k)->setHp(200);
    dm->getHero(1, 3)->setHp(50);
    dm->getHero(1, 1)->setHp(50);  // a tie: the lower slot wins
    int hp = 0;
    EXPECT_EQ(selectLowestHpSlot(1, &hp), 1);
    EXPECT_EQ(hp, 50);
    std::vector<int> list{4, 3, 1, 3};
    EXPECT_EQ(selectLowestHpSlot(1, &hp, &list), 3);  // earlier in the list wins the tie
    std::vector<int> none;
    hp = 7;
    EXPECT_EQ(selectLowestHpSlot(1, &hp, &none), -1);
    EXPECT_EQ(hp, 7);  // an empty list answers at once

    dm->getHero(1, 3)->setHp(0);
    dm->getHero(1, 3)->update(kFrame);  // falls
    std::vector<int> dead{3};
    float ratio = 0;
    EXPECT_EQ(selectLowestHpRatioSlot(1, &ratio, &dead), -1);
    EXPECT_FLOAT_EQ(ratio, 2);
    EXPECT_EQ(selectHighestAttackSlot(0), 3);  // hero 104 hits hardest
    EXPECT_EQ(countLivingHeroes(1), 4);
    EXPECT_EQ(countFallenHeroes(1), 1);
    EXPECT_FALSE(isSideDefeated(1));
}

TEST_F(TargetQueryTest, RandomChoicesAndTheirDraws) {
    DataManager* dm = battle();
    for (int k = 1; k < 5; ++k) {
        dm->getHero(1, k)->setHp(0);
        dm->getHero(1, k)->update(kFrame);
    }
    int draws = dm->getRandom()->getDraws();
    EXPECT_EQ(selectRandomLivingSlot(1), 0);
    EXPECT_EQ(dm->getRandom()->getDraws(), draws + 1);  // one candidate still draws
    dm->getHero(1, 0)->setHp(0);
    dm->getHero(1, 0)->update(kFrame);
    draws = dm->getRandom()->getDraws();
    EXPECT_EQ(selectRandomLivingSlot(1), -1);
    EXPECT_EQ(dm->getRandom()->getDraws(), draws);  // none draws nothing
    EXPECT_TRUE(isSideDefeated(1));

    // Every own hero is unopposed now; the fastest attacker is chosen.
    EXPECT_EQ(selectUnopposedSlot(0), 2);  // hero 103: 0.8 s
    // The top skill level is level 1 everywhere; never the caller's own cell, dead cells allowed.
    for (int i = 0; i < 20; ++i) {
        int s = -1, k = -1;
        selectRandomTopSkillLevelCell(0, 0, &s, &k);
        EXPECT_FALSE(s == 0 && k == 0);
        EXPECT_TRUE(s == 0 || s == 1);
    }
}

TEST_F(AutoBattleTest, ControllersByBattleType) {
    struct Case {
        int type;
        std::vector<std::pair<int, int>> sidesEnabled;
    } cases[] = {{5, {{0, 0}, {1, 1}}}, {6, {{0, 1}}}, {7, {{0, 1}, {1, 1}}}, {1, {}}};
    for (const Case& c : cases) {
        startBattle(fiveHeroes(0), fiveHeroes(20), info({{"battle_type", std::to_string(c.type).c_str()}}));
        AutoBattleController::List* list = AutoBattleController::getList();
        ASSERT_EQ(list->size(), c.sidesEnabled.size());
        for (size_t i = 0; i < list->size(); ++i) {
            EXPECT_EQ((*list)[i]->getSide(), c.sidesEnabled[i].first);
            EXPECT_EQ((*list)[i]->getEnabled(), c.sidesEnabled[i].second);
            EXPECT_GE((*list)[i]->getCountdown(), 30);
            EXPECT_LE((*list)[i]->getCountdown(), 39);
        }
        DataManager::destroyInstance();
    }
}

TEST_F(AutoBattleTest, RefillWindowProposalsAndExecution) {
    ProposingSkill::priority[1][2] = 900;
    ProposingSkill::priority[1][4] = 1200;
    ProposingSkill::priority[1][1] = 300;
    ProposingSkill::priority[1][3] = 100;
    ProposingSkill::priority[1][0] = -20;  // dropped, but drew its number
    DataManager* dm = battle();
    AutoBattleController* enemy = AutoBattleController::findBySide(AutoBattleController::getList(), 1);
    enemy->setEnabled(0);
    int countdown = enemy->getCountdown();
    for (int i = 0; i < countdown - 1; ++i) dm->step(kFrame);
    EXPECT_TRUE(enemy->getCandidates().empty());
    int draws = dm->getRandom()->getDraws();
    int proposals = ProposingSkill::proposals;
    enemy->update();  // the window closes: a proposal round, then a new countdown
    EXPECT_EQ(ProposingSkill::proposals - proposals, 5);
    EXPECT_EQ(dm->getRandom()->getDraws() - draws, 5 + 1);
    EXPECT_GE(enemy->getCountdown(), 30);
    EXPECT_LE(enemy->getCountdown(), 39);
    ASSERT_EQ(enemy->getCandidates().size(), 4u);
    EXPECT_EQ(enemy->getCandidates()[0]->getCommand().slot, 4);
    EXPECT_EQ(enemy->getCandidates()[1]->getCommand().slot, 2);

    // Switched on, the best candidate casts in the next update and leaves the list.
    enemy->setEnabled(1);
    enemy->update();
    EXPECT_EQ(dm->getHero(1, 4)->getCooldownProgress(), 0);
    EXPECT_EQ(enemy->getCandidates().size(), 3u);
    EXPECT_EQ(enemy->getCandidates()[0]->getCommand().slot, 2);
}

TEST_F(AutoBattleTest, ReactionsOnlyToTheOtherSide) {
    DataManager* dm = battle();
    AutoBattleController* enemy = AutoBattleController::findBySide(AutoBattleController::getList(), 1);
    BattleCommand own{1, 0, -1, -1, -1, 0, 0, 0, 0, 0, 0};
    enemy->onCommand(&own);
    EXPECT_EQ(ProposingSkill::counters, 0);
    BattleCommand theirs{0, 0, -1, -1, -1, 0, 0, 0, 0, 0, 0};
    enemy->onCommand(&theirs);
    EXPECT_EQ(ProposingSkill::counters, 5);
    EXPECT_EQ(enemy->getCandidates().size(), 5u);  // counters are kept whatever their priority

    Bullet* fromOwnSide = new Bullet(1, 0, 0, 0, 10, -1);
    enemy->onBullet(fromOwnSide);
    EXPECT_EQ(ProposingSkill::defences, 0);
    Bullet* fromThem = new Bullet(0, 0, 1, 0, 10, -1);
    enemy->onBullet(fromThem);
    EXPECT_EQ(ProposingSkill::defences, 5);
    fromOwnSide->release();
    fromThem->release();
    (void)dm;
}
