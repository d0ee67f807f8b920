// The battle preload screen: the tip choice (fixed, random, the top hero's) on scripted and seeded
// draws, and the screen's course from loading to the battle's start in a normal battle, in
// real-time PvP and in the first tutorial battle.
#include <chrono>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <thread>

#include "support/TalkTestSupport.h"
#include "battle/view/BattlePreloadLayer.h"
#include "battle/view/PreloadManager.h"
#include "home/CGameItemCard.h"
#include "pvp/PVPManager.h"
#include "session/WelcomeBackgroundLayer.h"
#include "ui/CCShake.h"

USING_NS_CC;

namespace {

// Hero 101 has rarity 4, the others 5. Only the three of rarity 5 are drawn for hero tips, so a
// draw of 0.5 falls on the middle one, 105.
const char* const kHeroes =
    "CREATE TABLE HeroStaticData(id INTEGER, camp INTEGER, type INTEGER, skill_id INTEGER, spd REAL, hit "
    "REAL,"
    " cri_rate REAL, texture_id INTEGER, rarity INTEGER);"
    "INSERT INTO HeroStaticData VALUES (101,1,1,11,1,1,0,5101,4),(104,1,1,11,1,1,0,5104,5),"
    "(105,1,1,11,1,1,0,5105,5),(106,1,1,11,1,1,0,5106,5);";

class Starter : public CCObject {
public:
    // A counter and not a flag, so a second start would show up.
    int starts = 0;
    void onStart() { ++starts; }
};

class PreloadScreenTest : public apptest::TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        useDatabase(kHeroes);
        // The count says four tips, but only 0 and 3 have texts: the first and the last index a
        // draw can reach.
        writeTexts({{"Tips.count", "4"},
                    {"Tips.0", "Tip zero"},
                    {"Tips.3", "Tip three"},
                    {"Tips.static.3", "Static three"},
                    {"hero.desc.5105", "Hero 105"},
                    {"hero.desc.5106", "Hero 106"}});
        // -1 keeps the battle out of the tutorial, where 0 would mean its first battle; a tip id
        // of -1 leaves the tip to the draws.
        battleParams().ftue_status = -1;
        battleParams().tip_id = -1;
    }
    void TearDown() override {
        PVPManager::destroyInstance();
        PreloadManager::purge();
        TextTest::TearDown();
    }
    // Replaces the game's database with the player tables plus extraSql. The data manager is
    // destroyed first, so that the next use reads the new file and not what it held of the old
    // one.
    void useDatabase(const std::string& extraSql) {
        CGameSceneDataManager::destroyInstance();
        std::string error;
        ASSERT_TRUE(CGameDatabaseWriter::writeFromSql((m_root / "res" / "qor.db").string(),
                                                      std::string(apptest::playerStateSql()) + extraSql, "",
                                                      &error))
            << error;
    }
    // The screen in a running scene with one picture to load, so loading takes a few frames.
    BattlePreloadLayer* showScreen() {
        namespace fs = std::filesystem;
        fs::create_directories(m_root / "res" / "PublicUI");
        fs::copy_file(fs::path(QOR_TEST_FIXTURES) / "ui" / "res" / "PublicUI" / "t_num_bg.png",
                      m_root / "res" / "PublicUI" / "b_battle_blank.png",
                      fs::copy_options::overwrite_existing);
        CCScene* scene = runScene();
        BattlePreloadLayer* layer = BattlePreloadLayer::create();
        // Set before the layer joins the running scene, so that the callback is in place before
        // loading can end.
        layer->setStartCallback(&starter, callfunc_selector(Starter::onStart));
        scene->addChild(layer, 2300, 12);
        return layer;
    }
    // Frames until done, giving the texture loader's thread time between them.
    bool framesUntil(const std::function<bool()>& done) {
        // At most 300 rounds, so a load that never ends fails the caller's assertion instead of
        // hanging. The condition is asked once more on return and should therefore change nothing
        // itself.
        for (int i = 0; i < 300 && !done(); ++i) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    // Stands in for the random source with a fixed list of draws. The closure owns its copy and
    // takes one value off the front per call; a call on an empty list fails the test, so an empty
    // list proves that nothing was drawn.
    static std::function<float()> draws(std::deque<float> values) {
        return [values]() mutable {
            if (values.empty()) {
                ADD_FAILURE() << "one draw too many";
                return 0.0f;
            }
            float v = values.front();
            values.pop_front();
            return v;
        };
    }

    // The screen calls back into this member, so it lives as long as the fixture.
    Starter starter;
};

