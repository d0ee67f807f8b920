// The talk overlay: the line pattern, the script's count, and the line machine on the director's
// fixed clock (enter, uncover rows, wait, move on by tap or after two seconds, shakes).
#include <string>

#include "support/StaticDataFixture.h"
#include "support/TalkTestSupport.h"
#include "session/CGameTalkingLayer.h"
#include "ui/CCShake.h"

USING_NS_CC;

namespace {

struct LineCase {
    const char* line;
    int layout;
    const char* portrait;
    const char* name;
    int shake;
    const char* text;
};

const LineCase kLines[] = {
    {"[0][-1][Any][0]Hello there, commander", 0, "-1", "Any", 0, "Hello there, commander"},
    {"[1][12][Kael][2]  Run!  \r", 1, "12", "Kael", 2, "Run!"},
    {"[2][x][y][1]", 2, "x", "y", 1, ""},
    {"[ 3][a][b][ -1]t", 3, "a", "b", -1, "t"},
    // An empty bracket field ends the reading there.
    {"[0][-1][][0]text", 0, "-1", "", -1, ""},
    {"[0][][n][0]text", 0, "", "", -1, ""},
    {"[7]", 7, "", "", -1, ""},
    {"plain words", -1, "", "", -1, ""},
    {"", -1, "", "", -1, ""},
    {"[1][p][n]2]x", 1, "p", "n", -1, ""},
};

TEST(TalkLine, FieldsAreReadInOrderUntilOneDoesNotMatch) {
    for (const LineCase& c : kLines) {
        CGameTalkLine l = CGameTalkLine::parse(c.line);
        EXPECT_EQ(c.layout, l.layout) << c.line;
        EXPECT_EQ(c.portrait, l.portrait) << c.line;
        EXPECT_EQ(c.name, l.name) << c.line;
        EXPECT_EQ(c.shake, l.shake) << c.line;
        EXPECT_EQ(c.text, l.text) << c.line;
    }
    EXPECT_TRUE(CGameTalkLine::parse("[0][-1][a][0]x").isPlayer());
    EXPECT_TRUE(CGameTalkLine::parse("[0]").isPlayer());
    EXPECT_FALSE(CGameTalkLine::parse("[0][3][a][0]x").isPlayer());
}

TEST(TalkLine, LongFieldsAreCutAtAWholeCharacter) {
    std::string name(1200, 'n');
    std::string text(998, 't');
    text += "\xC3\xA9 and more";  // a two-byte character across the limit
    CGameTalkLine l = CGameTalkLine::parse(("[0][p][" + name + "][0]" + text).c_str());
    EXPECT_EQ(999u, l.name.size());
    EXPECT_EQ(0, l.shake);  // the reading goes on after a cut field
    EXPECT_EQ(std::string(998, 't'), l.text);
    EXPECT_EQ(999u, CGameTalkLine::parse(("[0][p][n][0]" + std::string(2000, 'x')).c_str()).text.size());
}

class Owner : public CCObject {
public:
    int lines = 0;
    int ends = 0;
    int linesAtEnd = -1;
    void onLine() { ++lines; }
    void onEnd() {
        ++ends;
        linesAtEnd = lines;
    }
};

class TalkTest : public apptest::TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        writeTexts({
            {"Talk.A.count", "4"},
            {"Talk.A.0", "[0][-1][Any][0]Hello there"},
            {"Talk.A.1", "[1][12][Kael][2]Watch out"},
            {"Talk.A.2", "[1][12][Kael][0]Again"},
            {"Talk.A.3", "[1][12][Mira][1]Same face, new name"},
            {"Talk.Long.count", "1"},
            {"Talk.Long.0", "[2][n][n][0]" + longText()},
            {"Talk.Bad.count", "lots"},
            {"Talk.Neg.count", "-2"},
        });
        start();
        player->setNickname(CCString::create("Ayla"));
        player->setHeadId(7);
        talk = manager->getTalkingLayer();
    }
    static std::string longText() {
        std::string s;
        for (int i = 0; i < 60; ++i) s += "word ";
        return s;
    }
    bool talking(const char* key) {
        return manager->showTalking(key, 1, &owner, callfunc_selector(Owner::onLine), &owner,
                                    callfunc_selector(Owner::onEnd));
    }
    bool state(int s) { return talk->getState() == s; }
    CCLabelTTF* textOf(int line) {
        return static_cast<CCLabelTTF*>(
            talk->getTextContainer(line)->getChildByTag(CGameTalkingLayer::kTextTag));
    }
    CCNode* rowMask(int line, int row) {
        return talk->getTextContainer(line)->getChildByTag(CGameTalkingLayer::kRowMaskTag + row);
    }

    Owner owner;
    CGameTalkingLayer* talk = nullptr;
};

