// The boss sprites over the boss rules: the HP bar of twenty blocks, the damage label, the
// pieces each boss moves with its timelines, and the death that ends the battle.
#include <gtest/gtest.h>

#include "battle/BossTestSupport.h"
#include "battle/HeroView.h"
#include "battle/view/HeroSprite.h"
#include "battle/view/BattleScene.h"
#include "battle/bosses/BossLavaGiant.h"
#include "battle/bosses/BossSlimeBase.h"
#include "battle/view/bosses/BossLavaGiantSprite.h"
#include "battle/view/bosses/BossDragonSprite.h"
#include "battle/view/bosses/BossSlimeSprite.h"

using namespace battletest;
using namespace cocos2d;

namespace {

constexpr int kGiant = 4001;  // spe_type 0: no damage label
constexpr int kSlime = 5001;  // spe_type 2: damage label
// Both the battle's frame and the slice in which seconds() advances the display.
constexpr float kFrame = 1.0f / 30;

// Two clocks run separately in these tests. steps() and stepUntil() advance the battle's rules,
// while seconds() advances the scheduler and with it the sprites' actions. A test that needs both
// has to move both.
class BossSpriteTest : public BossBattleTest {
protected:
    void SetUp() override {
        BossBattleTest::SetUp();
        CCTextureCache::setPlaceholdersEnabled(true);
        BossSprite::installCreator();
        HeroSprite::installCreator();
        field = CCLayer::create();
        field->retain();
        // The field is entered by hand because no scene runs it; children added to a running node
        // run too, and their actions are not left paused.
        field->onEnter();
    }
    void TearDown() override {
        // The battle goes first, while the field and its sprites still exist. Some tests have
        // already destroyed it by then, so this call may be a repeat.
        DataManager::destroyInstance();
        BossSprite::removeCreator();
        HeroSprite::removeCreator();
        field->onExit();
        field->release();
        BattleScene::purgeInstance();
        CCTextureCache::setPlaceholdersEnabled(false);
        BossBattleTest::TearDown();
    }
    // Null when there is no boss, but fill() and label() use the result unchecked, so they need a
    // battle from start().
    BossSprite* sprite() const { return boss() ? dynamic_cast<BossSprite*>(boss()->getSprite()) : nullptr; }
    CCProgressTimer* fill(int k) const {
        return dynamic_cast<CCProgressTimer*>(sprite()->getHpBar()->getChildByTag(BossSprite::kFillTag + k));
    }
    std::string label(int tag) const {
        auto* l = dynamic_cast<CCLabelTTF*>(sprite()->getHpBar()->getChildByTag(tag));
        // A label that does not exist reads as empty text, so a comparison with the expected text
        // fails instead of crashing.
        return l ? l->getString() : "";
    }
    // Display time passes for the views: actions run.
    static void seconds(float s) {
        // Whole frames only, so slightly more than s may pass: 0.15 s takes five frames, about
        // 0.167 s.
        for (float t = 0; t < s; t += kFrame) CCDirector::sharedDirector()->getScheduler()->update(kFrame);
    }
    // Handing over the field is what gives the boss and its parts a place for their sprites.
    DataManager* start(int bossId, int hp = -1) { return startBoss(bossId, hp, fiveHeroes(0), true, field); }

    CCLayer* field = nullptr;
};

}  // namespace

TEST_F(BossSpriteTest, EachBossOfAViewBattleHasItsSpriteOnTheField) {
    for (int id : {kGiant, kSlime, 6001}) {
        start(id);
        ASSERT_TRUE(sprite()) << id;
        // Each comparison works both ways: the cast must succeed for its own boss and fail for the
        // other two.
        EXPECT_EQ(dynamic_cast<BossLavaGiantSprite*>(sprite()) != nullptr, id == kGiant);
        EXPECT_EQ(dynamic_cast<BossSlimeSubspecieSprite*>(sprite()) != nullptr, id == 6001);
        EXPECT_EQ(sprite()->getParent(), field);
        EXPECT_EQ(sprite()->getZOrder(), BossSprite::kFieldZOrder);
        EXPECT_FALSE(sprite()->isHpBarShown());  // hidden above the screen until the boss shows it
        DataManager::destroyInstance();
    }
}

