// The views never change a battle's outcome: every golden battle ends with the same hash, frame
// count and result with the view on (the rules calling a view at every turn) as with it off.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle/BattleViewDelegate.h"
#include "battle/GoldenFiles.h"
#include "battle/headless/BattleDriver.h"
#include "battle/view/BattleScene.h"
#include "battle/view/HeroSprite.h"
#include "battle/view/bosses/BossSprite.h"

namespace {

// A view that watches and answers like a scene that never holds the battle.
class WatchingView : public BattleViewDelegate {
public:
    void updateTimeBoard(int, float, bool) override { ++calls; }
    void showFightBanner() override { ++calls; }
    void setHeroTouchEnabled(int, int, bool) override { ++calls; }
    void setCastingGlow(int, int, bool) override { ++calls; }
    void showTalkBubble(int, int, int, int) override { ++calls; }
    bool isCastFreezeHolding() override { return false; }
    void onBattleSecond(int) override { ++calls; }
    void onHeroDefeated(int, int) override { ++calls; }
    void handOverAfterBattle() override { ++calls; }
    void showResult(cocos2d::CCDictionary*) override { ++calls; }
    void setSpeedFactor(float) override { ++calls; }
    void showPauseDialog(bool) override { ++calls; }
    void takeTutorialCast() override { ++calls; }
    bool offerLastStandTalk() override { return ++calls, false; }
    void showItemDrop(int) override { ++calls; }
    void showFinalChest() override { ++calls; }
    void showBossDamage(int) override { ++calls; }
    int calls = 0;
};

BattleOutcome run(const BattleCase& c, BattleViewDelegate* view, cocos2d::CCNode* heroLayer = nullptr) {
    BattleDriver driver(c);
    driver.setView(view);
    driver.setHeroLayer(heroLayer);
    std::string error;
    EXPECT_TRUE(driver.setUp(&error)) << error;
    return driver.runToEnd();
}

// As run, with display time passing for the views between the frames: their actions run (a
// boss's death has to be shown before its battle ends).
BattleOutcome runShown(const BattleCase& c, BattleViewDelegate* view, cocos2d::CCNode* heroLayer) {
    BattleDriver driver(c);
    driver.setView(view);
    driver.setHeroLayer(heroLayer);
    std::string error;
    EXPECT_TRUE(driver.setUp(&error)) << error;
    cocos2d::CCScheduler* scheduler = cocos2d::CCDirector::sharedDirector()->getScheduler();
    while (driver.update()) scheduler->update(c.displayDt);
    return driver.outcome();
}

class ViewDeterminismTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ViewDeterminismTest, SameHashWithTheViewOnAndOff) {
    BattleCase c;
    std::string error;
    ASSERT_TRUE(BattleCase::load(GetParam(), c, error)) << error;
    BattleOutcome off = run(c, nullptr);
    WatchingView view;
    BattleOutcome on = run(c, &view);
    EXPECT_GT(view.calls, 0);
    EXPECT_EQ(BattleDriver::hashText(on.hash), BattleDriver::hashText(off.hash));
    EXPECT_EQ(on.frames, off.frames);
    EXPECT_EQ(on.result, off.result);
    EXPECT_EQ(on.replayLog, off.replayLog);
}

// With the hero cards and the boss sprites on the field too: every view operation the rules call
// runs.
TEST_P(ViewDeterminismTest, SameHashWithTheHeroCards) {
    BattleCase c;
    std::string error;
    ASSERT_TRUE(BattleCase::load(GetParam(), c, error)) << error;
    BattleOutcome off = run(c, nullptr);
    cocos2d::CCTextureCache::setPlaceholdersEnabled(true);
    HeroSprite::installCreator();
    BossSprite::installCreator();
    cocos2d::CCLayer* field = cocos2d::CCLayer::create();
    field->retain();
    field->onEnter();
    WatchingView view;
    BattleOutcome on = runShown(c, &view, field);
    EXPECT_GT(field->getChildrenCount(), 0u);
    field->onExit();
    field->release();
    HeroSprite::removeCreator();
    BossSprite::removeCreator();
    BattleScene::purgeInstance();
    cocos2d::CCTextureCache::setPlaceholdersEnabled(false);
    EXPECT_EQ(BattleDriver::hashText(on.hash), BattleDriver::hashText(off.hash));
    EXPECT_EQ(on.frames, off.frames);
    EXPECT_EQ(on.result, off.result);
    EXPECT_EQ(on.replayLog, off.replayLog);
}

INSTANTIATE_TEST_SUITE_P(Files, ViewDeterminismTest, ::testing::ValuesIn(battletest::goldenFiles()),
                         battletest::goldenCaseName);

}  // namespace
