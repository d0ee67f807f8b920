/*
 * Converts between a message struct holding JSON text and its wire bytes. Encoding picks a body
 * form, then puts a header of flag, optional id and route in front of it. Decoding first splits
 * the buffer into pointers without copying, then resolves the route, because the route selects the
 * protobuf definition for the body. Both directions try a path that works on the text directly and
 * fall back to a jansson object when it does not apply.
 */
#include "pr_msg.h"

#include <stdio.h>
#include <string.h>

#include "pb.h"
#include "pc_lib.h"
#include "pr_json_text.h"

/* Writes seven bits per byte, lowest group first, with the top bit set while more follow: 300
   becomes 0xAC 0x02. Zero still yields one byte, and a 32-bit value takes at most five. */
static size_t pc__varint_encode(uint32_t value, unsigned char* out) {
    size_t n = 0;
    do {
        out[n] = (unsigned char)(value & 0x7f);
        value >>= 7;
        if (value) out[n] |= 0x80;
        ++n;
    } while (value);
    return n;
}

/* Returns a newly allocated buffer, or len -1 with a NULL base on failure. The route doubles as
   the key into both client_protos and route2code. */
pc_buf_t pc_default_msg_encode(const json_t* route2code, const json_t* client_protos, const pc_msg_t* msg) {
    pc_buf_t fail = {NULL, -1};
    json_error_t error;
    if (!msg || !msg->route || !msg->msg) return fail;
    size_t route_len = strlen(msg->route);
    /* The text form stores the route's length in a single byte, so the limit is checked before
       anything is built. */
    if (route_len > PC_MSG_MAX_ROUTE_LEN) {
        pc_lib_log(PC_LOG_ERROR, "pc_default_msg_encode - route is longer than %d bytes",
                   PC_MSG_MAX_ROUTE_LEN);
        return fail;
    }
    size_t msg_len = strlen(msg->msg);
    const json_t* pb_def = client_protos ? json_object_get(client_protos, msg->route) : NULL;
    /* A text already in compact form is the JSON body itself, and its length is what the
     * protobuf encoder would learn by printing it. */
    int compact = pc_json_text_is_compact(msg->msg, msg_len);
    pc_buf_t body;
    /* Cleared when body merely borrows the caller's text, which must then be neither changed nor
       freed here. */
    int body_owned = 1;
    if (!pb_def && compact) {
        body.base = (char*)msg->msg;
        body.len = (int64_t)msg_len;
        body_owned = 0;
    } else if (pb_def && compact &&
               (body = pc_body_pb_encode_compact_text(msg->msg, msg_len, client_protos, pb_def)).len != -1) {
        /* encoded from the text */
    } else {
        json_t* value = json_loads(msg->msg, JSON_DECODE_ANY, &error);
        if (!value) {
            pc_lib_log(PC_LOG_ERROR, "pc_default_msg_encode - the msg is not invalid json, error: %s",
                       error.text);
            return fail;
        }
        if (pb_def) {
            /* For compact text the printed length equals msg_len, which spares the encoder a dump;
               any other text may print to a different length. */
            body = pc_body_pb_encode_sized(value, client_protos, pb_def, compact ? msg_len : PC_TEXT_LEN_UNKNOWN);
            if (body.len == -1)
                pc_lib_log(PC_LOG_ERROR, "pc_default_msg_encode - fail to encode message with protobuf: %s\n",
                           msg->route);
        } else {
            body = pc_body_json_encode(value);
            if (body.len == -1)
                pc_lib_log(PC_LOG_ERROR, "pc_default_msg_encode - fail to encode message with json: %s\n",
                           msg->route);
        }
        json_decref(value);
        if (body.len == -1) return fail;
    }

    const json_t* code_value = route2code ? json_object_get(route2code, msg->route) : NULL;
    /* A missing or non-integer entry gives 0, which selects the text route below. */
    json_int_t code = json_is_integer(code_value) ? json_integer_value(code_value) : 0;
    /* Codes that do not fit the 2-byte field travel as route text. */
    int compressed = code > 0 && code <= 0xffff;
    int is_request = msg->id != PC_NOTIFY_PUSH_REQ_ID;

    unsigned char head[PC_MSG_FLAG_BYTES + 5 + PC_MSG_ROUTE_LEN_BYTES];
    size_t head_len = 0;
    /* Bit 0 tells a route code from route text and the type sits above it: a request with a code
       gives 1, a notify with text gives 2. */
    head[head_len++] =
        (unsigned char)(((is_request ? PC_MSG_REQUEST : PC_MSG_NOTIFY) << 1) | (compressed ? 1 : 0));
    if (is_request) head_len += pc__varint_encode(msg->id, head + head_len);
    if (compressed) {
        /* High byte first, as the decoder reads it: code 300 is sent as 0x01 0x2C. */
        head[head_len++] = (unsigned char)((code >> 8) & 0xff);
        head[head_len++] = (unsigned char)(code & 0xff);
    } else {
        head[head_len++] = (unsigned char)route_len;
    }
    size_t total = head_len + (compressed ? 0 : route_len) + (size_t)body.len;
    pc_buf_t out = {(char*)pc_lib_malloc(total), (int64_t)total};
    memcpy(out.base, head, head_len);
    size_t off = head_len;
    if (!compressed) {
        memcpy(out.base + off, msg->route, route_len);
        off += route_len;
    }
    if (body.len > 0) memcpy(out.base + off, body.base, (size_t)body.len);
    if (body_owned) pc_lib_free(body.base);
    return out;
}

