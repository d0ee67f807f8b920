// Pomelo message codec: encode and decode of a chat message and a PvP move, as JSON bodies
// and as protobuf bodies, with the route dictionary (the server's usual set-up).
#include <benchmark/benchmark.h>
#include <jansson.h>

#include <cstdlib>
#include <string>

#include "external/vxtrack_sdk/Library/libpomelo/src/tr/uv/pr_msg.h"
#include "pomelo.h"

namespace {

const char* kChat =
    R"({"channel":2,"uid":10023,"name":"Aria","text":"Anyone up for the guild boss at 9?","ts":1766300000})";
const char* kMove =
    R"({"frame":1842,"side":0,"slot":3,"target":1,"targetSlot":2,"kind":0,"seq":77,"path":[{"x":120,"y":-45},{"x":130,"y":-40}]})";

struct Codec {
    json_t* r2c = json_loads(R"({"chat.qor.send":11,"pvp.qor.move":12})", 0, nullptr);
    json_t* c2r = json_loads(R"({"21":"onChat","22":"onMove"})", 0, nullptr);
    json_t* clientProtos = json_loads(R"({"pvp.qor.move":{
        "frame":{"option":"required","type":"uInt32","tag":1},"side":{"option":"required","type":"uInt32","tag":2},
        "slot":{"option":"required","type":"uInt32","tag":3},"target":{"option":"required","type":"uInt32","tag":4},
        "targetSlot":{"option":"required","type":"uInt32","tag":5},"kind":{"option":"required","type":"uInt32","tag":6},
        "seq":{"option":"required","type":"uInt32","tag":7},"path":{"option":"repeated","type":"Pos","tag":8},
        "__messages":{"Pos":{"x":{"option":"required","type":"sInt32","tag":1},
                             "y":{"option":"required","type":"sInt32","tag":2},"__tags":{"1":"x","2":"y"}}},
        "__tags":{"1":"frame","2":"side","3":"slot","4":"target","5":"targetSlot","6":"kind","7":"seq","8":"path"}}})",
                                      0, nullptr);
    json_t* serverProtos = nullptr;
    Codec() {
        // the server's pushes use the same move definition under the push route
        serverProtos = json_object();
        json_object_set(serverProtos, "onMove", json_object_get(clientProtos, "pvp.qor.move"));
    }
    ~Codec() {
        json_decref(r2c);
        json_decref(c2r);
        json_decref(clientProtos);
        json_decref(serverProtos);
    }
};

void silentLog(int, const char*, ...) {}

// A push as the server writes it: flag 0x07, the route code, the body.
std::string pushOf(uint16_t code, const std::string& body) {
    std::string m;
    m += '\x07';
    m += (char)(code >> 8);
    m += (char)(code & 0xff);
    return m + body;
}

void encode(benchmark::State& state, const char* route, const char* msg, bool protobuf) {
    pc_lib_init(silentLog, nullptr, nullptr, nullptr);
    Codec codec;
    pc_msg_t m = {42, route, msg};
    for (auto _ : state) {
        pc_buf_t buf = pc_default_msg_encode(codec.r2c, protobuf ? codec.clientProtos : nullptr, &m);
        benchmark::DoNotOptimize(buf.base);
        free(buf.base);
    }
    state.SetItemsProcessed(state.iterations());
    pc_lib_cleanup();
}

void decode(benchmark::State& state, uint16_t code, const char* msg, bool protobuf) {
    pc_lib_init(silentLog, nullptr, nullptr, nullptr);
    Codec codec;
    std::string body = msg;
    if (protobuf) {
        // the body the server sends: the client encoder gives the same bytes
        pc_msg_t m = {1, "pvp.qor.move", msg};
        pc_buf_t req = pc_default_msg_encode(nullptr, codec.clientProtos, &m);
        const size_t head = 1 + 1 + 1 + 12;  // flag, id 1, route length, route text
        body.assign(req.base + head, (size_t)req.len - head);
        free(req.base);
    }
    std::string wire = pushOf(code, body);
    pc_buf_t buf = {wire.data(), (int64_t)wire.size()};
    for (auto _ : state) {
        pc_msg_t out = pc_default_msg_decode(codec.c2r, protobuf ? codec.serverProtos : nullptr, &buf);
        benchmark::DoNotOptimize(out.msg);
        if (!out.msg) state.SkipWithError("decode failed");
        pc_msg_free(&out);
    }
    state.SetItemsProcessed(state.iterations());
    pc_lib_cleanup();
}

void BM_EncodeChatJson(benchmark::State& s) {
    encode(s, "chat.qor.send", kChat, false);
}
void BM_DecodeChatPushJson(benchmark::State& s) {
    decode(s, 21, kChat, false);
}
void BM_EncodePvpMoveJson(benchmark::State& s) {
    encode(s, "pvp.qor.move", kMove, false);
}
void BM_DecodePvpMovePushJson(benchmark::State& s) {
    decode(s, 22, kMove, false);
}
void BM_EncodePvpMoveProtobuf(benchmark::State& s) {
    encode(s, "pvp.qor.move", kMove, true);
}
void BM_DecodePvpMovePushProtobuf(benchmark::State& s) {
    decode(s, 22, kMove, true);
}

BENCHMARK(BM_EncodeChatJson);
BENCHMARK(BM_DecodeChatPushJson);
BENCHMARK(BM_EncodePvpMoveJson);
BENCHMARK(BM_DecodePvpMovePushJson);
BENCHMARK(BM_EncodePvpMoveProtobuf);
BENCHMARK(BM_DecodePvpMovePushProtobuf);

}  // namespace
