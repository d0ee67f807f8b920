// Bodies that skip the JSON object: a JSON text already in compact form travels as it is, and
// protobuf bytes decode straight to text. Either way the bytes must be exactly those of parsing
// (or decoding) and dumping, which every case here checks against jansson itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "PomeloTestLog.h"
#include "PomeloTestUtil.h"
#include "external/vxtrack_sdk/Library/libpomelo/src/tr/uv/pb.h"
#include "external/vxtrack_sdk/Library/libpomelo/src/tr/uv/pr_json_text.h"
#include "external/vxtrack_sdk/Library/libpomelo/src/tr/uv/pr_msg.h"
#include "pomelo.h"

using namespace pomelo_test;

namespace {

// jansson's own round trip, or "refused".
std::string reprinted(const std::string& text) {
    json_error_t error;
    json_t* v = json_loadb(text.data(), text.size(), JSON_DECODE_ANY, &error);
    if (!v) return "refused";
    char* out = json_dumps(v, JSON_COMPACT | JSON_ENCODE_ANY);
    json_decref(v);
    std::string s = out ? out : "refused";
    free(out);
    return s;
}

// The text after `edits` random one-byte edits (replace, insert or erase), each new byte from pick().
template <class Pick>
std::string mutated(std::string t, std::mt19937& rng, int edits, Pick pick) {
    for (int e = 0; e < edits; ++e) {
        size_t at = rng() % (t.size() + 1);
        char c = pick();
        switch (rng() % 3) {
            case 0: if (at < t.size()) t[at] = c; break;
            case 1: t.insert(t.begin() + long(at), c); break;
            default: if (at < t.size()) t.erase(at, 1); break;
        }
    }
    return t;
}

bool compact(const std::string& text) {
    return pc_json_text_is_compact(text.data(), text.size()) != 0;
}

TEST(CompactJsonText, TextsTheParserWouldReprintUnchangedAreKnown) {
    const char* kept[] = {
        R"({"channel":2,"uid":10023,"name":"Aria","text":"Anyone up for the guild boss at 9?"})",
        R"({"a":[],"b":{},"c":[1,-2,0,true,false,null],"d":{"e":{"f":"g"}}})",
        R"("top-level string")", "42", "-7", "[]", "{}", "null",
        R"({"s":"quote \" backslash \\ tab \t line \n cr \r ff \f bs \b"})",
        "{\"utf8\":\"\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80\"}",
        "[999999999999999999,-999999999999999999]",
        R"({"a_long_name_1":1,"a_long_name_2":2,"a_long_name":3,"a_long_n":4,"x":{"x":1}})",
        R"({"p":[{"x":1,"y":2},{"x":1,"y":2},{},{"x":3},[],{"y":4}],"padding":"past the end"})",
    };
    for (const char* t : kept) {
        EXPECT_TRUE(compact(t)) << t;
        EXPECT_EQ(reprinted(t), t);
    }
}

TEST(CompactJsonText, AnythingElseTakesTheParsersWay) {
    const char* refused[] = {
        R"({"a": 1})",            // space
        R"({"a":1.5})",           // reals print by their own rules
        R"({"a":1e3})", R"({"a":-0})", R"({"a":01})",
        R"({"a":1,"a":2})",       // repeated name: the parser keeps one
        R"({"x":1,"x":2,"more_than_sixteen_bytes":0})", R"({"ab":1,"c":[1,2,3,4,5,6,7,8,9],"ab":2})",
        R"({"a_long_name_1":1,"a_long_name_1":2})", R"({"a":{"x":1},{"x":2},"padding":"past the end"})",
        R"({"x":1},{"x":2},{"padding":"past the end"})", R"([{"x":1},{"x":2,"x":3},{"padding":"past"}])",
        R"({"p":[{"x":1,"y":2},{"y":1,"y":2},{"x":1,"y":2}]})",
        R"({"a":"\u0041"})",      // \u escapes print as the character
        R"({"a":"\/"})",
        "[1234567890123456789]",  // past 18 digits
        "{\"a\":\"\x01\"}",       // raw control character
        "{\"a\":\"\xc0\xaf\"}",   // overlong UTF-8
        "{\"a\":\"\xed\xa0\x80\"}", // surrogate
        "{\"a\":\"\xf4\x90\x80\x80\"}", // past U+10FFFF
        "", "{", R"({"a":1)", R"({"a":1}x)", "[1,]", "{,}", "tru", "nul",
        "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
    };
    for (const char* t : refused) EXPECT_FALSE(compact(t)) << t;
}

