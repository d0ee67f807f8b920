/*
 * Checks the card-like view of a boss part on a bare layer: where it stands, which taps it takes,
 * what a hit adds to the layer, and how its status effects follow the battle. The sprite is
 * created from a side and a slot only, so in the status test it has to find its model through the
 * running battle. The model must therefore be active in that slot before the visuals are
 * refreshed.
 */
#include <gtest/gtest.h>

#include "HudTestSupport.h"
#include "battle/BattleTestSupport.h"
#include "battle/HeroVirtual.h"
#include "battle/view/BattleScene.h"
#include "battle/view/HeroVirtualSprite.h"
#include "battle/buffs/Buff.h"

using namespace battletest;
using namespace cocos2d;

namespace {
class BossPartViewTest : public hudtest::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        layer = CCLayer::create();
        // The layer has no parent to hold it, so it is kept alive here until TearDown() releases
        // it.
        layer->retain();
    }
    void TearDown() override {
        layer->release();
        BattleScene::purgeInstance();
        HudTest::TearDown();
    }
    HeroVirtualSprite* part(int side, int slot) {
        HeroBattleInfo info;
        info.heroId = 9001;
        return HeroVirtualSprite::create(side, slot, layer, info);
    }
    // Touches are given with y counted down from the top, so the world y is flipped on the
    // 768-point screen: 534 becomes 234.
    static bool hits(HeroVirtualSprite* s, const CCPoint& world) {
        CCTouch t;
        t.setTouchInfo(0, world.x, 768 - world.y);
        return s->isTouchInCard(&t);
    }
    CCLayer* layer = nullptr;
};
}  // namespace

TEST_F(BossPartViewTest, PartsStandInTheirColumnsAndTakeTapsWithin128Points) {
    HeroVirtualSprite* first = part(1, 0);
    HeroVirtualSprite* last = part(1, 4);
    ASSERT_TRUE(first && last);
    // Columns are 192 apart around the centre, so slots 0 and 4 stand two columns out: 512 - 384 =
    // 128 and 512 + 384 = 896.
    EXPECT_TRUE(first->getPosition().equals(ccp(512 - 384, 384 + 100)));
    EXPECT_TRUE(last->getPosition().equals(ccp(512 + 384, 384 + 100)));
    EXPECT_TRUE(first->getHomePosition().equals(first->getPosition()));
    EXPECT_EQ(first->getZOrder(), HeroVirtualSprite::kPartZOrder);
    // An enemy part takes taps around a point 50 above its position. The offsets of 120 and 130
    // lie on either side of the radius of 128.
    CCPoint centre = ccpAdd(first->getPosition(), ccp(0, 50));
    EXPECT_TRUE(hits(first, ccpAdd(centre, ccp(120, 0))));
    EXPECT_FALSE(hits(first, ccpAdd(centre, ccp(130, 0))));
    HeroVirtualSprite* own = part(0, 2);
    // The own side is mirrored, with its tap centre 50 below. This point is 170 from the position
    // itself, so it hits only if the offset is applied downwards.
    EXPECT_TRUE(hits(own, ccpAdd(own->getPosition(), ccp(0, -50 - 120))));
    // The target corners show only while the part is marked.
    own->showTargetMarks();
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(own->getChildByTag(HeroVirtualSprite::kCornerTag + i)->isVisible());
    own->hideTargetMarks();
    EXPECT_FALSE(own->getChildByTag(HeroVirtualSprite::kCornerTag + 3)->isVisible());
}

TEST_F(BossPartViewTest, CriticalHitShowsItsTextAndTheYellowNumber) {
    HeroVirtualSprite* s = part(1, 2);
    // The layer may already have children, so additions are measured against this count.
    unsigned before = layer->getChildrenCount();
    s->showHit(-250, 2);
    std::vector<std::string> numbers;
    int sprites = 0;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(layer->getChildren(), o) {
        if (auto* label = dynamic_cast<CCLabelAtlas*>(o))
            numbers.push_back(label->getString());
        else if (dynamic_cast<CCSprite*>(o))
            ++sprites;
    }
    EXPECT_EQ(layer->getChildrenCount(), before + 2);
    // The label's text has a dot in place of the minus sign, so -250 reads ".250".
    EXPECT_EQ(numbers, std::vector<std::string>{".250"});
    EXPECT_EQ(sprites, 1);  // the critical text
    s->showHeal(0);         // nothing for no heal
    EXPECT_EQ(layer->getChildrenCount(), before + 2);
}

TEST_F(BossPartViewTest, StatusVisualsFollowThePartsStatuses) {
    DataManager* dm =
        startBattle(fiveHeroes(0), {}, info({{"skip_ready_go", "true"}, {"enemy_type", "2"}}), false);
    // The remote side starts without heroes; the boss and its part are put there by hand.
    auto* boss = new FakeBoss();
    dm->getSide(1)->setBoss(boss);
    HeroBattleInfo partInfo;
    partInfo.heroId = 1;
    partInfo.hp = 1000;
    auto* partModel = new HeroVirtual(1, 1, nullptr, partInfo, boss);
    dm->getSide(1)->addToFirstRow(partModel, 1);
    // Being in the row is not enough: the part is also made the active hero of slot 1, where
    // getHero(1, 1) and the sprite look for it.
    dm->getSide(1)->setActiveHero(partModel, 1);
    Hero* target = dm->getHero(1, 1);
    ASSERT_EQ(target, partModel);
    HeroVirtualSprite* s = part(1, 1);
    // Status 39 brings the burn visual and 41 the poison one, as the removal of 39 further down
    // shows.
    partModel->addOwnStatus(new Status(39, 100, -1), false);
    partModel->addOwnStatus(new Status(41, 100, -1), false);
    s->refreshStatusVisuals();
    EXPECT_TRUE(s->getChildByTag(HeroVirtualSprite::kBurnTag));
    EXPECT_TRUE(s->getChildByTag(HeroVirtualSprite::kPoisonTag));
    EXPECT_FALSE(s->getChildByTag(HeroVirtualSprite::kStunTag));
    CCNode* poison = s->getChildByTag(HeroVirtualSprite::kPoisonTag);
    s->refreshStatusVisuals();  // nothing twice
    // The same node must survive a refresh; a new one each time would restart its effect.
    EXPECT_EQ(s->getChildByTag(HeroVirtualSprite::kPoisonTag), poison);
    std::vector<Status*> statuses;
    target->getStatuses(statuses);
    // Ends the status in the model only. The update that follows lets the model deal with it, and
    // the refresh then removes the burn and leaves the poison node untouched.
    for (Status* st : statuses)
        if (st->type == 39) st->active = false, st->frames = 0;
    target->update(1.0f / 30);
    s->refreshStatusVisuals();
    EXPECT_FALSE(s->getChildByTag(HeroVirtualSprite::kBurnTag));
    EXPECT_EQ(s->getChildByTag(HeroVirtualSprite::kPoisonTag), poison);
}
