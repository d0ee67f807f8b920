// Pieces of the TCP transport that need no network: the handshake cipher, the reconnect
// schedule and the handshake cache.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <set>
#include <string>

#include "PomeloTestLog.h"
#include "PomeloTestUtil.h"
#include "external/vxtrack_sdk/Library/libpomelo/src/tr/uv/tr_uv_tcp_i.h"

using namespace pomelo_test;

namespace {

const unsigned char kKey[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// Padding is switched off, so the plaintext must already fill whole 16-byte blocks. Callers append
// the padding bytes themselves, which lets a test build correct, absent or mismatched padding and
// see what the decipher side makes of it.
std::string encipher(const std::string& plain) {
    std::string out(plain.size() + 16, '\0');
    int n1 = 0, n2 = 0;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, kKey, nullptr);
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    EVP_EncryptUpdate(ctx, (unsigned char*)out.data(), &n1, (const unsigned char*)plain.data(),
                      (int)plain.size());
    EVP_EncryptFinal_ex(ctx, (unsigned char*)out.data() + n1, &n2);
    EVP_CIPHER_CTX_free(ctx);
    out.resize((size_t)(n1 + n2));
    return out;
}

// nullptr text: refused
std::string decipher(const std::string& cipher, bool* ok = nullptr) {
    // The returned buffer is the caller's to release. Plain free() fits because the fixture passes
    // no allocators to pc_lib_init. A refusal and an empty text both come back as "", so a test
    // that cares about the difference must pass ok.
    size_t len = 0;
    char* text = tcp__decipher_handshake(kKey, cipher.data(), cipher.size(), &len);
    if (ok) *ok = text != nullptr;
    std::string out = text ? std::string(text, len) : "";
    free(text);
    return out;
}

class TransportUnitTest : public ::testing::Test {
protected:
    void SetUp() override {
        pc_lib_init(captureLog, nullptr, nullptr, nullptr);
        // Clearing after the init drops whatever it logged, so logContains finds only lines from
        // the test itself.
        clearLog();
    }
    void TearDown() override { pc_lib_cleanup(); }
};

// Padding is dropped only when the last byte n is below 16 and the last n bytes all equal n. Here
// the 12-byte text carries four bytes of 4, and they go.
TEST_F(TransportUnitTest, HandshakeCipherAndItsPadding) {
    // the peers' documented vector: {"code":500} under the key 00..0f
    EXPECT_EQ(toHex(encipher(std::string("{\"code\":500}") + std::string(4, '\4'))),
              "9a8d787d821763efe158682a7b47670e");
    EXPECT_EQ(decipher(fromHex("9a8d787d821763efe158682a7b47670e")), "{\"code\":500}");

    std::string thirteen = "{\"code\":200 }";  // 13 bytes: three bytes of 3
    EXPECT_EQ(decipher(encipher(thirteen + "\3\3\3")), thirteen);
    std::string aligned = "{\"code\":200,\"a\":1}";  // padded with spaces to 32
    // The text is 18 bytes, so 14 spaces fill the second block. The last byte is then 32, too
    // large to be a padding count.
    aligned.resize(32, ' ');
    EXPECT_EQ(decipher(encipher(aligned)), aligned);  // nothing added, nothing dropped
    // a last byte of 16 is no padding: all sixteen stay
    std::string full = thirteen + "\3\3\3" + std::string(16, '\x10');
    EXPECT_EQ(decipher(encipher(full)), full);
    // a run that does not match its value stays
    std::string broken = thirteen + "\2\3\3";
    EXPECT_EQ(decipher(encipher(broken)), broken);

    bool ok = true;
    // Input that is not a whole number of blocks is refused, and so is empty input.
    decipher(std::string(15, 'x'), &ok);
    EXPECT_FALSE(ok);
    decipher("", &ok);
    EXPECT_FALSE(ok);
}

// The transport points at the config inside the same object, so a copy would still read the
// original's config. Everything else in tt starts at zero.
struct FakeTransport {
    tr_uv_tcp_transport_t tt{};
    pc_client_config_t cfg = PC_CONFIG_DEFAULT;
    FakeTransport() { tt.config = &cfg; }
    // base delay of attempt n, by drawing until the smallest and largest waits show
    std::pair<int, int> waits(int attempt) {
        tt.reconn_times = attempt;
        // Both start outside the possible waits, so the first draw replaces them, even a draw of
        // 0. The widest range tested has 30 values; with even draws, 400 tries miss a given end
        // about once in a million runs.
        int lo = 1 << 30, hi = -1;
        for (int i = 0; i < 400; ++i) {
            int w = tcp__reconn_delay(&tt);
            lo = std::min(lo, w);
            hi = std::max(hi, w);
        }
        return {lo, hi};
    }
};

TEST_F(TransportUnitTest, ReconnectScheduleWithDefaults) {
    FakeTransport f;
    // base delays 2, 4, 8, 16, then 30: waits of d/2 to d/2 + d - 1
    EXPECT_EQ(f.waits(1), std::make_pair(1, 2));
    EXPECT_EQ(f.waits(2), std::make_pair(2, 5));
    EXPECT_EQ(f.waits(3), std::make_pair(4, 11));
    EXPECT_EQ(f.waits(4), std::make_pair(8, 23));
    // Doubling would give 32 here; the limit of 30 makes the range 15 to 15 + 29 = 44.
    EXPECT_EQ(f.waits(5), std::make_pair(15, 44));
    EXPECT_EQ(f.waits(40), std::make_pair(15, 44));
    // The delay calls fill this in: attempt 5 is the first whose uncapped delay, 32, exceeds 30.
    EXPECT_EQ(f.tt.max_reconn_incr, 5);
}

TEST_F(TransportUnitTest, ReconnectScheduleLinearAndZero) {
    FakeTransport linear;
    linear.cfg.reconn_exp_backoff = 0;
    linear.cfg.reconn_delay = 2;
    linear.cfg.reconn_delay_max = 6;
    EXPECT_EQ(linear.waits(2), std::make_pair(2, 5));  // 2 x 2
    // Attempt 3 gives 6, just the limit, and attempt 4 would give 8, so 4 is the first to exceed
    // it.
    EXPECT_EQ(linear.tt.max_reconn_incr, 4);
    EXPECT_EQ(linear.waits(4), std::make_pair(3, 8));  // the largest, 6

    // a delay of 0 waits nothing and divides by nothing
    FakeTransport zero;
    zero.cfg.reconn_delay = 0;
    EXPECT_EQ(zero.waits(1), std::make_pair(0, 0));
    FakeTransport zeroMax;
    zeroMax.cfg.reconn_delay_max = 0;
    EXPECT_EQ(zeroMax.waits(7), std::make_pair(0, 0));
}

// Loads the cache from a given text as its last construction step, once the callback, config and
// mutex are in place. The config holds pointers into this object, so it must stay where it was
// built.
struct CacheTransport {
    tr_uv_tcp_transport_t tt{};
    pc_client_config_t cfg = PC_CONFIG_DEFAULT;
    std::string stored;
    CacheTransport(const std::string& text) : stored(text) {
        // Answers the two-step read: a call without a buffer reports the size, the next one copies
        // that many bytes. Other operations fail. The lambda captures nothing, so the object
        // arrives through ls_ex_data.
        cfg.local_storage_cb = [](int op, char* data, size_t* len, void* ex) {
            auto* self = static_cast<CacheTransport*>(ex);
            if (op != PC_LOCAL_STORAGE_OP_READ) return -1;
            if (!data) {
                *len = self->stored.size();
                return 0;
            }
            memcpy(data, self->stored.data(), *len);
            return 0;
        };
        cfg.ls_ex_data = this;
        tt.config = &cfg;
        pc_mutex_init(&tt.dict_mutex);
        tcp__load_local_storage(&tt);
    }
    ~CacheTransport() {
        for (json_t* j : {tt.route_to_code, tt.code_to_route, tt.dict_ver, tt.server_protos, tt.client_protos,
                          tt.proto_ver})
            if (j) json_decref(j);
        pc_mutex_destroy(&tt.dict_mutex);
    }
};

TEST_F(TransportUnitTest, HandshakeCacheIsTakenOnlyInCompleteSets) {
    CacheTransport full(R"({"dv":"d1","r2c":{"a":1},"c2r":{"1":"a"},"pv":"p1","pc":{},"ps":{}})");
    EXPECT_NE(full.tt.route_to_code, nullptr);
    EXPECT_NE(full.tt.server_protos, nullptr);
    EXPECT_TRUE(logContains("tr_uv_tcp_init - load local storage ok"));

    // Without c2r the route dictionary is incomplete, so r2c and dv are dropped as well, while the
    // complete protobuf set is still taken.
    CacheTransport partial(R"({"dv":"d1","r2c":{"a":1},"pv":"p1","pc":{},"ps":{}})");
    EXPECT_EQ(partial.tt.route_to_code, nullptr);
    EXPECT_EQ(partial.tt.dict_ver, nullptr);
    EXPECT_NE(partial.tt.client_protos, nullptr);

    clearLog();
    CacheTransport garbage("{not json");
    EXPECT_EQ(garbage.tt.route_to_code, nullptr);
    EXPECT_TRUE(logContains("tr_uv_tcp_init - load local storage failed, not valid json"));
    CacheTransport empty("");
    EXPECT_EQ(empty.tt.route_to_code, nullptr);
}

}  // namespace