/* Fills raw with pointers into data, so data must outlive raw, and route_str has no terminating
   NUL. Parts the message lacks stay zero from the memset. On a 0 return raw may be partly filled. */
int pc_msg_decode_to_raw(const char* data, size_t len, pc_msg_raw_t* raw) {
    const unsigned char* p = (const unsigned char*)data;
    size_t off = 0;
    memset(raw, 0, sizeof(*raw));
    if (!data || len < PC_MSG_FLAG_BYTES) return 0;
    unsigned char flag = p[off++];
    /* Three low bits hold the compression flag and the two-bit type; a flag with any higher bit
       set is refused. */
    if (flag >= 0x08) {
        pc_lib_log(PC_LOG_ERROR, "pc_msg_decode_to_raw - unknow message type");
        return 0;
    }
    raw->type = (flag >> 1) & 0x03;
    raw->compressed = flag & 0x01;
    if (raw->type == PC_MSG_REQUEST || raw->type == PC_MSG_RESPONSE) {
        uint64_t id = 0;
        int shift = 0;
        /* Shifts run 0, 7, 14, 21, 28, so a sixth group is refused. The bytes 0xAC 0x02 give 0x2C
           + (2 << 7) = 300. */
        for (;;) {
            /* An id takes at most five groups and 32 bits. */
            if (off >= len || shift > 28) {
                pc_lib_log(PC_LOG_ERROR, "pc_msg_decode_to_raw - invalid length");
                return 0;
            }
            unsigned char b = p[off++];
            id |= (uint64_t)(b & 0x7f) << shift;
            shift += 7;
            if (!(b & 0x80)) break;
        }
        /* Five groups can carry 35 bits, hence the 64-bit accumulator and this test before
           narrowing. */
        if (id > 0xffffffffu) {
            pc_lib_log(PC_LOG_ERROR, "pc_msg_decode_to_raw - invalid length");
            return 0;
        }
        raw->id = (uint32_t)id;
    }
    /* Responses carry no route, so their body starts right after the id. */
    if (raw->type != PC_MSG_RESPONSE) {
        if (raw->compressed) {
            if (len - off < PC_MSG_ROUTE_CODE_BYTES) {
                pc_lib_log(PC_LOG_ERROR, "pc_msg_decode_to_raw - invalid length");
                return 0;
            }
            raw->route_code = (uint16_t)((p[off] << 8) | p[off + 1]);
            off += PC_MSG_ROUTE_CODE_BYTES;
        } else {
            /* The first test must come before p[off] is read. As off never exceeds len here, the
               subtractions cannot wrap. */
            if (len - off < PC_MSG_ROUTE_LEN_BYTES || len - off - PC_MSG_ROUTE_LEN_BYTES < p[off]) {
                pc_lib_log(PC_LOG_ERROR, "pc_msg_decode_to_raw - invalid length");
                return 0;
            }
            raw->route_len = p[off];
            raw->route_str = data + off + PC_MSG_ROUTE_LEN_BYTES;
            off += PC_MSG_ROUTE_LEN_BYTES + raw->route_len;
        }
    }
    raw->body = data + off;
    raw->body_len = len - off;
    return 1;
}

