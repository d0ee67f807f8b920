/*
 * Converts message bodies between JSON values and protobuf bytes described by gprotos and pb_def.
 * Encoding sizes its output from the length of the compact JSON text, which is passed in or
 * measured here, and hands the filled buffer to the caller. A failure releases what was allocated
 * and comes back as len -1 or NULL.
 */
#include <string.h>

#include "pb.h"
#include "pc_lib.h"
#include "pr_msg.h"

pc_buf_t pc_body_pb_encode(const json_t* msg, const json_t* gprotos, const json_t* pb_def) {
    return pc_body_pb_encode_sized(msg, gprotos, pb_def, PC_TEXT_LEN_UNKNOWN);
}

pc_buf_t pc_body_pb_encode_sized(const json_t* msg, const json_t* gprotos, const json_t* pb_def,
                                 size_t text_len) {
    pc_buf_t buf = {NULL, -1};
    /* The dump serves only to measure the text; a caller that knows the compact length avoids it. */
    if (text_len == PC_TEXT_LEN_UNKNOWN) {
        char* text = json_dumps(msg, JSON_COMPACT | JSON_ENCODE_ANY);
        if (!text) {
            pc_lib_log(PC_LOG_ERROR, "pc_body_pb_encode - dump json msg to buf error");
            return buf;
        }
        text_len = strlen(text);
        pc_lib_free(text);
    }
    /* Twice the text length is the limit given to the encoder: {"a":1} has 7 characters, so 14
       bytes. */
    size_t cap = 2 * text_len;
    char* out = (char*)pc_lib_malloc(cap > 0 ? cap : 1);
    size_t written = 0;
    if (!pc_pb_encode((uint8_t*)out, cap, &written, gprotos, pb_def, msg)) {
        pc_lib_log(PC_LOG_ERROR, "pc_body_pb_encode - failed to encode msg based on protobuf");
        pc_lib_free(out);
        return buf;
    }
    buf.base = out;
    buf.len = (int64_t)written;
    return buf;
}

pc_buf_t pc_body_pb_encode_compact_text(const char* text, size_t len, const json_t* gprotos,
                                        const json_t* pb_def) {
    pc_buf_t buf = {NULL, -1};
    size_t cap = 2 * len;
    char* out = (char*)pc_lib_malloc(cap > 0 ? cap : 1);
    size_t written = 0;
    /* Unlike the encoder above, a failure here is not logged. */
    if (!pc_pb_encode_text(text, len, (uint8_t*)out, cap, &written, gprotos, pb_def)) {
        pc_lib_free(out);
        return buf;
    }
    buf.base = out;
    buf.len = (int64_t)written;
    return buf;
}

json_t* pc_body_pb_decode(const char* data, size_t offset, size_t len, const json_t* gprotos,
                          const json_t* pb_def) {
    json_t* result = json_object();
    const char* err = NULL;
    /* The decoder fills result in place, so a failed decode has to drop the object. */
    if (!pc_pb_decode_verbose((const uint8_t*)data + offset, len, gprotos, pb_def, result, &err)) {
        pc_lib_log(PC_LOG_ERROR, "pc_body_pb_decode - failed to decode msg based on protobuf");
        pc_lib_log(PC_LOG_DEBUG, "pc_body_pb_decode - protobuf error: %s", err);
        json_decref(result);
        return NULL;
    }
    return result;
}
