// The hero card: its node tree, numbers, bars, crystals, banners, status visuals and animations,
// driven through the operations the rules call, with the action manager stepped by hand.
#include <cmath>

#include "battle/BattleSetupLoader.h"
#include "battle/BattleTestSupport.h"
#include "battle/view/BattleEffectLayer.h"
#include "battle/view/BattleScene.h"
#include "battle/view/CrystalLayout.h"
#include "battle/view/HeroCardGeometry.h"
#include "battle/view/HeroSprite.h"
#include "battle/view/StatusVisualTable.h"
#include "cocos-ext.h"
#include "battle/buffs/Buff.h"

using namespace battletest;
using namespace cocos2d;

namespace {

// Record of a healthy hero with 1000 HP. A heroId of 0 makes the empty card and also clears the
// skill id; the default cost of 2.5 gives three crystals, one for each point begun.
HeroBattleInfo cardInfo(int heroId = 101, int skillType = 1, float cost = 2.5f) {
    HeroBattleInfo info;
    info.heroId = heroId;
    info.textureId = 7;
    info.camp = 1;
    info.type = 2;
    info.rarity = 3;
    info.hp = 1000;
    info.speed = 3.5f;  // 300 + 50 x 3.5 = 475 points out
    info.skill.skillId = heroId ? 11 : 0;
    info.skill.type = skillType;
    info.skill.cost = cost;
    return info;
}

// Puts cards on a bare layer that is entered by hand, with no running scene. Placeholder textures
// stand in for the art, so the tests can check positions, tags and opacities but not pictures.
class HeroSpriteTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        CCTextureCache::setPlaceholdersEnabled(true);
        layer = CCLayer::create();
        layer->retain();
        layer->onEnter();
    }
    void TearDown() override {
        // The layer leaves and is released while the director still exists. The creator and the
        // placeholder switch are static, so leaving them set would change the tests that run
        // afterwards.
        layer->onExit();
        layer->release();
        HeroSprite::removeCreator();
        BattleScene::purgeInstance();
        BattleTest::TearDown();
        CCTextureCache::setPlaceholdersEnabled(false);
        CCDirector::purgeSharedDirector();
    }
    // The card adds itself to the layer, so callers must not add it again. The check is an EXPECT
    // because an ASSERT cannot stand in a function that returns a value.
    HeroSprite* card(int side, int slot, const HeroBattleInfo& info = cardInfo(), int reserve = 0) {
        HeroSprite* s = HeroSprite::create(side, slot, layer, info, reserve);
        EXPECT_TRUE(s);
        return s;
    }
    // Rounds to a whole number of 5 ms slices: 0.555 s is 111 updates. Summing floats could gain
    // or lose a slice, and at the 800 points a second of the enter move one slice is 4 points. The
    // scheduler is not advanced, so the hurt tint does not count down here.
    static void step(float seconds) {
        CCActionManager* m = CCDirector::sharedDirector()->getActionManager();
        for (int i = 0, n = int(std::lround(seconds / 0.005f)); i < n; ++i) m->update(0.005f);
    }
    static CCSize visible() { return CCDirector::sharedDirector()->getVisibleSize(); }
    // The labels floating over the card's layer (numbers go to the layer when there is no scene).
    int floatingLabels(HeroSprite* s) {
        // Counts everything on the layer except this card, so the result is the number of labels
        // only while no other card or effect has been added.
        int n = 0;
        CCObject* o = nullptr;
        CCARRAY_FOREACH(layer->getChildren(), o) if (o != s)++ n;
        return n;
    }
    CCLayer* layer = nullptr;
};

}  // namespace

TEST_F(HeroSpriteTest, NodeTreeBySideAndRecord) {
    struct Case {
        int side, heroId;
        bool replay;
        int battleType;
        bool face, aura, power;
    };
    const Case cases[] = {
        {0, 101, false, 1, true, true, true},  {1, 101, false, 1, true, true, true},
        {0, 101, true, 3, true, false, true},   // a replay: no aura, the combat power stays
        {1, 101, false, 3, true, true, false},  // a live real-time match hides the combat power
        {0, 0, false, 1, false, true, false},   // an empty card: container and aura only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "side " << c.side << " hero " << c.heroId << " type " << c.battleType);
        // Both parameters are written for every case, before the card is made, because the card
        // chooses its nodes while it is created.
        battleParams().is_replay = c.replay;
        battleParams().battle_type = c.battleType;
        HeroSprite* s = card(c.side, 2, cardInfo(c.heroId));
        ASSERT_TRUE(s);
        EXPECT_EQ(s->getParent(), layer);
        EXPECT_EQ(s->getZOrder(), HeroSprite::kRestZOrder);
        ASSERT_TRUE(s->cardNode());
        EXPECT_EQ(s->getChildByTag(HeroSprite::kShadowTag) != nullptr, c.face);
        EXPECT_EQ(s->cardChild(HeroSprite::kAuraTag) != nullptr, c.aura);
        EXPECT_EQ(s->cardChild(HeroSprite::kCombatPowerTag) != nullptr, c.power);
        for (int tag : {HeroSprite::kSelectRingTag, HeroSprite::kTargetRingTag, HeroSprite::kTargetFrontTag,
                        HeroSprite::kCardBackTag, HeroSprite::kBarsTag, HeroSprite::kEffects0Tag,
                        HeroSprite::kEffects1Tag, HeroSprite::kEffects2Tag, HeroSprite::kCastingGlowTag})
            EXPECT_EQ(s->cardChild(tag) != nullptr, c.face) << "tag " << tag;
        // An empty card has neither rings nor bars, so the position checks below would read null
        // nodes.
        if (!c.face) continue;
        // Enemy cards face the other way, so vertical offsets change sign: the ring sits at 10 or
        // -10, the bars at -15 or 15, the combat power at 84 or -84.
        const float sign = c.side == 1 ? -1 : 1;
        EXPECT_FLOAT_EQ(s->cardChild(HeroSprite::kSelectRingTag)->getPositionY(), 10 * sign);
        EXPECT_FLOAT_EQ(s->cardChild(HeroSprite::kSelectRingTag)->getRotation(), c.side == 1 ? 180 : 0);
        EXPECT_FLOAT_EQ(s->barsNode()->getPositionY(), -15 * sign);
        CCProgressTimer* hp = s->getHpBar();
        ASSERT_TRUE(hp);
        // A full bar is 30.5556 percent of a turn, which is 110 degrees. The own arc runs from -55
        // to 55; the enemy arc starts at 180 + 55 = 235 and runs backwards to 125, so both are
        // centred on the card's axis.
        EXPECT_FLOAT_EQ(hp->getRotation(), c.side == 1 ? 235 : -55);
        EXPECT_EQ(hp->isReverseDirection(), c.side == 1);
        EXPECT_NEAR(hp->getPercentage(), HeroSprite::kFullHpPercent, 1e-4);
        if (c.power) {
            EXPECT_FLOAT_EQ(s->cardChild(HeroSprite::kCombatPowerTag)->getPositionY(), 84 * sign);
        }
        for (int tag : {11, 12, 15, 16, 17, 18, 19, 22, 23, 25, 4002})
            EXPECT_TRUE(s->barChild(tag)) << "bar tag " << tag;
    }
}

