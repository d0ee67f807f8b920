#include "net/CGameHttpCipher.h"

#include <openssl/evp.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace CGameHttpCipher {

namespace {

const EVP_CIPHER* aes128Ecb() {
    static EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-128-ECB", nullptr);
    return cipher;
}

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

bool decipher(const unsigned char* in, int length, const std::string& key, std::vector<unsigned char>& out) {
    if (key.size() != 16 || !aes128Ecb()) return false;
    Context ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) return false;
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex2(ctx.get(), aes128Ecb(), k, nullptr, 0, nullptr) != 1) return false;
    out.resize(size_t(length) + 16);
    int n = 0, tail = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &n, in, length) != 1) return false;
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + n, &tail) != 1) return false;
    out.resize(size_t(n + tail));
    return true;
}

// Enciphering, the hot path of every request: ECB enciphers each block by itself, so one
// context per thread, keyed once and never finished, takes message after message as whole
// blocks, with the PKCS#7 padding that a finished message would have added written here.
struct Encipherer {
    Context ctx{EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free};
    std::string key;

    bool run(std::string_view plain, const std::string& key16, std::vector<unsigned char>& out) {
        if (key16.size() != 16 || !aes128Ecb() || !ctx) return false;
        if (key != key16) {
            key.clear();
            const auto* k = reinterpret_cast<const unsigned char*>(key16.data());
            if (EVP_CipherInit_ex2(ctx.get(), aes128Ecb(), k, nullptr, 1, nullptr) != 1 ||
                EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1)
                return false;
            key = key16;
        }
        // the whole blocks straight from the text, then the last one with its padding
        size_t whole = plain.size() / 16 * 16;
        unsigned char last[16];
        size_t rest = plain.size() - whole;
        std::memcpy(last, plain.data() + whole, rest);
        std::memset(last + rest, int(16 - rest), 16 - rest);
        out.resize(whole + 16);
        int n = 0, m = 0;
        const auto* in = reinterpret_cast<const unsigned char*>(plain.data());
        if ((whole > 0 && EVP_CipherUpdate(ctx.get(), out.data(), &n, in, int(whole)) != 1) ||
            EVP_CipherUpdate(ctx.get(), out.data() + n, &m, last, 16) != 1 || size_t(n + m) != whole + 16) {
            key.clear();  // set up afresh for the next message
            return false;
        }
        return true;
    }
};

// Standard Base64 with padding and no line breaks, as EVP_EncodeBlock writes it; each 12 bits
// become their two characters at once.
struct Base64Pairs {
    char pair[4096][2];
    Base64Pairs() {
        static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int v = 0; v < 4096; ++v) pair[v][0] = kAlphabet[v >> 6], pair[v][1] = kAlphabet[v & 63];
    }
};

std::string base64Of(const std::vector<unsigned char>& bytes) {
    static const Base64Pairs kPairs;
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    char* o = out.data();
    size_t i = 0, n = bytes.size();
    for (; i + 3 <= n; i += 3) {
        uint32_t v = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
        std::memcpy(o, kPairs.pair[v >> 12], 2);
        std::memcpy(o + 2, kPairs.pair[v & 4095], 2);
        o += 4;
    }
    if (i < n) {
        uint32_t v = uint32_t(bytes[i]) << 16 | (i + 1 < n ? uint32_t(bytes[i + 1]) << 8 : 0);
        std::memcpy(o, kPairs.pair[v >> 12], 2);
        o[2] = i + 1 < n ? kPairs.pair[v & 4095][0] : '=';
        o[3] = '=';
    }
    return out;
}

// The same twelve bits as their two characters form-encoded: "+", "/" as "%2B", "%2F". A pair is
// eight bytes, so that one eight-byte copy writes any spelling.
struct Base64FormPairs {
    struct Pair {
        char text[7];
        unsigned char length;
    } pair[4096];
    Base64FormPairs() {
        static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        auto spell = [](char c, char* o) -> int {
            if (c == '+') return std::memcpy(o, "%2B", 3), 3;
            if (c == '/') return std::memcpy(o, "%2F", 3), 3;
            *o = c;
            return 1;
        };
        for (int v = 0; v < 4096; ++v) {
            Pair& p = pair[v];
            int n = spell(kAlphabet[v >> 6], p.text);
            n += spell(kAlphabet[v & 63], p.text + n);
            p.length = static_cast<unsigned char>(n);
        }
    }
};