// The texts it reads are purged after it, as after every test that reads them.
class TalkScript : public StaticDataTest {};

TEST_F(TalkScript, CountsThatAreNoNumberGiveNoLines) {
    // Without a table entry the count's key comes back, which is no number.
    EXPECT_EQ(0, CGameTalkScript::lineCount("Talk.Missing"));
}

TEST_F(TalkTest, ScriptCounts) {
    EXPECT_EQ(4, CGameTalkScript::lineCount("Talk.A"));
    EXPECT_EQ(0, CGameTalkScript::lineCount("Talk.Bad"));
    EXPECT_EQ(0, CGameTalkScript::lineCount("Talk.Neg"));
    EXPECT_STREQ(
        "[1][12][Kael][2]Watch out",
        static_cast<CCString*>(CGameTalkScript::readLines("Talk.A")->objectAtIndex(1))->getCString());
}

TEST_F(TalkTest, LinesEnterRevealWaitAndMoveOnByTap) {
    ASSERT_TRUE(talking("Talk.A"));
    EXPECT_TRUE(talk->isShowing());
    EXPECT_EQ(-600060, priorityOf(talk));

    // The frame slides up and the band fades in before the first line; its text follows 0.2 s later.
    EXPECT_NEAR(0.2, secondsUntil([&] { return talk->getTextContainer(0) != nullptr; }), 0.05);
    EXPECT_FLOAT_EQ(0, talk->getChildByTag(CGameTalkingLayer::kFrameTag)->getPositionY());
    CCNode* portrait = talk->getPortraitContainer(0);
    // "-1": the player's own nickname, not the name field; left side, white text of size 30.
    EXPECT_STREQ("Ayla", CGameTalkingLayer::nameLabelOf(portrait)->getString());
    EXPECT_FLOAT_EQ(393, CGameTalkingLayer::nameLabelOf(portrait)->getPositionX());
    EXPECT_FLOAT_EQ(30, textOf(0)->getFontSize());
    EXPECT_TRUE(ccc3BEqual(ccWHITE, textOf(0)->getColor()));
    EXPECT_FALSE(talk->getTextContainer(0)->isVisible());
    EXPECT_NEAR(0.2, secondsUntil([&] { return state(CGameTalkingLayer::kRevealing); }), 0.05);
    EXPECT_TRUE(talk->getTextContainer(0)->isVisible());
    EXPECT_EQ(1, talk->getRowCount());

    // A tap while revealing uncovers the rest at once.
    tap(500, 400);
    EXPECT_TRUE(state(CGameTalkingLayer::kWaiting));
    EXPECT_FALSE(rowMask(0, 0)->isVisible());
    seconds(5);  // no auto talk outside battles that ask for it
    EXPECT_TRUE(state(CGameTalkingLayer::kWaiting));
    EXPECT_EQ(0, owner.lines);

    // The next tap moves on: shake 2 on the right side, yellow text of 36 that shakes for 1 s.
    tap(500, 400);
    EXPECT_EQ(1, owner.lines);
    EXPECT_EQ(nullptr, talk->getTextContainer(0));
    CCLabelTTF* text = textOf(1);
    EXPECT_FLOAT_EQ(36, text->getFontSize());
    EXPECT_TRUE(ccc3BEqual(ccc3(255, 255, 0), text->getColor()));
    EXPECT_FLOAT_EQ(1024 - 410, text->getPositionX());
    EXPECT_STREQ("Kael", CGameTalkingLayer::nameLabelOf(talk->getPortraitContainer(1))->getString());
    EXPECT_NEAR(1.0, secondsUntil([&] { return state(CGameTalkingLayer::kRevealing); }), 0.05);
    EXPECT_EQ(nullptr, talk->getPortraitContainer(0));  // left 0.1 s after the line changed

    // The same speaker again: no new fade.
    tap(500, 400);
    tap(500, 400);
    EXPECT_EQ(2, owner.lines);
    EXPECT_EQ(255, CGameTalkingLayer::nameLabelOf(talk->getPortraitContainer(2))->getOpacity());
    EXPECT_EQ(255, static_cast<CCNodeRGBA*>(talk->getPortraitContainer(2))->getOpacity());

    // Taps while the line enters do nothing.
    tap(500, 400);
    EXPECT_TRUE(state(CGameTalkingLayer::kEntering));
    seconds(1.5);
    tap(500, 400);
    // A new name alone counts as a new speaker.
    EXPECT_EQ(3, owner.lines);
    EXPECT_EQ(0, CGameTalkingLayer::nameLabelOf(talk->getPortraitContainer(3))->getOpacity());
    seconds(1.5);
    tap(500, 400);

    // Past the last line: the line callback once more, then the end after the closing fades.
    EXPECT_EQ(4, owner.lines);
    EXPECT_EQ(0, owner.ends);
    EXPECT_NEAR(0.2, secondsUntil([&] { return owner.ends == 1; }), 0.05);
    EXPECT_EQ(4, owner.linesAtEnd);
    EXPECT_FALSE(talk->isShowing());
    EXPECT_FALSE(manager->isShowing(CGameSceneManager::kTalk));
    EXPECT_EQ(kNotRegistered, priorityOf(talk));
    EXPECT_FLOAT_EQ(-200, talk->getChildByTag(CGameTalkingLayer::kFrameTag)->getPositionY());
    seconds(1);
    EXPECT_EQ(1, owner.ends);
}

