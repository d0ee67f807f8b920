/*
 * Decodes a protobuf byte buffer into a JSON object, guided by message descriptions that are
 * themselves JSON. pb__decode_message reads keys in a loop, finds the field for the tag and lets
 * pb__decode_field build the value, which comes back through pb__decode_submessage for nested
 * messages. Bytes are taken through a stream whose bytes_left is the bound, while the read
 * position lives in one pb__buf_state shared by the nested streams. The innermost error text
 * travels up to pc_pb_decode_verbose. On failure the result keeps the fields decoded before it.
 */
#include <stdio.h>
#include <string.h>

#include "pb.h"

typedef struct {
    const uint8_t* pos;
} pb__buf_state;

/* Keeps the first message set on a stream, so a general error further up doesn't hide the precise
   one. */
#define PB_RETURN_ERROR(stream, msg)                   \
    do {                                               \
        if (!(stream)->errmsg) (stream)->errmsg = msg; \
        return 0;                                      \
    } while (0)

static int pb__buf_read(pb_istream_t* stream, uint8_t* buf, size_t count) {
    pb__buf_state* st = (pb__buf_state*)stream->state;
    /* A null buf means the bytes are skipped. The remaining length isn't known here, so pb__read
       must have checked count beforehand. */
    if (buf) memcpy(buf, st->pos, count);
    st->pos += count;
    return 1;
}

static int pb__read(pb_istream_t* stream, uint8_t* buf, size_t count) {
    if (count > stream->bytes_left) PB_RETURN_ERROR(stream, "end-of-stream");
    if (!stream->callback(stream, buf, count)) PB_RETURN_ERROR(stream, "io error");
    stream->bytes_left -= count;
    return 1;
}

static int pb__decode_varint(pb_istream_t* stream, uint64_t* dest) {
    uint64_t result = 0;
    /* Seven bits per byte, lowest group first: AC 02 gives 0x2C | (2 << 7) = 44 + 256 = 300. Ten
       bytes are the limit for 64 bits. */
    for (int shift = 0; shift < 70; shift += 7) {
        uint8_t byte;
        if (!pb__read(stream, &byte, 1)) return 0;
        /* The tenth byte has room for bit 63 alone; its other value bits would be shifted out and
           lost. If it still asks for a further byte, the loop ends and the error below is given. */
        if (shift == 63 && (byte & 0x7e)) PB_RETURN_ERROR(stream, "varint overflow");
        result |= (uint64_t)(byte & 0x7f) << shift;
        if (!(byte & 0x80)) {
            *dest = result;
            return 1;
        }
    }
    PB_RETURN_ERROR(stream, "varint overflow");
}

/* Builds the value from little-endian bytes with shifts, so the host's byte order doesn't matter.
   The width may be at most 8, the size of buf. */
static int pb__decode_fixed(pb_istream_t* stream, uint64_t* bits, size_t width) {
    uint8_t buf[8];
    if (!pb__read(stream, buf, width)) return 0;
    *bits = 0;
    for (size_t i = 0; i < width; ++i) *bits |= (uint64_t)buf[i] << (8 * i);
    return 1;
}

static int pb__decode_message(pb_istream_t* stream, const json_t* gprotos, const json_t* protos,
                              json_t* result, int depth);

/* Decodes the next len bytes of the parent as one nested message; the two streams share
 * the read position, so whatever the nested message leaves (after a key of 0) is skipped. */
static int pb__decode_submessage(pb_istream_t* stream, const json_t* gprotos, const json_t* sub_protos,
                                 json_t* result, int depth) {
    uint64_t len;
    /* Nesting is driven by the input, so this limit is what bounds the recursion on the stack. */
    if (depth >= PB_MAX_DEPTH) PB_RETURN_ERROR(stream, "nesting too deep");
    if (!pb__decode_varint(stream, &len)) return 0;
    if (len > stream->bytes_left) PB_RETURN_ERROR(stream, "parent stream too short");
    /* The copy has its own length limit but the same state pointer: reading from it also moves the
       parent's position. */
    pb_istream_t sub = *stream;
    sub.bytes_left = (size_t)len;
    sub.errmsg = NULL;
    if (!pb__decode_message(&sub, gprotos, sub_protos, result, depth + 1))
        PB_RETURN_ERROR(stream, sub.errmsg ? sub.errmsg : "invalid message");
    if (sub.bytes_left > 0 && !sub.callback(&sub, NULL, sub.bytes_left)) PB_RETURN_ERROR(stream, "io error");
    /* The position has already moved past the nested bytes through the shared state; just the
       parent's count is still to be lowered. */
    stream->bytes_left -= (size_t)len;
    return 1;
}

