#include "pr_json_text.h"

#include <stdint.h>
#include <string.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define PC__JT_LITTLE_ENDIAN 1
#else
#define PC__JT_LITTLE_ENDIAN 0
#endif

#define PC__JT_MAX_DEPTH 32
#define PC__JT_MAX_MEMBERS 16
/* 18 digits always fit a 64-bit integer; longer numbers take the parser's way. */
#define PC__JT_MAX_DIGITS 18

/* Length of the UTF-8 sequence at p, or 0 when it is malformed. */
static size_t pc__utf8_seq(const unsigned char* p, const unsigned char* end) {
    unsigned char c = p[0];
    size_t n;
    uint32_t cp;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2, cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3, cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4, cp = c & 0x07;
    } else {
        return 0;
    }
    if ((size_t)(end - p) < n) return 0;
    for (size_t i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

int pc_utf8_valid(const unsigned char* p, size_t len) {
    const unsigned char* end = p + len;
    while (p < end) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        size_t n = pc__utf8_seq(p, end);
        if (!n) return 0;
        p += n;
    }
    return 1;
}

static int pc__jt_short_escape(unsigned char c) {
    switch (c) {
        case '"':
        case '\\':
        case 'b':
        case 'f':
        case 'n':
        case 'r':
        case 't':
            return 1;
        default:
            return 0;
    }
}

/* The first byte at or after p that is not plain printable ASCII other than the quote and the
 * backslash (end when there is none): long texts pass 64 or 16 bytes at a step. */
static const unsigned char* pc__jt_plain_run(const unsigned char* p, const unsigned char* end) {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i space = _mm_set1_epi8(0x20);
#define PC__JT_STOPS(v) \
    _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)), _mm_cmplt_epi8(v, space))
    /* long runs (a chat line) four vectors at a step, with one test for all of them */
    while (end - p >= 64) {
        __m128i a = PC__JT_STOPS(_mm_loadu_si128((const __m128i*)p));
        __m128i b = PC__JT_STOPS(_mm_loadu_si128((const __m128i*)(p + 16)));
        __m128i c = PC__JT_STOPS(_mm_loadu_si128((const __m128i*)(p + 32)));
        __m128i d = PC__JT_STOPS(_mm_loadu_si128((const __m128i*)(p + 48)));
        if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)))) break;
        p += 64;
    }
#undef PC__JT_STOPS
    while (end - p >= 16) {
        __m128i v = _mm_loadu_si128((const __m128i*)p);
        /* signed: the bytes from 0x80 up compare below the space as the controls do */
        __m128i stop = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, backslash)),
                                    _mm_cmplt_epi8(v, space));
        int mask = _mm_movemask_epi8(stop);
        if (mask) return p + __builtin_ctz((unsigned)mask);
        p += 16;
    }
#endif
    while (p < end && *p >= 0x20 && *p < 0x80 && *p != '"' && *p != '\\') ++p;
    return p;
}

#if defined(__GNUC__)
#define PC__JT_LIKELY(x) __builtin_expect(!!(x), 1)
/* keeps the compiler from folding the branches that set v into one computed value */
#define PC__JT_OPAQUE(v) __asm__ volatile("" : "+r"(v))
#define PC__JT_INLINE static inline __attribute__((always_inline))
#define PC__JT_OUTLINE static __attribute__((noinline))
#else
#define PC__JT_LIKELY(x) (x)
#define PC__JT_OPAQUE(v) ((void)0)
#define PC__JT_INLINE static inline
#define PC__JT_OUTLINE static
#endif

/* 1 for the bytes that a string holds as they are: printable ASCII other than the quote and
 * the backslash. */
static const unsigned char pc__jt_plain[256] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};

/* At the opening quote; the byte past the closing one, or NULL. Every escape and UTF-8 form. */
PC__JT_OUTLINE const unsigned char* pc__jt_string_careful(const unsigned char* p, const unsigned char* end) {
    ++p;
    while (p < end) {
        p = pc__jt_plain_run(p, end);
        if (p == end) break;
        unsigned char c = *p;
        if (c == '"') return p + 1;
        if (c == '\\') {
            if (end - p < 2 || !pc__jt_short_escape(p[1])) return NULL;
            p += 2;
        } else if (c < 0x20) {
            return NULL;
        } else if (c < 0x80) {
            ++p;
        } else {
            size_t n = pc__utf8_seq(p, end);
            if (!n) return NULL;
            p += n;
        }
    }
    return NULL;
}

