// The rich-text label: tokens, styles, tap areas, bounds on outside markup, and wrapping with
// the engine's fixed metric (0.6 x size per character, lines 1.2 x size high).
#include "engine/EngineTestSupport.h"
#include "ui/CGameRichTextLabel.h"

USING_NS_CC;
using Token = CGameRichTextLabel::Token;

namespace {

class RichTextTest : public enginetest::DirectorTest, public CGameRichTextLabelProtocol {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        // Layout measures text through this shared cache, so the metric must be forced before
        // make() is called; otherwise widths and breaks would depend on real fonts.
        CCFontCache::sharedFontCache()->setForceFixedMetric(true);
        scene = runScene();
    }
    void TearDown() override {
        director->getTouchDispatcher()->removeAllDelegates();
        // The cache is shared between tests, so it is purged here to keep the forced metric from
        // reaching the next one.
        CCFontCache::purgeSharedFontCache();
        DirectorTest::TearDown();
    }
    void onRichTextTouched(const char* id) override { touched.push_back(id); }
    void onRichTextLabelTouched(CGameRichTextLabel* label) override { labels.push_back(label); }

    // A width of 0 means no wrapping. The scene holds the label, so tests use the returned pointer
    // without releasing it.
    CGameRichTextLabel* make(const char* markup, float width = 0, int priority = 0) {
        CGameRichTextLabel* l = CGameRichTextLabel::create(markup, "text", 10, ccWHITE, width, priority);
        scene->addChild(l);
        return l;
    }
    static std::vector<std::string> texts(CGameRichTextLabel* l) {
        std::vector<std::string> out;
        for (CCLabelTTF* r : l->getRuns()) out.push_back(r->getString());
        return out;
    }
    CCScene* scene = nullptr;
    std::vector<std::string> touched;
    std::vector<CGameRichTextLabel*> labels;
};

// Each case reads only the token at offset 0. The length counts source bytes, brackets included,
// while the value holds only the content: "[#FF0000]red" gives the value "FF0000" and length 9, so
// the next read starts at "red". Ignored tags also report their full length, which lets a reader
// step over them. A bracket that never closes turns into text.
TEST_F(RichTextTest, Tokenizer) {
    struct {
        const char* markup;
        Token::Kind kind;
        const char* value;
        size_t length;
    } cases[] = {
        {"plain [#f00]x", Token::Text, "plain ", 6},
        {"[#FF0000]red", Token::PushColour, "FF0000", 9},
        {"[/#]", Token::PopColour, "", 4},
        {"[font=title.font]", Token::PushFont, "title.font", 17},
        {"[/font]", Token::PopFont, "", 7},
        {"[size=30]", Token::PushSize, "30", 9},
        {"[/size]", Token::PopSize, "", 7},
        {"[touch=card_7 more]", Token::PushTouch, "card_7", 19},
        {"[/touch]", Token::PopTouch, "", 8},
        {"[lb]", Token::Text, "[", 4},
        {"[rb]", Token::Text, "]", 4},
        {"[]", Token::Ignored, "", 2},
        {"[bold]", Token::Ignored, "", 6},
        {"[/bold]", Token::Ignored, "", 7},
        {"[font]", Token::Ignored, "", 6},  // no '='
        {"[touch]", Token::Ignored, "", 7},
        {"[#00ff00 never closed", Token::Text, "[#00ff00 never closed", 21},
        {"", Token::End, "", 0},
    };
    for (const auto& c : cases) {
        Token t = CGameRichTextLabel::nextToken(c.markup, 0);
        EXPECT_EQ(c.kind, t.kind) << c.markup;
        EXPECT_EQ(c.value, t.value) << c.markup;
        EXPECT_EQ(c.length, t.length) << c.markup;
    }
}

TEST_F(RichTextTest, LongValuesAndRunsStayInTheirBounds) {
    std::string id = "[touch=" + std::string(500, 'i') + "]";
    EXPECT_EQ(CGameRichTextLabel::kMaxTouchIdBytes, CGameRichTextLabel::nextToken(id, 0).value.size());
    std::string value = "[font=" + std::string(5000, 'f') + "]";
    Token t = CGameRichTextLabel::nextToken(value, 0);
    EXPECT_EQ(CGameRichTextLabel::kMaxTagValueBytes, t.value.size());
    // The value is cut but the length still covers the whole tag, 6 + 5000 + 1 = 5007 bytes, so
    // reading resumes after the closing bracket and not in the middle of the value.
    EXPECT_EQ(value.size(), t.length);
    std::string run(70000, 'r');
    t = CGameRichTextLabel::nextToken(run + "[#f00]", 0);
    EXPECT_EQ(CGameRichTextLabel::kMaxRunBytes, t.value.size());
    EXPECT_EQ(run.size(), t.length);  // the rest of the run is skipped, not read
    // A cut never splits a character.
    std::string wide;
    while (wide.size() < 60010) wide += "\xE4\xB8\x80";
    // 59997 bytes are 19999 whole characters of three bytes. One more would end at byte 60000,
    // past the run limit, so the cut falls before it.
    EXPECT_EQ(59997u, CGameRichTextLabel::nextToken(wide, 0).value.size());
}

