// Protobuf bodies walked from JSON definitions.
#include <gtest/gtest.h>

#include <string>

#include "PomeloTestLog.h"
#include "PomeloTestUtil.h"
#include "external/vxtrack_sdk/Library/libpomelo/src/tr/uv/pb.h"
#include "external/vxtrack_sdk/Library/libpomelo/src/tr/uv/pr_msg.h"
#include "pomelo.h"

using namespace pomelo_test;

namespace {

// Definitions as the handshake carries them (the server's parsed form).
const char* kProtos = R"({
 "t": {
  "u": {"option": "required", "type": "uInt32", "tag": 1},
  "s": {"option": "optional", "type": "sInt32", "tag": 2},
  "i": {"option": "optional", "type": "int32", "tag": 2},
  "r": {"option": "repeated", "type": "uInt32", "tag": 3},
  "names": {"option": "repeated", "type": "string", "tag": 4},
  "f": {"option": "optional", "type": "float", "tag": 5},
  "d": {"option": "optional", "type": "double", "tag": 6},
  "in": {"option": "optional", "type": "Inner", "tag": 7},
  "shared": {"option": "repeated", "type": "Shared", "tag": 8},
  "self": {"option": "optional", "type": "Deep", "tag": 9},
  "odd": {"option": "sometimes", "type": "uInt32", "tag": 10},
  "__messages": {"Inner": {"x": {"option": "required", "type": "uInt32", "tag": 1}, "__messages": {},
                           "__tags": {"1": "x"}}},
  "__tags": {"1": "u", "2": "s", "3": "r", "4": "names", "5": "f", "6": "d", "7": "in", "8": "shared",
             "9": "self", "10": "odd"}
 },
 "message Shared": {"k": {"option": "required", "type": "string", "tag": 1}, "__tags": {"1": "k"}},
 "message Deep": {"self": {"option": "optional", "type": "Deep", "tag": 1}, "__tags": {"1": "self"}}
})";

// Runs JSON text and hex through the protobuf encoder and decoder against one parsed definition
// set, so that a test case is just a pair of strings. Both helpers work on message "t"; its Inner
// type is defined in its own __messages, while Shared and Deep sit at the top level of the set.
class ProtobufTest : public ::testing::Test {
protected:
    void SetUp() override {
        pc_lib_init(captureLog, nullptr, nullptr, nullptr);
        // Drops what was logged up to here, so logContains sees only lines from the test itself.
        clearLog();
    }
    void TearDown() override { pc_lib_cleanup(); }

    // Borrowed from root: the pointer needs no release and must not outlive the fixture.
    const json_t* def() const { return json_object_get(root.get(), "t"); }

    // Gives the body as hex, or "fail". The buffer holds exactly cap bytes, so a small cap tests
    // the lack of room.
    std::string encode(const std::string& value, size_t cap = 256) {
        auto v = parseJson(value);
        std::string buf(cap, '\0');
        size_t written = 0;
        // root goes in beside def() because fields may name types defined outside "t".
        if (!pc_pb_encode((uint8_t*)buf.data(), cap, &written, root.get(), def(), v.get())) return "fail";
        return toHex(buf.data(), written);
    }
    // The decoded object as compact text, or "fail: <stream error>".
    std::string decode(const std::string& hex) {
        std::string bytes = fromHex(hex);
        JsonPtr out(json_object());
        const char* err = nullptr;
        // On failure only the error text is returned, so a partly filled object never shows up in
        // a result.
        if (!pc_pb_decode_verbose((const uint8_t*)bytes.data(), bytes.size(), root.get(), def(), out.get(),
                                  &err))
            return std::string("fail: ") + (err ? err : "");
        return dumpCompact(out.get());
    }

    JsonPtr root = parseJson(kProtos);
};

TEST_F(ProtobufTest, DocumentedEncodings) {
    struct {
        const char* value;
        const char* hex;
    } cases[] = {
        {R"({"u":150})", "089601"},
        {R"({"s":-1})", "1001"},
        {R"({"i":-1})", "1001"},
        {R"({"r":[1,2]})", "18020102"},
        {R"({"r":[]})", "1800"},
        {R"({"names":["a","b"]})", "220161220162"},
        {R"({"u":0})", "0800"},
        {R"({"f":1.5})", "2d0000c03f"},
        {R"({"d":-2.25})",
         "31"
         "00000000000002c0"},
        {R"({"u":2.9})", "0802"},  // reals are taken as integers for integer types
        {R"({"in":{"x":3}})", "3a020803"},
        {R"({"shared":[{"k":"a"},{"k":"bc"}]})",
         "42030a0161"
         "42040a026263"},
        {R"({"s":-2147483648})", "10ffffffff0f"},
        {R"({"u":-1})", "08ffffffffffffffffff01"},  // a 64-bit varint, ten bytes
        {R"({"r":"not an array"})", ""},            // left out
        {R"({"odd":1})", ""},                       // unknown option: left out
    };
    // A key is tag * 8 + wire type: tag 1 as varint gives 08, and 150 follows as 96 01 (low seven
    // bits with the continuation bit, then 1). Signed types are zigzagged, so -1 becomes 1.
    // Repeated numbers share one key and a count (18 02 01 02), while repeated strings repeat the
    // key 22 for each element.
    for (const auto& c : cases) EXPECT_EQ(encode(c.value), c.hex) << c.value;
}

