#include "MD5.h"

#include <openssl/evp.h>

#include <cstring>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

namespace {

// MD5 fetched from the library once for the run.
const EVP_MD* md5Digest() {
    static EVP_MD* md = EVP_MD_fetch(nullptr, "MD5", nullptr);
    return md;
}

}  // namespace

MD5::MD5() : m_ctx(EVP_MD_CTX_new()) {
    reset();
}

MD5::~MD5() {
    EVP_MD_CTX_free(m_scratch);
    EVP_MD_CTX_free(m_ctx);
}

void MD5::reset() {
    const EVP_MD* md = md5Digest();
    m_ok = m_ctx && md && EVP_DigestInit_ex2(m_ctx, md, nullptr) == 1;
}

void MD5::update(const unsigned char* input, unsigned length) {
    if (!input || length == 0 || !m_ok) return;
    m_ok = EVP_DigestUpdate(m_ctx, input, length) == 1;
}

void MD5::update(const char* input, unsigned length) {
    update(reinterpret_cast<const unsigned char*>(input), length);
}

// The digest is finished on a copy, so that the message can go on.
void MD5::digest(unsigned char out[16]) {
    std::memset(out, 0, 16);
    if (!m_ok) return;
    if (!m_scratch) m_scratch = EVP_MD_CTX_new();
    unsigned length = 0;
    if (!m_scratch || EVP_MD_CTX_copy_ex(m_scratch, m_ctx) != 1 || EVP_DigestFinal_ex(m_scratch, out, &length) != 1 ||
        length != 16)
        std::memset(out, 0, 16);
}

std::string MD5::hexdigest() {
    std::string out(32, '0');
    hexdigest(out.data());
    return out;
}

void MD5::hexdigest(char out[32]) {
    unsigned char bytes[16];
    digest(bytes);
    hex(bytes, out);
}

void MD5::finish(char out[32]) {
    unsigned char bytes[16] = {};
    unsigned length = 0;
    if (!m_ok || EVP_DigestFinal_ex(m_ctx, bytes, &length) != 1 || length != 16) std::memset(bytes, 0, 16);
    m_ok = false;
    hex(bytes, out);
}

void MD5::hex(const unsigned char bytes[16], char out[32]) {
#if defined(__x86_64__)
    // the high and the low nibble of every byte at once, each made its digit: '0' and the
    // nibble, 39 more from 10 on ("a" to "f"); then the pairs interleaved
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i nibble = _mm_set1_epi8(0x0f);
    auto digits = [](__m128i n) {
        const __m128i letters = _mm_and_si128(_mm_cmpgt_epi8(n, _mm_set1_epi8(9)), _mm_set1_epi8('a' - '0' - 10));
        return _mm_add_epi8(_mm_add_epi8(n, _mm_set1_epi8('0')), letters);
    };
    const __m128i high = digits(_mm_and_si128(_mm_srli_epi16(b, 4), nibble));
    const __m128i low = digits(_mm_and_si128(b, nibble));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(high, low));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_unpackhi_epi8(high, low));
#else
    static const char digits[] = "0123456789abcdef";
    for (int i = 0; i < 16; ++i) {
        out[i * 2] = digits[bytes[i] >> 4];
        out[i * 2 + 1] = digits[bytes[i] & 0x0f];
    }
#endif
}
