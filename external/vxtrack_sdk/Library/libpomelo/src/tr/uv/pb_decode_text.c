/* Protobuf bytes straight to compact JSON text, without building the JSON object first. It only
 * answers for messages whose text is certain to be what decoding into an object and dumping it
 * gives: every field in one run (a repeated field's elements next to each other), integers and
 * strings. Anything else (a failure included) is left to the object decoder, which also gives
 * the failure its error text. */
#include <string.h>

#include "pb.h"
#include "pb_compiled.h"
#include "pc_lib.h"
#include "pr_json_text.h"

#define PB__TEXT_MAX_FIELDS 32

typedef struct {
    char* buf;
    size_t len;
    size_t cap;
} pb__text_t;

typedef struct {
    const uint8_t* p;
    const uint8_t* end;
} pb__in_t;

/* Room asked for ahead of an integer: the comma before it, a sign and 20 digits. */
#define PB__INTEGER_ROOM 22

static int pb__text_grow(pb__text_t* t, size_t more) {
    size_t cap = t->cap * 2;
    if (cap < t->len + more) cap = t->len + more;
    char* grown = (char*)pc_lib_malloc(cap);
    if (!grown) return 0;
    memcpy(grown, t->buf, t->len);
    pc_lib_free(t->buf);
    t->buf = grown;
    t->cap = cap;
    return 1;
}

static inline int pb__text_reserve(pb__text_t* t, size_t more) {
    return t->cap - t->len >= more || pb__text_grow(t, more);
}

static inline int pb__text_char(pb__text_t* t, char c) {
    if (!pb__text_reserve(t, 1)) return 0;
    t->buf[t->len++] = c;
    return 1;
}

static int pb__text_quote(pb__text_t* t, const uint8_t* s, size_t n) {
    size_t written = 0;
    if (!pb__text_reserve(t, 2 * n + 2)) return 0;
    if (!pc_json_quote(s, n, t->buf + t->len, &written)) return 0;
    t->len += written;
    return 1;
}

static const char pb__pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

static const uint64_t pb__tens[20] = {
    1ull, 10ull, 100ull, 1000ull, 10000ull, 100000ull, 1000000ull, 10000000ull, 100000000ull, 1000000000ull,
    10000000000ull, 100000000000ull, 1000000000000ull, 10000000000000ull, 100000000000000ull,
    1000000000000000ull, 10000000000000000ull, 100000000000000000ull, 1000000000000000000ull,
    10000000000000000000ull};

/* Writes the decimal form of v at o and gives the end; PB__INTEGER_ROOM bytes are free at o. */
static inline char* pb__put_integer(char* o, int64_t v) {
    uint64_t u = (uint64_t)v;
    if (v < 0) {
        *o++ = '-';
        u = (uint64_t)0 - u;
    }
    if (u < 10) {
        *o = (char)('0' + u);
        return o + 1;
    }
    if (u < 100) {
        memcpy(o, pb__pairs + 2 * u, 2);
        return o + 2;
    }
    /* the digit count from the bit length (times log10 2, in 1/4096ths), then the digits from
     * the last, two at a time, into their places */
    unsigned bits = 64u - (unsigned)__builtin_clzll(u);
    unsigned n = (bits * 1233u) >> 12;
    n += u >= pb__tens[n];
    char* at = o + n;
    while (u >= 100) {
        at -= 2;
        memcpy(at, pb__pairs + 2 * (u % 100), 2);
        u /= 100;
    }
    if (u >= 10) memcpy(at - 2, pb__pairs + 2 * u, 2);
    else at[-1] = (char)('0' + u);
    return o + n;
}

/* A varint at p, read as the object decoder reads it (overflow included): the bytes after it,
 * or none. */
static const uint8_t* pb__varint_long(const uint8_t* p, const uint8_t* end, uint64_t* dest) {
    uint64_t result = 0;
    for (int shift = 0; shift < 70; shift += 7) {
        if (p >= end) return NULL;
        uint8_t byte = *p++;
        if (shift == 63 && (byte & 0x7e)) return NULL;
        result |= (uint64_t)(byte & 0x7f) << shift;
        if (!(byte & 0x80)) {
            *dest = result;
            return p;
        }
    }
    return NULL;
}

static inline const uint8_t* pb__varint(const uint8_t* p, const uint8_t* end, uint64_t* dest) {
    if (p < end && *p < 0x80) {
        /* one byte, as most keys and small numbers are */
        *dest = *p;
        return p + 1;
    }
    return pb__varint_long(p, end, dest);
}

/* The writer keeps its cursors in locals: every byte stored through a char pointer could alias
 * any other memory, so cursors kept in the structures would be read again after each byte. */
