// The match's overlay over the battle: countdown colours, the passing messages replacing each
// other, the wait for the other device shown once, and the ping icons by reply time.
#include "PvpMatchFixture.h"
#include "battle/BattleSetup.h"
#include "pvp/BattleMessageLayer.h"

USING_NS_CC;
using namespace pvptest;

namespace {

class BattleMessageLayerTest : public PvpMatchTest {
protected:
    // The match and the battle parameters come before create, because the layer decides from
    // battle_type whether to build anything. The extra retain is paired with the release in
    // TearDown.
    void SetUp() override {
        PvpMatchTest::SetUp();
        match = pairedMatch();
        battleParams().battle_type = 3;
        battleParams().is_replay = false;
        CCTextureCache::setPlaceholdersEnabled(true);
        layer = BattleMessageLayer::create();
        layer->retain();
        layer->onEnter();  // actions run as on stage
    }
    void TearDown() override {
        layer->onExit();
        layer->release();
        CCTextureCache::setPlaceholdersEnabled(false);
        // The parameters are shared by the whole program, so they go back to their defaults for
        // the next test.
        battleParams() = BattleParams();
        PvpMatchTest::TearDown();
    }
    // False for a hidden child as well as a missing one. Tests that need a message to be gone
    // check getChildByTag instead.
    bool shown(int tag) const {
        CCNode* n = layer->getChildByTag(tag);
        return n && n->isVisible();
    }
    void finishActions() {
        // 200 steps of 0.05 s make 10 s, longer than any message here lasts. Short steps let
        // sequences run through their stages as they would on stage.
        for (int i = 0; i < 200; ++i) CCDirector::sharedDirector()->getActionManager()->update(0.05f);
    }
    PVPManager* match = nullptr;
    BattleMessageLayer* layer = nullptr;
};

TEST_F(BattleMessageLayerTest, TheCountdownTurnsRedFromFiveSeconds) {
    layer->showCountDown(30);
    // The label is fetched once, after the first call has created it. The later calls must update
    // this same label.
    auto* label = dynamic_cast<CCLabelTTF*>(layer->getChildByTag(BattleMessageLayer::kCountDownTag));
    ASSERT_TRUE(label);
    // 6 is the last second before the change, so it must still have full green and no blinking.
    for (int s : {29, 6}) {
        layer->showCountDown(s);
        EXPECT_EQ(label->getColor().g, 255) << s;
        EXPECT_EQ(label->numberOfRunningActions(), 0u) << s;
    }
    // Red is green at 0. Zero and negative seconds count as the end of the countdown and stay red.
    for (int s : {5, 0, -1}) {
        layer->showCountDown(s);
        EXPECT_EQ(label->getColor().g, 0) << s;
        EXPECT_GT(label->numberOfRunningActions(), 0u) << s;  // blinks on every later second
        // Ends this second's blink, so that the next check cannot pass on actions left over from
        // it.
        finishActions();
    }
    layer->removeCountDown();
    EXPECT_FALSE(layer->getChildByTag(BattleMessageLayer::kCountDownTag));
}

TEST_F(BattleMessageLayerTest, BackgroundAndForegroundMessagesReplaceEachOther) {
    layer->showOpponentEnterBackground();
    EXPECT_TRUE(shown(BattleMessageLayer::kOpponentBackgroundTag));
    layer->showOpponentEnterForeground();
    // The replaced message has to go at once, without waiting for its own fade.
    EXPECT_FALSE(layer->getChildByTag(BattleMessageLayer::kOpponentBackgroundTag));
    EXPECT_TRUE(shown(BattleMessageLayer::kOpponentForegroundTag));
    layer->showOpponentEnterBackground();
    EXPECT_FALSE(layer->getChildByTag(BattleMessageLayer::kOpponentForegroundTag));
    finishActions();  // 2 s and a fade: gone by itself
    EXPECT_FALSE(layer->getChildByTag(BattleMessageLayer::kOpponentBackgroundTag));
}

TEST_F(BattleMessageLayerTest, TheWaitForSyncShowsOnceAndLate) {
    layer->showWaitSync();
    CCNode* wait = layer->getChildByTag(BattleMessageLayer::kWaitSyncTag);
    ASSERT_TRUE(wait);
    layer->showWaitSync();
    EXPECT_EQ(layer->getChildrenCount(), 5u);  // four ping images and one wait
    // No time has passed yet, so the text is there but fully transparent. A short wait would end
    // before the player sees it.
    EXPECT_EQ(dynamic_cast<CCLabelTTF*>(wait)->getOpacity(), 0);
    layer->removeWaitSync();
    EXPECT_FALSE(layer->getChildByTag(BattleMessageLayer::kWaitSyncTag));
}

TEST_F(BattleMessageLayerTest, TheOpponentLeavingIsShownOnlyInALiveUndecidedMatch) {
    struct Case {
        const char* name;
        bool lost, replay;
        bool shownAfter;
    };
    const Case cases[] = {{"live", false, false, true}, {"lost", true, false, false}, {"replay", false, true, false}};
    for (const Case& c : cases) {
        // Clears the message of the case before, which would otherwise be found again where none
        // is expected.
        layer->removeAllChildren();
        match->lostConnection = c.lost;
        battleParams().is_replay = c.replay;
        layer->showOpponentLeave();
        EXPECT_EQ(layer->getChildByTag(BattleMessageLayer::kOpponentLeaveTag) != nullptr, c.shownAfter) << c.name;
    }
}

TEST_F(BattleMessageLayerTest, ThePingIconFollowsTheReplyTime) {
    struct Case {
        double rtt;
        int icon;  // -1 none
    };
    // Each limit belongs to the slower step: 150 is already middle, 500 bad, and 1500 shows no
    // icon. A negative time counts as good.
    const Case cases[] = {{-1, BattleMessageLayer::kPingGoodTag},  {149.9, BattleMessageLayer::kPingGoodTag},
                          {150, BattleMessageLayer::kPingMiddleTag}, {499, BattleMessageLayer::kPingMiddleTag},
                          {500, BattleMessageLayer::kPingBadTag},   {1499, BattleMessageLayer::kPingBadTag},
                          {1500, -1}};
    for (const Case& c : cases) {
        match->rtt = c.rtt;
        layer->updatePing();
        // The background stays even at 1500, where all three icons are hidden.
        EXPECT_TRUE(shown(BattleMessageLayer::kPingBackgroundTag)) << c.rtt;
        for (int tag : {BattleMessageLayer::kPingGoodTag, BattleMessageLayer::kPingMiddleTag,
                        BattleMessageLayer::kPingBadTag})
            EXPECT_EQ(shown(tag), tag == c.icon) << c.rtt << " " << tag;
    }
}

TEST_F(BattleMessageLayerTest, OutsideARealtimeBattleTheLayerStaysEmpty) {
    // The fixture's own layer was built with type 3, so a second one is created after the change
    // to see its effect.
    battleParams().battle_type = 1;
    BattleMessageLayer* plain = BattleMessageLayer::create();
    EXPECT_EQ(plain->getChildrenCount(), 0u);
}

}  // namespace
