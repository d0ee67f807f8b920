// Packages and data messages, byte for byte against the server's own codec packages
// (tests/fixtures/pomelo/make_vectors.js) and the protocol's documented examples.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PomeloTestLog.h"
#include "PomeloTestUtil.h"
#include "external/vxtrack_sdk/Library/libpomelo/src/tr/uv/pr_msg.h"
#include "pomelo.h"

using namespace pomelo_test;

namespace {

struct Vectors {
    JsonPtr root = loadFixture("pomelo/codec_vectors.json");
    const json_t* get(const char* key) const { return json_object_get(root.get(), key); }
};

std::string encodeMsg(uint32_t id, const char* route, const char* msg, const json_t* r2c = nullptr,
                      const json_t* protos = nullptr) {
    pc_msg_t m = {id, route, msg};
    pc_buf_t buf = pc_default_msg_encode(r2c, protos, &m);
    if (buf.len < 0) return "refused";
    std::string out = toHex(buf.base, (size_t)buf.len);
    free(buf.base);
    return out;
}

struct Decoded {
    uint32_t id;
    std::string route;
    std::string msg;
    bool hasRoute, hasMsg;
};

Decoded decodeMsg(const std::string& bytes, const json_t* c2r = nullptr, const json_t* protos = nullptr) {
    pc_buf_t buf = {const_cast<char*>(bytes.data()), (int64_t)bytes.size()};
    pc_msg_t m = pc_default_msg_decode(c2r, protos, &buf);
    Decoded d{m.id, m.route ? m.route : "", m.msg ? m.msg : "", m.route != nullptr, m.msg != nullptr};
    pc_msg_free(&m);
    return d;
}

class CodecTest : public ::testing::Test {
protected:
    void SetUp() override {
        pc_lib_init(captureLog, nullptr, nullptr, nullptr);
        clearLog();
    }
    void TearDown() override { pc_lib_cleanup(); }
    Vectors v;
};

TEST_F(CodecTest, PackagesMatchTheServerCodec) {
    size_t i;
    json_t* c;
    json_array_foreach(v.get("packages"), i, c) {
        std::string body = fromHex(json_string_value(json_object_get(c, "body")));
        pc_buf_t buf =
            pc_pkg_encode((int)json_integer_value(json_object_get(c, "type")), body.data(), body.size());
        ASSERT_GT(buf.len, 0);
        EXPECT_EQ(toHex(buf.base, (size_t)buf.len), json_string_value(json_object_get(c, "bytes")));
        free(buf.base);
    }
    pc_buf_t big = pc_pkg_encode(PC_PKG_DATA, nullptr, 1u << 24);
    EXPECT_EQ(big.len, -1);
    EXPECT_EQ(big.base, nullptr);
}

TEST_F(CodecTest, MessagesEncodeLikeTheServerCodec) {
    size_t i;
    json_t* c;
    json_array_foreach(v.get("encode"), i, c) {
        const char* name = json_string_value(json_object_get(c, "name"));
        bool dict = json_is_true(json_object_get(c, "dict"));
        EXPECT_EQ(encodeMsg((uint32_t)json_integer_value(json_object_get(c, "id")),
                            json_string_value(json_object_get(c, "route")),
                            json_string_value(json_object_get(c, "msg")),
                            dict ? v.get("routeToCode") : nullptr, v.get("clientProtos")),
                  json_string_value(json_object_get(c, "bytes")))
            << name;
    }
}

TEST_F(CodecTest, MessagesDecodeLikeTheServerWroteThem) {
    size_t i;
    json_t* c;
    json_array_foreach(v.get("decode"), i, c) {
        const char* name = json_string_value(json_object_get(c, "name"));
        Decoded d = decodeMsg(fromHex(json_string_value(json_object_get(c, "bytes"))), v.get("codeToRoute"),
                              v.get("serverProtos"));
        EXPECT_EQ(d.id, (uint32_t)json_integer_value(json_object_get(c, "id"))) << name;
        const json_t* route = json_object_get(c, "route");
        EXPECT_EQ(d.hasRoute, json_is_string(route)) << name;
        if (json_is_string(route)) {
            EXPECT_EQ(d.route, json_string_value(route)) << name;
        }
        // The server's text and the client's dump may differ in number spelling only (-3 and -3.0).
        EXPECT_TRUE(
            jsonSame(parseJson(d.msg).get(), parseJson(json_string_value(json_object_get(c, "msg"))).get()))
            << name << ": " << d.msg;
    }
}

TEST_F(CodecTest, DocumentedRequestForms) {
    auto dict = parseJson(R"({"a.b":5,"zero":0,"text":"7","big":70000})");
    EXPECT_EQ(encodeMsg(1, "a.b", "{}"), "000103612e627b7d");
    EXPECT_EQ(encodeMsg(1, "a.b", "{}", dict.get()), "010100057b7d");
    // A code of 0, a code that is not an integer or one beyond the 2-byte field: route text.
    EXPECT_EQ(encodeMsg(1, "zero", "{}", dict.get()), "0001047a65726f7b7d");
    EXPECT_EQ(encodeMsg(1, "text", "{}", dict.get()),
              "00010474657874"
              "7b7d");
    EXPECT_EQ(encodeMsg(1, "big", "{}", dict.get()),
              "000103626967"
              "7b7d");
    EXPECT_EQ(encodeMsg(300, "a.b", "{}"), "00ac0203612e627b7d");
    EXPECT_EQ(encodeMsg(0xFFFFFFFEu, "a.b", R"({"k":"v"})"), "00feffffff0f03612e627b226b223a2276227d");
    EXPECT_EQ(encodeMsg(0, "a.b", "{}", dict.get()), "0300057b7d");
    // Compact text whatever the caller's spacing.
    EXPECT_EQ(encodeMsg(1, "a.b", "{ \"x\" : [1, 2] }"),
              "000103612e62" + toHex(std::string(R"({"x":[1,2]})")));
}

TEST_F(CodecTest, UnsendableMessagesAreRefused) {
    EXPECT_EQ(encodeMsg(1, "a.b", "{not json"), "refused");
    EXPECT_TRUE(logContains("pc_default_msg_encode - the msg is not invalid json"));
    std::string route255(255, 'r'), route256(256, 'r');
    EXPECT_NE(encodeMsg(1, route255.c_str(), "{}"), "refused");
    EXPECT_EQ(encodeMsg(1, route256.c_str(), "{}"), "refused");
    EXPECT_EQ(encodeMsg(1, nullptr, "{}"), "refused");
}

// Every broken message is refused with nothing handed out; none may crash the client.
TEST_F(CodecTest, TruncatedAndGarbageMessagesAreRefused) {
    auto c2r = parseJson(R"({"8":"onPush","9":"onPb"})");
    auto protos =
        parseJson(R"({"onPb":{"n":{"option":"required","type":"uInt32","tag":1},"__tags":{"1":"n"}}})");
    const char* cases[] = {
        "",                  // empty
        "08",                // flag byte 8
        "ff7b7d",            // flag byte with high bits
        "04",                // response without id
        "0480",              // id varint cut short
        "04ffffffffff01",    // id over five groups
        "04ffffffff1f7b7d",  // id over 32 bits
        "06",                // push without route length
        "0605616263",        // route text shorter than its length
        "07",                // compressed route without code
        "0700",              // compressed route code cut short
        "0700097b7d",        // code 9 has protobuf definitions: "{}" is no protobuf
        "070063"
        "7b7d",            // code 99 not in the dictionary
        "04017b",          // response body not JSON
        "04017b22613a7d",  // response body broken JSON
        "0601007b7d",      // route text holding a zero byte
        "07000908",        // protobuf body cut short
        "070009ff",        // protobuf key cut short
        "070009"
        "10"
        "01",  // protobuf tag without definition
    };
    for (const char* hex : cases) {
        Decoded d = decodeMsg(fromHex(hex), c2r.get(), protos.get());
        EXPECT_EQ(d.id, PC_INVALID_REQ_ID) << hex;
        EXPECT_FALSE(d.hasRoute) << hex;
        EXPECT_FALSE(d.hasMsg) << hex;
    }
    EXPECT_TRUE(logContains("pc_default_msg_decode - fail to uncompress route dictionary: 99"));
    EXPECT_TRUE(logContains("pc_msg_decode_to_raw - unknow message type"));
}

TEST_F(CodecTest, MessagesWithoutBodyHaveNoText) {
    Decoded push = decodeMsg(fromHex("0603616263"));
    EXPECT_EQ(push.id, 0u);
    EXPECT_EQ(push.route, "abc");
    EXPECT_FALSE(push.hasMsg);
    Decoded resp = decodeMsg(fromHex("0405"));
    EXPECT_EQ(resp.id, 5u);
    EXPECT_FALSE(resp.hasRoute);
    EXPECT_FALSE(resp.hasMsg);
}

// ---- package parser ----

struct Collected {
    std::vector<std::pair<int, std::string>> pkgs;
};

void collect(int type, const char* data, size_t len, void* ex) {
    static_cast<Collected*>(ex)->pkgs.emplace_back(type, std::string(data ? data : "", len));
}

TEST_F(CodecTest, ParserDeliversSplitAndMergedPackages) {
    Collected got;
    pc_pkg_parser_t p;
    pc_pkg_parser_init(&p, collect, &got);
    std::string one = fromHex("0400000568656c6c6f");  // "hello"
    // head in two reads, body in three
    pc_pkg_parser_feed(&p, one.data(), 2);
    pc_pkg_parser_feed(&p, one.data() + 2, 2);
    pc_pkg_parser_feed(&p, one.data() + 4, 1);
    pc_pkg_parser_feed(&p, one.data() + 5, 2);
    EXPECT_TRUE(got.pkgs.empty());
    EXPECT_EQ(pc_pkg_parser_feed(&p, one.data() + 7, 2), PC_PKG_HEAD);
    ASSERT_EQ(got.pkgs.size(), 1u);
    EXPECT_EQ(got.pkgs[0], std::make_pair(4, std::string("hello")));

    // several in one read, a zero-length package last and delivered at once
    got.pkgs.clear();
    std::string merged = fromHex(
        "03000000"
        "0400000161"
        "05000002"
        "7b7d"
        "03000000");
    pc_pkg_parser_feed(&p, merged.data(), merged.size());
    ASSERT_EQ(got.pkgs.size(), 4u);
    EXPECT_EQ(got.pkgs[0], std::make_pair(3, std::string()));
    EXPECT_EQ(got.pkgs[1], std::make_pair(4, std::string("a")));
    EXPECT_EQ(got.pkgs[2], std::make_pair(5, std::string("{}")));
    EXPECT_EQ(got.pkgs[3], std::make_pair(3, std::string()));

    // byte by byte
    got.pkgs.clear();
    for (char c : merged) pc_pkg_parser_feed(&p, &c, 1);
    EXPECT_EQ(got.pkgs.size(), 4u);
    pc_pkg_parser_reset(&p);
}

TEST_F(CodecTest, ParserRefusesBodiesAboveTheCap) {
    Collected got;
    pc_pkg_parser_t p;
    pc_pkg_parser_init(&p, collect, &got);
    std::string huge = fromHex("04ffffff00");  // announces 16 MiB - 1
    EXPECT_EQ(pc_pkg_parser_feed(&p, huge.data(), huge.size()), PC_PKG_ERROR);
    EXPECT_TRUE(got.pkgs.empty());
    EXPECT_EQ(p.pkg_buf, nullptr);
    // nothing more is read until the connection resets it
    std::string hb = fromHex("03000000");
    EXPECT_EQ(pc_pkg_parser_feed(&p, hb.data(), hb.size()), PC_PKG_ERROR);
    pc_pkg_parser_reset(&p);
    EXPECT_EQ(pc_pkg_parser_feed(&p, hb.data(), hb.size()), PC_PKG_HEAD);
    EXPECT_EQ(got.pkgs.size(), 1u);

    pc_lib_set_max_pkg_size(8);
    std::string nine = fromHex("04000009") + std::string(9, 'x');
    EXPECT_EQ(pc_pkg_parser_feed(&p, nine.data(), nine.size()), PC_PKG_ERROR);
    pc_lib_set_max_pkg_size(0);  // back to the default
    EXPECT_EQ(pc_lib_max_pkg_size(), 4u << 20);
    pc_pkg_parser_reset(&p);
}

// A handler that resets the parser (kick, refused handshake) drops the rest of that read.
TEST_F(CodecTest, ParserStopsAfterAResetInsideTheHandler) {
    struct Ctx {
        pc_pkg_parser_t p;
        int seen = 0;
    } ctx;
    pc_pkg_parser_init(
        &ctx.p,
        [](int, const char*, size_t, void* ex) {
            auto* c = static_cast<Ctx*>(ex);
            c->seen++;
            pc_pkg_parser_reset(&c->p);
        },
        &ctx);
    std::string two = fromHex(
        "05000000"
        "03000000");
    pc_pkg_parser_feed(&ctx.p, two.data(), two.size());
    EXPECT_EQ(ctx.seen, 1);
}

}  // namespace
