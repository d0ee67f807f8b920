// Pomelo package and message layers together: a chat message and a PvP move encoded as requests
// and decoded as pushes, as JSON bodies and as protobuf bodies, with the route dictionary (the
// server's usual set-up), each at the fixture's sizes: the message and the ones 4 and 35 times
// its size ("_x4", "_x35"). The messages and definitions are bench/pomelo/cases.json; each case
// first runs bench/pomelo/node_peer.js on the same case (the npm pomelo-protocol and
// pomelo-protobuf packages) and reports "x_node", its own messages per second over Node's.
// Two comparisons:
// - the text path (BM_<case>): our encode from the JSON text the game hands over, our decode to
//   the JSON text the library hands the game;
// - the same end product (BM_<decode case>_Dictionary): our decode and then, as the game does on
//   receipt, the message record and the text made into the game's dictionary
//   (CGameJsonHelper::parseDictionary); Node's decode ends with the parsed object.
#include <benchmark/benchmark.h>
#include <jansson.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "cocos2d_base.h"
#include "external/vxtrack_sdk/Classes/VXGameMessageInfo.h"
#include "external/vxtrack_sdk/Library/libpomelo/src/tr/uv/pr_msg.h"
#include "gamedata/CGameJsonHelper.h"
#include "pomelo.h"

