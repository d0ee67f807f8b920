/*
 * Encodes a JSON object as protobuf bytes into a buffer of fixed size given by the caller.
 * pb__encode_message walks the members, looks up the compiled field of each and passes the value
 * to pb__encode_field or pb__encode_array, which come back to it for nested messages. Output goes
 * through pb__write, which checks the room and counts the bytes. A nested message is walked twice,
 * first to learn its length and then to write it, so both walks must give the same bytes. A
 * failure may leave part of the output in the buffer.
 */
#include <string.h>

#include "pb.h"
#include "pb_compiled.h"

typedef struct {
    uint8_t* buf;
} pb__buf_state;

static int pb__buf_write(pb_ostream_t* stream, const uint8_t* buf, size_t count) {
    pb__buf_state* st = (pb__buf_state*)stream->state;
    /* bytes_written is still the offset of this write, because pb__write raises it after the
       callback returns. */
    memcpy(st->buf + stream->bytes_written, buf, count);
    return 1;
}

static int pb__write(pb_ostream_t* stream, const uint8_t* buf, size_t count) {
    /* Subtracting can't wrap, since bytes_written never passes max_size, while adding count to
       bytes_written could. */
    if (count > stream->max_size - stream->bytes_written) return 0;
    /* A stream without a callback just counts, which is how nested messages are measured. */
    if (stream->callback && !stream->callback(stream, buf, count)) return 0;
    stream->bytes_written += count;
    return 1;
}

/* Low seven bits first, with the high bit set while more follow: 300 gives AC 02. Zero still gives
   one byte, and 64 bits need at most ten. */
static int pb__encode_varint(pb_ostream_t* stream, uint64_t value) {
    uint8_t buf[10];
    size_t n = 0;
    do {
        buf[n] = (uint8_t)(value & 0x7f);
        value >>= 7;
        if (value) buf[n] |= 0x80;
        ++n;
    } while (value);
    return pb__write(stream, buf, n);
}

static int pb__encode_key(pb_ostream_t* stream, int wire_type, uint32_t tag) {
    return pb__encode_varint(stream, ((uint64_t)tag << 3) | (uint64_t)wire_type);
}

static int pb__encode_fixed(pb_ostream_t* stream, uint64_t bits, size_t width) {
    uint8_t buf[8];
    for (size_t i = 0; i < width; ++i) buf[i] = (uint8_t)((bits >> (8 * i)) & 0xff);
    return pb__write(stream, buf, width);
}

/* Gives both forms of the number whatever its JSON kind, so an integer field accepts a real (2.9
   becomes 2) and a float field an integer. Returns 0 for anything that isn't a number. */
static int pb__number(const json_t* value, int64_t* i, double* d) {
    if (json_is_integer(value)) {
        *i = (int64_t)json_integer_value(value);
        *d = (double)*i;
        return 1;
    }
    if (json_is_real(value)) {
        *d = json_real_value(value);
        /* Casting an out-of-range real to an integer is undefined; clamp first. */
        if (*d != *d)
            *i = 0;
        else if (*d >= 9.2e18)
            *i = INT64_MAX;
        else if (*d <= -9.2e18)
            *i = INT64_MIN;
        else
            *i = (int64_t)*d;
        return 1;
    }
    return 0;
}

static int pb__encode_message(pb_ostream_t* stream, const json_t* gprotos, const pb_cmsg_t* protos,
                              const json_t* msg, int depth);

