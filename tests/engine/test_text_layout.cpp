#include "ResourcesTestSupport.h"

USING_NS_CC;
using restest::ResourcesTest;

namespace {

std::vector<std::string> lineTexts(const CCTextLayout& l) {
    std::vector<std::string> out;
    for (const auto& line : l.lines) out.push_back(cc_utf32_to_utf8(line.text));
    return out;
}

class TextLayoutTest : public ResourcesTest {
protected:
    void SetUp() override {
        ResourcesTest::SetUp();
        CCFontCache::sharedFontCache()->setForceFixedMetric(true);
    }
};

// Fixed metric at size 10: 6 points per character, 10 per wide character, 12 per line.
struct WrapCase {
    const char* text;
    float width, height;
    std::vector<std::string> lines;
    float contentW, contentH;
};

const WrapCase kWrapCases[] = {
    {"", 0, 0, {}, 0, 0},
    {"Hello", 0, 0, {"Hello"}, 30, 12},
    {"Hello\nworld!", 0, 0, {"Hello", "world!"}, 36, 24},
    {"one two three", 48, 0, {"one two", "three"}, 48, 24},  // "one two" is 42 wide
    {"one   two", 30, 0, {"one", "two"}, 30, 24},            // spaces at the break vanish
    {"abcdefghij", 30, 0, {"abcde", "fghij"}, 30, 24},       // a long word is cut
    {"\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xb8\x96\xe7\x95\x8c",
     25,
     0,  // 4 CJK characters, 2 per line
     {"\xe4\xbd\xa0\xe5\xa5\xbd", "\xe4\xb8\x96\xe7\x95\x8c"},
     25,
     24},
    {"ab \xe4\xbd\xa0\xe5\xa5\xbd", 30, 0, {"ab \xe4\xbd\xa0", "\xe5\xa5\xbd"}, 30, 24},
    {"Hi", 100, 50, {"Hi"}, 100, 50},
    {"a\n\nb", 0, 0, {"a", "", "b"}, 6, 36},
};

TEST_F(TextLayoutTest, FixedMetricWrapsWithinTheWidthAndSizesTheBox) {
    for (const WrapCase& c : kWrapCases) {
        SCOPED_TRACE(c.text);
        CCTextLayout l = CCTextLayout::layout(c.text, "Arial", 10, CCSize(c.width, c.height));
        EXPECT_EQ(l.face, nullptr);
        EXPECT_EQ(lineTexts(l), c.lines);
        EXPECT_EQ(l.contentSize, CCSize(c.contentW, c.contentH));
    }
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheBox) {
    // "abcd" and "abcdef" at size 10 are 24 and 36 wide; two lines of 12 in a 60 x 76 box.
    struct Case {
        CCTextAlignment h;
        CCVerticalTextAlignment v;
        float x0, x1, top0;
    } cases[] = {
        {kCCTextAlignmentLeft, kCCVerticalTextAlignmentTop, 0, 0, 0},
        {kCCTextAlignmentCenter, kCCVerticalTextAlignmentCenter, 18, 12, 26},
        {kCCTextAlignmentRight, kCCVerticalTextAlignmentBottom, 36, 24, 52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.h));
        CCTextLayout l = CCTextLayout::layout("abcd\nabcdef", "", 10, CCSize(60, 76), c.h, c.v);
        ASSERT_EQ(l.lines.size(), 2u);
        EXPECT_FLOAT_EQ(l.lines[0].x, c.x0);
        EXPECT_FLOAT_EQ(l.lines[1].x, c.x1);
        EXPECT_FLOAT_EQ(l.lines[0].top, c.top0);
        EXPECT_FLOAT_EQ(l.lines[1].top, c.top0 + 12);
        EXPECT_FLOAT_EQ(l.lines[0].baseline, c.top0 + 9.5f);
        EXPECT_EQ(l.contentSize, CCSize(60, 76));
    }

    // Without a box the widest line sets the width and the others align within it.
    CCTextLayout l = CCTextLayout::layout("abcd\nabcdef", "", 10, CCSizeZero, kCCTextAlignmentRight);
    EXPECT_EQ(l.contentSize, CCSize(36, 24));
    EXPECT_FLOAT_EQ(l.lines[0].x, 12);
}

