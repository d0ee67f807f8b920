/* Data messages: flag byte, varint id, route (code or text), body (protobuf or JSON). */
#ifndef PR_MSG_H
#define PR_MSG_H

#include <jansson.h>
#include <stdint.h>

#include "pr_pkg.h"

#ifdef __cplusplus
extern "C" {
#endif

#define PC_MSG_REQUEST 0
#define PC_MSG_NOTIFY 1
#define PC_MSG_RESPONSE 2
#define PC_MSG_PUSH 3

#define PC_MSG_FLAG_BYTES 1
#define PC_MSG_ROUTE_LEN_BYTES 1
#define PC_MSG_ROUTE_CODE_BYTES 2
#define PC_MSG_MAX_ROUTE_LEN 255

typedef struct {
    uint32_t id;
    const char* route;
    const char* msg;
} pc_msg_t;

/* The raw parts of a message, pointing into the received buffer. */
typedef struct {
    uint32_t id;
    int type;
    int compressed;
    uint16_t route_code;
    const char* route_str;
    size_t route_len;
    const char* body;
    size_t body_len;
} pc_msg_raw_t;

int pc_msg_decode_to_raw(const char* data, size_t len, pc_msg_raw_t* raw);

pc_buf_t pc_default_msg_encode(const json_t* route2code, const json_t* client_protos, const pc_msg_t* msg);
/* On success route and msg are new texts for the caller (pc_lib_free); a refused message
 * has id PC_INVALID_REQ_ID and neither. */
pc_msg_t pc_default_msg_decode(const json_t* code2route, const json_t* server_protos, const pc_buf_t* buf);
void pc_msg_free(pc_msg_t* msg);

pc_buf_t pc_body_json_encode(const json_t* msg);
json_t* pc_body_json_decode(const char* data, size_t offset, size_t len);
pc_buf_t pc_body_pb_encode(const json_t* msg, const json_t* gprotos, const json_t* pb_def);
/* As pc_body_pb_encode, with the length of the value's compact text when the caller knows it
 * (PC_TEXT_LEN_UNKNOWN: printed to learn it). */
#define PC_TEXT_LEN_UNKNOWN ((size_t)-1)
pc_buf_t pc_body_pb_encode_sized(const json_t* msg, const json_t* gprotos, const json_t* pb_def,
                                 size_t text_len);
/* The protobuf body of a text that pc_json_text_is_compact accepts, without parsing it; none
 * (and nothing logged) where the parsed object's encoder has to decide. */
pc_buf_t pc_body_pb_encode_compact_text(const char* text, size_t len, const json_t* gprotos,
                                        const json_t* pb_def);
json_t* pc_body_pb_decode(const char* data, size_t offset, size_t len, const json_t* gprotos,
                          const json_t* pb_def);

#ifdef __cplusplus
}
#endif

#endif
