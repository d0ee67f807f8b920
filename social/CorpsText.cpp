/*
 * Filters and measures typed corps names and notices in one pass over their UTF-8 bytes. Both
 * filters hand wide characters to copyWide, which relies on charLength for the byte count, and
 * deal with ASCII bytes themselves.
 */
#include "social/CorpsText.h"

#include <algorithm>

namespace corps {

std::size_t charLength(const std::string& text, std::size_t at) {
    // The index must be below the text's size, which the callers' loops ensure.
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    if (lead >= 0xF0 && lead <= 0xF7)
        length = 4;
    else if (lead >= 0xE0)
        length = lead <= 0xEF ? 3 : 1;
    else if (lead >= 0xC0)
        length = 2;
    // The result is at least 1, so copyWide moves forward even on a stray or cut-off byte and the
    // loops end.
    return std::min(length, text.size() - at);
}

namespace {
// Copies the character outside ASCII that starts at "at" and moves past it; it counts 2.
int copyWide(const std::string& text, std::size_t& at, std::string& out) {
    const std::size_t length = charLength(text, at);
    out.append(text, at, length);
    at += length;
    return 2;
}
}  // namespace

NameCheck checkName(const std::string& text) {
    NameCheck check;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x80) {
            check.width += copyWide(text, at, check.name);
            continue;
        }
        // Both early returns leave complete false, so valid() fails while name and width keep what
        // was read so far.
        if (at == 0 && byte >= '0' && byte <= '9') {
            check.leadingDigit = true;
            return check;
        }
        if (byte == ' ') {
            ++check.spaces;
            return check;
        }
        check.name += char(byte);
        ++check.width;
        ++at;
    }
    check.complete = true;
    return check;
}

NoticeText filterNotice(const std::string& text) {
    NoticeText notice;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x80) {
            notice.width += copyWide(text, at, notice.text);
            continue;
        }
        // Only the ASCII space is dropped; a wide space such as U+3000 is copied above and counts
        // 2.
        if (byte != ' ') {
            notice.text += char(byte);
            ++notice.width;
        }
        ++at;
    }
    return notice;
}

}  // namespace corps
