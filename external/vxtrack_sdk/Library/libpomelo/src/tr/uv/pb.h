/* Protobuf bodies by definitions received as JSON in the handshake, walked at run time.
 * Packed repeated numbers carry an element count, not a byte length. */
#ifndef PB_H
#define PB_H

#include <jansson.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define PB_TYPE_MESSAGE 0
#define PB_TYPE_UINT32 1
#define PB_TYPE_INT32 2
#define PB_TYPE_SINT32 3
#define PB_TYPE_FLOAT 4
#define PB_TYPE_DOUBLE 5
#define PB_TYPE_STRING 6

#define PB_WT_VARINT 0
#define PB_WT_64BIT 1
#define PB_WT_STRING 2
#define PB_WT_32BIT 5

/* Nested messages deeper than this are refused, so hostile input cannot exhaust the stack. */
#define PB_MAX_DEPTH 32

typedef struct pb_ostream_s pb_ostream_t;
struct pb_ostream_s {
    /* none: a sizing stream that only counts */
    int (*callback)(pb_ostream_t* stream, const uint8_t* buf, size_t count);
    void* state;
    size_t max_size;
    size_t bytes_written;
};

typedef struct pb_istream_s pb_istream_t;
struct pb_istream_s {
    int (*callback)(pb_istream_t* stream, uint8_t* buf, size_t count);
    void* state;
    size_t bytes_left;
    const char* errmsg;
};

int pb_type_code(const char* type);
int pb_wire_type(int type_code);

int pc_pb_encode(uint8_t* buf, size_t len, size_t* written, const json_t* gprotos, const json_t* protos,
                 const json_t* msg);
int pc_pb_decode(const uint8_t* buf, size_t len, const json_t* gprotos, const json_t* protos, json_t* result);
/* As pc_pb_decode, also giving the stream's first error text on failure. */
int pc_pb_decode_verbose(const uint8_t* buf, size_t len, const json_t* gprotos, const json_t* protos,
                         json_t* result, const char** errmsg);

/* Encodes a text that pc_json_text_is_compact accepts without parsing it, when the bytes are
 * certain to be those of pc_pb_encode on the parsed object; 0 leaves the message to pc_pb_encode. */
int pc_pb_encode_text(const char* text, size_t len, uint8_t* buf, size_t cap, size_t* written,
                      const json_t* gprotos, const json_t* protos);

/* Decodes straight to compact JSON text (new, for pc_lib_free) when that text is certain to be
 * what pc_pb_decode and a compact dump would give; 0 leaves the message to pc_pb_decode. */
int pc_pb_decode_to_text(const uint8_t* buf, size_t len, const json_t* gprotos, const json_t* protos, char** text,
                         size_t* text_len);

/* The message definition of a field's type: the enclosing definition's nested types first,
 * then the shared "message <type>" entries of the root. */
const json_t* pb_find_message(const json_t* gprotos, const json_t* protos, const char* type);

#ifdef __cplusplus
}
#endif

#endif