TEST_F(BossSpriteTest, TheHpBarFillsOneBlockPerFivePercent) {
    start(kGiant);
    // The bar has 20 blocks of 5 % each. A ratio of 0.537 gives 0.537 x 20 = 10.74, so ten blocks
    // are full and the eleventh stands at 74 %. At 0.5 the eleventh is empty, and at 1 no block is
    // left in progress, so the -1 is never compared.
    const struct {
        float ratio;
        int full;
        float partial;  // the block in progress, when there is one
        const char* text;
    } cases[] = {{1, 20, -1, "100.00%"}, {0.5f, 10, 0, "50.00%"}, {0.537f, 10, 74, "53.70%"}, {0, 0, 0, "0.00%"}};
    for (const auto& c : cases) {
        sprite()->setHpPercent(c.ratio);
        EXPECT_EQ(label(BossSprite::kPercentTag), c.text);
        for (int k = 0; k < BossSprite::kBlockCount; ++k) {
            float want = k < c.full ? 100 : k == c.full ? c.partial : 0;
            EXPECT_NEAR(fill(k)->getPercentage(), want, 0.01f) << c.ratio << " block " << k;
        }
        for (int k = 0; k < BossSprite::kBlockCount; ++k)
            ASSERT_TRUE(sprite()->getHpBar()->getChildByTag(BossSprite::kBlockTag + k));
    }
    // The rules refresh it with every hit.
    boss()->takeNormalDamage(750, 0);
    // The loop left the bar at 0 %, so this text must come from the boss's real HP: 750 lost out
    // of 3000 leaves 75 %.
    EXPECT_EQ(label(BossSprite::kPercentTag), "75.00%");
}

TEST_F(BossSpriteTest, TheHpBarMovesOnlyWhenItsStateChanges) {
    start(kGiant);
    CCNode* bar = sprite()->getHpBar();
    CCSize w = CCDirector::sharedDirector()->getWinSize();
    // Hidden means parked 30 points above the top edge; shown means resting exactly on it.
    EXPECT_FLOAT_EQ(bar->getPositionY(), w.height + 30);
    // Already hidden, so no move may be started.
    sprite()->hideHpBar();
    EXPECT_EQ(bar->numberOfRunningActions(), 0u);
    sprite()->showHpBar();
    seconds(0.15f);
    sprite()->showHpBar();  // already shown: the move goes on, it does not start again
    seconds(0.2f);
    EXPECT_TRUE(sprite()->isHpBarShown());
    EXPECT_FLOAT_EQ(bar->getPositionY(), w.height);
    EXPECT_FLOAT_EQ(bar->getPositionX(), w.width / 2 - 461);
}

TEST_F(BossSpriteTest, OnlyDamageBossesShowTheirDamageTotal) {
    start(kGiant);
    EXPECT_FALSE(sprite()->getHpBar()->getChildByTag(BossSprite::kDamageTag));
    // A boss without the label must accept the call and do nothing.
    sprite()->setDamageText(300);  // nothing to change
    DataManager::destroyInstance();

    start(kSlime, 2000);
    // The total counts damage dealt in this battle, so it starts at 0 whatever HP the boss was
    // given.
    EXPECT_EQ(label(BossSprite::kDamageTag), BossSprite::damageText(0));
    sprite()->setDamageText(1234);
    EXPECT_EQ(label(BossSprite::kDamageTag), BossSprite::damageText(1234));
    // The label was compared with the output of the same function, so this makes sure that the
    // number really appears in the text.
    EXPECT_NE(BossSprite::damageText(1234).find("1234"), std::string::npos);
}

TEST_F(BossSpriteTest, TheGiantsPartsStandWhereItsLimbsAre) {
    start(kGiant, 1200);  // awake
    steps(1);
    CCSize w = CCDirector::sharedDirector()->getWinSize();
    // Offsets from the middle of the screen for parts 0 to 4; unlike hero columns they are not
    // evenly spaced.
    const float x[] = {-460, -200, -60, 100, 260};
    for (int k = 0; k < 5; ++k) {
        auto* card = dynamic_cast<CCNode*>(part(k)->getSprite());
        ASSERT_TRUE(card);
        EXPECT_FLOAT_EQ(card->getPositionX(), w.width / 2 + x[k]) << k;
    }
    auto* giant = bossAs<BossLavaGiant>();
    giant->playAction(BossLavaGiant::kFire);
    // The charge effect lives from kChargeFrame until kVolleyFrame. The second call advances only
    // the difference, which puts the action exactly on its volley frame.
    steps(BossLavaGiant::kChargeFrame);
    EXPECT_TRUE(sprite()->getChildByTag(BossLavaGiantSprite::kChargeTag));
    steps(BossLavaGiant::kVolleyFrame - BossLavaGiant::kChargeFrame);
    EXPECT_FALSE(sprite()->getChildByTag(BossLavaGiantSprite::kChargeTag));
}

