/*
 * Drives the battle HUD, commander sprites, command panels, status overlay and talk bubbles by
 * hand. The tests build a node, call onEnter themselves where it needs the stage, and move its
 * actions forward with step(), since no game loop does it for them. The HUD tests go through
 * hudInBattle(), which starts a battle, builds the scene's layers and hangs the HUD on it; touch()
 * then feeds the HUD single touches, and the results are read from child nodes, pending commands
 * and the points in m_sink. Scene, battle data and PvP state are singletons shared by the tests,
 * so the HUD has to leave before they are destroyed.
 */
#include <gtest/gtest.h>

#include "HudTestSupport.h"
#include "battle/BattleTestSupport.h"
#include "battle/view/BattleCommandUILayer.h"
#include "battle/view/BattleGameUILayer.h"
#include "battle/view/BattleScene.h"
#include "battle/view/BattleUILayer.h"
#include "battle/view/CommanderSprite.h"
#include "battle/view/TalkingBubbleSprite.h"
#include "pvp/PVPManager.h"
#include "session/CGameSceneManager.h"
#include "player/FTUEManager.h"
#include "ui/CGameColorUtils.h"

using namespace battletest;
using namespace cocos2d;

namespace {
// Hears the HUD's tutorial hand-off.
class TouchSink : public CCObject {
public:
    // One entry per touch handed over, in order of arrival, in the coordinates the HUD chose to
    // pass on.
    std::vector<CCPoint> points;
    void onTouch(const CCPoint& p) { points.push_back(p); }
};

class HudViewsTest : public hudtest::HudTest {
protected:
    void SetUp() override { HudTest::SetUp(); }
    // The HUD was entered by hand, so it is also exited by hand, and that must come before
    // purgeInstance() because m_hud is only a borrowed pointer to a child of the scene. Tests that
    // never call hudInBattle() leave it null.
    void TearDown() override {
        if (m_hud) m_hud->onExit();
        BattleScene::purgeInstance();
        FTUEManager::purge();
        CGameSceneManager::purge();
        HudTest::TearDown();
    }
    // Runs actions in ticks of 0.01 s and touches nothing else, so scheduled callbacks don't fire
    // here. The float sum makes the tick count inexact, which is why callers step a little further
    // than the action they wait for lasts.
    static void step(float seconds) {
        CCActionManager* m = CCDirector::sharedDirector()->getActionManager();
        for (float t = 0; t < seconds; t += 0.01f) m->update(0.01f);
    }
    // A battle in its set-up with the HUD on the scene, entered.
    BattleGameUILayer* hudInBattle(CCDictionary* options = nullptr) {
        startBattle(fiveHeroes(0), fiveHeroes(20), options, false, false);
        BattleScene* scene = BattleScene::getInstance();
        scene->buildLayers();
        // The layers a row-view move runs actions on are on the stage.
        for (int tag : {BattleScene::kBackGroundTag, BattleScene::kFieldTag, BattleScene::kFieldStaticTag})
            scene->getChildByTag(tag)->onEnter();
        // The scene is not running, so addChild() does not enter the HUD and the explicit
        // onEnter() is needed. The HUD joins the scene first, so that it has its parent when it
        // enters.
        m_hud = BattleGameUILayer::create();
        scene->addChild(m_hud, 400, BattleScene::kGameUITag);
        m_hud->onEnter();
        m_hud->setTutorialTouchTarget(&m_sink, fieldtouch_selector(TouchSink::onTouch));
        return m_hud;
    }
    // Takes x and y with the origin at the bottom left, as node positions are. CCTouch stores
    // screen coordinates counted from the top, hence the flip: y = 700 is stored as 68. The result
    // tells whether the HUD claimed the touch.
    bool touch(float x, float y) {
        CCTouch t;
        t.setTouchInfo(0, x, 768 - y);
        return m_hud->ccTouchBegan(&t, nullptr);
    }
    // Counts only pauses queued with side 2 and counter -1, the form the board tap produces. It
    // reads the pending list, so it has to run before the battle takes the commands.
    static int pauseCommands() {
        int n = 0;
        for (const BattleCommand& c : DataManager::getInstance()->getPendingCommands())
            if (c.kind == BattleCommand::kPause && c.side == 2 && c.counter == -1) ++n;
        return n;
    }

