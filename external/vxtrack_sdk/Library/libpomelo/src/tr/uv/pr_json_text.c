#include "pr_json_text.h"

#include <stdint.h>
#include <string.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#define PC__JT_MAX_DEPTH 32
#define PC__JT_MAX_MEMBERS 16
/* 18 digits always fit a 64-bit integer; longer numbers take the parser's way. */
#define PC__JT_MAX_DIGITS 18

typedef struct {
    const unsigned char* p;
    const unsigned char* end;
} pc__jt_t;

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
 * backslash (end when there is none): long texts pass sixteen bytes at a step. */
static const unsigned char* pc__jt_plain_run(const unsigned char* p, const unsigned char* end) {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i space = _mm_set1_epi8(0x20);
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

/* At the opening quote; leaves p past the closing one. */
static int pc__jt_string(pc__jt_t* s) {
    const unsigned char* p = s->p + 1;
    const unsigned char* end = s->end;
    while (p < end) {
        p = pc__jt_plain_run(p, end);
        if (p == end) break;
        unsigned char c = *p;
        if (c == '"') {
            s->p = p + 1;
            return 1;
        }
        if (c == '\\') {
            if (end - p < 2 || !pc__jt_short_escape(p[1])) return 0;
            p += 2;
        } else if (c < 0x20) {
            return 0;
        } else if (c < 0x80) {
            ++p;
        } else {
            size_t n = pc__utf8_seq(p, end);
            if (!n) return 0;
            p += n;
        }
    }
    return 0;
}

static inline int pc__jt_integer(pc__jt_t* s) {
    const unsigned char* p = s->p;
    const unsigned char* end = s->end;
    if (*p == '-') ++p;
    if (p == end || *p < '0' || *p > '9') return 0;
    const unsigned char* digits = p;
    /* "-0" prints as "0", and "01" is refused by the parser */
    if (*p == '0') {
        if (digits != s->p) return 0;
        ++p;
    } else {
        while (p < end && *p >= '0' && *p <= '9') ++p;
    }
    if (p - digits > PC__JT_MAX_DIGITS) return 0;
    if (p < end && (*p == '.' || *p == 'e' || *p == 'E' || (*p >= '0' && *p <= '9'))) return 0;
    s->p = p;
    return 1;
}

static int pc__jt_literal(pc__jt_t* s, const char* word, size_t n) {
    if ((size_t)(s->end - s->p) < n || memcmp(s->p, word, n) != 0) return 0;
    s->p += n;
    return 1;
}

#if defined(__GNUC__)
#define PC__JT_INLINE static inline __attribute__((always_inline))
#define PC__JT_OUTLINE static __attribute__((noinline))
#else
#define PC__JT_INLINE static inline
#define PC__JT_OUTLINE static
#endif

/* Scalars are checked in the loop of the object or array that holds them; only a nested object
 * or array costs a call (and the object's frame, which holds its names). */
PC__JT_INLINE int pc__jt_value(pc__jt_t* s, int depth);

PC__JT_OUTLINE int pc__jt_object(pc__jt_t* s, int depth) {
    const unsigned char* names[PC__JT_MAX_MEMBERS];
    size_t lengths[PC__JT_MAX_MEMBERS];
    size_t count = 0;
    ++s->p;
    if (s->p < s->end && *s->p == '}') {
        ++s->p;
        return 1;
    }
    for (;;) {
        if (s->p >= s->end || *s->p != '"' || count == PC__JT_MAX_MEMBERS) return 0;
        const unsigned char* name = s->p;
        if (!pc__jt_string(s)) return 0;
        size_t len = (size_t)(s->p - name);
        /* The only escapes let through have one spelling each, so equal names have equal bytes. */
        /* the first character tells most names apart without a call */
        for (size_t i = 0; i < count; ++i)
            if (lengths[i] == len && names[i][1] == name[1] && memcmp(names[i], name, len) == 0) return 0;
        names[count] = name;
        lengths[count++] = len;
        if (s->p >= s->end || *s->p != ':') return 0;
        ++s->p;
        if (!pc__jt_value(s, depth + 1)) return 0;
        if (s->p >= s->end) return 0;
        if (*s->p == '}') {
            ++s->p;
            return 1;
        }
        if (*s->p != ',') return 0;
        ++s->p;
    }
}

PC__JT_OUTLINE int pc__jt_array(pc__jt_t* s, int depth) {
    ++s->p;
    if (s->p < s->end && *s->p == ']') {
        ++s->p;
        return 1;
    }
    for (;;) {
        if (!pc__jt_value(s, depth + 1)) return 0;
        if (s->p >= s->end) return 0;
        if (*s->p == ']') {
            ++s->p;
            return 1;
        }
        if (*s->p != ',') return 0;
        ++s->p;
    }
}

PC__JT_INLINE int pc__jt_value(pc__jt_t* s, int depth) {
    if (s->p >= s->end || depth > PC__JT_MAX_DEPTH) return 0;
    switch (*s->p) {
        case '{':
            return pc__jt_object(s, depth);
        case '[':
            return pc__jt_array(s, depth);
        case '"':
            return pc__jt_string(s);
        case 't':
            return pc__jt_literal(s, "true", 4);
        case 'f':
            return pc__jt_literal(s, "false", 5);
        case 'n':
            return pc__jt_literal(s, "null", 4);
        default:
            return pc__jt_integer(s);
    }
}

int pc_json_text_is_compact(const char* text, size_t len) {
    if (!text) return 0;
    pc__jt_t s = {(const unsigned char*)text, (const unsigned char*)text + len};
    return pc__jt_value(&s, 0) && s.p == s.end;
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
