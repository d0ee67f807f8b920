#include "social/CorpsText.h"

#include <algorithm>

namespace corps {

std::size_t charLength(const std::string& text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    if (lead >= 0xF0 && lead <= 0xF7)
        length = 4;
    else if (lead >= 0xE0)
        length = lead <= 0xEF ? 3 : 1;
    else if (lead >= 0xC0)
        length = 2;
    return std::min(length, text.size() - at);
}

NameCheck checkName(const std::string& text) {
    NameCheck check;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x80) {
            const std::size_t length = charLength(text, at);
            check.name.append(text, at, length);
            check.width += 2;
            at += length;
            continue;
        }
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
            const std::size_t length = charLength(text, at);
            notice.text.append(text, at, length);
            notice.width += 2;
            at += length;
            continue;
        }
        if (byte != ' ') {
            notice.text += char(byte);
            ++notice.width;
        }
        ++at;
    }
    return notice;
}

}  // namespace corps