    // Borrowed: the scene holds the HUD. Set it to null once the HUD has been exited, or
    // TearDown() exits it again.
    BattleGameUILayer* m_hud = nullptr;
    // Lives inside the fixture rather than on the heap, so it must not be released; it outlasts
    // the HUD, which TearDown() takes off first.
    TouchSink m_sink;
};
}  // namespace

TEST_F(HudViewsTest, TimeBoardSwapsItsNumberAndSlidesInOnce) {
    BattleGameUILayer* hud = hudInBattle();
    CCNode* board = hud->getChildByTag(BattleGameUILayer::kTimeBoardTag);
    // Read before the first update, because that update starts the slide of 120 down.
    float startY = board->getPositionY();
    hud->updateTimeBoard(90, 0.8f, true);
    EXPECT_EQ(hud->getNumberTag(), 101);
    // One child per digit: 90 gives two, and the 0 further down gives one.
    EXPECT_EQ(board->getChildByTag(101)->getChildrenCount(), 2u);
    step(0.5f);
    EXPECT_TRUE(hud->isBoardReady());
    EXPECT_FLOAT_EQ(board->getPositionY(), startY - 120);
    hud->updateTimeBoard(0, 0.6f, false);
    // The number node's tag alternates between 101 and 100, so the new number can be added while
    // the old one is still there; afterwards the old tag must find nothing.
    EXPECT_EQ(hud->getNumberTag(), 100);
    EXPECT_EQ(board->getChildByTag(101), nullptr);
    EXPECT_EQ(board->getChildByTag(100)->getChildrenCount(), 1u);
    step(0.5f);
    EXPECT_FLOAT_EQ(board->getPositionY(), startY - 120);  // no second slide
}

