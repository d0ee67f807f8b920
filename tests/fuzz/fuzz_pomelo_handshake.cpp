// The Pomelo handshake reply as the server sends it, enciphered under the connection's key or
// plain (the first byte chooses), read over a transport that already holds a dictionary and
// protos, and the handshake cache the reply is stored in, read back as the next start would.
#include <cstring>
#include <string>

#include "external/vxtrack_sdk/Library/libpomelo/src/tr/uv/tr_uv_tcp_i.h"
#include "fuzz/FuzzTarget.h"

namespace {

const unsigned char kKey[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

void silentLog(int, const char*, ...) {}

struct Transport {
    tr_uv_tcp_transport_t tt{};
    pc_client_config_t cfg = PC_CONFIG_DEFAULT;
    std::string stored;

    Transport(bool keyed, const std::string& cache) : stored(cache) {
        pc_lib_init(silentLog, nullptr, nullptr, nullptr);
        cfg.local_storage_cb = [](int op, char* data, size_t* len, void* ex) {
            auto* self = static_cast<Transport*>(ex);
            if (op == PC_LOCAL_STORAGE_OP_WRITE) {
                self->stored.assign(data, *len);
                return 0;
            }
            if (!data) {
                *len = self->stored.size();
                return 0;
            }
            std::memcpy(data, self->stored.data(), *len < self->stored.size() ? *len : self->stored.size());
            return 0;
        };
        cfg.ls_ex_data = this;
        tt.config = &cfg;
        tt.key = keyed ? kKey : nullptr;
        pc_mutex_init(&tt.dict_mutex);
        pc_mutex_init(&tt.wq_mutex);
        tcp__load_local_storage(&tt);
    }
    ~Transport() {
        for (json_t* j : {tt.route_to_code, tt.code_to_route, tt.dict_ver, tt.server_protos, tt.client_protos,
                          tt.proto_ver})
            if (j) json_decref(j);
        pc_mutex_destroy(&tt.dict_mutex);
        pc_mutex_destroy(&tt.wq_mutex);
        pc_lib_cleanup();
    }
};

const char* kCache = R"({"dv":"d1","r2c":{"a.b":1},"c2r":{"1":"a.b"},"pv":"p1","pc":{},"ps":{}})";

}  // namespace

QOR_FUZZ_TARGET(pomelo_handshake) {
    if (size == 0) return;
    const bool keyed = data[0] & 1;
    const char* body = reinterpret_cast<const char*>(data + 1);
    std::string written;
    {
        Transport t(keyed, kCache);
        if (tcp__read_handshake_resp(&t.tt, body, size - 1)) {
            const int hb = t.tt.hb_interval;
            const bool sound = hb == -1 ? t.tt.hb_timeout == -1 : hb > 0 && hb < 86400 && t.tt.hb_timeout == 2 * hb;
            if (!sound) __builtin_trap();
        }
        written = t.stored;
    }
    // What the reply left in the cache (or the input itself) read back as the next start does.
    Transport again(false, written);
    Transport raw(false, std::string(body, size - 1));
}
