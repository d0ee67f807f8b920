/*
 * Decodes base64 by collecting six bits per character and emitting a byte whenever eight are
 * ready; the pointer overload runs the vector one and copies its result into a heap buffer.
 */
#include "support/base64.h"

#include <cstring>

NS_CC_BEGIN

namespace {
int valueOf(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

bool base64Decode(const std::string& in, std::vector<unsigned char>& out) {
    out.clear();
    // Four characters carry three bytes; an estimate only, since whitespace and padding count too.
    out.reserve(in.size() / 4 * 3);
    unsigned int acc = 0;
    int bits = 0;
    int padding = 0;
    for (unsigned char c : in) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        int v = valueOf(c);
        if (v < 0 || padding > 0) return false;  // data after padding is not base64
        // Used bits are never cleared: they shift out at the top and the mask below hides them.
        // For "TW", 19 and 22 make 12 bits; the upper eight give 77 ('M') and four wait for the
        // next character.
        acc = (acc << 6) | unsigned(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back((unsigned char)((acc >> bits) & 0xff));
        }
    }
    // A single leftover sextet cannot hold a byte: the text was cut.
    return bits < 6 && padding <= 2;
}

int base64Decode(const unsigned char* in, unsigned int inLength, unsigned char** out) {
    *out = nullptr;
    // A failed decode and an empty result both answer 0 with *out left null, so there is nothing
    // to delete.
    std::vector<unsigned char> bytes;
    if (!in || !base64Decode(std::string(reinterpret_cast<const char*>(in), inLength), bytes) ||
        bytes.empty())
        return 0;
    *out = new unsigned char[bytes.size()];
    std::memcpy(*out, bytes.data(), bytes.size());
    return int(bytes.size());
}

NS_CC_END
