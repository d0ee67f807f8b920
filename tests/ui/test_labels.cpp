// Stroke, shade and split labels: the outline's life, its sizes, and the balanced split.
#include "engine/EngineTestSupport.h"
#include "ui/CGameShadeLabel.h"
#include "ui/CGameSplitLabel.h"
#include "ui/CGameStrokeLabel.h"

// Checks three kinds of label that build themselves from plain text labels. A stroke label draws
// an outline from its text and must redo it when the string changes; a shade label keeps offset
// copies behind a front label; a split label breaks its text into two balanced lines. The tests
// change strings, colours and visibility, then read the inner labels' sizes and positions. A scene
// runs from SetUp on, and expected sizes are computed from the measured text, not fixed in
// advance.
USING_NS_CC;

namespace {

class LabelTest : public enginetest::DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        runScene();
    }
};

CCSize strokeSize(CGameStrokeLabel* l) {
    return l->getStroke()->getSprite()->getContentSize();
}

TEST_F(LabelTest, OutlineFollowsTheText) {
    CGameStrokeLabel* l = CGameStrokeLabel::create("", "font", 20, 2, ccWHITE, ccBLACK);
    EXPECT_EQ(nullptr, l->getStroke());
    l->setString("Gold");
    ASSERT_NE(nullptr, l->getStroke());
    EXPECT_EQ(l->getTextLabel(), l->getStroke()->getParent());
    // As a child of the text label with a negative z, the outline is drawn before the text and so
    // lies behind it.
    EXPECT_EQ(-1, l->getStroke()->getZOrder());
    CCSize text = l->getTextLabel()->getContentSize();
    EXPECT_TRUE(l->getContentSize().equals(text));
    // A stroke of 2 adds 2 on both sides, hence 4, and the sum is cut to a whole number. The
    // label's own content size leaves the outline out.
    EXPECT_FLOAT_EQ(int(text.width + 4), strokeSize(l).width);
    l->setString("");
    EXPECT_EQ(nullptr, l->getStroke());
    l->setCCString(CCString::create("x"));
    EXPECT_NE(nullptr, l->getStroke());
    // Colour changes reach the text only.
    l->setColor(ccRED);
    EXPECT_EQ(255, l->getTextLabel()->getColor().r);
    EXPECT_EQ(0, l->getTextLabel()->getColor().g);
}

TEST_F(LabelTest, StrokeWidths) {
    // A negative width still builds the outline but leaves it hidden, so the pointer is set and
    // only its visibility differs.
    CGameStrokeLabel* hidden = CGameStrokeLabel::create("12", "font", 20, -1, ccWHITE, ccBLACK);
    ASSERT_NE(nullptr, hidden->getStroke());
    EXPECT_FALSE(hidden->getStroke()->isVisible());
    CGameStrokeLabel* wide = CGameStrokeLabel::create("12", "font", 20, 1.5f, ccWHITE, ccBLACK);
    CCSize text = wide->getTextLabel()->getContentSize();
    EXPECT_FLOAT_EQ(int(text.width + 3), strokeSize(wide).width);
    EXPECT_FLOAT_EQ(int(text.height + 3), strokeSize(wide).height);
    // The text is restored after drawing the outline.
    EXPECT_TRUE(wide->getTextLabel()->getPosition().equals(ccp(text.width / 2, text.height / 2)));
    // The text is white and the outline black, so 255 shows that the colour was put back too.
    EXPECT_EQ(255, wide->getTextLabel()->getColor().r);
}

TEST_F(LabelTest, HidingHidesTextAndOutlineButNotTheNode) {
    CGameStrokeLabel* l = CGameStrokeLabel::create("abc", "font", 20, 2, ccWHITE, ccBLACK);
    l->setVisible(false);
    // Visibility is passed down to the text and the outline, so isVisible() on the label itself
    // cannot tell whether it is showing.
    EXPECT_TRUE(l->isVisible());
    EXPECT_FALSE(l->getTextLabel()->isVisible());
    EXPECT_FALSE(l->getStroke()->isVisible());
    l->setVisible(true);
    EXPECT_TRUE(l->getStroke()->isVisible());
}

