/* Protobuf bytes straight from a compact JSON text (one that pc_json_text_is_compact accepts),
 * without building the JSON object: members in the text's order, which for a text without
 * repeated names is the object's order. It answers only where it is certain to give the bytes
 * of pc_pb_encode; anything else (a failure included) is left to the object encoder. */
#include <string.h>

#include "pb.h"
#include "pb_compiled.h"

typedef struct {
    const char* p;
    const char* end;
} pb__jin_t;

/* len never exceeds cap, which the room checks rely on: they compare with cap - len, and that must
   not wrap. */
typedef struct {
    uint8_t* buf;
    size_t len;
    size_t cap;
} pb__out_t;

static int pb__out_bytes(pb__out_t* o, const void* bytes, size_t n) {
    if (n > o->cap - o->len) return 0;
    memcpy(o->buf + o->len, bytes, n);
    o->len += n;
    return 1;
}

/* Gives the number of bytes used; out needs room for ten, the longest form of a 64-bit value. */
static size_t pb__varint_bytes(uint64_t value, uint8_t* out) {
    size_t n = 0;
    do {
        out[n] = (uint8_t)(value & 0x7f);
        value >>= 7;
        if (value) out[n] |= 0x80;
        ++n;
    } while (value);
    return n;
}

static int pb__out_varint(pb__out_t* o, uint64_t value) {
    uint8_t b[10];
    return pb__out_bytes(o, b, pb__varint_bytes(value, b));
}

/* Past one value of a text already known to be compact. */
static void pb__jskip(pb__jin_t* in) {
    /* Counts open brackets, and the loop ends when they are all closed: for [1,{"a":2}] the depth
       goes 1, 2, 1, 0. A string or plain value at depth 0 ends it after one round, so a comma that
       follows the value is left for the caller. */
    int depth = 0;
    do {
        char c = *in->p;
        if (c == '"') {
            /* The character after a backslash is stepped over, so an escaped quote doesn't end the
               string. */
            for (++in->p; *in->p != '"'; ++in->p)
                if (*in->p == '\\') ++in->p;
            ++in->p;
        } else if (c == '{' || c == '[') {
            ++depth;
            ++in->p;
        } else if (c == '}' || c == ']') {
            --depth;
            ++in->p;
        } else if (c == ',' || c == ':') {
            ++in->p;
        } else {
            while (in->p < in->end && *in->p != ',' && *in->p != '}' && *in->p != ']') ++in->p;
        }
    } while (depth > 0);
}

static int pb__jinteger(pb__jin_t* in, int64_t* v) {
    const char* p = in->p;
    int negative = *p == '-';
    if (negative) ++p;
    /* Refuses a minus sign with no digit after it. */
    if (p >= in->end || *p < '0' || *p > '9') return 0;
    /* Built up as a positive number and negated at the end; 18 digits stay below 10^18, well
       inside the range of int64_t. */
    int64_t n = 0;
    /* at most 18 digits: no overflow */
    while (p < in->end && *p >= '0' && *p <= '9') n = n * 10 + (*p++ - '0');
    *v = negative ? -n : n;
    in->p = p;
    return 1;
}

static int pb__jescaped(char e) {
    switch (e) {
        case 'b': return '\b';
        case 'f': return '\f';
        case 'n': return '\n';
        case 'r': return '\r';
        case 't': return '\t';
        default: return e; /* '"' and '\\' */
    }
}

/* A string value: its unescaped bytes after their length. */
static int pb__jstring(pb__jin_t* in, pb__out_t* o) {
    /* The string is walked twice because its length goes first. This walk counts an escape as one
       byte, so the four characters a\nb give 3. */
    const char* s = ++in->p;
    size_t n = 0;
    for (const char* q = s; *q != '"'; ++q, ++n)
        if (*q == '\\') ++q;
    /* The copy below writes through a bare pointer, so the room for all n bytes is checked here
       once. */
    if (!pb__out_varint(o, n) || n > o->cap - o->len) return 0;
    uint8_t* w = o->buf + o->len;
    /* For an escape the inner step moves on to the letter after the backslash, and the loop's own
       step then passes that letter. */
    for (; *in->p != '"'; ++in->p) *w++ = (uint8_t)(*in->p == '\\' ? pb__jescaped(*++in->p) : *in->p);
    ++in->p;
    o->len += n;
    return 1;
}

static int pb__jmessage(pb__jin_t* in, const json_t* gprotos, const pb_cmsg_t* msg, pb__out_t* o, int depth);