TEST_F(HudViewsTest, TouchRoutingHandsOffPausesOnTheBoardAndClaimsOnlyWhilePaused) {
    struct Case {
        const char* name;
        bool showBoard, realtime, paused, onBoard;
        // The pause commands expected in the queue after a single touch.
        int pauses;
        // The expected return of ccTouchBegan. Even the board tap that pauses is not claimed; only
        // a touch during a pause is.
        bool claimed;
    };
    const Case cases[] = {
        {"board tap pauses", true, false, false, true, 1, false},
        {"tap elsewhere", true, false, false, false, 0, false},
        {"no board option", false, false, false, true, 0, false},
        {"real-time PvP ignores the board", true, true, false, true, 0, false},
        {"paused: claimed", true, false, true, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleGameUILayer* hud = hudInBattle(info({{"show_time_board", c.showBoard ? "true" : "false"}}));
        if (c.realtime) {
            // Real-time PvP is set up after the HUD was built, so the board still slides in and
            // becomes ready, yet a tap on it must queue nothing.
            battleParams().battle_type = 3;
            PVPManager::createInstance();
        }
        hud->updateTimeBoard(90, 0.8f, false);
        // The board has to finish its slide first: the tap position below is where the plate
        // rests.
        step(0.5f);
        EXPECT_EQ(hud->isBoardReady(), c.showBoard);
        if (c.paused) BattleScene::getInstance()->pauseBattle();
        CCNode* board = hud->getChildByTag(BattleGameUILayer::kTimeBoardTag);
        CCSize plate = board->getChildByTag(BattleGameUILayer::kBoardSpriteTag)->getContentSize();
        // The field is scrolled: the tutorial hears the touch in the field's space.
        CCNode* field = BattleScene::getInstance()->getChildByTag(BattleScene::kFieldTag);
        // With the field 250 lower, the same point has a larger y in the field's space than on the
        // screen. Left at 0 the two would agree, and the checks below could not tell a converted
        // point from a raw one.
        field->setPosition(ccp(0, -250));
        // The board tap lands half a plate below the top edge, at the board's own x; the other tap
        // is the middle of a 1024 x 768 screen.
        float x = c.onBoard ? board->getPositionX() : 512, y = c.onBoard ? 768 - plate.height / 2 : 384;
        m_sink.points.clear();
        EXPECT_EQ(touch(x, y), c.claimed);
        EXPECT_EQ(pauseCommands(), c.pauses);
        // The tutorial hears the touch exactly once in each case, whether it pauses, is claimed or
        // does nothing.
        ASSERT_EQ(m_sink.points.size(), 1u);
        EXPECT_FLOAT_EQ(m_sink.points[0].y, field->convertToNodeSpace(ccp(x, y)).y);
        EXPECT_GT(m_sink.points[0].y, y);
        // Each case starts from nothing. Destroying DataManager drops the queued pause of the
        // first case, which would otherwise count in the next, and the null keeps TearDown() from
        // exiting a dead HUD.
        m_hud->onExit();
        m_hud = nullptr;
        BattleScene::purgeInstance();
        PVPManager::destroyInstance();
        DataManager::destroyInstance();
    }
}

TEST_F(HudViewsTest, ArrowsScrollTheRowsAndBackAndTheFightButtonFollows) {
    BattleGameUILayer* hud = hudInBattle();
    // The enemy's back row has to be known before onPreparationBegin(), which decides from it
    // whether the upper arrow shows.
    BattleSetup::shared().sides[1].hasBackRow = true;
    hud->onPreparationBegin();
    CCNode* up = hud->getChildByTag(BattleGameUILayer::kUpperArrowTag);
    CCNode* down = hud->getChildByTag(BattleGameUILayer::kLowerArrowTag);
    CCNode* fight = hud->getChildByTag(BattleGameUILayer::kFightTag);
    EXPECT_TRUE(up->isVisible());
    EXPECT_FALSE(down->isVisible());
    EXPECT_TRUE(fight->isVisible());
    touch(up->getPositionX(), up->getPositionY());
    // The offset changes with the touch itself, while the field still has to travel: offset -1
    // ends at y = -250, offset 0 at y = 0.
    EXPECT_EQ(hud->getRowViewOffset(), -1);
    step(0.3f);
    CCNode* field = BattleScene::getInstance()->getChildByTag(BattleScene::kFieldTag);
    EXPECT_FLOAT_EQ(field->getPositionY(), -250);
    EXPECT_FALSE(up->isVisible());
    EXPECT_TRUE(down->isVisible());
    // The fight button shows only in the unscrolled view, so it goes with the first move and
    // returns with the second.
    EXPECT_FALSE(fight->isVisible());
    touch(down->getPositionX(), down->getPositionY());
    step(0.3f);
    EXPECT_EQ(hud->getRowViewOffset(), 0);
    EXPECT_FLOAT_EQ(field->getPositionY(), 0);
    EXPECT_TRUE(up->isVisible());
    EXPECT_FALSE(down->isVisible());  // no own second row
    EXPECT_TRUE(fight->isVisible());
}

TEST_F(HudViewsTest, BossPanelTogglesOnItsHeadLine) {
    // The panel is asked for by enemy type 2 together with a boss id, and it starts out collapsed.
    BattleGameUILayer* hud = hudInBattle(info({{"enemy_type", "2"}, {"boss_id", "1106"}}));
    CCNode* panel = hud->getChildByTag(BattleGameUILayer::kBossPanelTag);
    ASSERT_TRUE(panel);
    touch(panel->getPositionX(), panel->getPositionY());
    EXPECT_TRUE(hud->isBossPanelCollapsed());  // hidden before the preparation
    // Shown by hand here in place of the preparation, because a touch on the hidden panel above
    // had to leave it collapsed.
    panel->setVisible(true);
    touch(panel->getPositionX(), panel->getPositionY());
    EXPECT_FALSE(hud->isBossPanelCollapsed());
    EXPECT_TRUE(panel->getChildByTag(BattleGameUILayer::kBossDetailTag)->isVisible());
    EXPECT_FLOAT_EQ(panel->getChildByTag(BattleGameUILayer::kBossBottomRowTag)->getPositionY(), -300);
    touch(panel->getPositionX(), panel->getPositionY());
    EXPECT_TRUE(hud->isBossPanelCollapsed());
    EXPECT_FALSE(panel->getChildByTag(BattleGameUILayer::kBossWeaknessTag)->isVisible());
}

namespace {
class CommanderViewTest : public HudViewsTest {
protected:
    // Starting and current lives are equal, so the sprite begins at ratio 1 and a later setLives()
    // lowers it. The parent may be null when a test needs no lookup through it.
    CommanderSprite* commander(int lives, CCNode* parent) {
        CommanderInfo info;
        info.name = "Cmdr";
        info.hp = lives;
        info.initialHp = lives;
        info.textureId = 3;
        return CommanderSprite::create(0, parent, info);
    }
    // An unchecked cast: pass only nodes that derive from CCNodeRGBA, such as the crystals and
    // mana cells.
    static ccColor3B colourOf(CCNode* n) { return static_cast<CCNodeRGBA*>(n)->getColor(); }
    static bool same(const ccColor3B& a, const ccColor3B& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b;
    }

    // Records the mana hook.
    struct Listener : CCObject {
        std::vector<std::tuple<int, int, bool>> calls;
        void onMana(int side, int whole, bool up) { calls.emplace_back(side, whole, up); }
    };
};
}  // namespace

TEST_F(CommanderViewTest, TwentyFiveLivesShowTheTopBandAndLoseTheLastCrystal) {
    CCLayer* layer = CCLayer::create();
    // Actions started on a node that is not running are added paused, so without this the
    // crystal's removal would never play in step().
    layer->onEnter();
    CommanderSprite* c = commander(25, layer);
    ASSERT_TRUE(c);
    EXPECT_EQ(CommanderSprite::find(layer, 0), c);
    CCNode* box = c->getContainer();
    // Crystals below the top band get 30 % of the colour, cut down to whole bytes: a channel of
    // 255 becomes 76, not 77.
    ccColor3B full = ratioToColor(1.0f), dim = ccc3(full.r * 0.3f, full.g * 0.3f, full.b * 0.3f);
    // Crystals stand ten to a band, so 25 lives make bands of 10, 10 and 5, and only 20 to 24 have
    // the full colour. The x position repeats in each band: crystal 13 stands at -160 + 3 * 70 =
    // 50.
    for (int i = 0; i < 25; ++i) {
        CCNode* crystal = box->getChildByTag(CommanderSprite::kCrystalTag + i);
        ASSERT_TRUE(crystal) << i;
        EXPECT_TRUE(same(colourOf(crystal), i >= 20 ? full : dim)) << i;
        EXPECT_FLOAT_EQ(crystal->getPositionX(), -160 + (i % 10) * 70.0f) << i;
    }
    EXPECT_TRUE(box->getChildByTag(CommanderSprite::kLifeCountTag));
    c->setLives(24);
    step(0.3f);
    EXPECT_EQ(box->getChildByTag(CommanderSprite::kCrystalTag + 24), nullptr);
    // Losing one life recolours the whole box by the new ratio, 24 / 25 = 0.96. Crystal 23 stands
    // for the top band and 19 for the dimmed ones under it.
    ccColor3B c24 = ratioToColor(24.0f / 25);
    EXPECT_TRUE(same(colourOf(box->getChildByTag(CommanderSprite::kCrystalTag + 23)), c24));
    EXPECT_TRUE(same(colourOf(box->getChildByTag(CommanderSprite::kCrystalTag + 19)),
                     ccc3(c24.r * 0.3f, c24.g * 0.3f, c24.b * 0.3f)));
    c->setLives(-1);  // ignored
    EXPECT_TRUE(box->getChildByTag(CommanderSprite::kCrystalTag + 23));

    // Ten lives or fewer need no count.
    CommanderSprite* small = commander(10, layer);
    EXPECT_EQ(small->getContainer()->getChildByTag(CommanderSprite::kLifeCountTag), nullptr);
    layer->onExit();
}

TEST_F(CommanderViewTest, ManaCellsFillToTheShownValueAndTellTheTutorialOfWholeNumbers) {
    CommanderSprite* c = commander(10, nullptr);
    Listener listener;
    c->setManaListener(&listener, commandermana_selector(Listener::onMana));
    // A cell's fill, glow and trail are separate timers, each found at its base tag plus the cell
    // index from 0 to 7.
    auto pct = [&](int base, int i) {
        return static_cast<CCProgressTimer*>(c->getContainer()->getChildByTag(base + i))->getPercentage();
    };
    c->setMana(3.6f);
    for (int i = 0; i < 8; ++i) {
        // 3.6 fills cells 0 to 2, leaves cell 3 at 60 % and the rest empty. The comparison allows
        // a small error because 3.6 has no exact float.
        float expected = i < 3 ? 100 : i == 3 ? 60 : 0;
        EXPECT_NEAR(pct(CommanderSprite::kManaCellTag, i), expected, 1e-3) << i;
        EXPECT_NEAR(pct(CommanderSprite::kManaGlowTag, i), expected, 1e-3) << i;
    }
    // The trail stays 2 to 4 points behind the fill of 60 in the partly filled cell, so a range is
    // checked; a full cell has none.
    EXPECT_GE(pct(CommanderSprite::kManaTrailTag, 3), 56 - 1e-3);
    EXPECT_LE(pct(CommanderSprite::kManaTrailTag, 3), 58 + 1e-3);
    EXPECT_EQ(pct(CommanderSprite::kManaTrailTag, 0), 0);
    EXPECT_TRUE(same(colourOf(c->getContainer()->getChildByTag(CommanderSprite::kManaCellTag + 3)),
                     ccc3(180, 180, 180)));
    // At 2.3 the partly filled cell is index 2, and its grey is 120 where the one at 3.6 had 180.
    c->setMana(2.3f);
    EXPECT_TRUE(same(colourOf(c->getContainer()->getChildByTag(CommanderSprite::kManaCellTag + 2)),
                     ccc3(120, 120, 120)));
    c->setMana(2.0f);  // equal to the whole part shown: no call
    // 9.5 is more than the eight cells hold: they stay full, yet the listener still gets the real
    // whole part, 9.
    for (float full : {8.0f, 9.5f}) {
        c->setMana(full);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(pct(CommanderSprite::kManaCellTag, i), 100) << full << i;
    }
    using Call = std::tuple<int, int, bool>;
    // The flag tells whether the whole part rose. 3.6 reports 3, 2.3 reports 2 as a fall, and 2.0
    // reports nothing because 2 was already shown.
    EXPECT_EQ(listener.calls, (std::vector<Call>{{0, 3, true}, {0, 2, false}, {0, 8, true}, {0, 9, true}}));
}

TEST_F(HudViewsTest, CommandPanelsDropsAndBossBattles) {
    startBattle(fiveHeroes(0), fiveHeroes(20), nullptr, false, false);
    BattleCommandUILayer* layer = BattleCommandUILayer::create();
    layer->onEnter();
    EXPECT_TRUE(layer->getChildByTag(BattleCommandUILayer::kTopFrameTag));
    EXPECT_FLOAT_EQ(layer->getPanelHeight(), 72);  // 4:3
    // The slots are out of order on purpose: icons line up by arrival, not by slot, at 185, 220
    // and 255 right of the centre.
    for (int slot : {0, 4, 2}) layer->showDrop(slot);
    step(1.5f);
    CCSize v = CCDirector::sharedDirector()->getVisibleSize();
    int at = 0;
    CCObject* o = nullptr;
    CCARRAY_FOREACH(layer->getChildren(), o) {
        CCNode* n = static_cast<CCNode*>(o);
        // -1 is the tag of a node that was given none, which tells the drop icons from the tagged
        // panels.
        if (n->getTag() != -1) continue;
        ++at;
        EXPECT_FLOAT_EQ(n->getPositionX(), v.width / 2 + 150 + 35 * at);
        EXPECT_FLOAT_EQ(n->getPositionY(), 95);
    }
    EXPECT_EQ(at, 3);
    layer->raiseBottomPanel();
    step(0.2f);
    // Raising puts the panel's top edge at 120, so its origin goes to 120 less its height, here
    // 48.
    EXPECT_FLOAT_EQ(layer->getChildByTag(BattleCommandUILayer::kBottomPanelTag)->getPositionY(), 120 - 72);
    layer->restoreBottomPanel();
    step(0.2f);
    EXPECT_FLOAT_EQ(layer->getChildByTag(BattleCommandUILayer::kBottomPanelTag)->getPositionY(), 0);
    layer->onExit();

    // The enemy type is read while the layer is created, so it is set before create(); the first
    // layer keeps its top frame.
    battleParams().enemy_type = 2;
    BattleCommandUILayer* boss = BattleCommandUILayer::create();
    EXPECT_EQ(boss->getChildByTag(BattleCommandUILayer::kTopFrameTag), nullptr);
    EXPECT_EQ(boss->getChildByTag(BattleCommandUILayer::kTopStripTag), nullptr);
    EXPECT_TRUE(boss->getChildByTag(BattleCommandUILayer::kBottomPanelTag));
    // These calls have to return normally on a layer that has no top panels and was never entered.
    boss->hideTopPanels();
    boss->pauseAll();
    boss->resumeAll();
}

TEST_F(HudViewsTest, StatusOverlayKeepsTwentyLines) {
    BattleUILayer* overlay = BattleUILayer::create();
    EXPECT_EQ(overlay->getLine(0), nullptr);  // lines exist only on the stage
    overlay->onEnter();
    ASSERT_TRUE(overlay->getLine(19));
    EXPECT_STREQ(overlay->getLine(0)->getString(), "<No Boss Info>");
    EXPECT_FALSE(overlay->getLine(0)->isVisible());
    std::vector<std::string> texts;
    for (int i = 0; i < 25; ++i) texts.push_back("line " + std::to_string(i));
    // The pointers borrow from texts, so all strings are added before the first c_str(); growing
    // the vector later would leave them dangling.
    std::vector<const char*> lines;
    for (const std::string& t : texts) lines.push_back(t.c_str());
    overlay->setLines(lines.data(), 25);
    EXPECT_STREQ(overlay->getLine(19)->getString(), "line 19");
    EXPECT_EQ(overlay->getLine(20), nullptr);
    overlay->setLines(lines.data() + 5, 0);
    EXPECT_STREQ(overlay->getLine(0)->getString(), "line 0");
    overlay->setLines(lines.data() + 5, 2);
    EXPECT_STREQ(overlay->getLine(1)->getString(), "line 6");
    EXPECT_STREQ(overlay->getLine(2)->getString(), "line 2");
    overlay->onExit();
    EXPECT_EQ(overlay->getLine(0), nullptr);
}

TEST_F(HudViewsTest, TalkBubblesPopOutAndGo) {
    CCLayer* layer = CCLayer::create();
    layer->onEnter();
    // Id 0 gives a bubble without a portrait, 19 one with a portrait. The last argument is the
    // lifetime, 2 s here and 3 s for the other.
    TalkingBubbleSprite* plain = TalkingBubbleSprite::create(0, "hi", ccp(510, 94), ccp(510, 94), 2);
    TalkingBubbleSprite* face = TalkingBubbleSprite::create(19, "ho", ccp(0, 0), ccp(100, 50), 3);
    layer->addChild(plain);
    layer->addChild(face);
    plain->onEnter();
    face->onEnter();
    EXPECT_EQ(plain->getChildByTag(TalkingBubbleSprite::kPortraitTag), nullptr);
    EXPECT_FLOAT_EQ(
        static_cast<CCLabelTTF*>(plain->getChildByTag(TalkingBubbleSprite::kLabelTag))->getDimensions().width,
        400);
    EXPECT_TRUE(face->getChildByTag(TalkingBubbleSprite::kPortraitTag));
    // The pop-out has ended by now: the bubble has travelled from its start point to its target
    // and rests at scale 0.9.
    step(0.2f);
    EXPECT_FLOAT_EQ(face->getScale(), 0.9f);
    EXPECT_TRUE(face->getPosition().equals(ccp(100, 50)));
    // 2.2 s in all have passed, so only the 3 s bubble is left; the next second takes that one as
    // well. Bubbles remove themselves, so neither pointer may be used after its time.
    step(2.0f);
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    step(1.0f);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    layer->onExit();
}