TEST_F(RichTextTest, Colours) {
    struct {
        const char* digits;
        ccColor4B colour;
    } cases[] = {
        {"FF0000", {255, 0, 0, 255}},          {"00FF0080", {0, 255, 0, 128}}, {"00ff00", {0, 255, 0, 255}},
        {"1234567", {0x12, 0x34, 0x56, 0x70}}, {"zz", {0, 0, 0, 255}},         {"", {0, 0, 0, 255}},
    };
    // Six digits give an opaque colour and digits seven and eight set the alpha, so 80 becomes
    // 128. A lone seventh digit counts as the high half: 7 gives 0x70. Unreadable or empty digits
    // give opaque black.
    for (const auto& c : cases) {
        ccColor4B got = CGameRichTextLabel::parseColour(c.digits);
        EXPECT_TRUE(got.r == c.colour.r && got.g == c.colour.g && got.b == c.colour.b && got.a == c.colour.a)
            << c.digits << " " << int(got.r) << "," << int(got.g) << "," << int(got.b) << "," << int(got.a);
    }
}

TEST_F(RichTextTest, StylesAndTheirStacks) {
    CGameRichTextLabel* l = make("[#FF0000]red[/#] plain");
    auto runs = l->getRuns();
    ASSERT_EQ(2u, runs.size());
    EXPECT_EQ(255, runs[0]->getColor().r);
    EXPECT_EQ(0, runs[0]->getColor().g);
    EXPECT_EQ(255, runs[0]->getOpacity());
    EXPECT_EQ(255, runs[1]->getColor().g);

    l = make("[#00FF0080]x");
    EXPECT_EQ(128, l->getRuns()[0]->getOpacity());
    EXPECT_EQ(0, l->getRuns()[0]->getColor().r);

    // Sizes nest: the first close returns from 40 to 30, the second to the label's own 10. The
    // third close has nothing left to pop and must leave the base size in place.
    l = make("[size=30][size=40]a[/size]b[/size][/size]c");
    runs = l->getRuns();
    ASSERT_EQ(3u, runs.size());
    EXPECT_FLOAT_EQ(40, runs[0]->getFontSize());
    EXPECT_FLOAT_EQ(30, runs[1]->getFontSize());
    EXPECT_FLOAT_EQ(10, runs[2]->getFontSize());

    l = make("[lb]1[rb]");
    EXPECT_EQ((std::vector<std::string>{"[", "1", "]"}), texts(l));
    for (CCLabelTTF* r : l->getRuns()) EXPECT_FLOAT_EQ(-12, r->getPositionY());  // one line
}

TEST_F(RichTextTest, FontsAndSizesAreClamped) {
    CGameRichTextLabel* l = make(
        "[size=99999]a[/size][size=abc]b[/size][size=-5]c[font=../../etc/passwd]d"
        "[/font][font=no.such.font]e");
    // Too large a size falls to the maximum, while "abc" and -5 both end at 1. Font names that are
    // refused fall back to the label's own font, "text".
    auto runs = l->getRuns();
    ASSERT_EQ(5u, runs.size());
    EXPECT_FLOAT_EQ(CGameRichTextLabel::kMaxFontSize, runs[0]->getFontSize());
    EXPECT_FLOAT_EQ(1, runs[1]->getFontSize());
    EXPECT_FLOAT_EQ(1, runs[2]->getFontSize());
    EXPECT_STREQ("text", runs[3]->getFontName());
    EXPECT_STREQ("text", runs[4]->getFontName());
}