TEST_F(HeroSpriteTest, PlacedByCellAndStartsOutsideTheField) {
    CCSize v = visible();
    HeroSprite* back = card(1, 7);
    EXPECT_FLOAT_EQ(back->getHomePosition().x, v.width / 2);
    // Slot 7 is the second row's column 2 (7 = 5 + 2). Column 2 is the middle one, hence half the
    // width, and the row lies 550 points above the centre for the enemy.
    EXPECT_FLOAT_EQ(back->getHomePosition().y, v.height / 2 + 550);
    EXPECT_FLOAT_EQ(back->getPositionY(), back->getHomePosition().y + 475);  // speed 3.5
    HeroSprite* own = card(0, 0);
    EXPECT_FLOAT_EQ(own->getPositionY(), own->getHomePosition().y - 475);
    // Slot -1 belongs to no cell: the card exists but is hidden, with its home at the centre of
    // the screen.
    HeroSprite* hidden = card(0, -1);
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_FLOAT_EQ(hidden->getHomePosition().x, v.width / 2);
    EXPECT_FLOAT_EQ(hidden->getHomePosition().y, v.height / 2);
    // A reserve card starts at home in the reserve look.
    HeroSprite* reserve = card(0, 6, cardInfo(), 1);
    EXPECT_FLOAT_EQ(reserve->getPositionY(), reserve->getHomePosition().y);
    step(0.3f);
    EXPECT_FLOAT_EQ(reserve->cardNode()->getPositionY(), -100);
    EXPECT_FLOAT_EQ(reserve->cardNode()->getScale(), 0.7f);
}

TEST_F(HeroSpriteTest, EnterMoveOvershootsThenSettlesAtHome) {
    HeroSprite* s = card(0, 1);
    // Starts 425 points below home, not at the 475 the record gives, so that the timing below
    // works out from a known distance.
    s->setPosition(s->getHomePosition() - ccp(0, 425));
    s->playEnterMove();
    // (425 + 20) / 100 x 0.125 = 0.55625 s to 20 points past home, then 0.1 s back.
    // At 800 points a second, 1.25 ms short of the turn the card is 1 point short of it.
    step(0.555f);
    EXPECT_NEAR(s->getPositionY(), s->getHomePosition().y + 19, 0.05);
    // Now 0.665 s have passed, more than the 0.65625 s of both legs, so the card must rest exactly
    // at home.
    step(0.11f);
    EXPECT_FLOAT_EQ(s->getPositionY(), s->getHomePosition().y);
}

TEST_F(HeroSpriteTest, HpArcLeavesTrailsOnlyWhenHpDrops) {
    for (int side : {0, 1}) {
        HeroSprite* s = card(side, 0);
        s->setHpRatio(1.0f);
        EXPECT_NEAR(s->getHpBar()->getPercentage(), 30.555555, 1e-4);
        EXPECT_FALSE(s->barChild(HeroSprite::kHpTrailFadeTag));
        s->setHpRatio(0.5f);
        EXPECT_NEAR(s->getHpBar()->getPercentage(), 15.277778, 1e-4);
        for (int tag : {HeroSprite::kHpTrailFadeTag, HeroSprite::kHpTrailDrainTag}) {
            auto* trail = dynamic_cast<CCProgressTimer*>(s->barChild(tag));
            ASSERT_TRUE(trail);
            EXPECT_NEAR(trail->getPercentage(), 15.277778, 1e-4);
            // The trail begins where the remaining arc ends. At half HP that is -55 + 55 = 0
            // degrees for the own side and 235 - 55 = 180 for the enemy, whose arc runs backwards.
            EXPECT_FLOAT_EQ(trail->getRotation(), side == 1 ? 180 : 0);
        }
        // A second drop within the trails' life replaces them; raising HP draws none.
        s->setHpRatio(0.4f);
        // The trail shows only the latest loss, from 0.5 to 0.4: a tenth of 30.5556, about 3.06
        // percent. Measured from full HP it would be six times as long.
        EXPECT_NEAR(dynamic_cast<CCProgressTimer*>(s->barChild(HeroSprite::kHpTrailFadeTag))->getPercentage(),
                    0.1f * 30.555555f, 1e-4);
        s->setHpRatio(0.9f);
        EXPECT_FALSE(s->barChild(HeroSprite::kHpTrailFadeTag));
        EXPECT_FALSE(s->barChild(HeroSprite::kHpTrailDrainTag));
        s->setHpOverlayRatio(0.5f);
        EXPECT_TRUE(s->getHpOverlayBar()->isVisible());
        // The ratio is the same as before, yet the call still hides the overlay: setting the HP
        // ends the overlay even when the bar does not move.
        s->setHpRatio(0.9f);
        EXPECT_FALSE(s->getHpOverlayBar()->isVisible());
    }
    // A hero that starts hurt shows its HP without a trail.
    HeroBattleInfo hurt = cardInfo();
    hurt.initialHp = 500;
    HeroSprite* started = card(0, 2, hurt);
    EXPECT_NEAR(started->getHpBar()->getPercentage(), 15.277778, 1e-4);
    EXPECT_FALSE(started->barChild(HeroSprite::kHpTrailFadeTag));

    HeroSprite* s = card(0, 1);
    s->setHpRatio(0.5f);
    step(0.8f);  // both trails are gone after their 0.7 s
    EXPECT_FALSE(s->barChild(HeroSprite::kHpTrailFadeTag));
    EXPECT_FALSE(s->barChild(HeroSprite::kHpTrailDrainTag));
}

TEST_F(HeroSpriteTest, BarsFollowTheirRatios) {
    HeroSprite* s = card(0, 0);
    s->setCooldownRatio(0.25f);
    s->setSkillBarRatio(0.5f);
    s->setSkillBar2Ratio(1.0f);
    // These bars use the plain ratio times 100, unlike the HP arc, whose full value is only
    // 30.5556.
    EXPECT_FLOAT_EQ(s->getCooldownBar()->getPercentage(), 25);
    EXPECT_FLOAT_EQ(s->getSkillBar()->getPercentage(), 50);
    EXPECT_FLOAT_EQ(s->getSkillBar2()->getPercentage(), 100);
    EXPECT_TRUE(s->getSkillBar2()->isReverseDirection());
}

