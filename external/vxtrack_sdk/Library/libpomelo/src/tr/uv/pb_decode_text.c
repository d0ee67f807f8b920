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

static int pb__text_reserve(pb__text_t* t, size_t more) {
    if (t->cap - t->len >= more) return 1;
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

static int pb__text_char(pb__text_t* t, char c) {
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

static int pb__text_integer(pb__text_t* t, int64_t v) {
    static const char pairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    uint64_t u = v < 0 ? (uint64_t)0 - (uint64_t)v : (uint64_t)v;
    if (!pb__text_reserve(t, 21)) return 0;
    char* o = t->buf + t->len;
    if (v < 0) *o++ = '-';
    if (u < 10) {
        *o++ = (char)('0' + u);
        t->len = (size_t)(o - t->buf);
        return 1;
    }
    /* the digits from the last, two at a time, into their places */
    size_t n = 1;
    for (uint64_t rest = u; rest >= 10; rest /= 10) ++n;
    char* at = o + n;
    while (u >= 100) {
        memcpy(at -= 2, pairs + 2 * (u % 100), 2);
        u /= 100;
    }
    if (u >= 10) memcpy(at - 2, pairs + 2 * u, 2);
    else at[-1] = (char)('0' + u);
    t->len = (size_t)(o + n - t->buf);
    return 1;
}

/* The same reading as the object decoder's, overflow included. */
static int pb__in_varint(pb__in_t* in, uint64_t* dest) {
    if (in->p < in->end && *in->p < 0x80) {
        /* one byte, as most keys and small numbers are */
        *dest = *in->p++;
        return 1;
    }
    uint64_t result = 0;
    for (int shift = 0; shift < 70; shift += 7) {
        if (in->p >= in->end) return 0;
        uint8_t byte = *in->p++;
        if (shift == 63 && (byte & 0x7e)) return 0;
        result |= (uint64_t)(byte & 0x7f) << shift;
        if (!(byte & 0x80)) {
            *dest = result;
            return 1;
        }
    }
    return 0;
}

static int pb__text_message(pb__in_t* in, const json_t* gprotos, const pb_cmsg_t* protos, pb__text_t* t,
                            int depth);

static int pb__text_value(pb__in_t* in, const json_t* gprotos, const pb_cfield_t* f, pb__text_t* t, int depth) {
    uint64_t v = 0;
    switch (f->code) {
        case PB_TYPE_UINT32:
            return pb__in_varint(in, &v) && pb__text_integer(t, (int64_t)v);
        case PB_TYPE_INT32:
        case PB_TYPE_SINT32:
            return pb__in_varint(in, &v) && pb__text_integer(t, (int64_t)((v >> 1) ^ (~(v & 1) + 1)));
        case PB_TYPE_STRING: {
            if (!pb__in_varint(in, &v) || v > (uint64_t)(in->end - in->p)) return 0;
            const uint8_t* s = in->p;
            in->p += v;
            return pb__text_quote(t, s, (size_t)v);
        }
        case PB_TYPE_MESSAGE: {
            const pb_cmsg_t* sub = pb_cfield_sub(f, gprotos);
            if (!sub || depth >= PB_MAX_DEPTH) return 0;
            if (!pb__in_varint(in, &v) || v > (uint64_t)(in->end - in->p)) return 0;
            pb__in_t part = {in->p, in->p + v};
            in->p += v;
            return pb__text_message(&part, gprotos, sub, t, depth + 1);
        }
        default:
            /* reals: their printed form is the object decoder's to give */
            return 0;
    }
}

static int pb__text_message(pb__in_t* in, const json_t* gprotos, const pb_cmsg_t* protos, pb__text_t* t,
                            int depth) {
    uint64_t seen = 0; /* the fields written, by their places */
    size_t fields = 0;
    const pb_cfield_t* open_array = NULL; /* the repeated field whose elements are being written */
    size_t open_count = 0;
    if (!pb__text_char(t, '{')) return 0;
    while (in->p < in->end) {
        uint64_t key;
        if (!pb__in_varint(in, &key)) return 0;
        if (key == 0) break;
        const pb_cfield_t* f = pb_cmsg_tag(protos, key >> 3);
        if (!f || !f->decodable || f->option == PB_OPT_OTHER) return 0;
        int repeated = f->option == PB_OPT_REPEATED;
        if (!(repeated && f == open_array)) {
            if (f->index >= 64 || (seen >> f->index & 1) || fields == PB__TEXT_MAX_FIELDS) return 0;
            /* the field's head at once: the open array's end, the comma, the quoted name
             * (at most two bytes a byte), the colon and an array's start */
            if (!pb__text_reserve(t, 2 * f->name_len + 6)) return 0;
            char* o = t->buf + t->len;
            if (open_array) *o++ = ']';
            open_array = NULL;
            if (fields > 0) *o++ = ',';
            seen |= (uint64_t)1 << f->index;
            ++fields;
            if (f->name_plain) {
                *o++ = '"';
                memcpy(o, f->name, f->name_len);
                o += f->name_len;
                *o++ = '"';
            } else {
                size_t written = 0;
                if (!pc_json_quote((const uint8_t*)f->name, f->name_len, o, &written)) return 0;
                o += written;
            }
            *o++ = ':';
            if (repeated) {
                *o++ = '[';
                open_array = f;
                open_count = 0;
            }
            t->len = (size_t)(o - t->buf);
        }
        uint64_t count = 1;
        if (repeated && f->code >= PB_TYPE_UINT32 && f->code <= PB_TYPE_DOUBLE && !pb__in_varint(in, &count))
            return 0;
        for (uint64_t i = 0; i < count; ++i) {
            if (repeated && open_count++ > 0 && !pb__text_char(t, ',')) return 0;
            if (!pb__text_value(in, gprotos, f, t, depth)) return 0;
        }
    }
    if (open_array && !pb__text_char(t, ']')) return 0;
    return pb__text_char(t, '}');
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