static int pb__text_message(pb__in_t* in, const json_t* gprotos, const pb_cmsg_t* protos, pb__text_t* t,
                            int depth) {
    const pb_cfield_t* const* small = pb_cmsg_small_tags(protos);
    const uint8_t* p = in->p;
    const uint8_t* end = in->end;
    char* o = t->buf + t->len;
    char* limit = t->buf + t->cap;
    uint64_t seen = 0; /* the fields written, by their places */
    size_t fields = 0;
    const pb_cfield_t* open_array = NULL; /* the repeated field whose elements are being written */
    size_t open_count = 0;

/* room for more bytes at o, the buffer grown (and the cursors moved with it) where needed */
#define PB__ROOM(more)                                                        \
    do {                                                                      \
        size_t more_ = (more);                                                \
        if ((size_t)(limit - o) < more_) {                                    \
            t->len = (size_t)(o - t->buf);                                    \
            if (!pb__text_grow(t, more_)) return 0;                           \
            o = t->buf + t->len;                                              \
            limit = t->buf + t->cap;                                          \
        }                                                                     \
    } while (0)

    PB__ROOM(1);
    *o++ = '{';
    while (p < end) {
        uint64_t key;
        if (!(p = pb__varint(p, end, &key))) return 0;
        if (key == 0) break;
        const pb_cfield_t* f = (key >> 3) < PB_SMALL_TAGS ? small[key >> 3] : pb_cmsg_tag(protos, key >> 3);
        if (!f || !f->text) return 0;
        const int code = f->code;
        const int repeated = f->option == PB_OPT_REPEATED;
        if (!(repeated && f == open_array)) {
            const size_t head_len = f->head_len;
            const uint64_t bit = (uint64_t)1 << f->index;
            if ((seen & bit) || fields == PB__TEXT_MAX_FIELDS) return 0;
            /* the field's head at once: the open array's end, the comma, the quoted name, the
             * colon and an array's start */
            PB__ROOM(head_len + PB_HEAD_SLACK + 2);
            if (open_array) *o++ = ']';
            if (fields > 0) *o++ = ',';
            seen |= bit;
            ++fields;
            if (head_len <= PB_HEAD_SLACK) memcpy(o, f->head, PB_HEAD_SLACK);
            else memcpy(o, f->head, head_len);
            o += head_len;
            open_array = repeated ? f : NULL;
            open_count = 0;
        }
        uint64_t count = 1;
        if (repeated && code != PB_TYPE_STRING && code != PB_TYPE_MESSAGE && !(p = pb__varint(p, end, &count)))
            return 0;
        for (uint64_t i = 0; i < count; ++i) {
            const int comma = repeated && open_count++ > 0;
            uint64_t v;
            if (!(p = pb__varint(p, end, &v))) return 0;
            if (code == PB_TYPE_UINT32 || code == PB_TYPE_INT32 || code == PB_TYPE_SINT32) {
                PB__ROOM(PB__INTEGER_ROOM);
                if (comma) *o++ = ',';
                o = pb__put_integer(o, code == PB_TYPE_UINT32 ? (int64_t)v : (int64_t)((v >> 1) ^ (~(v & 1) + 1)));
                continue;
            }
            /* a string or a message: v is its length */
            if (v > (uint64_t)(end - p)) return 0;
            const uint8_t* part = p;
            p += v;
            if (comma) {
                PB__ROOM(1);
                *o++ = ',';
            }
            t->len = (size_t)(o - t->buf);
            if (code == PB_TYPE_STRING) {
                if (!pb__text_quote(t, part, (size_t)v)) return 0;
            } else {
                const pb_cmsg_t* sub = pb_cfield_sub(f, gprotos);
                pb__in_t sub_in = {part, part + v};
                if (!sub || depth >= PB_MAX_DEPTH || !pb__text_message(&sub_in, gprotos, sub, t, depth + 1))
                    return 0;
            }
            o = t->buf + t->len;
            limit = t->buf + t->cap;
        }
    }
    if (open_array) {
        PB__ROOM(1);
        *o++ = ']';
    }
    PB__ROOM(1);
    *o++ = '}';
#undef PB__ROOM
    in->p = p;
    t->len = (size_t)(o - t->buf);
    return 1;
}

int pc_pb_decode_to_text(const uint8_t* buf, size_t len, const json_t* gprotos, const json_t* protos, char** text,
                         size_t* text_len) {
    const pb_cmsg_t* compiled = protos ? pb_compiled(gprotos, protos) : NULL;
    if (!compiled || (!buf && len > 0)) return 0;
    pb__text_t t = {NULL, 0, 64 + 8 * len};
    t.buf = (char*)pc_lib_malloc(t.cap);
    if (!t.buf) return 0;
    pb__in_t in = {buf, buf + len};
    if (!pb__text_message(&in, gprotos, compiled, &t, 0) || !pb__text_char(&t, '\0')) {
        pc_lib_free(t.buf);
        return 0;
    }
    *text = t.buf;
    *text_len = t.len - 1;
    return 1;
}