static int pb__encode_field(pb_ostream_t* stream, const json_t* gprotos, const pb_cfield_t* f,
                            const json_t* value, int depth) {
    int64_t i = 0;
    double d = 0;
    switch (f->code) {
        case PB_TYPE_UINT32:
            /* A negative number goes out as its 64-bit two's complement, which takes ten bytes. */
            return pb__number(value, &i, &d) && pb__encode_varint(stream, (uint64_t)i);
        case PB_TYPE_INT32:
        case PB_TYPE_SINT32:
            /* Zigzag keeps small negative numbers short: i >> 63 is all ones for a negative i, so
               -2 becomes -4 ^ -1 = 3, and 2 becomes 4. */
            return pb__number(value, &i, &d) &&
                   pb__encode_varint(stream, ((uint64_t)i << 1) ^ (uint64_t)(i >> 63));
        case PB_TYPE_FLOAT: {
            if (!pb__number(value, &i, &d)) return 0;
            float fl = (float)d;
            uint32_t bits;
            memcpy(&bits, &fl, sizeof(bits));
            return pb__encode_fixed(stream, bits, 4);
        }
        case PB_TYPE_DOUBLE: {
            if (!pb__number(value, &i, &d)) return 0;
            uint64_t bits;
            memcpy(&bits, &d, sizeof(bits));
            return pb__encode_fixed(stream, bits, 8);
        }
        case PB_TYPE_STRING: {
            if (!json_is_string(value)) return 0;
            /* The stored length is used rather than strlen, so a string with a zero byte inside is
               written whole. */
            size_t len = json_string_length(value);
            return pb__encode_varint(stream, len) &&
                   pb__write(stream, (const uint8_t*)json_string_value(value), len);
        }
        default: {
            const pb_cmsg_t* sub = pb_cfield_sub(f, gprotos);
            if (!sub || !json_is_object(value) || depth >= PB_MAX_DEPTH) return 0;
            /* The length stands before the body, so a counting stream finds it first. This doubles
               the work with each level: a message nested k levels deep is walked 2^k times. */
            pb_ostream_t sizing = {NULL, NULL, SIZE_MAX, 0};
            if (!pb__encode_message(&sizing, gprotos, sub, value, depth + 1)) return 0;
            if (!pb__encode_varint(stream, sizing.bytes_written)) return 0;
            if (sizing.bytes_written > stream->max_size - stream->bytes_written) return 0;
            size_t before = stream->bytes_written;
            if (!pb__encode_message(stream, gprotos, sub, value, depth + 1)) return 0;
            /* The length is already written, so a body of another size would make a reader lose
               its place. */
            return stream->bytes_written - before == sizing.bytes_written;
        }
    }
}

static int pb__encode_array(pb_ostream_t* stream, const json_t* gprotos, const pb_cfield_t* f,
                            const json_t* array, int depth) {
    size_t idx;
    const json_t* item;
    int wire_type = pb_wire_type(f->code);
    /* Numbers share one key and an element count, so an empty array still writes its key and a 0.
       Strings and messages repeat the key per element, so an empty array of them writes nothing. */
    if (f->code >= PB_TYPE_UINT32 && f->code <= PB_TYPE_DOUBLE) {
        if (!pb__encode_key(stream, wire_type, f->tag)) return 0;
        if (!pb__encode_varint(stream, json_array_size(array))) return 0;
        json_array_foreach(array, idx, item) {
            if (!pb__encode_field(stream, gprotos, f, item, depth)) return 0;
        }
        return 1;
    }
    json_array_foreach(array, idx, item) {
        if (!pb__encode_key(stream, wire_type, f->tag)) return 0;
        if (!pb__encode_field(stream, gprotos, f, item, depth)) return 0;
    }
    return 1;
}

static int pb__encode_message(pb_ostream_t* stream, const json_t* gprotos, const pb_cmsg_t* protos,
                              const json_t* msg, int depth) {
    const char* name;
    const json_t* value;
    json_object_foreach((json_t*)msg, name, value) {
        const pb_cfield_t* f = pb_cmsg_field(protos, name, strlen(name));
        /* A member that the description doesn't know fails the whole encode rather than being
           dropped. */
        if (!f || !f->encodable) return 0;
        /* What fits neither branch, such as a repeated field whose value isn't an array, is left
           out and the encode goes on. */
        if (f->option == PB_OPT_SINGLE) {
            if (!pb__encode_key(stream, pb_wire_type(f->code), f->tag)) return 0;
            if (!pb__encode_field(stream, gprotos, f, value, depth)) return 0;
        } else if (f->option == PB_OPT_REPEATED && json_is_array(value)) {
            if (!pb__encode_array(stream, gprotos, f, value, depth)) return 0;
        }
    }
    return 1;
}

int pc_pb_encode(uint8_t* buf, size_t len, size_t* written, const json_t* gprotos, const json_t* protos,
                 const json_t* msg) {
    if (!buf || !protos || !msg || !json_is_object(msg)) return 0;
    const pb_cmsg_t* compiled = pb_compiled(gprotos, protos);
    if (!compiled) return 0;
    pb__buf_state st = {buf};
    pb_ostream_t stream = {pb__buf_write, &st, len, 0};
    if (!pb__encode_message(&stream, gprotos, compiled, msg, 0)) return 0;
    /* Set on success alone; after a failure the caller's value is unchanged. */
    if (written) *written = stream.bytes_written;
    return 1;
}
