/*
 * Maps schema type names to codes and codes to wire types, and finds message definitions in JSON
 * schemas. A type name the table lacks, or NULL, counts as a message, which shares PB_WT_STRING
 * with strings.
 */
#include <stdio.h>
#include <string.h>

#include "pb.h"

static const struct {
    const char* name;
    int code;
} pb__types[] = {
    {"uInt32", PB_TYPE_UINT32}, {"int32", PB_TYPE_INT32},   {"sInt32", PB_TYPE_SINT32},
    {"float", PB_TYPE_FLOAT},   {"double", PB_TYPE_DOUBLE}, {"string", PB_TYPE_STRING},
};

int pb_type_code(const char* type) {
    if (!type) return PB_TYPE_MESSAGE;
    for (size_t i = 0; i < sizeof(pb__types) / sizeof(pb__types[0]); ++i)
        if (strcmp(pb__types[i].name, type) == 0) return pb__types[i].code;
    return PB_TYPE_MESSAGE;
}

int pb_wire_type(int type_code) {
    switch (type_code) {
        case PB_TYPE_UINT32:
        case PB_TYPE_INT32:
        case PB_TYPE_SINT32:
            return PB_WT_VARINT;
        case PB_TYPE_FLOAT:
            return PB_WT_32BIT;
        case PB_TYPE_DOUBLE:
            return PB_WT_64BIT;
        default:
            return PB_WT_STRING;
    }
}

/* An entry under "__messages" in protos shadows the global one: if it is not an object the answer
   is NULL, without trying gprotos. Global keys carry an eight-byte "message " prefix, so type may
   have at most 247 bytes. */
const json_t* pb_find_message(const json_t* gprotos, const json_t* protos, const char* type) {
    const json_t* nested = json_object_get(protos, "__messages");
    const json_t* def = nested ? json_object_get(nested, type) : NULL;
    if (def) return json_is_object(def) ? def : NULL;
    char key[256];
    if (snprintf(key, sizeof(key), "message %s", type) >= (int)sizeof(key)) return NULL;
    def = json_object_get(gprotos, key);
    return json_is_object(def) ? def : NULL;
}
