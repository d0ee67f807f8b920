// The dragon: the take-off threshold and its carry-over, the flight out of reach, the head
// fireball's target, the fire from the air and the burn it leaves, and the scripted departure.
#include <memory>
#include "BossTestSupport.h"
#include "battle/bosses/BossDragon.h"
#include "battle/bosses/BossDragonEffects.h"

using namespace battletest;

namespace {

constexpr int kDragon = 1101;  // 3000 HP; fly at 30 %: air fireballs 30, burn 4 for 3 s
constexpr int kScriptedDragon = 1102;  // its first skill after 6 s, once it has flown in

// Helpers for a dragon battle already begun with startBoss, since all of them read the running
// battle.
class DragonTest : public BossBattleTest {
protected:
    BossDragon* dragon() const { return bossAs<BossDragon>(); }
    template <class T>
    std::vector<T*> flying() const {
        // A bullet can still be in the battle's list when it is no longer alive, so the type alone
        // is not enough to count it as flying.
        std::vector<T*> out;
        for (Bullet* b : dm->getBullets())
            if (auto* t = dynamic_cast<T*>(b); t && b->alive) out.push_back(t);
        return out;
    }
    // Casts as the skill timer would: no timed skill until the pause is started again.
    void cast(int skillId) {
        // castSkill takes its skill by non-const reference, so the skill found is held in a named
        // copy.
        BossSkill s = dragon()->findSkill(skillId);
        dragon()->clearReady();
        dragon()->castSkill(s);
    }
    void kill(int slot) { hero(slot)->takeSkillDamage(1000000, -1, true); }
};

}  // namespace

TEST_F(DragonTest, TheTakeOffComesAtItsShareOfTheMaximumAndTheRestCarriesOver) {
    startBoss(kDragon);
    BossSkill fly = dragon()->findSkill(5);
    // Only this copy is changed; the boss keeps its own share of 30 %.
    fly.A = 0.1f;  // 300 of the 3000 HP
    const struct {
        float damage;
        bool usable;
        float left;
    } hits[] = {{299, false, 299}, {1, true, 0}, {450, true, 150}, {149, false, 299}, {1, true, 0}};
    // The rows build on each other: 299 falls short of 300, 1 more reaches it and leaves 0, 450
    // leaves 150, 149 brings that to 299, and the last 1 reaches 300 again. A yes takes 300 off
    // the sum, and no step runs in between, so only this loop asks the check.
    for (const auto& h : hits) {
        dragon()->takeSkillDamage(h.damage, 2);
        // A fresh copy for each hit, because canUseSkill may write to the skill it is given.
        BossSkill copy = fly;
        EXPECT_EQ(dragon()->canUseSkill(copy), h.usable ? 1 : 0) << h.damage;
        EXPECT_FLOAT_EQ(dragon()->getDamageSinceTakeOff(), h.left) << h.damage;
    }
    BossSkill claw = dragon()->findSkill(1);
    EXPECT_EQ(dragon()->canUseSkill(claw), 0);
}

TEST_F(DragonTest, AFlightIsOutOfReachAndRainsFireOnEveryColumn) {
    startBoss(kDragon);
    dragon()->takeSkillDamage(901, 2);  // 30 % of the maximum: the flight is chosen next step
    // stepUntil returns its limit when the condition never holds, so a missing take-off gives 5
    // and fails against 2.
    EXPECT_LE(stepUntil([&] { return dragon()->getActionId() == BossDragon::kTakeOff; }, 5), 2);
    for (int k = 0; k < 5; ++k) EXPECT_FALSE(part(k)->isTargetable()) << k;
    steps(151);
    EXPECT_EQ(dragon()->getActionId(), BossDragon::kFlying);
    steps(BossDragon::kAirFireballFrame);
    auto balls = flying<BulletBossDragonAirFireball>();
    // An ASSERT, because the loop below indexes all five.
    ASSERT_EQ(balls.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(balls[static_cast<size_t>(k)]->targetSlot, k);
        EXPECT_FLOAT_EQ(balls[static_cast<size_t>(k)]->damage, 30);
        // 3 s of burn at 30 frames a second.
        EXPECT_EQ(balls[static_cast<size_t>(k)]->burnFrames, 90);
    }
    // The flight's steps already taken are subtracted, so flight and landing add up to 211 + 76
    // whatever the fireball's frame is.
    steps(211 - BossDragon::kAirFireballFrame + 76);  // the rest of the flight and the landing
    EXPECT_EQ(dragon()->getActionId(), BossDragon::kIdle);
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(part(k)->isTargetable()) << k;
}