TEST_F(RichTextTest, WrapsAtTheLastCharacterThatFits) {
    // Characters of 6 points; a 40-point line holds six of them.
    CGameRichTextLabel* l = make("abcdefghij", 40);
    EXPECT_EQ((std::vector<std::string>{"abcdef", "ghij"}), texts(l));
    auto runs = l->getRuns();
    EXPECT_FLOAT_EQ(-12, runs[0]->getPositionY());
    EXPECT_FLOAT_EQ(-24, runs[1]->getPositionY());
    EXPECT_FLOAT_EQ(0, runs[1]->getPositionX());
    // The size is that of the laid-out text, not of the 40-point limit: the widest line is 6 x 6 =
    // 36 and two lines are 24 high.
    EXPECT_TRUE(l->getContentSize().equals(CCSize(36, 24)));

    // A run continues after an earlier one on the same line.
    l = make("abcd[#f00]efgh", 40);
    // "abcd" uses 24 of the 40 points, leaving room for two more characters, so the second run is
    // split into "ef" on this line and "gh" on the next.
    EXPECT_EQ((std::vector<std::string>{"abcd", "ef", "gh"}), texts(l));

    // Three-byte characters (10 points at size 10) are never cut apart.
    l = make("\xE4\xB8\x80\xE4\xB8\x81\xE4\xB8\x82\xE4\xB8\x83\xE4\xB8\x84", 35);
    EXPECT_EQ((std::vector<std::string>{"\xE4\xB8\x80\xE4\xB8\x81\xE4\xB8\x82", "\xE4\xB8\x83\xE4\xB8\x84"}),
              texts(l));

    // No wrapping without a line width.
    l = make(std::string(200, 'x').c_str(), 0);
    EXPECT_EQ(1u, l->getRuns().size());
}

TEST_F(RichTextTest, ACharacterWiderThanTheLineTakesALineOfItsOwn) {
    // At size 100 a character is 60 points wide and can never fit in 20. Layout still has to place
    // one per line, or it would make no progress.
    CGameRichTextLabel* l = make("[size=100]ab", 20);
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), texts(l));
    l = make("ab", 0.5f);
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), texts(l));
}

TEST_F(RichTextTest, EmptyMarkupAndAnchors) {
    CGameRichTextLabel* empty = make("");
    EXPECT_TRUE(empty->getContentSize().equals(CCSizeZero));
    EXPECT_TRUE(empty->getRuns().empty());
    EXPECT_NE(nullptr, CGameRichTextLabel::create(nullptr, "text", 10, ccWHITE, 0, 0));

    CGameRichTextLabel* l = make("abcdefghij", 40);  // 36 x 24
    // Runs hang below the container's origin. With the default centre anchor the container
    // therefore moves half the width left and half the height up, and with the top-left anchor it
    // sits at the origin.
    EXPECT_TRUE(l->getContainer()->getPosition().equals(ccp(-18, 12)));
    l->setAnchorPoint(ccp(0, 1));
    EXPECT_TRUE(l->getContainer()->getPosition().equals(ccp(0, 0)));
}

TEST_F(RichTextTest, TapAreasReportTheirIdentifier) {
    CGameRichTextLabel* l = make("[touch=card_7]Name[/touch] says hi", 0, -120);
    l->delegate = this;
    l->setAnchorPoint(ccp(0, 1));
    l->setPosition(ccp(100, 500));  // runs hang below (100, 500)
    auto runs = l->getRuns();
    ASSERT_EQ(2u, runs.size());
    EXPECT_EQ("card_7", l->touchIdOf(runs[0]));
    EXPECT_EQ("", l->touchIdOf(runs[1]));

    // Touches carry y counted down from the top of the 768-point window, hence the flip. The label
    // is called directly, so the result is its own answer and not the dispatcher's.
    auto began = [&](float x, float y) {
        CCTouch* t = new CCTouch();
        t->setTouchInfo(0, x, 768 - y);
        bool taken = l->ccTouchBegan(t, nullptr);
        t->release();
        return taken;
    };
    CCPoint nameCentre = runs[0]->convertToWorldSpace(ccp(5, 5));
    CCPoint restCentre = runs[1]->convertToWorldSpace(ccp(5, 5));
    EXPECT_TRUE(began(nameCentre.x, nameCentre.y));
    EXPECT_EQ((std::vector<std::string>{"card_7"}), touched);
    EXPECT_EQ(1u, labels.size());
    // Plain text is still part of the label: the touch is claimed, but no identifier is added.
    EXPECT_TRUE(began(restCentre.x, restCentre.y));
    EXPECT_EQ(1u, touched.size());
    EXPECT_FALSE(began(900, 100));
    l->setTouchEnabled(false);
    EXPECT_FALSE(began(nameCentre.x, nameCentre.y));

    // Registered at its priority while on stage, removed when it leaves.
    EXPECT_NE(nullptr, director->getTouchDispatcher()->findHandler(l));
    l->removeFromParent();
    EXPECT_EQ(nullptr, director->getTouchDispatcher()->findHandler(l));
}

}  // namespace