/* Releases a route already allocated, so that error exits can return this result directly. */
static pc_msg_t pc__msg_refused(char* route) {
    pc_msg_t msg = {PC_INVALID_REQ_ID, NULL, NULL};
    if (route) pc_lib_free(route);
    return msg;
}

static char* pc__strndup(const char* s, size_t n) {
    char* out = (char*)pc_lib_malloc(n + 1);
    memcpy(out, s, n);
    out[n] = '\0';
    return out;
}

pc_msg_t pc_default_msg_decode(const json_t* code2route, const json_t* server_protos, const pc_buf_t* buf) {
    pc_msg_raw_t raw;
    if (!buf || !buf->base || buf->len <= 0) return pc__msg_refused(NULL);
    if (!pc_msg_decode_to_raw(buf->base, (size_t)buf->len, &raw)) return pc__msg_refused(NULL);

    char* route = NULL;
    if (raw.type != PC_MSG_RESPONSE) {
        if (raw.compressed) {
            /* the code in decimal, as the dictionary's keys are written */
            char code_text[8];
            /* Digits are written backwards from the end of the buffer; the largest code, 65535,
               needs six of its eight bytes with the NUL. */
            char* c = code_text + sizeof(code_text);
            unsigned code = (unsigned)raw.route_code;
            *--c = '\0';
            do {
                *--c = (char)('0' + code % 10);
                code /= 10;
            } while (code);
            const char* r = code2route ? json_string_value(json_object_get(code2route, c)) : NULL;
            if (!r) {
                pc_lib_log(PC_LOG_ERROR, "pc_default_msg_decode - fail to uncompress route dictionary: %d",
                           (int)raw.route_code);
                return pc__msg_refused(NULL);
            }
            route = pc_lib_strdup(r);
        } else {
            /* An embedded NUL would cut the copied route short and make it match a different key. */
            if (memchr(raw.route_str, '\0', raw.route_len)) return pc__msg_refused(NULL);
            route = pc__strndup(raw.route_str, raw.route_len);
        }
    }

    /* Notifies and pushes carry no id on the wire, so theirs is the zero left by the memset. An
       empty body leaves msg NULL in an accepted message. */
    pc_msg_t msg = {raw.id, route, NULL};
    if (raw.body_len > 0) {
        /* A response has a NULL route here, so its body is decoded as JSON. */
        const json_t* pb_def = (route && server_protos) ? json_object_get(server_protos, route) : NULL;
        size_t text_len = 0;
        char* text = NULL;
        /* Bodies whose text is already what decoding and dumping would give skip the JSON
         * object; the rest (failures too) take the object's way. */
        if (pb_def) {
            if (!pc_pb_decode_to_text((const uint8_t*)raw.body, raw.body_len, server_protos, pb_def, &text,
                                      &text_len))
                text = NULL;
        } else if (pc_json_text_is_compact(raw.body, raw.body_len)) {
            text = pc__strndup(raw.body, raw.body_len);
        }
        /* Reached with NULL when the direct path declined or failed; the object path then decides
           whether the body is refused. */
        if (!text) {
            json_t* value = pb_def ? pc_body_pb_decode(raw.body, 0, raw.body_len, server_protos, pb_def)
                                   : pc_body_json_decode(raw.body, 0, raw.body_len);
            if (!value) return pc__msg_refused(route);
            text = json_dumps(value, JSON_COMPACT | JSON_ENCODE_ANY);
            json_decref(value);
            if (!text) return pc__msg_refused(route);
        }
        msg.msg = text;
    }
    return msg;
}

/* Takes ownership of both texts, so use it on decoded messages, not on ones holding borrowed
   strings. Clearing the pointers lets a repeated call free nothing. */
void pc_msg_free(pc_msg_t* msg) {
    if (msg->route) pc_lib_free((void*)msg->route);
    if (msg->msg) pc_lib_free((void*)msg->msg);
    msg->route = NULL;
    msg->msg = NULL;
}