TEST_F(DragonTest, TheHeadFireballLandsOnALivingHeroOrIsNotThrown) {
    const struct {
        std::vector<int> dead;
        std::vector<int> targets;  // the slots it may land on; none: no fireball
    } cases[] = {{{0, 1, 3}, {2, 4}}, {{1, 2, 3, 4}, {0}}, {{0, 1, 2, 3, 4}, {}}};
    for (const auto& c : cases) {
        // One draw from each fifth of the range, so a choice that ignores the dead would be caught
        // at some of them.
        for (float r : {0.05f, 0.3f, 0.5f, 0.7f, 0.95f}) {
            startBoss(kDragon);
            cast(4);  // the running skill's numbers
            for (int s : c.dead) kill(s);
            // Set last, so that nothing before the throw can use up the draw.
            nextRandomIs(r);
            dragon()->headFireball();
            auto balls = flying<BulletBossDragonFireball>();
            if (c.targets.empty()) {
                EXPECT_TRUE(balls.empty());
            } else {
                ASSERT_EQ(balls.size(), 1u);
                EXPECT_NE(std::find(c.targets.begin(), c.targets.end(), balls[0]->targetSlot), c.targets.end())
                    << r << " landed on " << balls[0]->targetSlot;
                EXPECT_FLOAT_EQ(balls[0]->damage, 50);
                EXPECT_EQ(balls[0]->burnFrames, 90);
            }
            DataManager::destroyInstance();
        }
    }
}

TEST_F(DragonTest, AnAirFireballOnAnEmptyOrDeadColumnBurnsNobody) {
    startBoss(kDragon);
    kill(1);
    // These two are never added to the battle: hit() is called directly, without a flight.
    BulletBossDragonAirFireball onDead(1, 30, 4, 90), onLiving(2, 30, 4, 90);
    onDead.hit();
    onLiving.hit();
    EXPECT_EQ(hero(1)->countBuffs(BuffBossDragonBurn::kType), 0);
    EXPECT_EQ(hero(2)->countBuffs(BuffBossDragonBurn::kType), 1);
    EXPECT_EQ(hero(2)->countStatuses(StatusBossDragonBurn::kType), 1);
}

TEST_F(DragonTest, ABurnOfNinetyFramesDealsItsDamageAtSixtyThirtyAndZeroLeft) {
    startBoss(kDragon);
    Hero* h = hero(0);
    auto* burn = Buff::createBuff(BuffBossDragonBurn::kType, 90, -1, 7);
    ASSERT_TRUE(dynamic_cast<BuffBossDragonBurn*>(burn));
    // The burn gets its holder but is not added to the hero's buffs, so the test ticks it by hand
    // and deletes it itself.
    burn->setHolder(h);
    std::vector<int> at;
    for (int i = 0; i < 90; ++i) {
        int before = h->getHp();
        burn->tick(1.0f / 30);
        // The frames are read after the tick has counted down: the 30th tick leaves 60, the 60th
        // leaves 30 and the 90th leaves 0. Nothing is dealt at the full 90.
        if (h->getHp() < before) at.push_back(burn->frames);
    }
    EXPECT_EQ(at, (std::vector<int>{60, 30, 0}));
    delete burn;
    std::unique_ptr<Buff> titanBurn(Buff::createBuff(60, 30, -1, 1));
    EXPECT_TRUE(dynamic_cast<BuffBossTitanDragonBurn*>(titanBurn.get()) != nullptr);
}

TEST_F(DragonTest, ClawsStunTheColumnsTheyReach) {
    startBoss(kDragon);
    cast(1);
    int hp[5];
    // Taken after the cast and right before the hit, with no step between, so any loss is the
    // claw's own.
    for (int s = 0; s < 5; ++s) hp[s] = hero(s)->getHp();
    dragon()->clawHit();
    for (int s = 0; s < 5; ++s) {
        EXPECT_EQ(hero(s)->getHp() < hp[s], s <= 2) << s;
        EXPECT_EQ(hero(s)->countBuffs(BossDragon::kStunBuffType), s <= 2 ? 1 : 0) << s;
    }
}

TEST_F(DragonTest, TheScriptedDragonFliesInAndItsDepartureEndsTheBattleWithoutAKill) {
    // Must be set before startBoss, which writes it into the battle info.
    specialBoss = true;
    startBoss(kScriptedDragon);
    ASSERT_TRUE(dragon()->isSpecialBattle());
    EXPECT_EQ(dragon()->getActionId(), BossDragon::kEntrance);
    EXPECT_FALSE(part(0)->isTargetable());
    steps(151);
    EXPECT_EQ(dragon()->getActionId(), BossDragon::kIdle);
    EXPECT_TRUE(part(0)->isTargetable());
    // The damage that makes the other dragon take off starts the departure here.
    dragon()->takeSkillDamage(901, 2);
    EXPECT_LE(stepUntil([&] { return dragon()->getActionId() == BossDragon::kDeparture; }, 5), 2);
    steps(211);
    // The boss is inactive with HP left: the departure's timeline ended it, not an empty HP pool.
    EXPECT_FALSE(dragon()->isActive());
    EXPECT_TRUE(dragon()->isDeathShown());
    EXPECT_GT(dragon()->getHp(), 0);
}