struct TipCase {
    int tipId;
    // Values the chooser receives in order: the first decides between hero and random tip, the
    // second picks within that kind.
    std::deque<float> draws;
    BattlePreloadTip::Kind kind;
    const char* text;
    // 0 for tips that belong to no hero.
    int heroId;
};

TEST_F(PreloadScreenTest, TheTipFollowsTheBattlesTipIdAndTheDraws) {
    // Tip ids from 0 up are fixed, and one without a text shows its key, as "Tips.static.0" does.
    // For -1 a first draw below 0.2 gives a hero tip, while 0.2 itself already gives a random one.
    // Second draws of 0.0 and almost 1 reach the first and last entry: tips 0 and 3, and hero 106
    // at the top end.
    const TipCase cases[] = {
        {3, {}, BattlePreloadTip::kFixed, "Static three", 0},  // never drawn for
        {0, {}, BattlePreloadTip::kFixed, "Tips.static.0", 0},
        {-1, {0.5f, 0.99f}, BattlePreloadTip::kRandom, "Tip three", 0},
        {-1, {0.2f, 0.0f}, BattlePreloadTip::kRandom, "Tip zero", 0},
        {-1, {0.1f, 0.5f}, BattlePreloadTip::kHero, "Hero 105", 105},
        {-1, {0.0f, 0.99999f}, BattlePreloadTip::kHero, "Hero 106", 106},
    };
    for (const TipCase& c : cases) {
        SCOPED_TRACE(c.text);
        BattlePreloadTip tip = BattlePreloadLayer::chooseTip(c.tipId, draws(c.draws));
        EXPECT_EQ(c.kind, tip.kind);
        EXPECT_EQ(c.text, tip.text);
        EXPECT_EQ(c.heroId, tip.heroId);
    }
}

TEST_F(PreloadScreenTest, WithoutTopHeroesOrTipsTheKeysShow) {
    // Without any hero to choose from, a first draw of 0.1 falls back to a random tip instead of a
    // hero's.
    useDatabase("");
    writeTexts({});
    BattlePreloadTip tip = BattlePreloadLayer::chooseTip(-1, draws({0.1f, 0.5f}));
    EXPECT_EQ(BattlePreloadTip::kRandom, tip.kind);
    EXPECT_EQ("Tips.-1", tip.text);  // a count of 0 draws -1
}

TEST_F(PreloadScreenTest, ASeededGeneratorGivesTheTipOfItsOwnTwoDraws) {
    for (unsigned seed : {1u, 7u, 12345u}) {
        srand(seed);
        BattlePreloadTip tip = BattlePreloadLayer::chooseTip(-1, visualRandom);
        // The same seed replays the two draws the chooser has just used. r and r2 are initialised
        // from left to right, so they keep the order in which the chooser took them.
        srand(seed);
        float r = visualRandom(), r2 = visualRandom();
        BattlePreloadTip expected = BattlePreloadLayer::chooseTip(-1, draws({r, r2}));
        EXPECT_EQ(expected.kind, tip.kind) << seed;
        EXPECT_EQ(expected.text, tip.text) << seed;
        EXPECT_EQ(expected.heroId, tip.heroId) << seed;
    }
}

TEST_F(PreloadScreenTest, ANormalBattleWaitsForATapOnceLoaded) {
    battleParams().tip_id = 3;
    BattlePreloadLayer* layer = showScreen();
    // The screen listens for touches from the moment it is shown, although taps do nothing until
    // loading ends.
    EXPECT_EQ(-2000, priorityOf(layer));
    EXPECT_STREQ("Static three",
                 static_cast<CCLabelTTF*>(layer->getChildByTag(BattlePreloadLayer::kTipTag))->getString());
    // The card belongs to hero tips only, and this tip is fixed.
    EXPECT_EQ(nullptr, layer->getChildByTag(BattlePreloadLayer::kHeroCardTag));
    tap(500, 300);  // still loading: nothing
    EXPECT_EQ(0, starter.starts);
    // Waiting begins when loading ends; the continue prompt appears with it, but the battle does
    // not start until the tap.
    ASSERT_TRUE(framesUntil([&] { return layer->isWaiting(); }));
    EXPECT_NE(nullptr, layer->getChildByTag(BattlePreloadLayer::kContinueTag));
    EXPECT_EQ(0, starter.starts);
    tap(500, 300);
    EXPECT_EQ(1, starter.starts);
    // The tap gives the touch registration back at once, so the screen swallows nothing while it
    // fades.
    EXPECT_EQ(kNotRegistered, priorityOf(layer));
    // Enough for the fade: the tip is still a child of the layer but fully transparent.
    seconds(0.5);
    EXPECT_EQ(0, static_cast<CCLabelTTF*>(layer->getChildByTag(BattlePreloadLayer::kTipTag))->getOpacity());
}