/* At the opening quote; the byte past the closing one, or NULL. Names of one or two plain bytes
 * (most of the game's) are read byte by byte, and a plain string that ends within 16 bytes in
 * one vector step; the rest take the careful way. */
PC__JT_INLINE const unsigned char* pc__jt_string(const unsigned char* p, const unsigned char* end) {
    if (PC__JT_LIKELY(end - p > 16)) {
        if (pc__jt_plain[p[1]]) {
            if (p[2] == '"') return p + 3;
            if (pc__jt_plain[p[2]] && p[3] == '"') return p + 4;
        }
#if defined(__SSE2__)
        __m128i v = _mm_loadu_si128((const __m128i*)(p + 1));
        __m128i stop = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\\'))),
            _mm_cmplt_epi8(v, _mm_set1_epi8(0x20)));
        unsigned mask = (unsigned)_mm_movemask_epi8(stop);
        if (mask) {
            unsigned i = (unsigned)__builtin_ctz(mask);
            if (p[1 + i] == '"') return p + 2 + i;
        }
#endif
    }
    return pc__jt_string_careful(p, end);
}

static inline uint64_t pc__jt_load64(const unsigned char* p) {
    uint64_t v;
    memcpy(&v, p, 8);
    return v;
}

/* The top bit set in the first byte of the eight (in memory order, little-endian) that is not a
 * digit, and none in the digits before it: a byte above '9' carries into its top bit with 0x46
 * added, one below '0' borrows into it with 0x30 taken away, and one from 0x80 up has it already.
 * Carries and borrows run only towards later bytes, and digits make none, so the bytes after the
 * first that is not a digit may be marked wrongly, never those before it. Four steps after the
 * load: the count of digits is what the next byte's place waits for. */
static inline uint64_t pc__jt_non_digits(uint64_t x) {
    return ((x + 0x4646464646464646ull) | (x - 0x3030303030303030ull) | x) & 0x8080808080808080ull;
}

/* At the first digit, 1 to 9; the byte past the last digit, or NULL past 18 digits. Eight bytes
 * at a step where eight remain, one at a time near the end. */
PC__JT_INLINE const unsigned char* pc__jt_digits(const unsigned char* p, const unsigned char* end) {
    const unsigned char* digits = p;
    if (PC__JT_LIKELY(end - p >= 8)) {
        uint64_t stop = pc__jt_non_digits(pc__jt_load64(p));
        if (PC__JT_LIKELY(stop != 0)) {
#if PC__JT_LITTLE_ENDIAN
            return p + (__builtin_ctzll(stop) >> 3);
#else
            while (*p >= '0' && *p <= '9') ++p;
            return p;
#endif
        }
        p += 8;
    }
    while (p < end && *p >= '0' && *p <= '9') ++p;
    return p - digits > PC__JT_MAX_DIGITS ? NULL : p;
}

/* A name's bytes, its quotes included, for telling names apart: the first eight as a little-endian
 * number, zero-padded when shorter. Names hold no NUL and no unescaped quote, so two names of at
 * most eight bytes are equal just when their keys are, and the key of one so short never equals
 * that of a longer one. Built in registers: bytes stored one by one and read back as a word would
 * stall the load. */
static inline uint64_t pc__jt_name_key(const unsigned char* name, size_t n, const unsigned char* end) {
#if PC__JT_LITTLE_ENDIAN
    if (PC__JT_LIKELY(end - name >= 8)) {
        uint64_t word = pc__jt_load64(name);
        return n >= 8 ? word : word & ((1ull << (8 * n)) - 1);
    }
#endif
    (void)end;
    uint64_t key = 0;
    for (size_t i = 0; i < n && i < 8; ++i) key |= (uint64_t)name[i] << (8 * i);
    return key;
}