TEST_F(HeroSpriteTest, FloatingNumbers) {
    HeroSprite* s = card(0, 0);
    s->showGreenNumber(0);
    EXPECT_EQ(floatingLabels(s), 0);
    s->showRedNumber(-120);
    s->showRedNumber(120);
    ASSERT_EQ(floatingLabels(s), 2);
    auto text = [&](int i) {
        // The card is the layer's first child, so label i is found at index i + 1.
        auto* l =
            dynamic_cast<CCLabelProtocol*>(static_cast<CCNode*>(layer->getChildren()->objectAtIndex(i + 1)));
        return std::string(l ? l->getString() : "?");
    };
    // The sign of the amount is dropped: -120 and 120 give the same text. Heals start with a
    // different character, as the last check of this test shows.
    EXPECT_EQ(text(0), ".120");
    EXPECT_EQ(text(1), ".120");
    step(1.25f);  // numbers leave after 1.2 s (1.5 s with the pop)
    step(0.3f);
    EXPECT_EQ(floatingLabels(s), 0);

    // A critical hit pops to 3.5 times and settles at 1.5 times; a normal hit shows no number
    // but hurts and shakes.
    s->showHit(300, 2);
    CCNode* crit = static_cast<CCNode*>(layer->getChildren()->lastObject());
    step(0.15f);
    // The loose tolerance allows for the pop being just at its peak after 0.15 s; by 0.31 s the
    // scale has settled and is checked more tightly.
    EXPECT_NEAR(crit->getScale(), 3.5f, 0.1f);
    step(0.16f);
    EXPECT_NEAR(crit->getScale(), 1.5f, 0.01f);
    step(1.5f);
    s->showHit(300, 0);
    EXPECT_EQ(floatingLabels(s), 0);
    EXPECT_TRUE(s->getChildByTag(HeroSprite::kHurtTag));
    EXPECT_TRUE(s->isHurtTintActive());
    s->showHit(0, 1);
    EXPECT_EQ(floatingLabels(s), 1);  // the dodge text
    s->showHeal(-40);
    auto* heal = dynamic_cast<CCLabelProtocol*>(static_cast<CCNode*>(layer->getChildren()->lastObject()));
    ASSERT_TRUE(heal);
    EXPECT_STREQ(heal->getString(), "/40");
}

TEST_F(HeroSpriteTest, CostCrystalsAndTheirLight) {
    struct Case {
        float cost;
        std::vector<float> rotations;
    };
    // Crystals stand 36 degrees apart, centred on 0, so n of them start at (n - 1) x 18: three
    // start at 36 and five at 72. A started point counts as a whole crystal, which is why 0.5
    // gives one and 2.5 gives three.
    const Case cases[] = {{0, {}}, {0.5f, {0}}, {2.5f, {36, 0, -36}}, {5, {72, 36, 0, -36, -72}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cost);
        HeroSprite* s = card(0, 0, cardInfo(101, 1, c.cost));
        CCNode* crystals = s->barChild(HeroSprite::kCrystalsTag);
        // Each crystal is made of three nodes, a frame, the crystal and a glow, so a cost of 2.5
        // gives nine children.
        EXPECT_EQ(crystals->getChildrenCount(), 3 * c.rotations.size());
        for (size_t i = 0; i < c.rotations.size(); ++i)
            for (int base : {CrystalLayout::kFrameTag, CrystalLayout::kCrystalTag, CrystalLayout::kGlowTag}) {
                CCNode* n = crystals->getChildByTag(base + int(i));
                ASSERT_TRUE(n);
                EXPECT_FLOAT_EQ(n->getRotation(), c.rotations[i]);
            }
    }
    HeroSprite* s = card(1, 0, cardInfo(101, 1, 2.5f));
    // The enemy's crystals are turned as a group, while each crystal keeps the same angle within
    // it.
    EXPECT_FLOAT_EQ(s->barChild(HeroSprite::kCrystalsTag)->getRotation(), 180);
    auto litCount = [&] {
        int lit = 0;
        // A crystal counts as lit when its node, tagged 3000 plus its index, is fully opaque. The
        // loop looks at three, so it fits only a cost that lays out three.
        for (int i = 0; i < 3; ++i)
            if (dynamic_cast<CCSprite*>(s->barChild(HeroSprite::kCrystalsTag)->getChildByTag(3000 + i))
                    ->getOpacity() == 255)
                ++lit;
        return lit;
    };
    s->setLitCrystals(2.4f);
    EXPECT_EQ(litCount(), 2);
    // The last crystal stands for the remaining half point, so it lights at 2.5 and not at 3: all
    // crystals are lit as soon as the mana covers the cost. At 2.4 it is still dark.
    s->setLitCrystals(2.5f);
    EXPECT_EQ(litCount(), 3);
    s->setLitCrystals(0.9f);
    EXPECT_EQ(litCount(), 0);
    // Another cost lays the crystals out again, and they light by it.
    s->setSkillCost(4);
    EXPECT_EQ(s->barChild(HeroSprite::kCrystalsTag)->getChildrenCount(), 12u);
    s->setLitCrystals(4);
    EXPECT_EQ(
        dynamic_cast<CCSprite*>(s->barChild(HeroSprite::kCrystalsTag)->getChildByTag(3003))->getOpacity(),
        255);

    // The switch crystal of a switching skill blinks and fades; other kinds show no crystal.
    HeroSprite* sw = card(0, 1, cardInfo(101, 3, 2));
    CCNode* glow = sw->barChild(HeroSprite::kCrystalsTag)->getChildByTag(HeroSprite::kSwitchGlowTag);
    ASSERT_TRUE(glow);
    sw->blinkSwitchCrystal();
    step(1.0f);
    // The blink is near its brightest after one second; the small margin allows for the slice on
    // which the step ends.
    EXPECT_GE(dynamic_cast<CCSprite*>(glow)->getOpacity(), 250);
    sw->fadeSwitchCrystal();
    step(0.11f);
    EXPECT_EQ(dynamic_cast<CCSprite*>(glow)->getOpacity(), 0);
    EXPECT_EQ(card(0, 2, cardInfo(101, 2, 2))->barChild(HeroSprite::kCrystalsTag)->getChildrenCount(), 0u);
}

TEST_F(HeroSpriteTest, SkillNameAndBanners) {
    HeroSprite* s = card(0, 0);
    auto* name = dynamic_cast<CCRGBAProtocol*>(s->barChild(HeroSprite::kSkillNameTag));
    ASSERT_TRUE(name);
    // Hiding the ring also dims the skill name to grey 100 at opacity 200, and brightenSkillName
    // has to undo that.
    s->hideSelectRing();
    EXPECT_EQ(name->getOpacity(), 200);
    EXPECT_EQ(name->getColor().r, 100);
    s->brightenSkillName();
    EXPECT_EQ(name->getOpacity(), 255);
    EXPECT_FLOAT_EQ(s->barChild(HeroSprite::kSkillNameTag)->getPositionY(), -40);

    s->playSkillBanner();
    EXPECT_TRUE(s->getChildByTag(HeroSprite::kSkillBannerTag));
    step(0.6f);
    EXPECT_FALSE(s->getChildByTag(HeroSprite::kSkillBannerTag));
    s->playSkillBannerWithHit();
    // The hit effect and the banner are both added at once; only the banner's showing is delayed,
    // so it can be found by its tag while still invisible.
    EXPECT_TRUE(s->getChildByTag(HeroSprite::kSkillHitTag));
    CCNode* banner = s->getChildByTag(HeroSprite::kSkillBannerTag);
    ASSERT_TRUE(banner);
    step(0.6f);
    EXPECT_FALSE(banner->isVisible());  // it waits 0.62 s before it shows
    // At 0.7 s the wait of 0.62 s is over and the banner shows; at 1.3 s it and the hit effect
    // have both removed themselves.
    step(0.1f);
    EXPECT_TRUE(banner->isVisible());
    step(0.6f);
    EXPECT_FALSE(s->getChildByTag(HeroSprite::kSkillBannerTag));
    EXPECT_FALSE(s->getChildByTag(HeroSprite::kSkillHitTag));
}

