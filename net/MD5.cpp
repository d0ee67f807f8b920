#include "MD5.h"

#include <bit>
#include <cstring>

namespace {

inline uint32_t rotl(uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

// RFC 1321's four rounds, one step each: a = b + ((a + f(b, c, d) + x + t) <<< s).
inline void step(uint32_t& a, uint32_t b, uint32_t f, uint32_t x, uint32_t t, int s) {
    a = b + rotl(a + f + x + t, s);
}
inline uint32_t fF(uint32_t b, uint32_t c, uint32_t d) {
    return d ^ (b & (c ^ d));
}
inline uint32_t fG(uint32_t b, uint32_t c, uint32_t d) {
    return c ^ (d & (b ^ c));
}
inline uint32_t fH(uint32_t b, uint32_t c, uint32_t d) {
    return b ^ c ^ d;
}
inline uint32_t fI(uint32_t b, uint32_t c, uint32_t d) {
    return c ^ (b | ~d);
}

}  // namespace

MD5::MD5() {
    m_state[0] = 0x67452301;
    m_state[1] = 0xefcdab89;
    m_state[2] = 0x98badcfe;
    m_state[3] = 0x10325476;
    m_count[0] = m_count[1] = 0;
    std::memset(m_buffer, 0, sizeof m_buffer);
    std::memset(m_digest, 0, sizeof m_digest);
}

void MD5::transform(const unsigned char block[64]) {
    // the block's sixteen little-endian words
    uint32_t x[16];
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(x, block, sizeof x);
    } else {
        for (int i = 0; i < 16; ++i)
            x[i] = uint32_t(block[i * 4]) | uint32_t(block[i * 4 + 1]) << 8 | uint32_t(block[i * 4 + 2]) << 16 |
                   uint32_t(block[i * 4 + 3]) << 24;
    }
    uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    // The 64 steps written out: message word, sine constant and shift of each, in RFC order.
#define R1(a, b, c, d, k, t, s) step(a, b, fF(b, c, d), x[k], t, s)
#define R2(a, b, c, d, k, t, s) step(a, b, fG(b, c, d), x[k], t, s)
#define R3(a, b, c, d, k, t, s) step(a, b, fH(b, c, d), x[k], t, s)
#define R4(a, b, c, d, k, t, s) step(a, b, fI(b, c, d), x[k], t, s)
    R1(a, b, c, d, 0, 0xd76aa478, 7);   R1(d, a, b, c, 1, 0xe8c7b756, 12);
    R1(c, d, a, b, 2, 0x242070db, 17);  R1(b, c, d, a, 3, 0xc1bdceee, 22);
    R1(a, b, c, d, 4, 0xf57c0faf, 7);   R1(d, a, b, c, 5, 0x4787c62a, 12);
    R1(c, d, a, b, 6, 0xa8304613, 17);  R1(b, c, d, a, 7, 0xfd469501, 22);
    R1(a, b, c, d, 8, 0x698098d8, 7);   R1(d, a, b, c, 9, 0x8b44f7af, 12);
    R1(c, d, a, b, 10, 0xffff5bb1, 17); R1(b, c, d, a, 11, 0x895cd7be, 22);
    R1(a, b, c, d, 12, 0x6b901122, 7);  R1(d, a, b, c, 13, 0xfd987193, 12);
    R1(c, d, a, b, 14, 0xa679438e, 17); R1(b, c, d, a, 15, 0x49b40821, 22);
    R2(a, b, c, d, 1, 0xf61e2562, 5);   R2(d, a, b, c, 6, 0xc040b340, 9);
    R2(c, d, a, b, 11, 0x265e5a51, 14); R2(b, c, d, a, 0, 0xe9b6c7aa, 20);
    R2(a, b, c, d, 5, 0xd62f105d, 5);   R2(d, a, b, c, 10, 0x02441453, 9);
    R2(c, d, a, b, 15, 0xd8a1e681, 14); R2(b, c, d, a, 4, 0xe7d3fbc8, 20);
    R2(a, b, c, d, 9, 0x21e1cde6, 5);   R2(d, a, b, c, 14, 0xc33707d6, 9);
    R2(c, d, a, b, 3, 0xf4d50d87, 14);  R2(b, c, d, a, 8, 0x455a14ed, 20);
    R2(a, b, c, d, 13, 0xa9e3e905, 5);  R2(d, a, b, c, 2, 0xfcefa3f8, 9);
    R2(c, d, a, b, 7, 0x676f02d9, 14);  R2(b, c, d, a, 12, 0x8d2a4c8a, 20);
    R3(a, b, c, d, 5, 0xfffa3942, 4);   R3(d, a, b, c, 8, 0x8771f681, 11);
    R3(c, d, a, b, 11, 0x6d9d6122, 16); R3(b, c, d, a, 14, 0xfde5380c, 23);
    R3(a, b, c, d, 1, 0xa4beea44, 4);   R3(d, a, b, c, 4, 0x4bdecfa9, 11);
    R3(c, d, a, b, 7, 0xf6bb4b60, 16);  R3(b, c, d, a, 10, 0xbebfbc70, 23);
    R3(a, b, c, d, 13, 0x289b7ec6, 4);  R3(d, a, b, c, 0, 0xeaa127fa, 11);
    R3(c, d, a, b, 3, 0xd4ef3085, 16);  R3(b, c, d, a, 6, 0x04881d05, 23);
    R3(a, b, c, d, 9, 0xd9d4d039, 4);   R3(d, a, b, c, 12, 0xe6db99e5, 11);
    R3(c, d, a, b, 15, 0x1fa27cf8, 16); R3(b, c, d, a, 2, 0xc4ac5665, 23);
    R4(a, b, c, d, 0, 0xf4292244, 6);   R4(d, a, b, c, 7, 0x432aff97, 10);
    R4(c, d, a, b, 14, 0xab9423a7, 15); R4(b, c, d, a, 5, 0xfc93a039, 21);
    R4(a, b, c, d, 12, 0x655b59c3, 6);  R4(d, a, b, c, 3, 0x8f0ccc92, 10);
    R4(c, d, a, b, 10, 0xffeff47d, 15); R4(b, c, d, a, 1, 0x85845dd1, 21);
    R4(a, b, c, d, 8, 0x6fa87e4f, 6);   R4(d, a, b, c, 15, 0xfe2ce6e0, 10);
    R4(c, d, a, b, 6, 0xa3014314, 15);  R4(b, c, d, a, 13, 0x4e0811a1, 21);
    R4(a, b, c, d, 4, 0xf7537e82, 6);   R4(d, a, b, c, 11, 0xbd3af235, 10);
    R4(c, d, a, b, 2, 0x2ad7d2bb, 15);  R4(b, c, d, a, 9, 0xeb86d391, 21);
#undef R1
#undef R2
#undef R3
#undef R4
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

void MD5::update(const unsigned char* input, unsigned length) {
    m_finalized = false;
    if (!input || length == 0) return;
    unsigned index = (m_count[0] >> 3) & 0x3f;
    uint32_t bits = uint32_t(length) << 3;
    if ((m_count[0] += bits) < bits) ++m_count[1];
    m_count[1] += uint32_t(length) >> 29;
    unsigned room = 64 - index;
    unsigned i = 0;
    if (length >= room) {
        std::memcpy(m_buffer + index, input, room);
        transform(m_buffer);
        for (i = room; i + 63 < length; i += 64) transform(input + i);
        index = 0;
    }
    std::memcpy(m_buffer + index, input + i, length - i);
}

void MD5::update(const char* input, unsigned length) {
    update(reinterpret_cast<const unsigned char*>(input), length);
}

void MD5::finalize() {
    uint32_t savedState[4];
    uint32_t savedCount[2];
    unsigned char savedBuffer[64];
    std::memcpy(savedState, m_state, sizeof m_state);
    std::memcpy(savedCount, m_count, sizeof m_count);
    std::memcpy(savedBuffer, m_buffer, sizeof m_buffer);

    unsigned char bits[8];
    for (int i = 0; i < 8; ++i) bits[i] = (unsigned char)(m_count[i / 4] >> ((i % 4) * 8));
    static const unsigned char padding[64] = {0x80};
    unsigned index = (m_count[0] >> 3) & 0x3f;
    unsigned padLen = index < 56 ? 56 - index : 120 - index;
    update(padding, padLen);
    update(bits, 8);
    for (int i = 0; i < 16; ++i) m_digest[i] = (unsigned char)(m_state[i / 4] >> ((i % 4) * 8));

    // The message goes on after a digest has been read.
    std::memcpy(m_state, savedState, sizeof m_state);
    std::memcpy(m_count, savedCount, sizeof m_count);
    std::memcpy(m_buffer, savedBuffer, sizeof m_buffer);
}

std::string MD5::hexdigest() {
    std::string out(32, '0');
    hexdigest(out.data());
    return out;
}

void MD5::hexdigest(char out[32]) {
    if (!m_finalized) finalize();
    m_finalized = true;
    static const char digits[] = "0123456789abcdef";
    for (int i = 0; i < 16; ++i) {
        out[i * 2] = digits[m_digest[i] >> 4];
        out[i * 2 + 1] = digits[m_digest[i] & 0x0f];
    }
}
