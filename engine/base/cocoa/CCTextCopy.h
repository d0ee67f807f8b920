#pragma once
// Copies of the short texts that keys and values mostly are.
#include <string>

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

// A string's storage has room for capacity() characters, and its capacity is never below its
// own small buffer's fifteen: a text of at most fifteen is copied as fifteen, a copy of fixed
// length that compiles to a few moves where one of the text's own length calls the library, and
// the copy is then cut to the text's length with ccCutToLength. Longer texts are copied as they
// are.
inline std::string ccCopyOfText(const std::string& text) {
    return text.size() <= 15 ? std::string(text.data(), 15) : text;
}

inline void ccCutToLength(std::string& copy, const std::string& text) {
    const size_t length = text.size();
    if (length < copy.size()) copy.erase(length);
}

// A copy of a text given by its bytes, of which readable may be read from data on (at least
// its length): a short one followed by enough readable bytes is copied as fifteen and cut, as
// above; any other as it is.
inline std::string ccCopyOfShortText(const char* data, size_t length) {
    std::string copy(data, 15);
    copy.erase(length);
    return copy;
}

inline std::string ccCopyOfText(const char* data, size_t length, size_t readable) {
    if (length <= 15 && readable >= 15) return ccCopyOfShortText(data, length);
    return std::string(data, length);
}

NS_CC_END
