/*
 * Computes the MD5 digest of bytes given in pieces of any length and returns it as 32 lower-case
 * hex digits. update keeps the message length and the bytes of an unfinished block, and hands each
 * full 64-byte block to transform, which mixes it into the four state words. hexdigest pads the
 * message through that same update and then restores the state from before the padding, so input
 * may continue after a digest has been read.
 */
#include "ui/MD5.h"

#include <cstring>

namespace {

// n must lie between 1 and 31, since a shift by 32 is undefined; the values in kShift run from 4
// to 23.
inline uint32_t rotl(uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

// Per-step shift amounts and the sine-derived constants of RFC 1321, in step order.
const int kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                        5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                        4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                        6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

const uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

}  // namespace

MD5::MD5() {
    m_state[0] = 0x67452301;
    m_state[1] = 0xefcdab89;
    m_state[2] = 0x98badcfe;
    m_state[3] = 0x10325476;
    // m_count is the message length in bits, low word first. It also tells how full m_buffer is,
    // so the two must change together.
    m_count[0] = m_count[1] = 0;
    std::memset(m_buffer, 0, sizeof m_buffer);
    std::memset(m_digest, 0, sizeof m_digest);
}

void MD5::transform(const unsigned char block[64]) {
    uint32_t x[16];
    // Words are built low byte first with shifts, which gives the same result on every host: bytes
    // 01 02 03 04 become 0x04030201.
    for (int i = 0; i < 16; ++i)
        x[i] = uint32_t(block[i * 4]) | uint32_t(block[i * 4 + 1]) << 8 | uint32_t(block[i * 4 + 2]) << 16 |
               uint32_t(block[i * 4 + 3]) << 24;
    uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int g;
        // g picks the message word. Each group of 16 steps uses all 16 words once in its own
        // order: the second starts with 1, 6, 11, the third with 5, 8, 11 and the fourth with 0,
        // 7, 14.
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (b & d) | (c & ~d);
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        uint32_t next = b + rotl(a + f + kSine[i] + x[g], kShift[i]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    // Adding to the old state instead of replacing it chains each block to the ones before it.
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
    // A sum smaller than what was added means the low word wrapped, so one is carried.
    if ((m_count[0] += bits) < bits) ++m_count[1];
    // These are the top three bits that the shift above drops: a length of 0x20000000 gives bits 0
    // and adds 1 here.
    m_count[1] += uint32_t(length) >> 29;
    unsigned room = 64 - index;
    unsigned i = 0;
    // With 60 bytes waiting and 10 arriving, room is 4: four bytes complete the block and the
    // other six stay in m_buffer.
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
    // The length is taken before padding, because update adds the padding bytes to m_count as
    // well.
    for (int i = 0; i < 8; ++i) bits[i] = (unsigned char)(m_count[i / 4] >> ((i % 4) * 8));
    static const unsigned char padding[64] = {0x80};
    unsigned index = (m_count[0] >> 3) & 0x3f;
    // Padding stops 8 bytes short of a block's end to leave room for the length. A 3-byte message
    // gets 53 bytes (3 + 53 + 8 = 64); with 56 bytes waiting it takes 64 and runs into a second
    // block.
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
    if (!m_finalized) finalize();
    // Set after finalize, since the padding passes through update, which clears the flag.
    m_finalized = true;
    static const char digits[] = "0123456789abcdef";
    std::string out(32, '0');
    for (int i = 0; i < 16; ++i) {
        out[i * 2] = digits[m_digest[i] >> 4];
        out[i * 2 + 1] = digits[m_digest[i] & 0x0f];
    }
    return out;
}