TEST_F(LabelTest, ShadesStayAtTheirOffsets) {
    CGameShadeLabel* l =
        CGameShadeLabel::createWithThreeShades("Hi", "font", 110, ccWHITE, ccp(2, 3), ccBLACK, ccp(4, 5),
                                               ccc3(200, 0, 0), ccp(-1, -2), ccc3(80, 0, 0));
    ASSERT_EQ(3u, l->shadeCount());
    // A short and a long text in turn show that shades are placed again from the new size, not
    // left where the first text put them.
    for (const char* text : {"Hi", "A much longer title"}) {
        l->setString(text);
        CCSize s = l->getFrontLabel()->getContentSize();
        EXPECT_TRUE(l->getContentSize().equals(s));
        EXPECT_TRUE(l->getFrontLabel()->getPosition().equals(ccp(s.width / 2, s.height / 2)));
        // Offsets count y downwards: (2, 3) puts the shade 2 to the right and 3 lower, and (-1,
        // -2) puts it 1 to the left and 2 higher.
        EXPECT_TRUE(l->getShade(0)->getPosition().equals(ccp(s.width / 2 + 2, s.height / 2 - 3))) << text;
        EXPECT_TRUE(l->getShade(2)->getPosition().equals(ccp(s.width / 2 - 1, s.height / 2 + 2))) << text;
        EXPECT_STREQ(text, l->getShade(1)->getString());
    }
    EXPECT_EQ(8, l->getShade(1)->getZOrder());
    l->setOpacity(100);
    EXPECT_EQ(100, l->getShade(0)->getOpacity());
    // Opacity reaches the first shade but not the second.
    EXPECT_EQ(255, l->getShade(1)->getOpacity());
}

TEST_F(LabelTest, SplitIsBalanced) {
    struct {
        std::string text;
        const char* first;
        const char* second;
    } cases[] = {
        {"ab cd ef gh", "ab cd", "ef gh"},
        {"single", "single", ""},
        {"a b c d e f g h i j", "a b c d e", "f g h i j"},
        {"a b cccccc", "a b", "cccccc"},
        {"aa  bb", "aa", "bb"},  // a double space makes no empty word
        {"", "", ""},
        {"    ", "", ""},
        {std::string(300, 'x'), nullptr, ""},  // held to the buffer
    };
    for (const auto& c : cases) {
        auto lines = CGameSplitLabel::splitText(c.text.c_str());
        // A null first line marks the overlong case, where the length is checked in place of the
        // text.
        if (c.first)
            EXPECT_EQ(c.first, lines.first) << c.text;
        else
            EXPECT_EQ(CGameSplitLabel::kMaxTextBytes, lines.first.size());
        EXPECT_EQ(c.second, lines.second) << c.text;
    }
    // A cut at the limit never splits a character.
    std::string wide;
    for (int i = 0; i < 80; ++i) wide += "\xE4\xB8\x80";  // three bytes each
    // The 240 bytes are cut to 198, which is 66 whole characters of three bytes.
    EXPECT_EQ(198u, CGameSplitLabel::splitText(wide.c_str()).first.size());
}

TEST_F(LabelTest, SplitLabelPlacesTwoLines) {
    CGameSplitLabel* one = CGameSplitLabel::create("word", 0, "font", 38, 2, ccBLACK, ccc3(255, 127, 0));
    EXPECT_EQ(nullptr, one->getSecondLine());
    EXPECT_TRUE(one->getFirstLine()->getPosition().equals(CCPointZero));
    CGameSplitLabel* two =
        CGameSplitLabel::create("ab cd ef gh", 0, "font", 38, 2, ccBLACK, ccc3(255, 127, 0));
    ASSERT_NE(nullptr, two->getSecondLine());
    float h = two->getFirstLine()->getContentSize().height;
    // The lines sit 0.55 of a line height above and below the origin, 1.1 apart, and are staggered
    // by 20 points to the left and right.
    EXPECT_TRUE(two->getFirstLine()->getPosition().equals(ccp(-20, 0.55f * h)));
    EXPECT_TRUE(two->getSecondLine()->getPosition().equals(ccp(20, -0.55f * h)));
    EXPECT_TRUE(two->getContentSize().equals(CCSizeZero));
    EXPECT_STREQ("", two->getString());
    // A null text must still give a label.
    EXPECT_NE(nullptr, CGameSplitLabel::create(nullptr, 0, "font", 38, 2, ccBLACK, ccBLACK));
}

}  // namespace