TEST_F(PreloadScreenTest, AScreenTakenAwayBeforeItsTapStopsSwallowingTouches) {
    BattlePreloadLayer* layer = showScreen();
    ASSERT_TRUE(framesUntil([&] { return layer->isWaiting(); }));  // the preloader holds it until then
    EXPECT_EQ(-2000, priorityOf(layer));
    // Removal would drop the scene's reference, and the priority lookup below still needs a live
    // layer.
    layer->retain();
    layer->removeFromParentAndCleanup(true);
    EXPECT_EQ(kNotRegistered, priorityOf(layer));
    layer->release();
}

TEST_F(PreloadScreenTest, RealtimePvpStartsAsSoonAsLoadingEnds) {
    // Both are set before the screen is made: battle type 3 and an existing PVPManager make it a
    // real-time match, which starts without a tap.
    battleParams().battle_type = 3;
    PVPManager::createInstance();
    BattlePreloadLayer* layer = showScreen();
    ASSERT_TRUE(framesUntil([&] { return starter.starts == 1; }));
    // The screen passes straight from loading to the start, so there is never a waiting state or a
    // continue prompt.
    EXPECT_FALSE(layer->isWaiting());
    EXPECT_EQ(nullptr, layer->getChildByTag(BattlePreloadLayer::kContinueTag));
    EXPECT_EQ(kNotRegistered, priorityOf(layer));
}

TEST_F(PreloadScreenTest, TheFirstTutorialBattleShowsOneSpinnerAndNoTip) {
    battleParams().ftue_status = 0;
    BattlePreloadLayer* layer = showScreen();
    // The cast also proves the kind of background: another node under the same tag would give
    // null.
    EXPECT_NE(nullptr, dynamic_cast<WelcomeBackgroundLayer*>(
                           layer->getChildByTag(BattlePreloadLayer::kBackgroundTag)));
    EXPECT_EQ(nullptr, layer->getChildByTag(BattlePreloadLayer::kTipTag));
    EXPECT_EQ(nullptr, layer->getChildByTag(BattlePreloadLayer::kLoadingFrameTag));
    // 200 below the middle of the screen, at (512, 184).
    EXPECT_TRUE(
        layer->getChildByTag(BattlePreloadLayer::kSpinnerTag)->getPosition().equals(ccp(512, 384 - 200)));
    ASSERT_TRUE(framesUntil([&] { return starter.starts == 1; }));
    // The start takes the background away at once, while the layer itself needs a moment longer to
    // become invisible.
    EXPECT_EQ(nullptr, layer->getChildByTag(BattlePreloadLayer::kBackgroundTag));
    seconds(0.3);
    EXPECT_FALSE(layer->isVisible());
}

TEST_F(PreloadScreenTest, AHeroTipShowsTheHerosBigCardUntilDismissed) {
    unsigned seed = 1;
    for (;; ++seed) {  // a seed whose first draw picks the hero tip
        srand(seed);
        // Turns rand() into a value from 0 up to but not including 1 by dividing by 2^31; below
        // 0.2 is the hero tip's share.
        if (rand() / 2147483648.0 < 0.2) break;
    }
    // The search has used up the first draw, so the seed is set again. The screen draws its tip in
    // showScreen(), and nothing else may call rand() before that.
    srand(seed);
    BattlePreloadLayer* layer = showScreen();
    ASSERT_EQ(BattlePreloadTip::kHero, layer->getTip().kind);
    auto* card = dynamic_cast<CGameItemCard*>(layer->getChildByTag(BattlePreloadLayer::kHeroCardTag));
    ASSERT_NE(nullptr, card);
    // Which hero is drawn depends on the seed, so the card is compared with the screen's own tip
    // and not with a fixed id.
    EXPECT_EQ(layer->getTip().heroId, card->getItemId());
    EXPECT_EQ(120, card->getLevel());
    EXPECT_EQ(26, card->getSkillLevel());
    EXPECT_TRUE(card->isBig());
    EXPECT_TRUE(card->hasSkillPanel());
    EXPECT_FLOAT_EQ(0.8f, card->getScale());
    ASSERT_TRUE(framesUntil([&] { return layer->isWaiting(); }));
    tap(500, 300);
    // The tap hides the card without waiting for a fade, and the layer still owns it, so the
    // pointer remains usable.
    EXPECT_FALSE(card->isVisible());
}

}  // namespace
