#pragma once
#include <string>
#include <vector>

#include "cocoa/CCGeometry.h"
#include "cocoa/ccTypes.h"
#include "label_nodes/CCFontCache.h"

NS_CC_BEGIN

// Text decoded from UTF-8; each invalid byte becomes U+FFFD.
std::u32string cc_utf8_to_utf32(const std::string& utf8);
std::string cc_utf32_to_utf8(const std::u32string& text);
// Characters, not bytes, in UTF-8 text.
long cc_utf8_strlen(const char* p, int max = -1);

// Where a label's text goes in its box: lines broken at '\n' and, within a width, between
// words or around East Asian characters (a word wider than the box is cut between
// characters). Coordinates are in points from the box's top-left corner, y downwards.
struct CCTextLine {
    std::u32string text;
    float x = 0;         // left edge of the line's first character
    float top = 0;       // top of the line box
    float baseline = 0;  // baseline, top + ascender
    float width = 0;
};

struct CCTextLayout {
    std::vector<CCTextLine> lines;
    CCSize textSize;     // the measured text, before the box
    CCSize contentSize;  // the box: the dimensions where given, else the measured text (whole points)
    CCFontMetrics metrics;
    CCFontFace* face = nullptr;  // null: the fixed metric

    // Lays out text for a label. Zero dimensions mean no box on that axis: no wrapping for a
    // zero width, a height fitted to the lines for a zero height.
    static CCTextLayout layout(const std::string& utf8, const std::string& fontName, float fontSize,
                               const CCSize& dimensions = CCSizeZero,
                               CCTextAlignment hAlignment = kCCTextAlignmentLeft,
                               CCVerticalTextAlignment vAlignment = kCCVerticalTextAlignmentTop);

    // The advance of one character as the layout measures it.
    float advance(char32_t codepoint, float fontSize) const;

private:
    std::vector<CCFontFace*> fallbacks;
};

NS_CC_END