namespace {

std::string benchDir() {
    return std::string(QOR_BENCH_DIR) + "/pomelo";
}

struct Fixture {
    json_t* root = nullptr;
    json_t* r2c = nullptr;
    json_t* c2r = nullptr;
    json_t* protos = nullptr; // the move's definition under its request and its push route
    Fixture() {
        json_error_t error;
        root = json_load_file((benchDir() + "/cases.json").c_str(), 0, &error);
        if (!root) {
            std::fprintf(stderr, "cases.json: %s\n", error.text);
            std::exit(1);
        }
        r2c = json_object_get(root, "routeToCode");
        c2r = json_object_get(root, "codeToRoute");
        protos = json_object();
        json_object_set(protos, "pvp.qor.move", json_object_get(root, "moveProto"));
        json_object_set(protos, "onMove", json_object_get(root, "moveProto"));
    }
    ~Fixture() {
        json_decref(protos);
        json_decref(root);
    }
    const json_t* testCase(const char* name) const {
        size_t i;
        json_t* c;
        json_array_foreach(json_object_get(root, "cases"), i, c) {
            if (std::string(json_string_value(json_object_get(c, "name"))) == name) return c;
        }
        return nullptr;
    }
    // The message as the game's code hands it to the library: compact JSON text ("_x4": the
    // message 4 times the size).
    std::string text(const json_t* c, const std::string& suffix) const {
        std::string name = std::string(json_string_value(json_object_get(c, "message"))) + suffix;
        json_t* message = json_object_get(root, name.c_str());
        if (!message) {
            std::fprintf(stderr, "cases.json has no message %s\n", name.c_str());
            std::exit(1);
        }
        char* t = json_dumps(message, JSON_COMPACT);
        std::string out = t;
        free(t);
        return out;
    }
};

const Fixture& fixture() {
    static Fixture f;
    return f;
}

void silentLog(int, const char*, ...) {}

// Node's messages per second for the case, or 0 when node or its packages are missing; measured
// once per case and run, before the case's own first timing.
double nodeRate(const char* name) {
    static std::map<std::string, double> rates;
    auto known = rates.find(name);
    if (known != rates.end()) return known->second;
    std::string cmd = "node '" + benchDir() + "/node_peer.js' " + name + " 0.5 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return 0;
    char line[256] = {0};
    double rate = 0;
    if (std::fgets(line, sizeof line, p)) {
        char got[128];
        if (std::sscanf(line, "%127s %lf", got, &rate) != 2 || std::string(got) != name) rate = 0;
    }
    pclose(p);
    return rates[name] = rate;
}

void report(benchmark::State& state, double seconds, double node) {
    state.SetItemsProcessed(state.iterations());
    double own = seconds > 0 ? double(state.iterations()) / seconds : 0;
    state.counters["msgs/s"] = own;
    if (node > 0) {
        state.counters["node_msgs/s"] = node;
        state.counters["x_node"] = own / node;
    } else {
        state.SetLabel("no Node peer");
    }
}

// A case: the fixture's case, at a size, to one end product.
struct Case {
    std::string base, suffix;
    bool dictionary = false;  // the decode goes on to the game's dictionary
    std::string nodeName() const { return base + suffix; }
};

void encode(benchmark::State& state, const Case& which) {
    double node = nodeRate(which.nodeName().c_str());
    pc_lib_init(silentLog, nullptr, nullptr, nullptr);
    const Fixture& f = fixture();
    const json_t* c = f.testCase(which.base.c_str());
    std::string text = f.text(c, which.suffix);
    bool protobuf = json_is_true(json_object_get(c, "protobuf"));
    pc_msg_t m = {42, json_string_value(json_object_get(c, "route")), text.c_str()};
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        pc_buf_t msg = pc_default_msg_encode(f.r2c, protobuf ? f.protos : nullptr, &m);
        pc_buf_t pkg = pc_pkg_encode(PC_PKG_DATA, msg.base, (size_t)msg.len);
        benchmark::DoNotOptimize(pkg.base);
        free(msg.base);
        free(pkg.base);
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    report(state, seconds, node);
    pc_lib_cleanup();
}

struct Delivery {
    const json_t* c2r;
    const json_t* protos;
    bool dictionary;
    bool ok = false;
};

void deliver(int type, const char* body, size_t len, void* data) {
    auto* d = static_cast<Delivery*>(data);
    pc_buf_t buf = {const_cast<char*>(body), (int64_t)len};
    pc_msg_t out = pc_default_msg_decode(d->c2r, d->protos, &buf);
    d->ok = type == PC_PKG_DATA && out.msg != nullptr;
    if (d->ok && d->dictionary) {
        // As the chat and PvP links hand a push to the game, and the game reads it.
        VXGameMessageInfo record(VXGameMessageInfo::kServerPush, out.msg, out.route ? out.route : "", "");
        cocos2d::CCDictionary* message = CGameJsonHelper::parseDictionary(record.text);
        d->ok = message != nullptr && message->count() > 0;
        benchmark::DoNotOptimize(message);
        cocos2d::CCPoolManager::sharedPoolManager()->pop();
    }
    benchmark::DoNotOptimize(out.msg);
    pc_msg_free(&out);
}

void decode(benchmark::State& state, const Case& which) {
    double node = nodeRate(which.nodeName().c_str());
    pc_lib_init(silentLog, nullptr, nullptr, nullptr);
    const Fixture& f = fixture();
    const json_t* c = f.testCase(which.base.c_str());
    std::string text = f.text(c, which.suffix);
    bool protobuf = json_is_true(json_object_get(c, "protobuf"));
    auto code = (uint16_t)json_integer_value(json_object_get(c, "code"));
    std::string body = text;
    if (protobuf) {
        // the body the server sends: the client encoder gives the same bytes
        pc_msg_t m = {1, "pvp.qor.move", text.c_str()};
        pc_buf_t req = pc_default_msg_encode(nullptr, f.protos, &m);
        const size_t head = 1 + 1 + 1 + 12; // flag, id 1, route length, route text
        body.assign(req.base + head, (size_t)req.len - head);
        free(req.base);
    }
    std::string push = {'\x07', char(code >> 8), char(code & 0xff)};
    push += body;
    pc_buf_t wire = pc_pkg_encode(PC_PKG_DATA, push.data(), push.size());
    Delivery d{f.c2r, protobuf ? f.protos : nullptr, which.dictionary};
    pc_pkg_parser_t parser;
    pc_pkg_parser_init(&parser, deliver, &d);
    auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        pc_pkg_parser_feed(&parser, wire.base, (size_t)wire.len);
        if (!d.ok) {
            state.SkipWithError("decode failed");
            break;
        }
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    report(state, seconds, node);
    pc_pkg_parser_reset(&parser);
    free(wire.base);
    pc_lib_cleanup();
}

// Every case of the fixture at every size, and each decode also to the game's dictionary.
const int kRegistered = [] {
    const Fixture& f = fixture();
    std::vector<int> sizes;
    size_t i;
    json_t* v;
    json_array_foreach(json_object_get(f.root, "sizes"), i, v) sizes.push_back(int(json_integer_value(v)));
    if (sizes.empty()) sizes.push_back(1);
    json_t* c;
    int n = 0;
    json_array_foreach(json_object_get(f.root, "cases"), i, c) {
        const std::string base = json_string_value(json_object_get(c, "name"));
        const bool isEncode = std::string(json_string_value(json_object_get(c, "dir"))) == "encode";
        for (int size : sizes) {
            const std::string suffix = size == 1 ? "" : "_x" + std::to_string(size);
            for (bool dictionary : {false, true}) {
                if (dictionary && isEncode) continue;
                Case which{base, suffix, dictionary};
                std::string name = "BM_" + base + suffix + (dictionary ? "_Dictionary" : "");
                benchmark::RegisterBenchmark(name.c_str(), [which, isEncode](benchmark::State& s) {
                    isEncode ? encode(s, which) : decode(s, which);
                });
                ++n;
            }
        }
    }
    return n;
}();

} // namespace