static int pb__jvalue(pb__jin_t* in, const json_t* gprotos, const pb_cfield_t* f, pb__out_t* o, int depth) {
    int64_t i = 0;
    char c = *in->p;
    /* The first character tells the kind of value. One that doesn't suit the field, such as null
       for a number, gives 0 and the text goes to the object encoder. */
    int number = c == '-' || (c >= '0' && c <= '9');
    switch (f->code) {
        case PB_TYPE_UINT32:
            return number && pb__jinteger(in, &i) && pb__out_varint(o, (uint64_t)i);
        case PB_TYPE_INT32:
        case PB_TYPE_SINT32:
            return number && pb__jinteger(in, &i) && pb__out_varint(o, ((uint64_t)i << 1) ^ (uint64_t)(i >> 63));
        case PB_TYPE_FLOAT: {
            if (!number || !pb__jinteger(in, &i)) return 0;
            /* Goes through double as the object encoder does; a direct conversion could round a
               long integer to a different float. */
            float fl = (float)(double)i;
            uint32_t bits;
            uint8_t b[4];
            memcpy(&bits, &fl, sizeof bits);
            for (int k = 0; k < 4; ++k) b[k] = (uint8_t)(bits >> (8 * k));
            return pb__out_bytes(o, b, 4);
        }
        case PB_TYPE_DOUBLE: {
            if (!number || !pb__jinteger(in, &i)) return 0;
            double d = (double)i;
            uint64_t bits;
            uint8_t b[8];
            memcpy(&bits, &d, sizeof bits);
            for (int k = 0; k < 8; ++k) b[k] = (uint8_t)(bits >> (8 * k));
            return pb__out_bytes(o, b, 8);
        }
        case PB_TYPE_STRING:
            return c == '"' && pb__jstring(in, o);
        default: {
            const pb_cmsg_t* sub = pb_cfield_sub(f, gprotos);
            if (!sub || c != '{' || depth >= PB_MAX_DEPTH) return 0;
            /* One byte for the length, moved up when the message needs a longer one: the bytes
             * so far never outgrow the final ones, so the capacity checks hold throughout. */
            if (o->len >= o->cap) return 0;
            /* Remembers the place of the length byte; the body is written right behind it. */
            size_t at = o->len++;
            if (!pb__jmessage(in, gprotos, sub, o, depth + 1)) return 0;
            size_t body = o->len - at - 1;
            uint8_t b[10];
            size_t n = pb__varint_bytes(body, b);
            /* A body of 200 bytes needs the length C8 01, so n is 2 and the body moves up by one.
               Below 128 bytes n is 1 and nothing moves. */
            if (n - 1 > o->cap - o->len) return 0;
            /* The two ranges overlap, hence memmove. The move must come before the length is
               copied in, or a longer length would overwrite the start of the body. */
            memmove(o->buf + at + n, o->buf + at + 1, body);
            memcpy(o->buf + at, b, n);
            o->len += n - 1;
            return 1;
        }
    }
}

/* Takes the cursor by value, so the caller's stays on the opening bracket and the elements can be
   encoded after they are counted. */
static size_t pb__jarray_count(pb__jin_t in) {
    size_t count = 0;
    ++in.p;
    if (*in.p == ']') return 0;
    for (;;) {
        pb__jskip(&in);
        ++count;
        /* pb__jskip stops on the comma or bracket behind the element, and this steps over it. */
        if (*in.p++ == ']') return count;
    }
}

static int pb__jarray(pb__jin_t* in, const json_t* gprotos, const pb_cfield_t* f, pb__out_t* o, int depth) {
    int wire_type = pb_wire_type(f->code);
    int numeric = f->code >= PB_TYPE_UINT32 && f->code <= PB_TYPE_DOUBLE;
    uint64_t key = ((uint64_t)f->tag << 3) | (uint64_t)wire_type;
    /* Numbers get one key and their count up front, even for an empty array, just as
       pb__encode_array writes them. For other types the key is written in the loop, so an empty
       array adds no bytes. */
    if (numeric && (!pb__out_varint(o, key) || !pb__out_varint(o, pb__jarray_count(*in)))) return 0;
    ++in->p;
    if (*in->p == ']') {
        ++in->p;
        return 1;
    }
    for (;;) {
        if (!numeric && !pb__out_varint(o, key)) return 0;
        if (!pb__jvalue(in, gprotos, f, o, depth)) return 0;
        /* The value has been consumed exactly, so the cursor is on the comma or on the closing
           bracket. */
        if (*in->p++ == ']') return 1;
    }
}

static int pb__jmessage(pb__jin_t* in, const json_t* gprotos, const pb_cmsg_t* msg, pb__out_t* o, int depth) {
    ++in->p;
    if (*in->p == '}') {
        ++in->p;
        return 1;
    }
    for (;;) {
        /* The cursor is on the opening quote of the name, both after the brace and after a comma,
           and this steps past it. */
        const char* name = ++in->p;
        while (*in->p != '"' && *in->p != '\\') ++in->p;
        if (*in->p == '\\') return 0; /* escaped names: the object's way */
        /* The name is a slice of the text with no zero byte behind it, so its length is passed
           along. */
        const pb_cfield_t* f = pb_cmsg_field(msg, name, (size_t)(in->p - name));
        if (!f || !f->encodable) return 0;
        in->p += 2; /* quote and colon */
        if (f->option == PB_OPT_SINGLE) {
            if (!pb__out_varint(o, ((uint64_t)f->tag << 3) | (uint64_t)pb_wire_type(f->code))) return 0;
            if (!pb__jvalue(in, gprotos, f, o, depth)) return 0;
        } else if (f->option == PB_OPT_REPEATED && *in->p == '[') {
            if (!pb__jarray(in, gprotos, f, o, depth)) return 0;
        } else {
            /* The value adds no bytes, as in the object encoder, but must still be passed to reach
               the next member. */
            pb__jskip(in);
        }
        if (*in->p++ == '}') return 1;
    }
}

/* The text has to be accepted as compact before the call, because most of the scanning stops at
   quotes and brackets and doesn't compare with the end. On 0 the buffer may hold part of a
   message, and *written is untouched. */
int pc_pb_encode_text(const char* text, size_t len, uint8_t* buf, size_t cap, size_t* written,
                      const json_t* gprotos, const json_t* protos) {
    const pb_cmsg_t* compiled = protos ? pb_compiled(gprotos, protos) : NULL;
    if (!compiled || !buf || len == 0 || text[0] != '{') return 0;
    pb__jin_t in = {text, text + len};
    pb__out_t o = {buf, 0, cap};
    if (!pb__jmessage(&in, gprotos, compiled, &o, 0)) return 0;
    *written = o.len;
    return 1;
}