// Mutated texts: whatever the check lets through must come back from jansson unchanged.
TEST(CompactJsonText, MutationsNeverLetADifferentTextThrough) {
    const std::string seeds[] = {
        R"({"frame":1842,"side":0,"path":[{"x":120,"y":-45},{"x":130,"y":-40}],"t":"a\"b\\c"})",
        "{\"n\":\"\xc3\xa9\xe4\xb8\xad\",\"k\":[true,false,null,{}]}",
    };
    const char alphabet[] = "{}[]\":,\\-0123456789.eEtrufalsn \t\x01\x7f\xc3\xa9\xed\xf4";
    std::mt19937 rng(12345);
    int kept = 0;
    for (int round = 0; round < 40000; ++round) {
        std::string t = mutated(seeds[round % 2], rng, 1 + int(rng() % 3),
                                [&] { return alphabet[rng() % (sizeof alphabet - 1)]; });
        if (!compact(t)) continue;
        ++kept;
        ASSERT_EQ(reprinted(t), t) << "accepted: " << t;
    }
    EXPECT_GT(kept, 100);
}

// A long run of short objects with numbers of every width, names from one byte to past sixteen,
// and strings that end near the text's end: the shapes that the check reads several bytes at a
// time, each also within a few bytes of the end.
std::string longRunOfShortObjects() {
    std::string t = R"({"frame":1842,"a_name_of_17_bytes":"v","kind":0,"path":[)";
    const char* numbers[] = {"0", "7", "-7", "45", "-45", "120", "-1234", "9999999", "12345678", "-123456789",
                             "999999999999999999", "-100000000000000000"};
    for (int i = 0; i < 60; ++i) {
        if (i) t += ',';
        t += R"({"x":)" + std::string(numbers[i % 12]) + R"(,"yy":)" + numbers[(i * 5 + 3) % 12];
        if (i % 7 == 0) t += R"(,"sixteen_bytes_nm":"s")";
        if (i % 11 == 0) t += R"(,"n":[true,false,null,{},[]])";
        t += '}';
    }
    // a chat line long enough for the four-vector steps, its escapes and UTF-8 at odd places
    return t + R"(],"line":"Anyone up for the guild boss at 9? Anyone up for the guild boss at 9? Bring)"
               R"( potions \u00e9 and \"scrolls\" (at least 3)\t\n - the one who leads is the one who)"
               R"( tanks; see you there.","t":"the end \" \\ \u00e9 \t"})";
}

TEST(CompactJsonText, EveryCutAndEveryChangedByteOfALongTextIsJudgedSafely) {
    std::string seed = longRunOfShortObjects();
    for (size_t at; (at = seed.find("\\u00e9")) != std::string::npos;)
        seed.replace(at, 6, "\xc3\xa9");  // written as jansson writes it
    ASSERT_TRUE(compact(seed));
    ASSERT_EQ(reprinted(seed), seed);
    for (size_t n = 0; n < seed.size(); ++n) {
        // in a buffer of its own size, so that the sanitizer sees any read past the end
        std::unique_ptr<char[]> cut(new char[n ? n : 1]);
        std::copy_n(seed.data(), n, cut.get());
        if (!pc_json_text_is_compact(cut.get(), n)) continue;
        std::string text(cut.get(), n);
        ASSERT_EQ(reprinted(text), text) << "accepted: " << text;
    }
    const char bytes[] = "{}[]\":,\\-0123456789.eE tnf\x01\x7f\x80\xc3\xff";
    int kept = 0;
    for (size_t at = 0; at < seed.size(); ++at) {
        for (size_t b = 0; b + 1 < sizeof bytes; ++b) {
            if (seed[at] == bytes[b]) continue;
            std::string t = seed;
            t[at] = bytes[b];
            if (!compact(t)) continue;
            ++kept;
            ASSERT_EQ(reprinted(t), t) << "accepted: " << t;
        }
    }
    EXPECT_GT(kept, 1000);  // digits changed into other digits, names into other names
}

