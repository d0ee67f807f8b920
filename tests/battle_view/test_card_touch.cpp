#include "battle/BattleTestSupport.h"
#include "battle/view/HeroCardTouch.h"

using namespace battletest;
using Tap = HeroCardTouch::BattleTap;

namespace {
// A touch that began and ended on the card, vertical travel dy.
HeroCardTouch::BattleTouch tap(float dy = 0, bool inCard = true) {
    HeroCardTouch::BattleTouch t;
    t.beganInside = true;
    t.startY = 0;
    t.endY = dy;
    t.endedInCard = inCard;
    return t;
}
}  // namespace

class HeroCardTouchTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        Skill::setFactory(makeFakeSkill);
    }
    // Both sides commanded (type 1), running, with five castable heroes (skill 11, cost 2).
    DataManager* castBattle(const char* type, float mana) {
        std::vector<HeroSpec> own(5, {101, 0}), enemy(5, {101, 0});
        for (int i = 0; i < 5; ++i) own[i].uid = i + 1, enemy[i].uid = i + 11;
        DataManager* dm = startBattle(own, enemy, info({{"skip_ready_go", "true"}, {"battle_type", type}}));
        toRunning(dm);
        for (int s = 0; s < 2; ++s) dm->getCommander(s)->addMana(mana);
        return dm;
    }
};

TEST_F(HeroCardTouchTest, TapDecisionsAgainstTheBattleState) {
    DataManager* dm = castBattle("1", 100);
    Hero* own2 = dm->getHero(0, 2);
    ASSERT_TRUE(own2 && own2->canCastNow());
    // Swipes of 50 points or more and touches that end off the card do nothing.
    EXPECT_EQ(HeroCardTouch::decideBattleTap(dm, own2, 0, 2, tap(50)), HeroCardTouch::kTapIgnored);
    EXPECT_EQ(HeroCardTouch::decideBattleTap(dm, own2, 0, 2, tap(-50)), HeroCardTouch::kTapIgnored);
    EXPECT_EQ(HeroCardTouch::decideBattleTap(dm, own2, 0, 2, tap(0, false)), HeroCardTouch::kTapIgnored);
    HeroCardTouch::BattleTouch held = tap();
    held.tutorialHolds = true;
    EXPECT_EQ(HeroCardTouch::decideBattleTap(dm, own2, 0, 2, held), HeroCardTouch::kTapIgnored);
    EXPECT_EQ(HeroCardTouch::decideBattleTap(dm, own2, 0, 2, tap(49)), HeroCardTouch::kTapCast);
    // A swipe that began off the card is still a tap.
    HeroCardTouch::BattleTouch outside = tap(80);
    outside.beganInside = false;
    EXPECT_EQ(HeroCardTouch::decideBattleTap(dm, own2, 0, 2, outside), HeroCardTouch::kTapCast);

    // With a caster selected, taps choose targets.
    dm->setSelection(0, 2);
    Hero* enemy3 = dm->getHero(1, 3);
    EXPECT_EQ(HeroCardTouch::decideBattleTap(dm, enemy3, 1, 3, tap()), HeroCardTouch::kTapTarget);
    BattleCommand c;
    ASSERT_TRUE(HeroCardTouch::buildTargetCommand(dm, 1, 3, false, 7, &c));
    EXPECT_EQ(c, (BattleCommand{0, 2, 1, 3, -1, 0, BattleCommand::kCast, 0, 0, dm->getFrame(), 0}));
    ASSERT_TRUE(HeroCardTouch::buildTargetCommand(dm, 1, 3, true, 7, &c));
    EXPECT_EQ(c.counter, 7);
    EXPECT_EQ(c.sequenceId, 2 + 0 + 700);
    enemy3->setSelectable(false);
    EXPECT_EQ(HeroCardTouch::decideBattleTap(dm, enemy3, 1, 3, tap()), HeroCardTouch::kTapClearSelection);

    // No caster selected: a tap on a hero of a side nobody commands names no caster.
    dm->clearSelection();
    battleParams().battle_type = 5;  // the enemy side is not commanded
    EXPECT_EQ(HeroCardTouch::decideBattleTap(dm, dm->getHero(1, 1), 1, 1, tap()), HeroCardTouch::kTapIgnored);
    EXPECT_FALSE(HeroCardTouch::buildTargetCommand(dm, 1, 1, false, 0, &c));
}

