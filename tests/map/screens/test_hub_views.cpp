// The hub's small views: the menu item bar's layout and swap, the player portrait, the world
// boss's card and its segmented HP bar.
#include "HubFixture.h"
#include <climits>
#include <cmath>

#include "map/HPProgressNode.h"
#include "map/MenuItemView.h"
#include "map/screens/BossDungeonUI.h"
#include "session/statusbar/PlayerPortrait.h"
#include "ui/TimerLabel.h"

// These tests build each view directly, without entering the hub, then drive it through its public
// calls and compare what it reports. The fixture supplies root, which puts a view on stage, the
// player record, the director, and frames() and seconds(), which let actions run. Done counts
// callbacks, so a test can tell a call that came from one that did not. The boss tests start from
// one healthy bossStatus() and change the fields a case is about, often through a table of inputs
// and expected results.
USING_NS_CC;

namespace {

using maptest::HubTest;

class Done : public CCObject {
public:
    void onDone() { ++calls; }
    int calls = 0;
};

// The width matches the one the bars are created with. The height of 100 differs from the 150 the
// bar gives its items, so the layout test can see the resize.
CCNode* itemNode() {
    CCNode* node = CCNode::create();
    node->setContentSize(CCSizeMake(118, 100));
    return node;
}

TEST_F(HubTest, ItemBarCentresItsRow) {
    MenuItemView* bar = MenuItemView::create(CCSizeMake(118, 134));
    ASSERT_NE(nullptr, bar);
    root->addChild(bar);
    // One item sits on the screen's centre; five span 5 * 118 + 4 * 59 points around it.
    EXPECT_FLOAT_EQ(512, bar->layoutX(0, 1));
    // Neighbours stand 118 + 59 = 177 apart, so five centres span 708: the first is at 512 - 354 =
    // 158 and the last at 866. Adding one item width gives the full row of 826.
    float first = bar->layoutX(0, 5), last = bar->layoutX(4, 5);
    EXPECT_FLOAT_EQ(5 * 118 + 4 * 59, last - first + 118);
    EXPECT_FLOAT_EQ(512, (first + last) / 2);
    // The null item must take no place: the item added next still ends up alone on the centre at
    // 512, as index 0.
    bar->addItem(nullptr);
    CCNode* item = itemNode();
    bar->addItem(item);
    // addItem() only queues an item. It stays hidden in the pending row until show() moves that
    // row in.
    EXPECT_FALSE(item->isVisible());
    EXPECT_FLOAT_EQ(150, item->getContentSize().height);
    // Without animation the row is in place when show() returns, so no frame has to run before the
    // checks.
    bar->show(false);
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(ccp(512, MenuItemView::kRowY), item->getPosition());
    EXPECT_EQ(0u, bar->getPending()->count());
    // With one item shown, 1 is the first index past the end. Indexes out of range on either side
    // give the zero point instead of reading the array.
    EXPECT_EQ(CCPointZero, bar->getItemWorldPosition(1));
    EXPECT_EQ(CCPointZero, bar->getItemWorldPosition(-1));
    EXPECT_EQ(ccp(512, MenuItemView::kRowY), bar->getItemWorldPosition(0));
}

TEST_F(HubTest, ItemBarSwapsRowsAndTellsItsOwner) {
    MenuItemView* bar = MenuItemView::create(CCSizeMake(118, 134));
    root->addChild(bar);
    Done done;
    bar->setDoneCallback(&done, nullptr);
    bar->setDoneCallback(&done, callfunc_selector(Done::onDone));
    // Nothing shown: nothing slides in and nobody is told.
    bar->addItem(itemNode());
    bar->show(true);
    // A second is longer than the whole swap further down, so a callback that was merely late
    // would be counted too.
    seconds(1);
    EXPECT_EQ(0, done.calls);
    EXPECT_EQ(0u, bar->getShown()->count());
    bar->clear();
    CCNode* old = itemNode();
    // The swap takes old off the bar, which drops the bar's reference. This extra one keeps the
    // node alive until its parent has been checked.
    old->retain();
    bar->addItem(old);
    bar->show(false);
    CCNode* a = itemNode();
    CCNode* b = itemNode();
    bar->addItem(a);
    bar->addItem(b);
    bar->show(true);
    // The swap has two phases. The old row leaves first while the new one stays hidden, and by 0.3
    // seconds the old row is gone and the new one visible. The owner is told only once the new row
    // has arrived, hence no call yet at that point and exactly one 0.4 seconds later.
    frames(1);
    EXPECT_FALSE(a->isVisible());
    seconds(0.3);
    EXPECT_EQ(nullptr, old->getParent());
    old->release();
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(0, done.calls);
    seconds(0.4);
    EXPECT_EQ(1, done.calls);
    EXPECT_EQ(2u, bar->getShown()->count());
    // Two items stand 88.5 either side of the centre, so b rests at 600.5.
    EXPECT_FLOAT_EQ(bar->layoutX(1, 2), b->getPositionX());
    // Replacing a shown item keeps its place in the row; an item not shown is ignored.
    CCNode* c = itemNode();
    // The first argument was never in the row, so c must not be attached to the bar either.
    bar->replaceItem(itemNode(), c);
    EXPECT_EQ(nullptr, c->getParent());
    bar->replaceItem(a, c);
    EXPECT_EQ(c, bar->getShown()->objectAtIndex(0));
    EXPECT_EQ(bar, c->getParent());
}

TEST_F(HubTest, PortraitNameVipAndTitle) {
    PlayerPortrait* portrait = PlayerPortrait::create(3);
    ASSERT_NE(nullptr, portrait);
    root->addChild(portrait);
    EXPECT_EQ(ccp(0, 0.5f), portrait->getAnchorPoint());
    EXPECT_FLOAT_EQ(0.81f, portrait->getHead()->getScale());
    // A name wider than 168 points is squeezed, never cut.
    player->setNickname(CCString::create("A nickname far wider than the frame allows"));
    portrait->rebuildHeadAndName();
    // The pointer is taken once and read again after the next rebuild, so a rebuild has to keep
    // this label and change only its text and scale.
    CCLabelTTF* name = portrait->getNameLabel();
    EXPECT_STREQ("A nickname far wider than the frame allows", name->getString());
    // The content size leaves the scale out, so the product is the drawn width. A text 336 wide,
    // for example, would get a scaleX of 0.5.
    EXPECT_FLOAT_EQ(168, name->getContentSize().width * name->getScaleX());
    EXPECT_FLOAT_EQ(1, name->getScaleY());
    player->setNickname(CCString::create("Ayla"));
    portrait->rebuildHeadAndName();
    // A short name must undo the squeeze the long one left on the same label.
    EXPECT_FLOAT_EQ(1, name->getScaleX());
    // VIP level 0 keeps the badge hidden, even after a VIP notification.
    EXPECT_FALSE(portrait->getVipBadge()->isVisible());
    CCNotificationCenter::sharedNotificationCenter()->postNotification("MSG_VIP_EXP_CHANGED");
    EXPECT_FALSE(portrait->getVipBadge()->isVisible());
    EXPECT_FALSE(portrait->getVipLabel()->isVisible());
    // A PvP title brings the rank icon with its label; none takes it away.
    player->setRankScore(350);
    // Guards the case itself: if 350 points earned no tier, the icon checks below would fail for
    // the wrong reason.
    ASSERT_NE(0, player->getRankTier());
    CCNotificationCenter::sharedNotificationCenter()->postNotification("MSG_RANK_SCORE_CHANGED");
    ASSERT_NE(nullptr, portrait->getRankIcon());
    ASSERT_NE(nullptr, portrait->getTitleLabel());
    // The label hangs on the icon, so removing the icon takes both. The getters must then return
    // null, not pointers to removed nodes.
    EXPECT_EQ(portrait->getRankIcon(), portrait->getTitleLabel()->getParent());
    player->setRankScore(0);
    CCNotificationCenter::sharedNotificationCenter()->postNotification("MSG_RANK_SCORE_CHANGED");
    EXPECT_EQ(nullptr, portrait->getRankIcon());
    EXPECT_EQ(nullptr, portrait->getTitleLabel());
}

TEST_F(HubTest, PortraitTouchFollowsItsSwitchAndPriority) {
    PlayerPortrait* portrait = PlayerPortrait::create(3);
    portrait->setTouchEnabled(true);
    // Switching touch on before the portrait is on stage only records the wish. The handler is
    // registered when the portrait enters.
    EXPECT_EQ(nullptr, director->getTouchDispatcher()->findHandler(portrait));
    root->addChild(portrait);
    // A priority set while the handler is registered has to reach that handler, not just the
    // portrait's own field.
    portrait->setTouchPriority(-1);
    CCTouchHandler* handler = director->getTouchDispatcher()->findHandler(portrait);
    ASSERT_NE(nullptr, handler);
    EXPECT_EQ(-1, handler->getPriority());
    portrait->setTouchEnabled(false);
    EXPECT_EQ(nullptr, director->getTouchDispatcher()->findHandler(portrait));
    portrait->setTouchEnabled(true);
    // Leaving the stage unregisters even with the switch still on. No frame has run since
    // create(), so the autorelease pool still holds the portrait for the lookup.
    portrait->removeFromParent();
    EXPECT_EQ(nullptr, director->getTouchDispatcher()->findHandler(portrait));
}

// A boss that is present, alive at 600 of 1000 and on a cycle of 3600. The user's cooldown and the
// start times are left as the struct sets them.
WorldBossStatus bossStatus() {
    WorldBossStatus s;
    s.bossId = 8003;
    s.status = 1;
    s.maxHp = 1000;
    s.hp = 600;
    s.userHitTotal = 4;
    s.dungeonId = 5;
    s.refreshCd = 3600;
    return s;
}

TEST_F(HubTest, BossCardByTheBossesState) {
    EXPECT_EQ(nullptr, BossDungeonUI::create(nullptr));
    // The order of the decisions shows in the rows: absence and death lock the card whatever the
    // cooldown, and only a living boss looks at userCd. Cooling down disables the card without a
    // lock and hides the name while the clock shows.
    const struct {
        int status, hp, userCd;
        bool enabled, lock, nameShown, clockShown, returnTimer;
    } cases[] = {
        {0, 600, 0, false, true, true, false, true},   // absent
        {1, 0, 0, false, true, true, true, true},      // dead, even with no cooldown
        {1, 600, 0, true, false, true, false, false},  // ready
        {1, 600, 30, false, false, false, true, false},  // cooling down
    };
    for (const auto& c : cases) {
        WorldBossStatus s = bossStatus();
        s.status = c.status;
        s.hp = c.hp;
        s.userCd = c.userCd;
        BossDungeonUI* card = BossDungeonUI::create(&s);
        ASSERT_NE(nullptr, card);
        EXPECT_EQ(c.enabled, card->isEnabled()) << c.status << c.hp << c.userCd;
        EXPECT_EQ(c.lock, card->getChildByTag(BossDungeonUI::kLockTag) != nullptr) << c.status << c.hp;
        EXPECT_EQ(c.nameShown, card->getNameLabel()->isVisible()) << c.status << c.hp << c.userCd;
        EXPECT_EQ(c.returnTimer, card->getReturnTimer() != nullptr) << c.status << c.hp;
        EXPECT_EQ(5, card->getDungeonId());
        // The touch switch stays on in each state. A disabled card refuses the tap in
        // ccTouchBegan() instead.
        EXPECT_TRUE(card->isTouchEnabled());
    }
}

TEST_F(HubTest, BossCardHpBarStaysWithinItsSegments) {
    // 500 of 1000 is half, so five of ten segments. 2000000000 over 1 as a percentage is 2e11,
    // beyond an int, so the ratio has to be limited before it is converted. A maximum of 0 or less
    // gives an empty bar, as does negative hp.
    const struct {
        int hp, maxHp;
        unsigned segments;
    } cases[] = {
        {20000000, 1, 10}, {2000000000, 1, 10}, {600, 0, 0}, {600, -5, 0}, {-600, 1000, 0}, {500, 1000, 5},
    };
    for (const auto& c : cases) {
        WorldBossStatus s = bossStatus();
        s.hp = c.hp;
        s.maxHp = c.maxHp;
        BossDungeonUI* card = BossDungeonUI::create(&s);
        ASSERT_NE(nullptr, card);
        CCArray* segments = card->getHpBar()->getSegments()->getChildren();
        // A node has no child array until its first child is added, so null here means no
        // segments.
        EXPECT_EQ(c.segments, segments ? segments->count() : 0) << c.hp << " / " << c.maxHp;
    }
}

TEST_F(HubTest, ReturnCountdownOfAnAbsentOrDeadBoss) {
    WorldBossStatus s = bossStatus();
    s.status = 0;
    s.nextStartTime = 5000;
    // An absent boss ignores the cycle: 5000 - 4000 leaves 1000.
    EXPECT_EQ(1000, BossDungeonUI::returnCountdown(s, 4000));
    s.status = 1;
    s.startTime = 1000;
    // The time left is the cycle minus the time elapsed in it. At 8500, 7500 have elapsed, 300
    // into the third cycle, leaving 3300. At 4600 a cycle has just ended, so a full 3600 is left,
    // not 0. At 400 the elapsed time is -600, which wraps to 3000 and leaves 600.
    const struct {
        int refreshCd, now, left;
    } cases[] = {
        {3600, 1000, 3600}, {3600, 1600, 3000}, {3600, 4600, 3600}, {3600, 8500, 3300},
        // A cycle of 0 has no phase: the boss returns at once instead of dividing by nothing.
        {0, 1600, 0}, {-5, 1600, 0},
        // A clock behind the start still counts down within one cycle.
        {3600, 400, 600},
        // Times whose difference is beyond an int.
        {3600, INT_MIN, 1848},  // (1000 - INT_MIN) mod 3600
    };
    for (const auto& c : cases) {
        s.refreshCd = c.refreshCd;
        EXPECT_EQ(c.left, BossDungeonUI::returnCountdown(s, c.now)) << c.refreshCd << " " << c.now;
    }
    s.status = 0;
    s.nextStartTime = INT_MAX;
    // INT_MAX + 100 does not fit an int, so the result stops at INT_MAX instead of turning
    // negative.
    EXPECT_EQ(INT_MAX, BossDungeonUI::returnCountdown(s, -100));
    s.status = 1;
    // A dead boss with no cycle must still get a card and a return timer, although its countdown
    // is 0.
    s.hp = 0;
    s.refreshCd = 0;
    BossDungeonUI* card = BossDungeonUI::create(&s);
    ASSERT_NE(nullptr, card);
    ASSERT_NE(nullptr, card->getReturnTimer());
}

TEST_F(HubTest, BossCardTakesTapsInsideItsRectangleOnly) {
    WorldBossStatus s = bossStatus();
    BossDungeonUI* card = BossDungeonUI::create(&s);
    Done done;
    card->setTapCallback(&done, callfunc_selector(Done::onDone));
    card->setPosition(ccp(512, 384));
    root->addChild(card);
    card->setTouchPriority(-130);
    // The points at 234 and 236 bracket the card's side edge, which puts half its width between
    // them. The last point lies below the card.
    const struct {
        float x, y;
        bool taken;
    } cases[] = {{512, 384, true}, {512 + 234, 384, true}, {512 + 236, 384, false}, {512, 384 - 56, false}};
    for (const auto& c : cases) {
        CCTouch touch;
        // Touches carry UI coordinates with y counted from the top, so the scene point is
        // converted first.
        CCPoint gl = director->convertToUI(ccp(c.x, c.y));
        touch.setTouchInfo(1, gl.x, gl.y);
        bool taken = card->ccTouchBegan(&touch, nullptr);
        EXPECT_EQ(c.taken, taken) << c.x << " " << c.y;
        if (taken) card->ccTouchEnded(&touch, nullptr);
    }
    EXPECT_EQ(2, done.calls);
    // The centre point was taken a moment ago, so only the disabled state can explain the refusal.
    card->setEnabled(false);
    CCTouch touch;
    CCPoint gl = director->convertToUI(ccp(512, 384));
    touch.setTouchInfo(1, gl.x, gl.y);
    EXPECT_FALSE(card->ccTouchBegan(&touch, nullptr));
}

TEST_F(HubTest, HpBarSegmentsAndLowHpText) {
    HPProgressNode* bar = HPProgressNode::create();
    ASSERT_NE(nullptr, bar);
    // The ratio of 0.005 lies under the threshold of 1.5, yet with no text to show the label falls
    // back to the percentage.
    bar->setLowHpText(nullptr, 1.5f);
    bar->setPercent(0.005f);
    EXPECT_STREQ("0%", bar->getLabel()->getString());
    bar->setLowHpText("Nearly down", 0.01f);
    // Each segment stands for a tenth. 0.35 is 3.5 segments: three full ones and a fourth at scale
    // 0.5. 0.3 must give exactly three, although the float is a hair above it and could leave a
    // sliver of a fourth.
    const struct {
        float ratio;
        const char* text;
        unsigned segments;
        float lastScale;
    } cases[] = {
        {0.005f, "Nearly down", 1, 0.05f}, {0.35f, "35%", 4, 0.5f}, {1.0f, "100%", 10, 1.0f},
        {0.0f, "Nearly down", 0, 0}, {0.3f, "30%", 3, 1.0f},
        // Out of range and not a number: the bar is full or empty, never more.
        {2e9f, "100%", 10, 1.0f}, {-3.0f, "Nearly down", 0, 0}, {std::nanf(""), "Nearly down", 0, 0},
    };
    for (const auto& c : cases) {
        // Comparisons with a NaN are false, so a limit made of comparisons alone can let it
        // through.
        bar->setPercent(c.ratio);
        EXPECT_STREQ(c.text, bar->getLabel()->getString()) << c.ratio;
        CCArray* segments = bar->getSegments()->getChildren();
        unsigned count = segments ? segments->count() : 0;
        ASSERT_EQ(c.segments, count) << c.ratio;
        if (count == 0) continue;
        auto* last = static_cast<CCNode*>(segments->lastObject());
        EXPECT_NEAR(c.lastScale, last->getScaleX(), 1e-4) << c.ratio;
        float width = bar->getSegments()->getTexture()->getContentSize().width;
        // Segments start at -187 and advance by the texture width plus a gap of 3. A partly filled
        // last one stands where a full one would.
        EXPECT_FLOAT_EQ((width + 3) * (count - 1) - 187, last->getPositionX()) << c.ratio;
    }
}

}  // namespace