// A block's Width characters (chars, with Width more behind them that may be read) into o, each
// "+" or "/" among them (the bits of escapes) spelt out: whole copies from each one to the next,
// moved on by what they keep. Returns where the block's text ends.
template <unsigned Width>
__attribute__((always_inline)) inline char* spellEscapes(char* o, const char* chars, unsigned escapes) {
    unsigned from = 0;
    while (escapes) {
        const unsigned at = unsigned(__builtin_ctz(escapes));
        escapes &= escapes - 1;
        std::memcpy(o, chars + from, Width);
        o += at - from;
        std::memcpy(o, chars[at] == '+' ? "%2B" : "%2F", 4);
        o += 3;
        from = at + 1;
    }
    std::memcpy(o, chars + from, Width);
    return o + Width - from;
}

#if defined(__x86_64__)
// Twenty-four bytes at a time into their thirty-two characters with AVX2, twelve in each half,
// while twenty-eight bytes can be read; a "+" or "/" among them (a block has one on average) is
// spelt out from where it stands. Writes up to 32 bytes past what it keeps. Returns the bytes
// taken.
__attribute__((target("avx2"))) size_t base64FormBlocks32(const unsigned char* in, size_t n, char*& out) {
    const __m256i spread = _mm256_setr_epi8(1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10,  //
                                            1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10);
    const __m256i highMask = _mm256_set1_epi32(0x0fc0fc00), highMul = _mm256_set1_epi32(0x04000040);
    const __m256i lowMask = _mm256_set1_epi32(0x003f03f0), lowMul = _mm256_set1_epi32(0x01000010);
    // the offset from a six-bit value to its character, by its range
    const __m256i offsets = _mm256_setr_epi8(
        'a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
        '0' - 52, '+' - 62, '/' - 63, 'A', 0, 0,  //
        'a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
        '0' - 52, '+' - 62, '/' - 63, 'A', 0, 0);
    const __m256i plus = _mm256_set1_epi8('+'), slash = _mm256_set1_epi8('/');
    char* o = out;
    size_t i = 0;
    for (; i + 28 <= n; i += 24) {
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i + 12));
        const __m256i v = _mm256_shuffle_epi8(_mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1), spread);
        const __m256i values = _mm256_or_si256(_mm256_mulhi_epu16(_mm256_and_si256(v, highMask), highMul),
                                               _mm256_mullo_epi16(_mm256_and_si256(v, lowMask), lowMul));
        __m256i range = _mm256_subs_epu8(values, _mm256_set1_epi8(51));
        range = _mm256_or_si256(range,
                                _mm256_and_si256(_mm256_cmpgt_epi8(_mm256_set1_epi8(26), values), _mm256_set1_epi8(13)));
        const __m256i text = _mm256_add_epi8(_mm256_shuffle_epi8(offsets, range), values);
        unsigned escapes = unsigned(_mm256_movemask_epi8(
            _mm256_or_si256(_mm256_cmpeq_epi8(text, plus), _mm256_cmpeq_epi8(text, slash))));
        if (!escapes) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(o), text);
            o += 32;
            continue;
        }
        alignas(32) char chars[64];
        _mm256_store_si256(reinterpret_cast<__m256i*>(chars), text);
        o = spellEscapes<32>(o, chars, escapes);
    }
    out = o;
    return i;
}

bool hasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

// Twelve bytes at a time into their sixteen characters with SSSE3, from byte i while sixteen
// bytes can be read; a "+" or "/" among them (a block in three has one) is spelt out from where
// it stands. Writes up to 16 bytes past what it keeps. Returns the bytes taken.
__attribute__((target("ssse3"))) size_t base64FormBlocks(const unsigned char* in, size_t i, size_t n, char*& out) {
    const __m128i spread = _mm_setr_epi8(1, 0, 2, 1, 4, 3, 5, 4, 7, 6, 8, 7, 10, 9, 11, 10);
    const __m128i highMask = _mm_set1_epi32(0x0fc0fc00), highMul = _mm_set1_epi32(0x04000040);
    const __m128i lowMask = _mm_set1_epi32(0x003f03f0), lowMul = _mm_set1_epi32(0x01000010);
    // the offset from a six-bit value to its character, by its range
    const __m128i offsets = _mm_setr_epi8('a' - 26, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52, '0' - 52,
                                          '0' - 52, '0' - 52, '0' - 52, '0' - 52, '+' - 62, '/' - 63, 'A', 0, 0);
    const __m128i plus = _mm_set1_epi8('+'), slash = _mm_set1_epi8('/');
    char* o = out;
    for (; i + 16 <= n; i += 12) {
        __m128i v = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)), spread);
        const __m128i values = _mm_or_si128(_mm_mulhi_epu16(_mm_and_si128(v, highMask), highMul),
                                            _mm_mullo_epi16(_mm_and_si128(v, lowMask), lowMul));
        __m128i range = _mm_subs_epu8(values, _mm_set1_epi8(51));
        range = _mm_or_si128(range, _mm_and_si128(_mm_cmpgt_epi8(_mm_set1_epi8(26), values), _mm_set1_epi8(13)));
        const __m128i text = _mm_add_epi8(_mm_shuffle_epi8(offsets, range), values);
        unsigned escapes = unsigned(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(text, plus), _mm_cmpeq_epi8(text, slash))));
        if (!escapes) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o), text);
            o += 16;
            continue;
        }
        alignas(16) char chars[32];
        _mm_store_si128(reinterpret_cast<__m128i*>(chars), text);
        o = spellEscapes<16>(o, chars, escapes);
    }
    out = o;
    return i;
}