TEST(CompactJsonText, NumbersAndNestingAtTheirLimitsNearTheEnd) {
    struct Case {
        std::string text;
        bool kept;
    } cases[] = {
        {"[999999999999999999]", true}, {"[1000000000000000000]", false},
        {"999999999999999999", true}, {"1000000000000000000", false},
        {"-999999999999999999", true}, {"-1000000000000000000", false},
        {"12345678", true}, {"[12345678]", true}, {"[1,12345678,-1]", true},
        {"[1,0]", true}, {"[1,00]", false}, {"[1,-0]", false}, {"[1,-]", false}, {"[1,1.0]", false},
        {"[1,2e5]", false}, {"[1,2E5]", false}, {"[12345678.5]", false},
        {std::string(32, '[') + "1" + std::string(32, ']'), true},
        {std::string(33, '[') + "1" + std::string(33, ']'), false},
        {std::string(33, '[') + std::string(33, ']'), true},
        {std::string(32, '[') + "{}" + std::string(32, ']'), true},
        {std::string(32, '[') + R"({"a":1})" + std::string(32, ']'), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compact(c.text), c.kept) << c.text;
        if (c.kept) {
            EXPECT_EQ(reprinted(c.text), c.text);
        }
    }
}

TEST(CompactJsonText, QuotingMatchesTheDump) {
    const std::string line(70, 'a');
    const std::string samples[] = {"", "plain", "q\"b\\", std::string("\b\f\n\r\t", 5), "\xc3\xa9\xf0\x9f\x98\x80",
                                   "del\x7f", line + "\"" + line + "\xc3\xa9" + line + "\n" + line};
    for (const std::string& s : samples) {
        std::string out(2 * s.size() + 2, '\0');
        size_t n = 0;
        ASSERT_TRUE(pc_json_quote((const unsigned char*)s.data(), s.size(), out.data(), &n)) << s;
        json_t* v = json_stringn(s.data(), s.size());
        char* dumped = json_dumps(v, JSON_ENCODE_ANY);
        EXPECT_EQ(out.substr(0, n), dumped);
        free(dumped);
        json_decref(v);
    }
    std::string out(16, '\0');
    size_t n = 0;
    EXPECT_FALSE(pc_json_quote((const unsigned char*)"\x01", 1, out.data(), &n));
    EXPECT_FALSE(pc_json_quote((const unsigned char*)"\xff", 1, out.data(), &n));
}

class TextPathCodec : public ::testing::Test {
protected:
    void SetUp() override {
        pc_lib_init(captureLog, nullptr, nullptr, nullptr);
        clearLog();
    }
    void TearDown() override { pc_lib_cleanup(); }
};

// A message whose text is not compact is sent as its compact dump; a compact one unchanged.
TEST_F(TextPathCodec, RequestBodiesAreTheCompactDumpEitherWay) {
    for (const char* text : {R"({"a": [1, 2], "b": "x"})", R"({"a":[1,2],"b":"x"})", R"({"r":2.50})"}) {
        pc_msg_t m = {1, "a.b", text};
        pc_buf_t buf = pc_default_msg_encode(nullptr, nullptr, &m);
        ASSERT_GT(buf.len, 0);
        EXPECT_EQ(std::string(buf.base + 6, (size_t)buf.len - 6), reprinted(text)) << text;  // flag, id, "a.b"
        free(buf.base);
    }
}

TEST_F(TextPathCodec, PushBodiesAreTheCompactDumpEitherWay) {
    for (const std::string body : {R"({"a": [1, 2]})", R"({"a":[1,2]})", R"({"a":1,"a":2})"}) {
        std::string wire = "\x06\x03" "a.b" + body;
        pc_buf_t buf = {wire.data(), (int64_t)wire.size()};
        pc_msg_t m = pc_default_msg_decode(nullptr, nullptr, &buf);
        ASSERT_NE(m.msg, nullptr);
        EXPECT_EQ(m.msg, reprinted(body));
        pc_msg_free(&m);
    }
}

const char* kProtos = R"({
 "t": {
  "u": {"option": "required", "type": "uInt32", "tag": 1},
  "s": {"option": "optional", "type": "sInt32", "tag": 2},
  "r": {"option": "repeated", "type": "uInt32", "tag": 3},
  "names": {"option": "repeated", "type": "string", "tag": 4},
  "f": {"option": "optional", "type": "float", "tag": 5},
  "in": {"option": "optional", "type": "Inner", "tag": 7},
  "shared": {"option": "repeated", "type": "Shared", "tag": 8},
  "odd": {"option": "sometimes", "type": "uInt32", "tag": 10},
  "__messages": {"Inner": {"x": {"option": "required", "type": "uInt32", "tag": 1}, "__messages": {},
                           "__tags": {"1": "x"}}},
  "__tags": {"1": "u", "2": "s", "3": "r", "4": "names", "5": "f", "7": "in", "8": "shared", "10": "odd"}
 },
 "message Shared": {"k": {"option": "required", "type": "string", "tag": 1}, "__tags": {"1": "k"}}
})";