TEST_F(HeroCardTouchTest, OwnHeroShortOfManaShowsTheCommandersFrame) {
    DataManager* dm = castBattle("1", 0);
    for (int s = 0; s < 2; ++s) dm->getCommander(s)->spendMana(dm->getCommander(s)->getMana());
    Hero* own1 = dm->getHero(0, 1);
    ASSERT_TRUE(own1->isShortOfManaOnly());
    EXPECT_EQ(HeroCardTouch::decideBattleTap(dm, own1, 0, 1, tap()), HeroCardTouch::kTapOutOfMana);
    // The enemy side's commander shows nothing.
    EXPECT_EQ(HeroCardTouch::decideBattleTap(dm, dm->getHero(1, 1), 1, 1, tap()), HeroCardTouch::kTapIgnored);
}

TEST_F(HeroCardTouchTest, OnlyRealHeroesInTouchableStatesTakeTouches) {
    DataManager* dm = castBattle("1", 100);
    Hero* h = HeroCardTouch::heroFor(dm, HeroCardTouch::kBattle, 0, 0, 9, 9);
    ASSERT_EQ(h, dm->getHero(0, 0));
    EXPECT_TRUE(HeroCardTouch::isHeroTouchable(h));
    EXPECT_EQ(HeroCardTouch::heroFor(dm, HeroCardTouch::kFormation, 0, -1, 0, 0), dm->getHeroAt(0, 0, 0));
    EXPECT_EQ(HeroCardTouch::heroFor(dm, 3, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(HeroCardTouch::heroFor(nullptr, HeroCardTouch::kBattle, 0, 0, 0, 0), nullptr);
    EXPECT_FALSE(HeroCardTouch::isHeroTouchable(nullptr));
    // The second rows are empty in this battle.
    EXPECT_FALSE(HeroCardTouch::isHeroTouchable(dm->getHeroAt(0, 1, 0)));
}

TEST_F(HeroCardTouchTest, FormationDragsAndDrops) {
    using namespace cocos2d;
    // Under 10 points stays a tap; the enemy side and replays never drag.
    EXPECT_FALSE(HeroCardTouch::isFormationDrag(false, false, ccp(6, 7.9f), 0));
    EXPECT_TRUE(HeroCardTouch::isFormationDrag(false, false, ccp(6, 8), 0));
    EXPECT_TRUE(HeroCardTouch::isFormationDrag(false, true, ccp(0, 0), 0));
    EXPECT_FALSE(HeroCardTouch::isFormationDrag(true, true, ccp(50, 50), 0));
    EXPECT_FALSE(HeroCardTouch::isFormationDrag(false, false, ccp(50, 50), 1));

    std::vector<HeroSpec> own = fiveHeroes(0);
    own.push_back({102, 9});  // a second-row hero at cell 5
    DataManager* dm = startBattle(own, fiveHeroes(20), nullptr, false);
    int r = -1, c = -1;
    bool finishes = true;
    EXPECT_TRUE(HeroCardTouch::formationSwapTarget(dm, 0, 0, 1, 0, 3, false, &r, &c, &finishes));
    EXPECT_EQ(r, 0);
    EXPECT_EQ(c, 3);
    EXPECT_FALSE(finishes);
    // Over its own cell, or over an empty one: back home.
    EXPECT_FALSE(HeroCardTouch::formationSwapTarget(dm, 0, 0, 1, 0, 1, false, &r, &c, &finishes));
    EXPECT_FALSE(HeroCardTouch::formationSwapTarget(dm, 0, 0, 1, 1, 3, false, &r, &c, &finishes));
    EXPECT_TRUE(HeroCardTouch::formationSwapTarget(dm, 0, 0, 0, 1, 0, false, &r, &c, &finishes));
    EXPECT_EQ(r, 1);
    // The guided step: column 0 onto 2 finishes it; other drops swap within the own column.
    EXPECT_TRUE(HeroCardTouch::formationSwapTarget(dm, 0, 0, 0, 0, 2, true, &r, &c, &finishes));
    EXPECT_EQ(c, 2);
    EXPECT_TRUE(finishes);
    EXPECT_FALSE(HeroCardTouch::formationSwapTarget(dm, 0, 0, 1, 0, 3, true, &r, &c, &finishes));
    EXPECT_FALSE(finishes);
}
