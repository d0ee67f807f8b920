// libFuzzer entry for what a server can send: the package parser, the message decoder
// with a dictionary and protobuf definitions, and protobuf bodies on their own. A protobuf
// body that decodes must encode again and decode to the same value, and its straight-to-text
// decode, where there is one, is the decoded value's dump.
#include <jansson.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "external/vxtrack_sdk/Library/libpomelo/src/tr/uv/pb.h"
#include "external/vxtrack_sdk/Library/libpomelo/src/tr/uv/pr_msg.h"
#include "fuzz/FuzzTarget.h"
#include "pomelo.h"

namespace {

// "onPush" has a code but no entry in kServerProtos, so the message decoder also meets a route
// without a definition.
const char* kCodeToRoute = R"({"1":"onChat","2":"onMove","3":"onPush"})";
// The definitions mix two places for nested types: From sits in onChat's own "__messages", while
// Pos and Move stand at the top level as "message Pos" and "message Move". Move refers to itself
// through "next", so the input decides how deep a body nests.
const char* kServerProtos = R"({
 "onChat": {"text": {"option": "required", "type": "string", "tag": 1},
            "from": {"option": "optional", "type": "From", "tag": 2},
            "scores": {"option": "repeated", "type": "double", "tag": 3},
            "delta": {"option": "optional", "type": "sInt32", "tag": 4},
            "__messages": {"From": {"name": {"option": "required", "type": "string", "tag": 1},
                                    "level": {"option": "optional", "type": "uInt32", "tag": 2},
                                    "__tags": {"1": "name", "2": "level"}}},
            "__tags": {"1": "text", "2": "from", "3": "scores", "4": "delta"}},
 "onMove": {"frame": {"option": "required", "type": "uInt32", "tag": 1},
            "path": {"option": "repeated", "type": "Pos", "tag": 2},
            "f": {"option": "optional", "type": "float", "tag": 3},
            "tags": {"option": "repeated", "type": "string", "tag": 4},
            "next": {"option": "optional", "type": "Move", "tag": 5},
            "__tags": {"1": "frame", "2": "path", "3": "f", "4": "tags", "5": "next"}},
 "message Pos": {"x": {"option": "required", "type": "int32", "tag": 1},
                 "y": {"option": "required", "type": "int32", "tag": 2}, "__tags": {"1": "x", "2": "y"}},
 "message Move": {"frame": {"option": "required", "type": "uInt32", "tag": 1},
                  "next": {"option": "optional", "type": "Move", "tag": 5}, "__tags": {"1": "frame", "5": "next"}}
})";

void silentLog(int, const char*, ...) {}

struct Setup {
    json_t* c2r;
    json_t* protos;
    Setup() {
        pc_lib_init(silentLog, nullptr, nullptr, nullptr);
        pc_lib_set_max_pkg_size(1 << 16);
        c2r = json_loads(kCodeToRoute, 0, nullptr);
        protos = json_loads(kServerProtos, 0, nullptr);
    }
};

// Built on the first call and kept for the whole process, so every input shares one library start
// and the same two JSON tables. Callers borrow them and must not release them.
Setup& setup() {
    static Setup s;
    return s;
}

void decodeMessage(const char* data, size_t len) {
    pc_buf_t buf = {const_cast<char*>(data), (int64_t)len};
    pc_msg_t msg = pc_default_msg_decode(setup().c2r, setup().protos, &buf);
    // An invalid id marks a failed decode, which must leave neither a route nor a body behind.
    if (msg.id == PC_INVALID_REQ_ID && (msg.route || msg.msg)) __builtin_trap();
    pc_msg_free(&msg);
}

void onPackage(int, const char* data, size_t len, void*) {
    decodeMessage(data, len);
}

std::string dump(const json_t* v) {
    char* text = json_dumps(v, JSON_COMPACT);
    std::string out = text ? text : "";
    free(text);
    return out;
}

void roundTrip(const uint8_t* data, size_t len, const char* route) {
    const json_t* def = json_object_get(setup().protos, route);
    json_t* first = json_object();
    // A failed decode does not return at once, because the text decoder still has to be checked
    // against it: text for a body that this call refused is a trap.
    int decoded = pc_pb_decode(data, len, setup().protos, def, first);
    // the straight-to-text decoder answers only with the object's own dump
    char* text = nullptr;
    size_t text_len = 0;
    if (pc_pb_decode_to_text(data, len, setup().protos, def, &text, &text_len)) {
        if (!decoded || dump(first) != std::string(text, text_len)) __builtin_trap();
        free(text);  // the library's default allocator
    }
    if (decoded) {
        // Encoding into too small a buffer would trap below, hence the headroom: a 10-byte body
        // gets 84 bytes, an empty one 64.
        std::string buf(len * 2 + 64, '\0');
        size_t written = 0;
        if (!pc_pb_encode((uint8_t*)buf.data(), buf.size(), &written, setup().protos, def, first))
            __builtin_trap();
        json_t* second = json_object();
        if (!pc_pb_decode((const uint8_t*)buf.data(), written, setup().protos, def, second)) __builtin_trap();
        // The values are compared, not the bytes, since protobuf allows several encodings of one
        // value, such as fields in another order.
        if (dump(first) != dump(second)) __builtin_trap();
        json_decref(second);
    }
    json_decref(first);
}

}  // namespace

QOR_FUZZ_TARGET(pomelo_decoder) {
    // Must come first, as it initialises the library before the parser is used.
    setup();
    pc_pkg_parser_t parser;
    pc_pkg_parser_init(&parser, onPackage, nullptr);
    pc_pkg_parser_feed(&parser, (const char*)data, size);
    pc_pkg_parser_reset(&parser);
    // The same bytes go straight to the message decoder, so it is reached even when they form no
    // valid package.
    decodeMessage((const char*)data, size);
    roundTrip(data, size, "onChat");
    roundTrip(data, size, "onMove");
}