// The object decoder and its dump, or "fail".
std::string viaObject(const json_t* root, const std::string& bytes) {
    json_t* out = json_object();
    std::string s = "fail";
    if (pc_pb_decode((const uint8_t*)bytes.data(), bytes.size(), root, json_object_get(root, "t"), out)) {
        char* t = json_dumps(out, JSON_COMPACT);
        s = t;
        free(t);
    }
    json_decref(out);
    return s;
}

// The text decoder, or "none" where it leaves the message to the object decoder.
std::string viaText(const json_t* root, const std::string& bytes) {
    char* text = nullptr;
    size_t len = 0;
    if (!pc_pb_decode_to_text((const uint8_t*)bytes.data(), bytes.size(), root, json_object_get(root, "t"), &text,
                              &len))
        return "none";
    std::string s(text, len);
    free(text);  // the library's default allocator
    return s;
}

TEST_F(TextPathCodec, ProtobufStraightToTextWhereItIsCertain) {
    JsonPtr root = parseJson(kProtos);
    struct Case {
        const char* hex;
        const char* text; // "none": left to the object decoder
    } cases[] = {
        {"089601", R"({"u":150})"},
        {"0896011001", R"({"u":150,"s":-1})"},
        {"1802010222016122016200", R"({"r":[1,2],"names":["a","b"]})"},  // key 0 ends the message
        {"180201021801030801", R"({"r":[1,2,3],"u":1})"},                  // one run of a repeated field
        {"3a0208054202" "0a00" "4203" "0a0178", R"({"in":{"x":5},"shared":[{"k":""},{"k":"x"}]})"},
        {"", "{}"},
        {"08010802", "none"},           // a field given twice: the object keeps the last
        {"1801010801180102", "none"},   // a repeated field in two runs
        {"2d0000803f", "none"},         // reals
        {"50 01", "none"},              // an option the text decoder does not read
        {"2201ff", "none"},             // invalid UTF-8: the object decoder refuses it
        {"220101", "none"},             // a control character
        {"0896", "none"}, {"48", "none"},
    };
    for (const Case& c : cases) {
        std::string hex = c.hex;
        hex.erase(std::remove(hex.begin(), hex.end(), ' '), hex.end());
        std::string bytes = fromHex(hex);
        EXPECT_EQ(viaText(root.get(), bytes), c.text) << c.hex;
        if (std::string(c.text) != "none") {
            EXPECT_EQ(viaObject(root.get(), bytes), c.text) << c.hex;
        }
    }
}

// Integers at every change of digit count, the extremes and a long name: the text decoder prints
// them (and writes the heads) exactly as the object's dump does, with the buffer grown as it goes.
TEST_F(TextPathCodec, ProtobufIntegersAndHeadsPrintAsTheObjectDumpDoes) {
    JsonPtr root = parseJson(R"({"t": {
      "u": {"option": "required", "type": "uInt32", "tag": 1},
      "s": {"option": "repeated", "type": "sInt32", "tag": 2},
      "a_name_longer_than_sixteen_bytes": {"option": "optional", "type": "int32", "tag": 40},
      "__tags": {"1": "u", "2": "s", "40": "a_name_longer_than_sixteen_bytes"}}})");
    auto varint = [](uint64_t v) {
        std::string out;
        do {
            out += char((v & 0x7f) | (v > 0x7f ? 0x80 : 0));
            v >>= 7;
        } while (v);
        return out;
    };
    std::vector<uint64_t> values = {0, 1, 9, 10, 99, 100, 4294967295ull, 9223372036854775807ull,
                                    9223372036854775808ull, 18446744073709551615ull};
    for (uint64_t ten = 1000; ten <= 1000000000000000000ull; ten *= 10) {
        values.push_back(ten - 1);
        values.push_back(ten);
    }
    values.push_back(9999999999999999999ull);
    values.push_back(10000000000000000000ull);
    std::string packed;
    for (uint64_t v : values) {
        std::string bytes = "\x08" + varint(v) + "\xc0\x02" + varint(v);
        std::string text = viaText(root.get(), bytes);
        EXPECT_NE(text, "none") << v;
        EXPECT_EQ(viaObject(root.get(), bytes), text) << v;
        packed += varint(v);
    }
    // every value once more as a packed run of the zigzag field, in one message
    std::string bytes = "\x10" + varint(values.size()) + packed;
    std::string text = viaText(root.get(), bytes);
    EXPECT_GT(text.size(), 400u);
    EXPECT_EQ(viaObject(root.get(), bytes), text);
}

