#pragma once
// How corps names and notices are measured: every character outside ASCII counts 2, every ASCII
// byte 1. Characters are read by their UTF-8 lead byte (two, three or four bytes), and a
// character cut short by the end of the text ends there.
#include <cstddef>
#include <string>

namespace corps {

constexpr int kNameWidth = 16;
constexpr int kNoticeWidth = 120;

// The bytes of the character that starts at "at", never past the end of the text; a byte that
// cannot start a character stands alone.
std::size_t charLength(const std::string& text, std::size_t at);

// A typed corps name: it stops at a space or at a digit in first place. Valid when the whole
// text was read, with no space, and its width is 1 to 16.
struct NameCheck {
    std::string name;
    int width = 0;
    int spaces = 0;
    bool leadingDigit = false;
    bool complete = false;
    bool valid() const { return complete && spaces == 0 && width >= 1 && width <= kNameWidth; }
};
NameCheck checkName(const std::string& text);

// A typed notice with its spaces dropped, and its width.
struct NoticeText {
    std::string text;
    int width = 0;
    bool fits() const { return width <= kNoticeWidth; }
};
NoticeText filterNotice(const std::string& text);

}  // namespace corps
