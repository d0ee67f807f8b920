// The item card widget: its looks by type code and size, its badges and drag decorations, and the
// taps it reports to its listener.
#include <climits>
#include <string>
#include <vector>

#include "home/CGameItemCard.h"
#include "home/CardLabels.h"
#include "home/CardSceneTest.h"
#include "home/EquipCard.h"
#include "home/Gem.h"
#include "home/HomeCard.h"
#include "home/ItemCardInfoLayer.h"
#include "home/Recipe.h"
#include "ui/CGameStrokeLabel.h"
#include "ui/eye/PlayerEye.h"

// Builds cards from a type code or an item object and checks which parts they get: background,
// badges, banner, stars and drag decorations. A look is chosen by type and size, and a type
// without a look gives null instead of a card. For taps the card is put under the fixture's root
// and reports to a listener, which is either a small log or another card that opens the detail
// popup. Optional parts may be absent, and the setters have to cope with that.
USING_NS_CC;

namespace {

class ItemCardTest : public hometest::CardSceneTest {};

// Stands in for the screen that owns the cards and keeps the tapped nodes in order. It does not
// retain them, so the pointers are good for comparing while the cards live.
struct TapLog : MoveDelegate {
    std::vector<CCNode*> taps;
    void onCardTapped(CCNode* node) override { taps.push_back(node); }
};

// The badge needs three things together: a type that shows counts, a count above 1 and the
// caller's wish. The table breaks one of them at a time: one gem, two gems not asked for, five of
// a recipe.
TEST_F(ItemCardTest, CountBadgeOnlyForSmallStacksShownWithTheirCount) {
    const struct {
        int type, count;
        bool showCount, badge;
    } cases[] = {
        {2, 1, true, false},  // one gem
        {2, 2, false, false}, // count not asked for
        {2, 3, true, true},   {4, 5, true, true},
        {6, 5, true, false},  // recipes never show a count
    };
    for (const auto& c : cases) {
        // The id depends on the type, because it has to exist in that type's own data: 101 for
        // recipes, 1 for gems, 31 for type 4.
        HomeCardDelegate* item = HomeData::createItem(-1, c.type, c.type == 6 ? 101 : c.type == 2 ? 1 : 31, c.count,
                                                      1, 1, false);
        // For type 6 the item is replaced by a Recipe made by hand, with its count set afterwards
        // since the constructor takes none.
        if (c.type == 6) {
            item = new Recipe(-1, 101);
            item->autorelease();
            item->setCount(c.count);
        }
        ASSERT_NE(nullptr, item) << c.type;
        CGameItemCard* card = CGameItemCard::create(item, false, 0, c.showCount);
        ASSERT_NE(nullptr, card) << c.type;
        EXPECT_EQ(c.badge, card->getCountBadge() != nullptr) << c.type << " x" << c.count;
        if (c.badge) {
            EXPECT_EQ(std::to_string(c.count), cardui::labelText(card->getCountLabel()));
        }
        // The card takes its width from the background, so layouts that ask the card for its size
        // get the visible frame.
        EXPECT_EQ(card->getBackground()->getContentSize().width, card->getContentSize().width);
    }
}

// Null has several causes here: a type without a look, an unknown code, a look without an icon,
// and a currency for which no item object can be made. Callers of create and createByType have to
// check the result.
TEST_F(ItemCardTest, TypesWithoutALookGiveNoCard) {
    auto* none = HomeItem::create(0, 1, 1, 1);
    EXPECT_EQ(nullptr, CGameItemCard::create(none, false, 0, true));
    EXPECT_EQ(nullptr, CGameItemCard::createByType(99, 1, 1, false, 1, 1));
    EXPECT_EQ(nullptr, CGameItemCard::create(HomeItem::create(25, 1, 1, 1), false, 0, true)) << "no icon for the code";
    CGameItemCard* coins = CGameItemCard::createByType(11, 0, 300, false, 1, 1);
    EXPECT_EQ(nullptr, coins) << "currencies have no item class of their own";
    CGameItemCard* capacity = CGameItemCard::createByType(20, 0, 5, true, 1, 1);
    ASSERT_NE(nullptr, capacity);
    EXPECT_FLOAT_EQ(0.75f, capacity->getIcon()->getScale());
}

TEST_F(ItemCardTest, BannerShowsTheLevelBandAndThePart) {
    const struct {
        int limit, band, inBand;
    } bands[] = {{20, 1, 20}, {21, 2, 1}, {40, 2, 20}, {41, 3, 1}, {5, 1, 5}, {0, 1, 0}};
    // Bands are 20 levels wide and count from 1. Level 40 still closes band 2 as its 20th level,
    // and 41 opens band 3 as its first. Level 0 stays in band 1 with 0 inside it.
    for (const auto& b : bands) {
        int band = 0, inBand = 0;
        CGameItemCard::levelBand(b.limit, band, inBand);
        EXPECT_EQ(b.band, band) << b.limit;
        EXPECT_EQ(b.inBand, inBand) << b.limit;
    }
    CGameItemCard* weapon40 = CGameItemCard::createByType(26, 4, 1, false, 1, 1);
    ASSERT_NE(nullptr, weapon40);
    // The banner joins the two numbers of levelBand, so "2-20" stands for a limit of 40 and "3-1"
    // for 41. The helm's "2-1" is 21.
    EXPECT_EQ("Lv 2-20", cardui::labelText(weapon40->getBannerLevelLabel()));
    EXPECT_EQ("Weapon", cardui::labelText(weapon40->getBannerPartLabel()));
    CGameItemCard* weapon41 = CGameItemCard::createByType(26, 5, 1, true, 1, 1);
    ASSERT_NE(nullptr, weapon41);
    EXPECT_EQ("Lv 3-1", cardui::labelText(weapon41->getBannerLevelLabel()));
    // The big card places its banner text differently from the small one.
    EXPECT_FLOAT_EQ(-100, weapon41->getBannerLevelLabel()->getPositionX());
    CGameItemCard* helm = CGameItemCard::createByType(24, 701, 1, false, 1, 1);
    ASSERT_NE(nullptr, helm);
    EXPECT_EQ("Lv 2-1", cardui::labelText(helm->getBannerLevelLabel()));
    EXPECT_EQ("Helm", cardui::labelText(helm->getBannerPartLabel()));
}

// A star stands for each 20 levels begun, and the label shows the level within the last star: 21
// gives two stars and "1". For INT_MAX, 2147483646 / 20 is 107374182 with 6 left over, which makes
// 107374183 stars and "7".
TEST_F(ItemCardTest, HeroCardsShowTheLevelInItsStarAndOneStarPerTwentyLevels) {
    const struct {
        int level;
        const char* label;
        int stars;
    } cases[] = {{1, "1", 1}, {20, "20", 1}, {21, "1", 2}, {120, "20", 6},
                 // a record's level at the int's limits: below 1 it shows as level 1
                 {0, "1", 1}, {INT_MIN, "1", 1}, {INT_MAX, "7", 107374183}};
    for (const auto& c : cases) {
        for (bool big : {false, true}) {
            CGameItemCard* card = CGameItemCard::createByType(15, 11, 1, big, c.level, 1);
            ASSERT_NE(nullptr, card);
            EXPECT_EQ(c.label, cardui::labelText(card->getLevelLabel())) << c.level;
            EXPECT_EQ(c.stars, card->getFilledStars()) << c.level;
            // The raw level is kept even where the display treats it as 1, so getLevel returns 0
            // or INT_MIN unchanged.
            EXPECT_EQ(c.level, card->getLevel());
        }
    }
    // A big hero card has two sides, and the front is showing at first. Its frame hangs under the
    // front node, so looking for the background tag among the card's direct children finds
    // nothing.
    CGameItemCard* big = CGameItemCard::createByType(15, 11, 1, true, 30, 2);
    EXPECT_TRUE(big->hasSkillPanel());
    EXPECT_EQ(5, big->getSkillInfo().skillId);
    ASSERT_NE(nullptr, big->getFrontNode());
    EXPECT_FALSE(big->getBackNode()->isVisible());
    EXPECT_EQ(big->getFrontNode(), big->getBackground()->getParent()) << "the frame lies on the front layer";
    EXPECT_EQ(nullptr, big->getChildByTag(CGameItemCard::kBackgroundTag));
}

// An empty place is still a card object, with no children and a zero size. The setters are called
// on it to show that they pass over missing parts instead of using a null pointer or creating the
// part.
TEST_F(ItemCardTest, AnEmptySmallHeroCardHasNoChildren) {
    auto* empty = new HomeCard(0, 11, 1, 1, 0, 0);
    empty->autorelease();
    CGameItemCard* card = CGameItemCard::create(empty, false, 0, true);
    ASSERT_NE(nullptr, card);
    EXPECT_EQ(0u, card->getChildrenCount());
    card->setContentVisible(false);
    EXPECT_EQ(0u, card->getChildrenCount());
    EXPECT_TRUE(card->getContentSize().equals(CCSizeZero));
    card->setCountText(4);  // parts the card has not: nothing happens
    card->setNewIconVisible(true);
}

TEST_F(ItemCardTest, ContentVisibilityAndTheNewBadge) {
    HomeCardDelegate* gem = HomeData::createItem(-1, 2, 1, 4, 1, 1, true);
    CGameItemCard* card = CGameItemCard::create(gem, false, 0, true);
    ASSERT_NE(nullptr, card);
    ASSERT_NE(nullptr, card->getNewBadge());
    EXPECT_TRUE(card->getNewBadge()->isVisible());
    // The badge is hidden and not removed, so it can be shown again and the pointer stays valid.
    card->setNewIconVisible(false);
    EXPECT_FALSE(card->getNewBadge()->isVisible());
    card->setContentVisible(false);
    EXPECT_FALSE(card->getBackground()->isVisible());
    // The name is a stroke label that draws through an inner text label, and it is that inner
    // label's flag that gets switched.
    EXPECT_FALSE(static_cast<CGameStrokeLabel*>(card->getNameLabel())->getTextLabel()->isVisible());
    EXPECT_FALSE(card->getCountBadge()->isVisible());
    // Hiding the content takes away the background, the name and the count badge but leaves the
    // icon.
    EXPECT_TRUE(card->getIcon()->isVisible()) << "the icon stays";
    card->setContentVisible(true);
    EXPECT_TRUE(card->getBackground()->isVisible());
    card->setCountVisible(false);
    EXPECT_FALSE(card->getCountLabel()->isVisible());
    EXPECT_FLOAT_EQ(0.0f, card->getBackground()->getVertexZ());
    card->setCountText(12);
    EXPECT_EQ("12", cardui::labelText(card->getCountLabel()));
}

// Every look draws its texts over its own pictures: the kind badge over the banner's texts, the
// count badge under the count, the star slots (z 100) under a hero's level.
TEST_F(ItemCardTest, EveryLookDrawsItsTextsOverItsOwnPictures) {
    const struct {
        int type, id, count;
        bool big;
    } looks[] = {{2, 1, 3, false}, {4, 31, 5, false}, {24, 701, 1, false}, {26, 4, 1, false}, {24, 701, 1, true},
                 {15, 11, 1, false}, {15, 11, 1, true},  {16, 1, 1, false},  {16, 1, 1, true}};
    for (const auto& look : looks) {
        // Level 60 gives a hero three stars and the two-digit label "20", so the level text has to
        // stay readable above a wide label and several stars.
        CGameItemCard* card = CGameItemCard::createByType(look.type, look.id, look.count, look.big, 60, 1);
        ASSERT_NE(nullptr, card) << look.type;
        // Each card gets a scene of its own, in the middle of the 1000 by 1000 view, so a finding
        // can come from nothing but the card's own parts.
        CCScene* scene = CCScene::create();
        card->setPosition(ccp(500, 500));
        scene->addChild(card);
        std::vector<std::string> covered;
        // The checker may report other rules too; these are left out because drawing order is the
        // sole subject here.
        for (const eye::Finding& f : eye::PlayerEye().check(scene, nullptr, CCSizeMake(1000, 1000)))
            if (f.rule == "covered") covered.push_back(eye::PlayerEye::format(f));
        // covered.front() needs a non-empty vector. That holds because gtest evaluates the
        // streamed message when the expectation fails, and it fails just when something was found.
        EXPECT_TRUE(covered.empty()) << look.type << (look.big ? " big: " : " small: ") << covered.front();
    }
}

// State 2 adds the trail, 3 adds the fire and 1 takes the trail away but not the fire. A number
// without decorations, such as 7, is still stored.
TEST_F(ItemCardTest, DragStatesAddAndRemoveTheirDecorations) {
    CGameItemCard* card = CGameItemCard::createByType(15, 11, 1, false, 5, 1);
    ASSERT_NE(nullptr, card);
    card->setDragState(2);
    ASSERT_NE(nullptr, card->getChildByTag(CGameItemCard::kDragTrailTag));
    EXPECT_FLOAT_EQ(-28, card->getChildByTag(CGameItemCard::kDragTrailTag)->getPositionY());
    card->setDragState(3);
    CCNode* fire = card->getFireEffect();
    ASSERT_NE(nullptr, fire);
    card->setDragState(1);
    EXPECT_EQ(nullptr, card->getChildByTag(CGameItemCard::kDragTrailTag));
    EXPECT_EQ(card, fire->getParent()) << "the plain state leaves the fire in place";
    card->setDragState(7);
    EXPECT_EQ(7, card->getDragState());
    CGameItemCard* gem = CGameItemCard::createByType(2, 1, 1, false, 1, 1);
    gem->setDragState(2);
    // The trail's height depends on the look: 2 for a gem against -28 for a small hero card.
    EXPECT_FLOAT_EQ(2, gem->getChildByTag(CGameItemCard::kDragTrailTag)->getPositionY());
}

// A tap counts when both its start and its end lie on the card, and when there is a listener and
// no hidden ancestor. The conditions are broken one after another, with one good tap in between to
// show that the card does work.
TEST_F(ItemCardTest, TapsReachTheListenerOnlyWhenTheyBeginAndEndOnTheBackground) {
    TapLog log;
    CGameItemCard* card = CGameItemCard::createByType(2, 1, 1, false, 1, 1);
    card->setPosition(ccp(300, 300));
    card->setTouchEnabled(true);
    root->addChild(card);
    const CCPoint on = ccp(300, 300), off = ccp(600, 600);

    tapAt(on);
    EXPECT_TRUE(log.taps.empty()) << "a card without a listener claims no touch";
    card->listener = &log;
    touch(kCCTouchPhaseBegan, on);
    touch(kCCTouchPhaseEnded, off);
    EXPECT_TRUE(log.taps.empty()) << "released off the card";
    tapAt(on);
    ASSERT_EQ(1u, log.taps.size());
    EXPECT_EQ(card, log.taps[0]);
    CCNode* hidden = CCNode::create();
    root->addChild(hidden);
    // Removing the card from its parent drops the parent's reference, which could be the last one.
    // The extra retain keeps it alive until the new parent holds it.
    card->retain();
    card->removeFromParentAndCleanup(false);
    hidden->addChild(card);
    card->release();
    // The card's own flag stays visible and its position is unchanged, because the new parent
    // stands at the origin. Only a look up the chain of parents can tell that it is hidden.
    hidden->setVisible(false);
    tapAt(ccp(300, 300));
    EXPECT_EQ(1u, log.taps.size()) << "an invisible ancestor hides the card from touches";
}

TEST_F(ItemCardTest, CommanderAndBigHeroCardsTakeNoTouch) {
    TapLog log;
    for (CGameItemCard* card : {CGameItemCard::createByType(16, 3, 1, false, 1, 1),
                                CGameItemCard::createByType(16, 3, 1, true, 1, 1),
                                CGameItemCard::createByType(15, 11, 1, true, 1, 1)}) {
        ASSERT_NE(nullptr, card);
        card->listener = &log;
        card->setTouchEnabled(true);
        // The card is placed exactly where the tap lands and is removed after its turn, so the
        // next one is tapped without another card in the way.
        card->setPosition(ccp(512, 384));
        root->addChild(card);
        tapAt(ccp(512, 384));
        card->removeFromParentAndCleanup(true);
    }
    EXPECT_TRUE(log.taps.empty());
    CGameItemCard* commander = CGameItemCard::createByType(16, 3, 1, false, 1, 1);
    // The small commander card has a zero size, so a layout cannot take its spacing from it.
    EXPECT_TRUE(commander->getContentSize().equals(CCSizeZero));
}

// Here the card is itself the listener. The popup goes to the parent of its parent, so it can lie
// above the siblings the card shares its parent with.
TEST_F(ItemCardTest, AsAListenerTheCardOpensTheTappedItemsDetailAboveItsParent) {
    CCNode* holder = CCNode::create();
    CCNode* parent = CCNode::create();
    root->addChild(holder);
    holder->addChild(parent);
    CGameItemCard* card = CGameItemCard::createByType(2, 1, 1, false, 1, 1);
    // A known priority makes the popup's value traceable: -10 - 60 = -70. In cocos2d-x a lower
    // number is served first, so the popup gets touches ahead of the cards beneath it.
    card->setTouchPriority(-10);
    parent->addChild(card);
    CGameItemCard* tapped = CGameItemCard::createByType(4, 31, 2, false, 1, 1);
    // The tapped node carries its item as user data, so the handler, which receives a bare CCNode,
    // has a way to reach it.
    tapped->setUserData(tapped->getItem());
    tapped->setPosition(ccp(200, 150));
    parent->addChild(tapped);

    card->onCardTapped(tapped);
    ItemCardInfoLayer* popup = nullptr;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(holder->getChildren(), o) if (auto* p = dynamic_cast<ItemCardInfoLayer*>(o)) popup = p;
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(1001, popup->getZOrder());
    EXPECT_EQ(-70, popup->getTouchPriority());
    EXPECT_EQ(tapped->getItem(), popup->getItem());
    // The popup remembers where the tapped card stands, not where the listening card does.
    EXPECT_TRUE(popup->getOpenedFrom().equals(ccp(200, 150)));
}

}  // namespace
