/*
 * Turns UTF-8 text into positioned lines: it decodes to code points, splits paragraphs at
 * newlines, wraps each one greedily to the box width, then aligns the lines in the box. The font
 * face and its fallbacks are chosen first, because the line breaker measures through advance,
 * which reads them from the same result object. Without a face, fixed metrics are used for both
 * widths and line height. Vertical placement comes last, as it needs the final line count.
 */
#include "label_nodes/CCTextLayout.h"

#include <cmath>

NS_CC_BEGIN

std::u32string cc_utf8_to_utf32(const std::string& s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = (unsigned char)s[i];
        // The lead byte gives the sequence length; 0 marks a stray continuation byte or an
        // impossible lead. For E4 B8 AD the length is 3, and cp goes from 4 to 0x138 to 0x4E2D.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? c & 0x1f : len == 3 ? c & 0x0f : c & 0x07;
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            unsigned char cc = (unsigned char)s[i + k];
            if ((cc & 0xc0) != 0x80)
                ok = false;
            else
                cp = (cp << 6) | (cc & 0x3f);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static const char32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (cp < minimum[len] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))) ok = false;
        if (!ok) {
            out.push_back(0xfffd);
            // Only one byte is skipped, so a good character after a broken sequence survives: E4
            // 41 gives U+FFFD and then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Does not check its input, so it expects code points such as the decoder yields. A byte that was
// decoded to U+FFFD comes back as three bytes, so invalid text does not round-trip.
std::string cc_utf32_to_utf8(const std::u32string& text) {
    std::string out;
    for (char32_t cp : text) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xc0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3f));
        } else if (cp < 0x10000) {
            out += char(0xe0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3f));
            out += char(0x80 | (cp & 0x3f));
        } else {
            out += char(0xf0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3f));
            out += char(0x80 | ((cp >> 6) & 0x3f));
            out += char(0x80 | (cp & 0x3f));
        }
    }
    return out;
}

long cc_utf8_strlen(const char* p, int max) {
    if (!p) return 0;
    // A max of 0 or more counts bytes, and that many must be readable, since no terminator is
    // looked for. A cut inside a character counts each leftover byte: the first 2 bytes of E4 B8
    // AD count as 2.
    std::string s = max < 0 ? std::string(p) : std::string(p, size_t(max));
    return long(cc_utf8_to_utf32(s).size());
}

float CCTextLayout::advance(char32_t cp, float fontSize) const {
    if (!face) return CCFontCache::fixedAdvance(cp, fontSize);
    // Control characters stay with the main face; other characters it lacks go to the first
    // fallback that has them.
    if (cp < 0x20 || face->hasGlyph(cp)) return face->advance(cp, fontSize);
    for (CCFontFace* f : fallbacks)
        if (f->hasGlyph(cp)) return f->advance(cp, fontSize);
    return face->advance(cp, fontSize);  // the missing-glyph box
}

namespace {
bool isSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// A place a line may break before: after a space, and on either side of a wide character.
bool breakableBefore(const std::u32string& t, size_t i) {
    if (i == 0 || i >= t.size()) return false;
    return isSpace(t[i - 1]) || CCFontCache::isWideCharacter(t[i]) || CCFontCache::isWideCharacter(t[i - 1]);
}

// Appends to the lines of the layout it measures with. That works because advance reads only the
// face and fallbacks, not the lines.
struct Breaker {
    const CCTextLayout& layout;
    float size;
    float maxWidth;
    std::vector<CCTextLine>& out;

