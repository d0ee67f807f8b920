// Rows and columns, the colour ramps, the touch-swallowing colour layer and the shelter.
#include "UiTestSupport.h"
#include "ui/CGameColorUtils.h"
#include "ui/CGameShelterLayer.h"
#include "ui/ColorBGLayer.h"
#include "ui/SpriteGroup.h"

// Checks colour ramps as pure functions, then three kinds of node on a running scene. Groups are
// measured by the size and item centres they compute. The colour layer and the shelter are tested
// through touches: layers are stacked by priority, where the lower number is asked first, and the
// receiver's log shows which of them took a tap. An entry from the lower layer therefore means
// that the upper one let the touch through.
USING_NS_CC;
using uitest::Receiver;

namespace {

bool same(const ccColor3B& a, const ccColor3B& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

TEST(ColourTest, Ramps) {
    // The ramp goes from red through yellow at 0.5 to green, and ratios outside 0 to 1 are held to
    // the ends. At 0.25 green is half of 255, cut from 127.5 to 127.
    struct {
        float ratio;
        ccColor3B colour;
    } ratios[] = {{0, {255, 0, 0}},    {0.25f, {255, 127, 0}}, {0.5f, {255, 255, 0}}, {1, {0, 255, 0}},
                  {1.7f, {0, 255, 0}}, {-3, {255, 0, 0}},      {0.75f, {127, 255, 0}}};
    for (const auto& c : ratios) EXPECT_TRUE(same(c.colour, ratioToColor(c.ratio))) << c.ratio;
    struct {
        float h, s, v;
        ccColor3B colour;
    } hsv[] = {{120, 1, 1, {0, 255, 0}},     {30, 1, 1, {255, 127, 0}},  {0, 1, 1, {255, 0, 0}},
               {240, 1, 1, {0, 0, 255}},     {300, 1, 1, {255, 0, 255}}, {0, 0, 1, {255, 255, 255}},
               {60, 1, 0.5f, {127, 127, 0}}, {-60, 1, 1, {0, 0, 0}},     {360, 1, 1, {255, 0, 0}}};
    for (const auto& c : hsv) EXPECT_TRUE(same(c.colour, hsvToColor(c.h, c.s, c.v))) << c.h;
}

class LayoutTest : public uitest::UiTest {
protected:
    void SetUp() override {
        uitest::UiTest::SetUp();
        receiver = new Receiver();
    }
    void TearDown() override {
        receiver->release();
        uitest::UiTest::TearDown();
    }
    static CCNode* box(float w, float h) {
        // An RGBA node, because the group's colour is passed to its items and read back through
        // that type.
        CCNode* n = CCNodeRGBA::create();
        n->setContentSize(CCSize(w, h));
        return n;
    }
    Receiver* receiver = nullptr;
};

TEST_F(LayoutTest, RowsAndColumns) {
    struct {
        int mode;
        CCSize size;
        // Items line up on the bottom in a row and on the left in a column. In the row the second
        // centre is at 40 + 60 / 2 = 70 and half its own height, 15; in the column it is at 60 / 2
        // = 30 and 20 + 30 / 2 = 35.
        CCPoint centres[3];
    } cases[] = {
        {SpriteGroup::kRow, CCSize(110, 30), {ccp(20, 10), ccp(70, 15), ccp(105, 5)}},
        {SpriteGroup::kColumn, CCSize(60, 60), {ccp(20, 10), ccp(30, 35), ccp(5, 55)}},
    };
    for (const auto& c : cases) {
        SpriteGroup* g = SpriteGroup::create(c.mode);
        g->addItem(box(40, 20), 0);
        // A null item is skipped: it adds no size and no entry, so the count stays 3.
        g->addItem(nullptr, 0);
        g->addItem(box(60, 30), 0);
        g->addItem(box(10, 10), 0);
        EXPECT_TRUE(g->getContentSize().equals(c.size)) << c.mode;
        ASSERT_EQ(3u, g->getItems()->count());
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(
                static_cast<CCNode*>(g->getItems()->objectAtIndex(i))->getPosition().equals(c.centres[i]))
                << c.mode << " item " << i;
        g->setColor(ccRED);
        EXPECT_TRUE(same(ccRED, static_cast<CCNodeRGBA*>(g->getItems()->objectAtIndex(2))->getColor()));
    }
}

TEST_F(LayoutTest, ColourLayerSwallowsWhileVisible) {
    ColorBGLayer* layer = ColorBGLayer::create(CCSize(1024, 768), ccc4(0, 0, 0, 128), -200);
    layer->setTouchEndCallback(receiver, callfunc_selector(Receiver::onCall));
    layer->setTouchEnabled(true);
    root->addChild(layer);
    ColorBGLayer* below = ColorBGLayer::create(CCSize(1024, 768), ccc4(0, 0, 0, 0), -100);
    below->setTouchEndCallback(receiver, callfunc_selector(Receiver::onOther0));
    below->setTouchEnabled(true);
    root->addChild(below);
    tap(10, 10);
    EXPECT_EQ((std::vector<std::string>{"call"}), receiver->log);
    // Hiding is enough to stop the swallowing; the layer stays in the scene with touch enabled.
    layer->setVisible(false);
    tap(10, 10);
    EXPECT_EQ((std::vector<std::string>{"call", "other0"}), receiver->log);
}

TEST_F(LayoutTest, ShelterSwallowsAndReportsWhileActive) {
    // Both shelters come before the layer at -100, so whichever is active decides whether that
    // layer hears the tap.
    CGameShelterLayer* a = CGameShelterLayer::create(-122, CGameShelterLayer::kModeInside);
    CGameShelterLayer* b = CGameShelterLayer::create(-121, CGameShelterLayer::kModeInside);
    a->setActive(false);
    b->setActive(false);
    a->setTouchCallback(receiver, callfunc_selector(Receiver::onCall));
    root->addChild(a);
    root->addChild(b);
    ColorBGLayer* under = ColorBGLayer::create(CCSize(1024, 768), ccc4(0, 0, 0, 0), -100);
    under->setTouchEndCallback(receiver, callfunc_selector(Receiver::onOther0));
    under->setTouchEnabled(true);
    root->addChild(under);
    tap(300, 300);
    EXPECT_EQ((std::vector<std::string>{"other0"}), receiver->log);
    a->setActive(true);
    tap(300, 300);
    tap(1000, 700);
    EXPECT_EQ((std::vector<std::string>{"other0", "call", "call"}), receiver->log);
    // No callback: still swallows.
    a->setActive(false);
    b->setActive(true);
    tap(300, 300);
    // Still three entries: a tap that reached the layer below would have added a fourth.
    EXPECT_EQ(3u, receiver->log.size());
}

TEST_F(LayoutTest, OutsideShelterTakesOnlyTouchesOffTheScreen) {
    // Takes touches without a call to setActive, so a new shelter starts out active.
    CGameShelterLayer* s = CGameShelterLayer::create(-50, CGameShelterLayer::kModeOutside);
    s->setTouchCallback(receiver, callfunc_selector(Receiver::onCall));
    root->addChild(s);
    CCTouch* t = new CCTouch();
    t->setTouchInfo(0, 300, 300);
    EXPECT_FALSE(s->ccTouchBegan(t, nullptr));
    t->setTouchInfo(0, 2000, 300);
    EXPECT_TRUE(s->ccTouchBegan(t, nullptr));
    t->release();
    // The callback runs in ccTouchBegan itself, as no end of touch is sent here.
    EXPECT_EQ(1u, receiver->log.size());
}

}  // namespace