TEST_F(TextLayoutTest, Utf8IsDecodedByCharacterAndInvalidBytesCountOnce) {
    struct Case {
        const char* text;
        long chars;
        float width;  // at size 10
    } cases[] = {
        {"abc", 3, 18},
        {"\xc3\xa9t\xc3\xa9", 3, 18},         // é t é
        {"\xe4\xb8\xad\xe6\x96\x87", 2, 20},  // 中文, wide
        {"\xf0\x9f\x98\x80", 1, 6},           // an emoji outside the wide blocks
        {"a\xff"
         "b",
         3, 18},                  // stray byte -> U+FFFD
        {"\xe4\xb8", 2, 12},      // truncated sequence
        {"\xef\xbc\xa1", 1, 10},  // full-width A
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(cc_utf8_strlen(c.text), c.chars);
        EXPECT_FLOAT_EQ(CCTextLayout::layout(c.text, "", 10).textSize.width, c.width);
    }
    EXPECT_EQ(cc_utf32_to_utf8(cc_utf8_to_utf32("\xe4\xbd\xa0 ok \xf0\x9f\x98\x80")),
              "\xe4\xbd\xa0 ok \xf0\x9f\x98\x80");
}

TEST_F(TextLayoutTest, DejaVuMeasuresWithRealAdvances) {
    CCFontCache* fonts = CCFontCache::sharedFontCache();
    fonts->setForceFixedMetric(false);
    if (!std::filesystem::exists(fonts->getDefaultFontPath())) GTEST_SKIP() << "DejaVu Sans not installed";

    // An unknown name falls back to the default font.
    CCTextLayout l = CCTextLayout::layout("iiii", "NoSuchFont", 20);
    ASSERT_NE(l.face, nullptr);
    EXPECT_EQ(l.face->getPath(), fonts->getDefaultFontPath());
    CCTextLayout w = CCTextLayout::layout("WWWW", "NoSuchFont", 20);
    EXPECT_GT(w.textSize.width, 2 * l.textSize.width);  // proportional, unlike the fixed metric
    EXPECT_FLOAT_EQ(l.textSize.width, 4 * l.advance('i', 20));
    EXPECT_GT(l.metrics.lineHeight, 20);
    EXPECT_LT(l.metrics.lineHeight, 30);
    EXPECT_EQ(l.contentSize.height, std::ceil(l.metrics.lineHeight));

    // Wrapping follows the measured widths: the box fits "WW" but not "WWW".
    float ww = CCTextLayout::layout("WW", "", 20).textSize.width;
    CCTextLayout wrapped = CCTextLayout::layout("WW WW WW", "", 20, CCSize(ww + 1, 0));
    EXPECT_EQ(lineTexts(wrapped), (std::vector<std::string>{"WW", "WW", "WW"}));

    // A font file named by its path below the resource root wins over the default.
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", m_dir + "/Mono.ttf");
    CCFileUtils::sharedFileUtils()->setResourceRoot(m_dir);
    CCTextLayout mono = CCTextLayout::layout("iW", "Mono", 20);
    ASSERT_NE(mono.face, nullptr);
    EXPECT_FLOAT_EQ(mono.advance('i', 20), mono.advance('W', 20));

    // CJK characters DejaVu lacks are measured with the CJK fallback face when it is there.
    if (std::filesystem::exists("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")) {
        CCTextLayout cjk = CCTextLayout::layout("\xe4\xb8\xad\xe6\x96\x87", "", 20);
        EXPECT_NEAR(cjk.textSize.width, 40, 2);
    }
}

TEST_F(TextLayoutTest, FontDirectorySettingIsSearchedBeforeTheDefault) {
    CCFontCache* fonts = CCFontCache::sharedFontCache();
    fonts->setForceFixedMetric(false);
    if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf")) GTEST_SKIP();
    fonts->setFontDirectory("/usr/share/fonts/truetype/dejavu");
    EXPECT_EQ(fonts->fontPathForName("DejaVuSerif"), "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf");
    EXPECT_EQ(fonts->fontPathForName("../dejavu/DejaVuSerif"), fonts->getDefaultFontPath());
    fonts->setDefaultFontPath(m_dir + "/none.ttf");
    EXPECT_EQ(fonts->fontPathForName("Missing"), "");
    EXPECT_EQ(CCTextLayout::layout("ab", "Missing", 10).textSize.width, 12);  // the fixed metric
}

}  // namespace