    float widthOf(const std::u32string& t, size_t from, size_t to) const {
        float w = 0;
        for (size_t i = from; i < to; ++i) w += layout.advance(t[i], size);
        return w;
    }
    void emit(const std::u32string& t, size_t from, size_t to) {
        while (to > from && isSpace(t[to - 1])) --to;
        CCTextLine line;
        line.text = t.substr(from, to - from);
        line.width = widthOf(t, from, to);
        out.push_back(std::move(line));
    }
    void paragraph(const std::u32string& t) {
        // Without a width nothing is trimmed, so trailing spaces stay in the line and count
        // towards its width.
        if (maxWidth <= 0) {
            CCTextLine line;
            line.text = t;
            line.width = widthOf(t, 0, t.size());
            out.push_back(std::move(line));
            return;
        }
        // The current line begins at start, width covers the characters from start up to i, and
        // lastBreak equal to start means no break has been found in it.
        size_t start = 0, lastBreak = 0;
        float width = 0;
        for (size_t i = 0; i < t.size(); ++i) {
            if (breakableBefore(t, i)) lastBreak = i;
            float w = layout.advance(t[i], size);
            // Spaces may hang past the edge; they are trimmed from the line's end.
            if (width + w > maxWidth && i > start && !isSpace(t[i])) {
                // With advances of 10 and a width of 50, "aa bbb" overflows at the last b: the cut
                // is at 3, "aa" is emitted and "bbb" starts the next line. The i > start test
                // keeps at least one character per line, even one wider than the box.
                size_t cut = lastBreak > start ? lastBreak : i;
                emit(t, start, cut);
                start = cut;
                while (start < t.size() && isSpace(t[start]) && start < i) ++start;
                lastBreak = start;
                // Characters between the cut and i have moved to the new line, so their width is
                // counted again from there.
                width = widthOf(t, start, i);
            }
            width += w;
        }
        // Runs for an empty paragraph too, so a blank line between two newlines keeps its height.
        emit(t, start, t.size());
    }
};
}  // namespace

CCTextLayout CCTextLayout::layout(const std::string& utf8, const std::string& fontName, float fontSize,
                                  const CCSize& dimensions, CCTextAlignment hAlignment,
                                  CCVerticalTextAlignment vAlignment) {
    CCTextLayout result;
    CCFontCache* fonts = CCFontCache::sharedFontCache();
    result.face = fonts->faceForName(fontName);
    if (result.face) result.fallbacks = fonts->fallbackFaces();
    if (fontSize < 0) fontSize = 0;
    result.metrics = result.face ? result.face->metrics(fontSize) : CCFontCache::fixedMetrics(fontSize);

    std::u32string text = cc_utf8_to_utf32(utf8);
    if (!text.empty()) {
        Breaker breaker{result, fontSize, dimensions.width, result.lines};
        size_t from = 0;
        for (;;) {
            size_t nl = text.find(U'\n', from);
            std::u32string para =
                text.substr(from, nl == std::u32string::npos ? std::u32string::npos : nl - from);
            if (!para.empty() && para.back() == U'\r') para.pop_back();
            breaker.paragraph(para);
            if (nl == std::u32string::npos) break;
            from = nl + 1;
        }
    }

    float maxLine = 0;
    for (const CCTextLine& l : result.lines) maxLine = std::max(maxLine, l.width);
    result.textSize = CCSize(maxLine, float(result.lines.size()) * result.metrics.lineHeight);
    // A measured width of 40.3 gives a box of 41. A given dimension is used as it is, even when
    // the text is larger.
    float boxW = dimensions.width > 0 ? dimensions.width : std::ceil(result.textSize.width);
    float boxH = dimensions.height > 0 ? dimensions.height : std::ceil(result.textSize.height);
    result.contentSize = CCSize(boxW, boxH);

    // For three lines of height 20 in a box of 100, top starts at 0, 20 or 40 for top, centre or
    // bottom. Text larger than the box gets negative offsets when centred or aligned to the far
    // edge.
    float top = 0;
    if (vAlignment == kCCVerticalTextAlignmentCenter)
        top = (boxH - result.textSize.height) / 2;
    else if (vAlignment == kCCVerticalTextAlignmentBottom)
        top = boxH - result.textSize.height;
    for (CCTextLine& l : result.lines) {
        l.x = hAlignment == kCCTextAlignmentCenter  ? (boxW - l.width) / 2
              : hAlignment == kCCTextAlignmentRight ? boxW - l.width
                                                    : 0;
        l.top = top;
        l.baseline = top + result.metrics.ascender;
        top += result.metrics.lineHeight;
    }
    return result;
}

NS_CC_END