TEST_F(BossSpriteTest, SlimePartsGatherWhenTheFormsMerge) {
    start(kSlime);
    // One point more than the part's HP kills it, and the loss of a single part is enough to make
    // the forms merge.
    part(2)->takeSkillDamage(part(2)->getHp() + 1, -1, true);
    stepUntil([&] { return bossAs<BossSlimeBase>()->getState() == BossSlimeBase::kMergedIdle; });
    CCSize w = CCDirector::sharedDirector()->getWinSize();
    for (int k = 0; k < 5; ++k) {
        auto* card = dynamic_cast<CCNode*>(part(k)->getSprite());
        // No display time has passed yet, so the cards must be moved at once by the rules' step
        // and not by an action.
        EXPECT_TRUE(card->getPosition().equals(ccp(w.width / 2, w.height / 2 + 150))) << k;
    }
    seconds(1);
    EXPECT_TRUE(sprite()->isHpBarShown());
}

// Without its art a boss is still drawn: each piece a named stand-in of the room the battle
// gives it, where its parts stand.
TEST_F(BossSpriteTest, ABossWithoutItsArtShowsItsPiecesWhereItsPartsStand) {
    start(kSlime);
    sprite()->playEnter();
    // The entrance needs display time before the pieces are visible and nearly opaque.
    seconds(2);
    for (int k = 1; k <= 5; ++k) {
        auto* slime = dynamic_cast<CCSprite*>(sprite()->getChildByTag(k));
        ASSERT_TRUE(slime) << k;
        EXPECT_TRUE(slime->isVisible());
        EXPECT_GT(slime->getDisplayedOpacity(), 200) << k;
        EXPECT_TRUE(CCTextureCache::isPlaceholder(slime->getTexture())) << k;
        EXPECT_GT(slime->getContentSize().width, 150) << k;
        EXPECT_GT(slime->getContentSize().height, 100) << k;
        // The pieces are tagged from 1 and the parts numbered from 0, so piece k belongs to part k
        // - 1. They need only agree within 30 points.
        auto* card = dynamic_cast<CCNode*>(part(k - 1)->getSprite());
        ASSERT_TRUE(card);
        EXPECT_NEAR(slime->getPositionX(), card->getPositionX(), 30) << k;
    }
    auto* big = dynamic_cast<CCSprite*>(sprite()->getChildByTag(BossSlimeSprite::kBigTag));
    ASSERT_TRUE(big);
    EXPECT_GT(big->getContentSize().width, 2 * sprite()->getChildByTag(1)->getContentSize().width);
    DataManager::destroyInstance();

    start(1101);  // the dragon: its armature is missing too
    CCNode* body = sprite()->getChildByTag(BossDragonSprite::kArmatureTag);
    ASSERT_TRUE(body);
    EXPECT_TRUE(CCTextureCache::isPlaceholder(dynamic_cast<CCSprite*>(body)->getTexture()));
    EXPECT_GT(body->getContentSize().width, 3 * 192);  // wider than three of its row's cells
    EXPECT_TRUE(body->isVisible());
}

TEST_F(BossSpriteTest, TheBattleEndsOnceTheDeathHasBeenShown) {
    for (int id : {kGiant, kSlime}) {
        start(id);
        // The slime is fought in its merged form, so one part is killed and the merge awaited
        // before the boss itself is struck.
        if (id == kSlime) {
            part(0)->takeSkillDamage(1000, -1, true);
            stepUntil([&] { return bossAs<BossSlimeBase>()->getState() == BossSlimeBase::kMergedIdle; });
        }
        boss()->takeSkillDamage(100000, 1);
        EXPECT_FALSE(boss()->isActive());
        EXPECT_FALSE(boss()->isDeathShown());
        // Only the rules advance here. With the display standing still the death cannot finish,
        // and the battle must wait for it however many steps pass.
        steps(10);
        EXPECT_FALSE(dm->isHandedOver());
        seconds(2.1f);
        EXPECT_TRUE(boss()->isDeathShown()) << id;
        // The end of the death only marks the boss; the next battle step is what hands the battle
        // over.
        steps(1);
        EXPECT_TRUE(dm->isHandedOver()) << id;
        DataManager::destroyInstance();
    }
}

TEST_F(BossSpriteTest, ASpriteOutlivingItsBossCallsNothingBack) {
    start(kGiant);
    // Kept as a plain pointer: it stays valid after the battle is gone because the field still
    // holds the sprite.
    BossSprite* s = sprite();
    boss()->takeSkillDamage(100000, 1);
    DataManager::destroyInstance();  // the boss goes with its battle; the sprite stays on the field
    EXPECT_EQ(s->getBoss(), nullptr);
    seconds(3);  // the death's end finds no boss to tell
}