TEST_F(ProtobufTest, EncodingFailures) {
    EXPECT_EQ(encode(R"({"unknown":1})"), "fail");
    // One unknown name fails the whole body, even beside a valid field.
    EXPECT_EQ(encode(R"({"u":1,"unknown":1})"), "fail");
    EXPECT_EQ(encode(R"({"u":"150"})"), "fail");
    // A wrong element type fails, unlike a non-array value for a repeated field, which is left
    // out.
    EXPECT_EQ(encode(R"({"names":[1]})"), "fail");
    EXPECT_EQ(encode(R"({"in":{"y":1}})"), "fail");
    EXPECT_EQ(encode(R"({"u":150})", 2), "fail");  // does not fit
}

TEST_F(ProtobufTest, BodyLargerThanTwiceItsJsonTextFails) {
    // 31 bytes of text; every -1 takes ten bytes as a 64-bit varint: 82 bytes.
    auto v = parseJson(R"({"r":[-1,-1,-1,-1,-1,-1,-1,-1]})");
    pc_buf_t buf = pc_body_pb_encode(v.get(), root.get(), def());
    // One key, one count and eight varints of ten bytes make 82, more than twice the 31 characters
    // (62).
    EXPECT_EQ(buf.len, -1);
    EXPECT_TRUE(logContains("pc_body_pb_encode - failed to encode msg based on protobuf"));
    auto ok = parseJson(R"({"u":150,"names":["a"]})");
    buf = pc_body_pb_encode(ok.get(), root.get(), def());
    // Must stop the test here: a negative len cast to size_t would make toHex read far past the
    // buffer.
    ASSERT_GT(buf.len, 0);
    EXPECT_EQ(toHex(buf.base, (size_t)buf.len), "089601220161");
    // The encoded buffer belongs to the caller.
    free(buf.base);
}

TEST_F(ProtobufTest, DecodesWhatItEncodes) {
    const char* values[] = {
        R"({"u":150,"s":-70000,"r":[1,2,300],"names":["a","b"],"f":0.5,"d":1e10,"in":{"x":7}})",
        R"({"shared":[{"k":"x"},{"k":""}]})",
        R"({"self":{"self":{"self":{}}}})",
    };
    for (const char* value : values) {
        std::string hex = encode(value);
        // Ends the test on a failed encode, as "fail" is not hex that decode could take.
        ASSERT_NE(hex, "fail") << value;
        // Compares parsed values, so number formatting and key order do not matter.
        EXPECT_TRUE(jsonSame(parseJson(decode(hex)).get(), parseJson(value).get())) << value << " -> " << hex;
    }
    // int32 and sInt32 share tag 2 here; the tag's field name wins
    EXPECT_EQ(decode("1001"), R"({"s":-1})");
}

TEST_F(ProtobufTest, RepeatedOccurrencesCollectInOneArray) {
    EXPECT_EQ(decode("220161"
                     "089601"
                     "220162"),
              R"({"names":["a","b"],"u":150})");
    // Counted runs add up: a run of one element (18 01 01) and a run of two (18 02 02 03) fill the
    // same array.
    EXPECT_EQ(decode("180101"
                     "18020203"),
              R"({"r":[1,2,3]})");
    EXPECT_EQ(decode("0801"
                     "0802"),
              R"({"u":2})");  // a later single value replaces the first
}

TEST_F(ProtobufTest, DecodingEdgesAndFailures) {
    struct {
        const char* hex;
        const char* result;
    } cases[] = {
        {"0801"
         "00"
         "ffffff",
         R"({"u":1})"},  // a key of 0 ends the message
        {"", "{}"},
        {"3a05"
         "0803",
         "fail: parent stream too short"},
        {"2203"
         "6162",
         "fail: end-of-stream"},              // string past the end
        {"2d0000c0", "fail: end-of-stream"},  // float past the end
        {"31"
         "000000",
         "fail: end-of-stream"},  // double past the end
        {"08", "fail: end-of-stream"},
        {"08ffffffffffffffffffff01", "fail: varint overflow"},
        {"5801", "fail: unknown tag"},        // tag 11
        {"18050102", "fail: end-of-stream"},  // count beyond the elements
        {"2202ff00", "fail: invalid utf-8"},
        {"5005"
         "0801",
         R"({"u":1})"},  // unknown option skipped by its wire type
    };
    // For 5005 0801, key 50 is tag 10 with wire type 0, so exactly one varint (05) is skipped and
    // 0801 is still read as u. The overflow case has eleven varint bytes, one more than 64 bits
    // can need.
    for (const auto& c : cases) EXPECT_EQ(decode(c.hex), c.result) << c.hex;
}

TEST_F(ProtobufTest, NestingDepthIsBounded) {
    // 40 levels of {"self":...} under the root's field 9 (lengths stay below 128)
    std::string body;
    // Built from the inside out: each lap puts key 0a (tag 1, length-delimited) and the byte
    // length, half the hex digits, before the body. The first lap gives 0a00, and 40 laps give 80
    // bytes, so each length fits one varint byte.
    for (int i = 0; i < 40; ++i) body = "0a" + toHex(std::string(1, (char)(body.size() / 2))) + body;
    // The outermost key is 4a, since "self" has tag 9 in "t" but tag 1 in Deep.
    std::string deep = "4a" + toHex(std::string(1, (char)(body.size() / 2))) + body;
    EXPECT_EQ(decode(deep), "fail: nesting too deep");
    std::string value = "{}";
    for (int i = 0; i < 40; ++i) value = R"({"self":)" + value + "}";
    // Forty levels need only about 80 bytes, so with 4096 available the failure comes from the
    // depth and not from lack of room.
    EXPECT_EQ(encode(value, 4096), "fail");
}

}  // namespace