/* Gives a new JSON value for one element of the field's type. */
static json_t* pb__decode_field(pb_istream_t* stream, const json_t* gprotos, const json_t* protos,
                                const char* type, int depth) {
    uint64_t v = 0;
    int code = pb_type_code(type);
    switch (code) {
        case PB_TYPE_UINT32:
            if (!pb__decode_varint(stream, &v)) return NULL;
            /* A negative number is encoded in an unsigned field as its 64-bit two's complement,
               and this cast turns it back into the same negative number. */
            return json_integer((json_int_t)v);
        case PB_TYPE_INT32:
        case PB_TYPE_SINT32:
            if (!pb__decode_varint(stream, &v)) return NULL;
            /* Undoes zigzag: the low bit is the sign, and ~(v & 1) + 1 is all ones when it is set.
               So 3 gives 1 ^ all ones = -2, and 4 gives 2. Both signed types use this form. */
            return json_integer((json_int_t)((v >> 1) ^ (~(v & 1) + 1)));
        case PB_TYPE_FLOAT: {
            float f;
            uint32_t bits;
            if (!pb__decode_fixed(stream, &v, 4)) return NULL;
            bits = (uint32_t)v;
            memcpy(&f, &bits, sizeof(f));
            return json_real((double)f);
        }
        case PB_TYPE_DOUBLE: {
            double d;
            if (!pb__decode_fixed(stream, &v, 8)) return NULL;
            memcpy(&d, &v, sizeof(d));
            return json_real(d);
        }
        case PB_TYPE_STRING: {
            if (!pb__decode_varint(stream, &v)) return NULL;
            /* The string is made straight from the buffer below, not through pb__read, so the
               length has to be checked here before any byte is touched. */
            if (v > stream->bytes_left) {
                if (!stream->errmsg) stream->errmsg = "end-of-stream";
                return NULL;
            }
            const pb__buf_state* st = (const pb__buf_state*)stream->state;
            /* json_stringn copies the bytes and gives NULL when they aren't valid UTF-8. The read
               position still stands at the start of the string and moves past it in the pb__read
               that follows. */
            json_t* s = json_stringn((const char*)st->pos, (size_t)v);
            if (!s) {
                if (!stream->errmsg) stream->errmsg = "invalid utf-8";
                return NULL;
            }
            if (!pb__read(stream, NULL, (size_t)v)) {
                json_decref(s);
                return NULL;
            }
            return s;
        }
        default: {
            /* A type that isn't one of the scalar kinds is taken as the name of a message. */
            const json_t* sub = pb_find_message(gprotos, protos, type);
            if (!sub) {
                if (!stream->errmsg) stream->errmsg = "unknown message type";
                return NULL;
            }
            json_t* obj = json_object();
            if (!pb__decode_submessage(stream, gprotos, sub, obj, depth)) {
                json_decref(obj);
                return NULL;
            }
            return obj;
        }
    }
}

/* Passes over a value by its wire type alone. It serves fields whose option is neither required,
   optional nor repeated. */
static int pb__skip(pb_istream_t* stream, int wire_type) {
    uint64_t v;
    switch (wire_type) {
        case PB_WT_VARINT:
            return pb__decode_varint(stream, &v);
        case PB_WT_64BIT:
            return pb__read(stream, NULL, 8);
        case PB_WT_32BIT:
            return pb__read(stream, NULL, 4);
        case PB_WT_STRING:
            if (!pb__decode_varint(stream, &v)) return 0;
            /* Compared as 64 bits before the cast, since a size_t of 32 bits could cut a huge
               length down to a small one that fits. */
            if (v > stream->bytes_left) PB_RETURN_ERROR(stream, "end-of-stream");
            return pb__read(stream, NULL, (size_t)v);
        default:
            PB_RETURN_ERROR(stream, "invalid wire type");
    }
}