/* Bytes that a member starting with a name of one or two bytes reads without a bounds check: the
 * name and the colon (5), a sign, the eight bytes of a number's first step, and after a number
 * of up to seven digits its comma or brace and the next ",{\"" (17 in all). */
#define PC__JT_MEMBER_WINDOW 24

/* The whole text in one loop: the open objects and arrays are a stack of bits (1 for an
 * object), and the names of every open object sit in one array, each object's after those of
 * the objects around it, for the check against repeated names. */
int pc_json_text_is_compact(const char* text, size_t len) {
    if (!text) return 0;
    const unsigned char* p = (const unsigned char*)text;
    const unsigned char* const end = p + len;
    /* containers at depths 0 to PC__JT_MAX_DEPTH, so that many plus one open at most */
    uint64_t keys[(PC__JT_MAX_DEPTH + 1) * PC__JT_MAX_MEMBERS];
    /* read only for names past eight bytes: the short members' path keeps none */
    const unsigned char* names[(PC__JT_MAX_DEPTH + 1) * PC__JT_MAX_MEMBERS];
    size_t lengths[(PC__JT_MAX_DEPTH + 1) * PC__JT_MAX_MEMBERS];
    unsigned first_name[PC__JT_MAX_DEPTH + 2];
    /* the bit under the top value's says "object", so that no array is seen around it */
    uint64_t objects = 1;
    unsigned depth = 0; /* open containers: the depth of the value read next */
    unsigned count = 0; /* names of the open objects */
    unsigned char c;

value:
    if (p == end) return 0;
    c = *p;
    if (c == '{') {
        if (end - p >= 2 && p[1] == '}') {
            p += 2;
            goto after;
        }
        /* a member's value would sit past the deepest level */
        if (depth == PC__JT_MAX_DEPTH) return 0;
        ++p;
        objects = (objects << 1) | 1;
        first_name[++depth] = count;
        goto member;
    }
    if ((unsigned char)(c - '1') < 9) {
        p = pc__jt_digits(p, end);
        if (!p) return 0;
        goto after;
    }
    switch (c) {
        case '[':
            if (end - p >= 2 && p[1] == ']') {
                p += 2;
                goto after;
            }
            if (depth == PC__JT_MAX_DEPTH) return 0;
            ++p;
            objects <<= 1;
            ++depth;
            goto value;
        case '"':
            p = pc__jt_string(p, end);
            if (!p) return 0;
            goto after;
        case '-':
            /* "-0" prints as "0"; "-01" is refused by the parser */
            if (end - p < 2 || (unsigned char)(p[1] - '1') >= 9) return 0;
            p = pc__jt_digits(p + 1, end);
            if (!p) return 0;
            goto after;
        case '0':
            /* a digit after it is refused below, as the parser refuses "01" */
            ++p;
            goto after;
        case 't':
            if (end - p < 4 || memcmp(p, "true", 4) != 0) return 0;
            p += 4;
            goto after;
        case 'f':
            if (end - p < 5 || memcmp(p, "false", 5) != 0) return 0;
            p += 5;
            goto after;
        case 'n':
            if (end - p < 4 || memcmp(p, "null", 4) != 0) return 0;
            p += 4;
            goto after;
        default:
            return 0;
    }

    /* Past a value: a comma or the end of its container, or the end of the text at the top. A
     * real's point or exponent, or a digit after a leading zero, stops here too. */
after:
    if (depth == 0) return p == end;
    if (p == end) return 0;
    c = *p++;
    if (objects & 1) {
        if (c == ',') goto member;
        if (c != '}') return 0;
        count = first_name[depth];
    } else {
        if (c == ',') goto value;
        if (c != ']') return 0;
    }
    objects >>= 1;
    --depth;
    goto after;

member: {
    const unsigned first = first_name[depth];
    if (count - first == PC__JT_MAX_MEMBERS) return 0;
    const unsigned char* name = p;
    uint64_t key;
    size_t n;
#if PC__JT_LITTLE_ENDIAN
    /* A short name and its colon, in one word: "x": or "xy": */
    n = 0;
    if (PC__JT_LIKELY(end - p >= PC__JT_MEMBER_WINDOW)) {
        uint64_t head = pc__jt_load64(p);
        if ((head & 0xffff00ffull) == 0x3a220022ull && pc__jt_plain[p[1]]) {
            n = 3;
            key = head & 0xffffffull;
        } else if ((head & 0xffff0000ffull) == 0x3a22000022ull && pc__jt_plain[p[1]] && pc__jt_plain[p[2]]) {
            n = 4;
            key = head & 0xffffffffull;
        }
    }
    if (n) {
        /* the name's key alone tells it apart */
        for (unsigned i = first; i < count; ++i)
            if (keys[i] == key) return 0;
        keys[count++] = key;
        p += n + 1;
        /* a branch for the sign, not an add: the number's first step then does not wait for
         * its first byte */
        const unsigned char* digits = p;
        if (*p == '-') digits = p + 1;
        if ((unsigned char)(*digits - '1') < 9) {
            /* eight bytes from the first digit lie in the window */
            uint64_t stop = pc__jt_non_digits(pc__jt_load64(digits));
            if (PC__JT_LIKELY(stop != 0)) {
                /* the byte after the number lies in the window too: the object's comma or end */
                unsigned n_digits = (unsigned)__builtin_ctzll(stop) >> 3;
                /* A branch for the usual counts: the next member is then read at a predicted
                 * place instead of waiting for the count (coordinates keep their width). */
                if (n_digits == 3) {
                    p = digits + 3;
                    PC__JT_OPAQUE(p);
                } else if (n_digits == 2) {
                    p = digits + 2;
                    PC__JT_OPAQUE(p);
                } else if (n_digits == 1) {
                    p = digits + 1;
                    PC__JT_OPAQUE(p);
                } else {
                    p = digits + n_digits;
                }
                c = *p++;
                if (c == ',') goto member;
                if (c != '}') return 0;
                count = first;
                /* The next object of an array of objects takes this one's frame: its comma,
                 * brace and first name's quote, all three in the window. */
                if (!(objects & 2) && p[0] == ',' && p[1] == '{' && p[2] == '"') {
                    p += 2;
                    goto member;
                }
                objects >>= 1;
                --depth;
                goto after;
            }
        }
        goto value;
    }
#endif
    if (p == end || *p != '"') return 0;
    p = pc__jt_string(p, end);
    if (!p) return 0;
    n = (size_t)(p - name);
    key = pc__jt_name_key(name, n, end);
    /* The only escapes let through have one spelling each, so equal names have equal bytes. */
    for (unsigned i = first; i < count; ++i)
        if (keys[i] == key && (n <= 8 || (lengths[i] == n && memcmp(names[i], name, n) == 0))) return 0;
    keys[count] = key;
    names[count] = name;
    lengths[count++] = n;
    if (p == end || *p != ':') return 0;
    ++p;
    goto value;
}
}

int pc_json_quote(const unsigned char* p, size_t len, char* out, size_t* written) {
    const unsigned char* end = p + len;
    char* o = out;
    *o++ = '"';
    while (p < end) {
        const unsigned char* run = pc__jt_plain_run(p, end);
        if (run != p) {
            memcpy(o, p, (size_t)(run - p));
            o += run - p;
            p = run;
            if (p == end) break;
        }
        unsigned char c = *p;
        if (c >= 0x80) {
            size_t n = pc__utf8_seq(p, end);
            if (!n) return 0;
            memcpy(o, p, n);
            o += n;
            p += n;
            continue;
        }
        char e;
        switch (c) {
            case '"': e = '"'; break;
            case '\\': e = '\\'; break;
            case '\b': e = 'b'; break;
            case '\f': e = 'f'; break;
            case '\n': e = 'n'; break;
            case '\r': e = 'r'; break;
            case '\t': e = 't'; break;
            default: return 0;
        }
        *o++ = '\\';
        *o++ = e;
        ++p;
    }
    *o++ = '"';
    *written = (size_t)(o - out);
    return 1;
}
