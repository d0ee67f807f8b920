#include "app/ChooseCommander.h"

#include <cstring>

namespace {

const char* const kEmpty = "login.Dialog.title.1";
const char* const kBadCharacter = "login.Dialog.title.2";
const char* const kDigitsOnly = "login.Dialog.title.4";
const char* const kTooLong = "login.Dialog.title.5";

// Full-width punctuation that would pass as a character of two display units.
const char* const kRefusedCharacters[] = {"。", "？", "！", "，", "、", "；", "【", "】",
                                          "《", "》", "•",  "～", "—",  "…",  "€"};

// A letter or digit counts one unit, any other character two; the box holds 20.
const int kMaxDisplayUnits = 20;

// Length of the well-formed UTF-8 character at s, or 0 for an invalid or truncated one.
int utf8Length(const unsigned char* s) {
    unsigned char lead = s[0];
    int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC2 || lead > 0xF4) return 0;
    unsigned codePoint = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        // A NUL (the end of the text) fails this test, so the walk never passes the end.
        if ((s[i] & 0xC0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (s[i] & 0x3F);
    }
    static const unsigned kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kMinimum[length] || codePoint > 0x10FFFF) return 0;
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return 0;
    return length;
}

}  // namespace

const char* checkNickname(const char* nickname, bool (*isTextAllowed)(const char*)) {
    if (!nickname || !*nickname) return kEmpty;
    int count = 0;
    bool hasNonDigit = false;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(nickname);
    while (*p) {
        if (*p < 0x80) {
            if ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z'))
                hasNonDigit = true;
            else if (*p < '0' || *p > '9')
                return kBadCharacter;
            count += 1;
            ++p;
            continue;
        }
        int length = utf8Length(p);
        if (length == 0) return kBadCharacter;
        for (const char* refused : kRefusedCharacters)
            if (std::strlen(refused) == static_cast<size_t>(length) && std::memcmp(p, refused, length) == 0)
                return kBadCharacter;
        count += 2;
        hasNonDigit = true;
        p += length;
    }
    if (!hasNonDigit) return kDigitsOnly;
    if (count > kMaxDisplayUnits) return kTooLong;
    if (isTextAllowed && !isTextAllowed(nickname)) return kBadCharacter;
    return nullptr;
}