namespace {
// The cards ask a plain function for the row view, so the value has to live outside the tests. It
// keeps its last value between them, and each test that uses it sets its own first.
int g_rowView = 0;
int rowView() {
    return g_rowView;
}
}  // namespace

// Cards made by the heroes of a battle with the view on.
class HeroCardBattleTest : public HeroSpriteTest {
protected:
    // Heroes make their cards through the installed creator, so it must be in place before a
    // battle is created. The base TearDown removes it again.
    void SetUp() override {
        HeroSpriteTest::SetUp();
        HeroSprite::installCreator();
    }
    // Builds a battle whose heroes get cards on the layer. With begin false it stays in the
    // formation phase, where cards can be dragged; twoRows gives both sides a second group of
    // five. The info is loaded first, then the seed is fixed, because create takes the seed as its
    // argument.
    DataManager* battleWithCards(const char* type = "1", bool begin = true, bool twoRows = false) {
        setStageBattleParams(1, 1);
        CCDictionary* d = CCDictionary::create();
        d->setObject(info({{"skip_ready_go", "true"}, {"battle_type", type}}), "battle_info");
        auto heroes = [twoRows](int base) {
            std::vector<HeroSpec> list = fiveHeroes(base);
            if (twoRows)
                for (const HeroSpec& h : fiveHeroes(base + 5)) list.push_back(h);
            return list;
        };
        d->setObject(sideEntry(heroes(0)), "local");
        d->setObject(sideEntry(heroes(20), 2), "remote");
        DataManager::loadBattleInfo(d, false);
        battleParams().random_seed = 12345;
        DataManager* dm = DataManager::create(battleParams().random_seed, true, layer);
        if (begin) dm->beginFighting();
        return dm;
    }
    // Returns null for a missing hero and for a hero whose sprite is not a HeroSprite, so callers
    // can assert on the result.
    static HeroSprite* cardOf(Hero* h) { return h ? dynamic_cast<HeroSprite*>(h->getSprite()) : nullptr; }
    static int childrenTagged(CCNode* parent, int tag) {
        int n = 0;
        CCObject* o = nullptr;
        CCARRAY_FOREACH(parent->getChildren(), o) if (static_cast<CCNode*>(o)->getTag() == tag)++ n;
        return n;
    }
    // Takes a point measured from the bottom, as nodes are. Touches are measured from the top, so
    // y is flipped: a point 100 above the bottom goes in as height - 100.
    static CCTouch* touchAt(const CCPoint& gl) {
        CCTouch* t = new CCTouch();
        t->autorelease();
        t->setTouchInfo(0, gl.x, visible().height - gl.y);
        return t;
    }
};

TEST_F(HeroCardBattleTest, HeroesBuildTheirCardsAndLetThemGo) {
    DataManager* dm = battleWithCards();
    for (int side = 0; side < 2; ++side)
        for (int slot = 0; slot < 5; ++slot) {
            HeroSprite* c = cardOf(dm->getHero(side, slot));
            ASSERT_TRUE(c) << side << "/" << slot;
            EXPECT_EQ(c->getParent(), layer);
            EXPECT_EQ(c->getSide(), side);
            EXPECT_EQ(c->getTouchMode(), HeroSprite::kBattleTouch);  // the fight has begun
        }
    HeroSprite* kept = cardOf(dm->getHero(0, 0));
    // The extra reference keeps the card readable after the battle is destroyed, and the count
    // taken next includes it.
    kept->retain();
    unsigned held = kept->retainCount();
    DataManager::destroyInstance();
    EXPECT_EQ(kept->getParent(), layer);  // the scene graph still holds it
    // The hero gives up exactly one reference. Two fewer would free a card the layer still shows,
    // and an unchanged count would leak it.
    EXPECT_EQ(kept->retainCount(), held - 1);
    kept->release();
}

TEST_F(HeroCardBattleTest, StatusVisualsMatchTheStatusesPresent) {
    DataManager* dm = battleWithCards();
    Hero* h = dm->getHero(0, 1);
    HeroSprite* c = cardOf(h);
    ASSERT_TRUE(c);
    CCNode* over = c->getEffectContainer(0);
    CCNode* under = c->getEffectContainer(1);
    // Types 3 and 4 share one visual; refreshing again changes nothing.
    h->addStatus(Status::createStatus(3, 300, 0), false);
    h->addStatus(Status::createStatus(4, 300, 0), false);
    h->addStatus(Status::createStatus(37, 300, 0), false);
    // Types 3 and 4 both ask for visual 4030 in container 1, while type 37 asks for 4032 in
    // container 0. The pointer is kept so that later checks can tell the same node from a new one.
    CCNode* atkUp = c->hasEffect(1, 4030);
    ASSERT_TRUE(atkUp);
    ASSERT_TRUE(c->hasEffect(0, 4032));
    unsigned overCount = over->getChildrenCount(), underCount = under->getChildrenCount();
    c->refreshStatusVisuals();
    c->refreshStatusVisuals();
    EXPECT_EQ(c->hasEffect(1, 4030), atkUp);
    EXPECT_EQ(over->getChildrenCount(), overCount);
    EXPECT_EQ(under->getChildrenCount(), underCount);
    h->removeStatusesOfType(3);
    // Type 4 is still present, so the shared visual must stay; it goes only with the last status
    // that asks for it.
    EXPECT_EQ(c->hasEffect(1, 4030), atkUp);
    // Gone, then back in the same frame: a fresh visual while the old one fades out.
    h->removeStatusesOfType(4);
    EXPECT_FALSE(c->hasEffect(1, 4030));
    // The leaving visual gets a shifted tag at once. A lookup for 4030 then misses it, and a new
    // visual can take that tag while the old one is still fading.
    EXPECT_EQ(atkUp->getTag(), 4030 + StatusVisualTable::kRetagOffset);
    h->addStatus(Status::createStatus(4, 300, 0), false);
    ASSERT_TRUE(c->hasEffect(1, 4030));
    EXPECT_NE(c->hasEffect(1, 4030), atkUp);
    step(0.25f);
    EXPECT_EQ(childrenTagged(under, 4030 + StatusVisualTable::kRetagOffset), 0);
    EXPECT_EQ(childrenTagged(under, 4030), 1);
    // Losing every status removes every visual.
    h->clearEffects();
    // After the statuses are cleared, the refresh compares what is shown with what is present and
    // starts the removal; the fade still needs the step that follows.
    c->refreshStatusVisuals();
    step(0.25f);
    EXPECT_EQ(over->getChildrenCount() + under->getChildrenCount(), 0u);
}