bool hasSsse3() {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#endif

void appendBase64Form(const std::vector<unsigned char>& bytes, std::string& out) {
    static const Base64FormPairs kPairs;
    // at most three bytes a character, and room for the copies that write past what they keep;
    // written here and appended once, so that nothing is filled in twice
    thread_local std::vector<char> scratch;
    scratch.resize(std::max(scratch.size(), 4 * ((bytes.size() + 2) / 3) * 3 + 72));
    char* const start = scratch.data();
    char* o = start;
    const unsigned char* const in = bytes.data();
    const Base64FormPairs::Pair* const pairs = kPairs.pair;
    size_t i = 0, n = bytes.size();
    auto put = [&o](const Base64FormPairs::Pair& p) {
        std::memcpy(o, &p, 8);
        o += p.length;
    };
#if defined(__x86_64__)
    if (hasAvx2()) i = base64FormBlocks32(in, n, o);
    if (hasSsse3()) i = base64FormBlocks(in, i, n, o);
#endif
    // six bytes, four pairs, at a time from an eight-byte read while eight bytes remain
    for (; i + 8 <= n; i += 6) {
        uint64_t v;
        std::memcpy(&v, in + i, 8);
        if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
        put(pairs[v >> 52]);
        put(pairs[(v >> 40) & 4095]);
        put(pairs[(v >> 28) & 4095]);
        put(pairs[(v >> 16) & 4095]);
    }
    for (; i + 3 <= n; i += 3) {
        uint32_t v = uint32_t(in[i]) << 16 | uint32_t(in[i + 1]) << 8 | in[i + 2];
        put(pairs[v >> 12]);
        put(pairs[v & 4095]);
    }
    if (i < n) {
        uint32_t v = uint32_t(bytes[i]) << 16 | (i + 1 < n ? uint32_t(bytes[i + 1]) << 8 : 0);
        put(kPairs.pair[v >> 12]);
        if (i + 1 < n) {
            // the third character alone: the pair's first, then the padding
            const Base64FormPairs::Pair& p = kPairs.pair[(v & 4095) & ~63];
            int first = p.text[0] == '%' ? 3 : 1;
            std::memcpy(o, p.text, size_t(first));
            o += first;
        } else {
            std::memcpy(o, "%3D", 3);
            o += 3;
        }
        std::memcpy(o, "%3D", 3);
        o += 3;
    }
    out.append(start, size_t(o - start));
}

}  // namespace

bool appendEncipheredFormValue(std::string_view plain, const std::string& key16, std::string& out) {
    thread_local Encipherer encipherer;
    thread_local std::vector<unsigned char> cipher;
    if (!encipherer.run(plain, key16, cipher)) return false;
    appendBase64Form(cipher, out);
    return true;
}

std::string encipherToBase64(const std::string& plain, const std::string& key16) {
    thread_local Encipherer encipherer;
    thread_local std::vector<unsigned char> cipher;
    if (!encipherer.run(plain, key16, cipher)) return std::string();
    return base64Of(cipher);
}

bool decipherFromBase64(const std::string& base64, const std::string& key16, std::string& plain) {
    if (base64.empty() || base64.size() % 4) return false;
    std::vector<unsigned char> cipher(base64.size() / 4 * 3);
    int n = EVP_DecodeBlock(cipher.data(), reinterpret_cast<const unsigned char*>(base64.data()),
                            int(base64.size()));
    if (n < 0) return false;
    size_t pad = 0;
    for (size_t i = base64.size(); i > 0 && base64[i - 1] == '='; --i) ++pad;
    cipher.resize(size_t(n) - pad);
    std::vector<unsigned char> out;
    if (!decipher(cipher.data(), int(cipher.size()), key16, out)) return false;
    plain.assign(out.begin(), out.end());
    return true;
}

}  // namespace CGameHttpCipher