TEST_F(TalkTest, ALongTextWrapsAndIsUncoveredOneRowEveryPointSevenSeconds) {
    ASSERT_TRUE(talking("Talk.Long"));
    ASSERT_GE(secondsUntil([&] { return state(CGameTalkingLayer::kRevealing); }), 0);
    int rows = talk->getRowCount();
    ASSERT_GE(rows, 3);
    EXPECT_LE(textOf(0)->getContentSize().width, 1024 - 420);
    EXPECT_FLOAT_EQ(1024 / 2, textOf(0)->getPositionX());  // the narrator's text is centred
    EXPECT_FALSE(talk->getPortraitContainer(0)->isVisible());
    EXPECT_EQ(0, talk->getCurrentRow());
    seconds(0.75);
    EXPECT_EQ(1, talk->getCurrentRow());
    EXPECT_FALSE(rowMask(0, 0)->isVisible());
    EXPECT_TRUE(rowMask(0, 1)->isVisible());
    double rest = secondsUntil([&] { return state(CGameTalkingLayer::kWaiting); });
    EXPECT_NEAR(0.7 * (rows - 1) - 0.05, rest, 0.15);
}

TEST_F(TalkTest, WithAutoTalkACompleteLineMovesOnAfterTwoSeconds) {
    battleParams().auto_talk = true;
    ASSERT_TRUE(talking("Talk.A"));
    ASSERT_GE(secondsUntil([&] { return state(CGameTalkingLayer::kWaiting); }), 0);
    EXPECT_NEAR(2.0, secondsUntil([&] { return owner.lines == 1; }), 0.05);
    // The whole script plays through with no tap at all.
    EXPECT_GE(secondsUntil([&] { return owner.ends == 1; }), 0);
    EXPECT_EQ(4, owner.linesAtEnd);
}

TEST_F(TalkTest, AScriptWithoutLinesSlidesInAndOutAndEnds) {
    ASSERT_TRUE(talking("Talk.Bad"));
    EXPECT_FALSE(talking("Talk.A"));  // one talk at a time
    EXPECT_NEAR(0.4, secondsUntil([&] { return owner.ends == 1; }), 0.05);
    EXPECT_EQ(0, owner.lines);
    EXPECT_FLOAT_EQ(-200, talk->getChildByTag(CGameTalkingLayer::kFrameTag)->getPositionY());
    // Without the sliding frame, the frame stays down.
    ASSERT_TRUE(
        manager->showTalking("Talk.Bad", 0, nullptr, nullptr, &owner, callfunc_selector(Owner::onEnd)));
    seconds(0.1);
    EXPECT_FLOAT_EQ(-200, talk->getChildByTag(CGameTalkingLayer::kFrameTag)->getPositionY());
    EXPECT_GE(secondsUntil([&] { return owner.ends == 2; }), 0);
}

}  // namespace
