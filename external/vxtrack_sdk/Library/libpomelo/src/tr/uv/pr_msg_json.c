/*
 * Turns message bodies into compact JSON text and back, any JSON value allowed; a failure is
 * logged and comes back as len -1 or NULL.
 */
#include <string.h>

#include "pc_lib.h"
#include "pr_msg.h"

pc_buf_t pc_body_json_encode(const json_t* msg) {
    pc_buf_t buf = {NULL, -1};
    char* text = msg ? json_dumps(msg, JSON_COMPACT | JSON_ENCODE_ANY) : NULL;
    if (!text) {
        pc_lib_log(PC_LOG_ERROR, "pc_body_json_encode - json encode error");
        return buf;
    }
    /* The string from json_dumps becomes the buffer itself, uncopied. */
    buf.base = text;
    buf.len = (int64_t)strlen(text);
    return buf;
}

json_t* pc_body_json_decode(const char* data, size_t offset, size_t len) {
    json_error_t error;
    json_t* res = json_loadb(data + offset, len, JSON_DECODE_ANY, &error);
    if (!res) pc_lib_log(PC_LOG_ERROR, "pc_body_json_decode - json decode error: %s", error.text);
    return res;
}
