/* Protobuf definitions read once: for each message definition the facts the codec asks of it
 * per field (option, type, tag, the nested definition), so encoding and decoding a message
 * look nothing up in the JSON definitions. Each thread keeps the definitions it used, for the
 * last few roots it saw, holding a reference on each so that a pointer always means the same
 * definitions; the roots come from the handshake and are replaced, never changed, once in use. */
#ifndef PB_COMPILED_H
#define PB_COMPILED_H

#include <jansson.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define PB_OPT_SINGLE 1   /* "required" or "optional" */
#define PB_OPT_REPEATED 2
#define PB_OPT_OTHER 3    /* any other option */

/* Tags below this are found by a table lookup. */
#define PB_SMALL_TAGS 32
/* Bytes readable past a field's head, so that a short head is copied in one fixed-size move. */
#define PB_HEAD_SLACK 16

typedef struct pb_cmsg_s pb_cmsg_t;

typedef struct {
    const char* name;
    size_t name_len;
    const char* head;         /* the decoder's text ahead of a value: the name in JSON quotes and a
                               * colon, and "[" for a repeated field; none where the quoting refuses
                               * the name. At least PB_HEAD_SLACK readable bytes follow it. */
    size_t head_len;
    int text;                 /* its values can go straight to text: an integer, string or message
                               * type, a plain or repeated option, a head, and among the first 64
                               * fields of its message */
    size_t index;             /* its place among its message's fields */
    int decodable;            /* option and type texts present */
    int encodable;            /* also an integer tag from 1 to 2^29 - 1 */
    int option;
    int code;
    uint32_t tag;
    const char* type;
    const json_t* sub_def;    /* message types: the definition found, or none */
    const pb_cmsg_t* sub;     /* its compiled form, once asked for */
} pb_cfield_t;

/* The field for a name (encoding), or none. */
const pb_cfield_t* pb_cmsg_field(const pb_cmsg_t* msg, const char* name, size_t len);
/* The field that "__tags" names for a tag (decoding), or none. */
const pb_cfield_t* pb_cmsg_tag(const pb_cmsg_t* msg, uint64_t tag);
/* The fields of the tags below PB_SMALL_TAGS, by tag (none where "__tags" names none). */
const pb_cfield_t* const* pb_cmsg_small_tags(const pb_cmsg_t* msg);

/* The compiled definition of a message-type field, under the same root; none when the type
 * has no definition. */
const pb_cmsg_t* pb_cfield_sub(const pb_cfield_t* field, const json_t* gprotos);

/* The compiled form of a definition under its root; none when there is no memory. */
const pb_cmsg_t* pb_compiled(const json_t* gprotos, const json_t* protos);
/* Forgets the calling thread's compiled definitions and releases their references. */
void pb_compiled_clear(void);

#ifdef __cplusplus
}
#endif

#endif