TEST_F(HeroCardBattleTest, LinkLineNeedsAStandingEnemyWithoutImmunity) {
    DataManager* dm = battleWithCards();
    Hero* h = dm->getHero(0, 2);
    HeroSprite* c = cardOf(h);
    BattleScene* scene = BattleScene::getInstance();
    scene->buildLayers();
    scene->getEffectLayer()->createAnchors();
    ASSERT_TRUE(c->getEffectContainer(4));
    // All five enemies fall before the status arrives, so when the hero's visuals are refreshed
    // for type 29 there is nobody to draw the line to and no node 4053 appears.
    for (int slot = 0; slot < 5; ++slot) dm->getHero(1, slot)->setHp(0);
    h->addStatus(Status::createStatus(29, 300, 0), false);
    EXPECT_FALSE(c->hasEffect(4, 4053));
    h->removeStatusesOfType(29);
}

TEST_F(HeroCardBattleTest, DeathReviveAndReserveEndStates) {
    DataManager* dm = battleWithCards();
    HeroSprite* c = cardOf(dm->getHero(0, 3));
    // Registers the touch first, so the check after playDeath shows that dying took it away rather
    // than that it was never there.
    c->enableTouch();
    c->playDeath();
    EXPECT_FALSE(c->isTouchRegistered());
    step(0.85f);
    CCNode* card = c->cardNode();
    EXPECT_FALSE(card->isVisible());
    // The fallen card ends 400 points outwards, small and hidden, with its shadow faded out. The
    // revive has to restore each of these, and the HP bar as well.
    EXPECT_FLOAT_EQ(card->getPositionY(), -400);
    EXPECT_FLOAT_EQ(card->getScale(), 0.7f);
    EXPECT_EQ(dynamic_cast<CCSprite*>(c->getChildByTag(HeroSprite::kShadowTag))->getOpacity(), 0);
    c->playRevive();
    step(0.25f);
    EXPECT_TRUE(card->isVisible());
    EXPECT_FLOAT_EQ(card->getPositionY(), 0);
    EXPECT_FLOAT_EQ(card->getScale(), 1.0f);
    EXPECT_NEAR(c->getHpBar()->getPercentage(), HeroSprite::kFullHpPercent, 1e-4);
    EXPECT_EQ(dynamic_cast<CCSprite*>(c->getChildByTag(HeroSprite::kShadowTag))->getOpacity(), 255);

    HeroSprite* enemy = cardOf(dm->getHero(1, 0));
    enemy->playReserveEntry();
    step(0.25f);
    // The reserve look mirrors by side: 100 for the enemy here, -100 for an own card.
    EXPECT_FLOAT_EQ(enemy->cardNode()->getPositionY(), 100);  // 500 out, 400 back
    enemy->restoreFromReserve();
    step(0.25f);
    EXPECT_FLOAT_EQ(enemy->cardNode()->getPositionY(), 0);
    enemy->pulseBars();
    step(0.5f);
    enemy->stopPulseBars();
    step(0.1f);
    // Stopping in the middle of a pulse must bring the bars back to their normal size, or they
    // would stay enlarged.
    EXPECT_FLOAT_EQ(enemy->barsNode()->getScale(), 1.0f);
}

TEST_F(HeroCardBattleTest, HurtTintAndShakes) {
    DataManager* dm = battleWithCards();
    Hero* h = dm->getHero(0, 0);
    HeroSprite* c = cardOf(h);
    c->placeAtHome();
    CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
    auto portrait = [&] {
        return dynamic_cast<CCSprite*>(c->barChild(HeroSprite::kPortraitTag))->getColor();
    };
    c->playHurt();
    // The tint counts scheduler updates, not action time, so it is driven here without step.
    for (int i = 0; i < 5; ++i) scheduler->update(1.0f / 30);
    c->playHurt();  // restarts at full strength and adds a second effect
    EXPECT_EQ(c->getHurtTintFramesLeft(), 12);
    EXPECT_EQ(childrenTagged(c, HeroSprite::kHurtTag), 2);
    // Nine updates leave 3 of the 12. Had the second hit not restarted the count, 5 + 9 = 14
    // updates would already have ended the tint, so the colour shows the restart.
    for (int i = 0; i < 9; ++i) scheduler->update(1.0f / 30);
    EXPECT_EQ(portrait().r, 200);
    EXPECT_EQ(portrait().g, 50);
    for (int i = 0; i < 3; ++i) scheduler->update(1.0f / 30);
    EXPECT_FALSE(c->isHurtTintActive());
    EXPECT_EQ(portrait().g, 255);

    // The light shake ends at home; on a fallen hero it only records the hit.
    c->playLightShake();
    step(0.05f);
    // Checks that the card is away from home in the middle of the shake; otherwise the check after
    // it would pass even if nothing moved.
    EXPECT_NE(c->getPositionY(), c->getHomePosition().y);
    step(0.2f);
    EXPECT_FLOAT_EQ(c->getPositionY(), c->getHomePosition().y);
    h->setHp(0);
    // Seven points off home makes a shake visible either way: running it would end at home, so
    // keeping the 7 points shows that the card was not moved.
    c->setPosition(c->getHomePosition() + ccp(0, 7));
    c->playLightShake();
    step(0.2f);
    EXPECT_EQ(c->getActionKind(), HeroSprite::kActionHit);
    EXPECT_FLOAT_EQ(c->getPositionY(), c->getHomePosition().y + 7);
}

TEST_F(HeroCardBattleTest, SlotMovesAndFormationMoves) {
    DataManager* dm = battleWithCards();
    CCSize v = visible();
    HeroSprite* c = cardOf(dm->getHero(1, 1));
    c->moveToSlot(3, 0.1f);
    // A moving card is raised so that it passes over its neighbours, and drops back to the resting
    // order on arrival.
    EXPECT_EQ(c->getZOrder(), HeroSprite::kMovingZOrder);
    step(0.15f);
    EXPECT_EQ(c->getZOrder(), HeroSprite::kRestZOrder);
    // Columns are 192 points apart around column 2: slot 3 lies at +192, and column 0 below at
    // -384. The enemy's front row is 150 points above the centre.
    EXPECT_FLOAT_EQ(c->getPositionX(), v.width / 2 + 192);
    EXPECT_FLOAT_EQ(c->getPositionY(), v.height / 2 + 150);
    c->moveToRowCol(1, 0);
    step(0.15f);
    EXPECT_FLOAT_EQ(c->getPositionX(), v.width / 2 - 384);
    // The second row's formation home is 450 points out. The battle home of such a slot is 550, so
    // the two layouts must not be mixed up.
    EXPECT_FLOAT_EQ(c->getPositionY(), v.height / 2 + 450);
}