// Mutated bytes: whenever the text decoder answers, the object decoder gives the same text.
TEST_F(TextPathCodec, ProtobufMutationsNeverGiveADifferentText) {
    JsonPtr root = parseJson(kProtos);
    const std::string seed = fromHex("0896011001180201022201612201623a020805" "4203" "0a0178" "4203" "0a0179");
    std::mt19937 rng(777);
    int answered = 0;
    for (int round = 0; round < 40000; ++round) {
        std::string b = mutated(seed, rng, 1 + int(rng() % 2), [&] { return char(rng() % 3 ? rng() % 0x60 : rng() % 256); });
        std::string text = viaText(root.get(), b);
        if (text == "none") continue;
        ++answered;
        ASSERT_EQ(viaObject(root.get(), b), text) << toHex(b.data(), b.size());
    }
    EXPECT_GT(answered, 200);
}

// The object encoder on the parsed text, or "fail".
std::string encodedViaObject(const json_t* root, const std::string& text) {
    JsonPtr v = parseJson(text);
    std::string buf(2 * text.size() + 1, '\0');
    size_t written = 0;
    if (!v || !pc_pb_encode((uint8_t*)buf.data(), 2 * text.size(), &written, root, json_object_get(root, "t"),
                            v.get()))
        return "fail";
    return toHex(buf.data(), written);
}

std::string encodedViaText(const json_t* root, const std::string& text) {
    std::string buf(2 * text.size() + 1, '\0');
    size_t written = 0;
    if (!pc_pb_encode_text(text.data(), text.size(), (uint8_t*)buf.data(), 2 * text.size(), &written, root,
                           json_object_get(root, "t")))
        return "none";
    return toHex(buf.data(), written);
}

TEST_F(TextPathCodec, ProtobufStraightFromTextWhereItIsCertain) {
    JsonPtr root = parseJson(kProtos);
    struct Case {
        const char* text;
        const char* hex; // "none": left to the object encoder
    } cases[] = {
        {R"({"u":150})", "089601"},
        {R"({"u":150,"s":-1})", "0896011001"},
        {R"({"r":[1,2],"names":["a","b"]})", "18020102220161220162"},
        {R"({"r":[],"names":[]})", "1800"},
        {R"({"in":{"x":5},"shared":[{"k":""},{"k":"x\n"}]})", "3a0208054202" "0a00" "4204" "0a02780a"},
        {R"({"f":1})", "2d0000803f"},
        {R"({"odd":7,"r":{"x":1},"u":1})", "0801"},  // other options and non-arrays are left out
        {"{}", ""},
        {R"({"nope":1})", "none"},      // no definition
        {R"({"u":"1"})", "none"},       // not a number
        {R"({"u\n":1})", "none"},      // escaped names
        {R"({"in":[1]})", "none"},
        {"[1]", "none"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encodedViaText(root.get(), c.text), c.hex) << c.text;
        if (std::string(c.hex) != "none") {
            EXPECT_EQ(encodedViaObject(root.get(), c.text), c.hex) << c.text;
        }
    }
    // Output that outgrows twice the text fails either way.
    std::string big = R"({"u":1,"in":{"x":1}})";
    std::string out(8, '\0');
    size_t written = 0;
    EXPECT_FALSE(pc_pb_encode_text(big.data(), big.size(), (uint8_t*)out.data(), 3, &written, root.get(),
                                   json_object_get(root.get(), "t")));
}

TEST_F(TextPathCodec, ProtobufFromMutatedTextsNeverGivesOtherBytes) {
    JsonPtr root = parseJson(kProtos);
    const std::string seed = R"({"u":150,"s":-1,"r":[1,2],"names":["a","b\"c"],"in":{"x":5},"shared":[{"k":"x"}]})";
    const char alphabet[] = "{}[]\":,\\-0123456789ustrin";
    std::mt19937 rng(4242);
    int answered = 0;
    for (int round = 0; round < 40000; ++round) {
        std::string t = mutated(seed, rng, 1, [&] { return alphabet[rng() % (sizeof alphabet - 1)]; });
        if (!compact(t)) continue;
        std::string hex = encodedViaText(root.get(), t);
        if (hex == "none") continue;
        ++answered;
        ASSERT_EQ(encodedViaObject(root.get(), t), hex) << t;
    }
    EXPECT_GT(answered, 200);
}

} // namespace