static int pb__decode_message(pb_istream_t* stream, const json_t* gprotos, const json_t* protos,
                              json_t* result, int depth) {
    /* Maps the tag, written as decimal text, to the field's name, which is then the key of its
       definition in protos. */
    const json_t* tags = json_object_get(protos, "__tags");
    while (stream->bytes_left > 0) {
        uint64_t key;
        char tag_text[24];
        if (!pb__decode_varint(stream, &key)) return 0;
        /* A key of 0 ends the message successfully even when bytes are left. */
        if (key == 0) return 1;
        /* The low three bits are the wire type, the rest the tag: key 0x12 is tag 2, wire type 2.
           The largest tag has 19 digits, so the text fits. */
        snprintf(tag_text, sizeof(tag_text), "%llu", (unsigned long long)(key >> 3));
        const char* name = json_string_value(json_object_get(tags, tag_text));
        const json_t* field = name ? json_object_get(protos, name) : NULL;
        /* An unknown tag fails the whole message instead of being skipped. For known fields the
           described type decides how the bytes are read, not the wire type in the key. */
        if (!json_is_object(field)) PB_RETURN_ERROR(stream, "unknown tag");
        const char* option = json_string_value(json_object_get(field, "option"));
        const char* type = json_string_value(json_object_get(field, "type"));
        if (!option || !type) PB_RETURN_ERROR(stream, "invalid field definition");
        if (strcmp(option, "required") == 0 || strcmp(option, "optional") == 0) {
            json_t* value = pb__decode_field(stream, gprotos, protos, type, depth);
            if (!value) return 0;
            /* The object takes over the reference. A single field that occurs twice keeps its last
               value. */
            json_object_set_new(result, name, value);
        } else if (strcmp(option, "repeated") == 0) {
            /* The array found here is borrowed from result. Taking a reference makes both branches
               own one, which the error paths release and the final set hands over. */
            json_t* array = json_object_get(result, name);
            if (json_is_array(array))
                json_incref(array);
            else
                array = json_array();
            int code = pb_type_code(type);
            /* Repeated numbers come as one key, a count of elements (not of bytes) and the values;
               strings and messages carry a key per element, so for them the count stays 1 and the
               array grows from key to key. */
            uint64_t count = 1;
            if (code >= PB_TYPE_UINT32 && code <= PB_TYPE_DOUBLE && !pb__decode_varint(stream, &count)) {
                json_decref(array);
                return 0;
            }
            /* A count larger than the data can't run on: a number takes at least one byte, so the
               stream ends first and the decode fails. */
            for (uint64_t i = 0; i < count; ++i) {
                json_t* item = pb__decode_field(stream, gprotos, protos, type, depth);
                if (!item) {
                    json_decref(array);
                    return 0;
                }
                json_array_append_new(array, item);
            }
            json_object_set_new(result, name, array);
        } else if (!pb__skip(stream, (int)(key & 7))) {
            return 0;
        }
    }
    return 1;
}

int pc_pb_decode_verbose(const uint8_t* buf, size_t len, const json_t* gprotos, const json_t* protos,
                         json_t* result, const char** errmsg) {
    /* These refusals leave *errmsg as it was, so a caller that wants to print it must set it
       beforehand. */
    if (!protos || !result || (!buf && len > 0)) return 0;
    pb__buf_state st = {buf};
    pb_istream_t stream = {pb__buf_read, &st, len, NULL};
    int ok = pb__decode_message(&stream, gprotos, protos, result, 0);
    /* The texts are string literals, not to be freed, and they outlive the stream. */
    if (errmsg) *errmsg = ok ? NULL : (stream.errmsg ? stream.errmsg : "invalid message");
    return ok;
}

int pc_pb_decode(const uint8_t* buf, size_t len, const json_t* gprotos, const json_t* protos,
                 json_t* result) {
    return pc_pb_decode_verbose(buf, len, gprotos, protos, result, NULL);
}