TEST_F(HeroCardBattleTest, FormationDragSwapsOrSnapsBack) {
    DataManager* dm = battleWithCards("1", false);
    CCSize v = visible();
    HeroSprite* c0 = cardOf(dm->getHeroAt(0, 0, 0));
    HeroSprite* c1 = cardOf(dm->getHeroAt(0, 0, 1));
    for (HeroSprite* c : {c0, c1}) {
        // The cards start outside the field. Both the position and the home are set, because a
        // drag begins at the one and snaps back to the other.
        c->setPosition(HeroCardGeometry::formationHome(v, 0, c->getRow(), c->getCol()));
        c->setHomePosition(c->getPosition());
    }
    // Plays a whole touch on the card, from its centre to the given point, and returns whether the
    // card claimed it. The end is sent even if the claim failed.
    auto drag = [&](HeroSprite* c, const CCPoint& to) {
        CCPoint from = c->convertToWorldSpace(c->getCardCentre());
        CCTouch* t = touchAt(from);
        bool claimed = c->ccTouchBegan(t, nullptr);
        t->setTouchInfo(0, to.x, v.height - to.y);
        c->ccTouchMoved(t, nullptr);
        c->ccTouchEnded(t, nullptr);
        return claimed;
    };
    // A move under 10 points stays a tap: the card stays where it is.
    CCPoint home0 = c0->getHomePosition();
    ASSERT_TRUE(drag(c0, c0->convertToWorldSpace(c0->getCardCentre()) + ccp(5, 0)));
    EXPECT_FALSE(c0->isDragging());
    EXPECT_EQ(dm->getHeroAt(0, 0, 0)->getSprite(), c0);
    EXPECT_FLOAT_EQ(c0->getPositionX(), home0.x);
    // Dropped over the neighbour: the two cells swap and both cards slide to their new homes.
    ASSERT_TRUE(drag(c0, c1->convertToWorldSpace(c1->getCardCentre())));
    // The cells swap at the drop, but the cards need this time to slide there.
    step(0.15f);
    EXPECT_EQ(dm->getHeroAt(0, 0, 1)->getSprite(), c0);
    EXPECT_EQ(dm->getHeroAt(0, 0, 0)->getSprite(), c1);
    EXPECT_FLOAT_EQ(c1->getPositionX(), home0.x);
    EXPECT_FLOAT_EQ(c0->getPositionX(), home0.x + 192);
    // Over an empty cell of the second row (the side has none, the view shows it) it snaps back.
    g_rowView = 1;
    HeroSprite::setRowViewOffsetSource(rowView);
    CCPoint before = c1->getPosition();
    // The own second row has its home 450 points below the centre, so a drop at 460 is well over
    // its cell in the dragged card's column.
    drag(c1, ccp(home0.x, v.height / 2 - 460));
    EXPECT_FLOAT_EQ(c1->getPositionY(), before.y);
    // The source is static, so it is cleared before the checks that follow and the tests that run
    // later.
    HeroSprite::setRowViewOffsetSource(nullptr);
    // Enemy cards and replays never drag.
    battleParams().is_replay = true;
    before = c1->getPosition();
    drag(c1, c1->getPosition() + ccp(0, 60));
    EXPECT_FALSE(c1->isDragging());
    EXPECT_FLOAT_EQ(c1->getPositionY(), before.y);
}

TEST_F(HeroCardBattleTest, BattleTapsReachTheBattleAsCommands) {
    DataManager* dm = battleWithCards("1");
    // The battle reaches its running state only after some updates; the limit of 200 keeps a
    // battle that never gets there from looping for ever.
    for (int i = 0; i < 200 && dm->getState() != DataManager::kRunning; ++i) dm->update(1.0f / 30);
    BattleScene::getInstance()->setFighting(true);
    HeroSprite* c = cardOf(dm->getHero(0, 2));
    // Moves the card in from its starting place outside the field, so that the touch points are
    // taken around its home.
    c->placeAtHome();
    CCPoint centre = c->convertToWorldSpace(c->getCardCentre());
    // 112 points from the centre misses, 111 hits.
    EXPECT_FALSE(c->ccTouchBegan(touchAt(centre + ccp(112, 0)), nullptr));
    EXPECT_TRUE(c->ccTouchBegan(touchAt(centre + ccp(111, 0)), nullptr));
    // Outside the fight the card claims nothing.
    BattleScene::getInstance()->setFighting(false);
    EXPECT_FALSE(c->ccTouchBegan(touchAt(centre), nullptr));
    BattleScene::getInstance()->setFighting(true);
    // A caster is chosen; a tap on an enemy makes the cast command at it.
    dm->setSelection(0, 2);
    HeroSprite* enemy = cardOf(dm->getHero(1, 4));
    enemy->placeAtHome();
    CCTouch* t = touchAt(enemy->convertToWorldSpace(enemy->getCardCentre()));
    ASSERT_TRUE(enemy->ccTouchBegan(t, nullptr));
    size_t pending = dm->getPendingCommands().size();
    enemy->ccTouchEnded(t, nullptr);
    // The caster comes from the selection, side 0 slot 2, and the target from the card that was
    // tapped, side 1 slot 4. The command only joins the pending list here.
    ASSERT_EQ(dm->getPendingCommands().size(), pending + 1);
    const BattleCommand& cmd = dm->getPendingCommands().back();
    EXPECT_EQ(cmd.side, 0);
    EXPECT_EQ(cmd.slot, 2);
    EXPECT_EQ(cmd.targetSide, 1);
    EXPECT_EQ(cmd.targetSlot, 4);
    EXPECT_EQ(cmd.counter, -1);
}

