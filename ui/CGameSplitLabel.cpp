/*
 * Breaks a text into words, picks the gap that best balances the two sides, and makes an outlined
 * label for each resulting line. splitText() does the text work without creating nodes; create()
 * turns its result into one or two children placed around the node's origin.
 */
#include "ui/CGameSplitLabel.h"

#include <cmath>

#include "ui/CGameStrokeLabel.h"

USING_NS_CC;

namespace {

// The byte count of text cut to at most max bytes without splitting a UTF-8 character.
size_t utf8Prefix(const std::string& text, size_t max) {
    if (text.size() <= max) return text.size();
    // Steps back while the byte at the cut is a UTF-8 continuation byte. A two-byte character with
    // max 1 gives 0, so the whole character is dropped.
    size_t n = max;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return n;
}

std::string join(const std::vector<std::string>& words, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to; ++i) {
        if (i > from) out += ' ';
        out += words[i];
    }
    return out;
}

}  // namespace

std::pair<std::string, std::string> CGameSplitLabel::splitText(const char* text) {
    std::string t = text ? text : "";
    t.resize(utf8Prefix(t, kMaxTextBytes));
    std::vector<std::string> words;
    size_t pos = 0;
    while (pos < t.size()) {
        size_t space = t.find(' ', pos);
        if (space == std::string::npos) space = t.size();
        // Runs of spaces, and spaces at either end, yield no empty words; join() later puts single
        // spaces back.
        if (space > pos) words.push_back(t.substr(pos, space - pos));
        pos = space + 1;
    }
    // A lone word can't be split, so the second line stays empty.
    if (words.size() < 2) return {words.empty() ? std::string() : words[0], std::string()};

    size_t total = 0;
    for (const std::string& w : words) total += w.size();
    size_t best = 0;
    double bestImbalance = 0;
    size_t left = 0;
    // Stops before the last word, so the right side always has bytes and the division below is
    // never by zero.
    for (size_t k = 0; k + 1 < words.size(); ++k) {
        left += words[k].size();
        // Spaces aren't counted. For "aa bbb cccc" the first gap gives |1 - 2/7| = 0.71 and the
        // second |1 - 5/4| = 0.25, so the lines are "aa bbb" and "cccc". On a tie the earlier gap
        // stays.
        double imbalance = std::fabs(1.0 - double(left) / double(total - left));
        if (k == 0 || imbalance < bestImbalance) {
            best = k;
            bestImbalance = imbalance;
        }
    }
    return {join(words, 0, best + 1), join(words, best + 1, words.size())};
}

CGameSplitLabel* CGameSplitLabel::create(const char* text, int, const char* fontName, float fontSize,
                                         float strokeWidth, const ccColor3B& textColour,
                                         const ccColor3B& strokeColour) {
    CGameSplitLabel* l = new CGameSplitLabel();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    std::pair<std::string, std::string> lines = splitText(text);
    auto makeLine = [&](const std::string& s) {
        // Zero dimensions let each label take the size of its text instead of wrapping.
        return CGameStrokeLabel::createWithDimensions(s.c_str(), fontName, fontSize, CCSizeZero,
                                                      kCCTextAlignmentCenter, kCCVerticalTextAlignmentCenter,
                                                      strokeWidth, textColour, strokeColour);
    };
    l->m_first = makeLine(lines.first);
    l->addChild(l->m_first);
    if (!lines.second.empty()) {
        l->m_second = makeLine(lines.second);
        l->addChild(l->m_second);
        // The first line's height spaces both lines: at 40 they sit at y 22 and -22. A single line
        // is left at the origin.
        float h = l->m_first->getContentSize().height;
        // The first line a little left and up, the second a little right and down.
        l->m_first->setPosition(ccp(-20, 0.55f * h));
        l->m_second->setPosition(ccp(20, -0.55f * h));
    }
    return l;
}