// Cards over the plain fixture art: armatures of one bone whose movements are named by index
// (m0 attack, m1 idle, m3 the axe's swing) and an emitting particle for the dragon fire.
class HeroCardArtTest : public HeroCardBattleTest {
protected:
    // Real fixture files replace the placeholders, since armatures and particles have to be loaded
    // before their movements can be checked. The root is set before any battle creates cards.
    void SetUp() override {
        HeroCardBattleTest::SetUp();
        CCFileUtils::sharedFileUtils()->setResourceRoot(std::string(QOR_TEST_FIXTURES) +
                                                        "/battle_view/cards/art/");
    }
    void TearDown() override {
        // The cards and their armatures go first, then the armature data they were built from, and
        // last the resource root is reset for other tests.
        HeroCardBattleTest::TearDown();
        extension::CCArmatureDataManager::purge();
        CCFileUtils::sharedFileUtils()->setResourceRoot("");
    }
    // Own heroes with weapons 0 (camp 1, type 1), 10 and 12.
    DataManager* armedBattle() {
        setStageBattleParams(1, 1);
        CCDictionary* d = CCDictionary::create();
        d->setObject(info({{"skip_ready_go", "true"}, {"battle_type", "1"}}), "battle_info");
        CCDictionary* own = sideEntry(fiveHeroes(0));
        CCArray* list = static_cast<CCArray*>(own->objectForKey("fight_card_list"));
        const char* weapons[] = {"0", "10", "12"};
        // The weapons are written into the entries before they are loaded, because the heroes read
        // them from there. Heroes 3 and 4 keep what the entries already hold.
        for (int i = 0; i < 3; ++i)
            static_cast<CCDictionary*>(list->objectAtIndex(i))
                ->setObject(CCString::create(weapons[i]), "weapon");
        d->setObject(own, "local");
        d->setObject(sideEntry(fiveHeroes(20), 2), "remote");
        DataManager::loadBattleInfo(d, false);
        battleParams().random_seed = 12345;
        DataManager* dm = DataManager::create(battleParams().random_seed, true, layer);
        dm->beginFighting();
        return dm;
    }
    static std::string movementOf(CCNode* n) {
        auto* a = dynamic_cast<extension::CCArmature*>(n);
        return a ? a->getAnimation()->getCurrentMovementID() : "none";
    }
    // Armatures the card put beside itself (the layer stands in for the effect layer).
    std::vector<std::string> swingsOnLayer() {
        // The cards are children of this layer too but are no armatures, so the cast leaves them
        // out and only the swings are listed.
        std::vector<std::string> out;
        CCObject* o = nullptr;
        CCARRAY_FOREACH(layer->getChildren(), o)
        if (auto* a = dynamic_cast<extension::CCArmature*>(o))
            out.push_back(a->getName() + ":" + movementOf(a));
        return out;
    }
};

TEST_F(HeroCardArtTest, WeaponsDecideWhichArmaturesSwing) {
    DataManager* dm = armedBattle();
    struct Case {
        int slot;
        const char* cardArmature;
        std::vector<std::string> swings;
        const char* cardMovementAfterAttack;
    };
    // Weapon 0 swings the card's own armature, named after camp and type. Weapon 10 does that too
    // and adds a second armature playing m3 beside the card. Weapon 12 swings only the one beside
    // the card, so the card's own stays in m1.
    const Case cases[] = {
        {0, "b_card_attack_1_1_arm", {}, "m0"},
        {1, "b_card_attack_superweapons_1_arm", {"b_card_attack_superweapons_1_arm:m3"}, "m0"},
        {2, "b_card_attack_superweapons_3_arm", {"b_card_attack_superweapons_3_arm:m0"}, "m1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        Hero* h = dm->getHero(0, c.slot);
        HeroSprite* s = cardOf(h);
        auto* arm = dynamic_cast<extension::CCArmature*>(s->cardChild(HeroSprite::kArmatureTag));
        ASSERT_TRUE(arm);
        EXPECT_EQ(arm->getName(), c.cardArmature);
        EXPECT_EQ(movementOf(arm), "m1");  // idle from the start
        s->playAttack(1.5f);
        EXPECT_EQ(s->getActionKind(), HeroSprite::kActionAttack);
        EXPECT_EQ(swingsOnLayer(), c.swings);
        EXPECT_EQ(movementOf(arm), c.cardMovementAfterAttack);
        // After the attack interval the card is idle again and the swings are gone.
        step(h->getBattleInfo().speed + 0.05f);
        EXPECT_EQ(movementOf(arm), "m1");
        EXPECT_FLOAT_EQ(arm->getAnimation()->getSpeedScale(), 1.0f);
        EXPECT_TRUE(swingsOnLayer().empty());
    }
}

TEST_F(HeroSpriteTest, FormationViewPushesTheHiddenRowsBack) {
    HeroSprite::setRowViewOffsetSource(rowView);
    struct Case {
        int offset, side, row;
        bool pushed;
    };
    // Offset 0 shows both front rows and pushes both second rows back. Offset 1 pushes the enemy's
    // front and shows the own second row; offset -1 pushes the own front and shows the enemy's
    // second row.
    const Case cases[] = {{0, 0, 0, false}, {0, 1, 0, false},  {0, 0, 1, true}, {0, 1, 1, true},
                          {-1, 0, 0, true}, {-1, 1, 1, false}, {1, 1, 0, true}, {1, 0, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " side " << c.side << " row " << c.row);
        g_rowView = c.offset;
        HeroSprite* s = card(c.side, 0);
        s->layoutFormationCard(c.row, 2);
        CCPoint home = HeroCardGeometry::formationHome(visible(), c.side, c.row, 2);
        EXPECT_FLOAT_EQ(s->getHomePosition().y, home.y);
        // Only the card's position moves, 100 points outwards; its home stays at the cell, so it
        // can come back when the row is shown.
        float away = c.pushed ? (c.side == 1 ? 100 : -100) : 0;
        EXPECT_FLOAT_EQ(s->getPositionY(), home.y + away);
        EXPECT_EQ(s->isTouchRegistered(), !c.pushed);
        // The combat power is shown or hidden over time, while the position and the touch change
        // at once and are checked before this step.
        step(0.25f);
        EXPECT_EQ(s->cardChild(HeroSprite::kCombatPowerTag)->isVisible(), !c.pushed);
        s->disableTouch();
    }
    HeroSprite::setRowViewOffsetSource(nullptr);
    // The variable still holds 1 from the last case, so a 0 here shows that no source means no
    // offset.
    EXPECT_EQ(HeroSprite::rowViewOffset(), 0);
}

TEST_F(HeroSpriteTest, PausedVisualsHoldUntilResumed) {
    HeroSprite* s = card(0, 0);
    CCNode* effect = CCNodeRGBA::create();
    s->addEffectIcon(effect, 0, 4999);
    EXPECT_FLOAT_EQ(effect->getScale(), 0.3f);
    s->pulseBars();
    s->pauseVisuals();
    // Longer than the icon's growth from 0.3 to 1, so any visual that was not paused would show
    // it.
    step(0.3f);
    EXPECT_FLOAT_EQ(effect->getScale(), 0.3f);
    EXPECT_FLOAT_EQ(s->barsNode()->getScale(), 1.0f);
    s->resumeCardVisuals();  // the card moves again, the effects stay held
    step(0.1f);
    EXPECT_GT(s->barsNode()->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(effect->getScale(), 0.3f);
    s->resumeVisuals();
    step(0.25f);
    EXPECT_FLOAT_EQ(effect->getScale(), 1.0f);
    s->removeEffect(0, 4999);
    EXPECT_FALSE(s->hasEffect(0, 4999));
    // A removed effect is retagged at once and fades afterwards, so it can no longer be found
    // although it is still a child for a moment.
    EXPECT_EQ(effect->getTag(), 4999 + StatusVisualTable::kRetagOffset);
    step(0.25f);
    EXPECT_FALSE(effect->getParent());
    // Asking for a container the card does not have gives null or false, so callers need not check
    // the index first.
    EXPECT_FALSE(s->getEffectContainer(5));
    EXPECT_FALSE(s->hasEffect(7, 1));
}

TEST_F(HeroCardArtTest, DragonFireStopsAndStartsAgainInPlace) {
    DataManager* dm = battleWithCards();
    Hero* h = dm->getHero(0, 0);
    HeroSprite* c = cardOf(h);
    h->addStatus(Status::createStatus(56, 300, 0), false);
    auto* fire = dynamic_cast<CCParticleSystem*>(c->hasEffect(1, 2000));
    ASSERT_TRUE(fire);
    EXPECT_TRUE(fire->isActive());
    h->removeStatusesOfType(56);
    // Other visuals are retagged and fade when their status ends; the fire keeps its tag, so the
    // next status finds the same node and restarts it. The single child at the end shows that no
    // second fire was added.
    EXPECT_EQ(c->hasEffect(1, 2000), fire);  // it stops emitting and stays
    EXPECT_FALSE(fire->isActive());
    h->addStatus(Status::createStatus(56, 300, 0), false);
    EXPECT_EQ(c->hasEffect(1, 2000), fire);
    EXPECT_TRUE(fire->isActive());
    EXPECT_EQ(c->getEffectContainer(1)->getChildrenCount(), 1u);
}

TEST_F(HeroCardBattleTest, FormationChangesMoveTheCards) {
    DataManager* dm = battleWithCards("1", false, true);
    CCSize v = visible();
    BattleSide* enemy = dm->getSide(1);
    Hero* h1 = enemy->getHeroAt(0, 1);
    Hero* h6 = enemy->getHeroAt(1, 1);
    // A received formation: the cards slide to their cells and the back row leaves the field.
    ASSERT_TRUE(enemy->applyFormation({0, 6, 2, 3, 4, 5, 1, 7, 8, 9}));
    step(0.25f);
    CCPoint front = HeroCardGeometry::formationHome(v, 1, 0, 1);
    EXPECT_FLOAT_EQ(cardOf(h6)->getPositionX(), front.x);
    EXPECT_FLOAT_EQ(cardOf(h6)->getPositionY(), front.y);
    // The second row's home is 450 points out and hidden rows stand 100 further, which gives 550.
    // The hero at column 4 did not change cells but leaves with its row.
    EXPECT_FLOAT_EQ(cardOf(h1)->getPositionY(), v.height / 2 + 550);
    EXPECT_FLOAT_EQ(cardOf(enemy->getHeroAt(1, 4))->getPositionY(), v.height / 2 + 550);
    // A recorded formation lays the cards out at once, the second row pushed back.
    BattleSide* own = dm->getSide(0);
    Hero* a = own->getHeroAt(0, 0);
    Hero* b = own->getHeroAt(0, 1);
    // Here the index is the old cell and the value the new one: entry 0 is 1, so the first hero
    // moves to column 1, and entry 1 is 5, so the second goes to the start of the second row. No
    // step follows, as the cards must already stand there.
    ASSERT_TRUE(own->applyRecordedFormation({1, 5, 2, 3, 4, 0, 6, 7, 8, 9}));
    EXPECT_FLOAT_EQ(cardOf(a)->getPositionX(), HeroCardGeometry::formationHome(v, 0, 0, 1).x);
    EXPECT_FLOAT_EQ(cardOf(a)->getPositionY(), HeroCardGeometry::formationHome(v, 0, 0, 1).y);
    EXPECT_FLOAT_EQ(cardOf(b)->getPositionY(), HeroCardGeometry::formationHome(v, 0, 1, 0).y - 100);
    EXPECT_FALSE(cardOf(b)->isTouchRegistered());
    EXPECT_TRUE(cardOf(a)->isTouchRegistered());
}

TEST_F(HeroCardBattleTest, CastSiegeDropAndMoveOutEndStates) {
    DataManager* dm = battleWithCards();
    HeroSprite* c = cardOf(dm->getHero(0, 1));
    c->placeAtHome();
    c->playCastStart();
    EXPECT_EQ(c->getZOrder(), HeroSprite::kMovingZOrder);
    EXPECT_FALSE(c->barChild(HeroSprite::kSkillReadyTag)->isVisible());
    // The raised order and the hidden ready mark are immediate, but the bars grow to 1.1 over
    // time.
    step(0.45f);
    EXPECT_FLOAT_EQ(c->barsNode()->getScale(), 1.1f);
    EXPECT_TRUE(c->cardChild(HeroSprite::kCastingGlowTag)->isVisible());
    c->showCastingGlow();
    EXPECT_TRUE(c->cardChild(HeroSprite::kCastingPulseTag)->isVisible());
    c->hideCastingGlow();
    EXPECT_FALSE(c->cardChild(HeroSprite::kCastingPulseTag)->isVisible());
    c->playCastEnd();
    EXPECT_EQ(c->getZOrder(), HeroSprite::kRestZOrder);
    // Ending the cast lowers the card at once; the scales, the glow and the banner need this time
    // to return to rest.
    step(1.5f);
    EXPECT_FLOAT_EQ(c->barsNode()->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(c->cardNode()->getScale(), 1.0f);
    EXPECT_FALSE(c->cardChild(HeroSprite::kCastingGlowTag)->isVisible());
    EXPECT_FALSE(c->getChildByTag(HeroSprite::kSkillBannerTag));

    // The siege fireball and its explosion leave once they are done.
    unsigned before = layer->getChildrenCount();
    c->playSiegeAttack();
    // The fireball and the explosion are both added at the start, so two extra children are
    // expected before any time has passed.
    EXPECT_EQ(layer->getChildrenCount(), before + 2);
    step(0.75f);
    EXPECT_EQ(layer->getChildrenCount(), before);

    // The drop settles the card and its shadow; the move out leaves 400 points outwards.
    c->playDrop(0.1f);
    step(0.7f);
    EXPECT_FLOAT_EQ(c->cardNode()->getScale(), 1.0f);
    CCNode* shadow = c->getChildByTag(HeroSprite::kShadowTag);
    // The shadow moves apart from the card during the drop and must end at its own offset, not at
    // the card's origin.
    EXPECT_FLOAT_EQ(shadow->getPositionX(), c->getShadowOffset().x);
    EXPECT_FLOAT_EQ(shadow->getPositionY(), c->getShadowOffset().y);
    EXPECT_FLOAT_EQ(shadow->getScale(), 1.0f);
    c->playMoveOut(0.5f);
    step(0.55f);
    // Outwards is down for an own card, hence minus 400. The home itself stays where it was.
    EXPECT_FLOAT_EQ(c->getPositionY(), c->getHomePosition().y - 400);
}
